#pragma once

#include <string>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace minigames {

/// The whole-second countdown that the games share. It shows the seconds left and, when they reach 0, stops and
/// sends `timeOutCallBack` to every component of `timeOutObject`.
///
/// The first second goes at once: started at 60 it shows 59 and times out 59 seconds later. Started at 0 it counts
/// below 0 and never times out.
class Timer final : public engine::Component {
 public:
  static void Reflect(engine::Class<Timer>& type);

  /// Restarts from timeInSeconds; a running countdown goes on as the same one.
  void StartTimer();
  void Stop();
  /// Sets the start and the seconds left, and shows them.
  void SetTime(int seconds);
  /// The seconds left go back to the start without being shown.
  void Reset() { tempTime = timeInSeconds; }
  int GetTimeInSeconds() const { return tempTime; }
  /// Writes the seconds left, then `prefix`, into uiText, and sets the slider; shows nothing without uiText.
  void ApplyTime();

  engine::Handle<engine::Text> uiText;
  int timeInSeconds = 60;
  int tempTime = 0;
  bool isRunning = false;
  bool autoStart = false;
  engine::Handle<engine::SceneObject> timeOutObject;
  std::string timeOutCallBack;
  engine::Handle<engine::Slider> slider;
  std::string prefix = "Time : ";

 private:
  void Awake() override;
  engine::Routine CountDown();

  engine::RoutineHandle countdown_;
};

}  // namespace minigames
