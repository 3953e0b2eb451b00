#include <set>

#include "analytics/DSDK.h"
#include "analytics/Fixture.h"
#include "engine/base/File.h"

namespace drumosdk::test {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsSupersetOf;

std::shared_ptr<RoleInfo> Role(const std::string& id) {
  auto role = std::make_shared<RoleInfo>();
  role->SetRoleId(id);
  role->SetRoleLevel(3);
  role->SetRoleName("Ayla");
  return role;
}

TEST_F(Analytics, ABatchCarriesTheHeadAndTheMessagesKeysInTheirOrder) {
  Init();
  DSDK::OnDeviceConnect();
  const std::vector<Value> batches = (AwaitMessages(1), Batches());
  const Value& head = batches.at(0)["head"];
  EXPECT_THAT(Keys(head),
              ElementsAre("datasource", "msgVersion", "programLanguage", "drumoSDKVersion", "appId", "appVersion",
                          "channel", "deviceId", "os", "platform", "batchDataId", "batchTimestamp"));
  EXPECT_EQ(head["deviceId"].AsText(), persistent.Read("drumosdk-cs/deviceid.txt"));
  EXPECT_EQ(head["deviceId"].AsText().size(), 36u);
  EXPECT_EQ(head["drumoSDKVersion"].AsText(), "0.0.1");
  EXPECT_EQ(head["platform"].AsText(), "android");
  EXPECT_THAT(head["batchTimestamp"].AsText(), testing::MatchesRegex("2025-01-01 12:[0-5][0-9]:[0-5][0-9]\\.000"));
  EXPECT_THAT(Keys(batches[0]["content"].AsList().at(0)), ElementsAre("msgType", "msgId", "timestamp"));

  // A role's keys follow the operation's, and the account and session come with the common keys.
  DSDK::OnAccountLogin("account-1");
  DSDK::OnRoleLogin(Role("r1"), Value::Map({{"source", "test"}}));
  DSDK::OnDeviceConnect();
  // The heartbeat's first beat, from a thread of its own, may come anywhere after the account's log-in.
  const std::vector<Value> messages = AwaitMessages(5);
  EXPECT_THAT(Keys(messages[1]), ElementsAre("msgType", "loginFlag", "msgId", "timestamp", "accountId"));
  EXPECT_THAT(Keys(Find(messages, "role.login")),
              ElementsAre("msgType", "loginFlag", "RoleId", "RoleLevel", "RoleName", "ext", "msgId", "timestamp",
                          "accountId", "onlineSessionId"));
  EXPECT_THAT(
      Keys(Find(messages, "device.connect", 1)),
      ElementsAre("msgType", "RoleId", "RoleLevel", "RoleName", "msgId", "timestamp", "accountId", "onlineSessionId"));
  EXPECT_NE(batches[0]["head"]["batchDataId"], Batches().back()["head"]["batchDataId"]);
  EXPECT_FALSE(engine::Contains(Texts().at(0), ": ") || engine::Contains(Texts().at(0), ", "));
}

TEST_F(Analytics, OperationsWriteTheirTypeAndKeysAndIgnoreWhatTheyMust) {
  Init();
  PayInfo pay;
  pay.SetMoney(600);
  DSDK::OnPayFinish(&pay);
  DSDK::OnVirtualCurrencyGainForPurchased(nullptr, "trade");
  VirtualCurrencyInfo purchase;
  purchase.SetAmount(1.5);
  DSDK::OnVirtualCurrencyGainForPurchased(&purchase, "");
  DSDK::OnVirtualCurrencyGainForPurchased(&purchase, "trade-7");
  DSDK::OnRoleLevelUp(9);
  DSDK::OnEvent("", "nothing");
  DSDK::OnGameLoadConfig();
  FunCodeInfo code;
  code.SetCode("X");
  DSDK().onPublicFunCodeUse(&code);
  const std::vector<Value> messages = AwaitMessages(4);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_THAT(Keys(messages[0]), ElementsAre("money", "msgType", "msgId", "timestamp"));
  EXPECT_EQ(messages[0]["msgType"].AsText(), "role.recharge");
  EXPECT_EQ(messages[1]["msgType"].AsText(), "virtualcurrency.purchase");
  EXPECT_EQ(messages[1]["gameTradeNo"].AsText(), "trade-7");
  EXPECT_EQ(messages[2]["EventId"].AsText(), "drumosdk.gameconfig.load");
  EXPECT_EQ(messages[2]["EventBody"], Value::Map());
  EXPECT_EQ(messages[3]["funCodeScope"].AsText(), "public");
  EXPECT_TRUE(engine::Contains(Texts()[1], R"("amount":1.5,)"));
  EXPECT_TRUE(engine::Contains(Texts()[2], R"("EventDesc":"\u6e38\u620f\u52a0\u8f7d\u914d\u7f6e")"));
}

TEST_F(Analytics, AMissionTakesItsDurationFromTheSteadyClockAndKeepsItsEnterMessage) {
  Init();
  MissionInfo mission;
  mission.SetMissionId("m1");
  mission.SetMissionName("Mill");
  DSDK::OnMissionBegin(&mission);
  DSDK::OnMissionBegin(&mission);
  // The wall clock goes back an hour, as at the end of summer time; the mission still lasts 2.999 s.
  clock.SetLocalTime({.year = 2025, .hour = 11});
  clock.Advance(2.999);
  DSDK::OnMissionSuccess(&mission);
  DSDK::OnMissionFail(&mission);
  MissionInfo other;
  other.SetMissionId("m2");
  DSDK::OnMissionSuccess(&other);
  DSDK::OnMissionBegin(&other);
  clock.Advance(0.5);
  DSDK::OnMissionFail(&other);

  const std::vector<Value> messages = AwaitMessages(4);
  ASSERT_EQ(messages.size(), 4u);
  // The caller reused its record, and the message that had already left is not changed by that.
  EXPECT_EQ(messages[0]["missionFlag"].AsText(), "enter");
  EXPECT_EQ(messages[0].Find("missionDuration"), nullptr);
  EXPECT_THAT(Keys(messages[1]), ElementsAre("missionId", "missionName", "msgType", "missionFlag", "missionDuration",
                                             "msgId", "timestamp"));
  EXPECT_EQ(messages[1]["missionDuration"].AsInt64(), 2);
  EXPECT_EQ(messages[1]["missionFlag"].AsText(), "success");
  EXPECT_EQ(messages[3]["missionDuration"].AsInt64(), 0);
  EXPECT_EQ(messages[3]["missionFlag"].AsText(), "failed");
  EXPECT_EQ(messages[1]["timestamp"].AsText().substr(0, 13), "2025-01-01 11");
}

double LocalSeconds() { return static_cast<double>(engine::Clock::LocalTicks()) / engine::DateTime::kTicksPerSecond; }

/// Seconds since the start of year 1 of a timestamp as the messages write it.
double Seconds(const Value& timestamp) {
  const std::string& text = timestamp.AsText();
  const auto field = [&](size_t at, size_t size) { return std::stoi(text.substr(at, size)); };
  const engine::DateTime time{field(0, 4),  field(5, 2),  field(8, 2), field(11, 2),
                              field(14, 2), field(17, 2), field(20, 3)};
  return static_cast<double>(time.ToTicks()) / engine::DateTime::kTicksPerSecond;
}

TEST_F(Analytics, FullBatchesGoAtOnceAndAPartialOneAfterTheInterval) {
  Init(50);
  for (int i = 0; i < 120; ++i) DSDK::OnEvent("e" + std::to_string(i), std::nullopt);
  AwaitMessages(100);
  EXPECT_EQ(Texts().size(), 2u);
  // The wall clock is put back an hour: the partial batch still waits ten seconds of steady time, no more.
  clock.SetLocalTime(
      engine::DateTime::FromTicks(engine::Clock::LocalTicks() - 3600 * engine::DateTime::kTicksPerSecond));
  const std::vector<Value> batches = (AwaitMessages(120, 0), Batches());
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0]["content"].AsList().size(), 50u);
  EXPECT_EQ(batches[2]["content"].AsList().size(), 20u);
  EXPECT_EQ(batches[2]["content"].AsList().back()["EventId"].AsText(), "e119");
  const double waited = Seconds(batches[2]["head"]["batchTimestamp"]) - Seconds(batches[1]["head"]["batchTimestamp"]);
  // A worker kept from running while the clock steps sends later; one waiting on the wall clock, an hour later.
  EXPECT_GE(waited + 3600, 10);
  EXPECT_LT(waited + 3600, 600);
}

