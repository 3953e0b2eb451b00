/*
 * Passes scene marks and key/value entries from the game to the performance monitor's SDK object
 * and logs each call through GLog. The object is taken from GPMSDKMgr once, in the constructor,
 * and every operation uses that same one. Reflect and RegisterGPMMonitorTypes make the interface
 * and the class known to scripts.
 */
#include "sdk/services/GPMMonitorService.h"

#include "sdk/client/GLog.h"

namespace QSDK {

using RXSDK::GLog;

void IGPMMonitorService::Reflect(engine::Class<IGPMMonitorService>& type) {
  using Text = const std::string&;
  // AddSceneInfo and AddGlobalInfo each have a text and an int32_t form, so their plain address
  // would be ambiguous; Overload picks the form by its parameter types. Both forms go under one
  // script name.
  type.Method("OnSceneStart", &IGPMMonitorService::OnSceneStart)
      .Method("OnSceneLoadFinish", &IGPMMonitorService::OnSceneLoadFinish)
      .Method("OnSceneEnd", &IGPMMonitorService::OnSceneEnd)
      .Method("AddSceneInfo", engine::Overload<Text, Text>(&IGPMMonitorService::AddSceneInfo))
      .Method("AddSceneInfo", engine::Overload<Text, int32_t>(&IGPMMonitorService::AddSceneInfo))
      .Method("AddGlobalInfo", engine::Overload<Text, Text>(&IGPMMonitorService::AddGlobalInfo))
      .Method("AddGlobalInfo", engine::Overload<Text, int32_t>(&IGPMMonitorService::AddGlobalInfo))
      .Method("GetGraphicLevel", &IGPMMonitorService::GetGraphicLevel);
}

GPMMonitorService::GPMMonitorService() : _sdk(RXSDK::GPMSDKMgr::instance().SDK()) {
  GLog::LogInfo("GPMMonitorService Initialize");
}

void GPMMonitorService::OnSceneStart(const std::string& sceneName) {
  _sdk->LogSceneStart(sceneName);
  GLog::LogInfoFormat("OnSceneStart,sceneName:{0}", {sceneName});
}

void GPMMonitorService::OnSceneLoadFinish() {
  _sdk->LogSceneLoaded();
  GLog::LogInfo("OnSceneLoadFinish");
}

void GPMMonitorService::OnSceneEnd(bool isUpload) {
  // Only the monitor gets isUpload; the log line does not show it.
  _sdk->LogSceneEnd(isUpload);
  GLog::LogInfo("OnSceneEnd");
}

void GPMMonitorService::AddSceneInfo(const std::string& key, const std::string& value) {
  _sdk->LogSceneInfo(key, value);
  GLog::LogInfoFormat("AddSceneInfo:{{key:{0}, value:{1}}}", {key, value});
}

void GPMMonitorService::AddSceneInfo(const std::string& key, int32_t value) {
  _sdk->LogSceneInfo(key, value);
  // The monitor gets the number as int32_t; only the log needs it as text.
  GLog::LogInfoFormat("AddSceneInfo:{{key:{0}, value:{1}}}", {key, std::to_string(value)});
}

void GPMMonitorService::AddGlobalInfo(const std::string& key, const std::string& value) {
  _sdk->LogGlobalInfo(key, value);
  GLog::LogInfoFormat("AddGlobalInfo:{{key:{0}, value:{1}}}", {key, value});
}

void GPMMonitorService::AddGlobalInfo(const std::string& key, int32_t value) {
  _sdk->LogGlobalInfo(key, value);
  GLog::LogInfoFormat("AddGlobalInfo:{{key:{0}, value:{1}}}", {key, std::to_string(value)});
}

int32_t GPMMonitorService::GetGraphicLevel() {
  // Kept in a local so that the logged and the returned level come from one query.
  const int32_t level = _sdk->GraphicLevel();
  GLog::LogInfoFormat("GetGraphicLevel:{0}", {std::to_string(level)});
  return level;
}

void RegisterGPMMonitorTypes() {
  using engine::Register;
  Register<IGPMMonitorService, IService>("QSDK.IGPMMonitorService").Interface();
  Register<GPMMonitorService, IGPMMonitorService>("QSDK.GPMMonitorService");
}

}  // namespace QSDK
