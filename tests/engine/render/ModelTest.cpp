#include <gmock/gmock.h>

#include <cstring>

#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/content/Resources.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using test::RenderTest;

std::string Bytes(const std::vector<float>& floats) {
  std::string bytes(floats.size() * 4, '\0');
  std::memcpy(bytes.data(), floats.data(), bytes.size());
  return bytes;
}

/// A square of 10 by 10 in glTF's x-y plane, facing glTF's +z, whose right half hangs on a second joint.
std::string SkinnedSquare() {
  const std::vector<float> positions = {-5, -5, 0, 5, -5, 0, 5, 5, 0, -5, 5, 0};
  const std::vector<uint8_t> joints = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
  const std::vector<float> inverseBinds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::string buffer = Bytes(positions);
  buffer.append(reinterpret_cast<const char*>(joints.data()), joints.size());
  buffer += Bytes(weights);
  buffer.append(reinterpret_cast<const char*>(indices.data()), indices.size() * 2);
  buffer += Bytes(inverseBinds);
  return R"({
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0, 1]}],
    "nodes": [
      {"name": "Body", "mesh": 0, "skin": 0},
      {"name": "Hip", "children": [2]},
      {"name": "Hand"}
    ],
    "skins": [{"joints": [1, 2], "inverseBindMatrices": 4}],
    "materials": [{"name": "Glow", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 0, 1]},
                   "emissiveFactor": [0, 1, 0]}],
    "meshes": [{"name": "Square", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2},
                                                  "indices": 3, "material": 0}]}],
    "buffers": [{"byteLength": )" +
         std::to_string(buffer.size()) + R"(, "uri": "data:application/octet-stream;base64,)" + ToBase64(buffer) +
         R"("}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 48},
      {"buffer": 0, "byteOffset": 48, "byteLength": 16},
      {"buffer": 0, "byteOffset": 64, "byteLength": 64},
      {"buffer": 0, "byteOffset": 128, "byteLength": 12},
      {"buffer": 0, "byteOffset": 140, "byteLength": 128}
    ],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-5, -5, 0], "max": [5, 5, 0]},
      {"bufferView": 1, "componentType": 5121, "count": 4, "type": "VEC4"},
      {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC4"},
      {"bufferView": 3, "componentType": 5123, "count": 6, "type": "SCALAR"},
      {"bufferView": 4, "componentType": 5126, "count": 2, "type": "MAT4"}
    ]
  })";
}

class ModelTest : public RenderTest {
 protected:
  SceneObject& LoadFigure() {
    CreateFolder(data.Path() + "/Resources/Models");
    WriteFile(data.Path() + "/Resources/Models/Figure.gltf", SkinnedSquare());
    const Ref<SceneObject> model = Resources::Load<SceneObject>("Models/Figure");
    EXPECT_TRUE(model);
    return Instantiate(*model);
  }
};

TEST_F(ModelTest, AGltfModelBecomesATemplateWhoseBonesMoveItsSkin) {
  MakeCamera();
  SceneObject& figure = LoadFigure();
  Step();
  const int middle = kHeight / 2;
  // The square faces the camera, so its clockwise corners are its front.
  EXPECT_EQ(Pixel(kWidth / 2 + 3, middle), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(kWidth / 2 + 8, middle), (Color32{0, 0, 0, 255}));

  figure.GetTransform().Find("Hip/Hand")->SetLocalPosition({10, 0, 0});
  Step();
  EXPECT_EQ(Pixel(kWidth / 2 + 12, middle), (Color32{0, 255, 0, 255})) << "the right edge followed the hand";
  EXPECT_EQ(Pixel(kWidth / 2 - 3, middle), (Color32{0, 255, 0, 255})) << "the left edge stayed";
  EXPECT_EQ(Pixel(kWidth / 2 - 8, middle), (Color32{0, 0, 0, 255}));

  SkinnedMeshRenderer& skin = *figure.GetComponentInChildren<SkinnedMeshRenderer>();
  auto baked = New<Mesh>();
  skin.BakeMesh(*baked);
  EXPECT_FLOAT_EQ(baked->Vertices()[1].x, 15);
  EXPECT_FLOAT_EQ(baked->Vertices()[0].x, -5);
}

TEST_F(RenderTest, LitSurfacesTakeTheAmbientAndTheDirectionalLightByTheirAngle) {
  MakeCamera();
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f};
  MakeQuad({0, 0, 1}, 100, {1, 1, 1, 1}, "Lit/Diffuse");
  Step();
  EXPECT_TRUE(Near(Middle(), {51, 51, 51, 255}));

  SceneObject& sun = SceneObject::Create("Sun");
  Light& light = sun.AddComponent<Light>();
  light.color = {1, 0.5f, 0, 1};
  light.intensity = 0.5f;
  Step();
  // The light shines along its z axis, straight at the quad's face.
  EXPECT_TRUE(Near(Middle(), {179, 115, 51, 255}));
  sun.GetTransform().SetEulerAngles({0, 60, 0});
  Step();
  EXPECT_TRUE(Near(Middle(), {115, 83, 51, 255}));
}

}  // namespace
}  // namespace engine
