#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct FieldInfo;

/// Blends clips onto one object and its descendants: each frame Begin, Add for every playing clip with its weight,
/// then Apply. Values that no clip drives keep what they had when the object was bound. Allocates only when a clip
/// is first added, or has changed.
class ClipMixer {
 public:
  void Bind(SceneObject& root);
  void Begin();
  void Add(const AnimationClip& clip, float time, float weight);
  void Apply();
  bool IsBound() const { return static_cast<bool>(root_); }

 private:
  enum class Kind : uint8_t { Position, Euler, Scale, Rotation, Field };
  struct Target {
    Handle<Transform> transform;
    Vector3 position, euler, scale;
    Quaternion rotation;
    bool hasPosition = false, hasEuler = false, hasScale = false, hasRotation = false;
  };
  struct Channel {
    int target = -1;
    Kind kind = Kind::Field;
    int axis = 0;
    Handle<Component> component;
    const FieldInfo* field = nullptr;
    float value = 0;
    float weight = 0;
  };
  struct Layout {
    const AnimationClip* clip = nullptr;
    Handle<Object> alive;
    int version = -1;
    /// One per curve; -1 for a curve that drives nothing here.
    std::vector<int> channels;
  };

  Layout& LayoutOf(const AnimationClip& clip);
  int ChannelOf(const ClipCurve& curve);
  int TargetOf(Transform& transform);
  void WriteField(Channel& channel, float value) const;

  Handle<SceneObject> root_;
  std::vector<Target> targets_;
  std::vector<Channel> channels_;
  std::vector<Layout> layouts_;
};

}  // namespace engine