TEST_F(Analytics, AFloodAgainstAStalledServerDropsPastTheLimitAndRecovers) {
  answer = Answer::Hold;
  DrumoSDKConfig config = Config();
  config.BatchSize = 1;
  config.MaxMsgCountInBuffer = 2;
  DSDK::InitDrumoSDK(config);
  DSDK::OnEvent("first", std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return Posts() == 1; }));
  for (int i = 0; i < 5; ++i) DSDK::OnEvent("e" + std::to_string(i), std::nullopt);
  EXPECT_EQ(TakeError("当前缓存消息个数：3, 占用内存太多数据丢弃！！！"), 1);
  EXPECT_EQ(Logged("占用内存太多"), 1);

  // The server answers at last, and the worker drains the queue.
  answer = Answer::Accept;
  AwaitMessages(4);
  DSDK::OnEvent("after", std::nullopt);
  EXPECT_EQ(TakeError("内存使用恢复正常，共丢弃数据：2条！！！"), 1);
  std::vector<std::string> ids;
  for (const Value& message : AwaitMessages(5)) ids.push_back(message["EventId"].AsText());
  EXPECT_THAT(ids, ElementsAre("first", "e0", "e1", "e2", "after"));
  EXPECT_EQ(Logged("Send().catch"), 0);
}

