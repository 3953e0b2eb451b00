#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// One clip of a clip-list player, as it plays: where it is, how fast it goes and how much it counts.
class AnimationState final : public Object {
 public:
  static void Reflect(Class<AnimationState>& type);

  float Length() const { return clip ? clip->Length() : 0; }
  float NormalizedTime() const;
  void SetNormalizedTime(float normalized) { time = normalized * Length(); }

  std::string name;
  Ref<AnimationClip> clip;
  bool enabled = false;
  float speed = 1;
  /// Seconds since it began; past the end for a loop.
  float time = 0;
  float weight = 0;
  ClipWrapMode wrapMode = ClipWrapMode::Default;

  /// The weight that a cross-fade moves to, and how fast per second.
  float fadeTarget = 0;
  float fadeRate = 0;
  /// Stopped at the end of the fade.
  bool stopAfterFade = false;
};

}  // namespace engine
