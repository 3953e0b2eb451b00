#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// Cuts what lies below it in the tree to the shape of the graphic beside it, through the stencil buffer. Pixels of
/// the graphic with any alpha at all, however small, let through; the graphic itself may be hidden.
class Mask : public Component, public RaycastFilter {
 public:
  static void Reflect(Class<Mask>& type);

  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show);
  /// Active, enabled and beside a graphic.
  bool MaskEnabled() const;

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  void Changed();

  bool showMaskGraphic_ = true;
};

/// Cuts what lies below it in the tree to its rectangle, without the stencil buffer; what lies wholly outside is not
/// drawn at all.
class RectMask2D final : public Component, public RaycastFilter, public RectListener, TransformListener {
 public:
  static void Reflect(Class<RectMask2D>& type);

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  void OnAttached() override;
  void OnDestroy() override;
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }
  void OnRectTransformDimensionsChange() override { Changed(); }
  // The clipping rectangle is taken where the object stands, so it follows the object and its parents.
  void OnWorldPoseChanged() override { Changed(); }
  void Changed();

  bool listening_ = false;
};

/// Fades and blocks the objects below it in the tree as one.
class CanvasGroup final : public Component, public RaycastFilter {
 public:
  static void Reflect(Class<CanvasGroup>& type);

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  /// Controls below a group that is not interactable do not respond.
  bool interactable = true;
  /// When off, pointers pass through everything below.
  bool blocksRaycasts = true;

  bool IsRaycastLocationValid(Vector2, const Camera*) override { return blocksRaycasts || !IsActiveAndEnabled(); }

  /// Whether the groups above the object allow its controls to respond.
  static bool AllowsInteraction(const SceneObject& object);

 private:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }
  void Changed();

  float alpha_ = 1;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
