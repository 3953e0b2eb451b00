#include "reacthost/views/widgets/ReactScrollView.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/widgets/WidgetEvents.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector2;

// The content's anchored position moves along one axis from `origin` at `speed` units a millisecond of wall-clock
// time, towards `target`, which it takes once it would pass it.
engine::Routine AnimateAxis(engine::Handle<engine::RectTransform> rect, Vector2 target, bool horizontal, float origin,
                            float speed, float direction) {
  const int64_t start = HostUtils::GetTimeStamp();
  co_await engine::NextFrame();
  while (rect) {
    const auto elapsed = static_cast<float>(HostUtils::GetTimeStamp() - start);
    const float p = origin - speed * direction * elapsed;
    const float goal = horizontal ? target.x : target.y;
    if ((direction > 0 && p < goal) || (direction < 0 && p > goal)) {
      rect->SetAnchoredPosition(target);
      co_return;
    }
    rect->SetAnchoredPosition(horizontal ? Vector2{p, target.y} : Vector2{target.x, p});
    co_await engine::NextFrame();
  }
}

}  // namespace

// ScrollViewHandler

void ScrollViewHandler::Reflect(engine::Class<ScrollViewHandler>& type) {
  type.Field("scrollEdgThreshold", &ScrollViewHandler::scrollEdgThreshold)
      .Field("mIsHorizontal", &ScrollViewHandler::mIsHorizontal);
}

void ScrollViewHandler::OnBeginDrag(engine::PointerEventData&) {
  if (mScrollBeginDrag) mScrollBeginDrag();
}

void ScrollViewHandler::OnEndDrag(engine::PointerEventData&) {
  // A callback may destroy this handler with its view: everything is read before each call.
  const engine::Handle<ScrollViewHandler> self(this);
  if (mScrollEndDrag) mScrollEndDrag();
  if (!self) return;
  if (IsReachStart() && mScrollToStart) {
    mScrollToStart();
    return;
  }
  if (IsReachEnd() && mScrollToEnd) mScrollToEnd();
}

bool ScrollViewHandler::IsReachStart() {
  if (!mRect || !mRect->content) {
    ZevHost::LogIfAny("scrollRect is null, return");
    return false;
  }
  const Vector2 at = mRect->content->AnchoredPosition();
  const auto threshold = static_cast<float>(scrollEdgThreshold);
  return mIsHorizontal ? at.x > threshold : at.y < -threshold;
}

bool ScrollViewHandler::IsReachEnd() {
  if (!mRect || !mRect->content) {
    ZevHost::LogIfAny("scrollRect is null, return");
    return false;
  }
  const engine::RectTransform& content = *mRect->content;
  const engine::Handle<engine::RectTransform> viewport =
      mRect->viewport ? mRect->viewport : mRect->GetSceneObject().GetComponent<engine::RectTransform>();
  if (!viewport) return false;
  const Vector2 at = content.AnchoredPosition();
  const engine::Rect contentRect = content.GetRect(), viewRect = viewport->GetRect();
  const auto threshold = static_cast<float>(scrollEdgThreshold);
  if (mIsHorizontal) return at.x + contentRect.width < viewRect.width - threshold;
  return at.y > contentRect.height - viewRect.height + threshold;
}

// ReactScrollViewContent

ReactScrollViewContent::ReactScrollViewContent()
    : realGameObject(engine::SceneObject::Create(ReactScrollViewContentManager::viewName)) {
  rectTransform = &realGameObject->AddComponent<engine::RectTransform>();
}

engine::SceneObject& ReactScrollViewContent::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

void ReactScrollViewContent::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactScrollViewContent::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  position = {static_cast<float>(x), static_cast<float>(y)};
  rect = {static_cast<float>(width), static_cast<float>(height)};
  if (!rectTransform) return ZevHost::LogIfAny("rectTransform is null, return");
  // The pivot goes first, so that the scroll offset, an anchored position, stays what it was.
  rectTransform->SetPivot({0, 1});
  rectTransform->SetAnchorMin({0, 1});
  rectTransform->SetAnchorMax({0, 1});
  if (isFirstCreate) {
    rectTransform->SetAnchoredPosition({0, 0});
    isFirstCreate = false;
  } else if (ZevHost* host = ZevHost::Current()) {
    const int32_t tag = id;
    const Value payload = Value::Map();
    payload.Set("contentWidth", width);
    payload.Set("contentHeight", height);
    host->AfterOneFrame(
        [tag, payload] { SendViewEvent(tag, ReactScrollViewContentManager::sContentSizeChange, payload); });
  }
  rectTransform->SetSizeDelta(rect);
}

