#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The name of a material property, as a hash. A constant costs nothing at run time.
class PropertyId {
 public:
  constexpr PropertyId(std::string_view name) {
    for (const char c : name) hash_ = (hash_ ^ static_cast<uint8_t>(c)) * 0x100000001b3;
  }
  constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  constexpr bool operator==(const PropertyId&) const = default;

 private:
  uint64_t hash_ = 0xcbf29ce484222325;
};

inline constexpr PropertyId kMainTexture = "_MainTex";
inline constexpr PropertyId kMainColor = "_Color";
inline constexpr PropertyId kCameraDepthTexture = "_CameraDepthTexture";

}  // namespace engine
