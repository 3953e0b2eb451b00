/*
 * Checks what textures, materials, shaders, render targets and cameras do on a client without a
 * graphics device. The resource tests work on the plain client fixture and look at kept values,
 * limits and error texts. The camera tests use a picture twice as wide as high, so a mix-up of
 * width and height shows in the numbers. Expected errors are caught by ErrorOf, which hands back
 * their text for matching.
 */
#include <gmock/gmock.h>

#include "engine/content/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using test::ClientTest;
using test::ErrorOf;

// Without a device: what the renderer keeps and computes on the CPU.
using ResourceTest = ClientTest;

TEST_F(ResourceTest, TexturesKeepPixelsWrapAndSampleBetweenThem) {
  auto texture = New<Texture>(2, 2);
  EXPECT_EQ(texture->GetPixel(0, 0), Color::Clear());
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 0, 1, 1});
  // Both indices lie outside the picture. Wherever this write ends up, it must not reach row 0,
  // which the checks below read.
  texture->SetPixel(5, 5, {1, 1, 1, 1});
  // Column 2 of a picture two wide repeats to 2 mod 2 = 0, the red pixel.
  EXPECT_EQ(texture->GetPixel(2, 0), (Color{1, 0, 0, 1})) << "repeat";
  texture->wrapMode = WrapMode::Clamp;
  // Column 9 is held at 1 and row -3 at 0, which is the blue pixel.
  EXPECT_EQ(texture->GetPixel(9, -3), (Color{0, 0, 1, 1})) << "clamp";
  // Pixel centres lie at halves: u = 0.5 is 1.0 of 2 columns, midway between the centres 0.5 and
  // 1.5, so red and blue weigh the same. v = 0.25 is the centre of row 0, so row 1 adds nothing.
  const Color between = texture->GetPixelBilinear(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(between.r, 0.5f);
  EXPECT_FLOAT_EQ(between.b, 0.5f);

  // Blue is read from the place it was set, so the rows must come back in the same order after
  // encoding and decoding.
  const Bitmap decoded = DecodeImage(texture->EncodeToPNG());
  EXPECT_EQ(decoded.At(1, 0), (Color32{0, 0, 255, 255}));
  auto loaded = New<Texture>(1, 1);
  EXPECT_TRUE(loaded->LoadImage(texture->EncodeToPNG()));
  EXPECT_EQ(loaded->Width(), 2);
  EXPECT_FALSE(loaded->LoadImage("not an image"));
  // A failed load leaves the picture loaded before, with its size.
  EXPECT_EQ(loaded->Width(), 2);

  EXPECT_THAT(ErrorOf([] { New<Texture>(-1, 4); }), testing::HasSubstr("not possible"));
  // Sixteen bytes are the right amount for 2 by 2 pixels of four bytes, so only the place is
  // wrong: starting at 1, the block would need a third column and row.
  EXPECT_THAT(ErrorOf([&] { texture->SetBlock(1, 1, 2, 2, std::vector<uint8_t>(16)); }),
              testing::HasSubstr("does not lie"));
  EXPECT_THAT(ErrorOf([&] { texture->SetPixels(std::vector<Color32>(3)); }), testing::HasSubstr("3 pixels"));
}

