/*
 * Drives a panel that captures log messages and measures the frame rate, and reads its fields
 * directly. HandleLog takes a numeric log type and updates the stored entries, the counters and
 * the colour of the frame rate button together. VisibleLogs then selects from the stored entries
 * by the show flags, while CountFrame works from the times it is given. The fixture's own debugger
 * stays alive beside any that a test adds, so it hears the same log.
 */
#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/CustomDebugger.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

class CustomDebuggerTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    debugger = engine::SceneObject::Create("Debugger").AddComponent<CustomDebugger>();
    Step();
  }

  // VisibleLogs gives indices into _logInformations, so they hold only until that list changes or
  // is cleared.
  std::vector<std::string> ListedMessages() const {
    std::vector<std::string> messages;
    for (const int index : debugger->VisibleLogs()) messages.push_back(debugger->_logInformations[index].message);
    return messages;
  }

  engine::Handle<CustomDebugger> debugger;
};

TEST_F(CustomDebuggerTest, TheFrameRateButtonWarnsAndClearWhitensIt) {
  // The types here are 0 for an error, 1 for an assertion, 2 for a warning and 3 for information.
  debugger->HandleLog("hello", "", 3);
  debugger->HandleLog("assert", "", 1);
  EXPECT_EQ(debugger->_fpsColor, engine::Color::White()) << "information and assertions leave the colour";
  debugger->HandleLog("careful", "", 2);
  EXPECT_EQ(debugger->_fpsColor, kYellow);
  debugger->HandleLog("broken", "at here", 0);
  EXPECT_EQ(debugger->_fpsColor, kRed);
  debugger->HandleLog("later warning", "", 2);
  EXPECT_EQ(debugger->_fpsColor, kRed) << "red wins";

  // Stands for a selected entry. Clearing must reset it to -1, or it would point into an empty
  // list.
  debugger->_currentLogIndex = 1;
  debugger->ClearLogs();
  EXPECT_EQ(debugger->_fpsColor, engine::Color::White());
  EXPECT_TRUE(debugger->_logInformations.empty());
  EXPECT_EQ(debugger->_currentLogIndex, -1);
  EXPECT_EQ(debugger->_infoLogCount + debugger->_warningLogCount + debugger->_errorLogCount + debugger->_fatalLogCount,
            0);
}

TEST_F(CustomDebuggerTest, MapsEachLogTypeAndFiltersTheList) {
  struct Case {
    int type;
    const char* shownAs;
  };
  // Types 0 and 4 both become Error, which makes the error count 2. Type 7 is stored with an empty
  // type and no counter takes it, so six entries give counts that add up to five.
  for (const Case& row :
       {Case{0, "Error"}, Case{1, "Fatal"}, Case{2, "Warning"}, Case{3, "Info"}, Case{4, "Error"}, Case{7, ""}})
    debugger->HandleLog("type " + std::to_string(row.type), "", row.type);
  ASSERT_EQ(debugger->_logInformations.size(), 6u);
  const char* const expected[] = {"Error", "Fatal", "Warning", "Info", "Error", ""};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(debugger->_logInformations[i].type, expected[i]) << i;
  EXPECT_EQ(debugger->_errorLogCount, 2);
  EXPECT_EQ(debugger->_fatalLogCount, 1);
  EXPECT_EQ(debugger->_warningLogCount, 1);
  EXPECT_EQ(debugger->_infoLogCount, 1);
  EXPECT_THAT(debugger->_logInformations[0].time, testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"));

  EXPECT_THAT(ListedMessages(), testing::ElementsAre("type 0", "type 1", "type 2", "type 4"))
      << "information is counted but hidden by default, and an unknown type passes no filter";
  // The filter goes by the stored type, so hiding errors drops types 0 and 4 together.
  debugger->_showInfoLog = true;
  debugger->_showErrorLog = false;
  EXPECT_THAT(ListedMessages(), testing::ElementsAre("type 1", "type 2", "type 3"));
}

TEST_F(CustomDebuggerTest, FortyFiveFramesOverOneAndAHalfSecondsGiveThirty) {
  debugger->_lastShowFPSTime = 2;
  // At 2.5 only half a second has passed since 2, so the frames just add up. The 45th arrives at
  // 3.5 and gives 45 / 1.5 = 30, after which the counter and the start time begin anew.
  for (int frame = 0; frame < 44; ++frame) debugger->CountFrame(2.5f);
  EXPECT_EQ(debugger->_fps, 0) << "no measurement before a second has passed";
  debugger->CountFrame(3.5f);
  EXPECT_EQ(debugger->_fps, 30);
  EXPECT_EQ(debugger->_frameNumber, 0);
  EXPECT_FLOAT_EQ(debugger->_lastShowFPSTime, 3.5f);
}

TEST_F(CustomDebuggerTest, CapturesTheConsoleUntilItIsDestroyed) {
  engine::Log::Write(engine::LogType::Warning, "disk almost full", "Disk.Check");
  ASSERT_EQ(debugger->_logInformations.size(), 1u);
  EXPECT_EQ(debugger->_logInformations[0].type, "Warning");
  EXPECT_EQ(debugger->_logInformations[0].stackTrace, "Disk.Check");

  // The step lets the destruction take effect. The message that follows must still reach the log
  // without calling into the debugger that is gone.
  engine::Destroy(engine::Handle<engine::Object>(&debugger->GetSceneObject()));
  Step();
  engine::Log::Info("after the end");
  EXPECT_EQ(Logged("after the end"), 1);
}

TEST_F(CustomDebuggerTest, WithoutDebuggingNothingIsCapturedNorCounted) {
  engine::SceneObject& holder = engine::SceneObject::Create("Quiet");
  // On an inactive object the component does not wake when it is added, so AllowDebugging is
  // already off when SetActive(true) starts it.
  holder.SetActive(false);
  CustomDebugger& quiet = holder.AddComponent<CustomDebugger>();
  quiet.AllowDebugging = false;
  holder.SetActive(true);
  Step(3);
  engine::Log::Warning("unseen");
  EXPECT_TRUE(quiet._logInformations.empty());
  EXPECT_EQ(quiet._frameNumber, 0);
  EXPECT_EQ(debugger->_logInformations.size(), 1u) << "the other one still listens";
  EXPECT_GT(debugger->_frameNumber, 0);
}

}  // namespace
}  // namespace pz::framework
