/*
 * Drives the dialog panels of the pairs minigame through animator parameters and gives the game a
 * shared route to its sound effects. Showing a win stores the star count and starts the panel's
 * animation; lighting the stars is a separate, later step that reads that count in a timed
 * routine. The shared state is one black-area animator and one audio component, both filled in
 * during `Awake`. Missing animators are skipped, so a half-wired panel stays still instead of
 * failing.
 */
#include "minigames/PairsDialogs.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Singleton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "minigames/PairsGame.h"

namespace minigames {
namespace {

struct DialogState {
  engine::Handle<engine::Animator> blackAreaAnimator;
  engine::Handle<AudioSources> audioSources;
};

DialogState& State() { return engine::Singleton<DialogState>(); }

/// The first object of that name below `root`, depth first.
engine::Handle<engine::Transform> Below(const engine::Transform& root, std::string_view name) {
  // Each child is tested before its own descendants, and an earlier branch is searched to the
  // bottom before a later one. `root` itself is not tested.
  for (const engine::Handle<engine::Transform>& child : root.Children()) {
    if (child->GetSceneObject().name == name) return child;
    if (engine::Handle<engine::Transform> found = Below(*child, name)) return found;
  }
  return nullptr;
}

void FindAnimator(engine::Handle<engine::Animator>& animator, const engine::Transform& root, std::string_view name) {
  // A reference that is already set is not overwritten. Only the first object of that name is
  // looked at: if it has no animator, the search does not go on to another.
  if (animator) return;
  if (engine::Handle<engine::Transform> found = Below(root, name)) animator = found->GetComponent<engine::Animator>();
}

void SetBool(const engine::Handle<engine::Animator>& animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Trigger(const engine::Handle<engine::Animator>& animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace

void WinDialog::Reflect(engine::Class<WinDialog>& type) {
  type.Field("starsNumber", &WinDialog::starsNumber)
      .Field("starSoundEffect", &WinDialog::starSoundEffect)
      .Field("winDialogAnimator", &WinDialog::winDialogAnimator)
      .Field("winDialogSpriteImage", &WinDialog::winDialogSpriteImage)
      .Field("firstStarFading", &WinDialog::firstStarFading)
      .Field("secondStarFading", &WinDialog::secondStarFading)
      .Field("thirdStarFading", &WinDialog::thirdStarFading)
      .Method("Show", &WinDialog::Show)
      .Method("Hide", &WinDialog::Hide)
      .Method("FadeStars", &WinDialog::FadeStars);
}

void WinDialog::Awake() {
  if (!winDialogAnimator) winDialogAnimator = GetComponent<engine::Animator>();
  if (!winDialogSpriteImage) winDialogSpriteImage = GetComponent<engine::Image>();
  FindAnimator(firstStarFading, GetTransform(), "FirstStarFading");
  FindAnimator(secondStarFading, GetTransform(), "SecondStarFading");
  FindAnimator(thirdStarFading, GetTransform(), "ThirdStarFading");
}

// The count is stored before the animator check, so `FadeStars` can use it even when the panel
// cannot animate. No star lights up here.
void WinDialog::Show(int stars) {
  starsNumber = stars;
  if (!winDialogAnimator) return;
  if (winDialogSpriteImage) winDialogSpriteImage->SetEnabled(true);
  winDialogAnimator->SetTrigger("Running");
}

void WinDialog::Hide() {
  // Ends a running `LightStars` first; otherwise its next half-second step could trigger a star
  // after the flags below were cleared.
  StopAllRoutines();
  for (const auto* animator : {&winDialogAnimator, &firstStarFading, &secondStarFading, &thirdStarFading}) {
    SetBool(*animator, "Running", false);
  }
}

void WinDialog::FadeStars() {
  // A repeated call starts the sequence afresh, so two routines do not light the stars at the same
  // time.
  StopAllRoutines();
  StartRoutine(LightStars());
}

engine::Routine WinDialog::LightStars() {
  // Copied before the first wait, so a `Show` during the sequence does not change how many stars
  // this run lights.
  const int stars = starsNumber;
  // A count of 0 or 4 ends the routine with neither sound nor star. The check also keeps `i`
  // within the three entries of `order`.
  if (stars < 1 || stars > 3) co_return;
  UIExtension::PlayOneShotClipAt(starSoundEffect, engine::Vector3::Zero(), AudioSources::EffectsVolume());
  const engine::Handle<engine::Animator> order[] = {firstStarFading, secondStarFading, thirdStarFading};
  for (int i = 0; i < stars; ++i) {
    // With 3 stars the triggers come at about 0, 0.5 and 1 second; the first one does not wait.
    if (i > 0) co_await engine::Seconds(0.5f);
    Trigger(order[i], "Running");
  }
}

void TimeOutDialog::Reflect(engine::Class<TimeOutDialog>& type) {
  type.Field("timeOutDialogAnimator", &TimeOutDialog::timeOutDialogAnimator)
      .Field("timeOutDialogSpriteImage", &TimeOutDialog::timeOutDialogSpriteImage)
      .Method("Show", &TimeOutDialog::Show)
      .Method("Hide", &TimeOutDialog::Hide);
}

void TimeOutDialog::Awake() {
  if (!timeOutDialogAnimator) timeOutDialogAnimator = GetComponent<engine::Animator>();
  if (!timeOutDialogSpriteImage) timeOutDialogSpriteImage = GetComponent<engine::Image>();
}

void TimeOutDialog::Show() {
  if (timeOutDialogSpriteImage) timeOutDialogSpriteImage->SetEnabled(true);
  Trigger(timeOutDialogAnimator, "Running");
}

void TimeOutDialog::Hide() { SetBool(timeOutDialogAnimator, "Running", false); }

void ConfirmDialog::Reflect(engine::Class<ConfirmDialog>& type) {
  type.Field("animator", &ConfirmDialog::animator)
      .Field("blackAreaAnimator", &ConfirmDialog::blackAreaAnimator)
      .Method("Show", &ConfirmDialog::Show)
      .Method("Hide", &ConfirmDialog::Hide)
      .Method("ResetAnimationParameters", &ConfirmDialog::ResetAnimationParameters);
}

void ConfirmDialog::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  // This handle is separate from the one `BlackArea` shares, so the dialog works the animator
  // directly and does not depend on `BlackArea::Awake` having run.
  if (!blackAreaAnimator) {
    if (engine::Handle<engine::SceneObject> black = engine::SceneObject::Find("BlackArea")) {
      blackAreaAnimator = black->GetComponent<engine::Animator>();
    }
  }
}

void ConfirmDialog::Show() {
  Trigger(blackAreaAnimator, "Running");
  // The opposite parameter is cleared before the wanted one is triggered, so a leftover "Off" does
  // not compete with "On". `Hide` does the same the other way round.
  SetBool(animator, "Off", false);
  Trigger(animator, "On");
}

void ConfirmDialog::Hide() {
  SetBool(blackAreaAnimator, "Running", false);
  SetBool(animator, "On", false);
  Trigger(animator, "Off");
}

void ConfirmDialog::ResetAnimationParameters() {
  SetBool(animator, "On", false);
  SetBool(animator, "Off", false);
}

void BlackArea::Reflect(engine::Class<BlackArea>& type) {
  type.StaticProperty(
          "blackAreaAnimator", +[] { return blackAreaAnimator(); },
          +[](engine::Handle<engine::Animator> animator) { blackAreaAnimator() = animator; })
      .Static("Show", &BlackArea::Show)
      .Static("Hide", &BlackArea::Hide);
}

engine::Handle<engine::Animator>& BlackArea::blackAreaAnimator() { return State().blackAreaAnimator; }

void BlackArea::Awake() {
  // Takes the animator of this object only while none is held, so one assigned earlier through the
  // reflected property stays.
  if (!blackAreaAnimator()) blackAreaAnimator() = GetComponent<engine::Animator>();
}

void BlackArea::Show() { Trigger(blackAreaAnimator(), "Running"); }
void BlackArea::Hide() { SetBool(blackAreaAnimator(), "Running", false); }

void AudioSources::Reflect(engine::Class<AudioSources>& type) {
  type.Field("waterBubbleSound", &AudioSources::waterBubbleSound)
      .Property(
          "audioSources", +[](const AudioSources& self) { return self.audioSources; })
      .StaticProperty("instance", &AudioSources::instance)
      .Method("PlayWaterBubbleSound", &AudioSources::PlayWaterBubbleSound);
}

engine::Handle<AudioSources> AudioSources::instance() { return State().audioSources; }

void AudioSources::Awake() {
  // A second instance must return here, before it replaces the shared handle or is kept across
  // scenes. The `this` comparison lets the holder itself pass.
  if (State().audioSources && State().audioSources.Get() != this) {
    engine::Destroy(GetSceneObject());
    return;
  }
  State().audioSources = *this;
  audioSources = GetSceneObject().GetComponents<engine::AudioSource>();
  GetSceneObject().KeepAcrossScenes();
}

engine::Handle<engine::AudioSource> AudioSources::Source(size_t index) {
  engine::Handle<AudioSources> sources = instance();
  // With two sources, indexes 0 and 1 are valid and 2 gives none, as does a call before an
  // instance has woken.
  if (!sources || index >= sources->audioSources.size()) return nullptr;
  return sources->audioSources[index];
}

float AudioSources::EffectsVolume() {
  engine::Handle<engine::AudioSource> effects = Source(1);
  return effects ? effects->volume : 1.0f;
}

void AudioSources::PlayWaterBubbleSound() {
  // Reads this component's own list rather than that of the shared instance, and needs the second
  // source to exist because index 1 is used below.
  if (!waterBubbleSound || audioSources.size() < 2 || !audioSources[1]) return;
  engine::AudioSource& effects = *audioSources[1];
  effects.clip = waterBubbleSound;
  effects.loop = false;
  effects.Play();
}

}  // namespace minigames
