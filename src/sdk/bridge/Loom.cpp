/*
 * Carries work between threads. QueueOnMainThread puts actions into the component's lists, and
 * Update empties them once a frame, immediate actions before delayed ones. Initialize must have
 * made the component first, since queuing does not make it. RunAsync goes the other way and counts
 * its running actions in the shared state, while TaskDispatch uses the engine's own main-thread
 * queue and needs no component.
 */
#include "sdk/bridge/Loom.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "sdk/bridge/LogUtils.h"

namespace SparlinkLib {
namespace {

struct LoomState {
  // Other threads reach the component under this lock, which it takes itself before it goes.
  std::mutex lock;
  Loom* current = nullptr;
  // Not reset when the component goes, so Initialize makes at most one for the life of this state.
  // A call made while the application is not playing leaves it false, and a later call can still
  // succeed.
  bool initialized = false;
  std::atomic<int32_t> numThreads{0};
};

LoomState& State() { return engine::Singleton<LoomState>(); }

constexpr double kDueTolerance = 1e-6;

std::string ThreadName() {
  std::ostringstream name;
  name << std::this_thread::get_id();
  return name.str();
}

}  // namespace

void Loom::Reflect(engine::Class<Loom>& type) {
  type.StaticField("maxThreads", &maxThreads)
      .StaticProperty("numThreads", &NumThreads)
      .StaticProperty("Current", &Current)
      .Static("Initialize", &Initialize)
      .Static("QueueOnMainThread", [](engine::Action<> action, float time) { QueueOnMainThread(action, time); })
      .Defaults({0.0f})
      .Static("RunAsync", &RunAsync);
}

void Loom::Initialize() {
  LoomState& state = State();
  if (state.initialized || !engine::Application::IsPlaying()) return;
  state.initialized = true;
  engine::SceneObject& object = engine::SceneObject::Create("Loom");
  object.KeepAcrossScenes();
  Loom& loom = object.AddComponent<Loom>();
  const std::lock_guard lock(state.lock);
  state.current = &loom;
}

engine::Handle<Loom> Loom::Current() {
  Initialize();
  const std::lock_guard lock(State().lock);
  return engine::Handle<Loom>(State().current);
}

int32_t Loom::NumThreads() { return State().numThreads; }

void Loom::QueueOnMainThread(engine::Action<> action, float time) {
  if (!action) return;
  LoomState& state = State();
  const std::lock_guard lock(state.lock);
  Loom* loom = state.current;
  if (!loom) return;
  if (time == 0) {
    const std::lock_guard actionsLock(loom->actionsLock_);
    loom->actions_.push_back(std::move(action));
  } else {
    // Game time belongs to the main thread: another thread's delay starts at the next frame pass.
    const bool here = engine::MainThread::IsCurrent();
    // On the main thread at game time 12.0, a delay of 0.5 is stored as due 12.5 with no delay
    // left. From another thread it is stored as due 0 with delay 0.5; if Update first sees it at
    // 12.1, it becomes due at 12.6.
    const double due = here ? engine::Time::PreciseTime() + time : 0;
    const std::lock_guard delayedLock(loom->delayedLock_);
    loom->delayed_.push_back({due, std::move(action), here ? 0 : time});
  }
}

void Loom::RunAsync(engine::Action<> action) {
  Initialize();
  LoomState& state = State();
  // Taking a place is one step, so that callers on several threads never run more than the cap between them.
  // A cap below one would wait for ever.
  const int32_t most = std::max(maxThreads, 1);
  int32_t running = state.numThreads.load();
  // A failed exchange reloads running. If that is still below the cap, the loop retries at once;
  // otherwise it sleeps. With a cap of 8 and 7 running, two callers may both try for the last
  // place: one gets it, the other then reads 8 and waits.
  while (running >= most || !state.numThreads.compare_exchange_weak(running, running + 1)) {
    if (running < most) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running = state.numThreads.load();
  }
  engine::RunInBackground([action = std::move(action), &state] {
    try {
      if (action) action();
    } catch (const std::exception&) {
      // A background action's failure is its own.
    }
    // Comes after the catch, so an action that throws a std::exception gives its place back too.
    --state.numThreads;
  });
}

// Each list is emptied under its lock but run after the lock is released. An action may therefore
// queue another without locking the same mutex twice; a new immediate action waits for the next
// frame.
void Loom::Update() {
  {
    const std::lock_guard lock(actionsLock_);
    currentActions_.clear();
    currentActions_.swap(actions_);
  }
  for (const engine::Action<>& action : currentActions_)
    if (action) engine::LogFailures(action);
  currentActions_.clear();

  const double now = engine::Time::PreciseTime();
  {
    const std::lock_guard lock(delayedLock_);
    currentDelayed_.clear();
    std::erase_if(delayed_, [&](DelayedQueueItem& item) {
      // The exchange sets delay to 0, so the due time is fixed once and not pushed back on each
      // frame.
      if (item.delay > 0) item.time = now + std::exchange(item.delay, 0.0f);
      // A delay in float seconds may fall a hair after the frame that it names.
      if (item.time > now + kDueTolerance) return false;
      currentDelayed_.push_back(std::move(item));
      return true;
    });
  }
  for (const DelayedQueueItem& item : currentDelayed_)
    if (item.action) engine::LogFailures(item.action);
  currentDelayed_.clear();
}

Loom::~Loom() {
  // At shutdown the shared state may already be gone, hence the null check. Comparing with this
  // keeps another instance from clearing the current one.
  if (LoomState* state = engine::ExistingSingleton<LoomState>()) {
    const std::lock_guard lock(state->lock);
    if (state->current == this) state->current = nullptr;
  }
}

void Loom::OnDisable() {
  LoomState& state = State();
  const std::lock_guard lock(state.lock);
  if (state.current == this) state.current = nullptr;
}

// On the main thread the action has finished when this returns, and its exceptions reach the
// caller; from another thread this returns without waiting.
void TaskDispatch::RunOnMainThread(engine::Action<> action) {
  if (engine::MainThread::IsCurrent()) {
    if (LogUtils::IsDebug()) LogUtils::D("Origin Task run on main thread:", ThreadName());
    if (action) action();
    return;
  }
  if (LogUtils::IsDebug()) LogUtils::D("Origin Task run on sub thread:", ThreadName());
  engine::MainThread::Post(std::move(action));
}

}  // namespace SparlinkLib
