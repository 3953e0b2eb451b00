#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"

/// The device's state and the A/B experiments, for the scripts, through the typed system and experiment services.
/// Nothing here raises an error to Lua.
class RXSDKDeviceInfo : public engine::Object {
 public:
  static void Reflect(engine::Class<RXSDKDeviceInfo>& type);

  void InitDeviceInfo() { RegisterDeviceInfo(); }
  /// Subscribes ShowCharging and ShowHeadSet to the system's charging and headset events.
  void RegisterDeviceInfo();
  void UnregisterDeviceInfo();
  /// Receivers of the two events; they do nothing here.
  void ShowCharging(bool) {}
  void ShowHeadSet(bool) {}

  bool IsCharging();
  bool IsHeadSet();
  double getScreenBrughtness();
  /// A brightness outside 0 to 1 is logged and changes nothing.
  void setScreenBrughtness(double brightness);
  /// "wifi", "4G" and so on; "未知" for unknown and "其他" for a kind without a label.
  std::string getNetworkState();
  std::string getScreenType();
  double getElectricity();

  /// Not bound to the user; the arguments go to the service in its own order.
  bool RegisterExperiment(const std::optional<std::string>& key, const std::optional<std::string>& owner,
                          const std::optional<std::string>& description,
                          const std::optional<std::string>& defaultValue);
  std::string GetExperimentValue(const std::optional<std::string>& key, bool isExposure);
};
