/*
 * Checks the countdown by its text, its seconds and the message it sends when it runs out. The
 * timer and its text share one object, while the message goes by name to a probe on another, which
 * counts it. Waits run slightly past a whole second, so that the tick due then has happened.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "minigames/Timer.h"
#include "support/ClientTest.h"

namespace minigames {
namespace {

/// Counts the time-out messages that reach its object.
class TimeOutProbe final : public engine::Component {
 public:
  // The timer knows its receiver's method by name alone, so the method must be registered under
  // that name to be found.
  static void Reflect(engine::Class<TimeOutProbe>& type) { type.Method("OnTimeOut", &TimeOutProbe::OnTimeOut); }
  void OnTimeOut() { ++count; }
  int count = 0;
};

class TimerTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    RegisterOnce([] { engine::Register<TimeOutProbe, engine::Component>("TimeOutProbe"); });
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& object = engine::SceneObject::Create("Time", canvas.GetTransform());
    text = object.AddComponent<engine::Text>();
    probe = engine::SceneObject::Create("Receiver").AddComponent<TimeOutProbe>();
    timer = object.AddComponent<Timer>();
    timer->timeOutObject = probe->GetSceneObject();
    timer->timeOutCallBack = "OnTimeOut";
  }

  engine::Handle<engine::Text> text;
  engine::Handle<TimeOutProbe> probe;
  engine::Handle<Timer> timer;
};

TEST_F(TimerTest, CountsDownFromOneBelowTheStartAndTimesOutOnce) {
  timer->SetTime(3);
  EXPECT_EQ(text->GetText(), "3Time : ") << "the text took the component's own";
  timer->StartTimer();
  EXPECT_EQ(text->GetText(), "2Time : ") << "the first second goes at once";
  // Starting took 3 to 2 at once, so this wait brings 1 and the next brings 0 and the message.
  StepSeconds(1.01);
  EXPECT_EQ(timer->GetTimeInSeconds(), 1);
  EXPECT_EQ(probe->count, 0);
  StepSeconds(1.01);
  EXPECT_EQ(text->GetText(), "0Time : ");
  EXPECT_EQ(probe->count, 1);
  EXPECT_FALSE(timer->isRunning);
  StepSeconds(3);
  EXPECT_EQ(timer->GetTimeInSeconds(), 0) << "stopped at 0";
  EXPECT_EQ(probe->count, 1);
}

TEST_F(TimerTest, ARestartKeepsOneCountdownAndZeroNeverTimesOut) {
  timer->SetTime(10);
  timer->StartTimer();
  // The count stands at 7 by now: 9 at the start, then 8 and 7.
  StepSeconds(2.5);
  timer->StartTimer();
  EXPECT_EQ(timer->GetTimeInSeconds(), 10) << "back to the start, without a second decrement";
  StepSeconds(1.01);
  // A first routine left running beside the new one would have taken two seconds off.
  EXPECT_EQ(timer->GetTimeInSeconds(), 9) << "one routine, one second at a time";

  timer->Stop();
  timer->SetTime(0);
  timer->StartTimer();
  StepSeconds(2.01);
  // The start takes 0 to -1 and two seconds take it to -3, so the count never arrives at 0 from
  // above and no message goes out.
  EXPECT_EQ(timer->GetTimeInSeconds(), -3);
  EXPECT_EQ(probe->count, 0);
}

}  // namespace
}  // namespace minigames
