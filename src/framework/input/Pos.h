#pragma once

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A pair of signed 32-bit integers, as grid cells and tile offsets use them.
class Pos {
 public:
  static void Reflect(engine::Class<Pos>& type);

  static const Pos Zero;

  constexpr Pos() = default;
  constexpr Pos(int32_t x, int32_t y) : x(x), y(y) {}

  friend Pos operator+(Pos a, Pos b);
  friend Pos operator-(Pos a, Pos b);
  friend Pos operator*(Pos a, Pos b);
  /// By components, truncating toward zero; a zero divisor gives 0 in its component.
  friend Pos operator/(Pos a, Pos b);
  friend constexpr bool operator==(Pos a, Pos b) = default;

  /// "[ x_y ]".
  std::string ToString() const;

  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace pz::framework
