#pragma once

#include <map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Camera;

/// The kinds of event, by the numbers that event triggers store.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

enum class InputButton { Left, Right, Middle };

/// What a raycaster found under a pointer.
struct RaycastResult {
  Handle<SceneObject> gameObject;
  /// The raycaster that found it.
  Handle<Component> module;
  float distance = 0;
  /// Graphics only: the order in which the canvas draws them.
  int depth = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;

  bool IsValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData : public Object {
 public:
  static void Reflect(Class<BaseEventData>& type);

  /// Tells later handlers that the event has been dealt with.
  void Use() { used = true; }
  bool used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

/// A step of keyboard navigation: an arrow key, or the Tab key (as Right, or Left with Shift, in reading order).
class AxisEventData final : public BaseEventData {
 public:
  static void Reflect(Class<AxisEventData>& type);

  MoveDirection moveDir = MoveDirection::None;
  /// The arrow as a unit vector, y up; zero for Tab.
  Vector2 moveVector;
  /// Tab rather than an arrow: move to the next control in reading order.
  bool sequential = false;
};

/// One pointer: the mouse with one of its buttons, or a finger. Positions are screen pixels.
class PointerEventData final : public BaseEventData {
 public:
  static void Reflect(Class<PointerEventData>& type);

  /// -1, -2 and -3 for the mouse's buttons, else the finger.
  int pointerId = -1;
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  /// Under the pointer, with an enter handler.
  Handle<SceneObject> pointerEnter;
  /// What took the press: the nearest object with a down or a click handler.
  Handle<SceneObject> pointerPress;
  Handle<SceneObject> lastPress;
  /// What was hit by the press, handler or not.
  Handle<SceneObject> rawPointerPress;
  Handle<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<SceneObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  /// The cameras of the raycasters that found what is under the pointer, and what it pressed; none for an overlay.
  Handle<Camera> EnterEventCamera() const;
  Handle<Camera> PressEventCamera() const;
};

// The handlers: a component that implements one receives that event.
#define VESK_UI_HANDLER(Name, Method, Data)   \
  class Name {                                \
   public:                                    \
    virtual void Method(Data& eventData) = 0; \
                                              \
   protected:                                 \
    ~Name() = default;                        \
  };
VESK_UI_HANDLER(PointerEnterHandler, OnPointerEnter, PointerEventData)
VESK_UI_HANDLER(PointerExitHandler, OnPointerExit, PointerEventData)
VESK_UI_HANDLER(PointerDownHandler, OnPointerDown, PointerEventData)
VESK_UI_HANDLER(PointerUpHandler, OnPointerUp, PointerEventData)
VESK_UI_HANDLER(PointerClickHandler, OnPointerClick, PointerEventData)
VESK_UI_HANDLER(InitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
VESK_UI_HANDLER(BeginDragHandler, OnBeginDrag, PointerEventData)
VESK_UI_HANDLER(DragHandler, OnDrag, PointerEventData)
VESK_UI_HANDLER(EndDragHandler, OnEndDrag, PointerEventData)
VESK_UI_HANDLER(DropHandler, OnDrop, PointerEventData)
VESK_UI_HANDLER(ScrollHandler, OnScroll, PointerEventData)
VESK_UI_HANDLER(SelectHandler, OnSelect, BaseEventData)
VESK_UI_HANDLER(DeselectHandler, OnDeselect, BaseEventData)
VESK_UI_HANDLER(UpdateSelectedHandler, OnUpdateSelected, BaseEventData)
VESK_UI_HANDLER(SubmitHandler, OnSubmit, BaseEventData)
VESK_UI_HANDLER(CancelHandler, OnCancel, BaseEventData)
VESK_UI_HANDLER(MoveHandler, OnMove, AxisEventData)
#undef VESK_UI_HANDLER

/// Sends events to the handlers of objects. Handlers may destroy what they like, the sender included.
class ExecuteEvents {
 public:
  /// Calls every enabled handler of the object. Says whether there was one.
  template <class H, class Data>
  static bool Execute(const Handle<SceneObject>& target, Data& data, void (H::*method)(Data&)) {
    if (!target || !target->ActiveInHierarchy()) return false;
    bool handled = false;
    target->ForEach<H>([&](H& handler, const Component& component) {
      if (!component.IsActiveAndEnabled()) return;
      handled = true;
      (handler.*method)(data);
    });
    return handled;
  }
  /// The object, or its nearest ancestor, with an enabled handler of that kind.
  template <class H>
  static Handle<SceneObject> GetEventHandler(const Handle<SceneObject>& start) {
    for (Handle<SceneObject> at = start; at; at = Above(*at)) {
      if (Handles<H>(*at)) return at;
    }
    return nullptr;
  }
  /// Sends the event to GetEventHandler's object, and gives it.
  template <class H, class Data>
  static Handle<SceneObject> ExecuteHierarchy(const Handle<SceneObject>& start, Data& data, void (H::*method)(Data&)) {
    const Handle<SceneObject> target = GetEventHandler<H>(start);
    Execute(target, data, method);
    return target;
  }

 private:
  static Handle<SceneObject> Above(const SceneObject& object);
  template <class H>
  static bool Handles(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const Ref<Component>& component : object.ComponentsInPlace()) {
      if (ComponentCast<H>(component.Get()) && component->IsActiveAndEnabled()) return true;
    }
    return false;
  }
};

/// Finds what lies under a pointer for one canvas or camera.
class BaseRaycaster : public Component {
 public:
  static void Reflect(Class<BaseRaycaster>& type);

  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
  /// None for an overlay canvas.
  virtual Camera* EventCamera() const = 0;
  /// Raycasters of overlay canvases come first, by this; the others by camera depth.
  virtual int SortOrderPriority() const { return INT32_MIN; }
  virtual int RenderOrderPriority() const { return INT32_MIN; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Finds the graphics of its canvas that take pointer hits, the topmost first.
class GraphicRaycaster final : public BaseRaycaster {
 public:
  static void Reflect(Class<GraphicRaycaster>& type);

  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* EventCamera() const override;
  int SortOrderPriority() const override;
  int RenderOrderPriority() const override;

  /// Graphics whose back faces the viewer take no hits.
  bool ignoreReversedGraphics = true;
};

/// Finds the colliders along a camera's ray, through a hook that the physics installs. It needs a camera beside it.
class ColliderRaycaster final : public BaseRaycaster {
 public:
  static void Reflect(Class<ColliderRaycaster>& type);

  /// What the hook reports of one hit.
  struct Hit {
    Handle<SceneObject> object;
    float distance = 0;
    Vector3 point;
  };
  /// (ray, longest distance, layer mask, hits) fills the hits, nearest first.
  using Cast = Callback<void(Ray, float, int32_t, std::vector<Hit>&)>;
  static void SetCastHook(Cast hook);

  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
  Camera* EventCamera() const override;

  int32_t eventMask = -1;
  float maxDistance = 1000;
};

/// The pointer's state for the whole UI: what is selected, and what the pointers press, hover and drag. Pointers are
/// processed in the events phase of each frame whether or not an EventSystem component exists; the component gives
/// scripts a place to reach that state.
class EventSystem final : public Component {
 public:
  static void Reflect(Class<EventSystem>& type);

  /// The first enabled one, or none.
  static Handle<EventSystem> Current();

  static Handle<SceneObject> CurrentSelectedGameObject();
  /// Sends Deselect to the old one and Select to the new one; none clears the selection.
  static void SetSelectedGameObject(Handle<SceneObject> selected);
  static bool AlreadySelecting();
  /// In screen pixels; 10 at first.
  static int PixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);
  /// Whether a pointer, by default the mouse, is over something that a raycaster finds.
  static bool IsPointerOverGameObject(int pointerId = -1);
  /// Everything under the data's position, the topmost first.
  static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  /// The pointer's data while it is known; none otherwise.
  static Ref<PointerEventData> PointerData(int pointerId);

  /// Runs once a frame, in the events phase. What is selected gets the typing first; keys that it leaves go to it
  /// as submit, cancel or move events, Tab and the arrows moving the selection between controls.
  static void Process();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
