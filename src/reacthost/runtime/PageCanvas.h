#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace reacthost {

class StaticCommonScript;

/// Where one page is shown: its parent object, the game's or a canvas that the host made, the driver on it, and
/// the web-activity panel's root among its views.
class PageCanvas {
 public:
  /// Takes `go` as the parent, else the game's default one, else a new screen-space canvas "Canvas"; puts the
  /// page's driver on it and reads the scale factor of the canvas above it.
  void Choose(engine::Handle<engine::SceneObject> go);
  /// Puts the parent watcher on the parent, once the page is built.
  void Watch() const;
  /// Makes the parent's driver the live one again, when there is one.
  void Rebind() const;

  engine::Handle<engine::SceneObject> Parent() const { return parent_; }
  bool IsGameParentGo() const { return isGameParentGo_; }
  float ScaleFactor() const { return canvasScaleFactor_; }
  /// The parent's rectangle, in its own space; zero without a rectangle.
  engine::Rect Rect() const;

  /// Stretches a game-owned parent over its parent rectangle; a host-made one fills the screen already.
  void SetFullScreen() const;
  /// The sorting order of the host-made canvas; a game-owned parent is left alone.
  void SetSortOrder(int32_t value) const;
  /// Shows or hides the host-made canvas; a game-owned parent is left alone.
  void SetActive(bool isActive) const;

  engine::Handle<engine::SceneObject> PelvraRoot() const { return pelvraRootGo_; }
  void SetPelvraRoot(engine::Handle<engine::SceneObject> root) { pelvraRootGo_ = root; }
  void SetPelvraActive(bool isActive) const;

  // The steps of the page's close, in the order that it takes them.
  void DestroyDriver() const;
  void RetireWatcher() const;
  /// A game-owned parent survives the page.
  void DestroyIfHostMade() const;

 private:
  engine::Handle<engine::SceneObject> parent_;
  engine::Handle<engine::SceneObject> pelvraRootGo_;
  engine::Handle<StaticCommonScript> driver_;
  bool isGameParentGo_ = false;
  float canvasScaleFactor_ = 1;
};

}  // namespace reacthost
