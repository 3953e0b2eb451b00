/*
 * Counts whole seconds down in a single routine, with isRunning as the flag that keeps a second
 * one from starting. StartTimer refills tempTime and starts the routine, which lowers and shows it
 * until it reaches 0 or Stop ends it.
 */
#include "minigames/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace minigames {

void Timer::Reflect(engine::Class<Timer>& type) {
  type.Field("uiText", &Timer::uiText)
      .Field("timeInSeconds", &Timer::timeInSeconds)
      .Field("tempTime", &Timer::tempTime)
      .Field("isRunning", &Timer::isRunning)
      .Field("autoStart", &Timer::autoStart)
      .Field("timeOutObject", &Timer::timeOutObject)
      .Field("timeOutCallBack", &Timer::timeOutCallBack)
      .Field("slider", &Timer::slider)
      .Field("prefix", &Timer::prefix)
      .Method("StartTimer", &Timer::StartTimer)
      .Method("Stop", &Timer::Stop)
      .Method("SetTime", &Timer::SetTime)
      .Method("Reset", &Timer::Reset)
      .Method("GetTimeInSeconds", &Timer::GetTimeInSeconds)
      .Method("ApplyTime", &Timer::ApplyTime);
}

void Timer::Awake() {
  // Comes before the automatic start, whose countdown needs uiText to show anything.
  if (!uiText) uiText = GetComponent<engine::Text>();
  if (autoStart) StartTimer();
}

void Timer::StartTimer() {
  // Set before the running check, so a call during a countdown refills it without a second
  // routine.
  tempTime = timeInSeconds;
  if (isRunning) return;
  isRunning = true;
  countdown_ = StartRoutine(CountDown());
}

// Leaves tempTime as it stands, so the seconds left can still be read.
void Timer::Stop() {
  if (!isRunning) return;
  isRunning = false;
  countdown_.Stop();
}

void Timer::SetTime(int seconds) {
  timeInSeconds = seconds;
  tempTime = seconds;
  ApplyTime();
}

void Timer::ApplyTime() {
  if (!uiText) return;
  uiText->SetText(std::to_string(tempTime) + prefix);
  if (slider) slider->SetValue(static_cast<float>(tempTime));
}

engine::Routine Timer::CountDown() {
  while (isRunning) {
    --tempTime;
    ApplyTime();
    if (tempTime == 0) {
      // Cleared before the message, so a receiver that calls StartTimer gets a new countdown.
      isRunning = false;
      if (timeOutObject && !timeOutCallBack.empty()) timeOutObject->SendMessage(timeOutCallBack);
      co_return;
    }
    co_await engine::Seconds(1);
  }
}

}  // namespace minigames
