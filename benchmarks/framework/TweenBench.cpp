/*
 * Measures whether the cost of one tween stays level as their number grows from 100 to 10,000, and
 * counts the allocations of updating them. The same transforms serve both sides: the tween helper
 * moves them in one, a plain loop in the other.
 */
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "framework/tween/TweenHelper.h"
#include "framework/tween/TweenTool.h"
#include "support/Bench.h"

namespace {

constexpr int kSteps = 20;

void StepTweens() {
  for (int i = 0; i < kSteps; ++i) pz::framework::TweenHelper::Inst().Update();
}

}  // namespace

// The cost per tween is held against a plain loop that eases and sets the same positions, from 100 to 10,000.
BENCH(tween, moves) {
  using pz::framework::TweenEaseType;
  const bench::Client client;
  engine::FrameLoop::Step(0.02);
  std::vector<engine::Transform*> transforms;
  const auto perTween = [&](size_t count) {
    // Tops up what exists: the second call adds 9,900 objects to the first 100, so the smaller
    // count must be measured first.
    while (transforms.size() < count) {
      auto& object = engine::SceneObject::Create();
      pz::framework::TweenTool::MoveTo(object, {10, 0, 0}, 1e6f, false, false, TweenEaseType::EaseInOutSine, nullptr);
      transforms.push_back(&object.GetTransform());
    }
    float progress = 0;
    const bench::Pair time = bench::TimeBoth(StepTweens, [&] {
      for (int i = 0; i < kSteps; ++i) {
        // The tweens' step of 0.02 over their length of 1e6, so the loop too stays near the start
        // of its curve.
        progress += 0.02f / 1e6f;
        for (engine::Transform* transform : transforms) {
          const engine::Vector3 from = transform->Position();
          transform->SetPosition({pz::framework::TweenEaseAlgorithm::easeInOutSine(from.x, 10, progress),
                                  pz::framework::TweenEaseAlgorithm::easeInOutSine(from.y, 0, progress),
                                  pz::framework::TweenEaseAlgorithm::easeInOutSine(from.z, 0, progress)});
        }
      }
    });
    const auto calls = static_cast<double>(count * kSteps);
    fmt::print("  one of {} tweens: {:.1f} ns; in a plain loop: {:.1f} ns\n", count, time.figure / calls * 1e9,
               time.baseline / calls * 1e9);
    return bench::Pair{time.figure / calls, time.baseline / calls};
  };
  const bench::Pair few = perTween(100);
  const bench::Pair many = perTween(10'000);
  // Each side is divided by its own figure at 100, so a slowdown that larger data brings to both
  // does not count against the tweens.
  bench::Report("tweens: growth per tween", {many.figure / few.figure, many.baseline / few.baseline}, "times",
                "in the plain loop", bench::AtMost(1.5));
  bench::ReportCount("tweens: allocations in a frame", bench::Allocations(StepTweens));
}
