/*
 * Places a view's children under another scene object, found by its name. The view has an own
 * object and a separate content object that holds the children, and the "otherParentName" prop
 * moves only the latter. After a move to a parent with a RectTransform, a page routine sends that
 * parent's size to JavaScript one frame later.
 */
#include "reacthost/views/widgets/ReactViewWithOtherParent.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

// Works on copies of the tag and the size and never touches the view, which may be gone after the
// wait. The size sent is the one measured at the move.
engine::Routine SendSizeNextFrame(int32_t tag, engine::Vector2 size) {
  co_await engine::NextFrame();
  const engine::Value payload = engine::Value::Map();
  payload.Set("width", size.x);
  payload.Set("height", size.y);
  SendViewEvent(tag, ReactViewWithOtherParent::sOnLoadEndEventName, payload);
}

}  // namespace

ReactViewWithOtherParent::ReactViewWithOtherParent(const std::string& name)
    : realGameObject(engine::SceneObject::Create(name)),
      otherParentGameObject(engine::SceneObject::Create(name + "Content")) {}

engine::SceneObject& ReactViewWithOtherParent::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

engine::SceneObject& ReactViewWithOtherParent::GetContentObject() {
  if (!otherParentGameObject) engine::Fail("view {} has been destroyed", id);
  return *otherParentGameObject;
}

void ReactViewWithOtherParent::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
  // The content may hang under a foreign parent by now, so destroying the own object would not
  // take it along.
  if (otherParentGameObject) engine::Destroy(otherParentGameObject);
  otherParentGameObject = nullptr;
}

void ReactViewWithOtherParent::SetLayout(int32_t, int32_t, int32_t width, int32_t height) {
  engine::RectTransform& rect = GetContentObject().GetOrAddComponent<engine::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // Both anchors are the parent's top-left corner, and y points up. A layout of 200 by 100 gives
  // offsets (0, -100) and (200, 0), so the content hangs down from that corner.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetOffsetMin({0, -static_cast<float>(height)});
  rect.SetOffsetMax({static_cast<float>(width), 0});
}

void ReactViewWithOtherParent::SetOtherParent(const std::string& name) {
  const engine::Handle<engine::SceneObject> parent = engine::SceneObject::Find(name);
  // An unknown name leaves the content where it is and sends no event.
  if (!parent) return;
  const engine::Handle<engine::RectTransform> rect = parent->GetComponent<engine::RectTransform>();
  const engine::Rect area = rect ? rect->GetRect() : engine::Rect{};
  // The move comes first: one that fails, such as under the view's own children, tells JavaScript nothing.
  GetContentObject().GetTransform().SetParent(parent->GetTransform(), false);
  // A parent without a RectTransform still receives the content, but has no size to report.
  if (!rect) return;
  if (ZevHost* host = ZevHost::Current()) host->StartPageRoutine(SendSizeNextFrame(id, {area.width, area.height}));
}

void ReactViewWithOtherParentManager::Reflect(engine::Class<ReactViewWithOtherParentManager>& type) {
  type.NotConstructible();
  DeclareProp(type, "otherParentName", &ReactViewWithOtherParentManager::setOtherParentName);
}

engine::Value ReactViewWithOtherParentManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({ReactViewWithOtherParent::sOnLoadEndEventName});
}

void ReactViewWithOtherParentManager::setOtherParentName(BaseView& view, const std::string& name) {
  ViewAs<ReactViewWithOtherParent>(view, ReactViewName).SetOtherParent(name);
}

engine::Ref<BaseView> ReactViewWithOtherParentManager::createViewInstance() {
  return engine::New<ReactViewWithOtherParent>(ReactViewName);
}

}  // namespace reacthost
