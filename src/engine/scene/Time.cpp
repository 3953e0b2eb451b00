#include "engine/scene/Time.h"

#include <algorithm>
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

struct Clocks {
  std::atomic<double> time{0};
  double unscaledTime = 0;
  double fixedTime = 0;
  /// The steady clock at the start of a frame that is not stepped.
  std::optional<double> frameStart;
  int64_t frameCount = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float smoothDelta = 0;
  float scale = 1;
  float fixedDelta = 0.02f;
  bool inFixedStep = false;
};

Clocks& State() { return Singleton<Clocks>(); }

}  // namespace

void Time::Reflect(Class<Time>& type) {
  type.StaticProperty("deltaTime", &Time::DeltaTime)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
      .StaticProperty("smoothDeltaTime", &Time::SmoothDeltaTime)
      .StaticProperty("time", &Time::PreciseTime)
      .StaticProperty("unscaledTime", &Time::PreciseUnscaledTime)
      .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup)
      .StaticProperty("frameCount", &Time::FrameCount)
      .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale)
      .StaticProperty("fixedTime", &Time::FixedTime)
      .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime, &Time::SetFixedDeltaTime);
}

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDelta : State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
float Time::SmoothDeltaTime() { return State().smoothDelta; }
double Time::PreciseTime() { return State().time.load(std::memory_order_relaxed); }
double Time::PreciseUnscaledTime() { return State().unscaledTime; }
int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().scale; }
float Time::FixedTime() { return static_cast<float>(State().fixedTime); }
float Time::FixedDeltaTime() { return State().fixedDelta; }

float Time::RealtimeSinceStartup() {
  const Clocks& state = State();
  return static_cast<float>(state.unscaledTime + (state.frameStart ? Clock::Steady() - *state.frameStart : 0));
}

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0 && scale <= 100)) Fail("the time scale is 0 to 100, not {}", scale);
  State().scale = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (!(step >= 0.0001f && step <= 10)) Fail("the fixed step is 0.0001 to 10 seconds, not {}", step);
  State().fixedDelta = step;
}

void Time::BeginFrame(double seconds, bool stepped) {
  Clocks& state = State();
  const double scaled = (stepped ? seconds : std::min<double>(seconds, kMaxDeltaTime)) * state.scale;
  state.frameStart = stepped ? std::nullopt : std::optional(Clock::Steady());
  state.time = state.time + scaled;
  state.unscaledTime += seconds;
  state.delta = static_cast<float>(scaled);
  state.unscaledDelta = static_cast<float>(seconds);
  state.smoothDelta = ++state.frameCount == 1 ? state.delta : Lerp(state.smoothDelta, state.delta, 0.2f);
}

bool Time::NextFixedStep() {
  Clocks& state = State();
  state.inFixedStep = state.fixedTime + state.fixedDelta <= state.time + 1e-6;
  if (state.inFixedStep) state.fixedTime += state.fixedDelta;
  return state.inFixedStep;
}

}  // namespace engine
