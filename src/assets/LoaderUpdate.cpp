/*
 * Paces loads and unloads tick by tick, steered by the flags on each LoadObjectBase. A requested
 * load enters the running list, or a waiting queue once the cap is reached; the tick polls the
 * running loads, marks the finished ones and starts waiting ones in their place. Delayed unloads
 * have a list, queue and cap of their own, and clearing an object's flag is enough to cancel one.
 * Loads, unloads and callbacks may call back into the scheduler during a tick, so the walks
 * tolerate lists that change under them.
 */
#include "assets/LoaderUpdate.h"

#include <algorithm>

#include "assets/WebRequestTickMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"

namespace pz::framework {
namespace {

/// Runs a one-shot action and clears it afterwards, so that one set from inside it never runs.
void RunOnce(engine::Action<>& action) {
  // The copy keeps the callable alive if the action replaces its own slot while it runs.
  const engine::Action<> running = action;
  engine::LogFailures([&] { running(); });
  action = nullptr;
}

}  // namespace

void LoadObjectBase::Reflect(engine::Class<LoadObjectBase>& type) {
  // The pointers to virtual methods still dispatch, so a call by name reaches the subclass's
  // override.
  type.Field("name", &LoadObjectBase::name)
      .Field("isAsync", &LoadObjectBase::isAsync)
      .Field("isLoading", &LoadObjectBase::isLoading)
      .Field("isLoadDone", &LoadObjectBase::isLoadDone)
      .Field("isUnLoading", &LoadObjectBase::isUnLoading)
      .Field("isUnLoadDone", &LoadObjectBase::isUnLoadDone)
      .Field("unLoadDelayTime", &LoadObjectBase::unLoadDelayTime)
      .Method("CheckLoading", &LoadObjectBase::CheckLoading)
      .Method("LoadAsync", &LoadObjectBase::LoadAsync)
      .Method("LoadSync", &LoadObjectBase::LoadSync)
      .Method("UnLoadAsset", &LoadObjectBase::UnLoadAsset);
}

void LoaderUpdate::Reflect(engine::Class<LoaderUpdate>& type) {
  // The two waiting queues are not registered, so reflection affects them only through the
  // methods.
  type.StaticProperty("Inst", &LoaderUpdate::Inst)
      .Field("loadingObjs", &LoaderUpdate::loadingObjs)
      .Field("unloadingObjs", &LoaderUpdate::unloadingObjs)
      .Field("m_callback", &LoaderUpdate::m_callback)
      .Field("m_loadFinishCallback", &LoaderUpdate::m_loadFinishCallback)
      .Field("maxLoadObjCount", &LoaderUpdate::maxLoadObjCount)
      .Field("maxUnLoadObjCount", &LoaderUpdate::maxUnLoadObjCount)
      .Field("checkTime", &LoaderUpdate::checkTime)
      .Field("cur_checkTime", &LoaderUpdate::cur_checkTime)
      .Field("unload_log_num", &LoaderUpdate::unload_log_num)
      .Method("Update", &LoaderUpdate::Update)
      .Method("AddLoadObject", &LoaderUpdate::AddLoadObject)
      .Method("AddToLoadingList", &LoaderUpdate::AddToLoadingList)
      .Method("AddUnLoadObject", &LoaderUpdate::AddUnLoadObject)
      .Method("RemoveUnLoadObject", &LoaderUpdate::RemoveUnLoadObject)
      .Method("CheckUnloadFinish", &LoaderUpdate::CheckUnloadFinish)
      .Method("AddLoadFinishCallBack", &LoaderUpdate::AddLoadFinishCallBack)
      .Method("AddUnLoadFinishCallBack", &LoaderUpdate::AddUnLoadFinishCallBack)
      .Method("SetMaxLoadObjCount", &LoaderUpdate::SetMaxLoadObjCount)
      .Method("SetMaxUnLoadObjCount", &LoaderUpdate::SetMaxUnLoadObjCount)
      .Method("SetAllUnLoadingDelayTime", &LoaderUpdate::SetAllUnLoadingDelayTime)
      .Method("ClearUnLoadList", &LoaderUpdate::ClearUnLoadList)
      .Method("ClearReadyLoadList", &LoaderUpdate::ClearReadyLoadList)
      .Method("ClearLogNum", &LoaderUpdate::ClearLogNum);
}

LoaderUpdate& LoaderUpdate::Inst() { return engine::Singleton<LoaderUpdate>(); }

void LoaderUpdate::Update() {
  // Loads go first, so a delayed unload that a load's callback puts in a free slot is already
  // counted down in this tick.
  LoadingUpdate();
  UnLoadingUpdate();
  WebRequestTickMgr::Inst().Update();
}

void LoaderUpdate::AddLoadObject(LoadObjectBase& object) {
  if (object.isLoading || object.isLoadDone) return;
  // Loading again cancels a pending unload: the entry stays listed until UnLoadingUpdate sweeps
  // out those with the flag cleared.
  object.isUnLoading = false;
  object.isLoading = true;
  if (static_cast<int>(loadingObjs.size()) < maxLoadObjCount) {
    AddToLoadingList(object);
  } else {
    readyloadObjes.emplace_back(object);
  }
}

void LoaderUpdate::AddToLoadingList(LoadObjectBase& object) {
  // Holds the object through its own start, which may run code that drops other references to it.
  // Synchronous loads are listed too and are marked done by a later check, not here.
  const engine::Ref<LoadObjectBase> keep(object);
  // A load that fails to start finishes as failed at the next check, so it is listed all the same.
  engine::LogFailures([&] { object.isAsync ? object.LoadAsync() : object.LoadSync(); });
  loadingObjs.push_back(keep);
}

void LoaderUpdate::LoadingUpdate() {
  cur_checkTime += engine::Time::UnscaledDeltaTime();
  if (cur_checkTime > checkTime) {
    CollectFinishedLoads();
    // Subtracts one period instead of resetting, so the surplus carries over. With a period of
    // 0.1, a frame of 0.25 makes one check and leaves 0.15, which triggers another check on the
    // next frame.
    cur_checkTime -= checkTime;
  }
  // False means loads are still queued, so the finish action has to wait even if the running list
  // is empty.
  if (!StartWaitingLoads()) return;
  if (m_loadFinishCallback && loadingObjs.empty()) RunOnce(m_loadFinishCallback);
}

void LoaderUpdate::CollectFinishedLoads() {
  // Callbacks may start loads, which go to the end; the walk goes from there to the front.
  for (size_t index = loadingObjs.size(); index-- > 0;) {
    // A callback may have shortened the list below the index; the walk then goes on down until it
    // is in range again.
    if (index >= loadingObjs.size()) continue;
    const engine::Ref<LoadObjectBase> object = loadingObjs[index];
    bool finished = false;
    // If the check throws, `finished` stays false and the load is polled again at the next check.
    engine::LogFailures([&] { finished = object->CheckLoading(); });
    if (!finished) continue;
    object->isLoading = false;
    object->isLoadDone = true;
    // Searched afresh, because callbacks run inside CheckLoading may have moved or removed the
    // entry.
    const auto found = std::find(loadingObjs.begin(), loadingObjs.end(), object);
    if (found != loadingObjs.end()) loadingObjs.erase(found);
  }
}

bool LoaderUpdate::StartWaitingLoads() {
  while (!readyloadObjes.empty()) {
    // Loads that wait for their dependencies would hold the slots that those need for ever.
    const bool allWaiting = std::ranges::all_of(
        loadingObjs, [](const engine::Ref<LoadObjectBase>& object) { return object->IsWaitingForDependency(); });
    // Tested again after each start. With a cap of 10 and ten loads all waiting, an eleventh
    // starts; if that one is not waiting itself, the loop stops there. An empty list counts as all
    // waiting, so one load gets through even with a cap of 0.
    if (static_cast<int>(loadingObjs.size()) >= maxLoadObjCount && !allWaiting) return false;
    const engine::Ref<LoadObjectBase> next = readyloadObjes.front();
    readyloadObjes.pop_front();
    AddToLoadingList(*next);
  }
  return true;
}

void LoaderUpdate::AddUnLoadObject(LoadObjectBase& object) {
  if (object.isLoading || object.isUnLoading) return;
  object.isUnLoading = true;
  if (object.unLoadDelayTime <= 0) {
    // The flags are final before UnLoadAsset runs, so code it calls sees the unload as done. This
    // path takes no slot and leaves the finish action to the next tick or to CheckUnloadFinish.
    object.isUnLoading = false;
    object.isUnLoadDone = true;
    object.UnLoadAsset();
    return;
  }
  ++unload_log_num;
  if (static_cast<int>(unloadingObjs.size()) < maxUnLoadObjCount) {
    unloadingObjs.emplace_back(object);
  } else {
    unloadReadyloadObjs.emplace_back(object);
  }
}

void LoaderUpdate::RemoveUnLoadObject(LoadObjectBase& object) {
  // Only the flag changes; the list entry goes at the next sweep.
  if (!object.isUnLoadDone && object.isUnLoading) object.isUnLoading = false;
}

void LoaderUpdate::UnLoadingUpdate() {
  if (!unloadingObjs.empty()) {
    CountDownUnloads();
    std::erase_if(unloadingObjs, [](const engine::Ref<LoadObjectBase>& object) { return !object->isUnLoading; });
    std::erase_if(unloadReadyloadObjs, [](const engine::Ref<LoadObjectBase>& object) { return !object->isUnLoading; });
  }
  // Queued unloads do not count down. With a cap of 1, three unloads of 5 seconds each take about
  // 15 seconds in all.
  while (!unloadReadyloadObjs.empty()) {
    if (static_cast<int>(unloadingObjs.size()) >= maxUnLoadObjCount) return;
    unloadingObjs.push_back(unloadReadyloadObjs.front());
    unloadReadyloadObjs.pop_front();
  }
  if (m_callback && unloadingObjs.empty()) RunOnce(m_callback);
}

void LoaderUpdate::CountDownUnloads() {
  const float delta = engine::Time::UnscaledDeltaTime();
  // Unload steps may queue further unloads, which go to the end.
  for (size_t index = unloadingObjs.size(); index-- > 0;) {
    if (index >= unloadingObjs.size()) continue;
    const engine::Ref<LoadObjectBase> object = unloadingObjs[index];
    object->unLoadDelayTime -= delta;
    if (object->unLoadDelayTime > 0 || !object->isUnLoading) continue;
    object->isUnLoading = false;
    object->isUnLoadDone = true;
    // Erased before UnLoadAsset, while the index is still known to be right; the unload may change
    // the list.
    unloadingObjs.erase(unloadingObjs.begin() + static_cast<std::ptrdiff_t>(index));
    engine::LogFailures([&] { object->UnLoadAsset(); });
  }
}

void LoaderUpdate::CheckUnloadFinish() {
  // Called outside the tick, so unloads may still be queued behind an empty running list; both
  // have to be empty.
  if (m_callback && unloadingObjs.empty() && unloadReadyloadObjs.empty()) RunOnce(m_callback);
}

void LoaderUpdate::SetAllUnLoadingDelayTime(float seconds) {
  // Zero does not unload at once: the next ticks do, within the cap. With a cap of 1, three
  // pending unloads take three ticks.
  for (const auto& object : unloadingObjs) object->unLoadDelayTime = seconds;
  for (const auto& object : unloadReadyloadObjs) object->unLoadDelayTime = seconds;
}

void LoaderUpdate::ClearUnLoadList() {
  // The references are dropped without a call to UnLoadAsset.
  unloadingObjs.clear();
  unloadReadyloadObjs.clear();
}

}  // namespace pz::framework
