#include "sdk/services/ABTestService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"

namespace QSDK {

void ABTestService::Reflect(engine::Class<ABTestService>& type) {
  type.Method("RegisterExperiment", &ABTestService::RegisterExperiment)
      .Method("GetExperimentValue", &ABTestService::GetExperimentValue);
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

}  // namespace QSDK
