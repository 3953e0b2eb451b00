/*
 * Measures what it costs for 10,000 views to follow numbers held in Lua tables. Each view is
 * pinned to a table of its own, and the same ten numbers are copied into a flat C++ array for the
 * baseline. Both sides then set position and forward on the same transforms for 20 frames, so the
 * ratio shows the price of reading through the pinned tables.
 */
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/view/LuaViewHelper.h"
#include "support/Bench.h"

namespace {

constexpr int kViews = 10'000;
constexpr int kFrames = 20;

}  // namespace

// Syncing views from their pinned tables is held against a plain loop that reads the same numbers from C++ memory
// and moves and turns the same transforms.
BENCH(game, viewSync) {
  const bench::Client client;
  engine::FrameLoop::Step(0.02);
  const auto lua = engine::New<engine::LuaState>();
  // The first three slots are a position and the next three a direction. Row 1 starts 0.01, 0.5,
  // -0.02, 1, 0, -2. The direction's x is 1 in each row, so it never becomes a zero vector.
  const auto tables = lua->DoString<engine::Ref<engine::LuaTable>>(R"(
    local tables = {}
    for i = 1, )" + std::to_string(kViews) + R"( do
      tables[i] = {i * 0.01, 0.5, -i * 0.02, 1, 0, i % 7 - 3, 8, 0, 8, 0}
    end
    return tables)");
  std::vector<LuaViewHelper*> views;
  std::vector<engine::Transform*> transforms;
  std::vector<double> plain;
  for (int i = 1; i <= kViews; ++i) {
    auto& object = engine::SceneObject::Create();
    auto& view = object.AddComponent<LuaViewHelper>();
    auto access = engine::New<engine::PinnedArray>();
    access->Bind(tables->Get<engine::Ref<engine::LuaTable>>(i));
    view.PinTable(access);
    views.push_back(&view);
    transforms.push_back(&object.GetTransform());
    // Lua slots count from 1 but the copy from 0: slot 1 of the third view lands at index 20,
    // where the baseline looks for it with i = 2.
    for (int slot = 1; slot <= 10; ++slot) plain.push_back(access->ReadDouble(slot));
  }
  const auto sync = [&] {
    for (int frame = 0; frame < kFrames; ++frame) {
      for (LuaViewHelper* view : views) {
        view->SetPosition();
        view->SetForward();
      }
    }
  };
  const bench::Pair time = bench::TimeBoth(sync, [&] {
    for (int frame = 0; frame < kFrames; ++frame) {
      for (size_t i = 0; i < transforms.size(); ++i) {
        const double* slots = &plain[i * 10];
        transforms[i]->SetPosition(
            {static_cast<float>(slots[0]), static_cast<float>(slots[1]), static_cast<float>(slots[2])});
        transforms[i]->SetForward(
            {static_cast<float>(slots[3]), static_cast<float>(slots[4]), static_cast<float>(slots[5])});
      }
    }
  });
  bench::Report("views: syncing 10,000 from pinned tables", time, "s", "a plain loop over the same transforms",
                bench::AtMost(1.5));
  bench::ReportCount("views: allocations while following pinned tables", bench::Allocations(sync));
}
