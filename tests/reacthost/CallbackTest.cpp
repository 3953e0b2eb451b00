/*
 * Checks that a callback or promise answers the page at most once, through the right one of its
 * callbacks and in the right frame. A recording host logs what its bridge receives, and Answers
 * picks out the callback lines. The executor choice and forceAsync are static, so TearDown
 * restores both for the tests that follow.
 */
#include "reacthost/runtime/HostCallback.h"

#include <gmock/gmock.h>

#include "reacthost/RecordingHost.h"
#include "reacthost/runtime/RHConfig.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::New;
using testing::ElementsAre;

class CallbackTest : public test::ClientTest {
 protected:
  void TearDown() override {
    host.reset();
    RHConfig::enableExperimentalQuickJSExecutor = true;
    Callback::forceAsync = true;
  }

  void Open(bool experimental) {
    RHConfig::enableExperimentalQuickJSExecutor = experimental;
    host.emplace();
    host->Open(experimental);
    host->LoadSource(data.Path(), test::RecordingHost::kLoggingBridge);
  }
  // Empties the host's log as it reads, so each call returns only the answers since the previous
  // one and discards the other lines.
  std::vector<std::string> Answers() {
    std::vector<std::string> answers;
    for (const std::string& line : std::exchange(host->logs, {})) {
      if (line.starts_with("callback")) answers.push_back(line);
    }
    return answers;
  }
  // "callback 1" in the log therefore means resolved and "callback 2" rejected.
  engine::Ref<Promise> MakePromise() { return New<Promise>(New<Callback>(1), New<Callback>(2)); }

  std::optional<test::RecordingHost> host;
};

TEST_F(CallbackTest, SettlesAPromiseOnce) {
  Open(true);
  const auto resolved = MakePromise();
  resolved->Resolve(engine::Value::Map({{"ok", true}}));
  resolved->Reject("too late");
  EXPECT_THAT(Answers(), ElementsAre(R"(callback 1 [{"ok":true}])"));
  EXPECT_TRUE(resolved->IsSettled());

  const auto rejected = MakePromise();
  rejected->Reject("no");
  rejected->Resolve(1);
  EXPECT_THAT(Answers(), ElementsAre(R"(callback 2 [{"code":-1,"message":"no"}])"));

  // Without a reject callback the rejection sends nothing but still settles the promise, so the
  // later Resolve is dropped too.
  const auto withoutReject = New<Promise>(New<Callback>(3), nullptr);
  withoutReject->Reject("lost");
  withoutReject->Resolve(1);
  EXPECT_TRUE(Answers().empty());
  EXPECT_TRUE(withoutReject->IsSettled());

  const auto callback = New<Callback>(4);
  callback->Invoke({"a"});
  callback->Invoke({"b"});
  EXPECT_THAT(Answers(), ElementsAre(R"(callback 4 ["a"])"));
}

TEST_F(CallbackTest, AnswersAFrameLaterOnTheDirectExecutorWhileForcedAsync) {
  Open(false);
  New<Callback>(5)->Invoke({});
  EXPECT_TRUE(Answers().empty());
  host->Frame();
  EXPECT_THAT(Answers(), ElementsAre("callback 5 []"));

  Callback::forceAsync = false;
  New<Callback>(6)->Invoke({});
  EXPECT_THAT(Answers(), ElementsAre("callback 6 []"));
}

TEST_F(CallbackTest, DropsAnswersAfterThePageHasClosed) {
  Open(false);
  // Still waiting for its frame when the page closes below.
  New<Callback>(7)->Invoke({});
  host->closeFlag = true;
  host->CloseIfNecessary();
  host->Frame();
  EXPECT_TRUE(Answers().empty());
}

}  // namespace
}  // namespace reacthost
