/*
 * Turns glTF 2.0 models, text or binary, into a template object tree with textures, materials and
 * meshes as sub-assets. ReadModel checks the sizes that the JSON claims, lets tinygltf parse with
 * file reads and image decoding routed to the callbacks here, and hands the result to Importer.
 * Importer works in a fixed order, textures, materials, meshes, nodes, attached meshes,
 * animations, because later steps look up earlier results by glTF index. Errors travel as
 * exceptions, except inside the parser's callbacks, which turn them into a false result and a
 * message.
 */
#include "engine/render/GltfAsset.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/content/AssetKind.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// glTF is right-handed; the engine is left-handed. Mirroring z converts positions, normals, rotations and matrices.
// A face looks the same from the mirrored side, so its corners are reversed to turn glTF's anticlockwise front into
// the engine's clockwise one.

Vector3 Mirrored(Vector3 v) { return {v.x, v.y, -v.z}; }

// Mirrors the space on both sides of the matrix by negating the z row and then the z column. The
// element where they cross is negated twice and keeps its sign, and mirroring twice gives the
// first matrix back.
Matrix4 Mirrored(const Matrix4& m) {
  Matrix4 result = m;
  for (int column = 0; column < 4; ++column) (&result.columns[column].x)[2] *= -1;
  for (int row = 0; row < 4; ++row) (&result.columns[2].x)[row] *= -1;
  return result;
}

/// The bytes of all buffers of a model together.
constexpr int64_t kLargestBuffers = int64_t{256} << 20;
/// The elements of an accessor without a buffer view, which are all zero.
constexpr int64_t kLargestEmptyAccessor = int64_t{1} << 20;

