#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Value.h"
#include "engine/scene/Asset.h"

namespace engine {

class SceneObject;

/// What a clip does past its end.
enum class ClipWrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// At `time`, the player calls the method `functionName` by name on the components of its object, with
/// `stringParameter` when that is not empty.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

/// One animated value: a property of the transform at `path` below the animated object ("" for the object itself),
/// or a registered field of a component there.
///
/// On the transform `property` is "localPosition", "localEulerAngles", "localScale" or "localRotation" with ".x",
/// ".y", ".z" or ".w"; `type` is then empty or "engine.Transform". Otherwise `type` names the component's class and
/// `property` a number, integer, boolean, vector or colour field, with ".x" to ".w" or ".r" to ".a" for one part.
struct ClipCurve {
  std::string path;
  std::string type;
  std::string property;
  Ref<AnimationCurve> curve;
};

/// Curves and events over time, shared by every player that plays it.
class AnimationClip final : public Asset {
 public:
  static void Reflect(Class<AnimationClip>& type);

  /// {"length", "frameRate", "loop" or "wrapMode", "curves": [{"path", "type", "property", "keys"}], "events":
  /// [{"time", "functionName", "stringParameter"}]}. A key is [time, value] or [time, value, in, out]; keys without
  /// slopes run smoothly. Throws on a malformed clip.
  static Ref<AnimationClip> FromJson(const Value& json);

  /// The time given, or else that of the last key of any curve.
  float Length() const;
  void SetLength(float length) { length_ = length; }
  bool IsLooping() const { return wrapMode == ClipWrapMode::Loop || wrapMode == ClipWrapMode::PingPong; }
  /// Where a player that has run for `time` is within the clip.
  float WrapTime(float time) const;

  void SetCurve(const std::string& path, const std::string& type, const std::string& property,
                Ref<AnimationCurve> curve);
  void AddEvent(const AnimationEvent& event);
  const std::vector<ClipCurve>& Curves() const { return curves_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }
  /// Changes with every change of the curves, so that players know to bind them again.
  int Version() const { return version_; }

  /// Calls the events that a player passes when its running time goes from `from` (exclusive) to `to`
  /// (inclusive), every lap of a looping clip included. Failures are logged.
  void FireEvents(SceneObject& object, float from, float to) const;

  /// Puts the object and its descendants in the pose of `time`, at once.
  void SampleAnimation(SceneObject& object, float time) const;

  float frameRate = 30;
  ClipWrapMode wrapMode = ClipWrapMode::Once;

 private:
  float length_ = -1;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
  int version_ = 0;
};

}  // namespace engine
