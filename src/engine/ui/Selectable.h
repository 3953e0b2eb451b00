#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// The colours of a control's target graphic in each of its states.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

/// A control that the pointer can highlight, press and select, and that shows its state on its target graphic.
/// The arrow keys move the selection to the nearest control that way on the screen, and Tab to the next one in
/// reading order (rows from the top, each from the left).
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
 public:
  static void Reflect(Class<Selectable>& type);

  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Also false below a canvas group that is not interactable.
  bool IsInteractable() const;
  State CurrentState() const;
  void Select();

  /// The enabled ones, in the order in which they were enabled.
  static std::vector<Handle<Selectable>> AllSelectables();
  /// The interactable control nearest to this one in that screen direction (y up), or none.
  Handle<Selectable> FindSelectable(Vector2 direction) const;
  /// The interactable control after `from` in reading order, or before it; the first or last for none. Wraps.
  static Handle<Selectable> FindNextInReadingOrder(const Selectable* from, bool backwards);
  /// Where its rectangle's centre shows on the screen.
  Vector2 ScreenCenter() const;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  /// Selects the control that the move leads to, if any.
  void OnMove(AxisEventData& data) override;

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Handle<Graphic> targetGraphic;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Brings the target graphic to the current state.
  void Show();
  /// Whether the keyboard may move the selection here.
  bool IsNavigable() const;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

/// Raises onClick when clicked with the left button, or submitted, while interactable.
class Button final : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  static void Reflect(Class<Button>& type);

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  /// As a click does.
  void Press();

  /// A listener may destroy the button.
  Event<> onClick;
};

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
 public:
  static void Reflect(Class<ToggleGroup>& type);

  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  std::vector<Handle<Toggle>> ActiveToggles() const;

  /// Lets the toggle that is on be turned off, leaving none on.
  bool allowSwitchOff = false;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle);

  std::vector<Handle<Toggle>> toggles_;
};

/// Turns on and off when clicked; its graphic shows while it is on.
class Toggle final : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  static void Reflect(Class<Toggle>& type);

  bool IsOn() const { return isOn_; }
  /// Raises onValueChanged when it changes, whoever changes it.
  void SetIsOn(bool on);
  /// Without the event.
  void SetIsOnWithoutNotify(bool on);
  Handle<ToggleGroup> Group() const { return group_; }
  void SetGroup(Handle<ToggleGroup> group);

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

  Handle<Graphic> graphic;
  Event<bool> onValueChanged;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Handle<ToggleGroup> group_;
};

/// Which way a slider or scroll bar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a least and a greatest one, shown by a fill and a handle that the pointer drags.
class Slider final : public Selectable, public DragHandler, public InitializePotentialDragHandler, public RectListener {
 public:
  static void Reflect(Class<Slider>& type);

  float MinValue() const { return minValue_; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const;
  /// Clamped, and rounded when the slider takes whole numbers. Raises onValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  Handle<RectTransform> FillRect() const { return fillRect_; }
  void SetFillRect(Handle<RectTransform> rect);
  Handle<RectTransform> HandleRect() const { return handleRect_; }
  void SetHandleRect(Handle<RectTransform> rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
  /// The arrows along its axis step the value by a tenth of the range, or by one for whole numbers.
  void OnMove(AxisEventData& data) override;

  Event<float> onValueChanged;

 private:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
};

/// A handle that slides along a track, standing for a position from 0 to 1 and a visible share.
class Scrollbar final : public Selectable,
                        public BeginDragHandler,
                        public DragHandler,
                        public InitializePotentialDragHandler,
                        public RectListener {
 public:
  static void Reflect(Class<Scrollbar>& type);

  float Value() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Size() const { return size_; }
  void SetSize(float size);
  int NumberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  Handle<RectTransform> HandleRect() const { return handleRect_; }
  void SetHandleRect(Handle<RectTransform> rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

  Event<float> onValueChanged;

 private:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);

  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> handleRect_;
  Vector2 grabOffset_;
};

}  // namespace engine
