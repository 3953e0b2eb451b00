#pragma once

#include <vector>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

namespace minigames {

/// The panel of a cleared level. Its animator shows it on the boolean "Running"; the panel's own animation calls
/// `FadeStars`, which lights one star animator for each star earned.
class WinDialog final : public engine::Component {
 public:
  static void Reflect(engine::Class<WinDialog>& type);

  void Show(int stars);
  void Hide();
  void FadeStars();

  int starsNumber = 0;
  engine::Ref<engine::AudioClip> starSoundEffect;
  /// Its own when not set, as is the image.
  engine::Handle<engine::Animator> winDialogAnimator;
  engine::Handle<engine::Image> winDialogSpriteImage;
  /// Found as "FirstStarFading", "SecondStarFading" and "ThirdStarFading" below the panel when not set.
  engine::Handle<engine::Animator> firstStarFading;
  engine::Handle<engine::Animator> secondStarFading;
  engine::Handle<engine::Animator> thirdStarFading;

 private:
  void Awake() override;
  void OnEnable() override { Hide(); }
  engine::Routine LightStars();
};

/// The panel of a stage whose time ran out, shown on its animator's "Running".
class TimeOutDialog final : public engine::Component {
 public:
  static void Reflect(engine::Class<TimeOutDialog>& type);

  void Show();
  void Hide();

  /// Its own when not set, as is the image.
  engine::Handle<engine::Animator> timeOutDialogAnimator;
  engine::Handle<engine::Image> timeOutDialogSpriteImage;

 private:
  void Awake() override;
  void OnDisable() override { Hide(); }
};

/// A yes-or-no panel over the black area: "On" shows it, "Off" hides it.
class ConfirmDialog final : public engine::Component {
 public:
  static void Reflect(engine::Class<ConfirmDialog>& type);

  void Show();
  void Hide();
  void ResetAnimationParameters();

  /// Its own when not set.
  engine::Handle<engine::Animator> animator;
  /// That of the object "BlackArea" when not set.
  engine::Handle<engine::Animator> blackAreaAnimator;

 private:
  void Awake() override;
};

/// The dimmed screen behind the panels, shown on its animator's "Running". One at a time: the last to wake.
class BlackArea final : public engine::Component {
 public:
  static void Reflect(engine::Class<BlackArea>& type);

  static engine::Handle<engine::Animator>& blackAreaAnimator();
  /// Both do nothing without an animator.
  static void Show();
  static void Hide();

 private:
  void Awake() override;
  void OnEnable() override { Hide(); }
};

/// The game's music and effects sources: the first and the second audio source of its object. The first instance
/// is kept across scene loads, and any later one destroys its own object.
class AudioSources final : public engine::Component {
 public:
  static void Reflect(engine::Class<AudioSources>& type);

  static engine::Handle<AudioSources> instance();
  /// The audio source at `index` of the instance, or none.
  static engine::Handle<engine::AudioSource> Source(size_t index);
  /// The volume at which effects play: that of the second source, or 1 without one.
  static float EffectsVolume();
  /// Plays `waterBubbleSound` on the second source.
  void PlayWaterBubbleSound();

  engine::Ref<engine::AudioClip> waterBubbleSound;
  std::vector<engine::Handle<engine::AudioSource>> audioSources;

 private:
  void Awake() override;
};

}  // namespace minigames
