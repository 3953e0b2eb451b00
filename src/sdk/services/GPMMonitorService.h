#pragma once

#include <cstdint>
#include <string>
#include "engine/reflect/Class.h"
#include "sdk/client/GPM.h"
#include "sdk/services/IGPMMonitorService.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// Scene marks and key/value information for the native performance monitor. Each operation forwards first, then
/// writes its line.
class GPMMonitorService final : public IGPMMonitorService {
 public:
  GPMMonitorService();

  void OnSceneStart(const std::string& sceneName) override;
  void OnSceneLoadFinish() override;
  void OnSceneEnd(bool isUpload) override;
  void AddSceneInfo(const std::string& key, const std::string& value) override;
  void AddSceneInfo(const std::string& key, int32_t value) override;
  void AddGlobalInfo(const std::string& key, const std::string& value) override;
  void AddGlobalInfo(const std::string& key, int32_t value) override;
  int32_t GetGraphicLevel() override;

 private:
  Ref<RXSDK::BaseGPMSDK> _sdk;
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterGPMMonitorTypes();

}  // namespace QSDK
