#pragma once

#include <string>
#include <vector>

namespace engine {

template <class T>
class Class;

enum class Reachability { None, Carrier, LocalArea };

/// The device that the client runs on. Any thread may ask.
class SystemInfo {
 public:
  static void Reflect(Class<SystemInfo>& type);

  static std::string OperatingSystem();
  static std::string DeviceName();
  static std::string DeviceModel();
  /// A digest that stays the same on one device and tells nothing about it.
  static std::string DeviceUniqueIdentifier();
  static std::string ProcessorType();
  static int ProcessorCount();
  /// In MiB.
  static int SystemMemorySize();
  /// What the process holds in memory now, in bytes.
  static int64_t ResidentMemory();
  /// From the interfaces that are up, unless the setting "reachability" says "None", "Carrier" or "LocalArea".
  static Reachability GetReachability();
};

}  // namespace engine
