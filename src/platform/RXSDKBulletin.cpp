/*
 * Forwards bulletin requests to the bulletin service and filters its replies. Both overloads end
 * in the one that takes a config.
 */
#include "platform/RXSDKBulletin.h"

#include "sdk/services/Facades.h"

void RXSDKBulletin::FetchBulletins(int32_t Scene, const Callback& callBack) {
  FetchBulletins(engine::New<QSDK::BulletinConfig>(Scene), callBack);
}

void RXSDKBulletin::FetchBulletins(const engine::Ref<QSDK::BulletinConfig>& bulletinConfig, const Callback& callBack) {
  const engine::Ref<QSDK::IBulletinService> bulletins = QSDK::Bulletin::Service();
  // Without a service the request ends quietly and the callback is never called.
  if (!bulletins) return;
  // The callback is captured by copy, because the reply may come after the caller's reference has
  // gone.
  bulletins->FetchBulletins(
      bulletinConfig, [callBack](const engine::Ref<QSDK::Result>& result, const engine::Ref<QSDK::BulletinInfo>& info) {
        if (result->IsSuccess() && callBack) callBack(info);
      });
}

void RXSDKBulletin::Reflect(engine::Class<RXSDKBulletin>& type) {
  using Config = const engine::Ref<QSDK::BulletinConfig>&;
  // Both overloads share one script name, so Overload must spell out which signature each binding
  // means.
  type.Static("FetchBulletins", engine::Overload<int32_t, const Callback&>(&RXSDKBulletin::FetchBulletins))
      .Static("FetchBulletins", engine::Overload<Config, const Callback&>(&RXSDKBulletin::FetchBulletins));
}
