#pragma once

#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"

namespace QSDK {

class IAntiAddictionService;
class IPrivacyService;
class IProtocolService;
class IInstallPopupService;
class IRealNameService;

/// The compliance bundle, as the facade `Compliance` gives it: one service of each compliance area, its own and not
/// the registry's. Making it registers every area again and takes over the status and pop-up listeners.
class IComplianceService : public IService {
 public:
  static void Reflect(engine::Class<IComplianceService>& type);

  virtual Ref<IAntiAddictionService> AntiAddiction() = 0;
  virtual Ref<IPrivacyService> Privacy() = 0;
  virtual Ref<IProtocolService> Protocol() = 0;
  virtual Ref<IInstallPopupService> InstallPopup() = 0;
  virtual Ref<IRealNameService> RealName() = 0;
};

}  // namespace QSDK
