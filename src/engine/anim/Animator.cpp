/*
 * Runs a controller's state machine and poses the object from it. The public calls change
 * parameter values or the current and next states, and Advance turns these into a pose: it takes a
 * transition, moves the clocks, fires clip events, then feeds one or two weighted clips to the
 * mixer. A next state of -1 means that no fade is running, and a current state of -1 that there is
 * nothing to play. Parameter values lie in an array parallel to the controller's parameters, so an
 * index found by name serves both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using ParameterType = AnimatorControllerParameterType;

// A linear search in which the first of several equal names wins. Callers have to test for -1
// before they index with the result.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<Ref<AnimationClip>> AnimatorController::AnimationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const AnimatorState& state : states)
    if (state.motion && std::none_of(clips.begin(), clips.end(),
                                     [&](const Ref<AnimationClip>& clip) { return clip.Get() == state.motion.Get(); }))
      clips.push_back(state.motion);
  return clips;
}

// Values are refilled from the defaults in parameter order, so anything set on the previous
// controller is lost. This is where the array gets its size, so the controller's parameter list
// must keep its length and order while it is in use here.
void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  if (controller_)
    for (const AnimatorControllerParameter& parameter : controller_->parameters)
      values_.push_back(parameter.defaultValue);
  Restart();
}

// Leaves the parameter values alone, so a trigger that is still set can cause a transition right
// after a restart. With no controller or no states, the current state stays -1 and Advance does
// nothing.
void Animator::Restart() {
  current_ = next_ = -1;
  currentTime_ = nextTime_ = fadeSeconds_ = fadeElapsed_ = 0;
  if (!controller_ || controller_->states.empty()) return;
  // An empty or unknown default name gives -1, which falls back to state 0.
  const int chosen = controller_->FindState(controller_->defaultState);
  current_ = chosen < 0 ? 0 : chosen;
}

void Animator::OnEnable() {
  AnimationSystem::Get().animators.Join(*this);
  Restart();
}

void Animator::OnDisable() { AnimationSystem::Get().animators.Leave(*this); }

// With no controller, each name counts as missing. The accessors below then ignore a write and
// return false or 0 for a read.
int Animator::Parameter(const std::string& name, bool logMissing) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0 && logMissing) Log::Warning(fmt::format("Parameter '{}' does not exist.", name));
  return index;
}

void Animator::SetBool(const std::string& name, bool value) {
  // Booleans and triggers share the float array with the numbers, as 1 and 0, and the conditions
  // "If" and "IfNot" test them against 0.
  if (const int i = Parameter(name); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const int i = Parameter(name);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (const int i = Parameter(name); i >= 0) values_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = Parameter(name);
  return i >= 0 ? values_[i] : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  // Stored as a float, which holds whole numbers exactly up to 16,777,216 in size; beyond that,
  // neighbouring integers can become equal.
  if (const int i = Parameter(name); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const int i = Parameter(name);
  // The cast drops the fraction, so a value of 2.7 set through SetFloat reads back as 2.
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

bool Animator::IsInTransition(int) const { return next_ >= 0; }

std::string Animator::CurrentStateName() const {
  // During a fade this still names the state being left; the new name appears once the fade ends.
  return controller_ && current_ >= 0 ? controller_->states[current_].name : std::string();
}

float Animator::NormalizedTime() const {
  if (!controller_ || current_ < 0 || !controller_->states[current_].motion) return 0;
  const float length = controller_->states[current_].motion->Length();
  // The state's time is not wrapped, so this passes 1 when a clip repeats: 3 seconds into a 2
  // second clip gives 1.5. A state without a clip, or with one of no length, gives 0.
  return length > 0 ? currentTime_ / length : 0;
}

std::vector<Ref<AnimationClip>> Animator::AnimationClips() const {
  return controller_ ? controller_->AnimationClips() : std::vector<Ref<AnimationClip>>();
}

// Switches at once and drops any running fade; the pose follows at the next Advance. The layer
// argument is ignored. An unknown state leaves everything as it was.
void Animator::Play(const std::string& stateName, int, float normalizedTime) {
  const int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning(fmt::format("Animator.GotoState: State could not be found: {}", stateName));
    return;
  }
  current_ = state;
  next_ = -1;
  const Ref<AnimationClip>& motion = controller_->states[state].motion;
  currentTime_ = motion ? normalizedTime * motion->Length() : 0;
}

void Animator::BeginFade(int state, float seconds, float startTime) {
  // With nothing to fade from, or no time to do it in, the state is switched directly. This also
  // keeps the fade length above 0 whenever a next state is set here.
  if (current_ < 0 || seconds <= 0) {
    current_ = state;
    currentTime_ = startTime;
    next_ = -1;
    return;
  }
  // A fade that is cut short continues from where the new target stands.
  if (next_ >= 0) {
    // Two states are mixed at most, so the one being left drops out: a fade from A to B cut
    // halfway by C goes on from B at full weight.
    current_ = next_;
    currentTime_ = nextTime_;
  }
  next_ = state;
  nextTime_ = startTime;
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds) {
  const int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning(fmt::format("Animator.GotoState: State could not be found: {}", stateName));
    return;
  }
  BeginFade(state, seconds, 0);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration) {
  float length = 0;
  // A quarter of a 2 second clip fades for 0.5 seconds. Without a clip the length stays 0, and
  // BeginFade switches at once.
  if (controller_ && current_ >= 0 && controller_->states[current_].motion)
    length = controller_->states[current_].motion->Length();
  CrossFadeInFixedTime(stateName, normalizedDuration * length);
}

// All conditions must hold, so an empty list passes. An unknown parameter or mode counts as not
// holding. Callers need a controller to be set.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const int i = controller_->FindParameter(condition.parameter);
    if (i < 0) return false;
    const float value = values_[i];
    const std::string& mode = condition.mode;
    const bool holds = mode == "If"         ? value != 0
                       : mode == "IfNot"    ? value == 0
                       : mode == "Greater"  ? value > condition.threshold
                       : mode == "Less"     ? value < condition.threshold
                       : mode == "Equals"   ? value == condition.threshold
                       : mode == "NotEqual" ? value != condition.threshold
                                            : false;
    if (!holds) return false;
  }
  return true;
}

void Animator::TakeTransitions() {
  // Nothing is taken while a fade runs, so a trigger set meanwhile stays set until the fade is
  // over.
  if (next_ >= 0 || current_ < 0) return;
  const std::string& here = controller_->states[current_].name;
  for (const AnimatorTransition& transition : controller_->transitions) {
    if (!transition.from.empty() && transition.from != here) continue;
    // A transition from any state does not restart the state that it leads to, which would
    // otherwise happen again for as long as its conditions hold. One that names its own state as
    // the source may do so.
    if (transition.to == here && transition.from.empty()) continue;
    // The unwrapped time is compared, so an exit time of 1.5 means halfway through the second
    // round. In a state without a clip, an exit time above 0 is not reached.
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) continue;
    if (!ConditionsHold(transition)) continue;
    const int target = controller_->FindState(transition.to);
    if (target < 0) continue;
    // The triggers that it used are spent.
    for (const AnimatorCondition& condition : transition.conditions) {
      // This index is valid, as ConditionsHold has already refused transitions with unknown
      // parameters. Triggers are cleared after the target is found, so a transition that leads
      // nowhere does not use them up.
      const int i = controller_->FindParameter(condition.parameter);
      if (controller_->parameters[i].type == ParameterType::Trigger) values_[i] = 0;
    }
    BeginFade(target, transition.duration, 0);
    // The first match in list order wins, and at most one transition is taken per call.
    return;
  }
}

void Animator::FireEvents(int state, float from, float to) {
  const Ref<AnimationClip>& motion = controller_->states[state].motion;
  if (motion) motion->FireEvents(GetSceneObject(), from, to);
}

void Animator::Advance(float scaledDelta, float unscaledDelta) {
  if (!controller_ || current_ < 0) return;
  const Ref<AnimatorController> keep = controller_;
  const float delta = (updateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * speed;
  // Comes before the clocks move, so that a state just entered already advances in this frame. The
  // start time for events is read afterwards, because an immediate switch replaces it.
  TakeTransitions();
  const float before = currentTime_;
  currentTime_ += delta * controller_->states[current_].speed;
  FireEvents(current_, before, currentTime_);
  if (next_ >= 0) {
    const float nextBefore = nextTime_;
    nextTime_ += delta * controller_->states[next_].speed;
    FireEvents(next_, nextBefore, nextTime_);
    // The fade runs on the animator's own time, not the states' speeds. The absolute value lets it
    // finish when the speed is negative; at speed 0 it stands still.
    fadeElapsed_ += std::abs(delta);
    // The new state takes over before the mixing below, so the last frame of a fade shows it alone
    // and the blend stays below 1.
    if (fadeElapsed_ >= fadeSeconds_) {
      current_ = next_;
      currentTime_ = nextTime_;
      next_ = -1;
    }
  }
  if (!mixer_.IsBound()) mixer_.Bind(GetSceneObject());
  mixer_.Begin();
  const auto add = [&](int state, float time, float weight) {
    const Ref<AnimationClip>& motion = controller_->states[state].motion;
    // Wrapping applies to the sampled time alone; the state's own clock runs on for the events and
    // the normalized time.
    if (motion) mixer_.Add(*motion, motion->WrapTime(time), weight);
  };
  if (next_ >= 0) {
    // With 0.1 of 0.25 seconds elapsed, the old state weighs 0.6 and the new one 0.4.
    const float blend = fadeSeconds_ > 0 ? fadeElapsed_ / fadeSeconds_ : 1;
    add(current_, currentTime_, 1 - blend);
    add(next_, nextTime_, blend);
  } else {
    add(current_, currentTime_, 1);
  }
  mixer_.Apply();
}

void Animator::Reflect(Class<Animator>& type) {
  // The Defaults after Play and IsInTransition repeat the default arguments declared in the
  // header, which a member pointer does not carry, so the two must be changed together.
  type.Property("runtimeAnimatorController", &Animator::Controller, &Animator::SetController)
      .Stored()
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Method("Play", &Animator::Play)
      .Defaults({-1, 0.0f})
      .Method("CrossFadeInFixedTime", &Animator::CrossFadeInFixedTime)
      .Method("CrossFade", &Animator::CrossFade)
      .Method("SetBool", &Animator::SetBool)
      .Method("GetBool", &Animator::GetBool)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("GetFloat", &Animator::GetFloat)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("GetInteger", &Animator::GetInteger)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("IsInTransition", &Animator::IsInTransition)
      .Defaults({0})
      .Method("IsInState", &Animator::IsInState)
      .Property("currentStateName", &Animator::CurrentStateName)
      .Property("normalizedTime", &Animator::NormalizedTime)
      .Property("animationClips", &Animator::AnimationClips);
}

void AnimatorController::Reflect(Class<AnimatorController>& type) {
  type.Field("defaultState", &AnimatorController::defaultState)
      .Property("animationClips", &AnimatorController::AnimationClips);
}

}  // namespace engine
