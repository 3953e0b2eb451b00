/*
 * Holds JavaScript's pending timers and reports the due ones from a frame listener. Creating the
 * module adds two listeners to the installed host: one runs FireDueTimers, the other sends idle
 * events while they are switched on. createTimer and deleteTimer edit the same list that
 * FireDueTimers walks, and calls into JavaScript are dropped when no host is installed.
 */
#include "reacthost/runtime/TimerModule.h"

#include <fmt/format.h>

#include "engine/base/Clock.h"

namespace reacthost {
namespace {

int64_t NowMilliseconds() { return engine::Clock::LocalTicks() / engine::DateTime::kTicksPerMillisecond; }

}  // namespace

void SimpleHostModule::Reflect(engine::Class<SimpleHostModule>& type) {
  type.NotConstructible().Method("GetName", &SimpleHostModule::GetName);
}

void TimerModule::Reflect(engine::Class<TimerModule>& type) {
  // JavaScript sees the marked methods in this order, so a new one placed between them shifts
  // those after it.
  type.Method("createTimer", &TimerModule::createTimer)
      .With("ReactMethod")
      .Method("deleteTimer", &TimerModule::deleteTimer)
      .With("ReactMethod")
      .Method("setSendIdleEvents", &TimerModule::setSendIdleEvents)
      .With("ReactMethod")
      .Property("HasIdleEvents", &TimerModule::HasIdleEvents);
}

TimerModule::TimerModule() {
  if (ZevHost* host = ZevHost::Current()) {
    host->AddFrameListener(engine::New<TimeFrameListener>(*this));
    host->AddFrameIdleListener(engine::New<TimeIdleFrameListener>(*this));
  }
}

// `jsSchedulingTime` is only logged: the duration counts from the arrival of the call. A one-shot
// with a duration of 0 or less fires inside this call and is never listed.
void TimerModule::createTimer(int32_t callbackID, int32_t duration, double jsSchedulingTime, bool repeat) {
  ZevHost::LogIfAny(fmt::format("createTimer {} {} {} {}", callbackID, duration, jsSchedulingTime, repeat));
  if (duration > 0 || repeat) {
    ZevHost::LogIfAny("add Timer..");
    timers.push_back({callbackID, repeat, duration, NowMilliseconds() + duration});
  } else {
    CallTimers({callbackID});
  }
}

void TimerModule::deleteTimer(int32_t timerId) {
  std::erase_if(timers, [&](const Timer& timer) { return timer.callbackID == timerId; });
}

void TimerModule::setSendIdleEvents(bool flag) {
  ZevHost::LogIfAny(fmt::format("setSendIdleEvents {}", flag));
  sendIdleEvents = flag;
}

void TimerModule::CallTimers(const std::vector<int32_t>& ids) {
  engine::ValueList list(ids.begin(), ids.end());
  if (ZevHost* host = ZevHost::Current()) host->CallJSFunction("JSTimers", "callTimers", {engine::Value(list)});
}

void TimerModule::CallIdleCallbacks(int64_t absoluteFrameStartTime) {
  // A 64-bit integer does not cross into JavaScript; milliseconds since 1970 are exact as a double.
  const engine::ValueList args{static_cast<double>(absoluteFrameStartTime)};
  if (ZevHost* host = ZevHost::Current()) host->CallJSFunction("JSTimers", "callIdleCallbacks", args);
}

void TimerModule::FireDueTimers() {
  if (timers.empty()) return;
  const int64_t now = NowMilliseconds();
  std::vector<int32_t> due;
  for (Timer& timer : timers) {
    if (now < timer.targetTime) continue;
    due.push_back(timer.callbackID);
    // Counted from this pass, not from the missed target: with an interval of 100, a target of
    // 5100 met at 5130 moves to 5230, not 5200.
    if (timer.repeat) timer.targetTime = now + timer.interval;
  }
  // A one-shot timer that fired goes; a repeating one stays until JavaScript deletes it, even when its interval
  // leaves its next target in this very frame.
  std::erase_if(timers, [&](const Timer& timer) { return !timer.repeat && now >= timer.targetTime; });
  // Sent after the list is settled, so a createTimer or deleteTimer made during the call cannot
  // disturb the loop above.
  if (!due.empty()) CallTimers(due);
}

void TimeFrameListener::Do() {
  if (tm) tm->FireDueTimers();
}

void TimeIdleFrameListener::Do() {
  if (!tm || !tm->HasIdleEvents()) return;
  const int64_t sinceEpoch = (engine::Clock::UtcTicks() - Jan1St1970) / engine::DateTime::kTicksPerMillisecond;
  // The frame's start is taken as 5 ms before now: at 1000 it sends 995.
  tm->CallIdleCallbacks(sinceEpoch - DEFAULT_FRAME_DURATION);
}

}  // namespace reacthost
