/*
 * Passes the scripts' upgrade checks and downloads to the upgrade service and remembers a forced
 * upgrade in ForceUpgrade, which later decides whether cancelling quits the app.
 */
#include "platform/RXSDKPoster.h"

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IUpgradeService.h"

namespace {

using engine::Ref;
using QSDK::Result;

}  // namespace

void RXSDKPoster::CheckForceUpgrade(bool withUI, const engine::Action<Ref<Result>, Ref<QSDK::UpgradeInfo>>& callBack) {
  const Ref<QSDK::IUpgradeService> upgrade = QSDK::Upgrade::Service();
  // Without a service the callback is not called at all, so a script must not wait for it.
  if (!upgrade) return;
  upgrade->CheckForceUpgrade(
      [withUI, callBack](const Ref<Result>& result, const Ref<QSDK::UpgradeInfo>& info) {
        // With the SDK's own panel the result is logged and ForceUpgrade stays as it was.
        if (withUI) {
          engine::Log::Info("[QSDK]返回强更result结果：" + result->ToString());
          if (callBack) callBack(result, info);
          return;
        }
        // The callback runs before the flag is set, so a script that reads ForceUpgrade inside it
        // still sees the old value.
        if (callBack) callBack(result, info);
        if (result->IsSuccess() && info && info->NeedUpgrade && info->IsForceUpgrade) ForceUpgrade = true;
      },
      withUI);
}

void RXSDKPoster::StartCustomUpgrade(const engine::Action<Ref<Result>, Ref<QSDK::UpgradeDownloadInfo>>& callBack) {
  const Ref<QSDK::IUpgradeService> upgrade = QSDK::Upgrade::Service();
  if (!upgrade) return;
  upgrade->StartCustomUpgrade([callBack](const Ref<Result>& result, const Ref<QSDK::UpgradeDownloadInfo>& info) {
    if (callBack) callBack(result, info);
  });
}

void RXSDKPoster::onCancelBtnClick() {
  const Ref<QSDK::IUpgradeService> upgrade = QSDK::Upgrade::Service();
  if (upgrade) upgrade->CancelCustomUpgrade();
  // Quitting does not depend on the service: a forced upgrade closes the app even when there was
  // nothing to cancel.
  if (ForceUpgrade) engine::Application::Quit(0);
}

void RXSDKPoster::Reflect(engine::Class<RXSDKPoster>& type) {
  type.StaticField("ForceUpgrade", &ForceUpgrade)
      .Static("CheckForceUpgrade", &CheckForceUpgrade)
      .Static("StartCustomUpgrade", &StartCustomUpgrade)
      .Static("onCancelBtnClick", &onCancelBtnClick);
}
