#include "sdk/services/SystemService.h"

#include "engine/base/Error.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

/// The client layer's codes and the system area's codes for them.
constexpr std::pair<int32_t, int32_t> kSystemErrors[] = {
    {-1001, ErrorCode::SystemServerParameterError},
    {-1010, ErrorCode::SystemFetchError},
    {-3000, ErrorCode::SystemNetworkAnomaliesError},
    {-5000, ErrorCode::SystemServerExceptionError},
};

double Brightness(double value) {
  if (!(value >= 0 && value <= 1)) engine::Fail("value: the brightness {} is outside 0 to 1", value);
  return value;
}

}  // namespace

Ref<Result> SystemInnerTools::ConvertSystemError(const RXSDK::CallbackResult& result) {
  const Ref<Result> converted = InnerTools::ConvertToResult(result);
  if (result.code == 0) return converted;
  converted->Error = ErrorCode::SystemUnknownError;
  for (const auto& [code, system] : kSystemErrors) {
    if (code == result.code) converted->Error = system;
  }
  return converted;
}

SystemService::SystemService() : _qsdk(RXSDK::RXSDKMgr::instance().SDK) {}

namespace {

/// Adds a status handler; the first one that is not none starts the Android side's reports. A handler of none
/// registers nothing and leaves the next handler to register.
template <class R>
void AddStatusHandler(SystemService& service, engine::Event<bool>& event, bool& registered,
                      const engine::Action<bool>& handler, std::string_view noneLine,
                      void (RXSDK::MainSDK::*registerReceiver)(RXSDK::ResultAction<R>)) {
  event.Add(handler);
  if (registered) return;
  if (event.IsEmpty()) {
    GLog::LogError(noneLine);
    return;
  }
  (service._qsdk.Get()->*registerReceiver)(engine::WhileAlive(&service, [&event](const Ref<R>& result) {
    const engine::Event<bool> handlers = event;
    const bool status = result->status;
    InnerTools::SafeInvoke([handlers, status] { handlers(status); });
  }));
  registered = true;
}

/// Removes a status handler; without handlers the reports stop.
void RemoveStatusHandler(engine::Event<bool>& event, bool& registered, const engine::Action<bool>& handler,
                         const engine::Action<>& unregister) {
  event.Remove(handler);
  if (!event.IsEmpty()) return;
  unregister();
  registered = false;
}

}  // namespace

void SystemService::AddChargingEvent(const SystemFetchChargingStatusEventHandler& handler) {
  AddStatusHandler<RXSDK::BatteryInfoCallbackResult>(*this, chargingEvent, _isRegisterCharging, handler,
                                                     "FetchChargingStatusEvent is null at RegisterChargingReceiver",
                                                     &RXSDK::MainSDK::SdkBatteryRegisterReceiver);
}

void SystemService::RemoveChargingEvent(const SystemFetchChargingStatusEventHandler& handler) {
  RemoveStatusHandler(chargingEvent, _isRegisterCharging, handler, {this, &SystemService::UnRegisterChargingReceiver});
}

void SystemService::AddHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) {
  AddStatusHandler<RXSDK::HeadsetInfoCallbackResult>(*this, headsetEvent, _isRegisterHeadset, handler,
                                                     "FetchHeadsetStatusEvent is null at RegisterHeadsetReceiver",
                                                     &RXSDK::MainSDK::SdkHeadsetRegisterReceiver);
}

void SystemService::RemoveHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) {
  RemoveStatusHandler(headsetEvent, _isRegisterHeadset, handler, {this, &SystemService::UnRegisterHeadsetReceiver});
}

void SystemService::UnRegisterChargingReceiver() { _qsdk->SdkBatteryUnregisterReceiver(); }
void SystemService::UnRegisterHeadsetReceiver() { _qsdk->SdkHeadsetUnregisterReceiver(); }

