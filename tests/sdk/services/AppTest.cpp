#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IAppService.h"
#include "sdk/services/ServiceFixture.h"

namespace {

using engine::Ref;
using engine::Value;
using QSDK::PermissionCode;
using QSDK::QSDKPermissionTypeKey;
using QSDK::Result;
using testing::ElementsAre;
using testing::Pair;

using Text = std::optional<std::string>;

class App : public test::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    service = QSDK::App::Service();
    Sent();
  }

  Ref<QSDK::IAppService> service;
};

TEST_F(App, ReadsGiveTheAnswerOrTheirDefaultAndTheQtxSwitchCarriesTheHeaderHeldThen) {
  EXPECT_EQ(service->DeviceID(), "");
  EXPECT_FALSE(service->EnableSandboxMode());
  Answers("requestDeviceId", R"("d-1")");
  Answers("getChannel", R"("store")");
  Answers("SdkIsSandboxEnable", "true");
  EXPECT_EQ(service->DeviceID(), "d-1");
  EXPECT_EQ(service->Channel(), "store");
  EXPECT_TRUE(service->EnableSandboxMode());
  Sent();

  EXPECT_EQ(service->QTXHeader(), "prod");
  service->EnableQTXMode(true);
  service->QTXHeader("staging");
  service->EnableQTXMode(false);
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"setQTXEnable", R"({"enable":true,"qtxHeader":"prod"})"},
                                  test::SentMessage{"setQTXEnable", R"({"enable":false,"qtxHeader":"staging"})"}));
  EXPECT_EQ(Lua<std::string>("local app = Host.QSDK.App.Service; app.QTXHeader = 'dev'; return app.QTXHeader .. "
                             "app.DeviceID .. tostring(app.EnableQTXMode)"),
            "devd-1false");
  service->changePermissionStates(QSDKPermissionTypeKey::QSDKPermissionTypeKeyMicrophone, true);
  EXPECT_THAT(Sent(),
              ElementsAre(test::SentMessage{"sync:requestDeviceId", ""}, test::SentMessage{"sync:SdkIsQTXEnable", ""},
                          test::SentMessage{"changePermissionState", R"({"permission":4,"newState":true})"}));
}

TEST_F(App, TheDeviceIdsComeOnceFromTheirEvent) {
  service->FetchDeviceInfo(5, {});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Logged("FetchDeviceInfo timeout:5"), 1);

  std::vector<std::string> heard;
  service->FetchDeviceInfo(5, [&](const Ref<Result>& result, const Text& device, const Text& install) {
    heard.push_back(std::to_string(result->Error) + " " + device.value_or("none") + " " + install.value_or("none"));
  });
  EXPECT_THAT(Sent(), ElementsAre(test::SentMessage{"listen:fetchDeviceInfoResultEvent", ""},
                                  test::SentMessage{"fetchDeviceInfo", R"({"timeout":5})"}));
  Event("fetchDeviceInfoResultEvent", R"({"code":"0","message":"ok","deviceID":"d","installID":"i"})");
  EXPECT_THAT(Targets(), ElementsAre("unlisten:fetchDeviceInfoResultEvent"));
  Event("fetchDeviceInfoResultEvent", R"({"code":0,"message":"again","deviceID":"x","installID":"y"})");

  service->FetchDeviceInfo(5, [&](const Ref<Result>& result, const Text& device, const Text& install) {
    heard.push_back(std::to_string(result->Error) + " " + device.value_or("none") + " " + install.value_or("none"));
  });
  Event("fetchDeviceInfoResultEvent", R"({"code":-1,"message":"no","deviceID":"d","installID":"i"})");
  EXPECT_THAT(heard, ElementsAre("0 d i", "-1 none none"));

  // A code that is no number is a fault of the Android side: it is logged, and the caller hears nothing.
  service->FetchDeviceInfo(
      5, [&](const Ref<Result>& result, const Text&, const Text&) { heard.push_back(std::to_string(result->Error)); });
  Event("fetchDeviceInfoResultEvent", R"({"code":"abc","message":"x"})");
  EXPECT_GE(TakeError(""), 1);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(App, TheUpdateHandlerHearsAtOnceWhenBothIdsAreKnownElseOnceFromTheServer) {
  std::vector<std::string> heard;
  const auto handler = [&](const Text& device, const Text& install) {
    heard.push_back(device.value_or("none") + "/" + install.value_or("none"));
  };
  Answers("requestDeviceId", R"("d-1")");
  service->RegisterDeviceInfoUpdateHandler(handler);
  EXPECT_THAT(Targets(), ElementsAre("sync:requestDeviceId", "sync:requestInstallId", "listen:deviceInfoUpdateEvent"));
  EXPECT_TRUE(heard.empty());
  Event("deviceInfoUpdateEvent", R"({"deviceID":"d-2","installID":"i-2"})");
  Event("deviceInfoUpdateEvent", R"({"deviceID":"d-3","installID":"i-3"})");
  EXPECT_THAT(heard, ElementsAre("d-2/i-2"));
  EXPECT_EQ(Logged("RegisterDeviceInfoUpdateHandler from server"), 1);

  Answers("requestInstallId", R"("i-1")");
  Sent();
  service->RegisterDeviceInfoUpdateHandler(handler);
  EXPECT_THAT(heard, ElementsAre("d-2/i-2", "d-1/i-1"));
  EXPECT_THAT(Targets(), ElementsAre("sync:requestDeviceId", "sync:requestInstallId"));
  EXPECT_EQ(Logged("RegisterDeviceInfoUpdateHandler from local"), 1);
}