// Zero stands for an unknown type; CheckModelSizes refuses it when the element size comes out as
// 0.
int ComponentSize(int64_t type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Reads the count off the name, so "VEC3" gives 3, while matrices count all their cells. Anything
// that is not text or not a known name gives 0.
int ComponentCount(const Value& type) {
  if (!type.IsText()) return 0;
  const std::string& name = type.AsText();
  if (name == "SCALAR") return 1;
  if (name.size() == 4 && name.starts_with("VEC") && name[3] >= '2' && name[3] <= '4') return name[3] - '0';
  if (name == "MAT2") return 4;
  if (name == "MAT3") return 9;
  if (name == "MAT4") return 16;
  return 0;
}

/// The whole number `key` of glTF's list `list`, `fallback` when absent; from 0 to `largest`.
int64_t WholeNumber(const Value& item, std::string_view key, std::string_view list, size_t index, int64_t largest,
                    int64_t fallback = 0) {
  const Value* value = item.Find(key);
  if (!value) return fallback;
  if (value->IsInteger() && value->AsInt64() >= 0 && value->AsInt64() <= largest) return value->AsInt64();
  // JSON may write a whole number as 12.0, so a double counts when a cast to integer and back
  // leaves it unchanged; 12.5 would become 12 and is refused.
  if (!value->IsInteger() && value->IsNumber() && value->AsDouble() >= 0 && value->AsDouble() <= largest &&
      value->AsDouble() == static_cast<double>(static_cast<int64_t>(value->AsDouble()))) {
    return static_cast<int64_t>(value->AsDouble());
  }
  Fail("the {} of {} {} must be a whole number from 0 to {}", key, list, index, largest);
}

// An absent list counts as empty. The empty list is static because the result is a reference that
// must outlive the call.
const ValueList& ListOf(const Value& root, std::string_view key) {
  static const ValueList kNone;
  const Value* list = root.Find(key);
  if (!list) return kNone;
  if (!list->IsList()) Fail("the {} of a glTF model must be a list", key);
  return list->AsList();
}

/// Checks the sizes that the model's text claims against each other before the parser makes room for anything: that
/// its buffers hold at most kLargestBuffers, each buffer view lies within its buffer and each accessor within its
/// view. The parser then requires every buffer to hold what it claims. Parsing the text also refuses nesting deeper
/// than every other JSON file may, before the parser would recurse through it.
void CheckModelSizes(std::string_view text) {
  const Value root = ParseJson(text);
  if (!root.IsMap()) Fail("a glTF model is a JSON object");
  std::vector<int64_t> buffers;
  int64_t total = 0;
  for (const Value& buffer : ListOf(root, "buffers")) {
    buffers.push_back(WholeNumber(buffer, "byteLength", "buffer", buffers.size(), kLargestBuffers));
    total += buffers.back();
    // Tested after every buffer, so the sum never exceeds twice the limit and cannot overflow.
    if (total > kLargestBuffers) Fail("the buffers of the model hold more than {} bytes", kLargestBuffers);
  }
  struct View {
    int64_t length, stride;
  };
  std::vector<View> views;
  for (const Value& view : ListOf(root, "bufferViews")) {
    const size_t index = views.size();
    // The fallback of -1 makes a view without a buffer fail the check below instead of silently
    // taking buffer 0.
    const int64_t buffer = WholeNumber(view, "buffer", "buffer view", index, INT32_MAX, -1);
    if (buffer < 0 || static_cast<size_t>(buffer) >= buffers.size())
      Fail("buffer view {} names buffer {} of {}", index, buffer, buffers.size());
    const int64_t offset = WholeNumber(view, "byteOffset", "buffer view", index, kLargestBuffers);
    const int64_t length = WholeNumber(view, "byteLength", "buffer view", index, kLargestBuffers);
    // Offset and length are each at most kLargestBuffers, so their sum cannot overflow.
    if (offset + length > buffers[static_cast<size_t>(buffer)]) Fail("buffer view {} reaches past its buffer", index);
    // glTF allows strides up to 252. A stride of 0 records that the view names none, and its
    // elements are then tightly packed.
    views.push_back({length, WholeNumber(view, "byteStride", "buffer view", index, 252)});
  }
  const ValueList& accessors = ListOf(root, "accessors");
  for (size_t index = 0; index < accessors.size(); ++index) {
    const Value& accessor = accessors[index];
    const int64_t count = WholeNumber(accessor, "count", "accessor", index, INT64_MAX);
    const int64_t viewIndex = WholeNumber(accessor, "bufferView", "accessor", index, INT32_MAX, -1);
    // Such an accessor has no bytes behind it that would limit its count, so a short text could
    // ask for a huge block of zeros; hence a limit of its own.
    if (viewIndex < 0) {
      if (count > kLargestEmptyAccessor)
        Fail("accessor {} holds {} elements without a buffer view; at most {}", index, count, kLargestEmptyAccessor);
      continue;
    }
    if (static_cast<size_t>(viewIndex) >= views.size())
      Fail("accessor {} names buffer view {} of {}", index, viewIndex, views.size());
    const View& view = views[static_cast<size_t>(viewIndex)];
    // The bytes of one element: three floats give 4 * 3 = 12.
    const int64_t element = ComponentSize(WholeNumber(accessor, "componentType", "accessor", index, INT32_MAX)) *
                            int64_t{ComponentCount(accessor["type"])};
    if (element == 0) Fail("accessor {} has an unknown type", index);
    const int64_t offset = WholeNumber(accessor, "byteOffset", "accessor", index, kLargestBuffers);
    // The last element needs only its own bytes, not a full stride. In a view of 36 bytes with a
    // stride of 12, three elements of 12 bytes end at 2 * 12 + 12 = 36 and fit; a fourth would end
    // at 48 and fails.
    const int64_t stride = view.stride ? view.stride : element;
    // Each step stays far below the largest number: offset and stride are bounded, and count is first.
    if (count > 0 && (count - 1 > view.length / stride || offset + (count - 1) * stride + element > view.length))
      Fail("accessor {} reaches past its buffer view", index);
  }
  const ValueList& images = ListOf(root, "images");
  for (size_t index = 0; index < images.size(); ++index) {
    // An image without a buffer view, here -1, takes its bytes from elsewhere and has no index to
    // check.
    const int64_t view = WholeNumber(images[index], "bufferView", "image", index, INT32_MAX, -1);
    if (view >= 0 && static_cast<size_t>(view) >= views.size())
      Fail("image {} names buffer view {} of {}", index, view, views.size());
  }
}

/// The JSON chunk of a binary model, whose header and chunk sizes are checked here.
std::string_view JsonChunk(std::string_view bytes) {
  // The file header takes 12 bytes and the header of the first chunk 8: its length at 12 and its
  // type at 16, with the text from 20 on. The size test also keeps the subtraction below from
  // wrapping.
  if (bytes.size() < 20) Fail("the binary glTF file is cut off");
  uint32_t length;
  // Copied rather than read through a pointer, as the bytes need not be aligned for a uint32_t.
  std::memcpy(&length, bytes.data() + 12, 4);
  if (length > bytes.size() - 20 || bytes.substr(16, 4) != "JSON")
    Fail("the binary glTF file does not start with its JSON chunk");
  return bytes.substr(20, length);
}

// The parser calls this for files that the model refers to, with the AssetLoad from ReadModel as
// `user`. Exceptions end here, so none has to pass through the parser; the message is appended to
// its error text and ReadModel reports it.
bool ReadFileThroughLoad(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* user) {
  try {
    const std::string bytes = static_cast<AssetLoad*>(user)->ReadFile("./" + path);
    out->assign(bytes.begin(), bytes.end());
    return true;
  } catch (const std::exception& failure) {
    if (error) *error += failure.what();
    return false;
  }
}

// Replaces the parser's own decoding with the engine's. Whatever the image's format, the result is
// four 8-bit channels, the layout that MakeTexture requires. As with file reads, a failure becomes
// a message and false.
bool DecodeGltfImage(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                     const unsigned char* bytes, int size, void*) {
  try {
    const Bitmap bitmap = DecodeImage({reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)});
    image->width = bitmap.width;
    image->height = bitmap.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Four bytes a pixel, so a 2 by 2 image takes 16.
    image->image.resize(bitmap.pixels.size() * 4);
    std::memcpy(image->image.data(), bitmap.pixels.data(), image->image.size());
    return true;
  } catch (const std::exception& failure) {
    if (error) *error += failure.what();
    return false;
  }
}

