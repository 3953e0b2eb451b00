/*
 * Writes small models, pictures, shaders and materials into a test's resource folder, loads them
 * by key and checks the objects, pixels or logged errors that come out. SkinnedSquare builds one
 * valid glTF text in memory; the tests use it whole, wrapped by Glb as a binary file, or with one
 * spot changed by Replaced so that a single rule is broken. The remaining tests need no files:
 * they draw lit built-in shapes and compare the winding of closed ones.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/content/ImageCodec.h"
#include "engine/content/Resources.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using test::RenderTest;

// Copies the floats in the machine's own byte order; glTF wants little-endian data, so this fits a
// little-endian host.
std::string Bytes(const std::vector<float>& floats) {
  std::string bytes(floats.size() * 4, '\0');
  std::memcpy(bytes.data(), floats.data(), bytes.size());
  return bytes;
}

/// A square of 10 by 10 in glTF's x-y plane, facing glTF's +z, whose right half hangs on a second joint.
std::string SkinnedSquare() {
  const std::vector<float> positions = {-5, -5, 0, 5, -5, 0, 5, 5, 0, -5, 5, 0};
  // Four joint slots per vertex, each an index into the skin's joint list, not into the nodes.
  // Vertices 1 and 2, the ones at x = 5, name slot 1, which the skin maps to node 2, the hand.
  const std::vector<uint8_t> joints = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
  const std::vector<float> inverseBinds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The parts are joined in the order that the buffer views below spell out by hand: 48 bytes of
  // positions, 16 of joints, 64 of weights, 12 of indices and 128 of matrices, 268 in all. A
  // change in size or order here needs new byteOffset values there.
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

  // Vertices 1 and 2 hang on the hand alone and go from x = 5 to 15, which brings pixel 12 inside;
  // vertices 0 and 3 hang on the hip and stay at -5.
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
  MeshRenderer& quad = MakeQuad({0, 0, 1}, 100, {1, 1, 1, 1}, "Lit/Diffuse");
  Step();
  EXPECT_TRUE(Near(Middle(), {51, 51, 51, 255}));

  SceneObject& sun = SceneObject::Create("Sun");
  Light& light = sun.AddComponent<Light>();
  light.color = {1, 0.5f, 0, 1};
  light.intensity = 0.5f;
  // Ambient plus colour times intensity: red 0.2 + 1 * 0.5 = 0.7 or 179, green 0.2 + 0.25 = 0.45
  // or 115, blue 0.2 or 51.
  Step();
  // The light shines along its z axis, straight at the quad's face.
  EXPECT_TRUE(Near(Middle(), {179, 115, 51, 255}));
  // Turned by 60 degrees the light counts by the cosine, 0.5: red 0.2 + 0.25 = 0.45 or 115, green
  // 0.2 + 0.125 = 0.325 or 83.
  sun.GetTransform().SetEulerAngles({0, 60, 0});
  Step();
  EXPECT_TRUE(Near(Middle(), {115, 83, 51, 255}));

  // A cube shows its outside: the face toward the camera, which the light meets head on, not the far face's inside.
  sun.GetTransform().SetEulerAngles({0, 0, 0});
  // The quad at z 1 has to go: it stands in front of the cube's far face at z 5 and has the same
  // expected colour, so it would hide a cube drawn inside out.
  Destroy(quad.GetSceneObject());
  SceneObject& cube = SceneObject::Create("Cube");
  cube.GetTransform().SetLocalScale({10, 10, 10});
  cube.AddComponent<MeshFilter>().mesh = Mesh::Primitive("Cube");
  Ref<Material> white = Material::Create("Lit/Diffuse");
  cube.AddComponent<MeshRenderer>().SetSharedMaterial(white);
  Step();
  EXPECT_TRUE(Near(Middle(), {179, 115, 51, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class AssetKindTest : public RenderTest {
 protected:
  void Put(const std::string& path, std::string_view bytes) {
    CreateFolder(ParentFolder(data.Path() + "/Resources/" + path));
    WriteFile(data.Path() + "/Resources/" + path, bytes);
  }
  static std::string Png(int width, int height, Color32 color) {
    Bitmap bitmap{.width = width, .height = height};
    bitmap.pixels.assign(static_cast<size_t>(width) * height, color);
    return EncodePng(bitmap);
  }
};

TEST_F(AssetKindTest, MaterialsNameTheirShaderFileAndTexturesWithTilingAndImagesHoldTheirSprites) {
  Put("Looks/Tint.shader", R"(#pragma name Looks/Tint
#pragma texture _MainTex white
#pragma color _Tint 1 1 1 1
#pragma pass
vec4 Fragment() { return texture(_MainTex, v_uv) * _Tint; }
)");
  Put("Looks/Stone.png", Png(4, 2, {0, 255, 0, 255}));
  Put("Looks/Stone.png.meta", R"({"filterMode": "Point", "sprites": [{"name": "left", "rect": [0, 0, 2, 2]},
                                                                     {"name": "right", "rect": [2, 0, 2, 2]}]})");
  Put("Looks/Stone.material.json", R"({"shader": "./Tint.shader", "properties": {
      "_Tint": "#ff00ffff", "_MainTex": {"texture": "./Stone.png", "scale": [2, 3]}, "_Gray": 0.5}})");
  // The picture and the material share the key Looks/Stone; the type asked for picks between them.
  const Ref<Material> material = Resources::Load<Material>("Looks/Stone");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->GetShader()->name, "Looks/Tint");
  EXPECT_EQ(material->GetTextureScale(kMainTexture), (Vector2{2, 3}));
  EXPECT_FLOAT_EQ(material->GetFloat("_Gray"), 0.5f);
  EXPECT_EQ(Shader::Find("Looks/Tint"), material->GetShader()) << "a loaded shader is found by its name";
  const std::vector<Ref<Sprite>> sprites = Resources::LoadAll<Sprite>("Looks/Stone");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(material->GetTexture(kMainTexture)->filterMode, FilterMode::Point);

  MakeCamera();
  MakeQuad({0, 0, 1}, 100, Color::White()).SetSharedMaterial(material);
  Step();
  EXPECT_EQ(Middle(), (Color32{0, 0, 0, 255})) << "green times magenta";
}

TEST_F(AssetKindTest, ImagesWithoutSpritesOfTheirOwnAreOneSpriteAndBadFilesNameTheirKey) {
  // The built-in resources are listed when first asked for, so every file is there before.
  Put("Icons/Sword.png", Png(8, 4, {255, 0, 0, 255}));
  // Each bad file breaks one rule: a field that materials do not know, a blend mode that does not
  // exist, and a primitive without a POSITION attribute. Loading gives null, and one logged error
  // mentions the fault.
  Put("Bad/Odd.material.json", R"({"shader": "Unlit/Color", "colour": "#ffffff"})");
  Put("Bad/Broken.shader", "#pragma pass blend=sometimes\nvec4 Fragment() { return vec4(1.0); }\n");
  Put("Bad/Model.gltf", R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {}}]}]})");
  const Ref<Sprite> sprite = Resources::Load<Sprite>("Icons/Sword");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 8, 4}));
  EXPECT_EQ(sprite->name, "Sword");

  EXPECT_FALSE(Resources::Load<Material>("Bad/Odd"));
  EXPECT_EQ(TakeError("colour"), 1);
  EXPECT_FALSE(Resources::Load<Shader>("Bad/Broken"));
  EXPECT_EQ(TakeError("blend"), 1);
  EXPECT_FALSE(Resources::Load<SceneObject>("Bad/Model"));
  EXPECT_EQ(TakeError("without positions"), 1);
}

/// `json` in a binary glTF file's container, with no binary chunk.
std::string Glb(std::string json) {
  // A chunk's length has to be a multiple of four, filled up with spaces for JSON: 10 bytes get 2
  // more, and the outer remainder keeps 8 bytes at 8 instead of 12.
  json.append((4 - json.size() % 4) % 4, ' ');
  const auto word = [](size_t value) {
    const auto number = static_cast<uint32_t>(value);
    return std::string(reinterpret_cast<const char*>(&number), 4);
  };
  // The header is 12 bytes (magic, version 2, total length) and the chunk's own header 8 (length,
  // type), hence 20 more than the text.
  return "glTF" + word(2) + word(20 + json.size()) + word(json.size()) + "JSON" + json;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // Only the first match is changed. When there is none, the check reports it and replace throws
  // on npos, so a case cannot run on the unchanged text.
  const size_t at = text.find(from);
  EXPECT_NE(at, text.npos) << from;
  return text.replace(at, from.size(), to);
}

TEST_F(AssetKindTest, ModelsThatNestOrClaimTooMuchAreRefusedBeforeTheParserMakesRoom) {
  const std::string square = SkinnedSquare();
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  std::string chain = R"({"asset": {"version": "2.0"}, "nodes": [)";
  // Node 0 holds node 1 and so on to the empty node 300. The text itself nests only a few levels,
  // so this reaches the limit on the node tree and not the one on brackets.
  for (int node = 0; node < 300; ++node) chain += R"({"children": [)" + std::to_string(node + 1) + "]},";
  chain += R"({}]})";
  // Each case but Chain breaks one rule of the valid square. In Counted, 2^62 indices of two bytes
  // make 2^63 bytes, more than a signed 64-bit size holds. Long ends its view at 48 + 1600, far
  // past the 268 bytes. Picture asks for view 5 where 0 to 4 exist. Fraction keeps the 12 bytes,
  // now as three floats, so the view still fits and the index values themselves must fail.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"Deep.gltf", Replaced(square, R"("scene": 0,)", R"("scene": 0, "extras": )" + deep + ","), "deeper than 200"},
      {"DeepBinary.glb", Glb(Replaced(square, R"("scene": 0,)", R"("scene": 0, "extras": )" + deep + ",")),
       "deeper than 200"},
      {"Counted.gltf", Replaced(square, R"("count": 6,)", R"("count": 4611686018427387904,)"),
       "accessor 3 reaches past its buffer view"},
      {"Long.gltf",
       Replaced(square, R"("byteOffset": 48, "byteLength": 16)", R"("byteOffset": 48, "byteLength": 1600)"),
       "buffer view 1 reaches past its buffer"},
      {"Huge.gltf",
       Replaced(square, R"("buffers": [{"byteLength": )",
                R"("buffers": [{"byteLength": 1099511627776}, {"byteLength": )"),
       "byteLength of buffer 0 must be a whole number"},
      {"Empty.gltf",
       Replaced(square, R"({"bufferView": 0, "componentType": 5126, "count": 4,)",
                R"({"componentType": 5126, "count": 1000000000,)"),
       "1000000000 elements without a buffer view"},
      {"Picture.gltf",
       Replaced(square, R"("bufferViews": [)",
                R"("images": [{"bufferView": 5, "mimeType": "image/png"}], "bufferViews": [)"),
       "image 0 names buffer view 5 of 5"},
      {"Chain.gltf", chain, "the tree of nodes is deeper than 200"},
      {"Fraction.gltf",
       Replaced(square, R"("componentType": 5123, "count": 6,)", R"("componentType": 5126, "count": 3,)"),
       "which is no vertex index"},
  };
  for (const auto& each : cases) Put("Hostile/" + std::string(each.name), each.bytes);
  // The same container around the unchanged square loads, so DeepBinary fails for its nesting and
  // not for its wrapping.
  Put("Hostile/Fine.glb", Glb(square));
  for (const auto& each : cases) {
    EXPECT_FALSE(Resources::Load<SceneObject>("Hostile/" +
                                              std::string(each.name).substr(0, std::string_view(each.name).find('.'))))
        << each.name;
    EXPECT_EQ(TakeError(each.error), 1) << each.name;
  }
  const Ref<SceneObject> fine = Resources::Load<SceneObject>("Hostile/Fine");
  ASSERT_TRUE(fine);
  EXPECT_TRUE(fine->GetTransform().Find("Hip/Hand"));
}

TEST_F(RenderTest, TheClosedPrimitivesWindTheirFacesAsTheCubeDoes) {
  // Whichever way the renderer culls, a closed shape must show the faces that the cube shows: its outside.
  const auto outward = [](const Mesh& mesh) {
    // The shape is convex and centred on the origin, so a + b + c, three times the triangle's
    // middle, points outward, and the sign of its dot product with the normal tells which way the
    // face winds.
    const std::vector<Vector3>& v = mesh.Vertices();
    const std::vector<int32_t>& t = mesh.GetTriangles();
    int out = 0, in = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
      const Vector3 n = Cross(b - a, c - a);
      if (n.SqrMagnitude() < 1e-12f) continue;
      (Dot(n, a + b + c) > 0 ? out : in) += 1;
    }
    // 1 when every counted face winds outward, -1 when every one winds inward, 0 when they are
    // mixed or none was counted.
    return out > 0 && in == 0 ? 1 : in > 0 && out == 0 ? -1 : 0;
  };
  const int cube = outward(*Mesh::Primitive("Cube"));
  // A 0 must stop the test here, or a mixed cube and a mixed sphere would compare equal.
  ASSERT_NE(cube, 0);
  EXPECT_EQ(outward(*Mesh::Primitive("Sphere")), cube);
}

}  // namespace
}  // namespace engine
