#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace RXSDK {

/// The entry points of the performance monitor's native library, looked up by name on first use. The library is
/// the setting `gpmLibrary` (default "libgpm.so"); without it every call does nothing and the graphics level is 0.
class GPMCXXBridge {
 public:
  static constexpr std::string_view libname = "gpm";

  static bool IsLoaded();
  static void LogSceneStart(std::string_view type, std::string_view name);
  static void LogSceneLoaded(std::string_view type, std::string_view name);
  static void LogSceneEnd(std::string_view type, std::string_view name, bool isUpload);
  static void LogFrameEnd();
  static void LogCPUUsage();
  static void LogMemoryUsage();
  static void LogGlobalInfo(std::string_view type, std::string_view key, std::string_view value);
  static void LogGlobalInfo(std::string_view type, std::string_view key, int32_t value);
  static void LogGlobalInfo(std::string_view type, std::string_view key);
  static void LogSceneInfo(std::string_view type, std::string_view name, std::string_view key, std::string_view value);
  static void LogSceneInfo(std::string_view type, std::string_view name, std::string_view key, int32_t value);
  static void LogSceneInfo(std::string_view type, std::string_view name, std::string_view key);
  static int32_t RequestGraphicLevel();
};

/// Opens and closes monitored scenes, and marks the end of every frame while one is open.
class GPMMonitor : public engine::Component {
 public:
  static void Reflect(engine::Class<GPMMonitor>& type);

  static inline const std::string gameType = "game_scene";

  /// Closes an open scene first, with its upload.
  void LogSceneStart(const std::string& sceneName);
  void LogSceneLoaded();
  void LogSceneEnd(bool isUpload);
  void LogSceneInfo(std::string_view key);
  void LogSceneInfo(std::string_view key, std::string_view value);
  void LogSceneInfo(std::string_view key, int32_t value);
  static void LogGlobalInfo(std::string_view key);
  static void LogGlobalInfo(std::string_view key, std::string_view value);
  static void LogGlobalInfo(std::string_view key, int32_t value);

  bool IsSceneOpen() const { return frameEnds_.IsRunning(); }

  std::string currentScene;

 private:
  engine::Routine MarkFrameEnds();

  engine::RoutineHandle frameEnds_;
};

class GPMGlobalInfo {
 public:
  static void Init();
};

class GPMGraphicLevel {
 public:
  static int32_t RequestGraphicLevel() { return GPMCXXBridge::RequestGraphicLevel(); }
};

/// The module object of the monitoring service.
class BaseGPMSDK : public engine::Object {
 public:
  static void Reflect(engine::Class<BaseGPMSDK>& type);

  /// Records the device's facts, asks for the graphics level and makes the persistent object "GPMMonitor".
  BaseGPMSDK();

  int32_t GraphicLevel() const { return GPMGraphicLevel::RequestGraphicLevel(); }
  void LogSceneStart(const std::string& sceneName);
  void LogSceneLoaded();
  void LogSceneEnd(bool isUpload);
  void LogSceneInfo(std::string_view key, std::string_view value);
  void LogSceneInfo(std::string_view key, int32_t value);
  void LogGlobalInfo(std::string_view key, std::string_view value) { GPMMonitor::LogGlobalInfo(key, value); }
  void LogGlobalInfo(std::string_view key, int32_t value) { GPMMonitor::LogGlobalInfo(key, value); }

  engine::Handle<GPMMonitor> monitor;
};

class GPMSDKMgr : public engine::Object {
 public:
  static void Reflect(engine::Class<GPMSDKMgr>& type);

  static GPMSDKMgr& instance();
  const engine::Ref<BaseGPMSDK>& SDK() const;
};

}  // namespace RXSDK
