#pragma once

#include <memory>
#include <string_view>

#include "engine/render/PropertyId.h"
#include "engine/scene/Asset.h"

namespace engine {

struct ShaderDefinition;

/// Up to kLastOpaque things are drawn first and near to far; the others afterwards, far to near.
struct RenderQueue {
  static constexpr int kGeometry = 2000;
  static constexpr int kLastOpaque = 2500;
  static constexpr int kTransparent = 3000;
};

/// How a surface is drawn: properties with their defaults, and passes of GLSL ES 3.00 with their state.
///
///     #pragma queue 3000
///     #pragma texture _MainTex white
///     #pragma float _Gray 0
///     #pragma pass blend=alpha depthWrite=off cull=off
///     #pragma fragment
///     vec4 Fragment() { return texture(_MainTex, v_uv) * v_color; }
///
/// The engine adds skinning, tint, clip rectangle and alpha clipping to every shader. docs/content-formats.md has the
/// whole format. A pass is compiled when first drawn; one that fails is logged once and drawn magenta.
class Shader final : public Asset {
 public:
  static void Reflect(Class<Shader>& type);

  /// Throws when a `#pragma` line is wrong. `name` counts unless the source has a `#pragma name`.
  Shader(std::string name, std::string_view source);
  ~Shader() override;

  /// Lets Find make this shader, for the life of the client. Call it from a library's Install function; both texts
  /// must be constants.
  static void AddBuiltIn(std::string_view name, std::string_view source);
  /// Lets Find give a loaded shader, ahead of a built-in one, for as long as it exists.
  static void Publish(Shader& shader);
  /// None for an unknown name. The renderer has "UI/Default", "Sprites/Default", "Unlit/Color", "Unlit/Texture",
  /// "Unlit/Transparent", "Lit/Diffuse", "Lit/Transparent", "Particles/Additive", "Particles/Alpha Blended",
  /// "Projector/Multiply", "Hidden/Blit" and "Hidden/Placeholder".
  static Ref<Shader> Find(std::string_view name);
  /// For an unknown name, which is logged once, the placeholder.
  static Ref<Shader> FindOrPlaceholder(std::string_view name);

  bool HasProperty(PropertyId property) const;
  int Queue() const;
  int PassCount() const;
  /// Whether every pass compiles. True when there is no device to ask.
  bool IsSupported();

  /// For the renderer.
  ShaderDefinition& Definition() const { return *definition_; }

  /// Passes whose `lod` is above this are left out.
  static inline int globalMaximumLOD = INT32_MAX;

 private:
  std::unique_ptr<ShaderDefinition> definition_;
};

}  // namespace engine
