/*
 * Records the page's animation requests as closures and replays them later against the graph's
 * manager. Each request is stamped with the current batch number and put in one of two queues.
 * WillDispatchViewUpdates closes the batch by raising that number and schedules one drain per
 * queue, and ExecuteAllOperations pops operations until it meets a later batch. Separately from
 * the queues, a frame listener lets the manager advance running animations. The destroyed flag
 * stops both the drains and the creation of a new manager.
 */
#include "reacthost/views/animated/HostAnimatedModule.h"

#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/animated/AnimatedNode.h"
#include "reacthost/views/animated/HostAnimatedNodesManager.h"

namespace reacthost {
namespace {

using engine::Value;
using Manager = HostAnimatedNodesManager;

int32_t Tag(double number) { return AnimatedConfig::Truncate(number); }

}  // namespace

void HostAnimatedModule::Reflect(engine::Class<HostAnimatedModule>& type) {
  // Each "ReactMethod" mark follows the method it belongs to. GetValue is not listed, so this
  // table does not offer it to the page.
  type.NotConstructible()
      .Method("createAnimatedNode", &HostAnimatedModule::createAnimatedNode)
      .With("ReactMethod")
      .Method("startListeningToAnimatedNodeValue", &HostAnimatedModule::startListeningToAnimatedNodeValue)
      .With("ReactMethod")
      .Method("stopListeningToAnimatedNodeValue", &HostAnimatedModule::stopListeningToAnimatedNodeValue)
      .With("ReactMethod")
      .Method("connectAnimatedNodes", &HostAnimatedModule::connectAnimatedNodes)
      .With("ReactMethod")
      .Method("disconnectAnimatedNodes", &HostAnimatedModule::disconnectAnimatedNodes)
      .With("ReactMethod")
      .Method("startAnimatingNode", &HostAnimatedModule::startAnimatingNode)
      .With("ReactMethod")
      .Method("stopAnimation", &HostAnimatedModule::stopAnimation)
      .With("ReactMethod")
      .Method("setAnimatedNodeValue", &HostAnimatedModule::setAnimatedNodeValue)
      .With("ReactMethod")
      .Method("setAnimatedNodeOffset", &HostAnimatedModule::setAnimatedNodeOffset)
      .With("ReactMethod")
      .Method("flattenAnimatedNodeOffset", &HostAnimatedModule::flattenAnimatedNodeOffset)
      .With("ReactMethod")
      .Method("extractAnimatedNodeOffset", &HostAnimatedModule::extractAnimatedNodeOffset)
      .With("ReactMethod")
      .Method("connectAnimatedNodeToView", &HostAnimatedModule::connectAnimatedNodeToView)
      .With("ReactMethod")
      .Method("disconnectAnimatedNodeFromView", &HostAnimatedModule::disconnectAnimatedNodeFromView)
      .With("ReactMethod")
      .Method("restoreDefaultValues", &HostAnimatedModule::restoreDefaultValues)
      .With("ReactMethod")
      .Method("dropAnimatedNode", &HostAnimatedModule::dropAnimatedNode)
      .With("ReactMethod")
      .Method("addAnimatedEventToView", &HostAnimatedModule::addAnimatedEventToView)
      .With("ReactMethod")
      .Method("removeAnimatedEventFromView", &HostAnimatedModule::removeAnimatedEventFromView)
      .With("ReactMethod")
      .Method("addListener", &HostAnimatedModule::addListener)
      .With("ReactMethod")
      .Method("removeListeners", &HostAnimatedModule::removeListeners)
      .With("ReactMethod")
      .Method("setFrameRate", &HostAnimatedModule::setFrameRate)
      .With("ReactMethod");
}

void HostAnimatedModule::AnimatedNodeFrameListener::Do() {
  // Calling an empty std::function would throw, hence the test.
  if (runUpdates) runUpdates(HostUtils::GetTimeStamp());
}

HostAnimatedModule::HostAnimatedModule(ZevHost* context) : context(context) {
  // Without a context there is no frame listener, and GetNodesManager returns null.
  if (!context) return;
  context->AddFrameIdleListener(
      engine::New<AnimatedNodeFrameListener>([module = engine::Handle<HostAnimatedModule>(this)](int64_t frameTime) {
        // The listener belongs to the context and may be called after the module is gone, so it
        // holds a handle and tests it at each call.
        if (!module) return;
        // Advancing animations may call back into the page and reach Destroy. These two references
        // keep the module and the manager alive until the pass returns.
        const engine::Ref<HostAnimatedModule> keep(module.Get());
        const engine::Ref<Manager> manager(keep->GetNodesManager());
        if (manager && manager->HasActiveAnimations()) manager->RunUpdates(frameTime);
      }));
}

HostAnimatedModule::~HostAnimatedModule() = default;

void HostAnimatedModule::Destroy() {
  // The flag is set first, so that nothing called while the manager shuts down can make
  // GetNodesManager create another one. It also ends a drain that is in progress.
  destroyed = true;
  mOperations.clear();
  mPreOperations.clear();
  // The manager is moved into a local before its Destroy runs, so mNodesManager no longer leads to
  // it in the meantime.
  if (const engine::Ref<Manager> manager = std::move(mNodesManager)) manager->Destroy();
  context = nullptr;
}

HostAnimatedNodesManager* HostAnimatedModule::GetNodesManager() {
  if (!mNodesManager && context && !destroyed) mNodesManager = engine::New<Manager>(context);
  return mNodesManager.Get();
}

void HostAnimatedModule::AddOperation(UIThreadOperation operation) {
  // The number is taken when the request is queued, not when it runs; that ties the request to the
  // next dispatch.
  operation.SetBatchNumber(mCurrentBatchNumber);
  mOperations.push_back(std::move(operation));
}

void HostAnimatedModule::AddUnbatchedOperation(UIThreadOperation operation) {
  // -1 is below every batch number, so the operation runs as soon as it reaches the front. It
  // still waits its turn: behind an operation of batch 3, a drain up to 2 reaches neither, and a
  // drain up to 3 runs both.
  operation.SetBatchNumber(-1);
  mOperations.push_back(std::move(operation));
}

void HostAnimatedModule::AddPreOperation(UIThreadOperation operation) {
  // Pre-operations share the batch counter with the main queue but are drained on their own, so
  // there is no order by time of queueing between the two.
  operation.SetBatchNumber(mCurrentBatchNumber);
  mPreOperations.push_back(std::move(operation));
}

void HostAnimatedModule::InitializeLifecycleEventListenersForViewTag() {
  if (!GetNodesManager())
    Util::LogError("initializeLifecycleEventListenersForViewTag could not get NativeAnimatedNodesManager");
  // The flag prevents a second registration. It is set only once a UI manager was found, so a call
  // that comes too early is made good by a later one.
  if (mInitialized || !context) return;
  if (UiManagerModule* uiManager = context->GetUIManager()) {
    uiManager->AddUIManagerEventListener(engine::Ref<engine::Object>(this));
    mInitialized = true;
  }
}

void HostAnimatedModule::WillDispatchViewUpdates(UiManagerModule& uiManager) {
  // With nothing queued the batch number stays the same and no drain is scheduled.
  if (mOperations.empty() && mPreOperations.empty()) return;
  // The old number goes to the drains and the new one to later requests. If the waiting operations
  // carry 4, frameNo is 4 and the counter becomes 5, so a request queued before the drain runs is
  // stamped 5 and left for the next dispatch.
  const int64_t frameNo = mCurrentBatchNumber++;
  const engine::Handle<HostAnimatedModule> self(this);
  // The UI manager runs these later, when the module may be gone, so they too hold a handle and
  // test it.
  uiManager.AddAnimatedPrependOperation([self, frameNo] {
    if (self) self->ExecuteAllOperations(self->mPreOperations, frameNo);
  });
  uiManager.AddAnimatedOperation([self, frameNo] {
    if (self) self->ExecuteAllOperations(self->mOperations, frameNo);
  });
}

void HostAnimatedModule::ExecuteAllOperations(std::deque<UIThreadOperation>& queue, int64_t maxBatchNumber) {
  // An operation may call back into the page, which may close it: the manager stays until the drain is over.
  const engine::Ref<Manager> manager(GetNodesManager());
  // With no manager the queue is left untouched.
  if (!manager) return;
  // All three conditions are tested again after each operation, because an operation may queue
  // more work or destroy the module, which empties the queue.
  while (!destroyed && !queue.empty() && queue.front().GetBatchNumber() <= maxBatchNumber) {
    // The operation is taken out of the queue before it runs, so changes to the queue cannot
    // invalidate it. If it throws, it is not run again, and those behind it stay for the next
    // drain.
    const UIThreadOperation operation = std::move(queue.front());
    queue.pop_front();
    operation.execute(*manager);
  }
}

void HostAnimatedModule::createAnimatedNode(int32_t tag, const Value& config) {
  AddOperation(UIThreadOperation([tag, config](Manager& manager) { manager.CreateAnimatedNode(tag, config); }));
}

void HostAnimatedModule::startListeningToAnimatedNodeValue(double tagDouble) {
  const int32_t tag = Tag(tagDouble);
  // Each value goes to the page one frame after it was computed, as a message of its own.
  auto listener = engine::New<AnimatedNodeValueListener>([tag](double value) {
    ZevHost* host = ZevHost::Current();
    if (!host) return;
    host->AfterOneFrame([tag, value] {
      if (ZevHost* later = ZevHost::Current()) {
        later->CallJSFunction(
            ZevMainCore::HostEventEmitterModuleName, ZevMainCore::HostEventEmitterMethodName,
            {"onAnimatedValueUpdate", Value::Map({{"tag", tag}, {"value", static_cast<float>(value)}})});
      }
    });
  });
  AddOperation(UIThreadOperation(
      [tag, listener](Manager& manager) { manager.StartListeningToAnimatedNodeValue(tag, listener); }));
}

void HostAnimatedModule::stopListeningToAnimatedNodeValue(int32_t tag) {
  AddOperation(UIThreadOperation([tag](Manager& manager) { manager.StopListeningToAnimatedNodeValue(tag); }));
}

void HostAnimatedModule::connectAnimatedNodes(int32_t parentTag, int32_t childTag) {
  AddOperation(UIThreadOperation(
      [parentTag, childTag](Manager& manager) { manager.ConnectAnimatedNodes(parentTag, childTag); }));
}

void HostAnimatedModule::disconnectAnimatedNodes(int32_t parentTag, int32_t childTag) {
  AddOperation(UIThreadOperation(
      [parentTag, childTag](Manager& manager) { manager.DisconnectAnimatedNodes(parentTag, childTag); }));
}

void HostAnimatedModule::startAnimatingNode(int32_t animationId, int32_t animatedNodeTag, const Value& animationConfig,
                                            engine::Ref<Callback> endCallback) {
  // The captured reference keeps the end callback alive while the request waits. The request
  // carries no batch number, yet shares the queue with the others, so a node created or connected
  // earlier is in place before the animation starts.
  AddUnbatchedOperation(UIThreadOperation([=](Manager& manager) {
    manager.StartAnimatingNode(animationId, animatedNodeTag, animationConfig, endCallback);
  }));
}

void HostAnimatedModule::stopAnimation(double animationIdDouble) {
  const int32_t id = Tag(animationIdDouble);
  // Start and stop share one queue, so a stop requested after a start also runs after it.
  AddOperation(UIThreadOperation([id](Manager& manager) { manager.StopAnimation(id); }));
}

void HostAnimatedModule::setAnimatedNodeValue(double tagDouble, double value) {
  const int32_t tag = Tag(tagDouble);
  AddOperation(UIThreadOperation([tag, value](Manager& manager) { manager.SetAnimatedNodeValue(tag, value); }));
}

void HostAnimatedModule::setAnimatedNodeOffset(double tagDouble, double value) {
  const int32_t tag = Tag(tagDouble);
  AddOperation(UIThreadOperation([tag, value](Manager& manager) { manager.SetAnimatedNodeOffset(tag, value); }));
}

void HostAnimatedModule::flattenAnimatedNodeOffset(double tagDouble) {
  const int32_t tag = Tag(tagDouble);
  AddOperation(UIThreadOperation([tag](Manager& manager) { manager.FlattenAnimatedNodeOffset(tag); }));
}

void HostAnimatedModule::extractAnimatedNodeOffset(double tagDouble) {
  const int32_t tag = Tag(tagDouble);
  AddOperation(UIThreadOperation([tag](Manager& manager) { manager.ExtractAnimatedNodeOffset(tag); }));
}

void HostAnimatedModule::connectAnimatedNodeToView(int32_t animatedNodeTag, int32_t viewTag) {
  // Requests queued before this point have been waiting, since without the registration no
  // dispatch reaches this module. They run ahead of this one, so the node created earlier exists
  // by the time it is connected.
  InitializeLifecycleEventListenersForViewTag();
  AddOperation(UIThreadOperation(
      [animatedNodeTag, viewTag](Manager& manager) { manager.ConnectAnimatedNodeToView(animatedNodeTag, viewTag); }));
}

void HostAnimatedModule::disconnectAnimatedNodeFromView(double animatedNodeTagDouble, double viewTagDouble) {
  const int32_t tag = Tag(animatedNodeTagDouble), viewTag = Tag(viewTagDouble);
  AddOperation(
      UIThreadOperation([tag, viewTag](Manager& manager) { manager.DisconnectAnimatedNodeFromView(tag, viewTag); }));
}

void HostAnimatedModule::restoreDefaultValues(double animatedNodeTagDouble) {
  const int32_t tag = Tag(animatedNodeTagDouble);
  // This is the only user of the pre-queue: the restore runs in the prepend drain, apart from
  // disconnects and drops of the same batch.
  AddPreOperation(UIThreadOperation([tag](Manager& manager) { manager.RestoreDefaultValues(tag); }));
}

void HostAnimatedModule::dropAnimatedNode(double tagDouble) {
  const int32_t tag = Tag(tagDouble);
  // A drop runs after every main-queue request made before it, so those can still use the node.
  AddOperation(UIThreadOperation([tag](Manager& manager) { manager.DropAnimatedNode(tag); }));
}

void HostAnimatedModule::addAnimatedEventToView(double viewTagDouble, const std::string& eventName,
                                                const Value& eventMapping) {
  const int32_t viewTag = Tag(viewTagDouble);
  // Like connecting a node to a view, this needs the module to be registered, or the queue would
  // not be drained.
  InitializeLifecycleEventListenersForViewTag();
  AddOperation(UIThreadOperation([viewTag, eventName, eventMapping](Manager& manager) {
    manager.AddAnimatedEventToView(viewTag, eventName, eventMapping);
  }));
}

void HostAnimatedModule::removeAnimatedEventFromView(double viewTagDouble, const std::string& eventName,
                                                     double animatedValueTagDouble) {
  const int32_t viewTag = Tag(viewTagDouble), tag = Tag(animatedValueTagDouble);
  AddOperation(UIThreadOperation(
      [viewTag, eventName, tag](Manager& manager) { manager.RemoveAnimatedEventFromView(viewTag, eventName, tag); }));
}

void HostAnimatedModule::setFrameRate(int32_t frameRate) {
  // The rate changes in queue order, after the animation starts that were requested earlier.
  AddOperation(UIThreadOperation([frameRate](Manager& manager) { manager.SetFrameRate(frameRate); }));
}

void HostAnimatedModule::GetValue(double tagDouble, std::function<void(double)> callback) {
  const int32_t tag = Tag(tagDouble);
  // The callback runs during a later drain, not before this method returns. If Destroy comes
  // first, the queued read is discarded with the callback uncalled.
  AddOperation(UIThreadOperation([tag, callback](Manager& manager) { manager.GetValue(tag, callback); }));
}

}  // namespace reacthost
