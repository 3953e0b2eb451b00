#include "ui/Buttons.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventTrigger.h"
#include "framework/tween/TweenTool.h"

namespace pz::framework {

using engine::Color;
using engine::Vector2;

void ButtonTrigger::Reflect(engine::Class<ButtonTrigger>& type) {
  type.Field("downColor", &ButtonTrigger::downColor)
      .Field("disableColor", &ButtonTrigger::disableColor)
      .Field("isUseAnim", &ButtonTrigger::isUseAnim)
      .Field("onClick", &ButtonTrigger::onClick)
      .Field("onMouseDown", &ButtonTrigger::onMouseDown)
      .Field("onMouseUp", &ButtonTrigger::onMouseUp)
      .Field("defalutColor", &ButtonTrigger::defalutColor)
      .Property("Enable", &ButtonTrigger::Enable, &ButtonTrigger::SetEnable)
      .Property("BtnColor", &ButtonTrigger::BtnColor, &ButtonTrigger::SetBtnColor);
}

void ButtonTrigger::SetEnable(bool value) {
  enable = value;
  Paint(value ? defalutColor : disableColor);
}

Color ButtonTrigger::BtnColor() const { return mRect ? mRect->GetColor() : Color::White(); }

void ButtonTrigger::SetBtnColor(Color color) { Paint(color); }

void ButtonTrigger::Paint(Color color) {
  if (mRect) mRect->SetColor(color);
}

void ButtonTrigger::EventAwake() {
  if (mRect) defalutColor = mRect->GetColor();
}

void ButtonTrigger::Pop(float scale, int easeType) {
  TweenBindGameObject::ScaleTo(GetSceneObject(), {scale, scale, scale}, 0.1f, false, false,
                               static_cast<TweenEaseType>(easeType), nullptr);
}

void ButtonTrigger::OnMouseDownHandler(Data&, Listener&) {
  if (!enable) return;
  pressed_ = true;
  Paint(downColor);
  if (isUseAnim) Pop(0.9f, 5);
  onMouseDown();
}

void ButtonTrigger::OnMouseUpGlobalHandler() {
  // A release belongs to the button that took its press, not to every button on the screen.
  if (!enable || !std::exchange(pressed_, false)) return;
  Paint(defalutColor);
  if (isUseAnim) Pop(1, 6);
  onMouseUp();
  onClick();
}

void ButtonScale::Reflect(engine::Class<ButtonScale>& type) {
  type.Field("Targte", &ButtonScale::Targte)
      .Method("OnPointerDown", &ButtonScale::OnPointerDown)
      .Method("OnPointerUp", &ButtonScale::OnPointerUp)
      .Method("OnPointerEnter", &ButtonScale::OnPointerEnter)
      .Method("OnPointerExit", &ButtonScale::OnPointerExit);
}

void ButtonScale::Awake() {
  Targte = GetSceneObject();
  const engine::Handle<engine::EventTrigger> trigger = GetComponent<engine::EventTrigger>();
  if (!trigger) return;
  using Type = engine::EventTriggerType;
  const auto add = [&](Type type, void (ButtonScale::*handler)()) {
    trigger->AddListener(type,
                         engine::WhileAlive(this, [this, handler](engine::BaseEventData&) { (this->*handler)(); }));
  };
  add(Type::PointerDown, &ButtonScale::OnPointerDown);
  add(Type::PointerUp, &ButtonScale::OnPointerUp);
  add(Type::PointerEnter, &ButtonScale::OnPointerEnter);
  add(Type::PointerExit, &ButtonScale::OnPointerExit);
}

void ButtonScale::ScaleTo(float scale) {
  if (Targte)
    TweenBindGameObject::ScaleTo(Targte, {scale, scale, scale}, 0.15f, false, true, TweenEaseType::Linear, nullptr);
}

void ButtonScale::OnPointerDown() { ScaleTo(0.9f); }
void ButtonScale::OnPointerUp() { ScaleTo(1); }
void ButtonScale::OnPointerEnter() { ScaleTo(1.05f); }
void ButtonScale::OnPointerExit() { ScaleTo(1); }

void ButtonController::Reflect(engine::Class<ButtonController>& type) {
  type.Field("OnSelectedButton", &ButtonController::OnSelectedButton)
      .Transient()
      .Field("sourceCol", &ButtonController::sourceCol)
      .Field("selectCol", &ButtonController::selectCol)
      .Property("Select", &ButtonController::Select, &ButtonController::SetSelect)
      .Method("OnClickButton", &ButtonController::OnClickButton);
}

void ButtonController::Awake() {
  image_ = GetComponent<engine::Image>();
  btn_ = GetComponent<engine::Button>();
  if (btn_) btn_->onClick.Add({this, &ButtonController::OnClickButton});
}

void ButtonController::OnClickButton() {
  _select = !_select;
  if (image_) image_->SetColor(_select ? selectCol : sourceCol);
  if (OnSelectedButton) OnSelectedButton(_select);
}

void ButtonAlpha::Reflect(engine::Class<ButtonAlpha>& type) {
  type.Field("alphaThreshold", &ButtonAlpha::alphaThreshold);
}

void ButtonAlpha::Start() {
  if (const engine::Handle<engine::Image> image = GetComponent<engine::Image>())
    image->alphaHitTestMinimumThreshold = alphaThreshold;
}

void ChangAn::Reflect(engine::Class<ChangAn>& type) {
  type.Field("Ping", &ChangAn::Ping)
      .Field("interval", &ChangAn::interval)
      .Method("RegistButtonClick", &ChangAn::RegistButtonClick)
      .Method("LongPress", &ChangAn::LongPress)
      .Method("StopClick", &ChangAn::StopClick)
      .Method("TriggerClick", &ChangAn::TriggerClick);
}

void ChangAn::RegistButtonClick(engine::Action<> click, engine::Action<> longClick) {
  m_click = std::move(click);
  m_long_click = std::move(longClick);
}

void ChangAn::LongPress(bool start) {
  if (start) {
    IsStart = true;
    LastTime = engine::Time::Now();
    intervalTim = interval;
    return;
  }
  if (LastTime == 0) return;
  LastTime = 0;
  IsStart = false;
  if (m_click) m_click();
}

void ChangAn::OnPointerExit(engine::PointerEventData&) { IsStart = false; }

void ChangAn::OnPointerEnter(engine::PointerEventData&) {}

void ChangAn::TriggerClick() {
  if (m_long_click) m_long_click();
}

void ChangAn::Update() {
  if (!IsStart || Ping <= 0 || LastTime <= 0 || engine::Time::Now() - LastTime <= Ping) return;
  intervalTim -= engine::Time::DeltaTime();
  if (intervalTim > 0) return;
  intervalTim = interval;
  TriggerClick();
}

void ScrollRectClick::Reflect(engine::Class<ScrollRectClick>& type) {
  type.Field("horizontal", &ScrollRectClick::horizontal)
      .Field("vertical", &ScrollRectClick::vertical)
      .Field("scrollRect", &ScrollRectClick::scrollRect)
      .Field("index", &ScrollRectClick::index)
      .Field("longClickIntervalTime", &ScrollRectClick::longClickIntervalTime)
      .Field("checkDragDis", &ScrollRectClick::checkDragDis)
      .Field("openLongClick", &ScrollRectClick::openLongClick)
      .Field("checkClickDis", &ScrollRectClick::checkClickDis)
      .Method("RegistClickCallBack", &ScrollRectClick::RegistClickCallBack)
      .Method("OnBeginDrag", &ScrollRectClick::OnBeginDrag)
      .Method("OnEndDrag", &ScrollRectClick::OnEndDrag)
      .Method("OnDrag", &ScrollRectClick::OnDrag)
      .Method("OnPointerUp", &ScrollRectClick::OnPointerUp)
      .Method("OnPointerDown", &ScrollRectClick::OnPointerDown);
}

void ScrollRectClick::Report(int code) {
  if (longCallBack) longCallBack(code, index);
}

void ScrollRectClick::OnPointerDown(engine::PointerEventData& data) {
  dragFlag = false;
  downFlag = true;
  dragTriggerCallFlag = false;
  startTime = engine::Time::Now();
  pointerBeginPos = data.position;
}

void ScrollRectClick::OnBeginDrag(engine::PointerEventData& data) {
  dragFlag = true;
  dragBeginPos = data.position;
  if (scrollRect) scrollRect->OnBeginDrag(data);
}

void ScrollRectClick::OnDrag(engine::PointerEventData& data) {
  const Vector2 at = data.position;
  if (dragFlag) {
    const float dx = std::abs(at.x - dragBeginPos.x);
    const float dy = std::abs(at.y - dragBeginPos.y);
    if ((horizontal && dy > dx) || (!horizontal && vertical && dx > dy)) {
      dragFlag = false;
      return;
    }
  }
  if (!dragFlag && !dragTriggerCallFlag && (horizontal || vertical)) {
    const float d = horizontal ? at.y - dragBeginPos.y : at.x - dragBeginPos.x;
    if ((checkDragDis > 0 && d > checkDragDis) || (checkDragDis < 0 && d < checkDragDis)) {
      dragTriggerCallFlag = true;
      Report(3);
    }
  }
  if (dragFlag && scrollRect) scrollRect->OnDrag(data);
}

void ScrollRectClick::OnEndDrag(engine::PointerEventData& data) {
  if (scrollRect) scrollRect->OnEndDrag(data);
}

void ScrollRectClick::OnPointerUp(engine::PointerEventData& data) {
  endTime = engine::Time::Now();
  if (downFlag && !dragFlag && engine::Distance(data.position, pointerBeginPos) < checkClickDis) {
    Report(dragTriggerCallFlag ? 4 : 1);
    dragTriggerCallFlag = false;
  }
  downFlag = false;
}

void ScrollRectClick::Update() {
  if (!openLongClick || !downFlag || dragFlag) return;
  endTime = engine::Time::Now();
  if (!dragTriggerCallFlag && endTime - startTime > longClickIntervalTime) {
    downFlag = false;
    Report(2);
  }
}

}  // namespace pz::framework
