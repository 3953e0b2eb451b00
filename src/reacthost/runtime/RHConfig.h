#pragma once

#include "engine/reflect/Class.h"

namespace reacthost {

/// The page host's switches, for the whole process; both are on by default.
struct RHConfig {
  static void Reflect(engine::Class<RHConfig>& type);

  /// Pages run on ExperimentalQuickJSExecutor, which queues calls into JavaScript made during a call; otherwise on
  /// QuickJSExecutor, with callback answers delayed by a frame while Callback::forceAsync is set.
  static inline bool enableExperimentalQuickJSExecutor = true;
  /// Opening a page while one is open closes the old one first; otherwise the new request is refused.
  static inline bool openNewWhenReopen = true;
};

}  // namespace reacthost
