#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

enum class NetworkState : int32_t { Unknown = -1, NotReachable = 0, Wifi = 1, _2G = 2, _3G = 3, _4G = 4, _5G = 5 };
enum class SystemScreenType : int32_t { Unknown = -1, NotAnomalous = 0, Anomalous = 1 };

using SystemCheckEmulatorDelegate = engine::Action<Ref<Result>, bool, Text>;
using SystemFetchChargingStatusEventHandler = engine::Action<bool>;
using SystemFetchHeadsetStatusEventHandler = engine::Action<bool>;

/// What only the Android side knows of the device. The reads block for its answer and give their defaults when
/// there is none. The charging and headset events are reported from their first handler to the removal of the last.
class ISystemService : public IService {
 public:
  static void Reflect(engine::Class<ISystemService>& type);

  virtual void AddChargingEvent(const SystemFetchChargingStatusEventHandler& handler) = 0;
  virtual void RemoveChargingEvent(const SystemFetchChargingStatusEventHandler& handler) = 0;
  virtual void AddHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) = 0;
  virtual void RemoveHeadsetEvent(const SystemFetchHeadsetStatusEventHandler& handler) = 0;

  virtual QSDK::NetworkState NetworkState() = 0;
  virtual bool Charging() = 0;
  virtual double Electricity() = 0;
  virtual bool HeadsetPlugging() = 0;
  virtual double ScreenBrightness() = 0;
  /// From 0 to 1; any other value throws and sends nothing.
  virtual void ScreenBrightness(double value) = 0;
  virtual double CurrentWindowBrightness() = 0;
  virtual void CurrentWindowBrightness(double value) = 0;
  virtual SystemScreenType ScreenType() = 0;
  virtual void CheckEmulator(SystemCheckEmulatorDelegate callback) = 0;
};

}  // namespace QSDK
