/*
 * Implements the controls that can be selected and pressed, with the tint that shows their state.
 * Pointer and selection events set flags in Selectable, and Show turns those into one state and
 * fades the graphic to its colour; enabled controls sit in a shared list that navigation searches.
 * Buttons, toggles, sliders and scrollbars add their own value on top, and their overrides call
 * the Selectable version to keep flags and list right. Value changes go through a Set method that
 * stores the value, updates the visuals and only then calls a copy of the listeners, so a listener
 * sees the finished state.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiState.h"

namespace engine {
namespace {

// 0 stands for x and 1 for y, as in Axis and On.
int AxisOf(SliderDirection direction) {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

// True where the value grows against the axis, towards the left or the bottom; callers then mirror
// the fraction as 1 - n.
bool Reversed(SliderDirection direction) {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// Puts a rectangle's anchors at [low, high] along the axis and across the whole of the other.
void Anchor(RectTransform& rect, int axis, float low, float high) {
  Vector2 min{0, 0}, max{1, 1};
  Axis(min, axis) = low;
  Axis(max, axis) = high;
  rect.SetAnchorMin(min);
  rect.SetAnchorMax(max);
}

/// Where the pointer lies in the rectangle of the handle's or fill's parent, as a fraction along the axis.
std::optional<float> Along(const Handle<RectTransform>& part, const PointerEventData& data, int axis, float grab = 0,
                           float length = 0) {
  // No value means that the position cannot be told, so that a caller can try another part or
  // leave its value alone.
  if (!part) return std::nullopt;
  const Transform* parent = part->GetTransform().ParentInPlace();
  if (!parent) return std::nullopt;
  const Handle<RectTransform> area = parent->GetSceneObject().GetComponent<RectTransform>();
  if (!area) return std::nullopt;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, data.position, data.PressEventCamera().Get(), local))
    return std::nullopt;
  const Rect rect = area->GetRect();
  const float size = On(rect.Size(), axis) - length;
  // A handle as long as its track has nowhere to go.
  if (size <= 0) return 0.0f;
  // The length is that of the handle, whose centre can only travel over the rest of the track. On
  // a track of 0 to 200 with a length of 50, a pointer at 100 gives (100 - 25) / 150 = 0.5. A grab
  // of 10 means that the pointer holds the handle 10 past its centre, and is taken off first.
  return Clamp01((On(local, axis) - grab - On(rect.Min(), axis) - length / 2) / size);
}

}  // namespace

void Selectable::Reflect(Class<Selectable>& type) {
  type.Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Stored()
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("IsInteractable", &Selectable::IsInteractable)
      .Method("Select", &Selectable::Select)
      .Method("OnPointerDown", &Selectable::OnPointerDown)
      .Method("OnPointerUp", &Selectable::OnPointerUp)
      .Method("OnPointerEnter", &Selectable::OnPointerEnter)
      .Method("OnPointerExit", &Selectable::OnPointerExit);
}

void Selectable::Awake() {
  // A graphic that was assigned beforehand wins over the one on the same object.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // A control that takes no input must not keep the selection, or moves and submits would still go
  // to it.
  if (!interactable && EventSystem::CurrentSelectedGameObject() == Handle<SceneObject>(GetSceneObject()))
    EventSystem::SetSelectedGameObject(nullptr);
  Show();
}

// The control's own switch is not enough: a canvas group can forbid interaction as well.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetSceneObject()); }

// The order of the tests is the priority. A selected control under the pointer shows as selected,
// and a pressed one stays pressed when the pointer slides off, until the button is released.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (selected_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::Show() {
  if (transition != Transition::ColorTint || !targetGraphic) return;
  Color color;
  switch (CurrentState()) {
    case State::Normal:
      color = colors.normalColor;
      break;
    case State::Highlighted:
      color = colors.highlightedColor;
      break;
    case State::Pressed:
      color = colors.pressedColor;
      break;
    case State::Selected:
      color = colors.selectedColor;
      break;
    case State::Disabled:
      color = colors.disabledColor;
      break;
  }
  targetGraphic->CrossFadeColor(color * colors.colorMultiplier, colors.fadeDuration, true, true);
}

void Selectable::OnEnable() {
  // Navigation finds controls through this list, so an override of OnEnable has to call this one.
  Singleton<UiState>().selectables.emplace_back(*this);
  Show();
}

void Selectable::OnDisable() {
  std::erase(Singleton<UiState>().selectables, Handle<Selectable>(*this));
  // A control disabled under the pointer would otherwise come back highlighted or pressed.
  // selected_ is left to OnDeselect.
  pointerInside_ = pointerDown_ = false;
  // Takes the tint off again, unless the object is being destroyed.
  if (targetGraphic && !IsDestroyed()) targetGraphic->CrossFadeColor(Color::White());
}

void Selectable::Select() {
  // Does nothing while a selection change is under way, so a handler of that change cannot start
  // another one inside it.
  if (!EventSystem::AlreadySelecting()) EventSystem::SetSelectedGameObject(GetSceneObject());
}

// Drops handles whose control is gone, then returns a copy, so callers may loop over it while
// controls are enabled or disabled.
std::vector<Handle<Selectable>> Selectable::AllSelectables() {
  std::vector<Handle<Selectable>>& all = Singleton<UiState>().selectables;
  std::erase(all, nullptr);
  return all;
}

bool Selectable::IsNavigable() const { return IsActiveAndEnabled() && IsInteractable(); }

Vector2 Selectable::ScreenCenter() const {
  const Handle<RectTransform> rect = GetComponent<RectTransform>();
  const Vector2 center = rect ? rect->GetRect().Center() : Vector2{};
  const Vector3 world = GetTransform().TransformPoint({center.x, center.y, 0});
  const Handle<Graphic> graphic = GetComponent<Graphic>();
  const Handle<Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
  const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
  // Without a camera, world positions are taken as screen positions.
  return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

// The best control in a direction, or null if the direction is zero or nothing navigable lies that
// way. It does not wrap around.
Handle<Selectable> Selectable::FindSelectable(Vector2 direction) const {
  if (direction.SqrMagnitude() == 0) return nullptr;
  direction = direction.Normalized();
  const Vector2 from = ScreenCenter();
  Handle<Selectable> best;
  float bestScore = 0;
  for (const Handle<Selectable>& other : AllSelectables()) {
    if (other.Get() == this || !other->IsNavigable()) continue;
    const Vector2 way = other->ScreenCenter() - from;
    const float along = Dot(direction, way);
    // Far along the direction and little off it wins: the projection over the squared distance.
    if (along <= 0) continue;
    // Towards (1, 0), a control at (100, 0) scores 100 / 10000 = 0.01, one at (60, 60) scores 60 /
    // 7200, about 0.008, and one at (50, 0) scores 0.02 and wins. A control at the same spot has
    // been skipped above, so the divisor is not zero. On a tie the first one found stays.
    const float score = along / way.SqrMagnitude();
    if (score > bestScore) bestScore = score, best = other;
  }
  return best;
}

// Steps through the controls from top to bottom, then left to right, and wraps at the ends.
// Without a control to start from, it gives the first, or the last when going backwards.
Handle<Selectable> Selectable::FindNextInReadingOrder(const Selectable* from, bool backwards) {
  std::vector<std::pair<Vector2, Handle<Selectable>>> order;
  for (const Handle<Selectable>& each : AllSelectables()) {
    // The starting control stays in the list even if it is no longer navigable, as its place
    // decides what comes next.
    if (each->IsNavigable() || each.Get() == from) order.emplace_back(each->ScreenCenter(), each);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // Two controls share a row only if their heights are exactly equal; higher ones come first, as
    // y grows upwards.
    return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
  });
  std::erase_if(order, [&](const auto& entry) { return entry.second.Get() != from && !entry.second->IsNavigable(); });
  if (order.empty()) return nullptr;
  const auto at =
      std::find_if(order.begin(), order.end(), [&](const auto& entry) { return entry.second.Get() == from; });
  const int count = static_cast<int>(order.size());
  if (at == order.end()) return order[backwards ? count - 1 : 0].second;
  const int index = static_cast<int>(at - order.begin());
  // Adding count - 1 steps back without a negative remainder: from index 0 of 3, (0 + 2) % 3 is 2,
  // the last.
  const Handle<Selectable> next = order[static_cast<size_t>((index + (backwards ? count - 1 : 1)) % count)].second;
  // Coming round to the start means that there is no other control to go to.
  return next.Get() == from ? nullptr : next;
}

void Selectable::OnMove(AxisEventData& data) {
  // Sequential moves follow the reading order, with Left for backwards; other moves go by
  // direction. The event is used up only if a target is found.
  const Handle<Selectable> next = data.sequential ? FindNextInReadingOrder(this, data.moveDir == MoveDirection::Left)
                                                  : FindSelectable(data.moveVector);
  if (!next) return;
  data.Use();
  next->Select();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  Show();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  Show();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even if the control is not interactable; CurrentState tests for that first, so the
  // press does not show.
  pointerDown_ = true;
  Show();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  pointerDown_ = false;
  Show();
}

// selected_ changes only here and in OnDeselect, so it follows the event system and not the calls
// to Select.
void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  Show();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  Show();
}

void Button::Reflect(Class<Button>& type) {
  type.Field("onClick", &Button::onClick)
      .Transient()
      .Method("Press", &Button::Press)
      .Method("OnPointerClick", &Button::OnPointerClick);
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// Clicks, submits and scripts all come through here, so a disabled or non-interactable button
// ignores each of them.
void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A copy, so that a listener may destroy the button and its event.
  const Event<> listeners = onClick;
  listeners();
}

void ToggleGroup::Reflect(Class<ToggleGroup>& type) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
      .Method("ActiveToggles", &ToggleGroup::ActiveToggles);
}

void ToggleGroup::Register(Toggle& toggle) {
  // A second entry for the same toggle is refused.
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end())
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, Handle<Toggle>(toggle)); }

// Expects the toggle to be registered and already on: the others may go off only because
// Toggle::Set finds another one on in the group.
void ToggleGroup::NotifyToggleOn(Toggle& on) {
  // Loops over a copy, since switching a toggle off calls listeners that may add or remove
  // toggles.
  for (const Handle<Toggle> toggle : std::vector(toggles_)) {
    if (toggle && toggle.Get() != &on) toggle->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, or the last toggle would refuse to go off; the old setting is put back
  // afterwards.
  allowSwitchOff = true;
  for (const Handle<Toggle> toggle : std::vector(toggles_)) {
    if (toggle) toggle->SetIsOn(false);
  }
  allowSwitchOff = allowed;
}

// Toggles join the group when enabled and leave it when disabled, so a disabled toggle that is on
// does not count.
std::vector<Handle<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Handle<Toggle>> on;
  for (const Handle<Toggle>& toggle : toggles_) {
    if (toggle && toggle->IsOn()) on.push_back(toggle);
  }
  return on;
}

void Toggle::Reflect(Class<Toggle>& type) {
  type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      .Stored()
      .Property("group", &Toggle::Group, &Toggle::SetGroup)
      .Stored()
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Transient()
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method("OnPointerClick", &Toggle::OnPointerClick);
}

void Toggle::OnEnable() {
  // Registering comes first, as the others can go off only if they find this toggle in the list. A
  // toggle that is on when enabled thus wins over those already on.
  if (group_) group_->Register(*this);
  if (group_ && isOn_) group_->NotifyToggleOn(*this);
  ShowGraphic();
  Selectable::OnEnable();
}

void Toggle::OnDisable() {
  // From here on it no longer counts as the one that is on, so another may take its place.
  if (group_) group_->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
  if (group == group_) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  // A disabled toggle only remembers the group; OnEnable registers it.
  if (group_ && IsActiveAndEnabled()) {
    group_->Register(*this);
    if (isOn_) group_->NotifyToggleOn(*this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// Changes the state within the group's rule. Setting the state it already has does nothing and
// calls no listener, which also ends the calls back and forth between toggle and group.
void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // The last toggle that is on in a group stays on unless the group allows none.
  if (!on && group_ && group_->IsActiveAndEnabled() && !group_->allowSwitchOff && IsActiveAndEnabled()) {
    bool another = false;
    for (const Handle<Toggle>& toggle : group_->toggles_)
      another = another || (toggle && toggle.Get() != this && toggle->IsOn());
    // The change is refused as a whole: state, graphic and listeners stay as they were.
    if (!another) return;
  }
  // Set before the group is told, because the other toggles look at it to decide whether they may
  // go off.
  isOn_ = on;
  if (on && group_ && IsActiveAndEnabled()) group_->NotifyToggleOn(*this);
  ShowGraphic();
  if (notify) {
    // A copy, so that a listener may destroy the toggle.
    const Event<bool> listeners = onValueChanged;
    listeners(on);
  }
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Slider::Reflect(Class<Slider>& type) {
  type.Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      .Stored()
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      .Stored()
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
      .Stored()
      .Property("value", &Slider::Value, &Slider::SetValue)
      .Stored()
      .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
      .Property("direction", &Slider::Direction, &Slider::SetDirection)
      .Stored()
      .Property("fillRect", &Slider::FillRect, &Slider::SetFillRect)
      .Stored()
      .Property("handleRect", &Slider::HandleRect, &Slider::SetHandleRect)
      .Stored()
      .Field("onValueChanged", &Slider::onValueChanged)
      .Transient()
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("OnDrag", &Slider::OnDrag);
}

// Moves along the slider's axis change the value; sequential moves, moves across the axis and
// moves on a slider that takes no input go on to navigation.
void Slider::OnMove(AxisEventData& data) {
  const int axis = AxisOf(direction_);
  const float along = On(data.moveVector, axis);
  if (data.sequential || along == 0 || !IsInteractable()) return Selectable::OnMove(data);
  // A tenth of the range, so 0 to 5 moves by 0.5, or 1 with whole numbers.
  const float step = wholeNumbers_ ? 1 : (maxValue_ - minValue_) * 0.1f;
  const float before = Value();
  Set(before + (Reversed(direction_) ? -along : along) * step, true);
  // At an end, the move goes on to the next control.
  if (Value() == before) return Selectable::OnMove(data);
  data.Use();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value into the range without an event. Set returns early if the value fits, so
  // the visuals are updated separately.
  Set(value_, false);
  UpdateVisuals();
}

float Slider::Clamped(float value) const {
  // The limits are sorted first, so a minValue above maxValue still works.
  value = Clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(value) : value;
}

float Slider::Value() const { return Clamped(value_); }
void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // NaN or infinity leaves the old value in place.
  if (!std::isfinite(value)) return;
  const float clamped = Clamped(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) {
    const Event<float> listeners = onValueChanged;
    listeners(clamped);
  }
}

float Slider::NormalizedValue() const {
  // Equal limits leave no range to divide by.
  if (minValue_ == maxValue_) return 0;
  return InverseLerp(minValue_, maxValue_, Value());
}

void Slider::SetNormalizedValue(float value) { SetValue(Lerp(minValue_, maxValue_, value)); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  // Fits the value into the new range, with an event if it changes. The visuals need their own
  // update, as the fraction can change while the value does not: 5 is half of 0 to 10, but a
  // quarter of 0 to 20.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(Handle<RectTransform> rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction_);
  const bool reversed = Reversed(direction_);
  const float n = NormalizedValue();
  if (fillRect_) {
    const Handle<Image> image = fillRect_->GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      image->SetFillAmount(n);
      // A filled image shows the value by its fill amount, so its rectangle covers the whole
      // length.
      Anchor(*fillRect_, axis, 0, 1);
    } else {
      // At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed.
      Anchor(*fillRect_, axis, reversed ? 1 - n : 0, reversed ? 1 : n);
    }
  }
  if (handleRect_) {
    const float at = reversed ? 1 - n : n;
    // Both anchors meet at one point, so the handle moves along the axis and keeps its own length.
    Anchor(*handleRect_, axis, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  const int axis = AxisOf(direction_);
  std::optional<float> along = Along(handleRect_, data, axis);
  // A slider without a usable handle can still be dragged through its fill.
  if (!along) along = Along(fillRect_, data, axis);
  if (!along) return;
  SetNormalizedValue(Reversed(direction_) ? 1 - *along : *along);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // Selects and tints first; then the value jumps to the place pressed, without waiting for a
  // drag.
  Selectable::OnPointerDown(data);
  if (data.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

void Scrollbar::Reflect(Class<Scrollbar>& type) {
  type.Property("value", &Scrollbar::Value, &Scrollbar::SetValue)
      .Stored()
      .Property("size", &Scrollbar::Size, &Scrollbar::SetSize)
      .Stored()
      .Property("numberOfSteps", &Scrollbar::NumberOfSteps, &Scrollbar::SetNumberOfSteps)
      .Stored()
      .Property("direction", &Scrollbar::Direction, &Scrollbar::SetDirection)
      .Stored()
      .Property("handleRect", &Scrollbar::HandleRect, &Scrollbar::SetHandleRect)
      .Stored()
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Transient()
      .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// The value snapped to the nearest step. With 5 steps, 0.4 becomes round(1.6) / 4 = 0.5. Counts of
// 0 and 1 mean no steps.
float Scrollbar::Value() const {
  float value = value_;
  if (steps_ > 1) value = std::round(value * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return value;
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  const float before = Value();
  // The unsnapped value is kept, but only a change of the snapped one counts. With 5 steps, going
  // from 0.4 to 0.45 stays at 0.5 and calls no listener. Values outside 0 to 1, such as those of a
  // stretched scroll rectangle, are cut off here.
  value_ = Clamp01(value);
  if (Value() == before) return;
  UpdateVisuals();
  if (notify) {
    const Event<float> listeners = onValueChanged;
    listeners(Value());
  }
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::max(0, steps);
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(Handle<RectTransform> rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  if (!handleRect_) return;
  const int axis = AxisOf(direction_);
  // The handle covers size_ of the track, and the value moves it over the rest. A value of 0.2 and
  // a size of 0.25 put it at 0.15 to 0.4; reversed, at 0.6 to 0.85.
  float low = Value() * (1 - size_);
  if (Reversed(direction_)) low = 1 - size_ - low;
  Anchor(*handleRect_, axis, low, low + size_);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
  if (!handleRect_) return;
  const int axis = AxisOf(direction_);
  const Transform* parent = handleRect_->GetTransform().ParentInPlace();
  const Handle<RectTransform> area = parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  // The handle's length in the units of its parent, matching the share that UpdateVisuals gives
  // it, so that dragging and drawing agree.
  const float length = On(area->Size(), axis) * size_;
  const std::optional<float> along = Along(handleRect_, data, axis, On(grabOffset_, axis), length);
  if (!along) return;
  SetValue(Reversed(direction_) ? 1 - *along : *along);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Forgets the hold of an earlier drag. A press alone does not move the handle.
  grabOffset_ = {};
}

// Remembers where the handle was gripped, so that it does not jump to centre itself on the
// pointer. A drag that starts outside the handle keeps a zero offset, and the handle centres on
// the pointer.
void Scrollbar::OnBeginDrag(PointerEventData& data) {
  grabOffset_ = {};
  if (!handleRect_ || data.button != InputButton::Left || !IsInteractable()) return;
  Vector2 local;
  // Uses the press position, since the pointer may have left the handle by the time the drag
  // begins.
  if (RectTransform::ScreenPointToLocalPointInRectangle(*handleRect_, data.pressPosition, data.PressEventCamera().Get(),
                                                        local) &&
      handleRect_->GetRect().Contains(local))
    grabOffset_ = local - handleRect_->GetRect().Center();
}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (data.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

}  // namespace engine
