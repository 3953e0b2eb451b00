#include <chrono>
#include <thread>

#include "assets/AssetLoaderHelper.h"
#include "assets/LoaderUpdate.h"
#include "engine/base/Object.h"
#include "engine/scene/FrameLoop.h"
#include "game/effects/PlayerEffect.h"
#include "support/Bench.h"

namespace {

constexpr int kPlays = 1000;

/// A spark with a child that shows after a moment.
constexpr const char* kSpark = R"({
  "components": {"engine.ParticleSystem": {"loop": true}},
  "children": [{"name": "glow", "components": {"EffectTime": {"TimeActive": 0.01}}, "children": [{"name": "inner"}]}]
})";

void Frame() {
  pz::framework::LoaderUpdate::Inst().Update();
  vesk::EffectManager::Inst().Update();
  engine::FrameLoop::Step(0.02);
}

engine::Ref<vesk::PlayerEffect> Play(vesk::PlayerEffect::Finished arrived = nullptr) {
  return vesk::EffectManager::Inst().PlayEffect(
      {.name = "Spark", .autoDestroySeconds = 0.02f, .loaded = std::move(arrived)});
}

}  // namespace

// Effects that end by themselves go back to the pool, and the next plays take them from there.
BENCH(game, effectPlays) {
  bench::Client client;
  client.data.Write("Resources/CommonEffect/Spark.prefab", kSpark);
  pz::framework::AssetLoaderHelper::isUseBundle = false;
  // The first is read from disk on another thread; the others come from the pool.
  bool arrived = false;
  Play([&] { arrived = true; });
  for (int frame = 0; frame < 5000 && !arrived; ++frame) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int frame = 0; frame < 5; ++frame) Frame();
  const int64_t before = engine::Object::LiveCount();
  for (int play = 0; play < kPlays; ++play) {
    Play();
    Frame();
    Frame();
  }
  for (int frame = 0; frame < 5; ++frame) Frame();
  bench::ReportCount("effects: objects left over after 1,000 plays", engine::Object::LiveCount() - before);
  pz::framework::AssetLoaderHelper::isUseBundle = true;
}
