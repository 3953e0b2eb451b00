/*
 * Picks or makes the scene object a page is drawn under, and keeps handles to it and to the driver
 * component placed on it. Choose has to run first: it sets the parent and isGameParentGo_, which
 * decides what later calls may do. A host-made canvas can be sorted, hidden and destroyed, while a
 * game-owned parent can only be stretched to full screen.
 */
#include "reacthost/runtime/PageCanvas.h"

#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/Util.h"

namespace reacthost {

void PageCanvas::Choose(engine::Handle<engine::SceneObject> go) {
  isGameParentGo_ = true;
  parent_ = go;
  if (!parent_) {
    Util::Log("openPage with default Game parentGo: ");
    parent_ = GameInteraction::GetGameGoParent();
  }
  if (!parent_) {
    Util::Log("openPage with default RH Canvas parentGo");
    // The flag turns false on this path alone, so an object passed in by the caller counts as the
    // game's and outlives the page.
    isGameParentGo_ = false;
    engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    parent_ = &canvasObject;
  }
  driver_ = &parent_->AddComponent<StaticCommonScript>();
  StaticCommonScript::Init(*driver_);
  const engine::Handle<engine::Canvas> canvas = parent_->GetComponentInParent<engine::Canvas>(true);
  if (!canvas) {
    // A missing canvas is reported but does not stop the page, which then goes on with the default
    // scale factor of 1.
    Util::LogAndReport("the page's parent must lie under a canvas");
  } else {
    canvasScaleFactor_ = canvas->ScaleFactor();
  }
}

// Uses the parent without a null test, so Choose must have run before.
void PageCanvas::Watch() const { parent_->AddComponent<WatchParentGo>(); }

void PageCanvas::Rebind() const {
  if (driver_) StaticCommonScript::Init(*driver_);
}

engine::Rect PageCanvas::Rect() const {
  if (!parent_) return {};
  const engine::Handle<engine::RectTransform> rect = parent_->GetComponent<engine::RectTransform>();
  if (!rect) return {};
  const engine::Rect r = rect->GetRect();
  Util::LogAndReport(fmt::format("ZevParentGo: {}, width:{}, height:{}", parent_->name, r.width, r.height));
  return r;
}

void PageCanvas::SetFullScreen() const {
  if (!isGameParentGo_) return Util::Log("overLay canvas go, created by RH, no need to set full, return");
  if (!parent_) return Util::Log("RHNParentGo is null, can not set to full screen, return");
  engine::RectTransform* added = nullptr;
  try {
    added = &parent_->GetOrAddComponent<engine::RectTransform>();
  } catch (const std::exception&) {
    return Util::Log("rectTransform is null, and add failed, return");
  }
  engine::RectTransform& rect = *added;
  // Anchors on opposite corners with a zero size delta give the parent rectangle's own size: under
  // a 1920 x 1080 parent this one becomes 1920 x 1080, and it follows later changes.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
}

void PageCanvas::SetSortOrder(int32_t value) const {
  if (isGameParentGo_) return Util::Log("is gameParentGo, can not setCanvas sortOrder");
  if (const auto canvas = parent_ ? parent_->GetComponent<engine::Canvas>() : nullptr) canvas->SetSortingOrder(value);
}

void PageCanvas::SetActive(bool isActive) const {
  if (!isGameParentGo_ && parent_) parent_->SetActive(isActive);
}

void PageCanvas::SetPelvraActive(bool isActive) const {
  if (pelvraRootGo_) pelvraRootGo_->SetActive(isActive);
}

void PageCanvas::DestroyDriver() const {
  if (driver_) engine::Destroy(driver_.Get());
}

void PageCanvas::RetireWatcher() const {
  if (const auto watcher = parent_ ? parent_->GetComponent<WatchParentGo>() : nullptr) {
    watcher->Retire();
    engine::Destroy(watcher.Get());
  }
}

void PageCanvas::DestroyIfHostMade() const {
  if (!isGameParentGo_ && parent_) engine::Destroy(parent_.Get());
}

}  // namespace reacthost