TEST_F(Analytics, AStalledPostFailsWhenItsTimeIsUpOnTheSteadyClockAndItsBatchIsStored) {
  answer = Answer::Stall;
  DrumoSDKConfig config = Config();
  config.BatchSize = 1;
  config.HttpTimeoutSeconds = 3;
  // The resend worker sleeps through this test.
  config.CheckIsQuietIntervalSeconds = 1000;
  DSDK::InitDrumoSDK(config);
  DSDK::OnEvent("first", std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return Posts() == 1; }));
  clock.Advance(3);
  ASSERT_TRUE(WaitUntil([&] { return StoredFiles().size() == 1; }));
  EXPECT_EQ(Logged("QuietableResendableMessageSender.Send().catch:Request timeout"), 1);
  const Value batch = engine::ParseJson(engine::ReadFile(StoreFolder() + "/" + StoredFiles().at(0)));
  EXPECT_EQ(batch["content"].AsList().at(0)["EventId"].AsText(), "first");
}

TEST_F(Analytics, StoredBatchesSurviveAnOutageAndARestartAndArriveUnchanged) {
  answer = Answer::Refuse;
  Init();
  for (const char* id : {"a", "b", "c"}) DSDK::OnEvent(id, std::nullopt);
  ASSERT_TRUE(WaitStepping([&] { return StoredFiles().size() == 3; }));
  // Each is tried once more in this run, and stays.
  EXPECT_TRUE(WaitUntil([&] {
    clock.Advance(0.01);
    return Logged("QuietableResendableMessageSender.resend().1") == 3;
  }));
  EXPECT_EQ(TakeError("QuietableResendableMessageSender.resend().1:HttpStatusCode not OK."), 3);
  EXPECT_EQ(Logged("QuietableResendableMessageSender.Send().catch:HttpStatusCode not OK."), 3);
  std::vector<std::string> stored;
  for (const std::string& file : StoredFiles()) stored.push_back(engine::ReadFile(StoreFolder() + "/" + file));

  // A file of any name counts as a batch, and an empty one is let go without a post.
  persistent.Write("drumosdk-cs/demo/empty", "");
  persistent.Write("drumosdk-cs/demo/copied.json", stored[0]);
  answer = Answer::Accept;
  Restart();
  Init();
  EXPECT_THAT(StoredFiles(), testing::SizeIs(5));
  DSDK::OnEvent("d", std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return Texts().size() == 5; }));
  EXPECT_TRUE(WaitUntil([&] { return StoredFiles().empty(); }));
  EXPECT_EQ(Posts(), 3 + 3 + 5);
  stored.push_back(stored[0]);
  std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::erase_if(texts, [](const std::string& text) { return engine::Contains(text, R"("EventId":"d")"); }),
            1u);
  EXPECT_THAT(texts, testing::UnorderedElementsAreArray(stored));
}

