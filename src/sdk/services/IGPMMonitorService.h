/*
 * Declares what the game can tell the performance monitor, scene marks and key/value entries, and
 * the one thing it can ask of it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Class.h"
#include "sdk/client/GPM.h"
#include "sdk/services/IService.h"

namespace QSDK {

class IGPMMonitorService : public IService {
 public:
  static void Reflect(engine::Class<IGPMMonitorService>& type);

  virtual void OnSceneStart(const std::string& sceneName) = 0;
  virtual void OnSceneLoadFinish() = 0;
  virtual void OnSceneEnd(bool isUpload) = 0;
  virtual void AddSceneInfo(const std::string& key, const std::string& value) = 0;
  // The type of the value picks the overload: 5 goes to this form, "5" to the text form, since a
  // string literal converts to std::string.
  virtual void AddSceneInfo(const std::string& key, int32_t value) = 0;
  virtual void AddGlobalInfo(const std::string& key, const std::string& value) = 0;
  virtual void AddGlobalInfo(const std::string& key, int32_t value) = 0;
  /// The graphic level that the performance monitor recommends.
  virtual int32_t GetGraphicLevel() = 0;
};

}  // namespace QSDK
