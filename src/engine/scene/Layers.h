#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class Class;

/// The names of the 32 layers. The setting "layers", a list of names by number, replaces the built-in ones.
class Layers {
 public:
  static void Reflect(Class<Layers>& type);

  /// -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  /// Empty for a layer without a name.
  static std::string LayerToName(int layer);
  /// A mask has bit N set for layer N. An unknown name adds nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr bool InMask(int layer, int32_t mask) { return static_cast<uint32_t>(mask) >> (layer & 31) & 1; }
};

}  // namespace engine
