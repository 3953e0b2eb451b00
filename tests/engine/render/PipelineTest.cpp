/*
 * Draws small scenes frame by frame and compares single pixels with colours worked out by hand. A
 * test sets up a camera and its objects, calls Step to draw a frame, then reads the picture
 * through Pixel, Middle, a target texture or a screen capture; a change shows only after the next
 * Step or an explicit Render. With the camera that MakeCamera gives by default, one unit covers
 * one pixel and the origin lies at the picture's centre, which is how sizes in units become pixel
 * offsets. Faulty input is checked by the errors it logs and the placeholder it draws.
 */
#include <gmock/gmock.h>
#include "engine/base/File.h"

#include "engine/reflect/Class.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

using test::RenderTest;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(RenderTest, ACameraClearsToItsBackgroundAndTheDeviceHasAName) {
  MakeCamera({1, 0, 0, 1});
  Step();
  EXPECT_EQ(Middle(), kRed);
  EXPECT_NE(Graphics::DeviceName(), "None");
  EXPECT_THAT(Graphics::DeviceVersion(), testing::HasSubstr("OpenGL ES"));
}

TEST_F(RenderTest, OpaqueSurfacesHideWhatLiesBehindThemWhateverTheOrderOfAdding) {
  MakeCamera();
  // Added middle, near, far: painting in that order would leave blue on top, and in reverse green.
  // The quads reach 10, 5 and 15 units from the centre, so pixel 8 is past red and pixel 13 past
  // green.
  MakeQuad({0, 0, 2}, 20, {0, 1, 0, 1});
  MakeQuad({0, 0, 1}, 10, {1, 0, 0, 1});
  MakeQuad({0, 0, 3}, 30, {0, 0, 1, 1});
  Step();
  EXPECT_EQ(Middle(), kRed);
  EXPECT_EQ(Pixel(kWidth / 2 + 8, kHeight / 2), kGreen);
  EXPECT_EQ(Pixel(kWidth / 2 + 13, kHeight / 2), kBlue);
  EXPECT_EQ(Pixel(1, 1), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderTest, TransparentSurfacesBlendFarToNearAndSortingOrderComesFirst) {
  MakeCamera();
  // The near quad is added first, so drawing in the order of adding would give plain red.
  MakeQuad({0, 0, 1}, 40, {1, 1, 1, 0.5f}, "Unlit/Transparent");
  MakeQuad({0, 0, 5}, 40, {1, 0, 0, 1}, "Unlit/Transparent");
  Step();
  // The far red quad first, then half of white over it.
  EXPECT_EQ(Middle(), (Color32{255, 128, 128, 255}));

  // A higher sorting order draws later, however far it lies.
  MeshRenderer& late = MakeQuad({0, 0, 9}, 40, {0, 0, 1, 1}, "Unlit/Transparent");
  late.sortingOrder = 1;
  Step();
  EXPECT_EQ(Middle(), kBlue);
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirViewportAndCullingMask) {
  Camera& back = MakeCamera({0, 0, 1, 1});
  Camera& front = MakeCamera({0, 1, 0, 1});
  // The front camera draws second, over the right half. Its mask has every bit but 3, so the quad
  // on layer 3 is missing there and its green background shows.
  front.depth = 1;
  front.rect = {0.5f, 0, 0.5f, 1};
  back.depth = 0;
  MeshRenderer& hidden = MakeQuad({0, 0, 1}, 100, {1, 0, 0, 1});
  hidden.GetSceneObject().SetLayer(3);
  front.cullingMask = ~(1 << 3);
  Step();
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(kWidth - 5, 5), kGreen);
  EXPECT_EQ(front.PixelRect(), (Rect{kWidth / 2.0f, 0, kWidth / 2.0f, kHeight}));
}

TEST_F(RenderTest, ACameraDrawsIntoItsTargetWhichReadsBack) {
  Camera& camera = MakeCamera({0, 0, 1, 1});
  auto target = New<RenderTexture>(16, 8, 24);
  camera.targetTexture = target;
  MakeQuad({0, 0, 1}, 1000, {1, 0, 0, 1});
  Step();
  EXPECT_EQ(Middle(), (Color32{0, 0, 0, 255})) << "the screen stays black";
  EXPECT_EQ(target->GetPixel(3, 3), (Color{1, 0, 0, 1}));
  const Bitmap bitmap = DecodeImage(target->EncodeToPNG());
  EXPECT_EQ(bitmap.width, 16);
  EXPECT_EQ(bitmap.At(15, 7), kRed);

  // A target of no pixels takes no drawing and does not fail.
  camera.targetTexture = New<RenderTexture>(0, 4);
  Step();
}

