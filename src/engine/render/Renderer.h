#pragma once

#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// A component that cameras draw while it is active and enabled.
///
/// Its *shared* materials are the ones it was given. Asking for its own replaces each with a copy, once, so that
/// changes to them show on this renderer alone.
class Renderer : public Component, public Drawable {
 public:
  static void Reflect(Class<Renderer>& type);

  const std::vector<Ref<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
  /// The first one, or none.
  Ref<Material> SharedMaterial() const;
  void SetSharedMaterial(Ref<Material> material);

  /// Its own first material; a copy of its kind's default when it has none.
  Material& GetMaterial();
  const std::vector<Ref<Material>>& GetMaterials();

  /// In the world.
  virtual Bounds GetBounds() = 0;
  /// Whether a camera drew it in this frame or the one before.
  bool IsVisible() const;

  int sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// Adds one part for each material when the camera sees the layer and the bounds.
  void Collect(DrawQueue& queue) override;
  /// The shader for a renderer without a material.
  virtual std::string_view DefaultShader() const { return "Hidden/Placeholder"; }
  /// The material to draw `part` with.
  const Material* MaterialOf(int part) const;
  /// How many parts it draws: one per material, and at least one.
  virtual int PartCount() const;
  /// The material that orders `part` among the others; MaterialOf unless a kind draws parts of its own.
  virtual const Material* PartMaterial(int part) const { return MaterialOf(part); }

 private:
  void MakeOwn(Ref<Material>& material) const;

  std::vector<Ref<Material>> materials_;
  int64_t seenInFrame_ = -2;
};

}  // namespace engine
