#include "sdk/bridge/Loom.h"

#include <fmt/format.h>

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
  // The component is reached from other threads, where a Handle may be read but not used.
  std::mutex lock;
  engine::Ref<Loom> current;
  bool initialized = false;
  std::atomic<int32_t> numThreads{0};
};

LoomState& State() { return engine::Singleton<LoomState>(); }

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
  return State().current;
}

int32_t Loom::NumThreads() { return State().numThreads; }

void Loom::QueueOnMainThread(engine::Action<> action, float time) {
  if (!action) return;
  LoomState& state = State();
  engine::Ref<Loom> loom;
  {
    const std::lock_guard lock(state.lock);
    loom = state.current;
  }
  if (!loom.Get()) return;
  if (time == 0) {
    const std::lock_guard lock(loom->actionsLock_);
    loom->actions_.push_back(std::move(action));
  } else {
    // Game time is read as the main thread last wrote it.
    const double due = engine::Time::PreciseTime() + time;
    const std::lock_guard lock(loom->delayedLock_);
    loom->delayed_.push_back({due, std::move(action)});
  }
}

void Loom::RunAsync(engine::Action<> action) {
  Initialize();
  LoomState& state = State();
  while (state.numThreads >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ++state.numThreads;
  engine::RunInBackground([action = std::move(action), &state] {
    try {
      if (action) action();
    } catch (const std::exception&) {
      // A background action's failure is its own.
    }
    --state.numThreads;
  });
}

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
      if (item.time > now) return false;
      currentDelayed_.push_back(std::move(item));
      return true;
    });
  }
  for (const DelayedQueueItem& item : currentDelayed_)
    if (item.action) engine::LogFailures(item.action);
  currentDelayed_.clear();
}

void Loom::OnDisable() {
  LoomState& state = State();
  const std::lock_guard lock(state.lock);
  if (state.current.Get() == this) state.current = nullptr;
}

void TaskDispatch::RunOnMainThread(engine::Action<> action) {
  if (engine::MainThread::IsCurrent()) {
    LogUtils::D("Origin Task run on main thread:" + ThreadName());
    if (action) action();
    return;
  }
  LogUtils::D("Origin Task run on sub thread:" + ThreadName());
  engine::MainThread::Post(std::move(action));
}

}  // namespace SparlinkLib
