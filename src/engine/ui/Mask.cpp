/*
 * Holds the state and pointer tests of masks and canvas groups; the cutting and fading themselves
 * are not done here. Changes that affect drawing end in Restructure, which marks the canvas that
 * draws the object, so setters return early when nothing changed. Pointer tests read the current
 * state on each call and need no such mark, as does the walk up the tree in AllowsInteraction.
 */
#include "engine/ui/Mask.h"

#include <utility>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// Restructures the canvas that draws the object.
void Restructure(Component& component) {
  if (component.IsDestroyed()) return;
  if (const Handle<Canvas> canvas = component.GetSceneObject().GetComponentInParent<Canvas>(true))
    canvas->DrawingCanvas().MarkStructureDirty();
}

// An object without a RectTransform counts as containing every point, so its mask turns no pointer
// away.
bool Contains(Component& component, Vector2 screenPoint, const Camera* eventCamera) {
  const Handle<RectTransform> rect = component.GetSceneObject().GetComponent<RectTransform>();
  return !rect || RectTransform::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

}  // namespace

void Mask::Reflect(Class<Mask>& type) {
  type.Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic)
      .Stored()
      .Method("MaskEnabled", &Mask::MaskEnabled);
}

void Mask::SetShowMaskGraphic(bool show) {
  if (show == showMaskGraphic_) return;
  showMaskGraphic_ = show;
  Changed();
}

bool Mask::MaskEnabled() const {
  const Handle<Graphic> graphic = GetSceneObject().GetComponent<Graphic>();
  return IsActiveAndEnabled() && graphic && graphic->IsActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  // A mask that is off, or whose graphic is off or absent, cuts nothing and so lets every point
  // through.
  return !MaskEnabled() || Contains(*this, screenPoint, eventCamera);
}

void Mask::Changed() { Restructure(*this); }

void RectMask2D::Reflect(Class<RectMask2D>&) {}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  return Contains(*this, screenPoint, eventCamera);
}

void RectMask2D::OnAttached() {
  // The flag is set in the same step as it is read, so a repeated call adds no second listener,
  // and OnDestroy removes one only if it was added.
  if (!std::exchange(listening_, true)) GetTransform().AddListener(*this);
}

void RectMask2D::OnDestroy() {
  if (std::exchange(listening_, false)) GetTransform().RemoveListener(*this);
}

void RectMask2D::Changed() { Restructure(*this); }

void CanvasGroup::Reflect(Class<CanvasGroup>& type) {
  type.Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Stored()
      .Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups)
      .Stored()
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) {
  // Clamped before the comparison: setting 1.5 on a group at 1 gives 1 again and leaves the canvas
  // alone.
  alpha = Clamp01(alpha);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  Changed();
}

void CanvasGroup::Changed() { Restructure(*this); }

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  // Goes from the object itself up to the root, so nearer groups decide first. A group that is off
  // is passed over.
  for (const Transform* at = &object.GetTransform(); at; at = at->ParentInPlace()) {
    for (const Ref<Component>& component : at->GetSceneObject().ComponentsInPlace()) {
      const auto* group = ComponentCast<CanvasGroup>(component.Get());
      if (!group || !group->IsActiveAndEnabled()) continue;
      if (!group->interactable) return false;
      // Tested after `interactable`, so a group that ignores its parents can still refuse for
      // itself.
      if (group->IgnoreParentGroups()) return true;
    }
  }
  return true;
}

}  // namespace engine
