#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

namespace reacthost {

class BaseView;
class Promise;
class UIViewOperationQueue;
class ViewManager;

using ViewManagersMap = std::map<std::string, engine::Ref<ViewManager>, std::less<>>;

/// One step of a dispatch, copied into the queue when it is added.
class UIOperation {
 public:
  virtual ~UIOperation() = default;
  virtual void execute(UIViewOperationQueue& queue) = 0;
};

/// A child's tag and its index among its parent's children.
struct ViewAtIndex {
  int32_t tag = 0;
  int32_t index = 0;
  bool operator==(const ViewAtIndex&) const = default;
};

/// Orders by ascending index.
struct ViewAtIndexOrder {
  bool operator()(const ViewAtIndex& a, const ViewAtIndex& b) const { return a.index < b.index; }
};

struct CreateViewOperation final : UIOperation {
  CreateViewOperation(int32_t tag, std::string className, engine::ValueMap props)
      : tag(tag), className(std::move(className)), props(std::move(props)) {}
  void execute(UIViewOperationQueue& queue) override;
  int32_t tag;
  std::string className;
  engine::ValueMap props;
};

struct UpdateViewOperation final : UIOperation {
  UpdateViewOperation(int32_t tag, engine::ValueMap props, std::string className)
      : tag(tag), props(std::move(props)), className(std::move(className)) {}
  void execute(UIViewOperationQueue& queue) override;
  int32_t tag;
  engine::ValueMap props;
  std::string className;
};

struct SetChildrenOperation final : UIOperation {
  SetChildrenOperation(int32_t parentTag, std::vector<int32_t> childrenTags)
      : parentTag(parentTag), childrenTags(std::move(childrenTags)) {}
  void execute(UIViewOperationQueue& queue) override;
  int32_t parentTag;
  std::vector<int32_t> childrenTags;
};

struct UpdateLayoutOperation final : UIOperation {
  UpdateLayoutOperation(int32_t tag, std::string className, int32_t x, int32_t y, int32_t width, int32_t height)
      : tag(tag), className(std::move(className)), x(x), y(y), width(width), height(height) {}
  void execute(UIViewOperationQueue& queue) override;
  int32_t tag;
  std::string className;
  int32_t x, y, width, height;
};

struct ManageChildrenOperation final : UIOperation {
  ManageChildrenOperation(std::vector<ViewAtIndex> viewsToRemove, std::vector<ViewAtIndex> viewsToAdd,
                          std::vector<int32_t> tagsToDelete, int32_t parentTag)
      : viewsToRemove(std::move(viewsToRemove)),
        viewsToAdd(std::move(viewsToAdd)),
        tagsToDelete(std::move(tagsToDelete)),
        parentTag(parentTag) {}
  void execute(UIViewOperationQueue& queue) override;
  std::vector<ViewAtIndex> viewsToRemove;
  std::vector<ViewAtIndex> viewsToAdd;
  std::vector<int32_t> tagsToDelete;
  int32_t parentTag;
};

struct ViewCommandOperation final : UIOperation {
  ViewCommandOperation(int32_t tag, std::string command, std::string className, engine::ValueList commandArgs,
                       engine::Ref<Promise> promise);
  ~ViewCommandOperation() override;
  void execute(UIViewOperationQueue& queue) override;
  int32_t tag;
  std::string command;
  std::string className;
  engine::ValueList commandArgs;
  engine::Ref<Promise> promise;
};

struct UIAnimatedOperation final : UIOperation {
  explicit UIAnimatedOperation(std::function<void()> action) : executeAnimatedOperations(std::move(action)) {}
  void execute(UIViewOperationQueue&) override { executeAnimatedOperations(); }
  std::function<void()> executeAnimatedOperations;
};

/// What one page's UI manager decided during a batch, applied to the real views in one pass at its end; and the
/// page's views by tag. Commands to existing views run first (the latest first), then creations, then the rest in
/// the order queued. Main thread only.
class UIViewOperationQueue {
 public:
  explicit UIViewOperationQueue(const ViewManagersMap& viewManagers) : viewManagersMap(&viewManagers) {}
  UIViewOperationQueue(const UIViewOperationQueue&) = delete;

  void HandleCreateView(int32_t tag, std::string className, engine::ValueMap props);
  void HandleUpdateView(int32_t tag, std::string className, engine::ValueMap props);
  void HandleSetChildren(int32_t parentTag, std::vector<int32_t> childrenTags);
  void HandleManageChildren(int32_t parentTag, std::vector<ViewAtIndex> viewsToRemove,
                            std::vector<ViewAtIndex> viewsToAdd, std::vector<int32_t> tagsToDelete);
  void HandleViewCommand(int32_t tag, std::string command, std::string className, engine::ValueList commandArgs,
                         engine::Ref<Promise> promise);
  void EnqueueUpdateLayout(int32_t tag, std::string className, int32_t x, int32_t y, int32_t width, int32_t height);
  void AddAnimatedOperation(std::function<void()> action);
  void AddAnimatedPrependOperation(std::function<void()> action);

  /// Runs and empties both lists. Each list is taken before it runs, so that an operation that fails ends the
  /// dispatch without any operation ever running twice.
  void DispatchViewUpdates();
  /// Destroys every view and forgets them.
  void DestroyAllUIs();

  /// The view of a tag, or an Error.
  BaseView& GetView(int32_t tag) const;
  /// The view of a tag, or null.
  BaseView* FindView(int32_t tag) const;
  ViewManager& GetViewManager(std::string_view className) const;
  size_t ViewCount() const { return allViews.size(); }
  size_t PendingCount() const { return batchedOperations.size() + nonBatchedOperations.size(); }

 private:
  friend struct CreateViewOperation;
  friend struct ManageChildrenOperation;

  std::deque<std::unique_ptr<UIOperation>> batchedOperations;
  std::deque<std::unique_ptr<UIOperation>> nonBatchedOperations;
  std::unordered_map<int32_t, engine::Ref<BaseView>> allViews;
  const ViewManagersMap* viewManagersMap;
};

}  // namespace reacthost
