#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "reacthost/runtime/SimpleHostModule.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

/// One pending JavaScript timer.
struct Timer {
  int32_t callbackID = 0;
  bool repeat = false;
  int32_t interval = 0;
  /// Milliseconds of the local wall clock.
  int64_t targetTime = 0;
};

/// The native module "Timing": JavaScript owns its timers' ids and functions, and this module tells it, once a
/// frame, which are due ("JSTimers"."callTimers"), and sends each frame's start time while idle events are wanted
/// ("JSTimers"."callIdleCallbacks"). Timers follow the local wall clock, so moving it moves them.
///
/// A repeating timer fires at most once a frame and counts its next target from the frame it fired in; one with an
/// interval of 0 or less fires every frame until it is deleted.
class TimerModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<TimerModule>& type);
  static constexpr const char* NAME = "Timing";

  /// Registers the module's frame listeners with the installed host.
  TimerModule();

  std::string GetName() const override { return NAME; }

  void createTimer(int32_t callbackID, int32_t duration, double jsSchedulingTime, bool repeat);
  void deleteTimer(int32_t timerId);
  void setSendIdleEvents(bool sendIdleEvents);

  const std::vector<Timer>& GetTimers() const { return timers; }
  bool HasIdleEvents() const { return sendIdleEvents; }
  void CallTimers(const std::vector<int32_t>& ids);
  /// `absoluteFrameStartTime` in milliseconds since 1970; it reaches JavaScript as a number.
  void CallIdleCallbacks(int64_t absoluteFrameStartTime);

  /// The update-phase pass: fires what is due.
  void FireDueTimers();

 private:
  std::vector<Timer> timers;
  bool sendIdleEvents = false;
};

class TimeFrameListener final : public IFrameListener {
 public:
  explicit TimeFrameListener(TimerModule& module) : tm(&module) {}
  void Do() override;

 private:
  engine::Handle<TimerModule> tm;
};

class TimeIdleFrameListener final : public IFrameIdleListener {
 public:
  /// 1970-01-01 00:00:00 UTC, in ticks of 100 ns since the start of year 1.
  static constexpr int64_t Jan1St1970 = engine::DateTime::kUnixEpochTicks;
  static constexpr int64_t DEFAULT_FRAME_DURATION = 5;

  explicit TimeIdleFrameListener(TimerModule& module) : tm(&module) {}
  void Do() override;

 private:
  engine::Handle<TimerModule> tm;
};

}  // namespace reacthost
