/*
 * Plays sprites, timelines, a skeletal clip and hand-sampled animation clips on scene objects. The
 * two sprite players follow one pattern: Update measures frame time, moves the index by one and
 * sets the sprite on the image that Awake looked up. Both drop the time left over after a step and
 * show at most one new frame per Update, so playback slows down rather than skips when the game
 * runs below the frame rate. PlayerAnimation is driven from outside instead: Init, then CrossFade
 * to choose a clip, then UpdateAnimation with the caller's own time step.
 */
#include "game/scenefx/FrameAnimations.h"

#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/anim/AnimationState.h"
#include "engine/content/TextAsset.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/log/Log.h"

namespace vesk {

namespace {

/// How long a released sprite bundle stays, in case the next animation wants it again.
constexpr float kUnloadDelay = 0.033f;
constexpr char kSkeletonLoop[] = "animation_2";

}  // namespace

void HGUISpriteAnimation::Reflect(engine::Class<HGUISpriteAnimation>& type) {
  using A = HGUISpriteAnimation;
  type.Field("FPS", &A::FPS)
      .Field("SpriteFrames", &A::SpriteFrames)
      .Field("IsPlaying", &A::IsPlaying)
      .Field("Foward", &A::Foward)
      .Field("AutoPlay", &A::AutoPlay)
      .Field("Loop", &A::Loop)
      .Property("FrameCount", &A::FrameCount)
      .Property("mCurFrame", [](const A& animation) { return animation.mCurFrame; })
      .Property("bundleName", [](const A& animation) { return animation.bundleName; })
      .Method("Play", &A::Play)
      .Method("PlayReverse", &A::PlayReverse)
      .Method("Pause", &A::Pause)
      .Method("Resume", &A::Resume)
      .Method("Stop", &A::Stop)
      .Method("Rewind", &A::Rewind)
      .Method("SetSprite", &A::SetSprite)
      .Method("AddSprite", &A::AddSprite)
      .Method("ClearSpriteFrames", &A::ClearSpriteFrames)
      .Method("SetSpriteByName", &A::SetSpriteByName);
}

void HGUISpriteAnimation::Awake() { ImageSource = GetComponent<engine::Image>(); }

void HGUISpriteAnimation::Start() {
  // AutoPlay alone decides whether the animation runs after Start, so a Play made before then is
  // undone when it is off.
  IsPlaying = AutoPlay;
  Foward = AutoPlay ? true : Foward;
}

void HGUISpriteAnimation::Play() {
  IsPlaying = true;
  Foward = true;
}

void HGUISpriteAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
}

void HGUISpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = false;
}

// Restarts forward, even if the animation was running in reverse.
void HGUISpriteAnimation::Rewind() {
  mCurFrame = 0;
  SetSprite(0);
  Play();
}

void HGUISpriteAnimation::SetSprite(int idx) {
  if (idx < 0 || idx >= FrameCount() || !ImageSource) return;
  ImageSource->SetSprite(SpriteFrames[static_cast<size_t>(idx)]);
  ImageSource->SetNativeSize();
}

void HGUISpriteAnimation::Update() {
  if (!IsPlaying || SpriteFrames.empty()) return;
  mDelta += engine::Time::DeltaTime();
  // At FPS 5 a step needs more than 0.2 seconds. FPS 0 makes the limit infinite, so the animation
  // stands still.
  if (!(mDelta > 1 / FPS)) return;
  mDelta = 0;
  mCurFrame += Foward ? 1 : -1;
  if (mCurFrame >= FrameCount()) {
    if (!Loop) {
      // The index stays one past the end, for example 4 with 4 frames, while the image keeps
      // showing frame 3. A PlayReverse from here steps back to frame 3 first.
      IsPlaying = false;
      return;
    }
    mCurFrame = 0;
  } else if (mCurFrame < 0) {
    if (!Loop) {
      IsPlaying = false;
      return;
    }
    mCurFrame = FrameCount() - 1;
  }
  SetSprite(mCurFrame);
}

void HGUISpriteAnimation::ReleaseBundle() {
  if (bundleName.empty()) return;
  pz::framework::AssetBundleHelper::Inst().UnloadAssetBundleAsync(bundleName, false, nullptr, kUnloadDelay);
}

void HGUISpriteAnimation::SetSpriteByName(const std::string& spriteName, const std::string& newBundle) {
  // ReleaseBundle reads bundleName, so it must run before the new name is stored.
  ReleaseBundle();
  bundleName = newBundle;
  const auto sprites = pz::framework::AssetLoaderHelper::isUseBundle
                           ? pz::framework::SpriteAtlasHelper::LoadMultipleSpriteUseBundle(bundleName)
                           : pz::framework::SpriteAtlasHelper::LoadMultipleSpriteUseRes(spriteName);
  // New frames go behind those already held. Call ClearSpriteFrames first to replace them, or
  // SetSprite(0) below shows the old first frame again.
  for (const engine::Ref<engine::Object>& sprite : sprites) {
    if (auto frame = engine::Cast<engine::Sprite>(sprite)) SpriteFrames.push_back(std::move(frame));
  }
  SetSprite(0);
}

void HGUISpriteAnimation::OnDestroy() { ReleaseBundle(); }

void UIAnimator::Reflect(engine::Class<UIAnimator>& type) {
  using A = UIAnimator;
  type.Field("animClips", &A::animClips)
      .Field("frameRate", &A::frameRate)
      .Field("loop", &A::loop)
      .Field("isPlayrAwake", &A::isPlayrAwake)
      .Property("curFrame", [](const A& animator) { return animator.curFrame; })
      .Property("isPlaying", [](const A& animator) { return animator.isPlaying; })
      .Method("Play", &A::Play);
}

