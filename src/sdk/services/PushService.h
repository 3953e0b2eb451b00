#pragma once

#include "sdk/client/Modules.h"
#include "sdk/services/IPushService.h"

namespace QSDK {

class PushService final : public IPushService {
 public:
  static void Reflect(engine::Class<PushService>& type);

  /// Makes the service's own push module, which registers with the Android side.
  PushService();

  void SendNotification(const Ref<Notification>& notification, SendNotificationDelegate callback) override;
  void RemoveNotification(const Text& identifier) override;
  void RemoveAllNotification() override;
  bool AreNotificationEnabled() override;
  void EnableNotification(bool showDialog) override;

  Ref<RXSDK::BasePushSDK> _pushSDK;
};

struct PushInnerTools {
  /// A success always reads "Success"; a failure keeps the reply's five fields.
  static Ref<Result> ConvertPushError(const RXSDK::CallbackResult& result);
};

/// Registers the service, its records and enumerations.
void RegisterPushTypes();

}  // namespace QSDK
