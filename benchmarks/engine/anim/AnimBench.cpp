/*
 * Measures what it costs to step one animator or one particle, against plain loops that do
 * comparable work by hand. Each benchmark times a small and then a large population and reports
 * how the cost per item grows between them, next to the growth of the plain loop, which meets the
 * same limits of the processor's caches. Each ends by counting the allocations made while
 * stepping.
 */
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "support/Bench.h"

namespace {

constexpr int kSteps = 20;
constexpr float kStep = 0.02f;

void StepAnimation() {
  for (int i = 0; i < kSteps; ++i) engine::AnimationSystem::Get().Step();
}

/// A clip that turns and lifts its object, forever.
engine::Ref<engine::AnimatorController> Controller() {
  const auto clip = engine::New<engine::AnimationClip>();
  clip->wrapMode = engine::ClipWrapMode::Loop;
  clip->SetCurve("", "", "localPosition.y", engine::AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
  clip->SetCurve("", "", "localEulerAngles.y", engine::AnimationCurve::Linear(0, 0, 1, 360));
  const auto controller = engine::New<engine::AnimatorController>();
  controller->states.push_back({"spin", clip, 1});
  return controller;
}

}  // namespace

// The cost per animator is held against a plain loop that evaluates the same curves and sets the same transforms,
// from 100 to 10,000 of them.
BENCH(anim, animators) {
  const bench::Client client;
  engine::FrameLoop::Step(kStep);
  const auto controller = Controller();
  // In the order in which Controller set them: 0 is the height, 1 the turn. The plain loop below
  // relies on it.
  const auto& curves = controller->states[0].motion->Curves();
  std::vector<engine::Transform*> transforms;
  const auto perAnimator = [&](size_t count) {
    // The list only grows: the second call adds 9,900 animators to the 100 already there, so the
    // smaller count has to be measured first.
    while (transforms.size() < count) {
      auto& object = engine::SceneObject::Create();
      object.AddComponent<engine::Animator>().SetController(controller);
      transforms.push_back(&object.GetTransform());
    }
    float t = 0;
    const bench::Pair time = bench::TimeBoth(StepAnimation, [&] {
      for (int i = 0; i < kSteps; ++i) {
        t += kStep;
        for (engine::Transform* transform : transforms) {
          // Read first so that x and z keep their values, as the clip drives y alone.
          engine::Vector3 position = transform->LocalPosition();
          position.y = curves[0].curve->Evaluate(t);
          transform->SetLocalPosition(position);
          transform->SetLocalEulerAngles({0, curves[1].curve->Evaluate(t), 0});
        }
      }
    });
    // 10,000 animators over 20 steps make 200,000 calls, so a run of 20 ms comes to 100 ns for
    // each.
    const auto calls = static_cast<double>(count * kSteps);
    fmt::print("  one of {} animators: {:.1f} ns; in a plain loop: {:.1f} ns\n", count, time.figure / calls * 1e9,
               time.baseline / calls * 1e9);
    return bench::Pair{time.figure / calls, time.baseline / calls};
  };
  const bench::Pair few = perAnimator(100);
  const bench::Pair many = perAnimator(10'000);
  // If the cost goes from 100 to 150 ns, the figure is 1.5; with a plain loop that grows 1.2
  // times, that is 1.25 times the baseline and within the bound.
  bench::Report("animators: growth per animator", {many.figure / few.figure, many.baseline / few.baseline}, "times",
                "in the plain loop", bench::AtMost(1.5));
  bench::ReportCount("animators: allocations in a frame", bench::Allocations(StepAnimation));
}

BENCH(anim, particles) {
  const bench::Client client;
  engine::FrameLoop::Step(kStep);
  engine::SceneObject& object = engine::SceneObject::Create("Sparks");
  auto& system = object.AddComponent<engine::ParticleSystem>();
  system.maxParticles = 10'000;
  // With no emission over time and the system stopped, particles come from Emit alone, so that
  // their number stays what perParticle asked for.
  system.rateOverTime = 0;
  system.gravityModifier = 1;
  system.startLifetime = {1e6f, 1e6f};
  system.Stop();
  const auto perParticle = [&](int count) {
    // Without this the first round's 100 particles would take up room, and 10,000 more would not
    // fit under maxParticles.
    system.Clear();
    system.Emit(count);
    // The same columns, integrated by hand.
    std::vector<float> px(count), py(count), pz(count), vx(count, 1), vy(count, 2), vz(count, 3), life(count, 1e6f);
    const bench::Pair time = bench::TimeBoth(
        [&] {
          for (int i = 0; i < kSteps; ++i) system.Step(kStep);
        },
        [&] {
          for (int s = 0; s < kSteps; ++s) {
            const float fall = -9.81f * kStep;
            for (int i = count; i-- > 0;) {
              // Neighbouring floats near 1e6 are 0.0625 apart, so taking off 0.02 rounds back to
              // 1e6: no particle ever dies, yet the subtraction and the test are still paid for.
              life[i] -= kStep;
              if (life[i] <= 0) continue;
              vy[i] += fall;
              px[i] += vx[i] * kStep;
              py[i] += vy[i] * kStep;
              pz[i] += vz[i] * kStep;
            }
            // Uses a result, so that the compiler cannot drop the loop as dead work.
            bench::Keep(px[0]);
          }
        });
    const auto steps = static_cast<double>(count) * kSteps;
    fmt::print("  one of {} particles: {:.2f} ns; in a plain loop: {:.2f} ns\n", count, time.figure / steps * 1e9,
               time.baseline / steps * 1e9);
    return bench::Pair{time.figure / steps, time.baseline / steps};
  };
  const bench::Pair few = perParticle(100);
  const bench::Pair many = perParticle(10'000);
  bench::Report("particles: a step of one of 10,000", {many.figure, many.baseline}, "s",
                "in a plain loop over the same arrays", bench::AtMost(3));
  bench::Report("particles: growth per particle", {many.figure / few.figure, many.baseline / few.baseline}, "times",
                "in the plain loop", bench::AtMost(1.5));
  bench::ReportCount("particles: allocations in a step", bench::Allocations([&] { system.Step(kStep); }));
}
