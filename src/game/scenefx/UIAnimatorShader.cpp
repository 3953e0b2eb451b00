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

// The kinds of material property that a field drives. Reading takes the material's value into the field and its
// shadow; writing sends a field that differs from its shadow, and brings the shadow up to date.

/// Tiling and offset of a texture, as x and y, then z and w.
struct TextureSlot {
  PropertyId texture;

  void Read(const Material& material, Vector4& field, Vector4& temp) const {
    const Vector2 tiling = material.GetTextureScale(texture), offset = material.GetTextureOffset(texture);
    field = temp = {tiling.x, tiling.y, offset.x, offset.y};
  }
  void Write(Material& material, const Vector4& field, Vector4& temp) const {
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
};

/// Two floats that scroll a texture along u and v.
struct SpeedSlot {
  PropertyId u, v;

  void Read(const Material& material, Vector2& field, Vector2& temp) const {
    field = temp = {material.GetFloat(u), material.GetFloat(v)};
  }
  void Write(Material& material, const Vector2& field, Vector2& temp) const {
    if (field.x == temp.x && field.y == temp.y) return;
    material.SetFloat(u, field.x);
    material.SetFloat(v, field.y);
    temp = field;
  }
};

struct FloatSlot {
  PropertyId property;

  void Read(const Material& material, float& field, float& temp) const { field = temp = material.GetFloat(property); }
  void Write(Material& material, float field, float& temp) const {
    if (field == temp) return;
    material.SetFloat(property, field);
    temp = field;
  }
};

struct ColorSlot {
  PropertyId property;

  void Read(const Material& material, Color& field, Color& temp) const { field = temp = material.GetColor(property); }
  void Write(Material& material, const Color& field, Color& temp) const {
    const Color d = field - temp;
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kColorTolerance) return;
    material.SetColor(property, field);
    temp = field;
  }
};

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

template <class Self, class Visit>
void UIAnimator_Shader::EachSlot(Self& self, Visit&& visit) {
  visit(TextureSlot{kMainTex}, self.m_MainTextureTiling_Offset, self.m_TempTextureTiling_Offset);
  visit(SpeedSlot{kUSpeed, kVSpeed}, self.m_MainTextureUVSpeed, self.m_TempMainTextureUVSpeed);
  visit(FloatSlot{kDiffuseAngle}, self.m_DiffuseAngle, self.m_TempDiffuseAngle);
  visit(FloatSlot{kAlphaValue}, self.m_Alpha, self.m_TempAlpha);
  visit(ColorSlot{kColor}, self.m_MainColor, self.m_TempMainColor);
  visit(ColorSlot{kLerpColor}, self.m_LerpColor, self.m_TempLerpColor);
  visit(TextureSlot{kMaskTex}, self.m_MaskTextureTiling_Offset, self.m_TempMaskTextureTiling_Offset);
  visit(SpeedSlot{kMaskUSpeed, kMaskVSpeed}, self.m_MaskTextureUVSpeed, self.m_TempMaskTextureUVSpeed);
  visit(TextureSlot{kDistortionTex}, self.m_DistortionTextureTiling_Offset, self.m_TempDistortionTextureTiling_Offset);
  visit(FloatSlot{kDistortionIntensity}, self.m_DistortionIntensity, self.m_TempDistortionIntensity);
  visit(TextureSlot{kDissolutionTex}, self.m_DissolutionTextureTiling_Offset,
        self.m_TempDissolutionTextureTiling_Offset);
  visit(SpeedSlot{kDissolutionUSpeed, kDissolutionVSpeed}, self.m_DissolutionTextureUVSpeed,
        self.m_TempDissolutionTextureUVSpeed);
  visit(FloatSlot{kDissolvability}, self.m_Dissolvability, self.m_TempDissolvability);
}

bool UIAnimator_Shader::Pending() const {
  // One pass without branches over every pair: an idle animator costs little more than reading its own fields.
  uint32_t differ = 0;
  EachSlot(*this, [&](const auto&, const auto& field, const auto& temp) { differ |= Bits(field, temp); });
  return differ != 0;
}

void UIAnimator_Shader::Read() {
  EachSlot(*this, [&m = *materials](const auto& slot, auto& field, auto& temp) { slot.Read(m, field, temp); });
}

void UIAnimator_Shader::Write() {
  EachSlot(*this, [&m = *materials](const auto& slot, const auto& field, auto& temp) { slot.Write(m, field, temp); });
}

}  // namespace vesk
