#pragma once

#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"

namespace QSDK {

/// The marks that the services set around their operations ("Account LoginWithUI", "Account Logout" ...). They do
/// nothing unless a profiler has set the hooks.
class QSDKProfilerTools {
 public:
  static void Reflect(engine::Class<QSDKProfilerTools>& type);

  static void BeginSample(std::string_view tag);
  static void EndSample();

  static inline engine::Action<std::string> OnBeginSample;
  static inline engine::Action<> OnEndSample;
};

}  // namespace QSDK
