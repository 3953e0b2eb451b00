#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;

/// Casts its material onto the meshes in front of it, as a slide projector does: each mesh that its frustum reaches
/// is drawn again with the material, which finds the projector's view in "_ProjectorRow0", "_ProjectorRow1" and
/// "_ProjectorRow3" (rows of the matrix from the world to its clip space).
class Projector final : public Component, public Drawable {
 public:
  static void Reflect(Class<Projector>& type);

  Matrix4 WorldToClip() const;

  Ref<Material> material;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  /// Vertical, in degrees.
  float fieldOfView = 60;
  float aspectRatio = 1;
  bool orthographic = false;
  /// Half the height of the view.
  float orthographicSize = 10;
  /// Meshes on these layers are left alone.
  int32_t ignoreLayers = 0;

 private:
  void OnEnable() override { StartDrawing(); }
  void OnDisable() override { StopDrawing(); }
  void Collect(DrawQueue& queue) override;
  void Draw(DrawContext& context, int part) override;

  std::vector<Handle<MeshRenderer>> receivers_;
};

}  // namespace engine
