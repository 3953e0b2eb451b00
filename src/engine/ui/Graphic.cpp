/*
 * Tracks what has changed on a drawn UI element, so that its mesh is refilled only when needed.
 * Setters ignore an equal value, else store it and raise a dirty flag; once FindCanvas has found a
 * canvas they also mark it and queue the graphic. Rebuild then refills the mesh, while Recolor
 * only rewrites the vertex colours where that gives the same result. Fades share one list in
 * UiState, which AdvanceFades walks, and each step goes through SetTint like any other change of
 * colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiState.h"

namespace engine {

void Graphic::Reflect(Class<Graphic>& type) {
  type.Property("color", &Graphic::GetColor, &Graphic::SetColor)
      .Stored()
      .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
      .Stored()
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("onPopulateMesh", &Graphic::onPopulateMesh)
      .Transient()
      .Property("mainTexture", [](const Graphic& self) { return Ref<Texture>(self.MainTexture()); })
      .Property("materialForRendering",
                [](const Graphic& self) { return Ref<Material>(const_cast<Material*>(&self.MaterialForRendering())); })
      .Property("rectTransform", [](Graphic& self) { return Handle<RectTransform>(self.GetRectTransform()); })
      .Property("canvas", &Graphic::GetCanvas)
      .Property("depth", &Graphic::Depth)
      .Method("CrossFadeColor", &Graphic::CrossFadeColor)
      .Defaults({0, true, true})
      .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
      .Defaults({0, true})
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
      .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
      .Method("SetAllDirty", &Graphic::SetAllDirty)
      .Method("Rebuild", &Graphic::Rebuild)
      .Method("SetNativeSize", &Graphic::SetNativeSize)
      .Method("Raycast",
              [](Graphic& self, Vector2 point, Handle<Camera> camera) { return self.Raycast(point, camera.Get()); });
}

namespace {

/// The default material, kept at hand: every canvas that batches its graphics asks for it for each of them. Made
/// after the materials that own it, so gone before them.
struct DefaultUiMaterial {
  Material* material = nullptr;
};

}  // namespace

Material& Graphic::DefaultMaterial() {
  if (const DefaultUiMaterial* kept = ExistingSingleton<DefaultUiMaterial>(); kept && kept->material)
    return *kept->material;
  // The material is asked for before the singleton that keeps its address, so that its owner is
  // made first and outlives the pointer.
  Material& material = Material::Default("UI/Default");
  Singleton<DefaultUiMaterial>().material = &material;
  return material;
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetColorDirty();
}

void Graphic::SetMaterial(Ref<Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  SetMaterialDirty();
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  SetColorDirty();
}

void Graphic::SetColorDirty() {
  // With a refill already due there is nothing to add, since Rebuild makes its vertices with the
  // newest colour and clears colorDirty_ as well.
  if (verticesDirty_ || !ColorOnlyTintsMesh()) return SetVerticesDirty();
  colorDirty_ = true;
  if (canvas_) canvas_->MarkGeometryDirty(), CanvasUpdateRegistry::RegisterGraphicRebuild(*this);
}

// A false return leaves colorDirty_ set and the mesh untouched; Rebuild is then what settles both.
bool Graphic::Recolor() {
  // What a mesh effect or a script made of the colour, only a new fill gives. An effect that comes, goes or changes
  // asks for a new fill, so one that was not there at the last stays away until the next.
  if (!builtPlain_ || onPopulateMesh) return false;
  colorDirty_ = false;
  const Color32 color = VertexColor();
  for (UIVertex& vertex : mesh_->Vertices()) vertex.color = color;
  return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Without useAlpha the present alpha stays: a target of (1, 0, 0, 0) over a tint with alpha 0.5
  // fades to (1, 0, 0, 0.5).
  const Color to = useAlpha ? target : target.WithAlpha(tint_.a);
  // Written as a negation so that a NaN duration also lands here and sets the tint at once,
  // dropping a fade under way.
  if (!(duration > 0) || to == tint_) {
    fade_.reset();
    return SetTint(to);
  }
  const bool queued = fade_.has_value();
  // A fade that replaces another starts from the tint reached so far, so the colour does not jump,
  // and it goes on using the entry already in the list.
  fade_ = Fade{tint_, to, 0, duration, ignoreTimeScale};
  if (!queued) Singleton<UiState>().fading.emplace_back(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(tint_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::AdvanceFades() {
  std::vector<Handle<Graphic>>& fading = Singleton<UiState>().fading;
  for (size_t i = 0; i < fading.size();) {
    Graphic* graphic = fading[i].Get();
    if (graphic && graphic->fade_) {
      Fade& fade = *graphic->fade_;
      fade.elapsed += fade.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
      // Each step is taken from the stored start, not from the last tint, so rounding does not add
      // up: 0.1 s into a 0.5 s fade gives t = 0.2.
      const float t = Clamp01(fade.elapsed / fade.duration);
      graphic->SetTint(Lerp(fade.from, fade.to, t));
      if (t < 1) {
        ++i;
        continue;
      }
      graphic->fade_.reset();
    }
    // A finished fade or a graphic that is gone gives its slot to the last entry. The index stays,
    // because the entry moved here has not been advanced yet.
    fading[i] = fading.back();
    fading.pop_back();
  }
}

Texture& Graphic::MainTexture() const { return Texture::White(); }

RectTransform& Graphic::GetRectTransform() {
  if (!rect_) rect_ = GetSceneObject().GetOrAddComponent<RectTransform>();
  return *rect_;
}

void Graphic::OnAttached() {
  transform_ = &GetTransform();
  mesh_ = New<VertexHelper>();
  GetRectTransform();
  // The flag keeps the listener registered once even if this runs again, and lets OnDestroy remove
  // it only if it was added.
  if (!std::exchange(listening_, true)) GetTransform().AddListener(*this);
}

void Graphic::OnDestroy() {
  if (std::exchange(listening_, false)) GetTransform().RemoveListener(*this);
}

void Graphic::FindCanvas() {
  // The old canvas must be told before the handle is cleared, or it would not learn that the
  // graphic left. Depth -1 also makes Raycast refuse until a new place is given.
  if (canvas_) canvas_->MarkStructureDirty();
  canvas_ = nullptr;
  depth_ = -1;
  // One whose object is going inactive is disabled next, within the same change; nobody draws it meanwhile.
  if (!IsActiveAndEnabled() || !GetSceneObject().ActiveInHierarchy()) return;
  if (const Handle<Canvas> canvas = GetSceneObject().GetComponentInParent<Canvas>()) {
    canvas_ = canvas->DrawingCanvas();
    canvas_->MarkStructureDirty();
  }
}

void Graphic::OnEnable() {
  verticesDirty_ = true;
  FindCanvas();
  SetLayoutDirty();
}

void Graphic::OnDisable() {
  // The same search serves as the way out: for a graphic no longer active it leaves the old canvas
  // and stops there.
  FindCanvas();
  SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
  if (IsActiveAndEnabled()) FindCanvas();
}

void Graphic::OnWorldPoseChanged() {
  // Vertices are kept in the graphic's own space, so a move makes only their placement stale, not
  // the mesh.
  placeDirty_ = true;
  if (canvas_) canvas_->MarkGeometryDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  if (canvas_) canvas_->MarkGeometryDirty(), CanvasUpdateRegistry::RegisterGraphicRebuild(*this);
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  if (canvas_) canvas_->MarkGeometryDirty(), CanvasUpdateRegistry::RegisterGraphicRebuild(*this);
}

void Graphic::SetLayoutDirty() {
  // The check comes first because GetRectTransform may add a component.
  if (!IsDestroyed()) CanvasUpdateRegistry::RegisterLayoutRebuild(GetRectTransform());
}

void Graphic::Rebuild() {
  // The flags are cleared before the fill, so a change made while filling raises them again and is
  // not lost.
  verticesDirty_ = false;
  colorDirty_ = false;
  VertexHelper& mesh = *mesh_;
  mesh.Clear();
  OnPopulateMesh(mesh);
  bool plain = true;
  GetSceneObject().ForEach<MeshModifier>([&mesh, &plain](MeshModifier& modifier, const Component& component) {
    // A disabled effect leaves the mesh plain, so Recolor may still be used beside it.
    if (component.IsActiveAndEnabled()) {
      plain = false;
      modifier.ModifyMesh(mesh);
    }
  });
  if (onPopulateMesh) plain = false, onPopulateMesh(mesh);
  builtPlain_ = plain;
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
  const Rect r = GetRectTransform().GetRect();
  const Color32 color = VertexColor();
  const UIVertex corners[] = {{{r.x, r.y, 0}, color, {0, 0}},
                              {{r.x, r.y + r.height, 0}, color, {0, 1}},
                              {{r.x + r.width, r.y + r.height, 0}, color, {1, 1}},
                              {{r.x + r.width, r.y, 0}, color, {1, 0}}};
  mesh.AddUIVertexQuad(corners);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
  if (!IsActiveAndEnabled() || depth_ < 0) return false;
  if (!RectTransform::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera)) return false;
  for (const Transform* at = &GetTransform(); at; at = at->ParentInPlace()) {
    bool valid = true;
    at->GetSceneObject().ForEach<RaycastFilter>([&](RaycastFilter& filter, const Component& component) {
      // The visit cannot be broken off, so after one refusal the flag skips the remaining filters.
      if (!valid || !component.IsActiveAndEnabled()) return;
      valid = filter.IsRaycastLocationValid(screenPoint, eventCamera);
    });
    if (!valid) return false;
    // The walk ends at a root canvas or one with its own sorting, after that canvas's own filters
    // were asked. A canvas on the graphic's own object does not end it.
    if (&at->GetSceneObject() != &GetSceneObject()) {
      if (const Handle<Canvas> canvas = at->GetSceneObject().GetComponent<Canvas>();
          canvas && (canvas->OverrideSorting() || canvas->IsRootCanvas()))
        break;
    }
  }
  return true;
}

void MaskableGraphic::Reflect(Class<MaskableGraphic>& type) {
  type.Property("maskable", &MaskableGraphic::Maskable, &MaskableGraphic::SetMaskable).Stored();
}

void MaskableGraphic::SetMaskable(bool maskable) {
  if (maskable == maskable_) return;
  maskable_ = maskable;
  // The vertices stay the same, so no refill is asked for, only a new look at the canvas's
  // structure.
  if (const Handle<Canvas> canvas = GetCanvas()) canvas->MarkStructureDirty();
}

}  // namespace engine
