#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "reacthost/runtime/SimpleHostModule.h"
#include "reacthost/views/UIViewOperationQueue.h"

namespace reacthost {

class BaseView;
class Promise;
class ReactSimpleShadowNode;
class UiManagerModule;

/// Told once a batch, after layout and before the view operations run.
class UiManagerListener {
 public:
  virtual void WillDispatchViewUpdates(UiManagerModule& manager) = 0;

 protected:
  ~UiManagerListener() = default;
};

/// The native module "UIManager": every view of a page is created, changed, re-parented and removed through it.
/// It keeps the shadow tree, one node per view tag with its layout node, and turns each call into a view operation.
/// At the end of a JavaScript batch it runs the pending extra updates, lays out every root when the tree changed,
/// queues the changed frames, tells its listeners and dispatches the operations in one pass. Its JavaScript methods
/// take their arguments as marshalled values. Main thread only.
class UiManagerModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<UiManagerModule>& type);
  static constexpr const char* NAME = "UIManager";
  /// The JavaScript type that "NativeProps" names for a prop setter's value type; none for a type that has none.
  static std::optional<std::string> JavaScriptTypeOf(const engine::Type& type);

  /// Registers the view managers by name (a name twice throws) and builds the constants.
  explicit UiManagerModule(std::vector<engine::Ref<ViewManager>> viewManagers);
  ~UiManagerModule() override;

  std::string GetName() const override { return NAME; }
  /// {manager name: {"NativeProps": {prop: JavaScript type}, "directEventTypes": {...}}}.
  engine::Value GetConstants() const override { return mModuleConstants; }
  /// Destroys the views and frees the layout nodes; the module is not used again.
  void Destroy() override;

  // JavaScript methods.
  void createView(int32_t tag, const std::string& className, int32_t rootViewTag, const engine::Value& props);
  void updateView(int32_t tag, const std::string& className, const engine::Value& props);
  /// Lists of integers, or null for empty; moveTo and addAtIndices run in step with moveFrom and addChildTags.
  void manageChildren(int32_t parentTag, const engine::Value& moveFrom, const engine::Value& moveTo,
                      const engine::Value& addChildTags, const engine::Value& addAtIndices,
                      const engine::Value& removeFrom);
  void setChildren(int32_t parentTag, const engine::Value& childrenTags);
  void measure() {}
  void measureInWindow() {}
  void measureLayout() {}
  void showPopupMenu() {}
  void dispatchViewManagerCommand(int32_t tag, const std::string& command, const engine::Value& commandArgs);
  void dispatchViewManagerCommandAsync(int32_t tag, const std::string& command, const engine::Value& commandArgs,
                                       engine::Ref<Promise> promise);

  /// Makes a root the size of the page's parent (the screen's when that is zero) and returns its tag.
  int32_t GetRootPanelTag(const std::string& rootName);
  /// The largest live tag + 1, or 1.
  int32_t GetNextTag() const;
  /// The node of a live tag, or an Error.
  ReactSimpleShadowNode& GetShadowNodeByTag(int32_t tag) const;
  bool HasShadowNode(int32_t tag) const { return allNodes.contains(tag); }
  /// The created view of a tag, or null.
  BaseView* GetViewFromViewTag(int32_t viewTag) const { return operationQueue.FindView(viewTag); }
  /// `listener` must implement UiManagerListener; the batch end fails on one that does not.
  void AddUIManagerEventListener(engine::Ref<engine::Object> listener);
  void RemoveUIManagerEventListener(const engine::Object& listener);
  void AddAnimatedOperation(std::function<void()> action) { operationQueue.AddAnimatedOperation(std::move(action)); }
  void AddAnimatedPrependOperation(std::function<void()> action) {
    operationQueue.AddAnimatedPrependOperation(std::move(action));
  }
  /// The end of a JavaScript batch.
  void OnBatchComplete();
  /// The page's parent changed size: the roots take its size, are laid out again and the views follow.
  void OnRootDimensionsChange();

  UIViewOperationQueue& GetOperationQueue() { return operationQueue; }
  size_t NodeCount() const { return allNodes.size(); }

 private:
  void ApplyUpdatesRecursive(ReactSimpleShadowNode& node);
  void RemoveShadowNodeRecursive(int32_t tagToDelete, std::vector<int32_t>& realDeleteList);

  std::unordered_map<int32_t, std::shared_ptr<ReactSimpleShadowNode>> allNodes;
  ViewManagersMap viewManagersMap;
  engine::Value mModuleConstants;
  UIViewOperationQueue operationQueue;
  std::set<int32_t> rootTags;
  ViewAtIndexOrder viewAtIndexOrder;
  bool hasFlexNodeChange = false;
  std::vector<engine::Ref<engine::Object>> mUiManagerListeners;
};

}  // namespace reacthost