TEST_F(ResourceTest, AreasAndBlocksFarOutsideATextureTouchNothing) {
  auto texture = New<Texture>(2, 2);
  texture->SetPixel(0, 0, Color{1, 0, 0, 1});
  // x plus width is 4294967294, which wraps to -2 in 32 bits and would then look smaller than the
  // texture's width. The check must not add them that way.
  EXPECT_THAT(ErrorOf([&] { texture->SetBlock(INT32_MAX, 0, INT32_MAX, 1, {}); }), testing::HasSubstr("does not lie"));
  // 3e9 is above the largest int32, 2147483647, so these areas cannot simply be cast to int. The
  // targets at both ends of the range test the same for the destination, where x serves as both
  // coordinates.
  for (const auto& [area, x] : {std::pair{Rect{-3e9f, -3e9f, 1, 1}, 1}, std::pair{Rect{0, 0, 3e9f, 3e9f}, INT32_MIN},
                                std::pair{Rect{0, 0, 1, 1}, INT32_MAX}}) {
    texture->ReadPixels(area, x, x);
  }
  EXPECT_EQ(texture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
}

TEST_F(ResourceTest, AlphaTexturesReadAsWhiteWithTheirAlpha) {
  auto texture = New<Texture>(2, 1, TextureFormat::Alpha8);
  const uint8_t bytes[2] = {10, 200};
  texture->SetBlock(0, 0, 2, 1, bytes);
  EXPECT_EQ(texture->GetPixels().At(1, 0), (Color32{255, 255, 255, 200}));
}

// Values are filed by name, not by the shader's list of properties. So _Gray can be set while the
// shader does not declare it, and it is still there after SetShader.
TEST_F(ResourceTest, MaterialsKeepValuesByNameAcrossShadersAndCopies) {
  auto material = Material::Create("Unlit/Transparent");
  EXPECT_TRUE(material->HasProperty("_MainTex"));
  EXPECT_FALSE(material->HasProperty("_Gray"));
  EXPECT_EQ(material->GetColor(kMainColor), Color::White()) << "the shader's default";
  EXPECT_EQ(material->Queue(), RenderQueue::kTransparent);
  material->SetFloat("_Gray", 0.5f);
  material->SetColor(kMainColor, {2, 0, 0, 1});
  material->SetTextureScale(kMainTexture, {2, 3});
  material->SetShader(Shader::Find("Unlit/Color"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Gray"), 0.5f);
  EXPECT_EQ(material->GetColor(kMainColor), (Color{2, 0, 0, 1})) << "stored unclamped";
  EXPECT_EQ(material->GetInt("_Gray"), 0);
  // The queue was not set on the material, so it follows the new shader.
  EXPECT_EQ(material->Queue(), RenderQueue::kGeometry);

  material->name = "Mine";
  const Ref<Material> copy = material->Clone();
  EXPECT_EQ(copy->name, "Mine");
  EXPECT_EQ(copy->GetTextureScale(kMainTexture), (Vector2{2, 3}));
  // The clone has values of its own: 1 is written there and the source keeps 0.5.
  copy->SetFloat("_Gray", 1);
  EXPECT_FLOAT_EQ(material->GetFloat("_Gray"), 0.5f);
}

TEST_F(ResourceTest, ARendererMakesItsOwnMaterialOnceAndLeavesTheSharedOneAlone) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  MeshRenderer& first = a.AddComponent<MeshRenderer>();
  MeshRenderer& second = b.AddComponent<MeshRenderer>();
  const Ref<Material> shared = Material::Create("Unlit/Color");
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);
  // The first call makes a copy for this renderer and later calls return the same one. The second
  // renderer never asks, so it stays on the shared material.
  Material& own = first.GetMaterial();
  EXPECT_NE(&own, shared.Get());
  EXPECT_EQ(&first.GetMaterial(), &own) << "made once";
  own.SetColor(kMainColor, {0, 1, 0, 1});
  EXPECT_EQ(shared->GetColor(kMainColor), Color::White());
  EXPECT_EQ(second.SharedMaterial(), shared);
  // The script reads the property twice, and both reads must give the same material rather than a
  // fresh copy.
  EXPECT_EQ(Lua<std::string>("local r = engine.SceneObject.Find('A'):GetComponent('engine.MeshRenderer') "
                             "return tostring(r.material == r.material)"),
            "true");
}

TEST_F(ResourceTest, ShaderPragmasAreCheckedWithTheirLine) {
  // One fault each: a float without a name, an unknown blend word, five numbers for a colour, an
  // unknown default texture, and a pass that gives main instead of Fragment.
  for (const char* source :
       {"#pragma float\nvec4 Fragment() { return vec4(1.0); }",
        "#pragma pass blend=sometimes\nvec4 Fragment() { return vec4(1.0); }",
        "#pragma color _C 1 2 3 4 5\nvec4 Fragment() { return vec4(1.0); }",
        "#pragma texture _T purple\nvec4 Fragment() { return vec4(1.0); }", "#pragma pass\nvoid main() {}"}) {
    EXPECT_FALSE(ErrorOf([&] { New<Shader>("Bad", source); }).empty()) << source;
  }
  EXPECT_THAT(ErrorOf([] { New<Shader>("Bad", "\n#pragma queue soon\nvec4 Fragment() { return vec4(1.0); }"); }),
              testing::HasSubstr("line 2"));
  auto shader = New<Shader>("Two", R"(#pragma name Custom/Two
#pragma queue 2450
#pragma float _Gray 0.25
#pragma pass lod=100
vec4 Fragment() { return vec4(_Gray); }
#pragma pass lod=300 blend=additive
vec4 Fragment() { return vec4(1.0); }
)");
  EXPECT_EQ(shader->name, "Custom/Two");
  EXPECT_EQ(shader->PassCount(), 2);
  EXPECT_EQ(shader->Queue(), 2450);
  EXPECT_TRUE(shader->IsSupported()) << "without a device";
  // Find knows the shader by its name only once it has been published.
  Shader::Publish(*shader);
  EXPECT_EQ(Shader::Find("Custom/Two"), shader);
  EXPECT_FLOAT_EQ(New<Material>(shader)->GetFloat("_Gray"), 0.25f);
}

TEST_F(ResourceTest, WithoutADeviceNothingDrawsAndTheDeviceIsNone) {
  EXPECT_FALSE(Graphics::HasDevice());
  EXPECT_EQ(Graphics::DeviceName(), "None");
  auto target = New<RenderTexture>(4, 4);
  // The blit draws nothing here, yet it still makes the target the active one. That is why the
  // pixel below is clear.
  Graphics::Blit(Texture::White(), target);
  EXPECT_EQ(RenderTexture::Active(), target);
  EXPECT_THAT(ErrorOf([&] { Graphics::Blit(target, target); }), testing::HasSubstr("into itself"));
  EXPECT_EQ(target->GetPixel(1, 1), Color::Clear());
  const Ref<RenderTexture> temporary = RenderTexture::GetTemporary(8, 8);
  // A released texture goes back to a pool, and the next request of the same size gets that very
  // object.
  RenderTexture::ReleaseTemporary(temporary);
  EXPECT_EQ(RenderTexture::GetTemporary(8, 8), temporary) << "reused";
}

/// A camera at (0, 0, -10) looking along +z at a picture of 200 by 100.
class CameraTest : public ClientTest {
 protected:
  CameraTest() {
    environment.width = 200;
    environment.height = 100;
  }
  Camera& Make() {
    SceneObject& object = SceneObject::Create("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    return object.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PointsConvertBetweenWorldViewportAndScreenBothWays) {
  Camera& camera = Make();
  camera.fieldOfView = 90;
  EXPECT_FLOAT_EQ(camera.Aspect(), 2);
  // At depth 10 a view of 90 degrees reaches 10 units up and, at aspect 2, 20 to the side. (10, 5)
  // is half of each, so the viewport point is (0.75, 0.75) and the pixel (150, 75).
  const Vector3 screen = camera.WorldToScreenPoint({10, 5, 0});
  EXPECT_NEAR(screen.x, 150, 1e-3);
  EXPECT_NEAR(screen.y, 75, 1e-3);
  EXPECT_FLOAT_EQ(screen.z, 10);
  EXPECT_TRUE(Approximately(camera.ScreenToWorldPoint(screen), {10, 5, 0}));
  // Behind the camera the depth is negative and the point comes out mirrored, as the projection puts it.
  const Vector3 behind = camera.WorldToViewportPoint({10, 5, -20});
  EXPECT_FLOAT_EQ(behind.z, -10);
  EXPECT_TRUE(Approximately(camera.ViewportToWorldPoint(behind), {10, 5, -20}));

  const Ray ray = camera.ScreenPointToRay({150, 75});
  EXPECT_NEAR(ray.origin.z, -10 + camera.nearClipPlane, 1e-5) << "rays start on the near plane";
  // The offset from the camera to (10, 5, 0) is (10, 5, 10). A dot product of 1 between unit
  // vectors means they point the same way.
  EXPECT_NEAR(Dot(ray.direction, Vector3{10, 5, 10}.Normalized()), 1, 1e-5);

  camera.orthographic = true;
  camera.orthographicSize = 50;
  // Size 50 is half the height, so the view spans 100 to each side and 50 up and down. (-100, 50)
  // is the upper left corner, and the depth is 3 + 10 = 13.
  EXPECT_TRUE(Approximately(camera.WorldToScreenPoint({-100, 50, 3}), {0, 100, 13}));
  EXPECT_TRUE(Approximately(camera.ScreenPointToRay({0, 0}).direction, {0, 0, 1}));

  camera.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  EXPECT_EQ(camera.PixelRect(), (Rect{100, 50, 100, 50}));
  // Viewport coordinates count within the camera's own rectangle, so their zero is its corner at
  // (100, 50).
  EXPECT_TRUE(Approximately(camera.ViewportToScreenPoint({0, 0, 1}), {100, 50, 1}));
}

// The camera stands at z = -10, so the far plane lies at z = 90. At z = 0 the view reaches 20 to
// each side: the box at x = 20 straddles the edge, while the one at 40 is well clear of it.
TEST_F(CameraTest, TheFrustumHoldsWhatTheCameraSees) {
  Camera& camera = Make();
  camera.fieldOfView = 90;
  camera.farClipPlane = 100;
  const Frustum frustum = camera.GetFrustum();
  EXPECT_TRUE(frustum.Intersects({{0, 0, 0}, {1, 1, 1}}));
  EXPECT_TRUE(frustum.Intersects({{20, 0, 0}, {1, 1, 1}})) << "inside the wide view";
  EXPECT_FALSE(frustum.Intersects({{0, 0, -20}, {1, 1, 1}})) << "behind";
  EXPECT_FALSE(frustum.Intersects({{0, 0, 200}, {1, 1, 1}})) << "beyond the far plane";
  EXPECT_FALSE(frustum.Intersects({{40, 0, 0}, {1, 1, 1}})) << "to the side";
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedSoAndAllAreByDepth) {
  Camera& first = Make();
  Camera& second = Make();
  second.depth = -1;
  // Neither camera carries the tag yet, so there is no main one.
  EXPECT_FALSE(Camera::Main());
  first.GetSceneObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main().Get(), &first);
  ASSERT_EQ(Camera::All().size(), 2u);
  // Lower depth comes first, so the camera at -1 precedes the one made before it.
  EXPECT_EQ(Camera::All().front().Get(), &second);
  first.SetEnabled(false);
  EXPECT_FALSE(Camera::Main());
}

}  // namespace
}  // namespace engine
