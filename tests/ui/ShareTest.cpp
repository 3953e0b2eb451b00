/*
 * Exercises screen capture, picture blending, the screen freeze and poster saving on a small
 * headless client, whose size one test changes. ShotScreen only asks for a capture; the following
 * Step carries it out, so the tests look at its callback, pixels and textures after that Step.
 * Destroy is likewise followed by a Step before a test expects the component's file to be gone.
 * Saved files land in the fixture's persistent folder and are decoded again to compare pixels.
 */
#include <gmock/gmock.h>

#include "assets/ResourcesHelper.h"
#include "engine/base/File.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/ClientTest.h"
#include "ui/SharePicture.h"

namespace pz::framework {
namespace {

using engine::Color32;

class ShareTest : public test::ClientTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the client already starts with
  // this size. At 400 by 300 the 16:9 band is 400 * 9 / 16 = 225 rows high.
  ShareTest() {
    environment.width = 400;
    environment.height = 300;
    environment.output = engine::Output::Headless;
  }

  SharePicture& MakePicture() {
    engine::SceneObject& object = engine::SceneObject::Create("Share");
    return object.AddComponent<SharePicture>();
  }

  /// The lower half of the screen red and the upper half blue, both half transparent.
  void Paint() {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Positions count from the centre of the canvas: an image 150 high at y = -75 covers -150 to
    // 0, the lower half of 300 rows, and the one at 75 covers 0 to 150.
    for (const auto& [y, colour] : {std::pair{-75.0f, engine::Color{1, 0, 0, 0.5f}}, {75.0f, {0, 0, 1, 0.5f}}}) {
      engine::SceneObject& half = engine::SceneObject::Create("Half", canvas.GetTransform());
      engine::RectTransform& rect = half.AddComponent<engine::RectTransform>();
      rect.SetSizeDelta({400, 150});
      rect.SetAnchoredPosition({0, y});
      half.AddComponent<engine::Image>().SetColor(colour);
    }
  }
};

// The band takes the full width, is width * 9 / 16 high and centred, but never higher than the
// screen. 1920x1440 gives 1080 rows with (1440 - 1080) / 2 = 180 below them; 2400x1080 would need
// 1350 and is held to 1080. 1080x1920 gives 607.5, of which the texture keeps 607 whole rows.
TEST_F(ShareTest, TheBandIsSixteenByNineAcrossTheScreen) {
  struct Case {
    int width, height;
    engine::Rect band;
    int rows;
  };
  const Case cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}, 1080},
      {1920, 1440, {0, 180, 1920, 1080}, 1080},
      {2400, 1080, {0, 0, 2400, 1080}, 1080},
      {1080, 1920, {0, 656.25f, 1080, 607.5f}, 607},
  };
  for (const Case& c : cases) {
    // The new size has to be in the environment before Restart, and the picture is made after it.
    // Only rectangles and texture sizes are compared here, so no output is needed.
    environment.width = c.width;
    environment.height = c.height;
    environment.output = engine::Output::None;
    Restart();
    SharePicture& share = MakePicture();
    EXPECT_NEAR(share.shot_rect.y, c.band.y, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(share.shot_rect.height, c.band.height, 0.01f) << c.width << "x" << c.height;
    EXPECT_EQ(share.shot_rect.width, c.band.width);
    EXPECT_EQ(share.tex->Width(), c.width);
    EXPECT_EQ(share.tex->Height(), c.rows);
  }
}

