#pragma once

#include "engine/base/Event.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/ISystemService.h"

namespace QSDK {

class SystemService final : public ISystemService {
 public:
  static void Reflect(engine::Class<SystemService>& type);

  SystemService();

  void AddChargingEvent(const SystemFetchChargingStatusEventHandler& handler) override;
  void RemoveChargingEvent(const SystemFetchChargingStatusEventHandler& handler) override;
  void AddHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) override;
  void RemoveHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) override;

  QSDK::NetworkState NetworkState() override;
  bool Charging() override;
  double Electricity() override;
  bool HeadsetPlugging() override;
  double ScreenBrightness() override;
  void ScreenBrightness(double value) override;
  double CurrentWindowBrightness() override;
  void CurrentWindowBrightness(double value) override;
  SystemScreenType ScreenType() override;
  void CheckEmulator(SystemCheckEmulatorDelegate callback) override;

  /// Only stop the reports; the service itself never calls them.
  void UnRegisterChargingReceiver();
  void UnRegisterHeadsetReceiver();

  Ref<RXSDK::MainSDK> _qsdk;

 private:
  bool _isRegisterCharging = false;
  bool _isRegisterHeadset = false;
  engine::Event<bool> chargingEvent;
  engine::Event<bool> headsetEvent;
};

struct SystemInnerTools {
  /// A failure's code becomes the system area's code for it, or SystemUnknownError; the rest stays the reply's.
  static Ref<Result> ConvertSystemError(const RXSDK::CallbackResult& result);
};

/// Registers the service, its records and enumerations.
void RegisterSystemTypes();

}  // namespace QSDK
