#include "sdk/services/ComplianceService.h"

#include "sdk/services/AntiAddictionService.h"
#include "sdk/services/InstallPopupService.h"
#include "sdk/services/PrivacyService.h"
#include "sdk/services/ProtocolService.h"
#include "sdk/services/RealNameService.h"

namespace QSDK {

ComplianceService::ComplianceService()
    : _antiAddictionService(engine::New<AntiAddictionService>()),
      _privacyService(engine::New<PrivacyService>()),
      _protocolService(engine::New<ProtocolService>()),
      _realnameService(engine::New<RealNameService>()),
      _installPopupService(engine::New<InstallPopupService>()) {}

void IComplianceService::Reflect(engine::Class<IComplianceService>& type) {
  type.Interface()
      .Property("AntiAddiction", &IComplianceService::AntiAddiction)
      .Property("Privacy", &IComplianceService::Privacy)
      .Property("Protocol", &IComplianceService::Protocol)
      .Property("InstallPopup", &IComplianceService::InstallPopup)
      .Property("RealName", &IComplianceService::RealName);
}

void RegisterComplianceTypes() {
  engine::Register<IComplianceService, IService>("QSDK.IComplianceService");
  engine::Register<ComplianceService, IComplianceService>("QSDK.ComplianceService");
}

}  // namespace QSDK
