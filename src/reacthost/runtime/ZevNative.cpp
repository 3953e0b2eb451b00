/*
 * Connects the zev library's callbacks to the installed page host. Init registers them; afterwards
 * the library calls in here, an index is exchanged for its argument list, and the host is looked
 * up per call, so hosts can change without a new registration. Both callbacks catch standard
 * exceptions, so that these do not unwind through the library's frames.
 */
#include "reacthost/runtime/ZevNative.h"

#include "engine/base/Log.h"
#include "engine/js/Zev.h"
#include "reacthost/runtime/UnmanageJSDataOp.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {
void ZevNative::Init() {
  using Data = UnmanageJSDataOp;
  zev::InitAppSideDelegate(LogMessageFromJsSide);
  zev::InitCallNativeModule(CallNativeModuleFromJsSide);
  // The functions are told apart by position alone: swapping two with the same signature would
  // still compile and send data to the wrong one.
  zev::InitUnmanagedJSDataMethod(
      Data::NativeStartAppSideIFromJsSide, Data::NativeStartAppSideBFromJsSide, Data::NativeStartAppSideNullFromJsSide,
      Data::NativeStartAppSideDFromJsSide, Data::NativeStartAppSideStrFromJsSide,
      Data::NativeStartAppSideArrayFromJsSide, Data::NativeStartAppSideMapFromJsSide,
      Data::NativeStartEndSharpFromJsSide, Data::NativeArrayAddIFromJsSide, Data::NativeArrayAddBFromJsSide,
      Data::NativeArrayAddNullFromJsSide, Data::NativeArrayAddDFromJsSide, Data::NativeArrayAddStrFromJsSide,
      Data::NativeCreateArrayFromArrayFromJsSide, Data::NativeCreateMapFromArrayFromJsSide,
      Data::NativeMapPutIFromJsSide, Data::NativeMapPutBFromJsSide, Data::NativeMapPutNullFromJsSide,
      Data::NativeMapPutDFromJsSide, Data::NativeMapPutStrFromJsSide, Data::NativeCreateArrayFromMapFromJsSide,
      Data::NativeCreateMapFromMapFromJsSide);
  // The result is only logged; the registrations stay in place after a "fail!".
  ZevHost::LogIfAny(std::string("QuickJSNative init ") + (zev::TTTT() == 48 ? "success!" : "fail!"));
}

void ZevNative::LogMessageFromJsSide(const char* message) {
  try {
    // A string_view cannot be made from a null pointer, so null is logged as an empty line.
    ZevHost::LogIfAny(message ? message : "");
  } catch (const std::exception& error) {
    engine::Log::Error("ReactHost: a page's log line was lost: {}", error.what());
  }
}

void ZevNative::CallNativeModuleFromJsSide(int32_t moduleId, int32_t methodId, int32_t index) {
  engine::Value args;
  // Both ids must be -1 to skip the read: (-1, 3) still fetches its arguments.
  if (moduleId != -1 || methodId != -1) {
    try {
      args = UnmanageJSDataOp::GetAppSideArrayList(index);
    } catch (const std::exception& error) {
      ZevHost::LogIfAny(error.what());
    }
  }
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  try {
    host->CallNativeModule(moduleId, methodId, args);
  } catch (const std::exception& error) {
    engine::Log::Error("ReactHost: the call of native module {} method {} failed: {}", moduleId, methodId,
                       error.what());
  }
}

}  // namespace reacthost
