#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "reacthost/runtime/SimpleHostModule.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/UiManagerModule.h"

namespace reacthost {

class Callback;
class HostAnimatedNodesManager;

/// The native module "NativeAnimatedModule": animations that run on the client, with no call into JavaScript per
/// frame. Its methods only queue; the queues are drained when the UI manager is about to dispatch a batch, so the
/// graph changes in step with the views it drives. Nothing runs until the page first connects a node to a view or
/// adds an animated event: only then does the module join the UI manager. Once a frame, in the driver's late
/// phase, the graph's manager runs its update pass while it has work. Main thread only.
class HostAnimatedModule final : public SimpleHostModule, public UiManagerListener {
 public:
  static void Reflect(engine::Class<HostAnimatedModule>& type);
  static constexpr const char* NAME = "NativeAnimatedModule";

  /// One queued request of the page, and the batch it belongs to (-1: any).
  class UIThreadOperation {
   public:
    explicit UIThreadOperation(std::function<void(HostAnimatedNodesManager&)> action)
        : operationExecute(std::move(action)) {}
    void execute(HostAnimatedNodesManager& nodesManager) const { operationExecute(nodesManager); }
    void SetBatchNumber(int64_t number) { mBatchNumber = number; }
    int64_t GetBatchNumber() const { return mBatchNumber; }

   private:
    std::function<void(HostAnimatedNodesManager&)> operationExecute;
    int64_t mBatchNumber = -1;
  };

  /// Runs the update pass with the host time stamp, in the driver's late phase.
  class AnimatedNodeFrameListener final : public IFrameIdleListener {
   public:
    explicit AnimatedNodeFrameListener(std::function<void(int64_t)> runUpdates) : runUpdates(std::move(runUpdates)) {}
    void Do() override;

   private:
    std::function<void(int64_t)> runUpdates;
  };

  /// Registers the frame listener with `context`, the page core; without one nothing ever runs.
  explicit HostAnimatedModule(ZevHost* context = nullptr);
  ~HostAnimatedModule() override;

  std::string GetName() const override { return NAME; }
  /// Lets go of the graph, so that nothing of it outlives the page.
  void Destroy() override;
  void WillDispatchViewUpdates(UiManagerModule& uiManager) override;

  // JavaScript methods. Tags given as numbers are truncated toward zero.
  void createAnimatedNode(int32_t tag, const engine::Value& config);
  void startListeningToAnimatedNodeValue(double tagDouble);
  void stopListeningToAnimatedNodeValue(int32_t tag);
  void connectAnimatedNodes(int32_t parentTag, int32_t childTag);
  void disconnectAnimatedNodes(int32_t parentTag, int32_t childTag);
  void startAnimatingNode(int32_t animationId, int32_t animatedNodeTag, const engine::Value& animationConfig,
                          engine::Ref<Callback> endCallback);
  void stopAnimation(double animationIdDouble);
  void setAnimatedNodeValue(double tagDouble, double value);
  void setAnimatedNodeOffset(double tagDouble, double value);
  void flattenAnimatedNodeOffset(double tagDouble);
  void extractAnimatedNodeOffset(double tagDouble);
  void connectAnimatedNodeToView(int32_t animatedNodeTag, int32_t viewTag);
  void disconnectAnimatedNodeFromView(double animatedNodeTagDouble, double viewTagDouble);
  void restoreDefaultValues(double animatedNodeTagDouble);
  void dropAnimatedNode(double tagDouble);
  void addAnimatedEventToView(double viewTagDouble, const std::string& eventName, const engine::Value& eventMapping);
  void removeAnimatedEventFromView(double viewTagDouble, const std::string& eventName, double animatedValueTagDouble);
  void addListener() {}
  void removeListeners() {}
  void setFrameRate(int32_t frameRate);

  /// Queues a read of the node's value.
  void GetValue(double tagDouble, std::function<void(double)> callback);
  /// Runs the queue's operations up to that batch number; an operation of a later batch stops it.
  void ExecuteAllOperations(std::deque<UIThreadOperation>& queue, int64_t maxBatchNumber);
  /// The graph's manager, made on first need; null without a context or after Destroy.
  HostAnimatedNodesManager* GetNodesManager();

  int64_t GetCurrentBatchNumber() const { return mCurrentBatchNumber; }
  size_t PendingCount() const { return mOperations.size() + mPreOperations.size(); }

 private:
  void AddOperation(UIThreadOperation operation);
  void AddUnbatchedOperation(UIThreadOperation operation);
  void AddPreOperation(UIThreadOperation operation);
  void InitializeLifecycleEventListenersForViewTag();

  ZevHost* context;
  engine::Ref<HostAnimatedNodesManager> mNodesManager;
  std::deque<UIThreadOperation> mOperations;
  std::deque<UIThreadOperation> mPreOperations;
  bool mInitialized = false;
  int64_t mCurrentBatchNumber = 0;
  bool destroyed = false;
};

}  // namespace reacthost
