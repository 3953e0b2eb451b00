#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawCall.h"
#include "engine/render/PropertyId.h"

namespace engine {

enum class PropertyKind : uint8_t { Float, Int, Vector, Color, Texture };
enum class BlendMode : uint8_t { Off, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode : uint8_t { Back, Front, Off };

struct ShaderProperty {
  std::string name;
  PropertyId id;
  PropertyKind kind = PropertyKind::Float;
  Vector4 value;
  /// For a texture: "white", "black", "gray" or "bump".
  std::string texture = "white";
};

/// A compiled pass: one program for plain and one for skinned vertices.
struct ShaderProgram {
  struct Uniform {
    PropertyId id;
    PropertyKind kind;
    int location;
    /// For a texture, the location of its tiling and offset.
    int scaleOffset;
    int unit;
  };

  uint32_t name = 0;
  bool tried = false;
  std::vector<Uniform> uniforms;
  int model = -1, view = -1, projection = -1, tint = -1, clip = -1, clipOn = -1, alphaClip = -1, bones = -1;
  int time = -1, screen = -1, cameraPosition = -1, ambient = -1, lightDirection = -1, lightColor = -1;
  int pointCount = -1, pointPositions = -1, pointColors = -1, fogColor = -1, fogParams = -1, normalMatrix = -1;
  int projectionParams = -1;
  /// The generation of the device that made it.
  uint32_t generation = 0;
};

struct ShaderPass {
  std::string name;
  BlendMode blend = BlendMode::Off;
  bool depthWrite = true;
  Compare depthTest = Compare::LessEqual;
  CullMode cull = CullMode::Back;
  int lod = 0;
  std::string vertex;
  std::string fragment;
  /// By the device's variant bits: skinned or not, clipping or not.
  ShaderProgram programs[4];
};

/// A shader as parsed from its `#pragma` lines.
struct ShaderDefinition {
  std::string name;
  int queue = 2000;
  bool queueGiven = false;
  std::vector<ShaderProperty> properties;
  /// Code that every pass sees, ahead of its own.
  std::string common;
  std::vector<ShaderPass> passes;
  /// Set once a failed pass has been logged.
  bool failureLogged = false;

  const ShaderProperty* Find(PropertyId id) const {
    for (const ShaderProperty& property : properties) {
      if (property.id == id) return &property;
    }
    return nullptr;
  }
};

/// Reads the source; throws with the line number when a `#pragma` line is wrong.
ShaderDefinition ParseShader(std::string name, std::string_view source);

}  // namespace engine
