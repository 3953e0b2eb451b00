// glTF models, text and binary, as a bundle brings them, loaded into a template within a client that has no devices:
// the sizes the text claims are checked before the parser reads it, and the accessors, images and nodes after. The
// seeds are the sample's walker and two small models made here, with a picture in a buffer view.
#include <cstring>

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/content/ImageCodec.h"
#include "engine/scene/FrameLoop.h"
#include "fuzz/Client.h"
#include "fuzz/Seeds.h"

namespace {

std::string Word(size_t value) {
  const auto number = static_cast<uint32_t>(value);
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &number, 4);
  return bytes;
}

std::string Floats(const std::vector<float>& values) {
  std::string bytes(values.size() * 4, '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

/// A textured, animated triangle; its buffer holds the positions, texture coordinates, key times, key values and a
/// PNG, in that order. `uri` is empty for a binary file's own chunk.
std::string Model(const std::string& buffer, const std::string& uri, size_t picture) {
  const std::string source = uri.empty() ? "" : R"(, "uri": ")" + uri + R"(")";
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Tri", "mesh": 0, "children": [1]}, {"name": "Tip", "translation": [0, 1, 0]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}, "alphaMode": "BLEND"}],
    "textures": [{"source": 0, "sampler": 0}], "samplers": [{"magFilter": 9728, "wrapS": 33071}],
    "images": [{"bufferView": 4, "mimeType": "image/png"}],
    "animations": [{"channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
                    "samplers": [{"input": 2, "output": 3, "interpolation": "STEP"}]}],
    "buffers": [{"byteLength": )" +
         std::to_string(buffer.size()) + source + R"(}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24},
                    {"buffer": 0, "byteOffset": 60, "byteLength": 8}, {"buffer": 0, "byteOffset": 68, "byteLength": 24},
                    {"buffer": 0, "byteOffset": 92, "byteLength": )" +
         std::to_string(picture) + R"(}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
                  {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR"},
                  {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}]})";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartClient("gltf");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = bytes.starts_with("glTF") ? "models/Fuzz.glb" : "models/Fuzz.gltf";
  const engine::Ref<engine::Bundle> bundle =
      engine::Bundle::LoadFromMemory(engine::BundleFile::Write("fuzz", {{{.path = path, .bytes = std::move(bytes)}}}));
  try {
    bundle->Load(engine::AssetName(path));
  } catch (const engine::Error&) {
  }
  bundle->Unload(true);
  engine::FrameLoop::Step(0.02);
  return 0;
}

std::vector<std::string> MakeSeeds() {
  engine::Bitmap picture{.width = 2, .height = 2};
  picture.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
  const std::string png = engine::EncodePng(picture);
  std::string buffer = Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}) + Floats({0, 0, 1, 0, 0, 1}) + Floats({0, 1}) +
                       Floats({0, 1, 0, 0, 2, 0}) + png;
  const std::string text =
      Model(buffer, "data:application/octet-stream;base64," + engine::ToBase64(buffer), png.size());
  buffer.append((4 - buffer.size() % 4) % 4, '\0');
  std::string json = Model(buffer, "", png.size());
  json.append((4 - json.size() % 4) % 4, ' ');
  const std::string glb = "glTF" + Word(2) + Word(28 + json.size() + buffer.size()) + Word(json.size()) + "JSON" +
                          json + Word(buffer.size()) + std::string("BIN\0", 4) + buffer;
  return {text, glb};
}