/// Reads an accessor as floats, `width` of them an element; integers count as they are unless normalized.
class Reader {
 public:
  // Keeps only a reference, so the model must outlive the reader.
  explicit Reader(const tinygltf::Model& model) : model_(model) {}

  // Gives count * width floats, with the elements packed one after another whatever the stride in
  // the buffer. An accessor whose component count differs from `width` fails, so callers can index
  // the result without looking at its type.
  std::vector<float> Floats(int index, int width) const {
    const tinygltf::Accessor& accessor = At(model_.accessors, index);
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    if (components != width) Fail("accessor {} has {} components where {} were expected", index, components, width);
    if (accessor.bufferView < 0) {
      if (accessor.count > static_cast<size_t>(kLargestEmptyAccessor)) Fail("accessor {} is too large", index);
      // The vector starts out as zeros, which are the values of an accessor without a view.
      return std::vector<float>(accessor.count * static_cast<size_t>(width));
    }
    const tinygltf::BufferView& view = At(model_.bufferViews, accessor.bufferView);
    const tinygltf::Buffer& buffer = At(model_.buffers, view.buffer);
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (size <= 0) Fail("accessor {} has an unknown component type", index);
    // The view's stride when it names one, otherwise the element size; interleaved attributes are
    // read by stepping over their neighbours.
    const int stride = accessor.ByteStride(view);
    if (stride <= 0) Fail("accessor {} has no usable stride", index);
    // In 128 bits, so that no count the file claims can wrap around.
    using Wide = unsigned __int128;
    const Wide start = Wide{view.byteOffset} + accessor.byteOffset;
    // One past the last byte read. Twelve-byte elements at a stride of 32 with a count of 3 end at
    // start + 2 * 32 + 12 = start + 76. An empty accessor is set apart because count - 1 would
    // wrap.
    const Wide last = accessor.count == 0 ? start : start + Wide{accessor.count - 1} * stride + Wide(size) * width;
    // Checked against the bytes that are there as well as against the view, since the loop below
    // reads without further tests.
    if (last > buffer.data.size() || last > Wide{view.byteOffset} + view.byteLength)
      Fail("accessor {} reaches past its buffer", index);
    std::vector<float> values(accessor.count * static_cast<size_t>(width));
    for (size_t element = 0; element < accessor.count; ++element) {
      const unsigned char* at = buffer.data.data() + static_cast<size_t>(start) + element * stride;
      for (int c = 0; c < width; ++c) values[element * width + c] = Component(at + c * size, accessor);
    }
    return values;
  }

  // Goes through Floats, so indices of any component type are accepted as long as each value is
  // whole and not negative. The negated comparison also refuses NaN, for which every comparison is
  // false.
  std::vector<uint32_t> Indices(int index) const {
    const std::vector<float> values = Floats(index, 1);
    std::vector<uint32_t> indices(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      // Past 2^24 a float no longer holds every whole number, and no mesh has so many vertices.
      if (!(values[i] >= 0 && values[i] <= 16777216.0f) || values[i] != std::floor(values[i]))
        Fail("accessor {} holds {}, which is no vertex index", index, values[i]);
      indices[i] = static_cast<uint32_t>(values[i]);
    }
    return indices;
  }

 private:
  static float Component(const unsigned char* at, const tinygltf::Accessor& accessor) {
    // Normalized integers are divided by their type's largest value: an unsigned byte of 255
    // becomes 1. A signed byte of -128 would give about -1.008 and is held at -1.
    const auto scaled = [&](auto value, float largest) {
      return accessor.normalized ? std::max(static_cast<float>(value) / largest, -1.0f) : static_cast<float>(value);
    };
    switch (accessor.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value;
        // `at` follows the file's offsets and may be unaligned, so values wider than a byte are
        // copied out instead of read through a cast pointer.
        std::memcpy(&value, at, 4);
        return value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return scaled(*at, 255);
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        return scaled(static_cast<int8_t>(*at), 127);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t value;
        std::memcpy(&value, at, 2);
        return scaled(value, 65535);
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t value;
        std::memcpy(&value, at, 2);
        return scaled(value, 32767);
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t value;
        std::memcpy(&value, at, 4);
        return static_cast<float>(value);
      }
      default:
        Fail("an accessor has an unknown component type {}", accessor.componentType);
    }
  }

  const tinygltf::Model& model_;
};

