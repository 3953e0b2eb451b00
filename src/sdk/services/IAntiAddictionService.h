#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"
#include "sdk/services/RealNameTypes.h"

namespace QSDK {

/// The anti-addiction service, as the facade `AntiAddiction` gives it. The Android side's decisions (reminders,
/// limits, curfews, forced log-off) arrive as status events; only the instance made last hears them, since each new
/// one takes over the status listener.
class IAntiAddictionService : public IService {
 public:
  static void Reflect(engine::Class<IAntiAddictionService>& type);

  engine::Event<Ref<AntiAddictionInfo>> AntiAddictionStatusEvent;
  /// Switches the Android side's own alerts on or off.
  virtual void EnableAlert(bool value) = 0;
  virtual void FetchLatestAntiAddictionStatus(AntiAddictionStatusEventHandler callback) = 0;
  virtual void FetchServiceAntiAddictionStatus(AntiAddictionStatusEventHandler callback) = 0;
};

/// What the status listener tells.
class IAntiAddictionStatusListener {
 public:
  virtual ~IAntiAddictionStatusListener() = default;
  virtual void onChangedCallback(const Ref<AntiAddictionInfo>& info) = 0;
};

}  // namespace QSDK
