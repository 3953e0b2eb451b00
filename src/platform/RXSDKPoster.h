#pragma once

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"
#include "sdk/services/UpgradeRecords.h"

/// How the scripts check for a new app version and download it. The callbacks get the service's results unchanged.
class RXSDKPoster {
 public:
  static void Reflect(engine::Class<RXSDKPoster>& type);

  /// Set when a check without the SDK's own panel finds a forced upgrade; never cleared.
  static inline bool ForceUpgrade = false;

  static void CheckForceUpgrade(
      bool withUI, const engine::Action<engine::Ref<QSDK::Result>, engine::Ref<QSDK::UpgradeInfo>>& callBack);
  static void StartCustomUpgrade(
      const engine::Action<engine::Ref<QSDK::Result>, engine::Ref<QSDK::UpgradeDownloadInfo>>& callBack);
  /// Cancels the download; after a forced upgrade was found, also quits the app.
  static void onCancelBtnClick();
};
