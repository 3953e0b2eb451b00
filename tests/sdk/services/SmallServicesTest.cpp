/*
 * Exercises a handful of small services through their facades, checking both the messages that go
 * out and the values that come back. A test queues an answer first, makes the call, and then reads
 * the record of outgoing messages. Sent() and Targets() empty that record as they read it, so a
 * bare Sent() discards earlier traffic before the part under test. Replies to asynchronous
 * requests are delivered by Step(2), while direct answers are returned within the call. The
 * monitor tests use their own fixture, which swaps in a recording library and compares its calls
 * with the log.
 */
#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RecordingGpm.h"
#include "sdk/services/ActivityType.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IABTestService.h"
#include "sdk/services/IGPMMonitorService.h"
#include "sdk/services/IHelvarinService.h"
#include "sdk/services/ILocationService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::LocationInfo;
using QSDK::Result;
using testing::ElementsAre;
using testing::HasSubstr;

using SmallServices = test::ServiceTest;

TEST_F(SmallServices, ExperimentsTakeTheirArgumentsInTheClientLayersOrder) {
  const Ref<QSDK::IABTestService> experiments = QSDK::ABTest::Service();
  Sent();
  Answers("requestRegisterExperiment", "true");
  EXPECT_TRUE(experiments->RegisterExperiment("k", "default", "owner", "about", true));
  // The call takes owner before description, but the JSON puts description first; if the two were
  // swapped, "owner" and "about" would trade places here. The message is compared as exact text,
  // so field order counts too.
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"sync:requestRegisterExperiment",
                                                    R"({"data":{"key":"k","description":"about","owner":"owner",)"
                                                    R"("defaultValue":"default","isBindUser":true}})"}));
  EXPECT_EQ(experiments->GetExperimentValue("", false), "");
  EXPECT_EQ(TakeError("Experiment key is null."), 1);
  // The key error is logged, yet the request still goes out, so the check does not cut the call
  // short.
  EXPECT_THAT(Targets(), ElementsAre("sync:requestGetExperiment"));
}

TEST_F(SmallServices, TheActivityBoxShowsAndHides) {
  const Ref<QSDK::IHelvarinService> box = QSDK::Helvarin::Service();
  Sent();
  box->Show();
  box->Hide();
  // The record was cleared after the service was obtained, so registerDebugSdk comes from the
  // first Show; Hide does not register again.
  EXPECT_THAT(Targets(), ElementsAre("registerDebugSdk", "showHelvarin", "hideHelvarin"));
}

TEST_F(SmallServices, ActivityKindsAreTheirTexts) {
  // The pieces join as "First", "Limit", "combo" and "Weekly". Combo's text is lower case although
  // its member name is not, and a script can make a kind from a text that has no member.
  EXPECT_EQ(
      Lua<std::string>("local kind = Host.QSDK.ActivityType; return kind.First:GetValue() .. kind.Limit:ToString() "
                       ".. kind.Combo:GetValue() .. Host.QSDK.ActivityType('Weekly'):ToString()"),
      "FirstLimitcomboWeekly");
  EXPECT_EQ(QSDK::ActivityType::Combo(), QSDK::ActivityType::Combo());
}

TEST_F(SmallServices, ANewPlacePrintsEmptyTextsZerosAndFalse) {
  EXPECT_EQ(engine::New<LocationInfo>()->ToString(),
            "{country= , countryCode= , administrativeArea= , city= , administrativeAreaASCII= , cityASCII= , "
            "district= , countryASCII= , districtASCII= , latitude= 0, longitude= 0, cityGeoNameId= 0, "
            "countryGeoNameId= 0, districtGeoNameId= 0, administrativeAreaGeoNameId= 0, isDisputed= False}");
}

