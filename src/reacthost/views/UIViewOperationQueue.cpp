/*
 * Records view changes as operation objects and later applies them to the real views in one pass.
 * Handle and Add calls append to one of two lists, and DispatchViewUpdates runs the non-batched
 * list, with creations and commands to existing views, before the batched one. Operations name
 * views by tag and look them up when they run, so a view must have been created by then. The map
 * of views is shared by the operations: creation fills it and ManageChildrenOperation removes from
 * it.
 */
#include "reacthost/views/UIViewOperationQueue.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/ViewManager.h"

namespace reacthost {

// The constructor and destructor are defined here because the header merely declares Promise,
// while handling a reference to one needs the full type.
ViewCommandOperation::ViewCommandOperation(int32_t tag, std::string command, std::string className,
                                           engine::ValueList commandArgs, engine::Ref<Promise> promise)
    : tag(tag),
      command(std::move(command)),
      className(std::move(className)),
      commandArgs(std::move(commandArgs)),
      promise(std::move(promise)) {}

ViewCommandOperation::~ViewCommandOperation() = default;

void CreateViewOperation::execute(UIViewOperationQueue& queue) {
  ViewManager& manager = queue.GetViewManager(className);
  // Both the class name and the tag are checked before a view is made, so a failure leaves no
  // stray object behind.
  if (queue.allViews.contains(tag)) engine::Fail("view {} has been created already", tag);
  engine::Ref<BaseView> view = manager.CreateView();
  view->SetId(tag);
  view->SetVm(manager);
  queue.allViews.emplace(tag, view);
  const engine::Value* isRoot = props.Find("isRoot");
  // A missing isRoot, or one that is not a true boolean, makes an ordinary view.
  if (isRoot && isRoot->IsBool() && isRoot->AsBool()) {
    engine::SceneObject& object = view->GetGameObject();
    if (const engine::Value* name = props.Find("name"); name && name->IsText()) object.name = name->AsText();
    ZevHost* host = ZevHost::Current();
    if (host) host->SetPelvraRootGo(object);
    // A clear image over the whole root, so that the page takes the pointer everywhere on it.
    engine::Image& image = object.GetOrAddComponent<engine::Image>();
    image.SetColor({0, 0, 0, 0});
    image.raycastTarget = true;
    const engine::Handle<engine::SceneObject> parent = host ? host->GetPageParentGo() : nullptr;
    // With no host or no page parent, the root is given a null parent.
    object.GetTransform().SetParent(parent ? engine::Handle<engine::Transform>(parent->GetTransform()) : nullptr,
                                    false);
    if (const engine::Handle<engine::SceneObject> debugRoot = engine::SceneObject::Find("DebugRoot")) {
      // The root has just joined the scene and may stand after DebugRoot, so DebugRoot is moved
      // back to the end of its siblings.
      debugRoot->GetTransform().SetAsLastSibling();
    }
    // A root leaves before UpdateProperties: of its props, isRoot and name are the ones used.
    return;
  }
  manager.UpdateProperties(*view, engine::Value(props));
}

void UpdateViewOperation::execute(UIViewOperationQueue& queue) {
  queue.GetViewManager(className).UpdateProperties(queue.GetView(tag), engine::Value(props));
}

void SetChildrenOperation::execute(UIViewOperationQueue& queue) {
  BaseView& parent = queue.GetView(parentTag);
  for (int32_t child : childrenTags) parent.Add(queue.GetView(child));
}

void UpdateLayoutOperation::execute(UIViewOperationQueue& queue) {
  queue.GetViewManager(className).UpdateLayout(queue.GetView(tag), x, y, width, height);
}

void ManageChildrenOperation::execute(UIViewOperationQueue& queue) {
  BaseView& parent = queue.GetView(parentTag);
  // Removal goes from the back of the list, so with entries in ascending index order the later
  // children leave first and earlier places do not shift.
  for (auto entry = viewsToRemove.rbegin(); entry != viewsToRemove.rend(); ++entry) {
    parent.Unset(queue.GetView(entry->tag));
  }
  // Indexes are places in the list as it stands after the earlier inserts, so ascending order
  // matters. Adding x at 1 and y at 3 to a, b gives a, x, b and then a, x, b, y.
  for (const ViewAtIndex& entry : viewsToAdd) parent.Insert(entry.index, queue.GetView(entry.tag));
  for (int32_t tag : tagsToDelete) {
    BaseView& view = queue.GetView(tag);
    parent.Unset(view);
    view.Destroy();
    // Erased last, because the map may hold the last reference to the view and both calls above
    // still use it.
    queue.allViews.erase(tag);
  }
}

void ViewCommandOperation::execute(UIViewOperationQueue& queue) {
  queue.GetViewManager(className).ReceiveCommand(queue.GetView(tag), command, commandArgs, promise);
}

void UIViewOperationQueue::HandleCreateView(int32_t tag, std::string className, engine::ValueMap props) {
  // Goes to the list that runs first, so updates, children and layouts queued in the same batch
  // find the view, even if they were queued earlier.
  nonBatchedOperations.push_back(std::make_unique<CreateViewOperation>(tag, std::move(className), std::move(props)));
}

void UIViewOperationQueue::HandleUpdateView(int32_t tag, std::string className, engine::ValueMap props) {
  batchedOperations.push_back(std::make_unique<UpdateViewOperation>(tag, std::move(props), std::move(className)));
}

void UIViewOperationQueue::HandleSetChildren(int32_t parentTag, std::vector<int32_t> childrenTags) {
  batchedOperations.push_back(std::make_unique<SetChildrenOperation>(parentTag, std::move(childrenTags)));
}

void UIViewOperationQueue::HandleManageChildren(int32_t parentTag, std::vector<ViewAtIndex> viewsToRemove,
                                                std::vector<ViewAtIndex> viewsToAdd,
                                                std::vector<int32_t> tagsToDelete) {
  batchedOperations.push_back(std::make_unique<ManageChildrenOperation>(std::move(viewsToRemove), std::move(viewsToAdd),
                                                                        std::move(tagsToDelete), parentTag));
}

void UIViewOperationQueue::HandleViewCommand(int32_t tag, std::string command, std::string className,
                                             engine::ValueList commandArgs, engine::Ref<Promise> promise) {
  // Tested when the command is queued, not when it runs. A view whose creation is still pending
  // counts as missing, so its command joins the batched list and runs after that creation.
  const bool exists = allViews.contains(tag);
  auto operation = std::make_unique<ViewCommandOperation>(tag, std::move(command), std::move(className),
                                                          std::move(commandArgs), std::move(promise));
  if (exists) {
    // Added at the front, ahead of pending creations. Commands A and then B to existing views
    // therefore run as B, A.
    nonBatchedOperations.push_front(std::move(operation));
  } else {
    batchedOperations.push_back(std::move(operation));
  }
}

void UIViewOperationQueue::EnqueueUpdateLayout(int32_t tag, std::string className, int32_t x, int32_t y, int32_t width,
                                               int32_t height) {
  batchedOperations.push_back(std::make_unique<UpdateLayoutOperation>(tag, std::move(className), x, y, width, height));
}

void UIViewOperationQueue::AddAnimatedOperation(std::function<void()> action) {
  batchedOperations.push_back(std::make_unique<UIAnimatedOperation>(std::move(action)));
}

void UIViewOperationQueue::AddAnimatedPrependOperation(std::function<void()> action) {
  // Runs ahead of the batched operations queued so far, but still after the whole non-batched
  // list. Of two prepended actions, the later one runs first.
  batchedOperations.push_front(std::make_unique<UIAnimatedOperation>(std::move(action)));
}

void UIViewOperationQueue::DispatchViewUpdates() {
  ZevHost::LogIfAny(fmt::format("DispatchViewUpdates: {}  {}", nonBatchedOperations.size(), batchedOperations.size()));
  for (auto* list : {&nonBatchedOperations, &batchedOperations}) {
    // Taking the list also lets operations queue more work while it runs. Work added to the list
    // being run waits for the next dispatch, but batched work added during the non-batched pass
    // still runs in this one.
    const std::deque<std::unique_ptr<UIOperation>> operations = std::exchange(*list, {});
    for (const auto& operation : operations) operation->execute(*this);
  }
  ZevHost::LogIfAny(fmt::format("allViews count: {}", allViews.size()));
}

void UIViewOperationQueue::DestroyAllUIs() {
  // The map is emptied before the first Destroy, so code that runs during it finds no views by
  // tag, and the loop walks a map that nobody else can change.
  const auto views = std::exchange(allViews, {});
  for (const auto& [tag, view] : views) view->Destroy();
}

BaseView& UIViewOperationQueue::GetView(int32_t tag) const {
  // For operations that cannot go on without the view; FindView suits callers that accept its
  // absence.
  BaseView* view = FindView(tag);
  if (!view) engine::Fail("there is no view {}", tag);
  return *view;
}

BaseView* UIViewOperationQueue::FindView(int32_t tag) const {
  const auto found = allViews.find(tag);
  return found == allViews.end() ? nullptr : found->second.Get();
}

ViewManager& UIViewOperationQueue::GetViewManager(std::string_view className) const {
  // The map compares with std::less<>, so the string_view is looked up without building a string.
  // The queue keeps a pointer to this map, which must outlive it.
  const auto found = viewManagersMap->find(className);
  if (found == viewManagersMap->end()) engine::Fail("there is no view manager \"{}\"", className);
  return *found->second;
}

}  // namespace reacthost
