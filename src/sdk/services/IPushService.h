#pragma once

#include "engine/base/Callback.h"
#include "sdk/services/IService.h"
#include "sdk/services/PushRecords.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// The result and the identifier that the Android side gave the notification.
using SendNotificationDelegate = engine::Action<Ref<Result>, Text>;

/// Local notifications on the device.
class IPushService : public IService {
 public:
  static void Reflect(engine::Class<IPushService>& type);

  /// Schedules the notification by its clock and answers once. One that lacks its content, or a timed one that
  /// lacks the time or date its kind needs, is answered at once with PushLackOfParametersError; a `UserInfo` that is
  /// no JSON with PushJsonConvertError. The delegate must be given.
  virtual void SendNotification(const Ref<Notification>& notification, SendNotificationDelegate callback) = 0;
  virtual void RemoveNotification(const Text& identifier) = 0;
  virtual void RemoveAllNotification() = 0;
  /// False when the Android side does not answer.
  virtual bool AreNotificationEnabled() = 0;
  virtual void EnableNotification(bool showDialog) = 0;
};

}  // namespace QSDK
