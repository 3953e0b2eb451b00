#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipMixer.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays clips by name onto its object, one at a time or cross-fading between them. The states are made from
/// `clips` when it wakes, named after their clips; a clip that plays once stops at its end.
class Animation final : public Component {
 public:
  static void Reflect(Class<Animation>& type);

  /// The default clip, or the named one, from its start. False, and a logged warning, for an unknown name.
  bool Play(const std::string& name = "");
  /// Fades the named clip in and all others out over `fadeLength` seconds.
  void CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  /// Applies the states as they stand, at once.
  void Sample();
  /// None for an unknown name.
  Ref<AnimationState> GetState(const std::string& name) const;
  void AddClip(Ref<AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  /// Advances the states and applies them; the engine calls it once a frame.
  void Advance(float deltaTime);

  Ref<AnimationClip> clip;
  std::vector<Ref<AnimationClip>> clips;
  bool playAutomatically = true;
  ClipWrapMode wrapMode = ClipWrapMode::Default;

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  AnimationState* Find(const std::string& name) const;
  ClipWrapMode ModeOf(const AnimationState& state) const;

  std::vector<Ref<AnimationState>> states_;
  ClipMixer mixer_;
  int systemSlot_ = -1;
  friend class PlayerList<Animation>;
};

}  // namespace engine
