/*
 * Checks the modules that scripts load with require, and an array through which the host reads and
 * writes a Lua table directly. The module tests keep their checks inside the script, so a failed
 * assert there surfaces as an error of the chunk. The array test goes back and forth between the
 * two sides, changing the table in Lua and looking at it through the same access object, and ends
 * by closing the state.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/lua/PinnedArray.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

using Modules = test::ClientTest;

TEST_F(Modules, JsonKeepsIntegersNullsAndEmptyContainers) {
  // Encoding the decoded tree must give the same text, which covers the largest 64-bit integer,
  // 5.0 as a float, null inside a list, and empty list against empty object. A table that mixes
  // items and keys becomes an object, its item under "1". Decoding reports bad input as nil and a
  // message, whereas encoding raises an error.
  Lua(R"lua(
    local json = require "rapidjson"
    local text = '{"big":9223372036854775807,"empty":[],"float":5.0,"list":[1,null,"é\\n"],"none":{}}'
    local tree = json.decode(text)
    assert(tree.big == math.maxinteger and tree.list[2] == json.null and math.type(tree.float) == "float")
    assert(json.encode(tree) == text)
    assert(json.encode {json.array(), json.object {7}, {}, {1, x = 2}} == '[[],{"1":7},{},{"1":1,"x":2}]')
    assert(json.encode({engine.Vector2(1, 2)}) == '[{"x":1.0,"y":2.0}]' and json.encode({1}, {pretty = true}) == "[\n  1\n]")
    local none, message = json.decode("{")
    assert(none == nil and message:find("invalid JSON"))
    local cycle = {} cycle[1] = cycle
    for _, bad in ipairs {cycle, {print}, {[true] = 1}, {coroutine.create(print)}} do assert(not pcall(json.encode, bad)) end)lua");
}

TEST_F(Modules, BitWorksOnSigned32BitWords) {
  // Inputs wrap to 32 bits, so 2^40 + 5 becomes 5, and shift counts wrap at 32, so a shift by 33
  // acts as one by 1. A negative width for tohex selects upper case and keeps the last digits.
  Lua(R"(
    local bit = require "bit"
    assert(bit.tobit(0xFFFFFFFF) == -1 and bit.tobit(2^40 + 5) == 5 and bit.bnot(0) == -1)
    assert(bit.band(0xFF, 0x0F, 3) == 3 and bit.bor(1, 2, 4) == 7 and bit.bxor(5, 1) == 4)
    assert(bit.lshift(1, 31) == -2147483648 and bit.lshift(1, 33) == 2 and bit.rshift(-1, 28) == 15 and bit.arshift(-16, 2) == -4)
    assert(bit.rol(0x80000001, 1) == 3 and bit.ror(3, 1) == bit.tobit(0x80000001) and bit.bswap(0x12345678) == 0x78563412)
    assert(bit.tohex(255) == "000000ff" and bit.tohex(0xABC, -2) == "BC" and not pcall(bit.band, 1 / 0)))");
}

TEST_F(Modules, FixedPointIsAccurateToItsLastBit) {
  // check scales the exact result by fix.one and compares raw units: 0.51 allows correct rounding,
  // half a unit, plus a little noise from the doubles. The steps of 0.37 never make b zero, and x
  // / 20 stays within the domain of asin and acos.
  Lua(R"(
    for _, name in ipairs {"fixmath32", "fixmath64"} do
      local fix = require(name)
      local function check(operation, exact, ...)
        local arguments = {...}
        for i, raw in ipairs(arguments) do arguments[i] = fix.tonumber(raw) end
        local difference = fix[operation](...) - exact(table.unpack(arguments)) * fix.one
        assert(math.abs(difference) < 0.51, name .. "." .. operation .. " of " .. arguments[1] .. " is off by " .. difference)
      end
      for x = -20, 20, 0.37 do
        local a, b, unit = fix.from(x), fix.from(3.3 - x), fix.from(x / 20)
        check("mul", function(p, q) return p * q end, a, b)
        check("div", function(p, q) return p / q end, a, b)
        check("mod", function(p, q) return p % q end, a, b)
        check("atan2", math.atan, a, b)
        check("sqrt", math.sqrt, fix.abs(a))
        for _, operation in ipairs {"sin", "cos", "tan", "atan", "floor", "ceil"} do check(operation, math[operation], a) end
        for _, operation in ipairs {"asin", "acos"} do check(operation, math[operation], unit) end
      end
      assert(fix.mul(fix.maxvalue, fix.maxvalue) == fix.maxvalue and fix.neg(fix.minvalue) == fix.maxvalue, "saturates")
      assert(fix.from(-1e300) == fix.minvalue and fix.toint(fix.from(-2.75)) == -2 and fix.compare(1, 2) == -1)
      assert(math.abs(fix.sin(fix.minvalue)) <= fix.one and fix.atan2(fix.minvalue, fix.minvalue) < 0)
      assert(not (pcall(fix.div, 1, 0) or pcall(fix.sqrt, -1) or pcall(fix.asin, fix.one + 1) or pcall(fix.add, 0.5, 1)))
    end
    assert(require("fixmath32").pi == 205887 and require("fixmath64").sqrt(2 << 32) == 6074001000))");
}

TEST_F(Modules, APinnedArrayFollowsItsTable) {
  const auto access = Lua<Ref<PinnedArray>>(R"(
    local access = engine.PinnedArray()
    slots = {1.5, -2.9, "x"}
    lua_safe_pin_bind(slots, access)
    return access)");
  EXPECT_EQ(access->ReadDouble(1), 1.5);
  // Conversion drops the fraction toward zero: -2.9 reads as -2.
  EXPECT_EQ(access->ReadInt(2), -2);
  // Slots count from 1; index 3 exists but holds text, which is refused for writing as well.
  for (const int64_t index : {INT64_MIN, 0L, 3L, 4L}) {
    EXPECT_THROW(access->ReadDouble(index), Error) << index;
    EXPECT_THROW(access->WriteInt(index, 1), Error) << index;
  }

  double range[3] = {};
  EXPECT_FALSE(access->TryReadRange(1, range)) << "the third slot holds text";
  EXPECT_TRUE(access->TryReadRange(1, std::span(range, 2)));
  EXPECT_EQ(range[1], -2.9);

  // Growth moves the table's storage, and the access must follow it. Key 5000 lies far beyond the
  // rest and so lands in the hash part.
  Lua("for i = 3, 1000 do slots[i] = i end slots[5000] = 7");
  EXPECT_TRUE(access->TryReadRange(4999, range) == false && access->TryReadRange(998, range)) << "the array part ends";
  EXPECT_EQ(range[2], 1000);
  EXPECT_TRUE(access->TryReadRange(5000, std::span(range, 1))) << "a slot in the hash part";
  EXPECT_EQ(range[0], 7);
  access->WriteInt(1, 11);
  access->WriteInt(5000, 12);
  // Drops the script's last reference, so only the pin keeps the table alive through the
  // collection.
  Lua("assert(math.type(slots[1]) == 'integer' and slots[1] == 11 and slots[5000] == 12) slots = nil");
  LuaEnv().CollectGarbage();
  EXPECT_EQ(access->ReadInt(1000), 1000);
  LuaEnv().Dispose();
  EXPECT_FALSE(access->TryRead(1));
}

}  // namespace
}  // namespace engine
