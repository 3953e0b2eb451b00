#pragma once

#include <optional>

#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

/// A component that reworks the mesh of the graphic beside it, after the graphic has filled it.
class MeshModifier {
 public:
  virtual void ModifyMesh(VertexHelper& mesh) = 0;

 protected:
  ~MeshModifier() = default;
};

/// A component that may refuse pointer hits on its object and the objects below it.
class RaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;

 protected:
  ~RaycastFilter() = default;
};

/// Something a canvas draws: a mesh in the plane of its RectTransform, with a colour, a texture and a material.
///
/// Subclasses fill the mesh in OnPopulateMesh and name their texture in MainTexture. The canvas rebuilds a graphic's
/// mesh only after SetVerticesDirty, and moves it without a rebuild when only its transform changed.
class Graphic : public Component, public RectListener, TransformListener {
 public:
  static void Reflect(Class<Graphic>& type);

  /// "UI/Default".
  static Material& DefaultMaterial();

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  /// Multiplies the colour when drawn, without changing it: how controls show their state.
  Color Tint() const { return tint_; }
  /// Moves the tint there over `duration` seconds of game time, or of real time when `ignoreTimeScale`.
  void CrossFadeColor(Color target, float duration = 0, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration = 0, bool ignoreTimeScale = true);
  /// Advances the fades under way. The UI runs this each frame.
  static void AdvanceFades();
  /// None draws with the default material.
  const Ref<Material>& GetMaterial() const { return material_; }
  void SetMaterial(Ref<Material> material);
  /// What the canvas draws with: the material, or the default one, as GetModifiedMaterial gives it.
  const Material& MaterialForRendering() const {
    return GetModifiedMaterial(material_ ? *material_ : DefaultMaterial());
  }
  /// Lets a subclass draw with another material in place of `base`, leaving the one set as it is.
  virtual const Material& GetModifiedMaterial(const Material& base) const { return base; }
  /// White unless a subclass has a texture.
  virtual Texture& MainTexture() const;

  RectTransform& GetRectTransform();
  /// The canvas that draws it, once it is enabled under one.
  Handle<Canvas> GetCanvas() const { return canvas_; }
  /// Its place in its canvas's order of drawing, from 0; -1 when it is not drawn.
  int Depth() const { return depth_; }

  void SetVerticesDirty();
  void SetMaterialDirty();
  /// Asks the layout to look at this object again.
  void SetLayoutDirty();
  void SetAllDirty() { SetVerticesDirty(), SetMaterialDirty(), SetLayoutDirty(); }
  /// Fills the mesh now.
  void Rebuild();
  /// The mesh as last built, in the graphic's own space.
  const VertexHelper& Mesh() const { return *mesh_; }

  /// Whether a pointer at the screen point hits it: it must lie in the rectangle, and no filter on the object or
  /// above it, up to its canvas, may refuse. Colour and alpha do not count.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera);
  /// The smallest rectangle that holds the point with no gap: the native size of an image, for one.
  virtual void SetNativeSize() {}

  /// Takes pointer hits.
  bool raycastTarget = true;
  /// Called after the mesh effects, so that a script can rework or replace the mesh.
  Action<VertexHelper&> onPopulateMesh;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAttached() override;
  void OnTransformParentChanged() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
  void OnWorldPoseChanged() override;

  /// A quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& mesh);
  /// The colour with which vertices are made.
  Color32 VertexColor() const { return Color32::From(color_ * tint_); }
  /// Whether OnPopulateMesh gives every vertex VertexColor() and lets the colour change nothing else, so that a new
  /// colour may be written into the built mesh in place of filling it anew. A subclass that says so must keep it
  /// true of any OnPopulateMesh below it.
  virtual bool ColorOnlyTintsMesh() const { return false; }

 private:
  friend class Canvas;
  friend class CanvasUpdateRegistry;

  void FindCanvas();
  void SetTint(Color tint);
  /// After a change of colour: recolours the built mesh where it may, else fills it anew.
  void SetColorDirty();
  /// Writes the colour into the built mesh; false when it must be filled anew.
  bool Recolor();

  Color color_ = Color::White();
  Color tint_ = Color::White();
  struct Fade {
    Color from, to;
    float elapsed, duration;
    bool realTime;
  };
  std::optional<Fade> fade_;
  Ref<Material> material_;
  Ref<VertexHelper> mesh_;
  Handle<Canvas> canvas_;
  Handle<RectTransform> rect_;
  /// Its object's, which lives as long as the graphic; kept so that placing the vertices goes straight to it.
  Transform* transform_ = nullptr;
  int depth_ = -1;
  bool verticesDirty_ = true;
  /// Only the colour changed since the mesh was built.
  bool colorDirty_ = false;
  /// The last fill was OnPopulateMesh's alone, untouched by mesh effects or a script.
  bool builtPlain_ = false;
  /// The material or the texture may have changed since the canvas batched it.
  bool materialDirty_ = true;
  bool placeDirty_ = true;
  bool listening_ = false;
  /// The pass of the graphic rebuild queue that holds it; the queue empties by moving on to the next pass.
  uint64_t queuedPass_ = 0;
};

/// A graphic that stencil masks above it cut.
class MaskableGraphic : public Graphic {
 public:
  static void Reflect(Class<MaskableGraphic>& type);

  bool Maskable() const { return maskable_; }
  void SetMaskable(bool maskable);

 private:
  bool maskable_ = true;
};

}  // namespace engine
