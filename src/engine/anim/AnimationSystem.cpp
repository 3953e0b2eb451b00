/*
 * Runs the frame's animation work: it walks the enabled players kind by kind, then the running
 * tweens, and the particles last, handing on the frame times. Tweens sit in a plain vector of
 * references, and those that have stopped playing are erased after the loop, so indexes do not
 * shift under it.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Singleton<AnimationSystem>(); }

void AnimationSystem::Step() {
  const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
  animations.Walk([&](Animation& player) { LogFailures([&] { player.Advance(scaled); }); });
  animators.Walk([&](Animator& player) { LogFailures([&] { player.Advance(scaled, unscaled); }); });
  skeletons.Walk([&](SkeletonAnimation& player) { LogFailures([&] { player.Advance(scaled, unscaled); }); });
  directors.Walk([&](PlayableDirector& player) { LogFailures([&] { player.Advance(scaled); }); });
  // Tweens started meanwhile join the walk at its end, and are first advanced in the next frame.
  const size_t running = tweens.size();
  for (size_t i = 0; i < running && i < tweens.size(); ++i) {
    // A copy of the reference, since a tween started during Advance may make the vector
    // reallocate.
    const Ref<Tween> tween = tweens[i];
    LogFailures([&] { tween->Advance(scaled, unscaled); });
  }
  std::erase_if(tweens, [](const Ref<Tween>& tween) { return !tween->IsPlaying(); });
  particles.Walk([&](ParticleSystem& system) { LogFailures([&] { system.Advance(scaled, unscaled); }); });
}

}  // namespace engine