TEST_F(App, PermissionStatesAreReadByNumber) {
  Answers("getAllPermissionsStates", R"("{\"1\":1,\"6\":0}")");
  EXPECT_THAT(service->RequestAllPermissionsStates(),
              ElementsAre(Pair(QSDKPermissionTypeKey::QSDKPermissionTypeKeyCamera, true),
                          Pair(QSDKPermissionTypeKey::QSDKPermissionTypeKeyLocation, false)));
  Answers("getAllPermissionsStates", R"("not json")");
  EXPECT_TRUE(service->RequestAllPermissionsStates().empty());
  TakeError("");
  Answers("getAllPermissionsStates", R"("{\"camera\":1}")");
  EXPECT_FALSE(test::ErrorOf([&] { service->RequestAllPermissionsStates(); }).empty());
}

TEST_F(App, EveryPermissionResultReachesTheLatestDelegateAndMissingCodesAreDenials) {
  std::vector<std::string> heard;
  service->RequestPermission(
      {"camera", "mic", "camera"},
      [&](const Ref<Result>& result, const Ref<QSDK::PermissionInfo>& info) {
        std::string line = std::to_string(result->Error) + (info->IsAllGranted ? " all" : " some");
        for (const auto& [name, code] : info->GrantResults) line += " " + name + "=" + std::to_string(int(code));
        heard.push_back(line);
      },
      R"({"level": 3})");
  const auto sent = Sent();
  EXPECT_EQ(sent.front(), (test::SentMessage{"setGameInfo", R"({"gameInfo":{"level":3}})"}));
  EXPECT_EQ(ParamOf(sent, "requestPermission")["permissions"].AsList().size(), 3u);
  Event("requestPermissionsResult",
        R"({"code":0,"isAllGranted":false,"permissions":["camera","mic","camera"],"grantResults":[-2,0,0]})");
  Event("requestPermissionsResult",
        R"({"code":0,"isAllGranted":false,"permissions":["camera","mic"],"grantResults":[0]})");
  EXPECT_THAT(heard, ElementsAre("0 some camera=0 mic=0", "0 some camera=0 mic=-1"));
  EXPECT_FALSE(test::ErrorOf([&] { service->RequestPermission({}, {}, "{not json"); }).empty());
}

TEST_F(App, TheDeepLinkUrlReachesTheHandlersPresentAtInitialise) {
  std::vector<std::string> urls;
  service->DeeplinkURLEvent.Add([&](const Text& url) { urls.push_back(url.value_or("none")); });
  service->Initialize();
  EXPECT_THAT(Targets(), ElementsAre("listen:requestDeepLinkURLResult", "registerAppService"));
  Event("requestDeepLinkURLResult", R"({"data":"vesk://gift/7"})");
  Event("requestDeepLinkURLResult", R"({})");
  EXPECT_THAT(urls, ElementsAre("vesk://gift/7", "none"));

  // What the Android side adds to an event is logged, but never a token or an identity number.
  Event("requestDeepLinkURLResult", R"({"data":"vesk://x","token":"T0K3N","param":"{\"idCardNum\":\"1101019\"}"})");
  EXPECT_EQ(Logged("Handle OnDeeplinkDataCallback:"), 3);
  EXPECT_EQ(Logged("T0K3N"), 0);
  EXPECT_EQ(Logged("1101019"), 0);
}

}  // namespace
