#pragma once

#include <deque>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/SlotMap.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// One bundle that had to be downloaded when it was asked for.
class WebRequestTick : public engine::Object {
 public:
  static void Reflect(engine::Class<WebRequestTick>& type);

  /// Stamps it with the real time.
  void Init(std::string name);

  float startTick = 0;
  std::string resName;
};

/// Watches the bundles that are downloaded on demand. When more than `CostMaxCount` finish within `CostTotalTime`
/// seconds, the scripts' action "ActiveDownload" runs, once per process. It also reports the end of the prefetch,
/// once per installation, through "CompleteDownload".
class WebRequestTickMgr : public engine::Object {
 public:
  static void Reflect(engine::Class<WebRequestTickMgr>& type);
  static WebRequestTickMgr& Inst();

  static constexpr const char* kActiveDownload = "ActiveDownload";
  static constexpr const char* kCompleteDownload = "CompleteDownload";
  static constexpr const char* kCompleteKey = "bundleLoadComplete";

  void AddWebRequestTick(const std::string& name);
  /// Sets or replaces the action of a key.
  void SetFunc(const std::string& key, engine::Action<> action);
  /// Nothing for a key without an action.
  void CallFunc(const std::string& key);
  /// Once per frame, from the loader scheduler.
  void Update();
  void CallDownloadComplete();

  bool needCheck = true;
  int CostMaxCount = 10;
  float CostTotalTime = 4.0f;
  std::deque<engine::Ref<WebRequestTick>> tickQueue;
  std::deque<engine::Ref<WebRequestTick>> tickCach;
  engine::SlotMap<std::string, engine::Action<>> func;
};

}  // namespace pz::framework