QSDK::NetworkState SystemService::NetworkState() { return static_cast<QSDK::NetworkState>(_qsdk->SdkFetchNetState()); }
bool SystemService::Charging() { return _qsdk->SdkIsCharging(); }
double SystemService::Electricity() { return _qsdk->SdkBatteryLevel(); }
bool SystemService::HeadsetPlugging() { return _qsdk->SdkIsHeadsetPlugged(); }
double SystemService::ScreenBrightness() { return _qsdk->SdkScreenBrightness(); }
void SystemService::ScreenBrightness(double value) {
  _qsdk->SdkSetScreenBrightness(static_cast<float>(Brightness(value)));
}
double SystemService::CurrentWindowBrightness() { return _qsdk->SdkCurrentWindowBrightness(); }
void SystemService::CurrentWindowBrightness(double value) {
  _qsdk->SdkSetCurrentWindowBrightness(static_cast<float>(Brightness(value)));
}
SystemScreenType SystemService::ScreenType() { return static_cast<SystemScreenType>(_qsdk->SdkIsScreenAnomalous()); }

void SystemService::CheckEmulator(SystemCheckEmulatorDelegate callback) {
  if (!callback) {
    GLog::LogError("Please initialize SystemCheckEmulatorDelegate.");
    return;
  }
  _qsdk->SdkDeviceIsEmulator([callback](const Ref<RXSDK::EmulatorResult>& reply) {
    InnerTools::SafeInvoke([callback, reply] {
      callback(SystemInnerTools::ConvertSystemError(*reply), reply->isEmulator, reply->emulatorBrand);
    });
  });
}

void ISystemService::Reflect(engine::Class<ISystemService>& type) {
  using Self = ISystemService;
  type.AccessorEvent("ChargingEvent", &Self::AddChargingEvent, &Self::RemoveChargingEvent)
      .AccessorEvent("HeadsetEvent", &Self::AddHeadsetEvent, &Self::RemoveHeadsetEvent)
      .Property("NetworkState", [](Self& self) { return self.NetworkState(); })
      .Property("Charging", &Self::Charging)
      .Property("Electricity", &Self::Electricity)
      .Property("HeadsetPlugging", &Self::HeadsetPlugging)
      .Property(
          "ScreenBrightness", [](Self& self) { return self.ScreenBrightness(); },
          [](Self& self, double value) { self.ScreenBrightness(value); })
      .Property(
          "CurrentWindowBrightness", [](Self& self) { return self.CurrentWindowBrightness(); },
          [](Self& self, double value) { self.CurrentWindowBrightness(value); })
      .Property("ScreenType", [](Self& self) { return self.ScreenType(); })
      .Method("CheckEmulator", &Self::CheckEmulator);
}

void SystemService::Reflect(engine::Class<SystemService>& type) {
  type.Field("_qsdk", &SystemService::_qsdk)
      .Method("UnRegisterChargingReceiver", &SystemService::UnRegisterChargingReceiver)
      .Method("UnRegisterHeadsetReceiver", &SystemService::UnRegisterHeadsetReceiver);
}

void RegisterSystemTypes() {
  engine::Register<ISystemService, IService>("QSDK.ISystemService").Interface();
  engine::RegisterEnum<QSDK::NetworkState>("QSDK.NetworkState", {{"Unknown", NetworkState::Unknown},
                                                                 {"NotReachable", NetworkState::NotReachable},
                                                                 {"Wifi", NetworkState::Wifi},
                                                                 {"_2G", NetworkState::_2G},
                                                                 {"_3G", NetworkState::_3G},
                                                                 {"_4G", NetworkState::_4G},
                                                                 {"_5G", NetworkState::_5G}});
  engine::RegisterEnum<SystemScreenType>("QSDK.SystemScreenType", {{"Unknown", SystemScreenType::Unknown},
                                                                   {"NotAnomalous", SystemScreenType::NotAnomalous},
                                                                   {"Anomalous", SystemScreenType::Anomalous}});
  engine::Register<SystemInnerTools>("QSDK.SystemInnerTools")
      .Static("ConvertSystemError", &SystemInnerTools::ConvertSystemError);
  engine::Register<SystemService, ISystemService>("QSDK.SystemService");
}

}  // namespace QSDK
