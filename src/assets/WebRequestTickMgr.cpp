/*
 * Counts on-demand downloads in a sliding time window and runs script actions registered by key.
 * AddWebRequestTick appends a stamped record to a queue; Update compares the queue's size with the
 * limit, then moves old records to a pool from which later downloads are served. Passing the limit
 * ends the watch. The end of the prefetch is reported separately and remembered in the
 * preferences.
 */
#include "assets/WebRequestTickMgr.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/Preferences.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"

namespace pz::framework {

void WebRequestTick::Reflect(engine::Class<WebRequestTick>& type) {
  type.Field("startTick", &WebRequestTick::startTick)
      .Field("resName", &WebRequestTick::resName)
      .Method("Init", &WebRequestTick::Init);
}

void WebRequestTick::Init(std::string name) {
  startTick = engine::Time::RealtimeSinceStartup();
  resName = std::move(name);
}

void WebRequestTickMgr::Reflect(engine::Class<WebRequestTickMgr>& type) {
  type.StaticProperty("Inst", &WebRequestTickMgr::Inst)
      .Field("needCheck", &WebRequestTickMgr::needCheck)
      .Field("CostMaxCount", &WebRequestTickMgr::CostMaxCount)
      .Field("CostTotalTime", &WebRequestTickMgr::CostTotalTime)
      .Method("AddWebRequestTick", &WebRequestTickMgr::AddWebRequestTick)
      .Method("SetFunc", &WebRequestTickMgr::SetFunc)
      .Method("CallFunc", &WebRequestTickMgr::CallFunc)
      .Method("Update", &WebRequestTickMgr::Update)
      .Method("CallDownloadComplete", &WebRequestTickMgr::CallDownloadComplete);
}

WebRequestTickMgr& WebRequestTickMgr::Inst() { return engine::Singleton<WebRequestTickMgr>(); }

void WebRequestTickMgr::AddWebRequestTick(const std::string& name) {
  engine::Ref<WebRequestTick> tick;
  if (tickCach.empty()) {
    tick = engine::New<WebRequestTick>();
  } else {
    tick = tickCach.front();
    tickCach.pop_front();
  }
  tick->Init(name);
  tickQueue.push_back(tick);
}

void WebRequestTickMgr::SetFunc(const std::string& key, engine::Action<> action) { func[key] = std::move(action); }

void WebRequestTickMgr::CallFunc(const std::string& key) {
  // Runs a copy, so an action that calls SetFunc for its own key does not replace the callable
  // being executed.
  const engine::Action<> action = func.Get(key);
  if (action) action();
}

void WebRequestTickMgr::Update() {
  if (!needCheck) return;
  if (static_cast<int>(tickQueue.size()) > CostMaxCount) {
    // Cleared before the action runs, so the alarm cannot repeat on the next frame. With the
    // default limit of 10, the eleventh queued record sets it off.
    needCheck = false;
    engine::LogFailures([&] { CallFunc(kActiveDownload); });
  }
  const float now = engine::Time::RealtimeSinceStartup();
  // Records are queued in time order, so the loop can stop at the first recent one. With 4
  // seconds, a record stamped 12.0 leaves once the clock is past 16.0.
  while (!tickQueue.empty() && now - tickQueue.front()->startTick > CostTotalTime) {
    tickCach.push_back(tickQueue.front());
    tickQueue.pop_front();
  }
}

void WebRequestTickMgr::CallDownloadComplete() {
  if (engine::Preferences::GetInt(kCompleteKey) != 0) return;
  // Stored before the action runs, so an action that fails is not run again by a later call.
  engine::Preferences::SetInt(kCompleteKey, 1);
  CallFunc(kCompleteDownload);
}

}  // namespace pz::framework
