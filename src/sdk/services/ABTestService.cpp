#include "sdk/services/ABTestService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"

namespace QSDK {

void IABTestService::Reflect(engine::Class<IABTestService>& type) {
  type.Method("RegisterExperiment", &IABTestService::RegisterExperiment)
      .Method("GetExperimentValue", &IABTestService::GetExperimentValue);
}

ABTestService::ABTestService() : _qsdk(RXSDK::RXSDKMgr::instance().SDK) {}

bool ABTestService::RegisterExperiment(const Text& key, const Text& defaultValue, const Text& owner,
                                       const Text& description, bool isBindUser) {
  return _qsdk->SdkRegisterExperiment(key, description, owner, defaultValue, isBindUser);
}

std::string ABTestService::GetExperimentValue(const Text& key, bool withExposure) {
  if (!key || key->empty()) RXSDK::GLog::LogError("Experiment key is null.");
  return _qsdk->SdkGetExperimentValue(key, withExposure);
}

void RegisterABTestTypes() {
  using engine::Register;
  Register<IABTestService, IService>("QSDK.IABTestService").Interface();
  Register<ABTestService, IABTestService>("QSDK.ABTestService");
}

}  // namespace QSDK