TEST_F(RenderTest, AMaterialWithoutShaderAndAMissingShaderDrawAsThePlaceholderAndAreLoggedOnce) {
  MakeCamera();
  MeshRenderer& quad = MakeQuad({0, 0, 1}, 100, {1, 1, 1, 1}, "No/Such");
  MakeQuad({0, 0, 2}, 100, {1, 1, 1, 1}, "No/Such");
  // Two materials ask for the same missing name, and one error stands for both.
  EXPECT_EQ(TakeError("No/Such"), 1);
  Step();
  EXPECT_EQ(Middle(), (Color32{255, 0, 255, 255}));
  quad.SetSharedMaterial(New<Material>());
  Step();
  EXPECT_EQ(Middle(), (Color32{255, 0, 255, 255}));
}

TEST_F(RenderTest, ABrokenShaderIsLoggedOnceAndDrawnMagenta) {
  MakeCamera();
  auto shader = New<Shader>("Broken", "#pragma pass\nvec4 Fragment() { return nothing; }\n");
  MeshRenderer& quad = MakeQuad({0, 0, 1}, 100, {1, 1, 1, 1});
  quad.SetSharedMaterial(New<Material>(shader));
  // Two frames draw the broken shader, yet its error is logged once.
  Step(2);
  EXPECT_EQ(Middle(), (Color32{255, 0, 255, 255}));
  EXPECT_EQ(TakeError("\"Broken\""), 1);
  EXPECT_FALSE(shader->IsSupported());
}

TEST_F(RenderTest, SpritesDrawTheirPartOfTheTextureTintedAndFlipped) {
  MakeCamera();
  auto texture = New<Texture>(2, 1);
  texture->filterMode = FilterMode::Point;
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->Apply();
  SceneObject& object = SceneObject::Create("Sprite");
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  // At 0.1 pixels to a unit the two pixels are 20 units wide, so each covers ten and the offsets
  // of 5 fall in the middle of one.
  sprite.sprite = Sprite::Create(*texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 0.1f);
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 - 5, kHeight / 2), kRed);
  EXPECT_EQ(Pixel(kWidth / 2 + 5, kHeight / 2), kGreen);
  sprite.flipX = true;
  // After the flip the left half shows the green pixel, and half of 255 over black is 128.
  sprite.color = {1, 1, 1, 0.5f};
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 - 5, kHeight / 2), (Color32{0, 128, 0, 255}));
}

TEST_F(RenderTest, ScreenCaptureReadsThisFramesPictureAtTheEndOfTheFrame) {
  Camera& camera = MakeCamera({1, 0, 0, 1});
  Step();
  camera.backgroundColor = {0, 0, 1, 1};
  // Before this frame draws, the capture still holds the last one.
  EXPECT_EQ(ScreenCapture::Read({10, 10, 2, 2}).At(0, 0), kRed);
  Step();
  EXPECT_EQ(ScreenCapture::Read({10, 10, 2, 2}).At(1, 1), kBlue);
  // The part outside the picture is cut off: -5 to 5 leaves five columns, and -5 to 995 leaves the
  // full height.
  const Bitmap cut = ScreenCapture::Read({-5, -5, 10, 1000});
  EXPECT_EQ(cut.width, 5);
  EXPECT_EQ(cut.height, kHeight);

  const std::string file = persistent.Path() + "/shot.png";
  // The picture is taken at the end of a frame, so a Step has to come between this request and
  // reading the file.
  ScreenCapture::ToFile(file);
  Step();
  EXPECT_EQ(DecodeImage(ReadFile(file)).At(3, 3), kBlue);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// Turns the picture's red into blue through a material pass.
class Swap final : public Component, public ImageEffect {
 public:
  // The material is made on the first call and kept for later frames. The shader hands back the
  // channels as b, g, r, a, so red (1, 0, 0, 1) becomes blue (0, 0, 1, 1).
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    if (!material) {
      material = New<Material>(New<Shader>("Swap", R"(#pragma texture _MainTex white
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() { return texture(_MainTex, v_uv).bgra; }
)"));
    }
    Graphics::Blit(source, destination, material, 0);
  }
  Ref<Material> material;
};

TEST_F(RenderTest, ImageEffectsReworkTheCamerasPictureThroughAMaterial) {
  RegisterOnce([] { Register<Swap, Component>("SwapEffect"); });
  Camera& camera = MakeCamera({1, 0, 0, 1});
  camera.GetSceneObject().AddComponent<Swap>();
  Step();
  EXPECT_EQ(Middle(), kBlue);
}

TEST_F(RenderTest, AReplacementShaderDrawsEverythingWithTheMaterialsOwnValues) {
  Camera& camera = MakeCamera();
  MakeQuad({0, 0, 1}, 100, {0, 1, 0, 1});
  // The material's own shader would draw the same green here, so this step shows that the values
  // carry over; the blue of the Flat shader then proves the replacement.
  camera.replacementShader = Shader::Find("Unlit/Transparent");
  Step();
  EXPECT_EQ(Middle(), kGreen);
  camera.replacementShader = New<Shader>("Flat", "#pragma pass\nvec4 Fragment() { return vec4(0.0, 0.0, 1.0, 1.0); }");
  Step();
  EXPECT_EQ(Middle(), kBlue);
}

TEST_F(RenderTest, LinesAreStripsOfTheirWidthThatFaceTheCamera) {
  MakeCamera();
  SceneObject& object = SceneObject::Create("Line");
  LineRenderer& line = object.AddComponent<LineRenderer>();
  line.positions = {{-20, 0, 0}, {20, 0, 0}};
  line.startWidth = line.endWidth = 4;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 1};
  Step();
  // Pixel 13 has its centre at x = -18.5, 1.5 units into the 40: the colour has come that far.
  EXPECT_TRUE(Near(Pixel(kWidth / 2 - 19, kHeight / 2), {245, 0, 10, 255}));
  // Pixel 51 has its centre at 19.5, 39.5 of the 40 units along: 0.0125 of red is 3 and 0.9875 of
  // blue is 252.
  EXPECT_TRUE(Near(Pixel(kWidth / 2 + 19, kHeight / 2), {3, 0, 252, 255}));
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2 + 3), (Color32{0, 0, 0, 255})) << "two units each side";
}

