/*
 * Checks the meshes that images, raw images and a custom graphic build, then the pixels that
 * canvases put on the screen. The mesh tests set properties, call Rebuild() or Step(), and compare
 * the result through Quads() or the raw vertices. Properties stay set from one step of a test to
 * the next, so the order of the steps matters. The pixel tests run headless, read the picture back
 * after a Step() and sample points on both sides of an edge. The screen is 400 by 300, which puts
 * its centre at (200, 150).
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

using GraphicTest = UiTest;

/// The corners of the mesh's quads, lower left and upper right.
std::vector<Rect> Quads(const VertexHelper& mesh) {
  std::vector<Rect> quads;
  const auto& v = mesh.Vertices();
  // The bound leaves out an incomplete quad at the end, and it holds for an empty mesh, where
  // size() - 3 would wrap round.
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    quads.push_back(Rect::FromCorners(v[i].position.XY(), v[i + 2].position.XY()));
  return quads;
}

TEST_F(GraphicTest, SlicedImagesKeepTheirBordersAndFilledOnesCut) {
  // With borders of 10 on a 30 by 30 sprite, the cuts in the texture fall on its thirds.
  const Ref<Texture> texture = New<Texture>(30, 30);
  Image& image = Add<Image>("Frame", {200, 100});
  image.SetSprite(Sprite::Create(*texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
  image.SetType(Image::Type::Sliced);
  image.Rebuild();
  const std::vector<Rect> quads = Quads(image.Mesh());
  ASSERT_EQ(quads.size(), 9u);
  // Counted from the lower left, quad 0 is a corner and quad 4 the middle one of nine: 200 - 10 -
  // 10 = 180 wide and 100 - 10 - 10 = 80 high.
  EXPECT_EQ(quads[0], (Rect{-100, -50, 10, 10})) << "a corner keeps its pixels";
  EXPECT_EQ(quads[4], (Rect{-90, -40, 180, 80})) << "the centre stretches";
  // Vertex 16 opens quad 4 (4 * 4), so its uv is the inner corner of the border, 10 of 30 texels
  // in.
  EXPECT_EQ(image.Mesh().Vertices()[16].uv0, (Vector2{10.0f / 30, 10.0f / 30}));
  image.SetFillCenter(false);
  image.Rebuild();
  EXPECT_EQ(Quads(image.Mesh()).size(), 8u);
  // Borders wider than the rectangle shrink in proportion.
  image.GetRectTransform().SetSizeDelta({10, 10});
  image.Rebuild();
  // Two borders want 10 + 10 = 20 units of a side that has 10, so both are halved to 5.
  EXPECT_EQ(Quads(image.Mesh())[0], (Rect{-5, -5, 5, 5}));

  // Tiles of the sprite's 30 units, the last ones cut, each with the part of the sprite that it shows.
  image.SetType(Image::Type::Tiled);
  image.GetRectTransform().SetSizeDelta({75, 30});
  image.Rebuild();
  ASSERT_EQ(Quads(image.Mesh()).size(), 3u);
  // 75 / 30 gives two whole tiles and a half one. The third starts at -37.5 + 60 = 22.5 and is 15
  // wide; vertex 10 is its upper right (2 * 4 + 2), where u stops at 15 / 30 = 0.5.
  EXPECT_EQ(Quads(image.Mesh())[2], (Rect{22.5f, -15, 15, 30}));
  EXPECT_EQ(image.Mesh().Vertices()[10].uv0, (Vector2{0.5f, 1}));

  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  image.GetRectTransform().SetSizeDelta({200, 100});
  image.SetFillAmount(0.25f);
  image.Rebuild();
  EXPECT_EQ(Quads(image.Mesh())[0], (Rect{-100, -50, 50, 100}));
  // Origin 0 filled from the left. Origin 1 puts the same quarter, 50 of 200 units, against the
  // right edge, so x starts at 100 - 50.
  image.SetFillOrigin(1);
  image.Rebuild();
  EXPECT_EQ(Quads(image.Mesh())[0], (Rect{50, -50, 50, 100}));
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillAmount(0);
  image.Rebuild();
  // An amount of 0 leaves no quad, so the test asks for the count; there is no Quads()[0] to read.
  EXPECT_EQ(image.Mesh().CurrentVertCount(), 0);
}

TEST_F(GraphicTest, NativeSizeAndPreferredSizeFollowTheSprite) {
  const Ref<Texture> texture = New<Texture>(64, 32);
  Image& image = Add<Image>("Icon", {10, 10});
  image.SetSprite(Sprite::Create(*texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 200));
  image.SetNativeSize();
  EXPECT_EQ(image.GetRectTransform().Size(), (Vector2{32, 16})) << "200 pixels per unit draw at half size";
  EXPECT_EQ(image.PreferredWidth(), 32);
  image.SetPreserveAspect(true);
  image.GetRectTransform().SetSizeDelta({100, 100});
  image.Rebuild();
  // The sprite is twice as wide as high, so the width limits it in a square: 100 by 50, centred
  // from -25 to 25.
  EXPECT_EQ(Quads(image.Mesh())[0], (Rect{-50, -25, 100, 50}));

  RawImage& raw = Add<RawImage>("Raw", {10, 10});
  raw.SetTexture(texture);
  raw.SetUvRect({-1, 0.5f, 3, 2});
  raw.SetNativeSize();
  // The native size counts the repeats of the uv rectangle: 64 * 3 = 192 and 32 * 2 = 64.
  EXPECT_EQ(raw.GetRectTransform().Size(), (Vector2{192, 64}));
  raw.Rebuild();
  EXPECT_EQ(raw.Mesh().Vertices()[0].uv0, (Vector2{-1, 0.5f}));
  EXPECT_EQ(raw.Mesh().Vertices()[2].uv0, (Vector2{2, 2.5f})) << "beyond 0 to 1, for tiling";
}

TEST_F(GraphicTest, ASpriteThatWaitsForItsAtlasShowsOnceItComes) {
  std::vector<SpriteAtlas::Answer> answers;
  // Keeping the callback lets the test choose when the atlas arrives, here after a frame without
  // it.
  SpriteAtlas::Requested().Add([&answers](const std::string& name, SpriteAtlas::Answer answer) {
    if (name == "icons") answers.push_back(answer);
  });
  Image& image = Add<Image>("Icon");
  image.SetSprite(Sprite::CreateInAtlas("icons", "sword"));
  Step();
  EXPECT_EQ(image.Mesh().CurrentVertCount(), 0);
  ASSERT_EQ(answers.size(), 1u);
  const Ref<Texture> texture = New<Texture>(8, 8);
  const Ref<SpriteAtlas> atlas = New<SpriteAtlas>();
  const Ref<Sprite> sword = Sprite::Create(*texture);
  // The waiting sprite is matched by name, so this has to be the "sword" asked for above.
  sword->name = "sword";
  atlas->Add(*sword);
  // Nothing touches the image after this call: the answer alone must bring it a new mesh.
  answers[0](atlas);
  Step();
  EXPECT_EQ(image.Mesh().CurrentVertCount(), 4);
  EXPECT_EQ(&image.MainTexture(), texture.Get());
}

/// A graphic of its own: a triangle in its own texture and material.
class Wedge final : public MaskableGraphic {
 public:
  Texture& MainTexture() const override { return *texture; }

  Ref<Texture> texture = New<Texture>(2, 2);

 protected:
  // Adds the lower left, upper left and lower right corners of the rectangle. The triangle names
  // them by the order in which they were added.
  void OnPopulateMesh(VertexHelper& mesh) override {
    const Rect r = GetRectTransform().GetRect();
    mesh.AddVert({r.x, r.y, 0}, VertexColor(), {0, 0});
    mesh.AddVert({r.x, r.Max().y, 0}, VertexColor(), {0, 1});
    mesh.AddVert({r.Max().x, r.y, 0}, VertexColor(), {1, 0});
    mesh.AddTriangle(0, 1, 2);
  }
};

TEST_F(GraphicTest, SubclassesDrawTheirOwnMeshesAndScriptsMayReworkThem) {
  RegisterOnce([] { Register<Wedge, MaskableGraphic>("GraphicTest.Wedge"); });
  // The wedge is drawn between two images that could otherwise share a draw call, hence the 3
  // expected below.
  Add<Image>("Before");
  Wedge& wedge = Add<Wedge>("Wedge");
  Add<Image>("After");
  int hooked = 0;
  Canvas::WillRenderCanvases().Add([&hooked] { ++hooked; });
  Step();
  EXPECT_EQ(hooked, 1) << "the hook comes before the canvases rebuild";
  EXPECT_EQ(wedge.Mesh().CurrentIndexCount(), 3);
  EXPECT_EQ(canvas->DrawCallCount(), 3) << "its own texture breaks the run";
  wedge.SetMaterial(Material::Create("UI/Default"));
  Lua(R"(
    local wedge = engine.SceneObject.Find("Canvas/Wedge"):GetComponent("GraphicTest.Wedge")
    wedge.onPopulateMesh = function(mesh) mesh:AddTriangle(2, 1, 0) end
    wedge:SetVerticesDirty()
  )");
  // The script's hook works on the mesh that OnPopulateMesh has filled: 3 indices from C++ and 3
  // from Lua. Its triangle names vertices 0 to 2, which exist by then, so no range error is
  // logged.
  Step();
  EXPECT_EQ(wedge.Mesh().CurrentIndexCount(), 6);
  EXPECT_EQ(canvas->DrawCallCount(), 3);
  EXPECT_EQ(TakeError("out of range"), 0);
}

class CanvasModeTest : public UiTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp(), so the output is already chosen
  // there.
  CanvasModeTest() { environment.output = Output::Headless; }
};

TEST_F(CanvasModeTest, CameraAndWorldCanvasesDrawThroughTheirCamera) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.tag = "MainCamera";
  Camera& camera = eye.AddComponent<Camera>();
  camera.backgroundColor = Color::Black();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->worldCamera = camera;
  canvas->planeDistance = 10;
  Image& square = Add<Image>("Square", {100, 100});
  square.SetColor({1, 0, 0, 1});
  Step();
  const RectTransform& rect = *canvasObject->GetComponent<RectTransform>();
  EXPECT_NEAR(rect.Size().x, 400, 1e-3f) << "it fills the camera's view";
  EXPECT_NEAR(canvasObject->GetTransform().Position().z, 10, 1e-3f);
  Bitmap picture = ScreenCapture::Read();
  // The square spans 150 to 250 across, so x = 260 shows the camera's background.
  EXPECT_EQ(picture.At(200, 150), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(260, 150), (Color32{0, 0, 0, 255}));

  // A world canvas is where its transform puts it: here 100 units of it across 1 world unit, 5 units ahead.
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvasObject->GetTransform().SetPosition({0, 0, 5});
  canvasObject->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  Step();
  picture = ScreenCapture::Read();
  EXPECT_EQ(picture.At(200, 150), (Color32{255, 0, 0, 255}));
  // Half the view at distance 5 takes 200 pixels, so the square's right edge, 0.5 world units from
  // the centre, lands at 200 + 0.5 / halfWidth * 200. Sampling 3 pixels to either side allows for
  // rounding.
  const float halfWidth = camera.HalfHeightAt(5) * camera.Aspect();
  const int edge = 200 + static_cast<int>(0.5f / halfWidth * 200);
  EXPECT_EQ(picture.At(edge - 3, 150), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(edge + 3, 150), (Color32{0, 0, 0, 255}));
}

TEST_F(CanvasModeTest, AClipCutsWhatCrossesIt) {
  Image& back = Add<Image>("Back", {400, 300});
  back.SetColor(Color::Black());
  RectTransform& clip = Add("Clip", {100, 100});
  clip.GetSceneObject().AddComponent<RectMask2D>();
  Add<Image>("Wide", {300, 50}, clip.GetSceneObject()).SetColor({0, 1, 0, 1});
  Step();
  const Bitmap picture = ScreenCapture::Read();
  // The clip spans 150 to 250 and the green image 50 to 350, so x = 260 lies within the image but
  // outside the clip, and the black one behind shows.
  EXPECT_EQ(picture.At(240, 150), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(picture.At(260, 150), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