TEST_F(ShareTest, AFourByThreeFrameIsSavedAsAnOpaqueBand) {
  Paint();
  SharePicture& share = MakePicture();
  ASSERT_EQ(share.tex->Height(), 225);
  int called = 0;
  share.ShotScreen([&called] { ++called; });
  Step();
  EXPECT_EQ(called, 1);
  share.SavePicture();
  const engine::Bitmap saved = engine::DecodeImage(engine::ReadFile(share.path));
  ASSERT_EQ(saved.width, 400);
  ASSERT_EQ(saved.height, 225);
  // Rows from the bottom: the band's top lies in the blue half, its bottom in the red one.
  const Color32 top = saved.At(200, 220);
  const Color32 bottom = saved.At(200, 5);
  EXPECT_EQ(top.a, 255) << "captured alpha is made opaque";
  // The images are half transparent, so a full 255 is not to be expected: half of it is about 127,
  // and the bound of 100 leaves some room. The zero in the other channel shows that neither half
  // reaches into the other.
  EXPECT_GT(top.b, 100);
  EXPECT_EQ(top.r, 0);
  EXPECT_GT(bottom.r, 100);
  EXPECT_EQ(bottom.b, 0);
  // A search backwards from position 0 can match only at the start, so this asks whether the path
  // begins with the persistent folder.
  EXPECT_EQ(share.path.rfind(persistent.Path(), 0), 0u) << share.path;
  EXPECT_NE(share.path.find("/wl"), std::string::npos);

  // After the texture was cleared a capture makes a new one rather than read into none.
  share.ClearnTexture();
  EXPECT_FALSE(share.tex);
  share.ShotScreen(nullptr);
  Step();
  ASSERT_TRUE(share.tex);
  EXPECT_EQ(share.tex->Height(), 225);

  // Copied, because the component that holds the path is destroyed before the check.
  const std::string file = share.path;
  engine::Destroy(share.GetSceneObject());
  Step();
  EXPECT_FALSE(engine::FileExists(file)) << "its file goes with it";
}