TEST_F(SmallServices, ThePlaceByAddressComesOnceWithItsAsciiNamesAndTheLocalOneAtOnce) {
  // The reply spells its keys with "Asci" while the members end in "ASCII", so these fields depend
  // on that mapping and would stay unset if matched by member name.
  Replies("requestGetLocationByIp",
          R"({"code":0,"message":"ok","country":"中国","countryAsci":"China","cityAsci":"Chengdu",)"
          R"("latitude":30.5,"cityGeoNameId":1815286,"isDisputed":true})");
  std::vector<std::string> heard;
  QSDK::Location::Service()->FetchLocationInfoByIp([&](const Ref<Result>& result, const Ref<LocationInfo>& place) {
    heard.push_back(std::to_string(result->Error) + " " + place->Country + " " + place->CountryASCII + " " +
                    place->CityASCII + " " + std::to_string(place->CityGeoNameId));
    EXPECT_THAT(place->ToString(), HasSubstr("latitude= 30.5,"));
    EXPECT_THAT(place->ToString(), HasSubstr("isDisputed= True}"));
  });
  Step(2);
  // A single element also shows that the callback ran once; a second delivery would add another
  // entry.
  EXPECT_THAT(heard, ElementsAre("0 中国 China Chengdu 1815286"));

  // The answer is a JSON string that itself contains an escaped JSON object, so it has to be
  // unwrapped before its fields can be read. No Step follows, because the local place is the
  // call's return value.
  Answers("requestGetLocation", R"("{\"city\":\"Lhasa\",\"districtAsci\":\"Chengguan\"}")");
  const Ref<LocationInfo> local = QSDK::Location::Service()->GetLocalLocationInfo();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->City, "Lhasa");
  EXPECT_EQ(local->DistrictASCII, "Chengguan");
}

class PerformanceMonitor : public test::ServiceTest {
 protected:
  // The setting is stored in the constructor so that it is in place before ServiceTest::SetUp
  // runs.
  PerformanceMonitor() { environment.settings.Set("gpmLibrary", RECORDING_GPM); }
  void SetUp() override {
    ServiceTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a library that did not load.
    ASSERT_TRUE(gpm.IsLoaded());
  }
  std::vector<std::string> Calls() const { return gpm.Calls(); }
  void Forget() const { gpm.Forget(); }

  test::RecordingGpm gpm;
};

TEST_F(PerformanceMonitor, EachOperationForwardsBeforeItWritesItsLine) {
  const Ref<QSDK::IGPMMonitorService> monitor = QSDK::GPMMonitor::Service();
  EXPECT_EQ(Logged("GPMMonitorService Initialize"), 1);
  // Clears the calls made while the service was set up, so that they cannot pass for calls of the
  // operations below.
  Forget();
  // What the library had heard when each line was written: the lines are format operations, which the log hears
  // and the SDK's output hook does not.
  std::vector<std::string> heardByThen;
  // Held in a variable so that the same listener can be handed to Remove. It refers to
  // heardByThen, so it must be removed before that vector goes out of scope.
  const engine::Action<const std::string&, const std::string&, engine::LogType> listener =
      [&](const std::string&, const std::string&, engine::LogType) {
        const auto calls = Calls();
        // Takes the newest library call at the moment of logging. If AddSceneInfo logged before
        // forwarding, its entry would still be the "Battle" call and the match on "SceneInfoInt"
        // would fail.
        heardByThen.push_back(calls.empty() ? "" : calls.back());
      };
  engine::Log::MessageReceived().Add(listener);
  monitor->OnSceneStart("Battle");
  monitor->AddSceneInfo("fps", 30);
  monitor->AddGlobalInfo("gpu", "mali");
  EXPECT_EQ(monitor->GetGraphicLevel(), 3);
  engine::Log::MessageReceived().Remove(listener);
  EXPECT_THAT(heardByThen,
              ElementsAre(HasSubstr("Battle"), HasSubstr("SceneInfoInt"), HasSubstr("mali"), "RequestGraphicLevel"));
  EXPECT_EQ(Logged("OnSceneStart,sceneName:Battle"), 1);
  EXPECT_EQ(Logged("AddSceneInfo:{key:fps, value:30}"), 1);
  EXPECT_EQ(Logged("GetGraphicLevel:3"), 1);
}

}  // namespace