void UIAnimator::Awake() {
  // A rate of 10 gives 0.1 seconds a frame; a rate of 0 or less gives 0, which steps on every
  // Update.
  frameTime = curTime = frameRate > 0 ? 1.0f / static_cast<float>(frameRate) : 0;
  // Counted once here, so clips added later do not lengthen the animation.
  maxFrame = static_cast<int>(animClips.size());
  clip = GetComponent<engine::Image>();
  // Has to come last, as Play shows frame 0 on the image found above.
  if (isPlayrAwake) Play();
}

void UIAnimator::Play() {
  isPlaying = true;
  curFrame = 0;
  Show(0);
}

void UIAnimator::Show(int frame) {
  if (clip && frame >= 0 && frame < static_cast<int>(animClips.size()))
    clip->SetSprite(animClips[static_cast<size_t>(frame)]);
}

void UIAnimator::Update() {
  if (!isPlaying || maxFrame < 1) return;
  curTime -= engine::Time::DeltaTime();
  if (curTime > 0) return;
  curTime = frameTime;
  // The last frame also gets its full time: with 3 clips, index 2 stays for one frameTime before
  // the loop returns to 0 or playing ends.
  if (curFrame + 1 < maxFrame) {
    Show(++curFrame);
  } else if (loop) {
    curFrame = 0;
    Show(0);
  } else {
    isPlaying = false;
  }
}

void TimeLineEngine::Reflect(engine::Class<TimeLineEngine>& type) {
  type.Field("timelineData", &TimeLineEngine::timelineData).Property("mTimeline", [](const TimeLineEngine& engine) {
    return engine.mTimeline;
  });
}

void TimeLineEngine::Awake() {
  mTimeline = engine::New<pz::framework::TimeLine>();
  if (timelineData) mTimeline->LoadFromJson(timelineData->Text());
  mTimeline->Start();
}

void TimeLineEngine::Update() {
  if (mTimeline) mTimeline->Update();
}

void TimeLinePlay::Reflect(engine::Class<TimeLinePlay>& type) {
  type.Field("timelineAsset", &TimeLinePlay::timelineAsset)
      .Field("index", &TimeLinePlay::index)
      .Method("Play", &TimeLinePlay::Play);
}

void TimeLinePlay::Play(const std::string& timeLineName, bool loop) {
  for (const engine::Ref<engine::TimelineAsset>& asset : timelineAsset) {
    // The first asset of that name wins; empty entries are passed over.
    if (!asset || asset->name != timeLineName) continue;
    if (!playableDirector) return;
    playableDirector->Stop();
    playableDirector->extrapolationMode = loop ? engine::DirectorWrapMode::Loop : engine::DirectorWrapMode::None;
    playableDirector->playableAsset = asset;
    playableDirector->Play();
    return;
  }
}

void SkeletonAnimation_UI::Reflect(engine::Class<SkeletonAnimation_UI>& type) {
  type.Field("skeletonAnim", &SkeletonAnimation_UI::skeletonAnim);
}

void SkeletonAnimation_UI::Start() {
  if (skeletonAnim) skeletonAnim->AddAnimation(0, kSkeletonLoop, true, 0);
}

void PlayerAnimation::Reflect(engine::Class<PlayerAnimation>& type) {
  using A = PlayerAnimation;
  type.Property("lastAnim", [](const A& animation) { return animation.lastAnim; })
      .Property("m_curTime", [](const A& animation) { return animation.m_curTime; })
      .Method("Init", &A::Init)
      .Method("CrossFade", &A::CrossFade)
      .Method("StopAnim", &A::StopAnim)
      .Method("UpdateAnimation", &A::UpdateAnimation);
}

// Needs Init first: without m_anim no clip is found and the error is logged. lastAnim takes the
// name even then, and UpdateAnimation does nothing until a later CrossFade finds a clip.
void PlayerAnimation::CrossFade(const std::string& animName, float fadeTime) {
  m_curTime = 0;
  crossTime = fadeTime;
  if (m_anim) m_anim->CrossFade(animName, fadeTime);
  lastAnim = animName;
  const engine::Ref<engine::AnimationState> state = m_anim ? m_anim->GetState(animName) : nullptr;
  clip = state ? state->clip : nullptr;
  if (!clip) pz::framework::Log::LogError(engine::Value(animName + " 找不到对应的动画片段"));
  startSampleAnimation = true;
}

// Stops the component's own playback. Sampling by hand then goes on from crossTime, the length of
// the last fade, at the next UpdateAnimation.
void PlayerAnimation::StopAnim() {
  if (m_anim) m_anim->Stop();
  m_curTime = crossTime;
  startSampleAnimation = true;
}

void PlayerAnimation::UpdateAnimation(float deltaTime, float animSpeed) {
  if (!clip || !startSampleAnimation) return;
  const float t = m_curTime + deltaTime * animSpeed;
  m_curTime = t;
  // With a clip of 1 second, a time of 0.95 and a step of 0.1, t is 1.05: a looping clip goes back
  // to 0 and loses the extra 0.05, any other stops being sampled. Neither samples a pose in this
  // call.
  if (t >= clip->Length()) {
    if (clip->IsLooping()) {
      m_curTime = 0;
    } else {
      startSampleAnimation = false;
    }
    return;
  }
  clip->SampleAnimation(GetSceneObject(), t);
}

}  // namespace vesk
