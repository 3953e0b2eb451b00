#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "support/Bench.h"

namespace {

constexpr int kFrames = 50;

struct Idle : engine::Component {};

struct Busy : engine::Component {
  void Update() override { ++updates; }
  int updates = 0;
};

void RunFrames() {
  for (int i = 0; i < kFrames; ++i) engine::FrameLoop::Step(0.02);
}

/// A frame's time right after a large scene has been built and has run its first frame can stay well above what it
/// settles to after a pause, whatever the scene holds; so both figures are the best of a few timings after pauses.
double SettledFrame() {
  RunFrames();
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    best = std::min(best, bench::Time(RunFrames, 50) / kFrames);
  }
  return best;
}

}  // namespace

// The more components, the fewer of them the processor's caches hold, whoever walks them; so the growth in cost per
// component is held against that of a plain loop over the same components.
BENCH(scene, updates) {
  const bench::Client client;
  std::vector<Busy*> components;
  const auto perComponent = [&](size_t count) {
    while (components.size() < count) components.push_back(&engine::SceneObject::Create().AddComponent<Busy>());
    const bench::Pair time = bench::TimeBoth(RunFrames, [&] {
      for (int i = 0; i < kFrames; ++i) {
        for (Busy* component : components) bench::Keep(component), component->Update();
      }
    });
    const auto calls = static_cast<double>(count * kFrames);
    fmt::print("  one of {} updating components: {:.2f} ns; in a plain loop: {:.2f} ns\n", count,
               time.figure / calls * 1e9, time.baseline / calls * 1e9);
    return bench::Pair{time.figure / calls, time.baseline / calls};
  };
  const bench::Pair few = perComponent(1'000);
  const bench::Pair many = perComponent(100'000);
  bench::Report("growth per component", {many.figure / few.figure, many.baseline / few.baseline}, "times",
                "in the plain loop", bench::AtMost(1.2));
}

BENCH(scene, idle) {
  const bench::Client client;
  for (int i = 0; i < 1'000; ++i) engine::SceneObject::Create().AddComponent<Busy>();
  const double without = SettledFrame();
  for (int i = 0; i < 100'000; ++i) engine::SceneObject::Create().AddComponent<Idle>();
  bench::Report("a frame of 1,000 updating and 100,000 idle components", {SettledFrame(), without}, "s",
                "without the idle ones", bench::AtMost(1.2));
}