// Builds the engine's objects from one parsed model. The vectors for textures, materials, meshes,
// nodes and paths run parallel to the model's lists, so a glTF index works in both; entries that
// yield nothing are kept as null or empty.
class Importer {
 public:
  Importer(AssetLoad& load, tinygltf::Model& model) : load_(load), model_(model), reader_(model) {}

  /// The template; with `animations`, also what the file's animations hold.
  Ref<Object> Import(std::vector<ModelAnimation>* animations) {
    // Materials look up textures_ and meshes look up materials_, so the three loops cannot trade
    // places. They run before the template exists, and a failure in them leaves no object to
    // destroy.
    for (size_t i = 0; i < model_.images.size(); ++i) textures_.push_back(MakeTexture(i));
    for (size_t i = 0; i < model_.materials.size(); ++i) materials_.push_back(MakeMaterial(i));
    for (size_t i = 0; i < model_.meshes.size(); ++i) meshes_.push_back(MakeMesh(i));
    SceneObject& root = SceneObject::CreateTemplate(load_.Name());
    try {
      // Sized for every node up front. Nodes that the scene does not reach stay null with an empty
      // path, which AttachMesh and MakeAnimation take as a sign to skip them.
      nodes_.assign(model_.nodes.size(), nullptr);
      paths_.assign(model_.nodes.size(), "");
      for (const int node : RootNodes()) MakeNode(node, root.GetTransform(), "", 1);
      // Waits until the whole tree exists, as a skin may name joints anywhere in it.
      for (size_t node = 0; node < model_.nodes.size(); ++node) AttachMesh(static_cast<int>(node));
      if (animations) {
        for (size_t a = 0; a < model_.animations.size(); ++a) animations->push_back(MakeAnimation(a));
      }
    } catch (...) {
      // The template is handed out only when complete; otherwise its root is destroyed before the
      // exception goes on.
      DestroyImmediate(&root);
      throw;
    }
    return Ref<Object>(&root);
  }

 private:
  /// The default scene's nodes; in a file without scenes, every node that no other node holds.
  std::vector<int> RootNodes() const {
    // A file may have scenes and yet name no default, which shows as a negative number; the first
    // scene is then used.
    if (!model_.scenes.empty()) return At(model_.scenes, model_.defaultScene >= 0 ? model_.defaultScene : 0).nodes;
    // With nodes 0, 1 and 2, where 0 holds 1, only 1 is marked and the roots are 0 and 2.
    std::vector<bool> held(model_.nodes.size());
    for (const tinygltf::Node& node : model_.nodes) {
      for (const int child : node.children) {
        if (child >= 0 && static_cast<size_t>(child) < held.size()) held[static_cast<size_t>(child)] = true;
      }
    }
    std::vector<int> roots;
    for (size_t node = 0; node < held.size(); ++node) {
      if (!held[node]) roots.push_back(static_cast<int>(node));
    }
    return roots;
  }

  Ref<Texture> MakeTexture(size_t index) {
    const tinygltf::Image& image = model_.images[index];
    // An image without pixels still takes its place as null, so that the indices of later images
    // stay right.
    if (image.image.empty() || image.width <= 0 || image.height <= 0) return nullptr;
    Bitmap bitmap{.width = image.width, .height = image.height};
    bitmap.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // MakeTexture copies whole pixels of four bytes, so the sizes must agree before the copy.
    if (image.image.size() != bitmap.pixels.size() * 4) Fail("image {} is not 8-bit RGBA", index);
    std::memcpy(bitmap.pixels.data(), image.image.data(), image.image.size());
    auto texture = New<Texture>(std::move(bitmap), true);
    texture->name = image.name.empty() ? fmt::format("image{}", index) : image.name;
    load_.AddSubAsset(texture->name, texture);
    return texture;
  }

  // Follows glTF's two steps, from the texture to its source image and its sampler. Null means
  // that there is no picture, and MakeMaterial then leaves the material's main texture alone.
  Ref<Texture> TextureOf(int textureIndex) {
    if (textureIndex < 0) return nullptr;
    const tinygltf::Texture& texture = At(model_.textures, textureIndex);
    if (texture.source < 0 || static_cast<size_t>(texture.source) >= textures_.size()) return nullptr;
    Ref<Texture> image = textures_[static_cast<size_t>(texture.source)];
    if (image && texture.sampler >= 0) {
      const tinygltf::Sampler& sampler = At(model_.samplers, texture.sampler);
      // The horizontal wrap decides for the whole texture, and everything except clamping to the
      // edge becomes Repeat. Likewise the magnifying filter alone decides the filter mode, with
      // Bilinear when none is named.
      image->wrapMode = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? WrapMode::Clamp : WrapMode::Repeat;
      image->filterMode =
          sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? FilterMode::Point : FilterMode::Bilinear;
    }
    return image;
  }