TEST_F(ShareTest, PicturesAreBlendedOntoACopy) {
  SharePicture& share = MakePicture();
  share.ShotScreen(nullptr);
  Step();
  share.CreateSaveTexture(0, 0);
  ASSERT_TRUE(share.save_tex);
  // Nothing is painted in this test, so one pixel stands for the whole background; further down it
  // is compared with the pixel at (26, 26) too.
  const Color32 before = share.save_tex->GetPixels().At(12, 12);
  const auto solid = engine::New<engine::Texture>(2, 2);
  solid->SetPixels(std::vector<Color32>(4, Color32{0, 255, 0, 255}));
  solid->Apply();
  const auto clear = engine::New<engine::Texture>(2, 2);
  // Red with alpha 0: if the blending ignored alpha, the pixel at (12, 12) would turn red.
  clear->SetPixels(std::vector<Color32>(4, Color32{255, 0, 0, 0}));
  clear->Apply();
  share.DrawTextureToSaveTexture(clear, 10, 5, 5);
  share.DrawTextureToSaveTexture(solid, 0, 5, 5);
  EXPECT_EQ(share.save_tex->GetPixels().At(12, 12), before) << "transparent, or at scale 0, nothing changes";
  // At scale 10 the 2 by 2 texture spans 20 from its corner at (5, 5), so it reaches 25 on both
  // axes and leaves 26 alone.
  share.DrawTextureToSaveTexture(solid, 10, 5, 5);
  // Spans -15 to 5 across and 215 to 235 up on a copy of 400 by 225. Only the part inside may be
  // written, which includes the corner pixel (0, 224).
  share.DrawTextureToSaveTexture(solid, 10, -15, 215);  // cut off at the edges
  const engine::Bitmap pixels = share.save_tex->GetPixels();
  EXPECT_EQ(pixels.At(12, 12), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(pixels.At(25, 25), (Color32{0, 255, 0, 255})) << "bounds are inclusive";
  EXPECT_EQ(pixels.At(26, 26), before);
  EXPECT_EQ(pixels.At(0, 224), (Color32{0, 255, 0, 255}));
  share.CreateSaveTexture(0, 0);
  EXPECT_EQ(share.save_tex->GetPixels().At(12, 12), before) << "a new copy replaces the old";
}

TEST_F(ShareTest, NamesDifferAndTheFreezeWaitsForItsSwitch) {
  SharePicture& first = MakePicture();
  // The clock moves on a little between the two pictures, and that must be enough to give them
  // different paths.
  clock.Advance(0.001);
  SharePicture& second = MakePicture();
  EXPECT_NE(first.path, second.path);

  engine::SceneObject& object = engine::SceneObject::Create("Freeze");
  // Kept inactive until targetImg and objectList are set, so that activation finds them filled in.
  // It then switches the target image off.
  object.SetActive(false);
  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& back = engine::SceneObject::Create("Back", canvas.GetTransform());
  back.AddComponent<engine::RectTransform>();
  engine::RawImage& target = back.AddComponent<engine::RawImage>();
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden");
  ScreenShot& shot = object.AddComponent<ScreenShot>();
  shot.targetImg = target;
  // The empty entry checks that hiding and showing the list passes over a missing object.
  shot.objectList = {hidden, nullptr};
  object.SetActive(true);
  EXPECT_FALSE(target.Enabled());
  int called = 0;
  // With the switch off the callback still runs, so a caller that waits for it goes on, but no
  // picture is taken and the target stays without a texture.
  shot.ShotScreen([&called] { ++called; });
  Step();
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(shot.isShot);
  EXPECT_FALSE(target.GetTexture());

  ResourcesHelper::useScreenshotBG = true;
  shot.HideObject();
  EXPECT_FALSE(hidden.ActiveSelf());
  // With the switch on, the finished capture also shows the hidden objects again, so HideObject
  // has to come before it.
  shot.ShotScreen([&called] { ++called; });
  Step();
  EXPECT_TRUE(shot.isShot);
  EXPECT_TRUE(hidden.ActiveSelf());
  ASSERT_TRUE(target.GetTexture());
  EXPECT_EQ(target.GetTexture()->Width(), 400);
  shot.ClearnTexture();
  EXPECT_FALSE(target.GetTexture());
  // The switch is static and outlives the test, so it is put back for those that run later in the
  // process.
  ResourcesHelper::useScreenshotBG = false;
}

TEST_F(ShareTest, APosterSavesTheWholeTextureOfItsImagesSpriteAndDeletesItsFile) {
  // A 3 by 2 texture, each pixel its own, handed to the GPU by drawing it before it is saved.
  engine::Bitmap bitmap{.width = 3, .height = 2};
  // Red runs 0, 40, 80 up to 200, so swapped rows or columns would show in the comparison of all
  // pixels.
  for (int i = 0; i < 6; ++i) bitmap.pixels.push_back({static_cast<uint8_t>(40 * i), 10, 200, 255});
  const auto texture = engine::New<engine::Texture>(bitmap);
  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& shown = engine::SceneObject::Create("Poster", canvas.GetTransform());
  shown.AddComponent<engine::RectTransform>().SetSizeDelta({30, 20});
  engine::Image& image = shown.AddComponent<engine::Image>();
  image.SetSprite(engine::Sprite::Create(*texture, {1, 0, 2, 1}));  // a part: still the whole texture is saved

  engine::SceneObject& object = engine::SceneObject::Create("Share");
  SharePoster& poster = object.AddComponent<SharePoster>();
  EXPECT_EQ(poster.path.rfind(persistent.Path(), 0), 0u) << poster.path;
  EXPECT_NE(poster.path.find("/wl"), std::string::npos);
  EXPECT_TRUE(poster.path.ends_with(".png"));
  poster.SavePicture();
  EXPECT_FALSE(engine::FileExists(poster.path)) << "without an image nothing is written";
  poster.image = image;
  // The Step draws the poster, so the save that follows works on a texture already in use for
  // rendering.
  Step();
  poster.SavePicture();
  const std::optional<std::string> png = engine::TryReadFile(poster.path);
  ASSERT_TRUE(png);
  const engine::Bitmap saved = engine::DecodeImage(*png);
  ASSERT_EQ(saved.width, 3);
  ASSERT_EQ(saved.height, 2);
  EXPECT_EQ(saved.pixels, bitmap.pixels);

  image.SetSprite(nullptr);
  poster.SavePicture();
  EXPECT_EQ(engine::ReadFile(poster.path), *png) << "without a sprite the file stays as it was";

  poster.DeletePic();
  EXPECT_FALSE(engine::FileExists(poster.path));
  poster.DeletePic();  // nothing left to delete

  // Saved once more, since DeletePic has removed the file and the destruction below needs one to
  // delete.
  image.SetSprite(engine::Sprite::Create(*texture));
  poster.SavePicture();
  const std::string file = poster.path;
  ASSERT_TRUE(engine::FileExists(file));
  engine::Destroy(object);
  Step();
  EXPECT_FALSE(engine::FileExists(file)) << "its file goes with it";
}

}  // namespace
}  // namespace pz::framework
