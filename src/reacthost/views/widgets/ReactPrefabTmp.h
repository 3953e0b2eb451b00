#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"

namespace engine {
class Material;
}

namespace reacthost {

/// "ZevPrefabTmp": shows a clone of a ready-made UI object, of the game or of the page's bundle, stretched over its
/// rectangle. Its first child is taken to be the clone shown before, so it is meant to have no child views.
class ReactPrefabTmp final : public SimpleBaseView {
 public:
  ReactPrefabTmp();

  engine::SceneObject& GetGameObject() override;
  void Destroy() override;
  /// Asks the page host for the template; when it comes, the old clone goes and a new one is shown. A name that
  /// finds nothing leaves the old clone.
  void SetPrefabName(const std::string& id);

 private:
  void Show(const std::string& id, engine::Handle<engine::SceneObject> prefab);

  engine::Handle<engine::SceneObject> realGameObject;
};

class ReactPrefabTmpManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactPrefabTmpManager>& type);
  static constexpr const char* ReactViewName = "ZevPrefabTmp";

  std::string GetName() const override { return ReactViewName; }
  void setPrefabName(BaseView& view, const std::string& id);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
};

/// Feeds a material that draws a rectangle with four corner radii: whenever its object's rectangle changes size it
/// works out the material's "_rect2props", "_halfSize" and "_r" again. The game's templates carry it.
class BorderMatHandler final : public engine::Component, public engine::RectListener {
 public:
  static void Reflect(engine::Class<BorderMatHandler>& type);

  /// The unit vectors of the two diagonals.
  static constexpr engine::Vector2 wNorm{0.7071068f, -0.7071068f};
  static constexpr engine::Vector2 hNorm{0.7071068f, 0.7071068f};

  void OnRectTransformDimensionsChange() override { Refresh(); }
  /// Works the vectors out for the object's rectangle and sets them on the material.
  void Refresh();
  /// The inner rotated rectangle for a rectangle of that size: x, y its origin, z and w its half width and height.
  void RecalculateProps(engine::Vector2 size);

  /// Corner radii: x top-left, y top-right, z bottom-right, w bottom-left.
  engine::Vector4 r{0, 0, 0, 0};
  engine::Ref<engine::Material> material;
  engine::Vector4 rect2props{0, 0, 0, 0};
  engine::PropertyId prop_halfSize{"_halfSize"};
  engine::PropertyId prop_radiuses{"_r"};
  engine::PropertyId prop_rect2props{"_rect2props"};
};

}  // namespace reacthost