TEST_F(Analytics, AQuitStoresWhatIsUndeliveredAndTheNextStartSendsIt) {
  answer = Answer::Stall;
  Init(2);
  for (int i = 0; i < 7; ++i) DSDK::OnEvent("e" + std::to_string(i), std::nullopt);
  ASSERT_TRUE(WaitUntil([&] {
    clock.Advance(0.01);
    return Posts() == 1;
  }));
  DSDK::OnRoleLogin(Role("r1"));

  // The clock stands still from here on, so the stalled post cannot time out, nor a worker's sleep end: only the
  // quit itself can end them, and a quit that waited for either would never return.
  Stop();
  EXPECT_EQ(Logged("Send().catch"), 0);
  // The batch in flight and all that was queued, in whole files.
  size_t stored = 0;
  for (const std::string& file : StoredFiles()) {
    stored += engine::ParseJson(engine::ReadFile(StoreFolder() + "/" + file))["content"].AsList().size();
  }
  EXPECT_GE(stored, 8u);

  answer = Answer::Accept;
  Restart();
  Init(2);
  DSDK::OnEvent("next", std::nullopt);
  std::vector<std::string> ids;
  for (const Value& message : AwaitMessages(9, 0)) {
    ids.push_back(message["EventId"].IsNull() ? "" : message["EventId"].AsText());
  }
  EXPECT_THAT(ids, IsSupersetOf({"e0", "e1", "e2", "e3", "e4", "e5", "e6", "next"}));
  EXPECT_TRUE(WaitStepping([&] { return StoredFiles().empty(); }));
}

TEST_F(Analytics, QuietModeStoresEveryBatchUntilItEnds) {
  Init();
  DSDK::Quiet();
  DSDK::OnEvent("held", std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return StoredFiles().size() == 1; }));
  clock.Advance(5);
  Step(1, 0);
  EXPECT_EQ(Posts(), 0);
  DSDK::EndQuiet();
  EXPECT_EQ(AwaitMessages(1, 0).at(0)["EventId"].AsText(), "held");
  EXPECT_TRUE(WaitStepping([&] { return StoredFiles().empty(); }));
}

TEST_F(Analytics, QuietStoresDropPastTheFileLimit) {
  DrumoSDKConfig config = Config();
  config.BatchSize = 1;
  config.MaxMsgCountInFile = 1;
  DSDK::InitDrumoSDK(config);
  DSDK::Quiet();
  DSDK::OnEvent("e0", std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return StoredFiles().size() == 1; }));
  for (int i = 1; i < 4; ++i) DSDK::OnEvent("e" + std::to_string(i), std::nullopt);
  EXPECT_TRUE(WaitStepping([&] { return Logged("占用存储太多") == 1; }));
  EXPECT_THAT(StoredFiles(), testing::SizeIs(2));
  EXPECT_EQ(TakeError("当前文件个数：2, 占用存储太多, 开始数据丢弃！！！"), 1);
}

