/*
 * Turns the frame's keys, mouse and touches into events on scene objects. Process first serves the
 * selected object with update, submit, cancel and navigation, then steps each finger or, without
 * touches, each mouse button. StepPointer asks RaycastAll for what lies under the pointer and
 * passes it on to press, release, hover, drag and scroll handling. Raycasters add themselves when
 * enabled, and the function Above ranks their hits. A PointerEventData per pointer carries press,
 * hover and drag from one frame to the next, and a shared PointerState holds these with the
 * selection.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// State shared by all event systems and raycasters. The handles in it can go empty when their
// objects are destroyed, so they are tested before use.
struct PointerState {
  std::vector<Handle<BaseRaycaster>> raycasters;
  std::vector<Handle<EventSystem>> systems;
  // Keyed by finger id for touches and by -1, -2 and -3 for the left, right and middle mouse
  // buttons.
  std::map<int, Ref<PointerEventData>> pointers;
  // Kept between calls to reuse its memory; StepPointer overwrites it for each pointer, so copy
  // what must last.
  std::vector<RaycastResult> results;
  Handle<SceneObject> selected;
  // Set while deselect and select handlers run, so that they cannot change the selection from
  // within.
  bool selecting = false;
  int dragThreshold = 10;
  Vector2 lastMouse{-1, -1};
  // Empty until SetCastHook is called; collider raycasters find nothing without it.
  ColliderRaycaster::Cast castHook;
};

PointerState& State() { return Singleton<PointerState>(); }

// Null means that the hit came without a camera, which Above ranks in front of those with one.
Camera* CameraOf(const Handle<Component>& module) {
  const auto* raycaster = ComponentCast<BaseRaycaster>(module.Get());
  return raycaster ? raycaster->EventCamera() : nullptr;
}

/// Topmost first: overlay canvases by their order, then cameras by depth, then sorting order, drawing order and
/// distance.
bool Above(const RaycastResult& a, const RaycastResult& b) {
  // Camera and priorities are properties of the raycaster, so they matter only between hits of
  // different ones. Two hits of the same raycaster go straight to sorting order, depth and
  // distance.
  if (a.module != b.module) {
    const Camera* first = CameraOf(a.module);
    const Camera* second = CameraOf(b.module);
    // When just one of the two has a camera, the other wins.
    if ((first == nullptr) != (second == nullptr)) return first == nullptr;
    if (first && second && first->depth != second->depth) return first->depth > second->depth;
    const auto* ra = ComponentCast<BaseRaycaster>(a.module.Get());
    const auto* rb = ComponentCast<BaseRaycaster>(b.module.Get());
    if (ra && rb && ra->SortOrderPriority() != rb->SortOrderPriority())
      return ra->SortOrderPriority() > rb->SortOrderPriority();
    if (ra && rb && ra->RenderOrderPriority() != rb->RenderOrderPriority())
      return ra->RenderOrderPriority() > rb->RenderOrderPriority();
  }
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // A greater depth means drawn later and so on top, while a smaller distance means nearer; hence
  // the opposite comparisons.
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

// Finds the nearest ancestor of both, where an object counts as its own ancestor. For an icon
// inside a button and the button itself, that is the button. Objects in separate trees give null.
Handle<SceneObject> CommonRoot(const Handle<SceneObject>& a, const Handle<SceneObject>& b) {
  if (!a || !b) return nullptr;
  for (const Transform* x = &a->GetTransform(); x; x = x->ParentInPlace()) {
    for (const Transform* y = &b->GetTransform(); y; y = y->ParentInPlace()) {
      if (x == y) return x->GetSceneObject();
    }
  }
  return nullptr;
}

// Moves the hover from one object to another and tells only the ancestors for which something
// changes. Going from Panel/A to Panel/B, A hears the exit and B the enter, while Panel, their
// common root, hears nothing. A null target leaves everything.
void HandleEnterExit(PointerEventData& data, const Handle<SceneObject>& target) {
  if (!target || !data.pointerEnter) {
    // The list is taken out of the data first, so exit handlers can touch data.hovered without
    // disturbing this loop. The branch also runs when the old object was destroyed, as its
    // remaining ancestors still need their exit.
    const std::vector<Handle<SceneObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const Handle<SceneObject>& object : hovered)
      ExecuteEvents::Execute(object, data, &PointerExitHandler::OnPointerExit);
    if (!target) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  // An unchanged target needs no events, unless nothing is recorded as hovered; then the enters
  // below are sent.
  if (data.pointerEnter == target && !data.hovered.empty()) return;
  const Handle<SceneObject> common = CommonRoot(data.pointerEnter, target);
  if (data.pointerEnter) {
    for (Transform* at = &data.pointerEnter->GetTransform(); at && (!common || &at->GetSceneObject() != common.Get());
         at = at->ParentInPlace()) {
      const Handle<SceneObject> object = at->GetSceneObject();
      ExecuteEvents::Execute(object, data, &PointerExitHandler::OnPointerExit);
      std::erase(data.hovered, object);
      // The handler may have destroyed the object; stopping here avoids stepping to the parent of
      // a transform that is gone.
      if (!object) break;
    }
  }
  data.pointerEnter = target;
  // The chain is gathered before the first handler runs, because a handler may move or destroy
  // objects along it.
  std::vector<Handle<SceneObject>> entering;
  for (Transform* at = &target->GetTransform(); at && (!common || &at->GetSceneObject() != common.Get());
       at = at->ParentInPlace())
    entering.emplace_back(at->GetSceneObject());
  for (const Handle<SceneObject>& object : entering) {
    ExecuteEvents::Execute(object, data, &PointerEnterHandler::OnPointerEnter);
    data.hovered.push_back(object);
  }
}

// A press outside the selected object clears the selection; one on it or on a child without its
// own select handler keeps it. It runs before the pointer-down handlers, which may then select
// something new.
void DeselectIfChanged(const Handle<SceneObject>& current) {
  const Handle<SceneObject> handler = ExecuteEvents::GetEventHandler<SelectHandler>(current);
  if (handler != State().selected) EventSystem::SetSelectedGameObject(nullptr);
}

// Creates the data on first use. The returned reference keeps it alive even after Process erases
// the map's entry.
Ref<PointerEventData> DataFor(int pointerId) {
  Ref<PointerEventData>& data = State().pointers[pointerId];
  if (!data) {
    data = New<PointerEventData>();
    data->pointerId = pointerId;
  }
  return data;
}

// Expects position and pointerCurrentRaycast to be up to date; the callers set both first.
void PressPointer(PointerEventData& data) {
  data.used = false;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  // Set again on each press, before OnInitializePotentialDrag, where a handler can turn it off to
  // drag without a threshold.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  const Handle<SceneObject> current = data.pointerCurrentRaycast.gameObject;
  DeselectIfChanged(current);
  // The object is entered before it is pressed. This matters for a finger, which has no hover
  // before it lands.
  if (data.pointerEnter != current) HandleEnterExit(data, current);
  Handle<SceneObject> pressed = ExecuteEvents::ExecuteHierarchy(current, data, &PointerDownHandler::OnPointerDown);
  // If nothing took the pointer-down, the object that would take the click counts as pressed, so
  // that the release can still click it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(current);
  const float now = Time::UnscaledTime();
  // Presses of one object at 1.0, 1.25 and 1.5 seconds count 1, 2 and 3, since each is compared
  // with the one before; another at 2.0 starts again at 1.
  data.clickCount =
      pressed && pressed == data.lastPress && now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.rawPointerPress = current;
  // The drag may belong to another object than the press, such as a scrolling area around a
  // button.
  data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(current);
  if (data.pointerDrag)
    ExecuteEvents::Execute(data.pointerDrag, data, &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

// The order is up, click, drop, end of drag, so the drop target is told while the drag still runs.
// A click needs the release to come over the same click handler as the press. The press and drag
// fields are cleared along the way, so the next press starts fresh.
void ReleasePointer(PointerEventData& data, bool finger) {
  const Handle<SceneObject> current = data.pointerCurrentRaycast.gameObject;
  ExecuteEvents::Execute(data.pointerPress, data, &PointerUpHandler::OnPointerUp);
  const Handle<SceneObject> clicked = ExecuteEvents::GetEventHandler<PointerClickHandler>(current);
  if (data.pointerPress && data.pointerPress == clicked && data.eligibleForClick)
    ExecuteEvents::Execute(data.pointerPress, data, &PointerClickHandler::OnPointerClick);
  if (data.pointerDrag && data.dragging) ExecuteEvents::ExecuteHierarchy(current, data, &DropHandler::OnDrop);
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.pointerDrag && data.dragging) ExecuteEvents::Execute(data.pointerDrag, data, &EndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  // A lifted finger is over nothing, while a mouse goes on hovering where it is.
  if (finger) {
    HandleEnterExit(data, nullptr);
  } else if (current != data.pointerEnter) {
    HandleEnterExit(data, current);
  }
}

void DragPointer(PointerEventData& data) {
  if (!data.pointerDrag) return;
  const float threshold = static_cast<float>(State().dragThreshold);
  // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
  // starts the drag, while (6, 7) gives 85 and does not.
  if (!data.dragging &&
      (!data.useDragThreshold || (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold)) {
    ExecuteEvents::Execute(data.pointerDrag, data, &BeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // Tested again because the OnBeginDrag handler may have cleared or destroyed the dragged object.
  if (data.dragging && data.IsPointerMoving() && data.pointerDrag) {
    // The press gives way to the drag: its object hears the release now.
    if (data.pointerPress != data.pointerDrag) {
      // Clearing pointerPress also keeps the later release from clicking. When one object is both
      // pressed and dragged, this is skipped and its click remains possible.
      ExecuteEvents::Execute(data.pointerPress, data, &PointerUpHandler::OnPointerUp);
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag, data, &DragHandler::OnDrag);
  }
}

/// One frame of one pointer.
void StepPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool held, bool finger,
                 Vector2 scroll) {
  // Must come before the position is overwritten, as it is the way moved since the last step.
  data.delta = position - data.position;
  data.position = position;
  data.scrollDelta = scroll;
  std::vector<RaycastResult>& results = State().results;
  EventSystem::RaycastAll(data, results);
  data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
  // Both can be true in one frame for a quick click, so the press has to be handled before the
  // release.
  if (pressed) PressPointer(data);
  if (released) ReleasePointer(data, finger);
  // After a release, ReleasePointer has already settled the hover.
  if (!released && (!finger || held)) {
    if (data.pointerCurrentRaycast.gameObject != data.pointerEnter)
      HandleEnterExit(data, data.pointerCurrentRaycast.gameObject);
  }
  // Not in the frame of the press, which has just set the delta to zero.
  if (held && !pressed) DragPointer(data);
  if (scroll.SqrMagnitude() > 0) {
    // The same data served the press events above, so their mark is cleared before the scroll is
    // offered up the hierarchy.
    data.used = false;
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject, data, &ScrollHandler::OnScroll);
  }
}

/// Tab and the arrow keys of this frame, repeats included, as moves of the selection. With nothing selected, only
/// Tab selects: the arrows may be the game's.
void Navigate() {
  for (const Keystroke& stroke : Input::Keystrokes()) {
    const Ref<AxisEventData> move = New<AxisEventData>();
    switch (stroke.key) {
      case Key::Tab:
        move->moveDir = stroke.shift ? MoveDirection::Left : MoveDirection::Right;
        // Marks the move as Tab's, telling it apart from an arrow with the same direction.
        move->sequential = true;
        break;
      case Key::Left:
        move->moveDir = MoveDirection::Left, move->moveVector = {-1, 0};
        break;
      case Key::Right:
        move->moveDir = MoveDirection::Right, move->moveVector = {1, 0};
        break;
      case Key::Up:
        move->moveDir = MoveDirection::Up, move->moveVector = {0, 1};
        break;
      case Key::Down:
        move->moveDir = MoveDirection::Down, move->moveVector = {0, -1};
        break;
      default:
        // Continues the loop over the strokes, so other keys send no move.
        continue;
    }
    // Read anew for every stroke, since the previous one may have moved the selection: two Tabs in
    // a frame go two steps.
    const Handle<SceneObject> selected = State().selected;
    if (!selected) {
      if (!move->sequential) continue;
      if (const Handle<Selectable> first = Selectable::FindNextInReadingOrder(nullptr, stroke.shift)) first->Select();
      continue;
    }
    LogFailures([&] { ExecuteEvents::Execute(selected, *move, &MoveHandler::OnMove); });
  }
}

}  // namespace

void BaseEventData::Reflect(Class<BaseEventData>& type) {
  type.Field("used", &BaseEventData::used).Method("Use", &BaseEventData::Use);
}

void AxisEventData::Reflect(Class<AxisEventData>& type) {
  type.Field("moveDir", &AxisEventData::moveDir)
      .Field("moveVector", &AxisEventData::moveVector)
      .Field("sequential", &AxisEventData::sequential);
}

void PointerEventData::Reflect(Class<PointerEventData>& type) {
  type.Field("pointerId", &PointerEventData::pointerId)
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("scrollDelta", &PointerEventData::scrollDelta)
      .Field("button", &PointerEventData::button)
      .Field("clickCount", &PointerEventData::clickCount)
      .Field("clickTime", &PointerEventData::clickTime)
      .Field("eligibleForClick", &PointerEventData::eligibleForClick)
      .Field("dragging", &PointerEventData::dragging)
      .Field("useDragThreshold", &PointerEventData::useDragThreshold)
      .Field("pointerEnter", &PointerEventData::pointerEnter)
      .Field("pointerPress", &PointerEventData::pointerPress)
      .Field("lastPress", &PointerEventData::lastPress)
      .Field("rawPointerPress", &PointerEventData::rawPointerPress)
      .Field("pointerDrag", &PointerEventData::pointerDrag)
      .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
      .Field("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
      .Field("hovered", &PointerEventData::hovered)
      .Property("enterEventCamera", &PointerEventData::EnterEventCamera)
      .Property("pressEventCamera", &PointerEventData::PressEventCamera)
      .Method("IsPointerMoving", &PointerEventData::IsPointerMoving);
}

Handle<Camera> PointerEventData::EnterEventCamera() const { return CameraOf(pointerCurrentRaycast.module); }
// Uses the hit from the time of the press, so the camera stays the same while a drag leaves the
// object.
Handle<Camera> PointerEventData::PressEventCamera() const { return CameraOf(pointerPressRaycast.module); }

Handle<SceneObject> ExecuteEvents::Above(const SceneObject& object) {
  const Transform* parent = object.GetTransform().ParentInPlace();
  return parent ? Handle<SceneObject>(parent->GetSceneObject()) : nullptr;
}

void BaseRaycaster::Reflect(Class<BaseRaycaster>& type) {
  type.Property("eventCamera", [](const BaseRaycaster& self) { return Handle<Camera>(self.EventCamera()); })
      .Property("sortOrderPriority", &BaseRaycaster::SortOrderPriority)
      .Property("renderOrderPriority", &BaseRaycaster::RenderOrderPriority);
}

// The order of enabling is the order of casting, and the stable sort keeps it for hits that rank
// equal.
void BaseRaycaster::OnEnable() { State().raycasters.emplace_back(*this); }
void BaseRaycaster::OnDisable() { std::erase(State().raycasters, Handle<BaseRaycaster>(*this)); }

void GraphicRaycaster::Reflect(Class<GraphicRaycaster>& type) {
  type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

Camera* GraphicRaycaster::EventCamera() const {
  const Handle<Canvas> canvas = GetComponent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

// A canvas that is not an overlay gets the lowest number, so it ranks below the overlays even when
// it has no camera.
int GraphicRaycaster::SortOrderPriority() const {
  const Handle<Canvas> canvas = GetComponent<Canvas>();
  return canvas && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? canvas->SortingOrder() : INT32_MIN;
}

int GraphicRaycaster::RenderOrderPriority() const { return SortOrderPriority(); }

// Tests the elements that the canvas draws and reports each graphic hit, not only the topmost;
// RaycastAll does the ranking.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  const Handle<Canvas> canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  Canvas& drawing = canvas->DrawingCanvas();
  // The element list may be out of date after a change of structure, so it is gathered before the
  // search.
  if (drawing.structureDirty_) drawing.Gather();
  const Camera* camera = EventCamera();
  const Ray ray = RectTransform::ScreenPointToRay(camera, data.position);
  // Backwards through the drawing order, so what was drawn last and lies on top is reported first.
  for (auto element = drawing.elements_.rbegin(); element != drawing.elements_.rend(); ++element) {
    // The handle is tested before element->graphic is followed, since the graphic may have been
    // destroyed since gathering.
    if (element->kind == Canvas::Kind::MaskPop || !element->handle) continue;
    Graphic& graphic = *element->graphic;
    if (!graphic.raycastTarget || !graphic.Raycast(data.position, camera)) continue;
    const Transform& transform = graphic.GetTransform();
    const Vector3 forward = transform.Forward();
    // A graphic facing away from the ray is seen from behind.
    if (ignoreReversedGraphics && Dot(forward, ray.direction) < 0) continue;
    const float along = Dot(ray.direction, forward);
    // Where the ray meets the graphic's plane: from z -10 straight towards a plane at z 5, that is
    // 15 / 1 = 15. A ray almost parallel to the plane gives 0 instead of dividing by nearly
    // nothing.
    const float distance = std::abs(along) > 1e-6f ? Dot(transform.Position() - ray.origin, forward) / along : 0;
    // A negative distance lies behind the camera. Without a camera the distance has no meaning, so
    // it is neither tested nor reported.
    if (camera && distance < 0) continue;
    results.push_back({.gameObject = graphic.GetSceneObject(),
                       .module = Handle<Component>(*this),
                       .distance = camera ? distance : 0,
                       .depth = graphic.Depth(),
                       .sortingOrder = drawing.SortingOrder(),
                       .worldPosition = ray.GetPoint(distance),
                       .screenPosition = data.position});
  }
}

void ColliderRaycaster::Reflect(Class<ColliderRaycaster>& type) {
  type.Field("eventMask", &ColliderRaycaster::eventMask).Field("maxDistance", &ColliderRaycaster::maxDistance);
}

void ColliderRaycaster::SetCastHook(Cast hook) { State().castHook = std::move(hook); }

Camera* ColliderRaycaster::EventCamera() const { return GetComponent<Camera>().Get(); }

void ColliderRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Camera* camera = EventCamera();
  const ColliderRaycaster::Cast& cast = State().castHook;
  if (!camera || !cast) return;
  std::vector<Hit> hits;
  // An object's layer must be in both masks: 0b0110 with 0b0011 leaves 0b0010.
  const int32_t mask = eventMask & camera->cullingMask;
  const Ray ray = camera->ScreenPointToRay(data.position);
  // The reach is limited to the camera's depth range: planes at 0.3 and 1000 allow at most 999.7,
  // whatever maxDistance says.
  cast(ray, std::min(maxDistance, camera->farClipPlane - camera->nearClipPlane), mask, hits);
  for (const Hit& hit : hits) {
    if (!hit.object) continue;
    // Depth and sorting order keep their defaults, so the hits of one camera are ranked by
    // distance.
    results.push_back({.gameObject = hit.object,
                       .module = Handle<Component>(*this),
                       .distance = hit.distance,
                       .worldPosition = hit.point,
                       .screenPosition = data.position});
  }
}

void EventSystem::Reflect(Class<EventSystem>& type) {
  type.StaticProperty("current", &EventSystem::Current)
      .StaticProperty("currentSelectedGameObject", &EventSystem::CurrentSelectedGameObject)
      .StaticProperty("alreadySelecting", &EventSystem::AlreadySelecting)
      .StaticProperty("pixelDragThreshold", &EventSystem::PixelDragThreshold, &EventSystem::SetPixelDragThreshold)
      .Method("SetSelectedGameObject",
              [](EventSystem&, Handle<SceneObject> selected) { SetSelectedGameObject(selected); })
      .Method("IsPointerOverGameObject", [](EventSystem&, int pointerId) { return IsPointerOverGameObject(pointerId); })
      .Defaults({-1})
      .Method("RaycastAll", [](EventSystem&, const PointerEventData& data, std::vector<RaycastResult>& results) {
        RaycastAll(data, results);
      });
}

// The system enabled first and still alive is the current one; when it is disabled, the next takes
// over.
Handle<EventSystem> EventSystem::Current() {
  for (const Handle<EventSystem>& system : State().systems) {
    if (system) return system;
  }
  return nullptr;
}

void EventSystem::OnEnable() { State().systems.emplace_back(*this); }
void EventSystem::OnDisable() { std::erase(State().systems, Handle<EventSystem>(*this)); }

Handle<SceneObject> EventSystem::CurrentSelectedGameObject() { return State().selected; }
bool EventSystem::AlreadySelecting() { return State().selecting; }
int EventSystem::PixelDragThreshold() { return State().dragThreshold; }
void EventSystem::SetPixelDragThreshold(int pixels) { State().dragThreshold = std::max(0, pixels); }

// The old object hears OnDeselect while it is still the selected one, then the new one hears
// OnSelect. Null only clears the selection, and selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(Handle<SceneObject> selected) {
  PointerState& state = State();
  if (state.selecting) {
    Log::Error("SetSelectedGameObject was called while the selection was changing; the call is ignored");
    return;
  }
  if (selected == state.selected) return;
  state.selecting = true;
  const Ref<BaseEventData> data = New<BaseEventData>();
  const Handle<SceneObject> old = state.selected;
  // LogFailures keeps a failing handler from leaving `selecting` set, which would block later
  // changes of the selection.
  LogFailures([&] { ExecuteEvents::Execute(old, *data, &DeselectHandler::OnDeselect); });
  state.selected = selected;
  LogFailures([&] { ExecuteEvents::Execute(selected, *data, &SelectHandler::OnSelect); });
  state.selecting = false;
}

// Answers from the pointer's last raycast without casting again. An unknown pointer, such as a
// finger already lifted, is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  const auto found = State().pointers.find(pointerId);
  return found != State().pointers.end() && found->second->pointerCurrentRaycast.IsValid();
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  // The debug windows keep the pointer that is over them.
  if (DebugGui::WantsPointer(data.position)) return;
  PointerState& state = State();
  // Goes by index and copies the handle, because a raycaster may enable or disable others and so
  // change the list during the loop.
  for (size_t i = 0; i < state.raycasters.size(); ++i) {
    const Handle<BaseRaycaster> raycaster = state.raycasters[i];
    if (raycaster && raycaster->IsActiveAndEnabled()) raycaster->Raycast(data, results);
  }
  std::stable_sort(results.begin(), results.end(), &engine::Above);
}

Ref<PointerEventData> EventSystem::PointerData(int pointerId) {
  const auto found = State().pointers.find(pointerId);
  return found != State().pointers.end() ? found->second : nullptr;
}

// Keys come before pointers, so a press in the same frame acts on the selection that the keys
// left.
void EventSystem::Process() {
  PointerState& state = State();
  std::erase(state.raycasters, nullptr);
  if (state.selected) {
    const Ref<BaseEventData> data = New<BaseEventData>();
    // Runs first so that the selected object can mark the data as used; submit, cancel and
    // navigation are then skipped for this frame.
    ExecuteEvents::Execute(state.selected, *data, &UpdateSelectedHandler::OnUpdateSelected);
    // The keys of the "Submit" and "Cancel" buttons go to what is selected, unless it took them as typing.
    if (!data->used && Input::GetButtonDown("Submit")) {
      ExecuteEvents::Execute(state.selected, *data, &SubmitHandler::OnSubmit);
    } else if (!data->used && Input::GetButtonDown("Cancel")) {
      ExecuteEvents::Execute(state.selected, *data, &CancelHandler::OnCancel);
    } else if (!data->used) {
      Navigate();
    }
  } else {
    Navigate();
  }
  const std::span<const Touch> touches = Input::Touches();
  // While there are touches the mouse is not looked at.
  if (!touches.empty()) {
    for (const Touch& touch : touches) {
      const Ref<PointerEventData> data = DataFor(touch.fingerId);
      const bool pressed = touch.phase == TouchPhase::Began;
      const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      // A new finger has no earlier position, so it starts where it lands and its first delta is
      // zero.
      if (pressed) data->position = touch.position;
      StepPointer(*data, touch.position, pressed, released, !released, true, {});
      // Erased after the release was handled, so the next touch with this id starts with fresh
      // data.
      if (released) state.pointers.erase(touch.fingerId);
    }
    return;
  }
  const Vector2 mouse = Input::MousePosition();
  const Vector2 scroll = Input::MouseScrollDelta();
  const InputButton buttons[] = {InputButton::Left, InputButton::Right, InputButton::Middle};
  bool changed = mouse != state.lastMouse || scroll.SqrMagnitude() > 0;
  for (int button = 0; button < 3; ++button)
    changed = changed || Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button);
  // A still mouse over a still screen costs nothing.
  if (!changed) return;
  state.lastMouse = mouse;
  for (int button = 0; button < 3; ++button) {
    const bool pressed = Input::GetMouseButtonDown(button);
    const bool released = Input::GetMouseButtonUp(button);
    const bool held = Input::GetMouseButton(button);
    // Button 0 passes even when idle, since its pointer does the hovering.
    if (button > 0 && !pressed && !released && !held) continue;
    const Ref<PointerEventData> data = DataFor(-1 - button);
    data->button = buttons[button];
    if (button > 0) {
      // The other buttons press and release, but only the left one hovers and scrolls.
      data->delta = mouse - data->position;
      data->position = mouse;
      // The left button comes first in the loop, so its raycast is of this frame and need not be
      // repeated.
      data->pointerCurrentRaycast = DataFor(-1)->pointerCurrentRaycast;
      if (pressed) PressPointer(*data);
      if (released) ReleasePointer(*data, false);
      if (held && !pressed) DragPointer(*data);
      continue;
    }
    StepPointer(*data, mouse, pressed, released, held, false, scroll);
  }
}

}  // namespace engine
