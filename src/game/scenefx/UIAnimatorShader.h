#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vesk {

/// Lets an animation clip drive an effect material: each frame the fields that changed since the last write go to
/// the shared material of the object's renderer, so every object with that material follows. The first step, and
/// the first after `Res` is set again, reads the material into the fields instead.
class UIAnimator_Shader : public engine::Component {
 public:
  static void Reflect(engine::Class<UIAnimator_Shader>& type);

  /// Tiling x and y, then offset x and y.
  engine::Vector4 m_MainTextureTiling_Offset;
  engine::Vector2 m_MainTextureUVSpeed;
  float m_DiffuseAngle = 0;
  float m_Alpha = 1;
  engine::Color m_MainColor = engine::Color::White();
  engine::Color m_LerpColor = engine::Color::White();
  engine::Vector4 m_MaskTextureTiling_Offset;
  engine::Vector2 m_MaskTextureUVSpeed;
  engine::Vector4 m_DistortionTextureTiling_Offset;
  float m_DistortionIntensity = 0;
  engine::Vector4 m_DissolutionTextureTiling_Offset;
  engine::Vector2 m_DissolutionTextureUVSpeed;
  float m_Dissolvability = 0;

  engine::Ref<engine::Material> materials;
  bool Res = true;

  /// One step as the frame runs it.
  void Step();

 private:
  void Start() override;
  void LateUpdate() override { Step(); }
  void Read();
  /// Whether any field differs from its shadow copy at all.
  bool Pending() const;
  void Write();
  /// Calls `visit(slot, field, shadow)` for each field, with the material property it drives.
  template <class Self, class Visit>
  static void EachSlot(Self& self, Visit&& visit);

  engine::Vector4 m_TempTextureTiling_Offset;
  engine::Vector2 m_TempMainTextureUVSpeed;
  float m_TempDiffuseAngle = 0;
  float m_TempAlpha = 1;
  engine::Color m_TempMainColor = engine::Color::White();
  engine::Color m_TempLerpColor = engine::Color::White();
  engine::Vector4 m_TempMaskTextureTiling_Offset;
  engine::Vector2 m_TempMaskTextureUVSpeed;
  engine::Vector4 m_TempDistortionTextureTiling_Offset;
  float m_TempDistortionIntensity = 0;
  engine::Vector4 m_TempDissolutionTextureTiling_Offset;
  engine::Vector2 m_TempDissolutionTextureUVSpeed;
  float m_TempDissolvability = 0;
};

}  // namespace vesk
