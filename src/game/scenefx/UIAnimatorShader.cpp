#include "game/scenefx/UIAnimatorShader.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace vesk {

namespace {

using engine::Color;
using engine::Material;
using engine::PropertyId;
using engine::Vector2;
using engine::Vector4;

constexpr PropertyId kMainTex = "_MainTex";
constexpr PropertyId kMaskTex = "_DiffuseMaskTex";
constexpr PropertyId kDistortionTex = "_DistortionTex";
constexpr PropertyId kDissolutionTex = "_DissolutionTex";
constexpr PropertyId kAlphaValue = "_AlphaValue";
constexpr PropertyId kColor = "_Color";
constexpr PropertyId kDiffuseAngle = "_DiffuseAngle";
constexpr PropertyId kDissolutionUSpeed = "_Dissolution_USpeed";
constexpr PropertyId kDissolutionVSpeed = "_Dissolution_VSpeed";
constexpr PropertyId kDissolvability = "_Dissolvability";
constexpr PropertyId kDistortionIntensity = "_DistortionIntensity";
constexpr PropertyId kLerpColor = "_LerpColor";
constexpr PropertyId kMaskUSpeed = "_Mask_USpeed";
constexpr PropertyId kMaskVSpeed = "_Mask_VSpeed";
constexpr PropertyId kUSpeed = "_USpeed";
constexpr PropertyId kVSpeed = "_VSpeed";
/// Colours closer than this, as squared four-component distance, count as equal.
constexpr float kColorTolerance = 1e-10f;

void ReadTexture(const Material& material, PropertyId texture, Vector4& field, Vector4& temp) {
  const Vector2 tiling = material.GetTextureScale(texture), offset = material.GetTextureOffset(texture);
  field = temp = {tiling.x, tiling.y, offset.x, offset.y};
}

void ReadSpeed(const Material& material, PropertyId u, PropertyId v, Vector2& field, Vector2& temp) {
  field = temp = {material.GetFloat(u), material.GetFloat(v)};
}

void ReadFloat(const Material& material, PropertyId property, float& field, float& temp) {
  field = temp = material.GetFloat(property);
}

void ReadColor(const Material& material, PropertyId property, Color& field, Color& temp) {
  field = temp = material.GetColor(property);
}

/// Whether two values differ in any bit, as a mask that is 0 when they do not. Equal bits are equal values, so a
/// step whose fields all match their shadows bit for bit has nothing to write; any other difference goes to the
/// exact comparisons below.
template <class T>
uint32_t Bits(const T& field, const T& shadow) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint32_t) == 0);
  const auto* a = reinterpret_cast<const unsigned char*>(&field);
  const auto* b = reinterpret_cast<const unsigned char*>(&shadow);
  uint32_t differ = 0;
  for (size_t at = 0; at < sizeof(T); at += sizeof(uint32_t)) {
    uint32_t x, y;
    std::memcpy(&x, a + at, sizeof x);
    std::memcpy(&y, b + at, sizeof y);
    differ |= x ^ y;
  }
  return differ;
}

void WriteTexture(Material& material, PropertyId texture, const Vector4& field, Vector4& temp) {
  if (field.z != temp.z || field.w != temp.w) {
    material.SetTextureOffset(texture, {field.z, field.w});
    temp.z = field.z;
    temp.w = field.w;
  }
  if (field.x != temp.x || field.y != temp.y) {
    material.SetTextureScale(texture, {field.x, field.y});
    temp.x = field.x;
    temp.y = field.y;
  }
}

void WriteSpeed(Material& material, PropertyId u, PropertyId v, const Vector2& field, Vector2& temp) {
  if (field.x == temp.x && field.y == temp.y) return;
  material.SetFloat(u, field.x);
  material.SetFloat(v, field.y);
  temp = field;
}

void WriteFloat(Material& material, PropertyId property, float field, float& temp) {
  if (field == temp) return;
  material.SetFloat(property, field);
  temp = field;
}

void WriteColor(Material& material, PropertyId property, const Color& field, Color& temp) {
  const Color d = field - temp;
  if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kColorTolerance) return;
  material.SetColor(property, field);
  temp = field;
}

}  // namespace

void UIAnimator_Shader::Reflect(engine::Class<UIAnimator_Shader>& type) {
  using A = UIAnimator_Shader;
  type.Field("m_MainTextureTiling_Offset", &A::m_MainTextureTiling_Offset)
      .Field("m_MainTextureUVSpeed", &A::m_MainTextureUVSpeed)
      .Field("m_DiffuseAngle", &A::m_DiffuseAngle)
      .Field("m_Alpha", &A::m_Alpha)
      .Field("m_MainColor", &A::m_MainColor)
      .Field("m_LerpColor", &A::m_LerpColor)
      .Field("m_MaskTextureTiling_Offset", &A::m_MaskTextureTiling_Offset)
      .Field("m_MaskTextureUVSpeed", &A::m_MaskTextureUVSpeed)
      .Field("m_DistortionTextureTiling_Offset", &A::m_DistortionTextureTiling_Offset)
      .Field("m_DistortionIntensity", &A::m_DistortionIntensity)
      .Field("m_DissolutionTextureTiling_Offset", &A::m_DissolutionTextureTiling_Offset)
      .Field("m_DissolutionTextureUVSpeed", &A::m_DissolutionTextureUVSpeed)
      .Field("m_Dissolvability", &A::m_Dissolvability)
      .Field("materials", &A::materials)
      .Field("Res", &A::Res);
}