  Ref<Material> MakeMaterial(size_t index) {
    const tinygltf::Material& source = model_.materials[index];
    // Only "BLEND" selects the transparent shader; every other alpha mode is drawn with the opaque
    // one.
    const bool blended = source.alphaMode == "BLEND";
    auto material = Material::Create(blended ? "Lit/Transparent" : "Lit/Diffuse");
    material->name = source.name.empty() ? fmt::format("material{}", index) : source.name;
    const std::vector<double>& base = source.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4) {
      material->SetColor(kMainColor, {static_cast<float>(base[0]), static_cast<float>(base[1]),
                                      static_cast<float>(base[2]), static_cast<float>(base[3])});
    }
    if (Ref<Texture> texture = TextureOf(source.pbrMetallicRoughness.baseColorTexture.index))
      material->SetTexture(kMainTexture, texture);
    // glTF's emissive factor has no alpha, so 1 is filled in.
    if (source.emissiveFactor.size() == 3) {
      material->SetColor("_EmissionColor",
                         {static_cast<float>(source.emissiveFactor[0]), static_cast<float>(source.emissiveFactor[1]),
                          static_cast<float>(source.emissiveFactor[2]), 1});
    }
    load_.AddSubAsset(material->name, material);
    return material;
  }

  // materials[i] belongs to submesh i of the mesh.
  struct ImportedMesh {
    Ref<Mesh> mesh;
    std::vector<Ref<Material>> materials;
  };

  // Joins all triangle primitives of a glTF mesh into one mesh with a submesh for each. Their
  // vertices are appended to shared lists, and attributes that a primitive lacks are filled in, so
  // every list stays as long as `positions`.
  ImportedMesh MakeMesh(size_t index) {
    const tinygltf::Mesh& source = model_.meshes[index];
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv, uv2;
    std::vector<BoneWeight> weights;
    std::vector<std::vector<int32_t>> submeshes;
    ImportedMesh imported;
    bool anyColors = false, anyWeights = false;
    for (const tinygltf::Primitive& primitive : source.primitives) {
      // A mode of -1 means that none was given, and glTF's default is triangles.
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        Log::Warning("{}: mesh \"{}\" has a primitive that is not a list of triangles, which is left out",
                     load_.File().path, source.name);
        continue;
      }
      const auto attribute = [&](const char* name) {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
      };
      const int position = attribute("POSITION");
      if (position < 0) Fail("mesh \"{}\" has a primitive without positions", source.name);
      // The vertices of the primitives before this one. After a first primitive of 4 vertices,
      // index 2 of the second becomes 6.
      const size_t base = positions.size();
      const std::vector<float> p = reader_.Floats(position, 3);
      const size_t count = p.size() / 3;
      for (size_t i = 0; i < count; ++i) positions.push_back(Mirrored(Vector3{p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}));
      // Appends one attribute for this primitive's vertices, converted by `make`, or the fallback
      // when the primitive has none. Either way the list ends at base + count. The result tells
      // whether the file held the attribute.
      const auto fill = [&](auto& list, int accessor, int width, auto make, auto fallback) {
        list.resize(base, fallback);
        if (accessor < 0) {
          list.resize(base + count, fallback);
          return false;
        }
        const std::vector<float> values = reader_.Floats(accessor, width);
        // Floats has already matched the width, so a difference here means another number of
        // vertices than positions.
        if (values.size() != count * static_cast<size_t>(width))
          Fail("mesh \"{}\": attributes differ in count", source.name);
        for (size_t i = 0; i < count; ++i) list.push_back(make(&values[i * width]));
        return true;
      };
      fill(
          normals, attribute("NORMAL"), 3,
          [](const float* v) {
            return Mirrored(Vector3{v[0], v[1], v[2]});
          },
          Vector3{0, 0, -1});
      // glTF's v runs down the image, the engine's up.
      fill(
          uv, attribute("TEXCOORD_0"), 2,
          [](const float* v) {
            return Vector2{v[0], 1 - v[1]};
          },
          Vector2{});
      fill(
          uv2, attribute("TEXCOORD_1"), 2,
          [](const float* v) {
            return Vector2{v[0], 1 - v[1]};
          },
          Vector2{});
      const int color = attribute("COLOR_0");
      if (color >= 0) {
        // Colours may come with or without alpha, so the width is taken from the accessor and a
        // missing alpha becomes 1.
        const int width = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(At(model_.accessors, color).type));
        anyColors |= fill(
            colors, color, width,
            [width](const float* v) {
              return Color{v[0], v[1], v[2], width == 4 ? v[3] : 1.0f};
            },
            Color::White());
      } else {
        // Keeps the list in step with white vertices. The list reaches the mesh only if some other
        // primitive brings colours.
        fill(
            colors, -1, 4, [](const float*) { return Color::White(); }, Color::White());
      }
      const int joints = attribute("JOINTS_0"), jointWeights = attribute("WEIGHTS_0");
      weights.resize(base);
      if (joints >= 0 && jointWeights >= 0) {
        anyWeights = true;
        const std::vector<float> j = reader_.Floats(joints, 4), w = reader_.Floats(jointWeights, 4);
        if (j.size() != count * 4 || w.size() != count * 4)
          Fail("mesh \"{}\": attributes differ in count", source.name);
        for (size_t i = 0; i < count; ++i) {
          BoneWeight weight;
          float total = 0;
          for (int c = 0; c < 4; ++c) {
            // Bone numbers are stored in a byte, so 0 to 255 is the whole range. The negated test
            // refuses NaN as well, before the cast.
            if (!(j[i * 4 + c] >= 0 && j[i * 4 + c] <= 255) || j[i * 4 + c] != std::floor(j[i * 4 + c]))
              Fail("mesh \"{}\" names joint {}; at most 256 are drawn", source.name, j[i * 4 + c]);
            weight.bones[c] = static_cast<uint8_t>(j[i * 4 + c]);
            weight.weights[c] = w[i * 4 + c];
            total += weight.weights[c];
          }
          // Scales the weights to a sum of 1: 0.5, 0.25, 0.25 and 0.25 add up to 1.25 and become
          // 0.4, 0.2, 0.2 and 0.2. If the total is not above 0 there is nothing to divide by, and
          // the first joint gets a weight of 1.
          if (total > 0) {
            for (float& each : weight.weights) each /= total;
          } else {
            weight.weights[0] = 1;
          }
          weights.push_back(weight);
        }
      } else {
        // Vertices without joints get default weights, so that the list still matches the
        // positions if another primitive is skinned.
        weights.resize(base + count);
      }
      std::vector<int32_t> triangles;
      if (primitive.indices >= 0) {
        for (const uint32_t i : reader_.Indices(primitive.indices)) {
          // Checked against this primitive's own count, before the base is added; otherwise an
          // index could reach into the vertices of the next primitive.
          if (i >= count) Fail("mesh \"{}\" names vertex {} of {}", source.name, i, count);
          triangles.push_back(static_cast<int32_t>(base + i));
        }
      } else {
        // Without indices, each three vertices in a row form a triangle.
        for (size_t i = 0; i < count; ++i) triangles.push_back(static_cast<int32_t>(base + i));
      }
      if (triangles.size() % 3 != 0) Fail("mesh \"{}\" has a triangle list that does not divide by 3", source.name);
      // Corners 0, 1, 2 become 0, 2, 1, which reverses the winding to match the mirrored z. The
      // check above guarantees that i + 2 exists.
      for (size_t i = 0; i < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
      submeshes.push_back(std::move(triangles));
      // Every submesh gets a material, if need be a plain one, because the two lists are matched
      // by position.
      imported.materials.push_back(primitive.material >= 0 &&
                                           static_cast<size_t>(primitive.material) < materials_.size()
                                       ? materials_[static_cast<size_t>(primitive.material)]
                                       : Material::Create("Lit/Diffuse"));
    }
    auto mesh = New<Mesh>();
    mesh->name = source.name.empty() ? fmt::format("mesh{}", index) : source.name;
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    if (anyColors) mesh->SetColors(colors);
    mesh->SetUv(uv);
    mesh->SetUv2(uv2);
    // At least one submesh, even when every primitive was left out.
    mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(submeshes.size())));
    for (size_t i = 0; i < submeshes.size(); ++i) mesh->SetTriangles(submeshes[i], static_cast<int>(i));
    // The weights wait here because a skin also needs bind poses, and those belong to the node's
    // skin, which AttachMesh reads.
    if (anyWeights) pendingWeights_.emplace_back(mesh, std::move(weights));
    load_.AddSubAsset(mesh->name, mesh);
    imported.mesh = mesh;
    return imported;
  }

  // Creates the object for a node and then, recursively, those for its children. `above` is the
  // parent's path below the template's root, empty for root nodes: a node "knee" under "hip" gets
  // the path "hip/knee". The depth limit bounds the recursion.
  void MakeNode(int index, Transform& parent, const std::string& above, int depth) {
    if (depth > Value::kMaxDepth) Fail("the tree of nodes is deeper than {}", Value::kMaxDepth);
    const tinygltf::Node& node = At(model_.nodes, index);
    // A node may have only one parent. This also ends a ring of nodes, since each is recorded
    // before its children are visited.
    if (nodes_[static_cast<size_t>(index)]) Fail("node {} appears twice in the tree", index);
    const std::string name = node.name.empty() ? fmt::format("node{}", index) : node.name;
    SceneObject& object = SceneObject::Create(name, parent);
    nodes_[static_cast<size_t>(index)] = &object;
    paths_[static_cast<size_t>(index)] = above.empty() ? name : above + "/" + name;
    Transform& pose = object.GetTransform();
    // A node gives its pose either as a matrix or as separate parts. The matrix is stored column
    // by column, like Matrix4, so its 16 numbers are copied in order.
    if (node.matrix.size() == 16) {
      Matrix4 m;
      for (int i = 0; i < 16; ++i) (&m.columns[0].x)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
      m = Mirrored(m);
      // The lengths of the axis columns are the scale. The rotation is built from the directions
      // of the z and y columns, and the position is the last column.
      const Vector3 scale{m.columns[0].XYZ().Magnitude(), m.columns[1].XYZ().Magnitude(),
                          m.columns[2].XYZ().Magnitude()};
      pose.SetLocalPosition(m.columns[3].XYZ());
      pose.SetLocalRotation(Quaternion::LookRotation(m.columns[2].XYZ(), m.columns[1].XYZ()));
      pose.SetLocalScale(scale);
    } else {
      if (node.translation.size() == 3)
        pose.SetLocalPosition(
            Mirrored(Vector3{static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                             static_cast<float>(node.translation[2])}));
      // Mirroring z turns rotations about x and y the other way and leaves those about z alone, so
      // only x and y change sign: a quarter turn about x, (0.707, 0, 0, 0.707), becomes (-0.707,
      // 0, 0, 0.707).
      if (node.rotation.size() == 4)
        pose.SetLocalRotation(Quaternion{-static_cast<float>(node.rotation[0]), -static_cast<float>(node.rotation[1]),
                                         static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])}
                                  .Normalized());
      // Scale runs along the axes and is the same in the mirrored space, so no sign changes.
      if (node.scale.size() == 3)
        pose.SetLocalScale(
            {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]), static_cast<float>(node.scale[2])});
    }
    // The path is passed as a reference into paths_, which stays valid because Import gave the
    // vector its full size beforehand.
    for (const int child : node.children) MakeNode(child, pose, paths_[static_cast<size_t>(index)], depth + 1);
  }

  // Copies the channels of one animation and names their targets by path instead of node index. It
  // relies on paths_, so the nodes must have been made.
  ModelAnimation MakeAnimation(size_t index) {
    const tinygltf::Animation& source = model_.animations[index];
    ModelAnimation animation{.name = source.name.empty() ? fmt::format("animation{}", index) : source.name};
    for (const tinygltf::AnimationChannel& channel : source.channels) {
      const tinygltf::AnimationSampler& sampler = At(source.samplers, channel.sampler);
      if (channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= paths_.size())
        Fail("an animation channel names node {} of {}", channel.target_node, paths_.size());
      const std::string& path = paths_[static_cast<size_t>(channel.target_node)];
      if (path.empty()) continue;  // a node outside the scene
      ModelAnimation::Channel made{.path = path, .interpolation = sampler.interpolation};
      // glTF's z is mirrored into the engine's, as for the nodes' poses.
      std::vector<float> signs;
      if (channel.target_path == "translation") {
        made.target = ModelAnimation::Target::Position;
        signs = {1, 1, -1};
      } else if (channel.target_path == "rotation") {
        made.target = ModelAnimation::Target::Rotation;
        signs = {-1, -1, 1, 1};
      } else if (channel.target_path == "scale") {
        made.target = ModelAnimation::Target::Scale;
        signs = {1, 1, 1};
      } else {
        continue;  // morph weights are not animated
      }
      made.times = reader_.Floats(sampler.input, 1);
      // The number of signs is also the number of components: three for positions and scales, four
      // for rotations.
      made.values = reader_.Floats(sampler.output, static_cast<int>(signs.size()));
      // The signs repeat for every element; value 5 of a rotation channel is 5 % 4 = 1, a y, and
      // is negated. The tangents of cubic samplers have the same width as the values, so they are
      // mirrored correctly too.
      for (size_t i = 0; i < made.values.size(); ++i) made.values[i] *= signs[i % signs.size()];
      animation.channels.push_back(std::move(made));
    }
    return animation;
  }

  // Gives a node's object the components that draw its mesh, with a skinned renderer when the node
  // has a skin. Nodes without a mesh or outside the scene are passed over.
  void AttachMesh(int index) {
    const tinygltf::Node& node = model_.nodes[static_cast<size_t>(index)];
    SceneObject* object = nodes_[static_cast<size_t>(index)];
    if (node.mesh < 0 || !object) return;
    const ImportedMesh& imported = At(meshes_, node.mesh);
    if (node.skin < 0) {
      object->AddComponent<MeshFilter>().mesh = imported.mesh;
      object->AddComponent<MeshRenderer>().SetSharedMaterials(imported.materials);
      return;
    }
    const tinygltf::Skin& skin = At(model_.skins, node.skin);
    std::vector<Matrix4> bindPoses;
    if (skin.inverseBindMatrices >= 0) {
      const std::vector<float> values = reader_.Floats(skin.inverseBindMatrices, 16);
      for (size_t i = 0; i + 16 <= values.size(); i += 16) {
        Matrix4 m;
        // Both sides hold 16 floats column by column, so the matrix is copied whole and then
        // mirrored like the nodes' own matrices.
        std::memcpy(&m.columns[0].x, &values[i], sizeof(float) * 16);
        bindPoses.push_back(Mirrored(m));
      }
    }
    // Makes one bind pose for each joint: missing ones are added with default values and surplus
    // ones dropped.
    bindPoses.resize(skin.joints.size());
    SkinnedMeshRenderer& renderer = object->AddComponent<SkinnedMeshRenderer>();
    for (const int joint : skin.joints) {
      SceneObject* bone = At(nodes_, joint);
      // Kept in the order of skin.joints, since a vertex's joint number picks both the bone and
      // the bind pose. A joint outside the scene leaves an empty entry instead of shifting the
      // rest.
      renderer.bones.emplace_back(bone ? &bone->GetTransform() : nullptr);
    }
    if (skin.skeleton >= 0 && At(nodes_, skin.skeleton))
      renderer.rootBone = &nodes_[static_cast<size_t>(skin.skeleton)]->GetTransform();
    for (auto& [mesh, weights] : pendingWeights_) {
      // The mesh is shared by all nodes that name it, so the first skinned node sets its skin and
      // later ones leave it as it is.
      if (mesh == imported.mesh && !mesh->IsSkinned()) mesh->SetSkin(weights, bindPoses);
    }
    renderer.sharedMesh = imported.mesh;
    renderer.SetSharedMaterials(imported.materials);
  }

  // The load and the model are held by reference and must outlive the importer; in ReadModel both
  // do.
  AssetLoad& load_;
  tinygltf::Model& model_;
  Reader reader_;
  std::vector<Ref<Texture>> textures_;
  std::vector<Ref<Material>> materials_;
  std::vector<ImportedMesh> meshes_;
  // Plain pointers into the tree under the template's root, for use during the import.
  std::vector<SceneObject*> nodes_;
  std::vector<std::string> paths_;
  std::vector<std::pair<Ref<Mesh>, std::vector<BoneWeight>>> pendingWeights_;
};

