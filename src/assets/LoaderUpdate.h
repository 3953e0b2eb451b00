#pragma once

#include <deque>
#include <vector>

#include "assets/LoadObjectBase.h"
#include "engine/base/Callback.h"

namespace pz::framework {

/// Paces loads and unloads: so many loads at a time, checked on a fixed period, and so many delayed unloads at a time.
/// The boot component ticks it. When every running load waits for a dependency, the next waiting load starts whatever
/// the cap, since it may be that dependency.
class LoaderUpdate : public engine::Object {
 public:
  static void Reflect(engine::Class<LoaderUpdate>& type);
  static LoaderUpdate& Inst();

  void Update();

  /// Starts the load or queues it, unless it is running or done.
  void AddLoadObject(LoadObjectBase& object);
  /// Starts it whatever the cap.
  void AddToLoadingList(LoadObjectBase& object);
  /// Without a delay the unload happens inside the call. A delay counts down once the unload has a slot.
  void AddUnLoadObject(LoadObjectBase& object);
  /// Cancels a pending unload.
  void RemoveUnLoadObject(LoadObjectBase& object);

  /// Replaces the one-shot action for when no load is running.
  void AddLoadFinishCallBack(engine::Action<> action) { m_loadFinishCallback = std::move(action); }
  /// Replaces the one-shot action for when no unload is pending.
  void AddUnLoadFinishCallBack(engine::Action<> action) { m_callback = std::move(action); }
  /// Runs the unload's one-shot action now when no unload is pending.
  void CheckUnloadFinish();

  void SetMaxLoadObjCount(int count) { maxLoadObjCount = count; }
  void SetMaxUnLoadObjCount(int count) { maxUnLoadObjCount = count; }
  void SetAllUnLoadingDelayTime(float seconds);
  void ClearUnLoadList();
  /// Forgets the *unloads* that wait for a slot.
  void ClearReadyLoadList() { unloadReadyloadObjs.clear(); }
  void ClearLogNum() { unload_log_num = 0; }

  std::vector<engine::Ref<LoadObjectBase>> loadingObjs;
  std::deque<engine::Ref<LoadObjectBase>> readyloadObjes;
  std::vector<engine::Ref<LoadObjectBase>> unloadingObjs;
  std::deque<engine::Ref<LoadObjectBase>> unloadReadyloadObjs;
  engine::Action<> m_callback;
  engine::Action<> m_loadFinishCallback;
  int maxLoadObjCount = 10;
  int maxUnLoadObjCount = 1;
  float checkTime = 0.1f;
  float cur_checkTime = 0;
  /// Delayed unloads since ClearLogNum.
  int unload_log_num = 0;

 private:
  void LoadingUpdate();
  void CollectFinishedLoads();
  /// False when the cap stops it.
  bool StartWaitingLoads();
  void UnLoadingUpdate();
  void CountDownUnloads();
};

}  // namespace pz::framework