void ReactScrollViewContent::ReSetLayout(float x, float y, bool animated, bool horizontal, int32_t threshold) {
  const Vector2 target{x, y};
  position = target;
  if (!rectTransform) return ZevHost::LogIfAny("rectTransform is null, return");
  // A threshold of 0 would make the speed infinite, or not a number for no distance at all: it moves at once.
  if (!animated || threshold == 0) {
    rectTransform->SetAnchoredPosition(target);
    return;
  }
  const Vector2 current = rectTransform->AnchoredPosition();
  const float from = horizontal ? current.x : current.y;
  const float to = horizontal ? target.x : target.y;
  const float direction = from < to ? -1.0f : 1.0f;
  const float speed = std::max(std::abs(from - to) / static_cast<float>(threshold), static_cast<float>(minVate));
  ZevHost* host = ZevHost::Current();
  if (!host || !host->StartPageRoutine(AnimateAxis(rectTransform, target, horizontal, from, speed, direction))) {
    rectTransform->SetAnchoredPosition(target);
  }
}

// ReactScrollView

ReactScrollView::ReactScrollView() : realGameObject(engine::SceneObject::Create(ReactScrollViewManager::viewName)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::ScrollRect& scroll = realGameObject->AddComponent<engine::ScrollRect>();
  scrollRect = &scroll;
  realGameObject->AddComponent<engine::Image>().SetColor({1, 1, 1, 0});

  viewPort = engine::SceneObject::Create(viewPortName);
  engine::RectTransform& port = viewPort->AddComponent<engine::RectTransform>();
  viewPort->GetTransform().SetParent(realGameObject->GetTransform(), false);
  port.SetAnchorMin({0, 0});
  port.SetAnchorMax({1, 1});
  port.SetPivot({0.5f, 0.5f});
  port.SetAnchoredPosition({0, 0});
  port.SetSizeDelta({0, 0});
  engine::Image& portImage = viewPort->AddComponent<engine::Image>();
  engine::Mask& mask = viewPort->AddComponent<engine::Mask>();

  AddScrollViewHandlerEvent();

  portImage.SetColor({0, 0, 0, 1.0f / 255});
  mask.SetShowMaskGraphic(false);
  scroll.viewport = &port;
  SetHorizontal(false);
}

engine::SceneObject& ReactScrollView::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

engine::SceneObject& ReactScrollView::GetContentObject() {
  if (!viewPort) engine::Fail("view {} has no viewport", id);
  return *viewPort;
}

void ReactScrollView::Destroy() {
  if (viewPort) engine::Destroy(viewPort);
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactScrollView::Add(BaseView& child) {
  if (!viewPort) return ZevHost::LogIfAny("curGo is null, return");
  engine::SceneObject* found = nullptr;
  try {
    found = &child.GetGameObject();
  } catch (const engine::Error&) {
  }
  if (!found) return ZevHost::LogIfAny("childGo is null, return");
  engine::SceneObject& object = *found;
  object.GetTransform().SetParent(viewPort->GetTransform(), false);
  if (object.name != ReactScrollViewContentManager::viewName) return;
  ZevHost::LogIfAny("add content");
  content = dynamic_cast<ReactScrollViewContent*>(&child);
  if (scrollRect) scrollRect->content = object.GetComponent<engine::RectTransform>();
}

void ReactScrollView::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  SimpleBaseView::SetLayout(x, y, width, height);
  rect = {static_cast<float>(width), static_cast<float>(height)};
}

void ReactScrollView::SetHorizontal(bool horizontal) {
  isHorizontal = horizontal;
  if (scrollRect) {
    scrollRect->horizontal = horizontal;
    scrollRect->vertical = !horizontal;
  }
}

void ReactScrollView::SetMovementType(int32_t type) {
  if (!scrollRect) return;
  scrollRect->movementType = type == 1   ? engine::ScrollRect::MovementType::Unrestricted
                             : type == 3 ? engine::ScrollRect::MovementType::Clamped
                                         : engine::ScrollRect::MovementType::Elastic;
}

void ReactScrollView::SetRectMask2D(bool on) {
  if (!on || !viewPort) return;
  const engine::Handle<engine::Mask> mask = viewPort->GetComponent<engine::Mask>();
  if (!mask) return;
  engine::DestroyImmediate(mask);
  viewPort->AddComponent<engine::RectMask2D>();
}

void ReactScrollView::SetScrollEdgThreshold(int32_t threshold) {
  if (!eventHandler) return ZevHost::LogIfAny("eventHandler is null, return");
  eventHandler->SetScrollEdgThreshold(threshold);
}

void ReactScrollView::SetHasOnScroll(bool on) {
  hasOnScrollFlag = on;
  if (!scrollRect) return;
  scrollRect->onValueChanged.Clear();
  if (!on) return;
  const engine::Handle<ReactScrollView> self(this);
  scrollListener = [self](Vector2) {
    if (self) self->OnScrollValueChanged();
  };
  scrollRect->onValueChanged.Add(scrollListener);
}

