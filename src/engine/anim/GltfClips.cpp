/*
 * Turns a glTF model into a template whose root can play the animations in the file.
 * CreateAnimatedModel lets CreateModelAsset build the model and collect its raw animations, then
 * makes one looping clip from each. Each channel is split into one scalar curve per component:
 * Properties names the transform fields, and Curve picks the matching numbers out of the
 * interleaved values. The clips become sub-assets of the file and are listed on an Animation
 * component on the root.
 */
#include "engine/anim/GltfClips.h"

#include <cmath>
#include <span>

#include "engine/anim/Animation.h"
#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/render/GltfAsset.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// The curve of one part of a channel's values.
Ref<AnimationCurve> Curve(const std::vector<float>& times, const std::vector<float>& values, int width, int part,
                          const std::string& interpolation) {
  std::vector<Keyframe> keys(times.size());
  const bool cubic = interpolation == "CUBICSPLINE";
  // Every index below relies on this count. A rotation channel with 5 times needs 5 * 4 = 20
  // values, or 60 with CUBICSPLINE, which stores three groups per key.
  if (values.size() != times.size() * static_cast<size_t>(width) * (cubic ? 3 : 1))
    Fail("an animation sampler has {} values for {} times", values.size() / static_cast<size_t>(width), times.size());
  for (size_t i = 0; i < times.size(); ++i) {
    keys[i].time = times[i];
    // Equal neighbouring times pass; the linear branch gives such a pair slope 0 instead of
    // dividing by zero.
    if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1])) Fail("an animation's times do not rise");
    if (cubic) {
      // In-tangent, value and out-tangent, each `width` wide.
      const size_t at = i * 3 * static_cast<size_t>(width);
      keys[i].inTangent = values[at + part];
      keys[i].value = values[at + width + part];
      keys[i].outTangent = values[at + 2 * width + part];
    } else {
      keys[i].value = values[i * width + part];
    }
  }
  if (interpolation == "STEP") {
    // STEP holds a value until the next key, so there is no finite slope to store; infinite
    // tangents mark that.
    for (Keyframe& key : keys) key.inTangent = key.outTangent = INFINITY;
  } else if (!cubic) {
    // A straight segment has the same slope at both ends: from 1 at 0 s to 3 at 0.5 s both
    // tangents are 4. The first key's in-tangent and the last key's out-tangent keep their initial
    // values.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const float span = keys[i + 1].time - keys[i].time;
      const float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
      keys[i].outTangent = keys[i + 1].inTangent = slope;
    }
  }
  return New<AnimationCurve>(std::move(keys));
}

/// The transform's fields that a channel moves, one to each part of its values.
std::span<const char* const> Properties(ModelAnimation::Target target) {
  static constexpr const char* kPosition[] = {"localPosition.x", "localPosition.y", "localPosition.z"};
  static constexpr const char* kRotation[] = {"localRotation.x", "localRotation.y", "localRotation.z",
                                              "localRotation.w"};
  static constexpr const char* kScale[] = {"localScale.x", "localScale.y", "localScale.z"};
  switch (target) {
    case ModelAnimation::Target::Position:
      return kPosition;
    case ModelAnimation::Target::Rotation:
      return kRotation;
    case ModelAnimation::Target::Scale:
      break;
  }
  return kScale;
}

Ref<Object> CreateAnimatedModel(AssetLoad& load) {
  std::vector<ModelAnimation> animations;
  const Ref<Object> made = CreateModelAsset(load, animations);
  const Ref<SceneObject> root = Cast<SceneObject>(made);
  // Anything that is not a scene object has no root to carry a player, so it is returned as made.
  if (!root) return made;
  try {
    std::vector<Ref<AnimationClip>> clips;
    for (const ModelAnimation& animation : animations) {
      const Ref<AnimationClip> clip = New<AnimationClip>();
      clip->name = animation.name;
      clip->wrapMode = ClipWrapMode::Loop;
      for (const ModelAnimation::Channel& channel : animation.channels) {
        const std::span<const char* const> properties = Properties(channel.target);
        const int width = static_cast<int>(properties.size());
        for (int p = 0; p < width; ++p)
          clip->SetCurve(channel.path, "", properties[static_cast<size_t>(p)],
                         Curve(channel.times, channel.values, width, p, channel.interpolation));
      }
      load.AddSubAsset(clip->name, clip);
      clips.push_back(clip);
    }
    if (!clips.empty()) {
      auto& player = root->AddComponent<Animation>();
      player.playAutomatically = false;
      // The first clip in file order becomes the default; a model without animations gets no
      // component at all.
      player.clip = clips.front();
      player.clips = clips;
    }
  } catch (...) {
    // A malformed sampler throws halfway through, so the template built so far is destroyed before
    // the error goes on.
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
