/*
 * Steps a manual clock through a page host and checks which timer calls arrive in the page's
 * JavaScript. A test creates or deletes timers on the module, moves time with Frame, then reads
 * Fired. Reading empties the host log, so each look covers just the time since the last one.
 */
#include "reacthost/runtime/TimerModule.h"

#include <gmock/gmock.h>

#include "engine/reflect/ClassInfo.h"
#include "reacthost/RecordingHost.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using testing::ElementsAre;

class TimerModuleTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
    host->Open();
    host->LoadSource(data.Path(), test::RecordingHost::kLoggingBridge);
  }
  void TearDown() override { host.reset(); }

  TimerModule& Timing() { return *host->timing; }
  /// The timer calls that reached the page since the last look.
  std::vector<std::string> Fired() {
    std::vector<std::string> fired;
    // The whole log is taken here, so lines of other kinds are dropped as well and a later look
    // can't find them.
    for (const std::string& line : std::exchange(host->logs, {})) {
      if (line.starts_with("JSTimers.")) fired.push_back(line);
    }
    return fired;
  }
  void Frame(double seconds) {
    // The clock moves before the frame runs, so the frame already sees the new time.
    clock.Advance(seconds);
    host->Frame();
  }

  std::optional<test::RecordingHost> host;
};

TEST_F(TimerModuleTest, ItsJavaScriptMethodsAreItsMarkedMethodsInDeclarationOrder) {
  std::vector<std::string> methods;
  for (const engine::MethodInfo* method : engine::ClassOf<TimerModule>().AllMethods()) {
    if (method->attributes.Find("ReactMethod")) methods.push_back(method->name);
  }
  EXPECT_THAT(methods, ElementsAre("createTimer", "deleteTimer", "setSendIdleEvents"));
  EXPECT_EQ(Timing().GetName(), "Timing");
}

TEST_F(TimerModuleTest, FiresAOneShotTimerOnTheFirstFrameAtOrAfterItsTarget) {
  Timing().createTimer(1, 0, 0, false);
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[1]]")) << "at once, before any frame";
  Timing().createTimer(2, 100, 0, false);
  Frame(0.099);
  EXPECT_TRUE(Fired().empty());
  // 99 ms and 1 ms add up to the 100 ms target, and reaching it exactly is enough.
  Frame(0.001);
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[2]]"));
  Frame(1);
  EXPECT_TRUE(Fired().empty());
  EXPECT_TRUE(Timing().GetTimers().empty());
}

TEST_F(TimerModuleTest, FiresAnIntervalOncePerFrameCountingFromTheFrameItFiredIn) {
  Timing().createTimer(3, 100, 0, true);
  // Firing at 350 ms sets the next target to 350 + 100 = 450 ms, not 400. The frame at 449 ms is
  // therefore silent and the one at 450 ms fires.
  Frame(0.35);
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[3]]")) << "a gap of several intervals fires once";
  Frame(0.099);
  EXPECT_TRUE(Fired().empty());
  Frame(0.001);
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[3]]"));
  Timing().deleteTimer(3);
  // No timer 99 was created: deleting an unknown id must pass quietly.
  Timing().deleteTimer(99);
  Frame(1);
  EXPECT_TRUE(Fired().empty());
}

TEST_F(TimerModuleTest, FiresAnIntervalOfZeroEveryFrameUntilItIsDeleted) {
  Timing().createTimer(4, 0, 0, true);
  // Unlike a one-shot timer of zero delay, a repeating one does not fire inside createTimer but
  // waits for a frame.
  EXPECT_TRUE(Fired().empty());
  for (int frame = 0; frame < 3; ++frame) {
    Frame(0.02);
    EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[4]]")) << frame;
  }
  Timing().deleteTimer(4);
  Frame(0.02);
  EXPECT_TRUE(Fired().empty());
}

TEST_F(TimerModuleTest, SendsTheFrameTimeAsANumberWhileIdleEventsAreOn) {
  Timing().setSendIdleEvents(true);
  Frame(0);
  // The manual clock starts at noon on 1 January 2025, UTC: 1735732800000 ms since 1970, less one frame's 5 ms.
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callIdleCallbacks [1735732799995]"));
  Frame(0.02);
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callIdleCallbacks [1735732800015]"));
  Timing().setSendIdleEvents(false);
  Frame(0.02);
  EXPECT_TRUE(Fired().empty());
}

TEST_F(TimerModuleTest, FollowsTheWallClock) {
  Timing().createTimer(5, 60'000, 0, false);
  // One minute past the noon start is exactly the 60'000 ms delay, though no time was stepped.
  clock.SetLocalTime({2025, 1, 1, 12, 1, 0, 0});
  host->Frame();
  EXPECT_THAT(Fired(), ElementsAre("JSTimers.callTimers [[5]]"));
}

}  // namespace
}  // namespace reacthost