void ReactScrollView::AddScrollViewHandlerEvent() {
  ScrollViewHandler& handler = realGameObject->GetOrAddComponent<ScrollViewHandler>();
  eventHandler = &handler;
  handler.SetScrollHorizontal(isHorizontal);
  handler.SetScroll(scrollRect);
  const engine::Handle<ReactScrollView> self(this);
  const auto send = [self](const char* name, bool onlyWhenDragsAreTold) {
    return engine::Action<>([self, name, onlyWhenDragsAreTold] {
      if (self && (!onlyWhenDragsAreTold || self->dragCallbackFlag)) self->Send(name, Value::Map());
    });
  };
  handler.mScrollToStart = send(ReactScrollViewManager::sScrollToStart, false);
  handler.mScrollToEnd = send(ReactScrollViewManager::sScrollToEnd, false);
  handler.mScrollBeginDrag = send(ReactScrollViewManager::sScrollBeginDrag, true);
  handler.mScrollEndDrag = send(ReactScrollViewManager::sScrollEndDrag, true);
}

void ReactScrollView::OnScrollValueChanged() {
  ++scrollEventindex;
  // In 64 bits: the absolute value of the lowest 32-bit throttle does not fit 32.
  if (scrollEventThrottle != 0) {
    scrollEventindex = static_cast<int32_t>(scrollEventindex % std::abs(static_cast<int64_t>(scrollEventThrottle)));
  }
  if (scrollEventindex != 0) return;
  if (!scrollRect || !scrollRect->content) return;
  const Vector2 at = scrollRect->content->AnchoredPosition();
  const Vector2 view = rect;
  const Vector2 size = content ? content->rect : Vector2{0, 0};
  const Vector2 p = content ? content->position : Vector2{0, 0};
  Value measurement;
  if (isHorizontal) {
    const float width = p.x <= 0 ? std::min(size.x + p.x, view.x) : (size.x + p.x < view.x ? size.x : view.x - p.x);
    measurement = Value::List({width, view.y});
  } else {
    const float height = p.y >= 0 ? std::min(size.y - p.y, view.y) : (size.y - p.y < view.y ? size.y : p.y + view.y);
    measurement = Value::List({view.x, height});
  }
  const Value payload = Value::Map();
  payload.Set("contentOffset", Value::List({isHorizontal ? -at.x : at.x, at.y}));
  payload.Set("contentSize", Value::List({size.x, size.y}));
  payload.Set("layoutMeasurement", measurement);
  payload.Set("zoomScale", 1);
  Send(ReactScrollViewManager::sScroll, payload);
}

engine::Vector2 ReactScrollView::Limits() const {
  const Vector2 size = content ? content->rect : Vector2{0, 0};
  const float minX = size.x - rect.x > 0 ? rect.x - size.x : 0;
  const float maxY = size.y - rect.y > 0 ? size.y - rect.y : 0;
  return {minX, maxY};
}

void ReactScrollView::ScrollTo(float x, float y, bool animated) {
  const Vector2 limits = Limits();
  if (isHorizontal) {
    ScrollToEdgDeal(x < 0 ? 0 : std::max(-x, limits.x), y, animated);
  } else {
    ScrollToEdgDeal(x, y < 0 ? 0 : std::min(y, limits.y), animated);
  }
}

void ReactScrollView::ScrollToEnd(bool animated) {
  const Vector2 limits = Limits();
  if (isHorizontal) {
    ScrollToEdgDeal(limits.x, 0, animated);
  } else {
    ScrollToEdgDeal(0, limits.y, animated);
  }
}

void ReactScrollView::ScrollToEdgDeal(float x, float y, bool animated) {
  if (!content) return ZevHost::LogIfAny("content is null, return");
  content->ReSetLayout(x, y, animated, isHorizontal, contentAnimationThs);
}

void ReactScrollView::Send(const char* eventName, Value payload) { SendViewEvent(id, eventName, std::move(payload)); }

// Managers

namespace {

ReactScrollView& AsScrollView(BaseView& view) {
  return ViewAs<ReactScrollView>(view, ReactScrollViewManager::viewName);
}

bool BoolArg(const engine::ValueList& args, size_t at) {
  if (at >= args.size() || args[at].IsNull()) return false;
  if (!args[at].IsBool()) engine::Fail("argument {} must be a boolean, not {}", at, args[at].KindName());
  return args[at].AsBool();
}

// A target that is not a finite number would put the content nowhere, and an animated scroll to it would never end.
float NumberArg(const engine::ValueList& args, size_t at) {
  if (at >= args.size() || !args[at].IsNumber()) engine::Fail("argument {} must be a number", at);
  const float number = args[at].AsFloat();
  if (!std::isfinite(number)) engine::Fail("argument {} must be a finite number, not {}", at, args[at].ToString());
  return number;
}

}  // namespace

