/*
 * Integer pair arithmetic that stays defined at the limits: each operator computes in 64 bits and
 * Wrap cuts the result back to 32.
 */
#include "framework/input/Pos.h"

#include <fmt/format.h>

#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

// Wraps as the 32-bit arithmetic of the stored values does, without overflowing in C++.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  // Widened first because -2147483648 / -1 overflows 32 bits; here it gives 2147483648, which
  // wraps to -2147483648.
  return Wrap(static_cast<int64_t>(a) / b);
}

}  // namespace

// The constexpr constructor makes this constant initialization, so Zero is ready before dynamic
// initializers run.
const Pos Pos::Zero{0, 0};

// Adding 1 to 2147483647 gives -2147483648.
Pos operator+(Pos a, Pos b) { return {Wrap(int64_t{a.x} + b.x), Wrap(int64_t{a.y} + b.y)}; }
Pos operator-(Pos a, Pos b) { return {Wrap(int64_t{a.x} - b.x), Wrap(int64_t{a.y} - b.y)}; }
// A product of two 32-bit values fits in 64 bits, so only Wrap shortens it.
Pos operator*(Pos a, Pos b) { return {Wrap(int64_t{a.x} * b.x), Wrap(int64_t{a.y} * b.y)}; }
Pos operator/(Pos a, Pos b) { return {Divide(a.x, b.x), Divide(a.y, b.y)}; }

std::string Pos::ToString() const { return fmt::format("[ {}_{} ]", x, y); }

void Pos::Reflect(engine::Class<Pos>& type) {
  type.Constructor<int32_t, int32_t>()
      .Field("x", &Pos::x)
      .Field("y", &Pos::y)
      .StaticProperty("Zero", [] { return Pos::Zero; })
      .Static("operator+", [](Pos a, Pos b) { return a + b; })
      .Static("operator-", [](Pos a, Pos b) { return a - b; })
      .Static("operator*", [](Pos a, Pos b) { return a * b; })
      .Static("operator/", [](Pos a, Pos b) { return a / b; })
      .Method("Equals", [](const Pos& a, Pos b) { return a == b; })
      .Method("ToString", &Pos::ToString);
}

}  // namespace pz::framework
