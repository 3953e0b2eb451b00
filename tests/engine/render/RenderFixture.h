/*
 * Sets up a headless client of 64 by 48, builds a camera and flat quads in it, and reads the drawn
 * picture back as pixels. A test makes a camera, places quads in front of it, steps the client,
 * and compares pixels with a tolerance. With the default orthographic camera one world unit covers
 * one pixel, so sizes and positions can be reckoned in pixels.
 */
#pragma once

#include "engine/content/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace test {

/// A client that draws off screen into a small picture.
class RenderTest : public ClientTest {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  RenderTest() {
    environment.output = engine::Output::Headless;
    environment.width = kWidth;
    environment.height = kHeight;
  }

  /// Looks along +z from (0, 0, -10), clearing to `background`.
  engine::Camera& MakeCamera(engine::Color background = engine::Color::Black(), bool orthographic = true) {
    engine::SceneObject& object = engine::SceneObject::Create("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    object.tag = "MainCamera";
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.backgroundColor = background;
    camera.orthographic = orthographic;
    // Half the view's height in world units: 24 shows 48 units over 48 pixels, and the world
    // origin lands at (32, 24), where Middle() reads.
    camera.orthographicSize = kHeight / 2.0f;
    return camera;
  }

  /// A quad of `size` units at `position`, drawn with a material of the shader and colour.
  engine::MeshRenderer& MakeQuad(engine::Vector3 position, float size, engine::Color color,
                                 std::string_view shader = "Unlit/Color") {
    engine::SceneObject& object = engine::SceneObject::Create("Quad");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale({size, size, 1});
    object.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Quad");
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    // Each quad gets a new material, so recolouring one leaves the others as they are.
    engine::Ref<engine::Material> material = engine::Material::Create(shader);
    material->SetColor(engine::kMainColor, color);
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  /// Drivers may round a half either way.
  static testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected) {
    // One step of difference passes and two fail: 127 is near 128 but not near 129.
    const auto off = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 1; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
      return testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                         << testing::PrintToString(expected);
    return testing::AssertionSuccess();
  }

  // Every call reads the picture again, so it shows what is drawn at that moment.
  static engine::Color32 Pixel(int x, int y) { return engine::ScreenCapture::Read().At(x, y); }
  /// The pixel at the middle of the picture.
  static engine::Color32 Middle() { return Pixel(kWidth / 2, kHeight / 2); }
};

}  // namespace test

namespace engine {
// GoogleTest finds this through the namespace of Color32, so it has to stay in engine. The casts
// keep the uint8_t channels from printing as characters.
inline void PrintTo(const Color32& color, std::ostream* out) {
  *out << "rgba(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ")";
}
}  // namespace engine
