/*
 * Draws UI components headless on a small screen and checks the pixels read back from it. SetUp
 * lays a white background over the canvas; a test then adds graphics in front of it, changes their
 * state and calls Draw, which runs a frame and takes a new picture for At to sample. Without a
 * Draw after a change, At goes on reading the earlier picture. Fades are checked by stepping the
 * time part of the way and drawing again.
 */
#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "support/ClientTest.h"
#include "ui/EmojiText.h"
#include "ui/Guide.h"
#include "ui/MaterialComponents.h"
#include "ui/VerticalText.h"

namespace pz::framework {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

/// What the toolkit's looks put on a 400 by 300 screen, read back from it.
class PictureTest : public test::ClientTest {
 protected:
  // Done in the constructor, which runs before SetUp, so that the settings are in place when the
  // base class starts the client.
  PictureTest() {
    environment.width = 400;
    environment.height = 300;
    environment.output = engine::Output::Headless;
  }

  void SetUp() override {
    ClientTest::SetUp();
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Add<engine::Image>("Back", {400, 300}).SetColor(Color::White());
  }

  // Positions count from the middle of the canvas, so a graphic at (50, 20) is centred on pixel
  // (250, 170).
  template <class T>
  T& Add(std::string name, Vector2 size, Vector2 at = {}) {
    engine::SceneObject& object = engine::SceneObject::Create(std::move(name), canvas->GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object.AddComponent<T>();
  }

  /// Screen pixels, from the lower left.
  Color32 At(int x, int y) {
    // Reads the screen only if no picture has been taken yet; later calls share the one that Draw
    // took.
    if (picture.pixels.empty()) picture = engine::ScreenCapture::Read();
    return picture.At(x, y);
  }
  void Draw() {
    Step();
    picture = engine::ScreenCapture::Read();
  }

  static int Grey(Color32 c) { return (c.r + c.g + c.b) / 3; }

  engine::Handle<engine::SceneObject> canvas;
  engine::Bitmap picture;
};

TEST_F(PictureTest, AGradientRunsFromItsTopColourToItsBottomColour) {
  engine::Image& image = Add<engine::Image>("Bar", {100, 100});
  GameGradient& gradient = image.GetSceneObject().AddComponent<GameGradient>();
  gradient.topColor = {255, 0, 0, 255};
  gradient.bottomColor = {0, 0, 255, 255};
  // The colours are plain fields, so the gradient has to be told that they changed.
  gradient.Refresh();
  Draw();
  // The bar covers y 100 to 200. The samples lie 2 pixels inside its edges, where about 2% of the
  // other colour is mixed in, hence limits of 240 and 15 instead of pure colours.
  const Color32 top = At(200, 198);
  const Color32 bottom = At(200, 102);
  const Color32 middle = At(200, 150);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_LT(bottom.r, 15);
  EXPECT_NEAR(middle.r, 128, 8);
  EXPECT_NEAR(middle.b, 128, 8);
}

TEST_F(PictureTest, GreyFadesToColour) {
  engine::Image& image = Add<engine::Image>("Flag", {100, 100});
  image.SetColor({1, 0, 0, 1});
  GrayToColor& bare = image.GetSceneObject().AddComponent<GrayToColor>();
  ASSERT_FALSE(image.GetMaterial()) << "no material to copy";
  // Without a material there is nothing to turn grey, and the call must get by without one.
  bare.SetGray(true);
  engine::Destroy(image.GetSceneObject());
  Step();

  engine::Image& tinted = Add<engine::Image>("Tinted", {100, 100});
  tinted.SetColor({1, 0, 0, 1});
  // Kept inactive while it is put together, so that grayMat is already set when the component
  // wakes. Activation alone then turns the image grey.
  tinted.GetSceneObject().SetActive(false);
  GrayToColor& fade = tinted.GetSceneObject().AddComponent<GrayToColor>();
  fade.grayMat = engine::Material::Create("UI/Gray");
  tinted.GetSceneObject().SetActive(true);
  Draw();
  const Color32 grey = At(200, 150);
  // 0.299 x 255 is about 76.
  EXPECT_NEAR(grey.r, 76, 3) << "the red's luminance";
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_NE(tinted.GetMaterial(), fade.grayMat) << "a copy of its own";
  fade.SetGray(false);
  Draw();
  EXPECT_EQ(At(200, 150), (Color32{255, 0, 0, 255}));

  fade.SetGray(true);
  fade.m_moveTime = 1;
  // Fading to 1 brings back the colour, fading to 0 takes it away, here over the 1 s set in
  // m_moveTime.
  fade.StartAnimGray(1);
  StepSeconds(0.5);
  Draw();
  EXPECT_NEAR(At(200, 150).r, (76 + 255) / 2, 8) << "halfway";
  // 1.1 s in all, past the end of the fade, so the colour must be exact again.
  StepSeconds(0.6);
  Draw();
  EXPECT_EQ(At(200, 150), (Color32{255, 0, 0, 255}));
  fade.StartAnimGray(0);
  Step();
  // One frame into the way back the red has barely dropped. Had the time of the first fade been
  // kept, the image would already be at 76.
  EXPECT_GT(At(200, 150).r, 200) << "a second fade runs its own time";
}

TEST_F(PictureTest, TheSpotlightClosesOnItsTarget) {
  engine::Image& target = Add<engine::Image>("Target", {60, 80}, {50, 20});
  target.SetColor({0, 1, 0, 1});
  engine::SceneObject& veilObject = engine::SceneObject::Create("Veil", canvas->GetTransform());
  // Inactive until the target is set, since the guide works out its radii when it is activated.
  veilObject.SetActive(false);
  engine::RectTransform& rect = veilObject.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  // With the anchors at opposite corners, a size delta of zero makes the veil as large as the
  // canvas.
  rect.SetSizeDelta({0, 0});
  engine::Image& veil = veilObject.AddComponent<engine::Image>();
  veil.SetColor({0, 0, 0, 0.8f});
  veil.SetMaterial(engine::Material::Create("UI/Spotlight"));
  veilObject.AddComponent<engine::PositionAsUV1>();
  UIGuide& guide = veilObject.AddComponent<UIGuide>();
  guide.target = target;
  veilObject.SetActive(true);
  // The target's centre is at (50, 20) of the canvas; its farthest canvas corner is (-200, -150) away.
  EXPECT_NEAR(guide.diameter, 50, 1e-3f);
  EXPECT_NEAR(guide.current, std::hypot(250.0f, 170.0f), 1e-2f);
  Draw();
  // This pixel is about 275 from the target's centre, within the first radius of 302.
  EXPECT_EQ(At(20, 20), (Color32{255, 255, 255, 255})) << "at first the whole screen shows";
  StepSeconds(3);
  Draw();
  EXPECT_NEAR(guide.current, 50, 0.5f);
  EXPECT_EQ(At(250, 170), (Color32{0, 255, 0, 255})) << "the target in the hole";
  // Black at 0.8 over white leaves 255 x 0.2 = 51.
  EXPECT_LT(Grey(At(20, 20)), 60) << "the rest under the veil";
  // 60 above the centre, so 10 beyond the final radius of 50.
  EXPECT_LT(Grey(At(250, 170 + 60)), 60) << "just outside the hole";
}

TEST_F(PictureTest, EmojiAndVerticalTextShow) {
  // Written before the EmojiText exists, so the tag "[leaf]" is known when its text is set.
  data.Write("Resources/CommonData/emoji.txt", "id\ttag\tname\tx\ty\tsize\n1\t[leaf]\tleaf\t0\t0\t1\n");
  AssetLoaderHelper::isUseBundle = false;
  const engine::Ref<engine::Texture> atlas = engine::New<engine::Texture>(4, 4);
  // One flat colour, so the pixels of the emoji can be counted by exact comparison.
  atlas->SetPixels(std::vector<Color32>(16, Color32{0, 200, 0, 255}));
  atlas->Apply();
  const engine::Ref<engine::Material> material = engine::Material::Create("UI/Emoji");
  material->SetTexture("_EmojiTex", atlas);
  EmojiText& emoji = Add<EmojiText>("Emoji", {300, 60}, {0, 80});
  emoji.SetFontSize(40);
  emoji.SetColor(Color::Black());
  emoji.SetMaterial(material);
  emoji.SetText("[leaf]");
  engine::Text& column = Add<engine::Text>("Column", {60, 200}, {0, -40});
  column.SetFontSize(30);
  column.SetColor(Color::Black());
  VerticalText& vertical = column.GetSceneObject().AddComponent<VerticalText>();
  // The longest a column may get, in characters: four characters fill one column of three and
  // start a second.
  vertical._lineCount = 3;
  vertical.setText("天地玄黄");
  Draw();
  // The emoji: a green square at the start of the line, at the text's upper left.
  int green = 0;
  // The text covers x 50 to 350 and y 200 to 260, and the window takes the first 70 pixels of its
  // line.
  for (int x = 50; x < 120; ++x) {
    for (int y = 200; y < 260; ++y) green += At(x, y) == Color32{0, 200, 0, 255} ? 1 : 0;
  }
  EXPECT_GT(green, 30 * 30) << "1.8 signs wide";
  // Two columns: three characters at the right, one at the left, each stroked in black.
  const auto ink = [&](int left, int bottom) {
    int dark = 0;
    for (int x = left; x < left + 30; ++x) {
      for (int y = bottom; y < bottom + 30; ++y) dark += Grey(At(x, y)) < 100 ? 1 : 0;
    }
    return dark;
  };
  // The text's rectangle spans x 170 to 230 and y 10 to 210; the first column's cells centre on x 215.
  for (int row = 0; row < 3; ++row) EXPECT_GT(ink(200, 180 - row * 30), 20) << "right column, row " << row;
  EXPECT_GT(ink(170, 180), 20) << "left column, first row";
  // The third cell of the left column is blank, which shows that the columns fill from right to
  // left and each from the top.
  EXPECT_EQ(ink(170, 120), 0) << "the left column holds one character";
}

}  // namespace
}  // namespace pz::framework