// Runs the whole import for both entry points. Null `animations` means that the caller wants only
// the template, and the file's animations are then not read.
Ref<Object> ReadModel(AssetLoad& load, std::vector<ModelAnimation>* animations) {
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(&DecodeGltfImage, nullptr);
  // Every file is said to exist, so a missing one shows up as a failed read with its message.
  // Paths are passed on unchanged, and writing is refused.
  parser.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return true; },
                         .ExpandFilePath = [](const std::string& path, void*) { return path; },
                         .ReadWholeFile = &ReadFileThroughLoad,
                         .WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&,
                                              void*) { return false; },
                         .user_data = &load});
  tinygltf::Model model;
  std::string error, warning;
  const std::string& bytes = load.File().bytes;
  // The file's first four bytes decide between binary and text, not its suffix.
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  // The parser takes the length as an unsigned int, so a larger size would be cut down by the
  // casts below.
  if (!std::in_range<unsigned>(bytes.size())) Fail("the model file is too large");
  // Must come before parsing, as the parser makes room according to the sizes checked here.
  CheckModelSizes(binary ? JsonChunk(bytes) : std::string_view(bytes));
  const bool ok =
      binary
          ? parser.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()), "")
          : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()), "");
  // Some failures may leave only a warning, which is then shown in place of the empty error.
  if (!ok) Fail("this is no glTF 2.0 model: {}", error.empty() ? warning : error);
  return Importer(load, model).Import(animations);
}

Ref<Object> CreateModel(AssetLoad& load) { return ReadModel(load, nullptr); }

}  // namespace

// Fills `animations` with the file's animations besides making the template. If the import fails,
// the exception passes through and entries already added remain.
Ref<Object> CreateModelAsset(AssetLoad& load, std::vector<ModelAnimation>& animations) {
  return ReadModel(load, &animations);
}

// Both suffixes share one creator, because ReadModel recognizes the binary form by its content.
void AddModelAssetKinds() {
  AssetKinds::Add({.suffix = ".gltf", .create = &CreateModel});
  AssetKinds::Add({.suffix = ".glb", .create = &CreateModel});
}

}  // namespace engine
