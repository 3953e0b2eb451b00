#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/services/IAntiAddictionService.h"
#include "sdk/services/IComplianceService.h"
#include "sdk/services/IInstallPopupService.h"
#include "sdk/services/IPrivacyService.h"
#include "sdk/services/IProtocolService.h"
#include "sdk/services/IRealNameService.h"

namespace QSDK {

/// The compliance bundle, with its own instance of each compliance service, made in this order: anti-addiction,
/// privacy, user agreement, real name, install pop-up.
class ComplianceService final : public IComplianceService {
 public:
  ComplianceService();
  Ref<IAntiAddictionService> AntiAddiction() override { return _antiAddictionService; }
  Ref<IPrivacyService> Privacy() override { return _privacyService; }
  Ref<IProtocolService> Protocol() override { return _protocolService; }
  Ref<IInstallPopupService> InstallPopup() override { return _installPopupService; }
  Ref<IRealNameService> RealName() override { return _realnameService; }

 private:
  Ref<IAntiAddictionService> _antiAddictionService;
  Ref<IPrivacyService> _privacyService;
  Ref<IProtocolService> _protocolService;
  Ref<IRealNameService> _realnameService;
  Ref<IInstallPopupService> _installPopupService;
};

void RegisterComplianceTypes();

}  // namespace QSDK
