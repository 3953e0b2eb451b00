#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/Skeleton.h"
#include "engine/content/TextAsset.h"
#include "engine/ui/Image.h"
#include "framework/timeline/TimeLine.h"

namespace vesk {

/// A frame-by-frame sprite animation on the object's image: `FPS` frames a second, forward or backward, looping or
/// stopping at the end; its frames can come from a sprite bundle.
class HGUISpriteAnimation : public engine::Component {
 public:
  static void Reflect(engine::Class<HGUISpriteAnimation>& type);

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  void Play();
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  void Stop();
  void Rewind();
  /// Shows frame `idx` at its native size; an index outside the frames does nothing.
  void SetSprite(int idx);
  void AddSprite(engine::Ref<engine::Sprite> sprite) { SpriteFrames.push_back(std::move(sprite)); }
  void ClearSpriteFrames() { SpriteFrames.clear(); }
  /// Appends every sprite of the bundle, or in editor mode of the resource `spriteName`, and shows frame 0. The
  /// bundle loaded before is released.
  void SetSpriteByName(const std::string& spriteName, const std::string& bundleName);

  engine::Handle<engine::Image> ImageSource;
  int mCurFrame = 0;
  float mDelta = 0;
  float FPS = 5;
  std::vector<engine::Ref<engine::Sprite>> SpriteFrames;
  bool IsPlaying = false;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  std::string bundleName;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ReleaseBundle();
};

/// A simple frame-by-frame animation of the object's image, `frameRate` frames a second, that can start by itself.
class UIAnimator : public engine::Component {
 public:
  static void Reflect(engine::Class<UIAnimator>& type);

  /// From frame 0; the frames must not be empty.
  void Play();

  std::vector<engine::Ref<engine::Sprite>> animClips;
  int frameRate = 10;
  bool loop = false;
  bool isPlayrAwake = false;
  float frameTime = 0;
  float curTime = 0;
  int maxFrame = 0;
  int curFrame = 0;
  bool isPlaying = false;
  engine::Handle<engine::Image> clip;

 private:
  void Awake() override;
  void Update() override;
  void Show(int frame);
};

/// Plays a frame timeline read from a text asset, from the moment it wakes.
class TimeLineEngine : public engine::Component {
 public:
  static void Reflect(engine::Class<TimeLineEngine>& type);

  engine::Ref<engine::TextAsset> timelineData;
  engine::Ref<pz::framework::TimeLine> mTimeline;

 private:
  void Awake() override;
  void Update() override;
};

/// Plays one of its timeline assets by name on the object's timeline player.
class TimeLinePlay : public engine::Component {
 public:
  static void Reflect(engine::Class<TimeLinePlay>& type);

  /// A name that no asset has does nothing.
  void Play(const std::string& timeLineName, bool loop);

  engine::Handle<engine::PlayableDirector> playableDirector;
  std::vector<engine::Ref<engine::TimelineAsset>> timelineAsset;
  int index = 0;

 private:
  void Awake() override { playableDirector = GetComponent<engine::PlayableDirector>(); }
};

/// Loops the clip "animation_2" of a skeletal animation from the start.
class SkeletonAnimation_UI : public engine::Component {
 public:
  static void Reflect(engine::Class<SkeletonAnimation_UI>& type);

  engine::Handle<engine::SkeletonAnimation> skeletonAnim;

 private:
  void Start() override;
};

/// Samples a clip of the object's clip-list animation by hand, so that the caller sets its time and speed.
class PlayerAnimation : public engine::Component {
 public:
  static void Reflect(engine::Class<PlayerAnimation>& type);

  void Init() { m_anim = GetComponent<engine::Animation>(); }
  void CrossFade(const std::string& animName, float time);
  void StopAnim();
  void UpdateAnimation(float time, float animSpeed);

  float time = 0;
  engine::Handle<engine::Animation> m_anim;
  float m_curTime = 0;
  engine::Ref<engine::AnimationClip> clip;
  float crossTime = 0;
  bool startSampleAnimation = false;
  std::string lastAnim;
};

}  // namespace vesk
