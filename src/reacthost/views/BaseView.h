#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/SceneObject.h"

namespace reacthost {

class ViewManager;

/// The "transform" prop, parsed. Later entries of the list overwrite earlier ones; nothing is composed, and every
/// rotation is negated before it is stored.
struct TransformInfo {
  /// Degrees about x, y and z.
  engine::Vector3 Rotate{0, 0, 0};
  /// Only x and y are used.
  engine::Vector3 Translate{0, 0, 0};
  engine::Vector3 Scale{1, 1, 1};

  /// None for an empty list. Each element is a map, of which only the first known key counts; an unreadable
  /// rotation throws.
  static std::optional<TransformInfo> InitTransformInfoByJsList(const engine::ValueList& list);
  /// "12deg" gives -12, "1rad" about -57.3, anything else 0.
  static float JsValueToDegree(const std::string& text);
};

/// One native view of a page: its tag, its manager and one scene object in the UI layer. Main thread only.
class BaseView : public engine::Object {
 public:
  int32_t GetId() const { return id; }
  void SetId(int32_t tag) { id = tag; }
  ViewManager& GetVm() const;
  void SetVm(ViewManager& manager);

  virtual void Destroy() = 0;
  /// Keeps the transform and places the view again at once.
  virtual void SetTransformInfo(std::optional<TransformInfo> transform) = 0;
  /// The view's own scene object.
  virtual engine::SceneObject& GetGameObject() = 0;
  /// The object that receives child views.
  virtual engine::SceneObject& GetContentObject() = 0;
  /// The object at `index` of the view's objects listed depth first, itself at 0; none for 0 or out of range.
  engine::Handle<engine::SceneObject> GetGameObjectByIndex(int index);
  virtual void Add(BaseView& child) = 0;
  virtual void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void Unset(BaseView& child) = 0;
  virtual void Insert(int index, BaseView& child) = 0;

 protected:
  int32_t id = 0;
  engine::Handle<ViewManager> vm;
};

/// The base of the widget views: places the object in its layout frame, applies the transform, attaches and
/// detaches children and destroys the object.
class SimpleBaseView : public BaseView {
 public:
  engine::SceneObject& GetContentObject() override { return GetGameObject(); }
  /// Destroys the object and everything under it, at the end of the frame.
  void Destroy() override;
  void Add(BaseView& child) override;
  void Insert(int index, BaseView& child) override;
  /// Detaches the child's object to the scene root, whatever it was under.
  void Unset(BaseView& child) override;
  void SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetTransformInfo(std::optional<TransformInfo> transform) override;

  /// Places the view with the last frame that its shadow node sent.
  void SetLayoutWithTransform();
  /// The frame's top-left corner x right of and y below the parent's, with the pivot at the centre.
  void SetLayoutFinal(int32_t x, int32_t y, int32_t width, int32_t height);

  const std::optional<TransformInfo>& GetTransformInfo() const { return transformInfo; }

 protected:
  std::optional<TransformInfo> transformInfo;
};

}  // namespace reacthost
