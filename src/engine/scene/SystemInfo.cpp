#include "engine/scene/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"

namespace engine {
namespace {

utsname Kernel() {
  utsname name{};
  uname(&name);
  return name;
}

/// The rest of the first line of a system file that starts with `prefix`; empty when there is none.
std::string SystemLine(const char* path, std::string_view prefix = {}) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(prefix)) return Trim(line.substr(prefix.size()));
  }
  return {};
}

template <class Visit>
void ForEachInterface(Visit visit) {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (entry->ifa_addr && !(entry->ifa_flags & IFF_LOOPBACK)) visit(*entry);
  }
  freeifaddrs(first);
}

}  // namespace

void SystemInfo::Reflect(Class<SystemInfo>& type) {
  type.StaticProperty("operatingSystem", &SystemInfo::OperatingSystem)
      .StaticProperty("deviceName", &SystemInfo::DeviceName)
      .StaticProperty("deviceModel", &SystemInfo::DeviceModel)
      .StaticProperty("deviceUniqueIdentifier", &SystemInfo::DeviceUniqueIdentifier)
      .StaticProperty("processorType", &SystemInfo::ProcessorType)
      .StaticProperty("processorCount", &SystemInfo::ProcessorCount)
      .StaticProperty("systemMemorySize", &SystemInfo::SystemMemorySize)
      .StaticProperty("residentMemory", &SystemInfo::ResidentMemory)
      .StaticProperty("reachability", &SystemInfo::GetReachability);
}

std::string SystemInfo::OperatingSystem() { return std::string(Kernel().sysname) + " " + Kernel().release; }
std::string SystemInfo::DeviceName() { return Kernel().nodename; }

std::string SystemInfo::DeviceModel() {
  const std::string product = SystemLine("/sys/devices/virtual/dmi/id/product_name");
  return product.empty() ? Kernel().machine : product;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
  const std::string machine = SystemLine("/etc/machine-id");
  return ToHex(Digest::Hmac(Digest::Md5, machine.empty() ? DeviceName() : machine, "vesk device"));
}

std::string SystemInfo::ProcessorType() {
  const std::string model = SystemLine("/proc/cpuinfo", "model name\t:");
  return model.empty() ? Kernel().machine : model;
}

int SystemInfo::ProcessorCount() { return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)); }
int SystemInfo::SystemMemorySize() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

int64_t SystemInfo::ResidentMemory() {
  return 1024 * ParseInt64(Split(SystemLine("/proc/self/status", "VmRSS:"), " ")[0]).value_or(0);
}

Reachability SystemInfo::GetReachability() {
  const Value& forced = Environment::Current().settings["reachability"];
  if (!forced.IsNull()) return FromValue<Reachability>(forced);
  Reachability best = Reachability::None;
  ForEachInterface([&](const ifaddrs& entry) {
    const int family = entry.ifa_addr->sa_family;
    if (!(entry.ifa_flags & IFF_RUNNING) || (family != AF_INET && family != AF_INET6)) return;
    const std::string_view name = entry.ifa_name;
    const bool mobile = name.starts_with("rmnet") || name.starts_with("ccmni") || name.starts_with("ww");
    best = std::max(best, mobile ? Reachability::Carrier : Reachability::LocalArea);
  });
  return best;
}

}  // namespace engine