TEST_F(Analytics, BeatsAndSessionsFollowRoleAndPauseOnTheSteadyClock) {
  Init();
  DSDK::OnRoleLogin(Role("r1"));
  // The first beat goes at once, from the heartbeat's own thread, so it may come before the log-in or after it.
  const std::vector<Value> first = AwaitMessages(2);
  const Value beat = Find(first, "device.heartbeat");
  const std::string session = Find(first, "role.login")["onlineSessionId"].AsText();
  EXPECT_EQ(beat["onlineSessionId"].AsText(), session);
  EXPECT_EQ(session.size(), 36u);

  // The wall clock jumps ahead a day, and beats go on, on the steady clock.
  const double jumpedAt = LocalSeconds();
  clock.SetLocalTime({.year = 2025, .day = 2, .hour = 12});
  const double dayTwo = LocalSeconds();
  // The wall clock's seconds as the steady clock counts them.
  const auto steadySeconds = [&](double at) { return at >= dayTwo ? jumpedAt + (at - dayTwo) : at; };
  EXPECT_TRUE(WaitStepping([&] {
    const std::vector<Value> messages = Messages();
    return std::any_of(messages.begin(), messages.end(), [&](const Value& message) {
      return message["msgType"] == Value("device.heartbeat") && Seconds(message["timestamp"]) >= dayTwo;
    });
  }));

  const auto sessionAfterPause = [&](double seconds, const std::string& id) {
    DSDK::OnPause();
    clock.Advance(seconds);
    DSDK::OnResume();
    return Reported(id)["onlineSessionId"].AsText();
  };
  EXPECT_EQ(sessionAfterPause(30.9, "short"), session);
  EXPECT_NE(sessionAfterPause(31, "long"), session);

  // A log-out ends the session.
  DSDK::OnRoleLogout();
  const double loggedOut = steadySeconds(LocalSeconds());
  clock.Advance(100);
  EXPECT_EQ(Reported("end").Find("onlineSessionId"), nullptr);
  // No beat without a session, none after the log-out, and each more than 30 s of steady time after the one before.
  clock.Advance(100);
  Reported("later");
  std::optional<double> last;
  for (const Value& message : Messages()) {
    if (message["msgType"] != Value("device.heartbeat")) continue;
    EXPECT_NE(message.Find("onlineSessionId"), nullptr);
    const double at = steadySeconds(Seconds(message["timestamp"]));
    if (last) {
      EXPECT_GE(at - *last, 31 - 0.001) << message["timestamp"].AsText();
    }
    EXPECT_LE(at, loggedOut) << message["timestamp"].AsText();
    last = at;
  }
}

TEST_F(Analytics, ABeatOnItsWayAtALogOutCarriesTheSessionItWasDecidedIn) {
  // Each log-in's first beat is due at once, so its thread and the log-out that follows meet in many ways.
  Init(1000);
  constexpr int kRoles = 300;
  for (int i = 0; i < kRoles; ++i) {
    DSDK::OnRoleLogin(Role("r" + std::to_string(i)));
    DSDK::OnRoleLogout();
  }
  const std::vector<Value> messages = AwaitMessages(kRoles, 10);
  std::set<std::string> sessions;
  for (const Value& message : messages) {
    if (message["msgType"] == Value("role.login")) sessions.insert(message["onlineSessionId"].AsText());
  }
  EXPECT_EQ(sessions.size(), size_t{kRoles});
  for (const Value& message : messages) {
    if (message["msgType"] != Value("device.heartbeat")) continue;
    const Value* session = message.Find("onlineSessionId");
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(sessions.contains(session->AsText()));
  }
}

TEST_F(Analytics, EveryRoleLogInOpensASessionEvenAfterAResumeWithoutARole) {
  Init();
  DSDK::OnResume();
  DSDK::OnRoleLogin(Role("r1"));
  const std::vector<Value> messages = AwaitMessages(2);
  EXPECT_EQ(messages[0]["onlineSessionId"].AsText().size(), 36u);
  EXPECT_EQ(messages[1]["onlineSessionId"], messages[0]["onlineSessionId"]);
  DSDK::OnRoleLogin(Role("r2"));
  EXPECT_EQ(Logged("Role[r2] has logined"), 1);
}

TEST_F(Analytics, APauseIsTimedOnTheSteadyClockWhateverTheWallClockDoes) {
  Init();
  DSDK::OnRoleLogin(Role("r1"));
  const std::string session = Reported("start")["onlineSessionId"].AsText();
  const auto sessionAfterPause = [&](double seconds, int64_t wallJumpSeconds, const std::string& id) {
    DSDK::OnPause();
    clock.SetLocalTime(
        engine::DateTime::FromTicks(engine::Clock::LocalTicks() + wallJumpSeconds * engine::DateTime::kTicksPerSecond));
    clock.Advance(seconds);
    DSDK::OnResume();
    return Reported(id)["onlineSessionId"].AsText();
  };
  // A day forward in a short pause keeps the session; a day back in a long one renews it.
  EXPECT_EQ(sessionAfterPause(30.9, 86400, "short"), session);
  const std::string renewed = sessionAfterPause(31, -86400, "long");
  EXPECT_NE(renewed, session);
  EXPECT_EQ(renewed.size(), 36u);
}