void ReactScrollViewManager::Reflect(engine::Class<ReactScrollViewManager>& type) {
  using M = ReactScrollViewManager;
  type.NotConstructible();
  DeclareProp(type, "horizontal", &M::setHorizontal);
  DeclareProp(type, "dragCallbackEnable", &M::setDragCallbackEnable);
  DeclareProp(type, "movementType", &M::setMovementType);
  DeclareProp(type, "rectMask2D", &M::setRectMask2D);
  DeclareProp(type, "scrollEventThrottle", &M::setScrollEventThrottle);
  DeclareProp(type, "scrollEdgThreshold", &M::setScrollEdgThreshold);
  DeclareProp(type, "animationThreshold", &M::setAnimationThreshold);
  DeclareProp(type, "hasOnScroll", &M::setHasOnScroll);
  DeclareProp(type, "barImage", &M::setBarImage);
  DeclareProp(type, "barColor", &M::setBarColor);
  DeclareProp(type, "barImageEnable", &M::setBarImageEnable);
}

ReactScrollViewManager::ReactScrollViewManager() {
  DeclareCommand("scrollTo", [](BaseView& view, const engine::ValueList& args, engine::Ref<Promise>) {
    AsScrollView(view).ScrollTo(NumberArg(args, 0), NumberArg(args, 1), BoolArg(args, 2));
  });
  DeclareCommand("scrollToBegin", [](BaseView& view, const engine::ValueList& args, engine::Ref<Promise>) {
    AsScrollView(view).ScrollToEdgDeal(0, 0, BoolArg(args, 0));
  });
  DeclareCommand("scrollToEnd", [](BaseView& view, const engine::ValueList& args, engine::Ref<Promise>) {
    AsScrollView(view).ScrollToEnd(BoolArg(args, 0));
  });
}

engine::Value ReactScrollViewManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({sScrollToStart, sScrollToEnd, sScrollBeginDrag, sScrollEndDrag, sScroll});
}

void ReactScrollViewManager::setOverflowMask(BaseView&, const std::string&) {
  engine::Fail("scrollView do not support set overflow Mask !!!");
}

void ReactScrollViewManager::setOverflow(BaseView&, const std::string&) {
  engine::Fail("scrollView do not support set overflow !!!");
}

void ReactScrollViewManager::setHorizontal(BaseView& view, bool horizontal) {
  ReactScrollView& scroll = AsScrollView(view);
  scroll.SetHorizontal(horizontal);
  scroll.AddScrollViewHandlerEvent();
}

void ReactScrollViewManager::setDragCallbackEnable(BaseView& view, bool on) {
  AsScrollView(view).dragCallbackFlag = on;
}

void ReactScrollViewManager::setMovementType(BaseView& view, int32_t type) { AsScrollView(view).SetMovementType(type); }

void ReactScrollViewManager::setRectMask2D(BaseView& view, bool on) { AsScrollView(view).SetRectMask2D(on); }

void ReactScrollViewManager::setScrollEventThrottle(BaseView& view, int32_t throttle) {
  AsScrollView(view).scrollEventThrottle = throttle;
}

void ReactScrollViewManager::setScrollEdgThreshold(BaseView& view, int32_t threshold) {
  AsScrollView(view).SetScrollEdgThreshold(threshold);
}

void ReactScrollViewManager::setAnimationThreshold(BaseView& view, int32_t threshold) {
  AsScrollView(view).contentAnimationThs = threshold;
}

void ReactScrollViewManager::setHasOnScroll(BaseView& view, bool on) { AsScrollView(view).SetHasOnScroll(on); }

void ReactScrollViewManager::setBarImage(BaseView&, const std::string&) {}
void ReactScrollViewManager::setBarColor(BaseView&, int64_t) {}
void ReactScrollViewManager::setBarImageEnable(BaseView&, bool) {}

engine::Ref<BaseView> ReactScrollViewManager::createViewInstance() { return engine::New<ReactScrollView>(); }

void ReactScrollViewContentManager::Reflect(engine::Class<ReactScrollViewContentManager>& type) {
  type.NotConstructible();
}

engine::Value ReactScrollViewContentManager::GetExportedCustomDirectEventTypeConstants() const {
  return ExportEvents({sContentSizeChange});
}

engine::Ref<BaseView> ReactScrollViewContentManager::createViewInstance() {
  return engine::New<ReactScrollViewContent>();
}

}  // namespace reacthost
