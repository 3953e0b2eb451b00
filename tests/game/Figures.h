#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/Player.h"

namespace vesk::figures {

/// A looping clip of `seconds` that turns its object about y by 90 degrees a second, so that sampling shows.
inline engine::Ref<engine::AnimationClip> TurningClip(const std::string& name, float seconds) {
  auto clip = engine::New<engine::AnimationClip>();
  clip->name = name;
  clip->wrapMode = engine::ClipWrapMode::Loop;
  clip->SetCurve("", "", "localEulerAngles.y", engine::AnimationCurve::Linear(0, 0, seconds, 90 * seconds));
  return clip;
}

/// Gives `object` an animator with the looping states "idle" and "run", each a clip of `seconds`.
inline engine::Animator& AddStates(engine::SceneObject& object, float seconds = 10) {
  auto controller = engine::New<engine::AnimatorController>();
  for (const char* state : {"idle", "run"}) controller->states.push_back({state, TurningClip(state, seconds), 1});
  engine::Animator& animator = object.GetOrAddComponent<engine::Animator>();
  animator.SetController(controller);
  return animator;
}

/// Gives the unit a model with those states and a fresh animator that plays them.
inline engine::SceneObject& Animate(Player& unit, float seconds = 10) {
  engine::SceneObject& model = engine::SceneObject::Create("model");
  unit.m_obj = model;
  unit.m_animator = engine::New<PlayerAnimator>();
  unit.m_animator->Init(unit, AddStates(model, seconds));
  return model;
}

/// The name of the clip that the unit plays, or empty.
inline std::string PlayingClip(const Player& unit) {
  const auto& view = unit.m_animator ? unit.m_animator->m_view : nullptr;
  return view && view->curClip && view->curClip->playing ? view->curClip->m_clip->name : std::string();
}

inline float ClipTime(const Player& unit) {
  const auto& view = unit.m_animator->m_view;
  return view && view->curClip ? view->curClip->curTime : 0;
}

}  // namespace vesk::figures
