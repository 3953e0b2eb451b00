#pragma once

#include <cstdint>

namespace reacthost {

/// The host's binding to the "zev" engine library: the process-wide registrations and the two callbacks through
/// which the library logs and hands the page's native-module calls to the host.
class ZevNative {
 public:
  static constexpr const char* DllName = "zev";

  /// Registers the log, module-call and data callbacks, then probes the library and logs "QuickJSNative init "
  /// with "success!" or "fail!". May run again; it registers the same callbacks again.
  static void Init();

  static void LogMessageFromJsSide(const char* message);
  /// Takes the argument list delivered under `index` (none for the batch end (-1, -1)) and hands the call to the
  /// installed host. Nothing the host throws goes back into the library.
  static void CallNativeModuleFromJsSide(int32_t moduleId, int32_t methodId, int32_t index);
};

}  // namespace reacthost
