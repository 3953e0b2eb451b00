/*
 * Checks the system service: receivers that run while handlers are attached, the emulator check
 * with its error codes, and the plain reads and brightness setters. Handlers are added from C++ or
 * from Lua, and Event plays the part of the platform reporting a change. Since Targets() empties
 * the record as it reads, each expectation covers just the messages since the previous one, and an
 * empty list proves that a call sent nothing.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "sdk/services/Facades.h"
#include "sdk/services/ISystemService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using QSDK::Result;
using testing::ElementsAre;
using testing::HasSubstr;

class SystemServiceTest : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    system = QSDK::System::Service();
    // Drops the traffic of the set-up, so a test's first target list starts with its own calls.
    Sent();
  }

  Ref<QSDK::ISystemService> system;
};

TEST_F(SystemServiceTest, TheChargingReceiverLastsFromTheFirstHandlerToTheRemovalOfTheLast) {
  std::vector<std::string> heard;
  const QSDK::SystemFetchChargingStatusEventHandler first = [&](bool on) { heard.push_back(on ? "1 on" : "1 off"); };
  const QSDK::SystemFetchChargingStatusEventHandler second = [&](bool on) { heard.push_back(on ? "2 on" : "2 off"); };
  system->AddChargingEvent(first);
  system->AddChargingEvent(second);
  // Two handlers cause one registration. The listener is in place before the receiver is started,
  // so a report that follows at once has somewhere to go.
  EXPECT_THAT(Targets(), ElementsAre("listen:batteryRegisterResult", "batteryRegisterReceiver"));
  Event("batteryRegisterResult", R"({"code":0,"status":true})");
  EXPECT_THAT(heard, ElementsAre("1 on", "2 on"));

  // With one handler left the receiver must keep running, so nothing is sent. Removing the last
  // one stops the receiver first and then drops the listener, the reverse of the start.
  system->RemoveChargingEvent(first);
  EXPECT_THAT(Targets(), ElementsAre());
  system->RemoveChargingEvent(second);
  EXPECT_THAT(Targets(), ElementsAre("batteryUnregisterReciver", "unlisten:batteryRegisterResult"));
}

TEST_F(SystemServiceTest, AHandlerOfNoneRegistersNothingAndLeavesTheNextToRegister) {
  // An empty handler is refused with an error and does not count as the first one. If it did, the
  // real handler added next would find the receiver supposedly running and no registration would
  // be sent.
  system->AddHeadsetEvent({});
  EXPECT_EQ(TakeError("FetchHeadsetStatusEvent is null at RegisterHeadsetReceiver"), 1);
  EXPECT_THAT(Targets(), ElementsAre());
  bool plugged = false;
  system->AddHeadsetEvent([&](bool on) { plugged = on; });
  EXPECT_THAT(Targets(), ElementsAre("listen:headsetRegisterResult", "headsetRegisterReceiver"));
  Event("headsetRegisterResult", R"({"code":0,"status":true})");
  EXPECT_TRUE(plugged);
}

TEST_F(SystemServiceTest, ScriptsAddAndRemoveHandlersThroughTheEvent) {
  // The handler is a Lua global because the removal runs in a separate chunk, where a local would
  // be gone, and Remove needs the same function value that was added.
  Lua(R"(
    charging = {}
    handler = function(on) charging[#charging + 1] = tostring(on) end
    Host.QSDK.System.Service.ChargingEvent:Add(handler)
  )");
  Event("batteryRegisterResult", R"({"code":0,"status":true})");
  Lua("Host.QSDK.System.Service.ChargingEvent:Remove(handler)");
  EXPECT_EQ(Lua<std::string>("return table.concat(charging, ' ')"), "true");
  EXPECT_THAT(Targets(), ElementsAre("listen:batteryRegisterResult", "batteryRegisterReceiver",
                                     "batteryUnregisterReciver", "unlisten:batteryRegisterResult"));
  EXPECT_THAT(LuaError("Host.QSDK.System.Service.ScreenBrightness = 2"), HasSubstr("value"));
}

TEST_F(SystemServiceTest, AThrowingHandlerIsLoggedAndTheNextReportStillArrives) {
  int reports = 0;
  system->AddChargingEvent([&](bool) {
    ++reports;
    throw std::runtime_error("handler broke");
  });
  // Two reports give two runs and two logged errors: the exception does not escape into the
  // event's delivery, and the handler stays attached after throwing.
  Event("batteryRegisterResult", R"({"code":0,"status":true})");
  Event("batteryRegisterResult", R"({"code":0,"status":false})");
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(TakeError("handler broke"), 2);
}

TEST_F(SystemServiceTest, AnEmulatorFailureBecomesTheSystemAreasCode) {
  // Zero stays zero. The listed codes from -1001 to -5000 are moved into the area's range by
  // subtracting 280000, so -1010 becomes -281010. Codes outside the known set, such as -321 or the
  // positive 7, all become -289999.
  const std::pair<int, int> cases[] = {{0, 0},           {-1001, -281001}, {-1010, -281010}, {-3000, -283000},
                                       {-5000, -285000}, {-321, -289999},  {7, -289999}};
  for (const auto& [reply, expected] : cases) {
    Replies("requestIsEmulator", R"({"code":)" + std::to_string(reply) +
                                     R"(,"message":"m","extraErrorCode":4,"isEmulator":true,"emulatorBrand":"Nox"})");
    // Declared anew for each case, so a callback that does not arrive fails the assertion instead
    // of passing on the previous case's result.
    Ref<Result> got;
    QSDK::Text brand;
    system->CheckEmulator([&](const Ref<Result>& result, bool, const QSDK::Text& emulatorBrand) {
      got = result;
      brand = emulatorBrand;
    });
    Step(2);
    ASSERT_TRUE(got) << reply;
    EXPECT_EQ(got->Error, expected) << reply;
    // Just the main code is translated; the message, the extra code and the brand arrive as the
    // reply gave them, even when the check failed.
    EXPECT_EQ(got->Message, "m");
    EXPECT_EQ(got->ExtraCode, 4);
    EXPECT_EQ(brand, "Nox");
  }
  system->CheckEmulator({});
  EXPECT_EQ(TakeError("Please initialize SystemCheckEmulatorDelegate."), 1);
}

TEST_F(SystemServiceTest, ReadsGiveTheirDefaultsWithoutAnAnswerAndBrightnessStaysWithinZeroToOne) {
  // No answers are queued yet, so these four reads show the fallback values.
  EXPECT_EQ(system->NetworkState(), QSDK::NetworkState::Unknown);
  EXPECT_EQ(system->ScreenType(), QSDK::SystemScreenType::NotAnomalous);
  EXPECT_FALSE(system->Charging());
  EXPECT_EQ(system->Electricity(), 0);
  Answers("requestCurrentNetState", "4");
  Answers("getBatteryLevel", "0.75");
  EXPECT_EQ(system->NetworkState(), QSDK::NetworkState::_4G);
  EXPECT_EQ(system->Electricity(), 0.75);
  // Clears the requests made by the reads, so that the empty list after the loop speaks for the
  // rejected setters alone.
  Sent();

  // One value lies above the range and one below. Both setters throw before sending, so a wrong
  // brightness does not reach the platform.
  for (const double wrong : {1.5, -0.1}) {
    EXPECT_THAT(test::ErrorOf([&] { system->ScreenBrightness(wrong); }), HasSubstr("value"));
    EXPECT_THAT(test::ErrorOf([&] { system->CurrentWindowBrightness(wrong); }), HasSubstr("value"));
  }
  EXPECT_THAT(Targets(), ElementsAre());
  // Both ends of the range are allowed: 1 and 0 are sent unchanged.
  system->ScreenBrightness(1);
  system->CurrentWindowBrightness(0);
  const auto sent = Sent();
  EXPECT_EQ(ParamOf(sent, "setScreenBrightness")["brightness"].AsDouble(), 1);
  EXPECT_EQ(ParamOf(sent, "setCurrentWindowBrightness")["brightness"].AsDouble(), 0);
}

}  // namespace
