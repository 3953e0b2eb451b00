/*
 * Renders small scenes to check a view in which pixels glow brighter the more often they are
 * drawn, and checks that leaving it puts back the camera settings and fog it replaced. The
 * component follows openOverDrawLook when a frame is stepped, while MenuStartOverDraw and
 * disabling act at once. Colours are read from the picture that Step has rendered.
 */
#include <gmock/gmock.h>

#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "framework/debug/OverDrawLook.h"

namespace pz::framework {
namespace {

using engine::Color32;

class OverDrawLookTest : public test::RenderTest {};

TEST_F(OverDrawLookTest, OverlapsGlowBrighterUntilTheViewIsSwitchedOff) {
  engine::Camera& camera = MakeCamera({0, 0, 1, 1});
  camera.clearFlags = engine::ClearFlags::SolidColor;
  // Two opaque quads: one over the left half, a smaller one over the middle of it.
  MakeQuad({-16, 0, 1}, 32, {0, 1, 0, 1});
  // Both quads are opaque, so the normal picture shows just one of them at any pixel. The overdraw
  // view has to count both.
  MakeQuad({-16, 0, 0}, 8, {0, 1, 0, 1});
  OverDrawLook& look = camera.GetSceneObject().AddComponent<OverDrawLook>();
  EXPECT_EQ(look.m_Camera.Get(), &camera);
  Step();
  EXPECT_EQ(Pixel(kWidth / 4, kHeight / 2), (Color32{0, 255, 0, 255})) << "off: the picture as it is";
  // Switched on beforehand, so that turning it off and bringing it back can both be seen.
  engine::RenderSettings::fog = true;

  look.openOverDrawLook = true;
  Step();
  EXPECT_TRUE(look.startShowOverDrawing);
  EXPECT_FALSE(engine::RenderSettings::fog);
  // Twelve pixels off the centre lies outside the small quad, which reaches 4, but inside the
  // large one, which reaches 16.
  const Color32 once = Pixel(kWidth / 4, kHeight / 2 + 12);
  const Color32 twice = Pixel(kWidth / 4, kHeight / 2);
  // A layer adds about (51, 10, 5), so two give (102, 20, 10). The sum only works on a black
  // background, which is why the blue one is replaced for the time being.
  EXPECT_TRUE(Near(once, {51, 10, 5, 255})) << "one layer";
  EXPECT_TRUE(Near(twice, {102, 20, 10, 255})) << "two layers add up, the hidden one included";
  EXPECT_EQ(Pixel(kWidth - 4, kHeight / 2), (Color32{0, 0, 0, 255})) << "nothing drawn: black, not the background";

  look.openOverDrawLook = false;
  Step();
  EXPECT_FALSE(look.startShowOverDrawing);
  EXPECT_TRUE(engine::RenderSettings::fog) << "the fog comes back";
  EXPECT_EQ(camera.backgroundColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_FALSE(camera.replacementShader);
  EXPECT_EQ(Pixel(kWidth - 4, kHeight / 2), (Color32{0, 0, 255, 255}));
}

TEST_F(OverDrawLookTest, DisablingRestoresOnlyWhatWasSaved) {
  engine::Camera& camera = MakeCamera();
  OverDrawLook& look = camera.GetSceneObject().AddComponent<OverDrawLook>();
  Step();
  // Changed after the component has started, so that a restore from values read at start-up, or
  // from none at all, would show.
  camera.clearFlags = engine::ClearFlags::Depth;
  camera.backgroundColor = {1, 1, 0, 1};
  look.SetEnabled(false);
  EXPECT_EQ(camera.clearFlags, engine::ClearFlags::Depth) << "never started: the camera's settings stay";
  EXPECT_EQ(camera.backgroundColor, (engine::Color{1, 1, 0, 1}));

  look.SetEnabled(true);
  look.MenuStartOverDraw();
  EXPECT_EQ(camera.clearFlags, engine::ClearFlags::SolidColor);
  look.SetEnabled(false);
  // What comes back are the settings found when the view was started.
  EXPECT_EQ(camera.clearFlags, engine::ClearFlags::Depth);
  EXPECT_EQ(camera.backgroundColor, (engine::Color{1, 1, 0, 1}));
  EXPECT_FALSE(camera.replacementShader);
}

}  // namespace
}  // namespace pz::framework
