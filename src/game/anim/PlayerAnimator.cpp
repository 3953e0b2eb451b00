/*
 * Plays a battle unit's clips by sampling them onto the unit's object at a time it counts itself.
 * PlayerAnimator passes names and time on to its view, which looks clips up by name and drives the
 * current one; that clip reads the speed back through its player's animator. Until
 * PlayerAnimator::Init has made the view, its other calls do nothing. PlayerAnimStateBase stands
 * apart and counts battle steps.
 */
#include "game/anim/PlayerAnimator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Class.h"
#include "framework/log/Logger.h"
#include "framework/timer/TimeManager.h"
#include "game/battle/Player.h"

namespace vesk {

void AnimationClip::Reflect(engine::Class<AnimationClip>& type) {
  type.Field("m_ply", &AnimationClip::m_ply)
      .Field("m_clip", &AnimationClip::m_clip)
      .Field("clipTimeLength", &AnimationClip::clipTimeLength)
      .Field("curTime", &AnimationClip::curTime)
      .Field("isLooping", &AnimationClip::isLooping)
      .Field("playing", &AnimationClip::playing)
      .Method("Init", &AnimationClip::Init)
      .Method("Play", &AnimationClip::Play)
      .Method("Stop", &AnimationClip::Stop)
      .Method("Update", &AnimationClip::Update);
}

// A null clip gives length 0 and no looping, so later calls need no special case. `playing` is
// left as it was; Play is what turns it on.
void AnimationClip::Init(engine::Handle<Player> ply, engine::Ref<engine::AnimationClip> clip) {
  m_ply = ply;
  m_clip = std::move(clip);
  curTime = 0;
  clipTimeLength = m_clip ? m_clip->Length() : 0;
  isLooping = m_clip && m_clip->IsLooping();
}

void AnimationClip::Play() {
  curTime = 0;
  playing = true;
  // Sampled at once, so the object takes the first pose without waiting for the next Update.
  Sample();
}

void AnimationClip::Update(float time) {
  if (playing) {
    // Read afresh at each update, so a change of animSpeed acts on a clip already playing. Without
    // a player or its animator the clip runs at 1. At speed 2, a time of 0.05 moves it by 0.1.
    const float speed = m_ply && m_ply->m_animator ? m_ply->m_animator->animSpeed : 1;
    curTime += speed * time;
    // The end itself still counts as inside the clip, so the last pose can be sampled before a
    // loop restarts.
    if (curTime > clipTimeLength) {
      if (isLooping) {
        // With a length of 1, going from 0.95 by 0.1 gives 1.05 and restarts at 0, not at 0.05.
        curTime = 0;
      } else {
        // curTime stays past the end, and the sampling below goes on using it until the next Play.
        playing = false;
      }
    }
  }
  // Runs for a stopped clip too, which puts its held pose back on the object at each update.
  Sample();
}

void AnimationClip::Sample() const {
  if (m_clip && m_ply && m_ply->m_obj) m_clip->SampleAnimation(*m_ply->m_obj, curTime);
}

void PlayerAnimator_View::Reflect(engine::Class<PlayerAnimator_View>& type) {
  type.Field("clipMgr", &PlayerAnimator_View::clipMgr)
      .Field("curClip", &PlayerAnimator_View::curClip)
      .Field("m_vyr_anim", &PlayerAnimator_View::m_vyr_anim)
      .Field("m_ply", &PlayerAnimator_View::m_ply)
      .Method("Init", &PlayerAnimator_View::Init)
      .Method("CrossFadeInFixedTime", &PlayerAnimator_View::CrossFadeInFixedTime)
      .Method("Update", &PlayerAnimator_View::Update);
}

void PlayerAnimator_View::Init(engine::Handle<Player> ply, engine::Handle<engine::Animator> animator) {
  m_ply = ply;
  m_vyr_anim = animator;
  // With no animator the map gains no clips, and a later request for a name ends in the logged
  // error.
  if (!animator) return;
  for (const engine::Ref<engine::AnimationClip>& clip : animator->AnimationClips()) {
    if (!clip) continue;
    auto played = engine::New<AnimationClip>();
    played->Init(ply, clip);
    clipMgr[clip->name] = played;
  }
}

void PlayerAnimator_View::CrossFadeInFixedTime(const std::string& name) {
  Logger::log(" 切换动画 " + name, "[VYR]");
  // The old clip is stopped and dropped before the lookup, so an unknown name can't leave it
  // running. The change is immediate, with no blending, and asking for the current clip again
  // restarts it from 0.
  if (curClip) curClip->Stop();
  curClip = nullptr;
  if (const engine::Ref<AnimationClip>* clip = clipMgr.Find(name)) {
    curClip = *clip;
    curClip->Play();
  } else {
    Logger::logError(name + " 动画没有注册 ");
  }
}

void PlayerAnimator_View::Update(float time) {
  if (curClip) curClip->Update(time);
}

void PlayerAnimator_Model::Reflect(engine::Class<PlayerAnimator_Model>& type) {
  type.Method("Init", &PlayerAnimator_Model::Init)
      .Method("CrossFadeInFixedTime", &PlayerAnimator_Model::CrossFadeInFixedTime)
      .Method("Update", &PlayerAnimator_Model::Update)
      .Method("SetState", &PlayerAnimator_Model::SetState);
}

void PlayerAnimator_Model::SetState(const std::string& name) {
  // The state is made and let go: the model side keeps none.
  PlayerAnimStateBase state;
  state.Init(nullptr, name);
}

void PlayerAnimator::Reflect(engine::Class<PlayerAnimator>& type) {
  type.Field("animSpeed", &PlayerAnimator::animSpeed)
      .Field("m_view", &PlayerAnimator::m_view)
      .Field("m_model", &PlayerAnimator::m_model)
      .Method("CrossFadeInFixedTime", &PlayerAnimator::CrossFadeInFixedTime)
      .Method("Update", &PlayerAnimator::Update);
}

// The view must have its clips before "idle" is requested on the last line. A model without a clip
// of that name gets a logged error and starts with no current clip.
void PlayerAnimator::Init(Player& owner, engine::Handle<engine::Animator> animator) {
  m_view = engine::New<PlayerAnimator_View>();
  m_view->Init(owner, animator);
  m_model = engine::New<PlayerAnimator_Model>();
  m_view->CrossFadeInFixedTime("idle");
}

void PlayerAnimator::CrossFadeInFixedTime(const std::string& name) {
  if (m_view) m_view->CrossFadeInFixedTime(name);
}

void PlayerAnimator::Update(float time) {
  if (m_view) m_view->Update(time);
}

void PlayerAnimStateBase::Reflect(engine::Class<PlayerAnimStateBase>& type) {
  type.Field("onComplete", &PlayerAnimStateBase::onComplete)
      .Field("m_clipName", &PlayerAnimStateBase::m_clipName)
      .Field("m_ply", &PlayerAnimStateBase::m_ply)
      .Field("running", &PlayerAnimStateBase::running)
      .Field("timeForFrame", &PlayerAnimStateBase::timeForFrame)
      .Field("runTimeFrame", &PlayerAnimStateBase::runTimeFrame)
      .Method("Init", &PlayerAnimStateBase::Init)
      .Method("Enter", &PlayerAnimStateBase::Enter)
      .Method("Exit", &PlayerAnimStateBase::Exit)
      .Method("Finish", &PlayerAnimStateBase::Finish)
      .Method("Update", &PlayerAnimStateBase::Update)
      .Method("Update_UnScale", &PlayerAnimStateBase::Update_UnScale);
}

void PlayerAnimStateBase::Init(engine::Handle<Player> ply, const std::string& clipName) {
  m_ply = ply;
  m_clipName = clipName;
}

void PlayerAnimStateBase::Enter() {
  running = true;
  timeForFrame = runTimeFrame = 0;
}

void PlayerAnimStateBase::Exit() {
  // Cleared before the callback, so Finish() already returns true inside it. There is no check for
  // a running state: a second Exit calls onComplete again.
  running = false;
  if (onComplete) onComplete();
}

void PlayerAnimStateBase::Update(float time) {
  if (!running) return;
  // Time short of a whole step is kept for the next call. With a step of 0.05, an update of 0.12
  // counts 2 steps and leaves about 0.02.
  timeForFrame += time;
  while (TimeManager::Inst().TakeStep(timeForFrame)) ++runTimeFrame;
}

}  // namespace vesk
