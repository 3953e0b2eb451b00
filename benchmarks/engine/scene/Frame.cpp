#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "support/Bench.h"

namespace {

struct Idle : engine::Component {};

struct Busy : engine::Component {
  void Update() override { ++updates; }
  int updates = 0;
};

/// The seconds per frame with so many components of each kind.
double FrameTime(int busy, int idle) {
  constexpr int kFrames = 50;
  const bench::Client client;
  for (int i = 0; i < busy; ++i) engine::SceneObject::Create().AddComponent<Busy>();
  for (int i = 0; i < idle; ++i) engine::SceneObject::Create().AddComponent<Idle>();
  return bench::Time([] {
           for (int i = 0; i < kFrames; ++i) engine::FrameLoop::Step(0.02);
         }) /
         kFrames;
}

}  // namespace

BENCH(scene, frame) {
  const double thousand = FrameTime(1'000, 0);
  bench::Report("one of 100,000 updating components", {FrameTime(100'000, 0) / 100'000, thousand / 1'000}, "s",
                "one of 1,000", bench::AtMost(2));
  bench::Report("1,000 updating and 100,000 idle components", {FrameTime(1'000, 100'000), thousand}, "s",
                "without the idle ones", bench::AtMost(1.2));
}
