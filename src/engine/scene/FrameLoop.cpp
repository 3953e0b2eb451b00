/*
 * Runs a frame as a fixed sequence in which the systems' phases alternate with the world's starts,
 * physics steps, updates, routines, delayed calls and destructions. Systems register per phase in
 * shared lists, and a later stage relies on the results of the earlier ones, so the order in Run
 * matters.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>

#include "engine/base/MainThread.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct Systems {
  std::vector<Action<>>& Of(Phase phase) { return lists[static_cast<size_t>(phase)]; }

  void Run(Phase phase) {
    std::vector<Action<>>& list = Of(phase);
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]) LogFailures(list[i]);
    }
    // Remove only blanks an entry, since taking it out during a pass would shift the indices; the
    // blanks are dropped here once the pass is over.
    std::erase_if(list, [](const Action<>& system) { return !system; });
  }

  std::vector<Action<>> lists[static_cast<size_t>(Phase::Present) + 1];
  bool inFrame = false;
};

}  // namespace

void FrameLoop::Add(Phase phase, Action<> system) { Singleton<Systems>().Of(phase).push_back(std::move(system)); }

void FrameLoop::Remove(Phase phase, const Action<>& system) {
  if (auto* systems = ExistingSingleton<Systems>()) std::ranges::replace(systems->Of(phase), system, Action<>());
}

void FrameLoop::Run(double seconds, bool stepped) {
  Systems& systems = Singleton<Systems>();
  World& world = World::Get();
  // When this fails, `leave` does not exist yet, so the outer frame's flag stays set.
  if (std::exchange(systems.inFrame, true)) Fail("a frame cannot run inside a frame");
  const ScopeExit leave([&] { systems.inFrame = false; });

  Time::BeginFrame(seconds, stepped);
  systems.Run(Phase::Input);
  MainThread::RunPosted();
  systems.Run(Phase::Events);
  world.RunStarts();

  while (Time::NextFixedStep()) {
    world.RunFixedUpdates();
    systems.Run(Phase::Physics);
  }

  world.RunUpdates();
  RunningRoutine::ResumeDue(false);
  world.RunDelayedCalls();
  systems.Run(Phase::Animation);
  world.RunLateUpdates();
  // Start calls that became due during the updates are made before the frame is drawn.
  world.RunStarts();
  world.RunDestroys();

  systems.Run(Phase::Layout);
  systems.Run(Phase::Render);
  RunningRoutine::ResumeDue(true);
  systems.Run(Phase::Present);
  world.RunDestroys();
  world.EndFrame();
}

void FrameLoop::DestroyAllObjects() { World::Get().DestroyEverything(); }

}  // namespace engine
