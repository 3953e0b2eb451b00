#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace reacthost {

/// Hears the begin and end of drags on a scroll rectangle and tells whether a drag ended past either edge.
class ScrollViewHandler final : public engine::Component,
                                public engine::BeginDragHandler,
                                public engine::EndDragHandler {
 public:
  static void Reflect(engine::Class<ScrollViewHandler>& type);

  void SetScroll(engine::Handle<engine::ScrollRect> rect) { mRect = rect; }
  void SetScrollHorizontal(bool horizontal) { mIsHorizontal = horizontal; }
  void SetScrollEdgThreshold(int32_t threshold) { scrollEdgThreshold = threshold; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  /// The end-drag callback, then the start-edge one when the start edge is passed, else the far-edge one when that
  /// is.
  void OnEndDrag(engine::PointerEventData& eventData) override;
  /// The content lies more than the threshold past its start. False without a scroll rectangle or content.
  bool IsReachStart();
  /// The content lies more than the threshold past its far end. False without a scroll rectangle or content.
  bool IsReachEnd();

  engine::Handle<engine::ScrollRect> mRect;
  bool mIsHorizontal = false;
  engine::Action<> mScrollToStart, mScrollToEnd, mScrollBeginDrag, mScrollEndDrag;
  int32_t scrollEdgThreshold = 10;
};

/// "ZevScrollViewContent": the one content child of a scroll view. Its layout size is the area that scrolls; its
/// place in the viewport is the scroll offset, which later layouts keep.
class ReactScrollViewContent final : public SimpleBaseView {
 public:
  ReactScrollViewContent();

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  /// Sizes the content from the viewport's top-left corner. Every layout but the first tells JavaScript
  /// "onContentSizeChange" a frame later.
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;
  /// Moves the content to (x, y) as an anchored position, at once or by a routine that takes about `threshold`
  /// milliseconds for a long way and goes 1 unit a millisecond for a short one. A threshold of 0 moves at once.
  void ReSetLayout(float x, float y, bool animated, bool horizontal, int32_t threshold);

  engine::Vector2 rect{0, 0};
  engine::Vector2 position{0, 0};
  bool isFirstCreate = true;
  int32_t minVate = 1;

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::RectTransform> rectTransform;
};

/// "ZevScrollView": a clipped viewport with a scroll rectangle over its one content child. It reports scrolling
/// ("onScroll", thinned by a count of notifications), drags, and drags that end past either edge, and scrolls on
/// command.
class ReactScrollView final : public SimpleBaseView {
 public:
  static constexpr const char* viewPortName = "ViewPort";
  static constexpr const char* contentName = "Content";
  static constexpr const char* scrollbarHorName = "barHorizontal";
  static constexpr const char* scrollbarVerName = "barVertical";

  ReactScrollView();

  engine::SceneObject& GetGameObject() override;
  /// The viewport, under which every child goes.
  engine::SceneObject& GetContentObject() override;
  void Destroy() override;
  /// Puts the child under the viewport; "ZevScrollViewContent" becomes the scrolled content.
  void Add(BaseView& child) override;
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;

  void SetHorizontal(bool horizontal);
  void SetMovementType(int32_t type);
  void SetRectMask2D(bool on);
  void SetScrollEdgThreshold(int32_t threshold);
  /// Attaches or detaches the "onScroll" listener; any other listener of the scroll rectangle goes too.
  void SetHasOnScroll(bool on);
  /// Binds the handler's callbacks and scroll rectangle, adding the handler when missing.
  void AddScrollViewHandlerEvent();
  /// One scroll notification through the throttle.
  void OnScrollValueChanged();

  /// Targets as the command gives them, clamped to the content.
  void ScrollTo(float x, float y, bool animated);
  void ScrollToEnd(bool animated);
  void ScrollToEdgDeal(float x, float y, bool animated);

  engine::Handle<engine::ScrollRect> GetScrollRect() const { return scrollRect; }
  engine::Handle<ReactScrollViewContent> GetContent() const { return content; }

  int32_t contentAnimationThs = 1000;
  bool isHorizontal = false;
  bool dragCallbackFlag = false;
  engine::Vector2 rect{0, 0};
  bool hasOnScrollFlag = false;
  int32_t scrollEventThrottle = 10;
  int32_t scrollEventindex = -1;

 private:
  void Send(const char* eventName, engine::Value payload);
  /// minX and maxY of the content's anchored position.
  engine::Vector2 Limits() const;

  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::SceneObject> viewPort;
  engine::Handle<ReactScrollViewContent> content;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<ScrollViewHandler> eventHandler;
  engine::Action<engine::Vector2> scrollListener;
};

class ReactScrollViewManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactScrollViewManager>& type);
  static constexpr const char* viewName = "ZevScrollView";
  static constexpr const char* sScrollToStart = "onScrollToStart";
  static constexpr const char* sScrollToEnd = "onScrollToEnd";
  static constexpr const char* sScrollBeginDrag = "onScrollBeginDrag";
  static constexpr const char* sScrollEndDrag = "onScrollEndDrag";
  static constexpr const char* sScroll = "onScroll";

  ReactScrollViewManager();

  std::string GetName() const override { return viewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;
  /// Both always throw.
  void setOverflowMask(BaseView& view, const std::string& overflow) override;
  void setOverflow(BaseView& view, const std::string& overflow) override;

  void setHorizontal(BaseView& view, bool horizontal);
  void setDragCallbackEnable(BaseView& view, bool on);
  void setMovementType(BaseView& view, int32_t type);
  void setRectMask2D(BaseView& view, bool on);
  void setScrollEventThrottle(BaseView& view, int32_t throttle);
  void setScrollEdgThreshold(BaseView& view, int32_t threshold);
  void setAnimationThreshold(BaseView& view, int32_t threshold);
  void setHasOnScroll(BaseView& view, bool on);
  /// "barImage", "barColor" and "barImageEnable": accepted, no effect.
  void setBarImage(BaseView& view, const std::string& uri);
  void setBarColor(BaseView& view, int64_t color);
  void setBarImageEnable(BaseView& view, bool on);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

class ReactScrollViewContentManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactScrollViewContentManager>& type);
  static constexpr const char* viewName = "ZevScrollViewContent";
  static constexpr const char* sContentSizeChange = "onContentSizeChange";

  std::string GetName() const override { return viewName; }
  engine::Value GetExportedCustomDirectEventTypeConstants() const override;

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

}  // namespace reacthost
