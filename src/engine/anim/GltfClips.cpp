#include "engine/anim/GltfClips.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>

#include "engine/anim/Animation.h"
#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/render/GltfAsset.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

bool ReadThroughLoad(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* user) {
  try {
    const std::string bytes = static_cast<AssetLoad*>(user)->ReadFile("./" + path);
    out->assign(bytes.begin(), bytes.end());
    return true;
  } catch (const std::exception& failure) {
    if (error) *error += failure.what();
    return false;
  }
}

/// The model's pictures were read already, with its meshes.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

/// The floats of an accessor, `width` to an element.
std::vector<float> Floats(const tinygltf::Model& model, int index, int width) {
  const tinygltf::Accessor& accessor = At(model.accessors, index);
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
    Fail("animation accessor {} does not hold floats", index);
  if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != width)
    Fail("animation accessor {} has {} parts to an element, not {}", index,
         tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)), width);
  const tinygltf::BufferView& view = At(model.bufferViews, accessor.bufferView);
  const tinygltf::Buffer& buffer = At(model.buffers, view.buffer);
  const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * static_cast<size_t>(width);
  const size_t start = view.byteOffset + accessor.byteOffset;
  const size_t count = accessor.count;
  if (count > 0 && (start + stride * (count - 1) + sizeof(float) * width > buffer.data.size() ||
                    start + stride * (count - 1) + sizeof(float) * width > view.byteOffset + view.byteLength))
    Fail("animation accessor {} reaches past its buffer", index);
  std::vector<float> values(count * static_cast<size_t>(width));
  for (size_t i = 0; i < count; ++i)
    std::memcpy(&values[i * width], buffer.data.data() + start + stride * i, sizeof(float) * width);
  return values;
}

/// The path of names from the root of the template down to each node, as the model's template names them.
void NamePaths(const tinygltf::Model& model, int node, const std::string& above, std::vector<std::string>& paths,
               int depth) {
  if (depth > Transform::kMaxDepth) Fail("the node tree is too deep");
  const tinygltf::Node& source = At(model.nodes, node);
  const std::string name = source.name.empty() ? fmt::format("node{}", node) : source.name;
  paths.at(static_cast<size_t>(node)) = above.empty() ? name : above + "/" + name;
  for (const int child : source.children) NamePaths(model, child, paths[static_cast<size_t>(node)], paths, depth + 1);
}

/// The curve of one part of a sampler's output; glTF's right-handed z is mirrored into the engine's.
Ref<AnimationCurve> Curve(const std::vector<float>& times, const std::vector<float>& values, int width, int part,
                          const std::string& interpolation, float sign) {
  std::vector<Keyframe> keys(times.size());
  const bool cubic = interpolation == "CUBICSPLINE";
  if (values.size() != times.size() * static_cast<size_t>(width) * (cubic ? 3 : 1))
    Fail("an animation sampler has {} values for {} times", values.size() / static_cast<size_t>(width), times.size());
  for (size_t i = 0; i < times.size(); ++i) {
    keys[i].time = times[i];
    if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1])) Fail("an animation's times do not rise");
    if (cubic) {
      // In-tangent, value and out-tangent, each `width` wide.
      const size_t at = i * 3 * static_cast<size_t>(width);
      keys[i].inTangent = values[at + part] * sign;
      keys[i].value = values[at + width + part] * sign;
      keys[i].outTangent = values[at + 2 * width + part] * sign;
    } else {
      keys[i].value = values[i * width + part] * sign;
    }
  }
  if (interpolation == "STEP") {
    for (Keyframe& key : keys) key.inTangent = key.outTangent = INFINITY;
  } else if (!cubic) {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const float span = keys[i + 1].time - keys[i].time;
      const float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
      keys[i].outTangent = keys[i + 1].inTangent = slope;
    }
  }
  return New<AnimationCurve>(std::move(keys));
}

void AddClips(AssetLoad& load, const tinygltf::Model& model, SceneObject& root) {
  std::vector<std::string> paths(model.nodes.size());
  const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (!model.scenes.empty()) {
    for (const int node : At(model.scenes, scene).nodes) NamePaths(model, node, "", paths, 0);
  } else {
    for (size_t node = 0; node < model.nodes.size(); ++node)
      if (paths[node].empty()) NamePaths(model, static_cast<int>(node), "", paths, 0);
  }
  std::vector<Ref<AnimationClip>> clips;
  for (size_t a = 0; a < model.animations.size(); ++a) {
    const tinygltf::Animation& animation = model.animations[a];
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name = animation.name.empty() ? fmt::format("animation{}", a) : animation.name;
    clip->wrapMode = ClipWrapMode::Loop;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
      const tinygltf::AnimationSampler& sampler = At(animation.samplers, channel.sampler);
      if (channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= paths.size())
        Fail("an animation channel names node {} of {}", channel.target_node, paths.size());
      const std::string& path = paths[static_cast<size_t>(channel.target_node)];
      if (path.empty()) continue;  // a node outside the scene
      struct Part {
        const char* property;
        float sign;
      };
      std::vector<Part> parts;
      if (channel.target_path == "translation") {
        parts = {{"localPosition.x", 1}, {"localPosition.y", 1}, {"localPosition.z", -1}};
      } else if (channel.target_path == "rotation") {
        parts = {{"localRotation.x", -1}, {"localRotation.y", -1}, {"localRotation.z", 1}, {"localRotation.w", 1}};
      } else if (channel.target_path == "scale") {
        parts = {{"localScale.x", 1}, {"localScale.y", 1}, {"localScale.z", 1}};
      } else {
        continue;  // morph weights are not animated
      }
      const int width = static_cast<int>(parts.size());
      const std::vector<float> times = Floats(model, sampler.input, 1);
      const std::vector<float> values = Floats(model, sampler.output, width);
      for (int p = 0; p < width; ++p)
        clip->SetCurve(path, "", parts[p].property,
                       Curve(times, values, width, p, sampler.interpolation, parts[p].sign));
    }
    load.AddSubAsset(clip->name, clip);
    clips.push_back(clip);
  }
  if (clips.empty()) return;
  auto& player = root.AddComponent<Animation>();
  player.playAutomatically = false;
  player.clip = clips.front();
  player.clips = clips;
}

Ref<Object> CreateAnimatedModel(AssetLoad& load) {
  const Ref<Object> made = CreateModelAsset(load);
  const Ref<SceneObject> root = Cast<SceneObject>(made);
  if (!root) return made;
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(&SkipImage, nullptr);
  parser.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return true; },
                         .ExpandFilePath = [](const std::string& path, void*) { return path; },
                         .ReadWholeFile = &ReadThroughLoad,
                         .WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&,
                                              void*) { return false; },
                         .user_data = &load});
  tinygltf::Model model;
  std::string error, warning;
  const std::string& bytes = load.File().bytes;
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  const bool ok =
      binary
          ? parser.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()), "")
          : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()), "");
  if (!ok) Fail("this is no glTF 2.0 model: {}", error.empty() ? warning : error);
  try {
    AddClips(load, model, *root);
  } catch (...) {
    DestroyImmediate(root.Get());
    throw;
  }
  return made;
}

}  // namespace

void AddAnimatedModelKinds() {
  AssetKinds::Add({.suffix = ".gltf", .create = &CreateAnimatedModel});
  AssetKinds::Add({.suffix = ".glb", .create = &CreateAnimatedModel});
}

}  // namespace engine