void UIAnimator_Shader::Start() {
  if (const auto renderer = GetComponent<engine::Renderer>()) materials = renderer->SharedMaterial();
}

void UIAnimator_Shader::Step() {
  if (!materials) {
    engine::Log::Info("UIAnimator_Shader脚本中材质不能为空");
    return;
  }
  if (Res) {
    Read();
    Res = false;
  } else if (Pending()) {
    Write();
  }
}

bool UIAnimator_Shader::Pending() const {
  // One pass without branches over every pair: an idle animator costs little more than reading its own fields.
  return (Bits(m_MainTextureTiling_Offset, m_TempTextureTiling_Offset) |
          Bits(m_MainTextureUVSpeed, m_TempMainTextureUVSpeed) | Bits(m_DiffuseAngle, m_TempDiffuseAngle) |
          Bits(m_Alpha, m_TempAlpha) | Bits(m_MainColor, m_TempMainColor) | Bits(m_LerpColor, m_TempLerpColor) |
          Bits(m_MaskTextureTiling_Offset, m_TempMaskTextureTiling_Offset) |
          Bits(m_MaskTextureUVSpeed, m_TempMaskTextureUVSpeed) |
          Bits(m_DistortionTextureTiling_Offset, m_TempDistortionTextureTiling_Offset) |
          Bits(m_DistortionIntensity, m_TempDistortionIntensity) |
          Bits(m_DissolutionTextureTiling_Offset, m_TempDissolutionTextureTiling_Offset) |
          Bits(m_DissolutionTextureUVSpeed, m_TempDissolutionTextureUVSpeed) |
          Bits(m_Dissolvability, m_TempDissolvability)) != 0;
}

void UIAnimator_Shader::Read() {
  const Material& m = *materials;
  ReadTexture(m, kMainTex, m_MainTextureTiling_Offset, m_TempTextureTiling_Offset);
  ReadSpeed(m, kUSpeed, kVSpeed, m_MainTextureUVSpeed, m_TempMainTextureUVSpeed);
  ReadFloat(m, kDiffuseAngle, m_DiffuseAngle, m_TempDiffuseAngle);
  ReadFloat(m, kAlphaValue, m_Alpha, m_TempAlpha);
  ReadColor(m, kColor, m_MainColor, m_TempMainColor);
  ReadColor(m, kLerpColor, m_LerpColor, m_TempLerpColor);
  ReadTexture(m, kMaskTex, m_MaskTextureTiling_Offset, m_TempMaskTextureTiling_Offset);
  ReadSpeed(m, kMaskUSpeed, kMaskVSpeed, m_MaskTextureUVSpeed, m_TempMaskTextureUVSpeed);
  ReadTexture(m, kDistortionTex, m_DistortionTextureTiling_Offset, m_TempDistortionTextureTiling_Offset);
  ReadFloat(m, kDistortionIntensity, m_DistortionIntensity, m_TempDistortionIntensity);
  ReadTexture(m, kDissolutionTex, m_DissolutionTextureTiling_Offset, m_TempDissolutionTextureTiling_Offset);
  ReadSpeed(m, kDissolutionUSpeed, kDissolutionVSpeed, m_DissolutionTextureUVSpeed, m_TempDissolutionTextureUVSpeed);
  ReadFloat(m, kDissolvability, m_Dissolvability, m_TempDissolvability);
}

void UIAnimator_Shader::Write() {
  Material& m = *materials;
  WriteTexture(m, kMainTex, m_MainTextureTiling_Offset, m_TempTextureTiling_Offset);
  WriteFloat(m, kAlphaValue, m_Alpha, m_TempAlpha);
  WriteColor(m, kColor, m_MainColor, m_TempMainColor);
  WriteColor(m, kLerpColor, m_LerpColor, m_TempLerpColor);
  WriteSpeed(m, kUSpeed, kVSpeed, m_MainTextureUVSpeed, m_TempMainTextureUVSpeed);
  WriteTexture(m, kMaskTex, m_MaskTextureTiling_Offset, m_TempMaskTextureTiling_Offset);
  WriteSpeed(m, kMaskUSpeed, kMaskVSpeed, m_MaskTextureUVSpeed, m_TempMaskTextureUVSpeed);
  WriteTexture(m, kDistortionTex, m_DistortionTextureTiling_Offset, m_TempDistortionTextureTiling_Offset);
  WriteFloat(m, kDistortionIntensity, m_DistortionIntensity, m_TempDistortionIntensity);
  WriteTexture(m, kDissolutionTex, m_DissolutionTextureTiling_Offset, m_TempDissolutionTextureTiling_Offset);
  WriteSpeed(m, kDissolutionUSpeed, kDissolutionVSpeed, m_DissolutionTextureUVSpeed, m_TempDissolutionTextureUVSpeed);
  WriteFloat(m, kDissolvability, m_Dissolvability, m_TempDissolvability);
  WriteFloat(m, kDiffuseAngle, m_DiffuseAngle, m_TempDiffuseAngle);
}

}  // namespace vesk
