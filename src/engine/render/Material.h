#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader with values for its properties.
///
/// Any property may be set; values are kept by name, so they outlast a change of shader. One that was never set reads
/// as the shader's default, or as zero. Numbers, vectors and colours are one kind of value, stored as given.
class Material final : public Asset {
 public:
  static void Reflect(Class<Material>& type);

  /// Without a shader it draws as the placeholder.
  explicit Material(Ref<Shader> shader = nullptr);
  /// With Shader::FindOrPlaceholder.
  static Ref<Material> Create(std::string_view shaderName);
  /// The client's one material of that built-in shader, for things that were given none. Do not change it.
  static Material& Default(std::string_view shaderName);
  /// A copy, with the same name.
  Ref<Material> Clone() const;

  const Ref<Shader>& GetShader() const { return shader_; }
  void SetShader(Ref<Shader> shader);
  /// The shader's, unless one of 0 or more was set.
  int Queue() const;
  void SetQueue(int queue) { queue_ = queue; }

  /// Whether the shader declares it.
  bool HasProperty(PropertyId property) const;

  Vector4 GetVector(PropertyId property) const;
  float GetFloat(PropertyId property) const { return GetVector(property).x; }
  int GetInt(PropertyId property) const { return TruncateToInt(GetFloat(property)); }
  Color GetColor(PropertyId property) const;
  void SetVector(PropertyId property, Vector4 value);
  void SetFloat(PropertyId property, float value) { SetVector(property, {value}); }
  void SetInt(PropertyId property, int value) { SetFloat(property, static_cast<float>(value)); }
  void SetColor(PropertyId property, Color value) { SetVector(property, {value.r, value.g, value.b, value.a}); }

  Ref<Texture> GetTexture(PropertyId property) const;
  Vector2 GetTextureScale(PropertyId property) const;
  Vector2 GetTextureOffset(PropertyId property) const;
  void SetTexture(PropertyId property, Ref<Texture> texture);
  void SetTextureScale(PropertyId property, Vector2 scale);
  void SetTextureOffset(PropertyId property, Vector2 offset);

 private:
  friend class Device;
  friend class Renderer;

  struct Number {
    PropertyId id;
    Vector4 value;
  };
  struct Map {
    PropertyId id;
    Ref<Texture> texture;
    Vector4 scaleAndOffset{1, 1, 0, 0};
  };

  void OnDestroy() override;
  const Number* FindNumber(PropertyId property) const;
  const Map* FindMap(PropertyId property) const;
  Map& MapFor(PropertyId property);

  Ref<Shader> shader_;
  std::vector<Number> numbers_;
  std::vector<Map> maps_;
  int queue_ = -1;
  /// The renderer whose own copy this is, or 0.
  int64_t ownerId_ = 0;
};

}  // namespace engine
