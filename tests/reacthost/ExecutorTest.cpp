/*
 * Checks how calls into a page are run, nested, queued and refused by the two executors, which
 * Open picks by its flag. The page script answers "ask" by sending a call back, host->serve
 * receives it, and the handler there can call into the page again or raise closeFlag. Order is
 * read from the page's own log lines, so a test sees what ran and not just what was asked for.
 */
#include <gmock/gmock.h>

#include "reacthost/RecordingHost.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;

/// Each call of "M" "ask" sends AsyncStorage.setItem(n), which the tests serve.
constexpr std::string_view kAsking = R"(
  globalThis.onCall = (module, method, args) => { if (method === 'ask') send(5, 1, [args[0]]); };
)";

class ExecutorTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
  }
  void TearDown() override { host.reset(); }

  void Open(bool experimental) {
    host->Open(experimental);
    // The second script comes last so that its onCall stands once the bridge is set up.
    host->LoadSource(data.Path(), std::string(test::RecordingHost::kLoggingBridge) + std::string(kAsking));
  }
  /// The page's log lines of calls into it.
  std::vector<std::string> PageCalls() const {
    // Keeps log lines by their prefix and leaves out others, such as those of the executor.
    std::vector<std::string> lines;
    for (const std::string& line : host->logs) {
      if (line.starts_with("M.") || line.starts_with("callback")) lines.push_back(line);
    }
    return lines;
  }

  std::optional<test::RecordingHost> host;
};

TEST_F(ExecutorTest, QueuesCallsAskedForDuringACallAndRunsThemInOrderAfterIt) {
  Open(true);
  std::vector<bool> inBatch;
  host->serve = [&](const std::string& name, const engine::ValueList& args) {
    inBatch.push_back(host->executor->inBatchNow());
    // Only the call with 0 asks for more. The new ones carry 10, 20 and 30, so they stop here and
    // the chain ends.
    if (args[0] != Value(0)) return;
    for (int n = 1; n <= 3; ++n) host->CallJSFunction("M", "ask", {n * 10});
    // Nothing of them has run yet.
    EXPECT_THAT(PageCalls(), ElementsAre("M.ask [0]")) << name;
  };
  EXPECT_FALSE(host->executor->inBatchNow());
  host->CallJSFunction("M", "ask", {0});
  EXPECT_THAT(PageCalls(), ElementsAre("M.ask [0]", "M.ask [10]", "M.ask [20]", "M.ask [30]"));
  EXPECT_THAT(inBatch, ElementsAre(true, true, true, true));
  EXPECT_FALSE(host->executor->inBatchNow());
  // Each call ended its own batch.
  EXPECT_EQ(host->CallsOf("batch end").size(), 4u);
}

TEST_F(ExecutorTest, AClosePutsAnEndToTheQueueRightAfterTheCallThatAskedForIt) {
  Open(true);
  host->serve = [&](const std::string&, const engine::ValueList& args) {
    if (args[0] == Value(0)) {
      host->CallJSFunction("M", "ask", {1});
      host->CallJSFunction("M", "ask", {2});
    } else {
      // Reached while call 1 runs, with call 2 still queued. Call 2 must never show up in the
      // page's log.
      host->closeFlag = true;
    }
  };
  host->CallJSFunction("M", "ask", {0});
  EXPECT_THAT(PageCalls(), ElementsAre("M.ask [0]", "M.ask [1]"));
  EXPECT_EQ(host->closes, 1);
  // The close destroys the executor as well, so nothing may be called on it from here.
  EXPECT_FALSE(host->executor);
}

TEST_F(ExecutorTest, ANestedCallOfTheDirectExecutorNeverClosesUnderTheOuterCall) {
  Open(false);
  // Starts at -1 so that a handler that never ran cannot be mistaken for the expected 0.
  int closesInside = -1;
  host->serve = [&](const std::string&, const engine::ValueList& args) {
    if (args[0] == Value(0)) {
      host->CallJSFunction("M", "ask", {1});
      // The inner call asked for the close and has returned; the outer one is still running.
      closesInside = host->closes;
      EXPECT_TRUE(host->executor->inBatchNow());
    } else {
      host->closeFlag = true;
    }
  };
  host->CallJSFunction("M", "ask", {0});
  EXPECT_EQ(closesInside, 0);
  EXPECT_EQ(host->closes, 1);
  EXPECT_THAT(PageCalls(), ElementsAre("M.ask [0]", "M.ask [1]"));
}

TEST_F(ExecutorTest, DropsCallsFromAnotherThread) {
  Open(true);
  // Joined at once, so the logs are read after the other thread has finished with them.
  std::thread([&] { host->executor->CallFunction("M", "ask", {9}); }).join();
  EXPECT_TRUE(PageCalls().empty());
  EXPECT_THAT(host->logs, testing::Contains("CallFunction/InvokeCallback must call in main thread!"));
}

TEST_F(ExecutorTest, MapsEachLoadResultToItsException) {
  for (const bool experimental : {true, false}) {
    // Replaces the host of the previous round, so the second executor starts with empty logs.
    host.emplace();
    host->Open(experimental);
    EXPECT_NO_THROW(host->LoadSource(data.Path(), "log('loaded')"));
    EXPECT_THROW(host->executor->LoadApplicationScript(data / "absent/code"), CodeFileLoadException);
    data.Write("bad/code", "not a code file");
    EXPECT_THROW(host->executor->LoadApplicationScript(data / "bad/code"), CodeFileFormatException);
    // This code file is well formed and loads; it is running it that fails, which sets it apart
    // from the two cases above.
    EXPECT_THROW(host->LoadSource(data.Path(), "throw new Error('no')"), CodeFileEvalException);
    EXPECT_THAT(host->logs, testing::Contains("loaded"));
  }
}

TEST_F(ExecutorTest, CallsMadeWhileLoadingWaitForTheFirstEntry) {
  host->Open(true);
  host->LoadSource(data.Path(), std::string(test::RecordingHost::kLoggingBridge) +
                                    "send(4, 0, ['at load', '', 1]); globalThis.onCall = () => {};");
  // Calls made while loading wait for the first entry.
  EXPECT_TRUE(host->CallsOf("ExceptionsManager.reportFatalException").empty());
  // The call does nothing in the page itself, yet it lets the waiting one out. That one reports a
  // fatal error, and the page closes for it.
  host->CallJSFunction("M", "start", {});
  EXPECT_EQ(host->CallsOf("ExceptionsManager.reportFatalException").size(), 1u);
  EXPECT_EQ(host->closes, 1);
}

}  // namespace
}  // namespace reacthost
