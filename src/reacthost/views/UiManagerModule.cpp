/*
 * Keeps a page's shadow tree and its views in step: calls from JavaScript edit the nodes in
 * allNodes at once, while the matching view work goes to operationQueue. Changing the props or
 * children of existing nodes raises hasFlexNodeChange, and OnBatchComplete reads it to decide
 * whether the roots need layout before the queue is dispatched. Virtual nodes sit in the shadow
 * tree, but no view is created or updated for them. Tags tie the two sides together, so a node has
 * to be created before it can serve as parent, child or command target.
 */
#include "reacthost/views/UiManagerModule.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/window/Screen.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/ShadowNode.h"
#include "reacthost/views/ViewManager.h"

namespace reacthost {
namespace {

using engine::Value;

// A list of integers from JavaScript; null is empty.
std::vector<int32_t> Tags(const Value& list, std::string_view what) {
  // Callers convert their lists before they touch any child, so a bad element stops the call with
  // the tree's links unchanged.
  std::vector<int32_t> tags;
  if (list.IsNull()) return tags;
  if (!list.IsList()) engine::Fail("{} must be a list, not {}", what, list.KindName());
  for (const Value& element : list.AsList()) {
    if (element.GetKind() != Value::Kind::Int32)
      engine::Fail("{} must hold whole numbers, not {}", what, element.ToString());
    tags.push_back(element.AsInt());
  }
  return tags;
}

// Callers subtract two readings, so only the difference matters. The division drops fractions:
// readings at 5.9 ms and 7.1 ms become 5 and 7, a duration of 2.
int64_t Milliseconds() {
  return (engine::Clock::LocalTicks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerMillisecond;
}

// The check runs when the command is issued, so a wrong argument type fails there and not later
// during dispatch.
engine::ValueList ArgumentList(const Value& args) {
  if (args.IsNull()) return {};
  if (!args.IsList()) engine::Fail("command arguments must be a list, not {}", args.KindName());
  return args.AsList();
}

}  // namespace

// Each With call follows the Method entry it marks, so the two have to stay together when an entry
// is added or moved.
void UiManagerModule::Reflect(engine::Class<UiManagerModule>& type) {
  type.NotConstructible()
      .Method("createView", &UiManagerModule::createView)
      .With("ReactMethod")
      .Method("updateView", &UiManagerModule::updateView)
      .With("ReactMethod")
      .Method("manageChildren", &UiManagerModule::manageChildren)
      .With("ReactMethod")
      .Method("setChildren", &UiManagerModule::setChildren)
      .With("ReactMethod")
      .Method("measure", &UiManagerModule::measure)
      .With("ReactMethod")
      .Method("measureInWindow", &UiManagerModule::measureInWindow)
      .With("ReactMethod")
      .Method("measureLayout", &UiManagerModule::measureLayout)
      .With("ReactMethod")
      .Method("showPopupMenu", &UiManagerModule::showPopupMenu)
      .With("ReactMethod")
      .Method("dispatchViewManagerCommand", &UiManagerModule::dispatchViewManagerCommand)
      .With("ReactMethod")
      .Method("dispatchViewManagerCommandAsync", &UiManagerModule::dispatchViewManagerCommandAsync)
      .With("ReactMethod");
}

// All three numeric kinds become "number". A kind that is not listed gives no type, and the
// constructor then logs the prop and leaves it out of the constants.
std::optional<std::string> UiManagerModule::JavaScriptTypeOf(const engine::Type& type) {
  switch (type.kind) {
    case engine::TypeKind::Bool:
      return "boolean";
    case engine::TypeKind::Integer:
    case engine::TypeKind::Float:
    case engine::TypeKind::Double:
      return "number";
    case engine::TypeKind::Text:
      return "String";
    case engine::TypeKind::List:
      return "Array";
    case engine::TypeKind::Map:
      return "object";
    default:
      break;
  }
  return std::nullopt;
}

UiManagerModule::UiManagerModule(std::vector<engine::Ref<ViewManager>> viewManagers)
    : mModuleConstants(Value::Map()), operationQueue(viewManagersMap) {
  // Names are registered in a pass of their own, so a duplicate name fails before any constants
  // are built.
  for (const engine::Ref<ViewManager>& manager : viewManagers) {
    const std::string name = manager->GetName();
    if (!viewManagersMap.emplace(name, manager).second) engine::Fail("two view managers are named \"{}\"", name);
  }
  for (const engine::Ref<ViewManager>& manager : viewManagers) {
    const Value props = Value::Map();
    for (const auto& [prop, type] : manager->GetFlexProps()) props.Set(prop, type);
    for (const auto& [prop, setter] : manager->GetPropSetters()) {
      // Flex props were entered first and win: a setter with the same name neither replaces the
      // type given there nor has its own type checked.
      if (props.Find(prop)) continue;
      const std::optional<std::string> type = JavaScriptTypeOf(*setter.type);
      if (!type) {
        engine::Log::Error(fmt::format("not support type: {}", setter.type->Name()));
        continue;
      }
      props.Set(prop, *type);
    }
    const Value entry = Value::Map();
    entry.Set("NativeProps", props);
    entry.Set("directEventTypes", manager->GetExportedCustomDirectEventTypeConstants());
    mModuleConstants.Set(manager->GetName(), entry);
  }
}

UiManagerModule::~UiManagerModule() = default;

// Scans every node, so the cost grows with the tree. Live tags 1, 4 and 7 give 8; once 7 is
// deleted the next call gives 5, so a tag can come back after its node is gone. The limit is
// tested first because adding 1 to INT32_MAX would overflow.
int32_t UiManagerModule::GetNextTag() const {
  int32_t largest = 0;
  for (const auto& [tag, node] : allNodes) largest = std::max(largest, tag);
  if (largest == INT32_MAX) engine::Fail("no view tag is left");
  return largest + 1;
}

// The reference stays good while the tag is in allNodes: the map holds shared pointers, so adding
// other nodes does not move this one.
ReactSimpleShadowNode& UiManagerModule::GetShadowNodeByTag(int32_t tag) const {
  const auto found = allNodes.find(tag);
  if (found == allNodes.end()) engine::Fail("there is no view {}", tag);
  return *found->second;
}

int32_t UiManagerModule::GetRootPanelTag(const std::string& rootName) {
  const int32_t tag = GetNextTag();
  auto node = std::make_shared<ReactViewLikeShadowNode>(tag);
  node->SetClassName("ZevView");
  ZevHost* host = ZevHost::Current();
  engine::Rect rect = host ? host->GetGameGoParentRect() : engine::Rect{};
  // The screen size steps in only when both sides are zero; a parent of 0 by 500 keeps its own
  // size.
  if (rect.width == 0 && rect.height == 0) {
    rect.width = static_cast<float>(engine::Screen::Width());
    rect.height = static_cast<float>(engine::Screen::Height());
  }
  const Value size = Value::Map();
  size.Set("height", rect.height);
  size.Set("width", rect.width);
  // The size goes in as ordinary flex props. What the call returns is not needed, since the view
  // gets its own props below.
  node->UpdateFlexNodePropsAndGetOtherProps(size);
  rootTags.insert(tag);
  allNodes.emplace(tag, std::move(node));
  engine::ValueMap props;
  props["name"] = rootName;
  props["isRoot"] = true;
  operationQueue.HandleCreateView(tag, "ZevView", std::move(props));
  return tag;
}

// All checks come before the node is stored, so a failed call leaves allNodes and the queue as
// they were. The new node has no parent yet, which is why the layout flag is left to the later
// setChildren or manageChildren call.
void UiManagerModule::createView(int32_t tag, const std::string& className, int32_t, const Value& props) {
  if (allNodes.contains(tag)) engine::Fail("view {} exists already", tag);
  if (!props.IsNull() && !props.IsMap()) engine::Fail("the props of view {} must be a map", tag);
  const auto manager = viewManagersMap.find(className);
  if (manager == viewManagersMap.end()) engine::Fail("there is no view manager \"{}\"", className);
  std::shared_ptr<ReactSimpleShadowNode> node = manager->second->CreateShadowNode(tag);
  node->SetClassName(className);
  engine::ValueMap viewProps = node->UpdateFlexNodePropsAndGetOtherProps(props);
  // Read before the move below, which leaves node empty.
  const bool isVirtual = node->isVirtual();
  allNodes.emplace(tag, std::move(node));
  if (!isVirtual) operationQueue.HandleCreateView(tag, className, std::move(viewProps));
}

// Unlike the other calls that take a tag, an unknown tag here is logged and ignored, so an update
// that arrives after its view was deleted does not fail the batch. For a live node the layout flag
// is raised whichever props are given.
void UiManagerModule::updateView(int32_t tag, const std::string& className, const Value& props) {
  const auto found = allNodes.find(tag);
  if (found == allNodes.end()) {
    ZevHost::LogIfAny(fmt::format("updateView {} has destory!", tag));
    return;
  }
  if (!props.IsNull() && !props.IsMap()) engine::Fail("the props of view {} must be a map", tag);
  hasFlexNodeChange = true;
  ReactSimpleShadowNode& node = *found->second;
  engine::ValueMap viewProps = node.UpdateFlexNodePropsAndGetOtherProps(props);
  if (!node.isVirtual()) operationQueue.HandleUpdateView(tag, className, std::move(viewProps));
}

void UiManagerModule::setChildren(int32_t parentTag, const Value& childrenTags) {
  hasFlexNodeChange = true;
  ReactSimpleShadowNode& parent = GetShadowNodeByTag(parentTag);
  std::vector<int32_t> realChildren;
  const std::vector<int32_t> tags = Tags(childrenTags, "childrenTags");
  // Shadow positions count every child, while the view list skips virtual ones. For tags 4, 5 and
  // 6 with 5 virtual, the node gets them at 0, 1 and 2 and the view operation gets 4 and 6.
  for (size_t i = 0; i < tags.size(); ++i) {
    ReactSimpleShadowNode& child = GetShadowNodeByTag(tags[i]);
    parent.Insert(static_cast<int>(i), child);
    if (!child.isVirtual()) realChildren.push_back(tags[i]);
  }
  operationQueue.HandleSetChildren(parentTag, std::move(realChildren));
}

// Every index in moveFrom and removeFrom refers to the child list as it was before the call, so
// all children are looked up first and the tree is changed only afterwards. With children A, B, C,
// moving 0 to 1 and removing 1 first takes out B and A, which leaves C, and then inserts A at 1,
// giving C, A.
void UiManagerModule::manageChildren(int32_t parentTag, const Value& moveFrom, const Value& moveTo,
                                     const Value& addChildTags, const Value& addAtIndices, const Value& removeFrom) {
  hasFlexNodeChange = true;
  const std::vector<int32_t> from = Tags(moveFrom, "moveFrom"), to = Tags(moveTo, "moveTo");
  const std::vector<int32_t> adds = Tags(addChildTags, "addChildTags"), at = Tags(addAtIndices, "addAtIndices");
  const std::vector<int32_t> removes = Tags(removeFrom, "removeFrom");
  ReactSimpleShadowNode& parent = GetShadowNodeByTag(parentTag);

  // Virtual children live in the shadow tree only, so they are moved there but kept out of the view operation.
  std::vector<ViewAtIndex> viewsToAdd, viewsToRemove, viewsToAddToView, viewsToRemoveFromView;
  std::vector<int32_t> tagsToDelete;
  for (size_t i = 0; i < from.size(); ++i) {
    ReactSimpleShadowNode& child = parent.GetChildAt(from[i]);
    const ViewAtIndex added{child.tag, engine::At(to, static_cast<int64_t>(i))};
    const ViewAtIndex removed{child.tag, from[i]};
    viewsToAdd.push_back(added);
    viewsToRemove.push_back(removed);
    if (!child.isVirtual()) viewsToAddToView.push_back(added), viewsToRemoveFromView.push_back(removed);
  }
  for (size_t i = 0; i < adds.size(); ++i) {
    const ViewAtIndex added{adds[i], engine::At(at, static_cast<int64_t>(i))};
    viewsToAdd.push_back(added);
    if (!GetShadowNodeByTag(adds[i]).isVirtual()) viewsToAddToView.push_back(added);
  }
  for (int32_t index : removes) {
    ReactSimpleShadowNode& child = parent.GetChildAt(index);
    viewsToRemove.push_back({child.tag, index});
    if (!child.isVirtual()) viewsToRemoveFromView.push_back({child.tag, index});
    tagsToDelete.push_back(child.tag);
  }
  // The stable sort keeps entries that compare equal in the order they were collected, so moves
  // stay ahead of plain additions.
  for (auto* list : {&viewsToRemove, &viewsToAdd, &viewsToRemoveFromView, &viewsToAddToView}) {
    std::stable_sort(list->begin(), list->end(), viewAtIndexOrder);
  }
  // Removing from the back keeps the remaining indices valid, which relies on viewAtIndexOrder
  // putting lower indices first. A moved child outlives its removal because allNodes still holds
  // it until the insertion below.
  for (auto entry = viewsToRemove.rbegin(); entry != viewsToRemove.rend(); ++entry) parent.RemoveChildAt(entry->index);
  for (const ViewAtIndex& entry : viewsToAdd) parent.Insert(entry.index, GetShadowNodeByTag(entry.tag));
  std::vector<int32_t> realDeleteList;
  for (int32_t tag : tagsToDelete) {
    // Has to come before the recursive removal, which erases the tag and would make this lookup
    // fail.
    GetShadowNodeByTag(tag).Destory();
    RemoveShadowNodeRecursive(tag, realDeleteList);
  }
  operationQueue.HandleManageChildren(parentTag, std::move(viewsToRemoveFromView), std::move(viewsToAddToView),
                                      std::move(realDeleteList));
}

void UiManagerModule::RemoveShadowNodeRecursive(int32_t tagToDelete, std::vector<int32_t>& realDeleteList) {
  const auto found = allNodes.find(tagToDelete);
  if (found == allNodes.end()) engine::Fail("there is no view {}", tagToDelete);
  // This copy keeps the node alive after the erase, as its children are still to be walked.
  const std::shared_ptr<ReactSimpleShadowNode> node = found->second;
  allNodes.erase(found);
  // A deleted node must not be updated again: its layout node is gone and so is its view.
  ExtraUpdaterShadowNodeQueue::Remove(*node);
  if (!node->isVirtual()) realDeleteList.push_back(tagToDelete);
  // The walk goes on below virtual nodes, because they can have children with views. Deleting 5
  // with a virtual child 6 that holds 7 lists 5 and 7, parents first.
  for (const auto& child : node->children) RemoveShadowNodeRecursive(child->tag, realDeleteList);
}

void UiManagerModule::dispatchViewManagerCommand(int32_t tag, const std::string& command, const Value& commandArgs) {
  // The class name comes from the node, not from JavaScript, and an unknown tag fails here before
  // anything is queued.
  const std::string& className = GetShadowNodeByTag(tag).className;
  operationQueue.HandleViewCommand(tag, command, className, ArgumentList(commandArgs), nullptr);
}

// Differs from dispatchViewManagerCommand only in handing on the promise, where that one passes
// null.
void UiManagerModule::dispatchViewManagerCommandAsync(int32_t tag, const std::string& command, const Value& commandArgs,
                                                      engine::Ref<Promise> promise) {
  const std::string& className = GetShadowNodeByTag(tag).className;
  operationQueue.HandleViewCommand(tag, command, className, ArgumentList(commandArgs), std::move(promise));
}

void UiManagerModule::AddUIManagerEventListener(engine::Ref<engine::Object> listener) {
  mUiManagerListeners.push_back(std::move(listener));
}

void UiManagerModule::RemoveUIManagerEventListener(const engine::Object& listener) {
  // Compares by identity and drops every match, so one call undoes repeated registrations of the
  // same listener.
  std::erase_if(mUiManagerListeners, [&](const auto& entry) { return entry.Get() == &listener; });
}

// Needs a finished CalculateLayout. Parents are handled before their children, and a virtual node
// ends the descent, so nothing beneath it is visited.
void UiManagerModule::ApplyUpdatesRecursive(ReactSimpleShadowNode& node) {
  if (node.isVirtual()) return;
  node.DispatchUpdates(operationQueue);
  for (const auto& child : node.children) ApplyUpdatesRecursive(*child);
}

void UiManagerModule::OnBatchComplete() {
  ExtraUpdaterShadowNodeQueue::execute(operationQueue);
  if (hasFlexNodeChange) {
    for (int32_t tag : rootTags) {
      const auto found = allNodes.find(tag);
      // rootTags keeps the tags of roots whose nodes are gone, so a miss is normal here.
      if (found == allNodes.end()) continue;
      const int64_t start = Milliseconds();
      found->second->CalculateLayout();
      ApplyUpdatesRecursive(*found->second);
      ZevHost::LogIfAny(fmt::format("wex-duration {}", Milliseconds() - start));
    }
    // Cleared only after every root is done; if layout throws, the flag stays up and the next
    // batch lays out again.
    hasFlexNodeChange = false;
  }
  // Iterates over a copy, so a listener may add or remove listeners while it is being told. One
  // removed during the pass is still called this time.
  const std::vector<engine::Ref<engine::Object>> listeners = mUiManagerListeners;
  for (const engine::Ref<engine::Object>& entry : listeners) {
    auto* listener = dynamic_cast<UiManagerListener*>(entry.Get());
    // Fails before the dispatch below, so the batch's view operations are not run by this call.
    if (!listener) engine::Fail("a UI manager listener does not listen");
    listener->WillDispatchViewUpdates(*this);
  }
  const int64_t start = Milliseconds();
  operationQueue.DispatchViewUpdates();
  ZevHost::LogIfAny(fmt::format("wex-duration DispatchViewUpdates host: {}", Milliseconds() - start));
}

// Works outside the batch cycle: it lays out whether or not the flag is raised, leaves the flag
// alone, tells no listeners and dispatches at once instead of waiting for the batch to end.
void UiManagerModule::OnRootDimensionsChange() {
  ZevHost* host = ZevHost::Current();
  const engine::Rect rect = host ? host->GetGameGoParentRect() : engine::Rect{};
  for (int32_t tag : rootTags) {
    const auto found = allNodes.find(tag);
    if (found == allNodes.end()) continue;
    engine::FlexNode& layout = found->second->LayoutNode();
    layout.SetWidth(engine::FlexValue::Points(rect.width));
    layout.SetHeight(engine::FlexValue::Points(rect.height));
    found->second->CalculateLayout();
    ApplyUpdatesRecursive(*found->second);
  }
  operationQueue.DispatchViewUpdates();
}

// The order matters: pending extra updates are dropped while their nodes still exist, and the
// roots are looked up in allNodes before it is cleared.
void UiManagerModule::Destroy() {
  operationQueue.DestroyAllUIs();
  ExtraUpdaterShadowNodeQueue::ClearAll();
  for (int32_t tag : rootTags) {
    if (const auto found = allNodes.find(tag); found != allNodes.end()) found->second->Destory();
  }
  allNodes.clear();
}

}  // namespace reacthost
