#pragma once

#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

class IABTestService : public IService {
 public:
  static void Reflect(engine::Class<IABTestService>& type);

  /// False when the Android side does not answer.
  virtual bool RegisterExperiment(const Text& key, const Text& defaultValue, const Text& owner, const Text& description,
                                  bool isBindUser) = 0;
  /// "" when the Android side does not answer.
  virtual std::string GetExperimentValue(const Text& key, bool withExposure) = 0;
};

}  // namespace QSDK
