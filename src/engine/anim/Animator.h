#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipMixer.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultValue = 0;
};

/// What a transition waits for: "If" and "IfNot" for booleans and triggers, "Greater", "Less", "Equals" and
/// "NotEqual" against `threshold` for numbers.
struct AnimatorCondition {
  std::string parameter;
  std::string mode = "If";
  float threshold = 0;
};

/// From a state, or from any state when `from` is empty, to another once its conditions hold.
struct AnimatorTransition {
  std::string from;
  std::string to;
  /// Seconds of cross-fade.
  float duration = 0.25f;
  /// With one, it waits until the state has played that part of its clip.
  std::optional<float> exitTime;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> motion;
  float speed = 1;
};

/// The states, parameters and transitions that an Animator runs. Loaded from ".controller.json".
class AnimatorController final : public Asset {
 public:
  static void Reflect(Class<AnimatorController>& type);

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  /// Every state's clip, each once.
  std::vector<Ref<AnimationClip>> AnimationClips() const;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// The first state when empty.
  std::string defaultState;
};

/// Runs a controller on its object: one state at a time, cross-fading in fixed time to the next when a transition's
/// conditions hold or when told to. Disabling it keeps its speed and parameters; enabling it again starts over
/// from the default state.
class Animator final : public Component {
 public:
  static void Reflect(Class<Animator>& type);

  enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

  void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
  void CrossFadeInFixedTime(const std::string& stateName, float seconds);
  /// The fade lasts that part of the present state's length.
  void CrossFade(const std::string& stateName, float normalizedDuration);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  /// Holds until a transition takes it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  bool IsInTransition(int layer = 0) const;
  /// The present state's name, or empty.
  std::string CurrentStateName() const;
  bool IsInState(const std::string& stateName) const { return CurrentStateName() == stateName; }
  float NormalizedTime() const;
  std::vector<Ref<AnimationClip>> AnimationClips() const;

  Ref<AnimatorController> Controller() const { return controller_; }
  void SetController(Ref<AnimatorController> controller);

  /// Advances and applies; the engine calls it once a frame with both clocks' frame times.
  void Advance(float scaledDelta, float unscaledDelta);

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Restart();
  int Parameter(const std::string& name, bool logMissing = true) const;
  void BeginFade(int state, float seconds, float startTime);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void TakeTransitions();
  void FireEvents(int state, float from, float to);

  Ref<AnimatorController> controller_;
  std::vector<float> values_;
  ClipMixer mixer_;
  int current_ = -1;
  float currentTime_ = 0;
  int next_ = -1;
  float nextTime_ = 0;
  float fadeSeconds_ = 0;
  float fadeElapsed_ = 0;
  int systemSlot_ = -1;
  friend class PlayerList<Animator>;
};

}  // namespace engine