TEST_F(Analytics, AnAccountChangeForgetsTheRoleButKeepsTheHeartbeatAndItsSession) {
  Init();
  DSDK::OnAccountLogin("a1");
  DSDK::OnRoleLogin(Role("r1"));
  const std::string session = Reported("with-role")["onlineSessionId"].AsText();
  DSDK::OnAccountLogin("a2");
  const double changed = LocalSeconds();
  const Value without = Reported("without-role");
  EXPECT_EQ(without.Find("RoleId"), nullptr);
  EXPECT_EQ(without["accountId"].AsText(), "a2");
  EXPECT_EQ(without["onlineSessionId"].AsText(), session);

  // With no role the heartbeat beats no more, and a role's log-out finds nothing to stop.
  clock.Advance(100);
  DSDK::OnRoleLogout();
  EXPECT_EQ(Reported("logged-out")["onlineSessionId"].AsText(), session);
  for (const Value& message : Messages()) {
    if (message["msgType"] == Value("device.heartbeat")) {
      EXPECT_LT(Seconds(message["timestamp"]), changed + 31);
    }
  }
  // The next role finds the heartbeat started, and keeps its session.
  DSDK::OnRoleLogin(Role("r2"));
  EXPECT_EQ(Reported("r2")["onlineSessionId"].AsText(), session);
  EXPECT_EQ(Find(Messages(), "role.login", 1)["onlineSessionId"].AsText(), session);
}

TEST_F(Analytics, InitialisationNeedsTheSettingsAndAnAppIdThatNamesOneFolder) {
  for (const char* appId : {"", ".", "..", "a/b", "..\\x"}) {
    DSDK::InitDrumoSDK(Config(appId));
    EXPECT_FALSE(DrumoSDK::IsInited()) << appId;
  }
  EXPECT_EQ(TakeError("DSDK.InitDrumoSDK():the app id must name a folder of its own"), 5);
  EXPECT_FALSE(engine::FolderExists(persistent / "drumosdk-cs/a"));

  DrumoSDKConfig config = Config();
  config.Salt.clear();
  DSDK::InitDrumoSDK(config);
  EXPECT_EQ(TakeError("DSDK.InitDrumoSDK():the setting analyticsSalt is missing"), 1);
  EXPECT_EQ(Logged(kSalt), 0);
  DSDK::OnDeviceConnect();
  EXPECT_EQ(TakeError("DSDK.OnDeviceConnect():you must call DrumoSDK.InitDrumoSDK() first before use it."), 1);

  Init();
  DSDK::InitDrumoSDK(Config());
  EXPECT_EQ(TakeError("DSDK.InitDrumoSDK():this method can only call one time."), 1);
  DSDK::Send(nullptr);
  EXPECT_EQ(TakeError("DSDK.Send():"), 1);
  EXPECT_EQ(Posts(), 0);
}

TEST_F(Analytics, TheDeviceIdIsMadeOnceAndReadAsItStands) {
  DrumoSDKEnvironment first(persistent.Path(), "android");
  const std::optional<std::string> id = first.GetDeviceId();
  ASSERT_TRUE(id);
  EXPECT_THAT(*id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_EQ(DrumoSDKEnvironment(persistent.Path(), "android").DeviceId(), id);
  persistent.Write("drumosdk-cs/deviceid.txt", "kept\n");
  EXPECT_EQ(DrumoSDKEnvironment(persistent.Path(), "android").DeviceId(), "kept\n");
  // Nothing but the identifier is left beside it.
  EXPECT_THAT(engine::ListFiles(persistent / "drumosdk-cs"), ElementsAre("deviceid.txt"));
}

}  // namespace
}  // namespace drumosdk::test
