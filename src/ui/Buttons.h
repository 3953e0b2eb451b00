#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/UIEventHandler.h"

namespace pz::framework {

/// Press feedback for a button image: a pressed colour, a disabled colour and, with `isUseAnim`, a small scale pop.
/// Only the release of a press that it took raises onMouseUp and onClick.
class ButtonTrigger final : public UIEventHandler {
 public:
  static void Reflect(engine::Class<ButtonTrigger>& type);

  bool Enable() const { return enable; }
  void SetEnable(bool value);
  engine::Color BtnColor() const;
  void SetBtnColor(engine::Color color);

  void EventAwake() override;
  void OnMouseDownHandler(Data& data, Listener& listener) override;
  void OnMouseUpGlobalHandler() override;

  engine::Color downColor = engine::Color::White();
  engine::Color disableColor = engine::Color::White();
  bool isUseAnim = false;
  engine::Event<> onClick;
  engine::Event<> onMouseDown;
  engine::Event<> onMouseUp;
  engine::Color defalutColor = engine::Color::White();
  bool enable = true;

 private:
  void Paint(engine::Color color);
  void Pop(float scale, int easeType);

  bool pressed_ = false;
};

/// Scales its object down while pressed and up while hovered, through the event trigger that its object has.
class ButtonScale final : public engine::Component {
 public:
  static void Reflect(engine::Class<ButtonScale>& type);

  void OnPointerDown();
  void OnPointerUp();
  void OnPointerEnter();
  void OnPointerExit();

  engine::Handle<engine::SceneObject> Targte;

 private:
  void Awake() override;
  void ScaleTo(float scale);
};

/// A toggle button: each click flips the state, paints the state's colour and reports the new state.
class ButtonController final : public engine::Component {
 public:
  static void Reflect(engine::Class<ButtonController>& type);

  void OnClickButton();
  bool Select() const { return _select; }
  void SetSelect(bool value) { _select = value; }

  engine::Action<bool> OnSelectedButton;
  engine::Color sourceCol = engine::Color::White();
  engine::Color selectCol = engine::Color::White();
  bool _select = false;

 private:
  void Awake() override;

  engine::Handle<engine::Button> btn_;
  engine::Handle<engine::Image> image_;
};

/// Lets the pointer through the transparent parts of its button's image.
class ButtonAlpha final : public engine::Component {
 public:
  static void Reflect(engine::Class<ButtonAlpha>& type);

  float alphaThreshold = 0.1f;

 private:
  void Start() override;
};

/// Press and hold: after `Ping` seconds of holding, the repeat action runs every `interval` seconds; the release
/// runs the click action. The scripts call LongPress from the button's down and up events.
class ChangAn final : public engine::Component, public engine::PointerExitHandler, public engine::PointerEnterHandler {
 public:
  static void Reflect(engine::Class<ChangAn>& type);

  void RegistButtonClick(engine::Action<> click, engine::Action<> longClick);
  void LongPress(bool start);
  void StopClick(bool value) { IsStart = value; }
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void TriggerClick();

  float Ping = 0;
  float interval = 0;
  bool IsStart = false;
  float LastTime = 0;
  float intervalTim = 0;

 private:
  void Update() override;

  engine::Action<> m_click;
  engine::Action<> m_long_click;
};

/// Click, long press and cross-axis swipe on an item inside a scroll rectangle, which still gets the drags along
/// its axis. Reports (code, index): 1 click, 2 long press, 3 swipe across, 4 click after a swipe.
class ScrollRectClick final : public engine::Component,
                              public engine::BeginDragHandler,
                              public engine::EndDragHandler,
                              public engine::DragHandler,
                              public engine::PointerUpHandler,
                              public engine::PointerDownHandler {
 public:
  static void Reflect(engine::Class<ScrollRectClick>& type);

  void RegistClickCallBack(engine::Action<int, int> callback) { longCallBack = std::move(callback); }
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override;

  bool horizontal = true;
  bool vertical = false;
  engine::Handle<engine::ScrollRect> scrollRect;
  int index = 0;
  float longClickIntervalTime = 2;
  float checkDragDis = 30;
  bool openLongClick = false;
  float checkClickDis = 20;
  float startTime = 0;
  float endTime = 0;
  bool dragFlag = false;
  bool downFlag = false;
  engine::Action<int, int> longCallBack;
  engine::Vector2 dragBeginPos;
  engine::Vector2 pointerBeginPos;
  bool dragTriggerCallFlag = false;

 private:
  void Update() override;
  void OnDestroy() override { longCallBack = nullptr; }
  void Report(int code);
};

}  // namespace pz::framework
