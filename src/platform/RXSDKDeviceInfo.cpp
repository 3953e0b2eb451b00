/*
 * Answers the scripts' questions about the device by asking the system service afresh on each
 * call, so no state is cached here. System() is the single gate to that service, while the two
 * experiment methods go to the A/B test service instead. Enumerated answers are turned into
 * display labels, and the charging and headset handlers are added and removed as a pair.
 */
#include "platform/RXSDKDeviceInfo.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IABTestService.h"
#include "sdk/services/ISystemService.h"

namespace {

using QSDK::NetworkState;
using QSDK::SystemScreenType;

// Gives callers a reference they needn't test, because a missing service ends in engine::Fail
// before the dereference. The local Ref is released on return, so the service must be owned
// elsewhere while the reference is used.
QSDK::ISystemService& System() {
  const engine::Ref<QSDK::ISystemService> service = QSDK::System::Service();
  if (!service) engine::Fail("the client has no system service");
  return *service;
}

}  // namespace

void RXSDKDeviceInfo::Reflect(engine::Class<RXSDKDeviceInfo>& type) {
  type.Method("InitDeviceInfo", &RXSDKDeviceInfo::InitDeviceInfo)
      .Method("RegisterDeviceInfo", &RXSDKDeviceInfo::RegisterDeviceInfo)
      .Method("UnregisterDeviceInfo", &RXSDKDeviceInfo::UnregisterDeviceInfo)
      .Method("ShowCharging", &RXSDKDeviceInfo::ShowCharging)
      .Method("ShowHeadSet", &RXSDKDeviceInfo::ShowHeadSet)
      .Method("IsCharging", &RXSDKDeviceInfo::IsCharging)
      .Method("IsHeadSet", &RXSDKDeviceInfo::IsHeadSet)
      .Method("getScreenBrughtness", &RXSDKDeviceInfo::getScreenBrughtness)
      .Method("setScreenBrughtness", &RXSDKDeviceInfo::setScreenBrughtness)
      .Method("getNetworkState", &RXSDKDeviceInfo::getNetworkState)
      .Method("getScreenType", &RXSDKDeviceInfo::getScreenType)
      .Method("getElectricity", &RXSDKDeviceInfo::getElectricity)
      .Method("RegisterExperiment", &RXSDKDeviceInfo::RegisterExperiment)
      .Method("GetExperimentValue", &RXSDKDeviceInfo::GetExperimentValue);
}

void RXSDKDeviceInfo::RegisterDeviceInfo() {
  System().AddChargingEvent({this, &RXSDKDeviceInfo::ShowCharging});
  System().AddHeadsetEvent({this, &RXSDKDeviceInfo::ShowHeadSet});
}

// Must mirror RegisterDeviceInfo: the same object and method for each event, or a handler stays
// subscribed.
void RXSDKDeviceInfo::UnregisterDeviceInfo() {
  System().RemoveChargingEvent({this, &RXSDKDeviceInfo::ShowCharging});
  System().RemoveHeadsetEvent({this, &RXSDKDeviceInfo::ShowHeadSet});
}

bool RXSDKDeviceInfo::IsCharging() { return System().Charging(); }
bool RXSDKDeviceInfo::IsHeadSet() { return System().HeadsetPlugging(); }
double RXSDKDeviceInfo::getScreenBrughtness() { return System().ScreenBrightness(); }
double RXSDKDeviceInfo::getElectricity() { return System().Electricity(); }

// The try block covers both finding the service and setting the value. A brightness of 1.5, for
// example, ends as a warning in the log, and the script carries on.
void RXSDKDeviceInfo::setScreenBrughtness(double brightness) {
  try {
    System().ScreenBrightness(brightness);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("setScreenBrughtness: ") + error.what());
  }
}

// The switch has no default, so a compiler that checks enum switches can point out a new network
// kind that lacks a label.
std::string RXSDKDeviceInfo::getNetworkState() {
  switch (System().NetworkState()) {
    case NetworkState::Unknown:
      return "未知";
    case NetworkState::NotReachable:
      return "未连接";
    case NetworkState::Wifi:
      return "wifi";
    case NetworkState::_2G:
      return "2G";
    case NetworkState::_3G:
      return "3G";
    case NetworkState::_4G:
      return "4G";
    case NetworkState::_5G:
      return "5G";
  }
  // Reached only by a value that matches no case above.
  return "其他";
}

std::string RXSDKDeviceInfo::getScreenType() {
  switch (System().ScreenType()) {
    case SystemScreenType::Unknown:
      return "未知";
    case SystemScreenType::NotAnomalous:
      return "非异形屏";
    case SystemScreenType::Anomalous:
      return "异形屏";
  }
  return "其他";
}

bool RXSDKDeviceInfo::RegisterExperiment(const std::optional<std::string>& key, const std::optional<std::string>& owner,
                                         const std::optional<std::string>& description,
                                         const std::optional<std::string>& defaultValue) {
  // The order changes here: arguments "k", "o", "d", "v" (key, owner, description, default) go out
  // as "k", "v", "o", "d", false. All four texts have one type, so the compiler wouldn't catch a
  // mix-up.
  return QSDK::ABTest::Service()->RegisterExperiment(key, defaultValue, owner, description, false);
}

std::string RXSDKDeviceInfo::GetExperimentValue(const std::optional<std::string>& key, bool isExposure) {
  return QSDK::ABTest::Service()->GetExperimentValue(key, isExposure);
}
