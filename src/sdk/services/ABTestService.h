#pragma once

#include "engine/reflect/Class.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/IABTestService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// A/B experiments, through the client layer's synchronous questions.
class ABTestService final : public IABTestService {
 public:
  ABTestService();

  bool RegisterExperiment(const Text& key, const Text& defaultValue, const Text& owner, const Text& description,
                          bool isBindUser) override;
  /// An empty key is logged as an error and asked all the same.
  std::string GetExperimentValue(const Text& key, bool withExposure) override;

 private:
  Ref<RXSDK::MainSDK> _qsdk;
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterABTestTypes();

}  // namespace QSDK