TEST_F(RenderTest, TrailsFollowTheirObjectAndFadeAfterTheirTime) {
  MakeCamera();
  SceneObject& object = SceneObject::Create("Comet");
  TrailRenderer& trail = object.AddComponent<TrailRenderer>();
  trail.time = 1;
  trail.startWidth = trail.endWidth = 4;
  // Five places, one step at each, give five points. All five steps have to fit into the trail's
  // second, or the first points would be gone before the count.
  for (int x = -20; x <= 0; x += 5) {
    object.GetTransform().SetPosition({static_cast<float>(x), 0, 0});
    Step();
  }
  EXPECT_EQ(trail.PositionCount(), 5);
  EXPECT_EQ(Pixel(kWidth / 2 - 15, kHeight / 2), (Color32{255, 255, 255, 255}));
  // Two seconds outlast every point's one; at most one point may remain.
  StepSeconds(2);
  EXPECT_LE(trail.PositionCount(), 1);
  EXPECT_EQ(Pixel(kWidth / 2 - 15, kHeight / 2), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, AProjectorMultipliesItsTextureOntoTheMeshesItReaches) {
  MakeCamera();
  MakeQuad({0, 0, 1}, 40, {1, 1, 1, 1});
  SceneObject& object = SceneObject::Create("Projector");
  // The projector looks along z with a half height of 5, so it reaches the middle of the quad and
  // not pixel 10. White times the red texture is red.
  object.GetTransform().SetPosition({0, 0, -5});
  Projector& projector = object.AddComponent<Projector>();
  projector.orthographic = true;
  projector.orthographicSize = 5;
  projector.material = Material::Create("Projector/Multiply");
  auto red = New<Texture>(1, 1);
  red->SetPixel(0, 0, {1, 0, 0, 1});
  red->Apply();
  projector.material->SetTexture("_ShadowTex", red);
  Step();
  EXPECT_EQ(Middle(), kRed);
  EXPECT_EQ(Pixel(kWidth / 2 + 10, kHeight / 2), (Color32{255, 255, 255, 255}));
  // A mask with bit 0 set, the layer that the quad is on.
  projector.ignoreLayers = 1;
  Step();
  EXPECT_EQ(Middle(), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// Paints the distance that the depth texture holds, in tenths of the far plane, into red.
class ShowDepth final : public Component, public ImageEffect {
 public:
  // LinearEyeDepth turns the stored depth into units from the camera, and the shader divides by
  // 100: 20 units give 0.2 or 51 in red.
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    if (!material) {
      material = New<Material>(New<Shader>("ShowDepth", R"(#pragma texture _MainTex white
#pragma texture _CameraDepthTexture white
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() { return vec4(LinearEyeDepth(texture(_CameraDepthTexture, v_uv).r) / 100.0, 0.0, 0.0, 1.0); }
)"));
    }
    Graphics::Blit(source, destination, material, 0);
  }
  Ref<Material> material;
};

TEST_F(RenderTest, ImageEffectsReadTheDepthOfWhatTheCameraDrew) {
  RegisterOnce([] { Register<ShowDepth, Component>("ShowDepthEffect"); });
  // Perspective depth is stored on a curve and orthographic depth on a straight line, so each
  // needs its own conversion and its own round.
  for (const bool orthographic : {true, false}) {
    Camera& camera = MakeCamera({0, 0, 0, 1}, orthographic);
    camera.farClipPlane = 100;
    camera.depthTexture = true;
    camera.GetSceneObject().AddComponent<ShowDepth>();
    // 20 units from the camera.
    SceneObject& quad = MakeQuad({0, 0, 10}, 1000, {1, 1, 1, 1}).GetSceneObject();
    Step();
    // The software driver's perspective depth is a little off; 3 of 255 is 1.2 units.
    EXPECT_NEAR(Middle().r, 51, 3) << (orthographic ? "orthographic" : "perspective");
    EXPECT_EQ(Middle().g, 0);
    // Both objects go before the next round, or the old camera and quad would still be drawn in
    // it.
    Destroy(camera.GetSceneObject());
    Destroy(quad);
    Step();
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, CanvasesAndRenderersShareOneSortingOrder) {
  MakeCamera();
  SceneObject& root = SceneObject::Create("Canvas");
  root.AddComponent<RectTransform>().SetSizeDelta({40, 40});
  Canvas& canvas = root.AddComponent<Canvas>();
  SceneObject& cell = SceneObject::Create("Cell", root.GetTransform());
  cell.AddComponent<RectTransform>().SetSizeDelta({20, 20});
  cell.AddComponent<Image>().SetColor({1, 0, 0, 1});
  canvas.SetRenderMode(RenderMode::WorldSpace);
  root.GetTransform().SetPosition({0, 0, 0});
  // A nearer sprite, which distance alone would draw last.
  auto white = New<Texture>(1, 1);
  white->SetPixel(0, 0, Color::White());
  white->Apply();
  SceneObject& sprite = SceneObject::Create("Sprite");
  sprite.GetTransform().SetPosition({0, 0, -1});
  SpriteRenderer& renderer = sprite.AddComponent<SpriteRenderer>();
  renderer.sprite = Sprite::Create(*white, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.1f);
  renderer.color = {0, 1, 0, 1};
  // The canvas has order 1 against the sprite's default, so it draws later although the sprite is
  // nearer. With the sprite off, the first check shows that the image alone reaches the middle.
  canvas.SetSortingOrder(1);
  renderer.SetEnabled(false);
  Step();
  EXPECT_EQ(Middle(), kRed) << "alone";
  renderer.SetEnabled(true);
  Step();
  EXPECT_EQ(Middle(), kRed);
  renderer.sortingOrder = 2;
  Step();
  EXPECT_EQ(Middle(), kGreen);
}

TEST_F(RenderTest, AChangeOfResolutionResizesThePicture) {
  MakeCamera({0, 0, 1, 1});
  Screen::SetResolution(40, 30);
  Step();
  const Bitmap picture = ScreenCapture::Read();
  EXPECT_EQ(picture.width, 40);
  EXPECT_EQ(picture.height, 30);
  EXPECT_EQ(picture.At(39, 29), kBlue);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, ADisabledCameraDrawsIntoItsTargetWhenAskedAndTheScreenGoesToJpeg) {
  Camera& camera = MakeCamera({0, 1, 0, 1});
  camera.SetEnabled(false);
  auto target = New<RenderTexture>(8, 8, 24);
  camera.targetTexture = target;
  int asked = 0;
  // Counts the event that Render raises; the Step before it leaves the count alone, so it ends at
  // 1.
  Camera::WillRenderOnDemand().Add([&] { ++asked; });
  Step();
  EXPECT_EQ(target->GetPixel(4, 4), Color::Clear()) << "not drawn while disabled";
  camera.Render();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(target->GetPixel(4, 4), (Color{0, 1, 0, 1}));

  camera.targetTexture = nullptr;
  camera.SetEnabled(true);
  const std::string file = persistent.Path() + "/shot.jpeg";
  ScreenCapture::ToFile(file);
  Step();
  const Bitmap picture = DecodeImage(ReadFile(file));
  EXPECT_EQ(picture.width, kWidth);
  EXPECT_TRUE(Near(picture.At(5, 5), kGreen)) << "JPEG loses a little";
  // A folder that does not exist makes the write fail; the frame still finishes and the failure is
  // logged.
  ScreenCapture::ToFile(persistent.Path() + "/no/such/folder/shot.png");
  Step();
  EXPECT_EQ(TakeError("could not be written"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, FogBlendsSurfacesToItsColourBetweenItsDistances) {
  MakeCamera();
  MakeQuad({0, 0, 10}, 100, {1, 1, 1, 1});
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1, 1};
  // Fog rises linearly from 10 to 30: at 20 it is (20 - 10) / 20 = 0.5, so white keeps half of red
  // and green (128) and all of blue.
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  Step();
  // 20 units from the camera: half way into the fog.
  EXPECT_TRUE(Near(Middle(), {128, 128, 255, 255}));
  RenderSettings::fog = false;
  Step();
  EXPECT_EQ(Middle(), (Color32{255, 255, 255, 255}));
}

TEST_F(RenderTest, PassesAboveTheMaximumLevelOfDetailAreLeftOut) {
  MakeCamera();
  // At first both passes draw, and red plus blue is magenta. That is also the placeholder's
  // colour, so the plain red under the limit of 200 is what shows that the shader itself works.
  auto shader = New<Shader>("Layers", R"(#pragma pass lod=100
vec4 Fragment() { return vec4(1.0, 0.0, 0.0, 1.0); }
#pragma pass lod=300 blend=additive
vec4 Fragment() { return vec4(0.0, 0.0, 1.0, 1.0); }
)");
  MakeQuad({0, 0, 1}, 100, Color::White()).SetSharedMaterial(New<Material>(shader));
  Step();
  EXPECT_EQ(Middle(), (Color32{255, 0, 255, 255}));
  Shader::globalMaximumLOD = 200;
  Step();
  EXPECT_EQ(Middle(), kRed);
}

TEST_F(RenderTest, MaterialsBeyondTheSubmeshesDrawTheLastOneAgain) {
  MakeCamera();
  // The quad has one submesh and gets two materials, so the second draws the same submesh over the
  // first: half of blue on red is 128, 0, 128.
  MeshRenderer& quad = MakeQuad({0, 0, 1}, 100, {1, 0, 0, 1});
  const Ref<Material> overlay = Material::Create("Unlit/Transparent");
  overlay->SetColor(kMainColor, {0, 0, 1, 0.5f});
  quad.SetSharedMaterials({quad.SharedMaterial(), overlay});
  Step();
  EXPECT_TRUE(Near(Middle(), {128, 0, 128, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class EditorRenderTest : public RenderTest {
 protected:
  // gtest builds the fixture before it calls SetUp, so the setting is in place when RenderTest
  // sets up.
  EditorRenderTest() { environment.settings.Set("editor", true); }
};

TEST_F(EditorRenderTest, DebugLinesShowOverTheMainCameraAndScreenLinesOverEverythingForAFrame) {
  MakeCamera();
  MakeQuad({0, 0, 1}, 100, {0, 0, 1, 1});
  // The line at y 0.5 runs through the centres of the pixel row kHeight / 2, and the screen line's
  // extra 0.5 does the same for its column. The checks read each line away from where they cross.
  DebugLines::Draw({-30, 0.5f, 5}, {30, 0.5f, 5}, {1, 0, 0, 1}, 1);
  Graphics::DrawScreenLine({kWidth / 2.0f + 0.5f, 0}, {kWidth / 2.0f + 0.5f, kHeight}, {0, 1, 0, 1});
  Step();
  EXPECT_EQ(Pixel(10, kHeight / 2), kRed) << "in front of the quad, though it lies behind it";
  EXPECT_EQ(Pixel(kWidth / 2, 10), kGreen);
  Step();
  EXPECT_EQ(Pixel(kWidth / 2, 10), kBlue) << "a screen line lasts one frame";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, ADestroyedTextureIsLoggedOnceAndDrawnAsThePlaceholder) {
  MakeCamera();
  auto texture = New<Texture>(1, 1);
  texture->name = "Stone";
  texture->SetPixel(0, 0, {0, 1, 0, 1});
  texture->Apply();
  MeshRenderer& quad = MakeQuad({0, 0, 1}, 100, Color::White(), "Unlit/Texture");
  quad.SharedMaterial()->SetTexture(kMainTexture, texture);
  Step();
  EXPECT_EQ(Middle(), kGreen);
  // The material still refers to the destroyed texture. Two frames are drawn with it, and the loss
  // is logged once.
  Destroy(*texture);
  Step(2);
  // The checkerboard of magenta and black.
  const Color32 middle = Middle();
  EXPECT_TRUE(middle == (Color32{255, 0, 255, 255}) || middle == (Color32{0, 0, 0, 255}));
  EXPECT_EQ(TakeError("texture \"Stone\" is gone"), 1);
}

}  // namespace
}  // namespace engine
