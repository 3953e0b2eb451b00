/*
 * Builds the Lua table of 32-bit bitwise functions. Arguments pass through Operand into unsigned
 * form, the work is done on that form, and Result turns the bits into a Lua integer; the
 * hexadecimal formatter returns text instead.
 */
#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "engine/lua/Runtime.h"

// Operands are taken modulo 2^32, shift counts modulo 32, and results are signed 32-bit integers.

namespace engine::lua {
namespace {

uint32_t Operand(lua_State* thread, int index) {
  if (lua_isinteger(thread, index)) return static_cast<uint32_t>(lua_tointeger(thread, index));
  const double number = luaL_checknumber(thread, index);
  luaL_argcheck(thread, std::isfinite(number), index, "finite number expected");
  // fmod brings the value within 2^32 of zero, so the cast to int64_t is defined even for 1e300.
  // The second cast wraps negatives: -1.5 floors to -2 and becomes 0xFFFFFFFE.
  return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(std::floor(number), 0x1p32)));
}

int Result(lua_State* thread, uint32_t bits) {
  lua_pushinteger(thread, static_cast<int32_t>(bits));
  return 1;
}

template <class Operation>
int Fold(lua_State* thread) {
  uint32_t bits = Operand(thread, 1);
  for (int i = 2; i <= lua_gettop(thread); ++i) bits = Operation()(bits, Operand(thread, i));
  return Result(thread, bits);
}

// C++ leaves a 32-bit shift by 32 or more undefined, hence the mask: 33 shifts by 1, and -1 by 31.
int Count(lua_State* thread) { return static_cast<int>(Operand(thread, 2) & 31); }

int ToHex(lua_State* thread) {
  const uint32_t bits = Operand(thread, 1);
  const lua_Integer digits = std::clamp<lua_Integer>(luaL_optinteger(thread, 2, 8), -8, 8);
  const std::string text = digits < 0 ? fmt::format("{:08X}", bits) : fmt::format("{:08x}", bits);
  // The clamp keeps the start within 0 to 8, so the lowest digits remain: 255 with -4 gives
  // "00FF", and 0 gives an empty text.
  PushText(thread, std::string_view(text).substr(static_cast<size_t>(8 - std::abs(digits))));
  return 1;
}

}  // namespace

int OpenBit(lua_State* thread) {
  // rshift fills with zeros while arshift copies the sign: -8 shifted by 1 gives 2147483644 and
  // -4.
  constexpr luaL_Reg kFunctions[] = {
      {"tobit", [](lua_State* t) { return Result(t, Operand(t, 1)); }},
      {"bnot", [](lua_State* t) { return Result(t, ~Operand(t, 1)); }},
      {"band", Fold<std::bit_and<uint32_t>>},
      {"bor", Fold<std::bit_or<uint32_t>>},
      {"bxor", Fold<std::bit_xor<uint32_t>>},
      {"lshift", [](lua_State* t) { return Result(t, Operand(t, 1) << Count(t)); }},
      {"rshift", [](lua_State* t) { return Result(t, Operand(t, 1) >> Count(t)); }},
      {"arshift",
       [](lua_State* t) { return Result(t, static_cast<uint32_t>(static_cast<int32_t>(Operand(t, 1)) >> Count(t))); }},
      {"rol", [](lua_State* t) { return Result(t, std::rotl(Operand(t, 1), Count(t))); }},
      {"ror", [](lua_State* t) { return Result(t, std::rotr(Operand(t, 1), Count(t))); }},
      {"bswap", [](lua_State* t) { return Result(t, __builtin_bswap32(Operand(t, 1))); }},
      {"tohex", Guarded<ToHex>},
      {}};
  luaL_newlib(thread, kFunctions);
  return 1;
}

}  // namespace engine::lua
