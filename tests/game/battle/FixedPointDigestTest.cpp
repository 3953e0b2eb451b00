#include <fmt/format.h>
#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/FixVal.h"
#include "game/battle/AIEngine.h"
#include "game/battle/FixHelper.h"
#include "game/battle/Player.h"
#include "game/battle/Scene.h"
#include "support/ClientTest.h"

// Battles are replayed and checked against the server, so the fixed-point maths must give the same bits on every
// processor that the client runs on. These tests fold a broad table of results into digests that were taken on
// x86-64; the 64-bit ARM build runs them too. A digest that changes with an intended change to the maths is taken
// anew from the failure message, on both machines.

namespace vesk {
namespace {

using F = FixHelper;
using V = FixVector3;
using pz::framework::FixVal;
using QeAnimationSystem::FixNumberTool;

/// FNV-1a over each value's bytes, lowest first, so that the byte order of the machine takes no part.
class Digest {
 public:
  Digest& operator<<(int32_t value) { return Add(static_cast<uint32_t>(value), 4); }
  Digest& operator<<(int64_t value) { return Add(static_cast<uint64_t>(value), 8); }
  Digest& operator<<(float value) { return Add(std::bit_cast<uint32_t>(value), 4); }
  Digest& operator<<(double value) { return Add(std::bit_cast<uint64_t>(value), 8); }
  Digest& operator<<(const V& value) { return *this << value.x() << value.y() << value.z(); }
  Digest& operator<<(const engine::Vector3& value) { return *this << value.x << value.y << value.z; }
  Digest& operator<<(FixVal value) { return *this << value.GetRaw(); }

  /// The hash and the number of values, so that a table that lost rows does not pass by chance.
  std::string Text() const { return fmt::format("{:016x} of {}", hash_, count_); }

 private:
  Digest& Add(uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) hash_ = (hash_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3;
    ++count_;
    return *this;
  }

  uint64_t hash_ = 0xCBF29CE484222325;
  int count_ = 0;
};

/// A fixed sequence of 64-bit words (a linear congruential generator), the same everywhere.
class Words {
 public:
  uint64_t Next() { return state_ = state_ * 6364136223846793005u + 1442695040888963407u; }
  int32_t Int() { return static_cast<int32_t>(Next() >> 32); }
  /// Raw values that stay small enough for products not to wrap, half of the time.
  int32_t Fix() { return Next() & 1 ? Int() : Int() >> 16; }
  /// Any bit pattern at all: infinities, NaNs and subnormals included.
  float AnyFloat() { return std::bit_cast<float>(static_cast<uint32_t>(Next() >> 32)); }
  /// -1000 to 1000 in steps that are not powers of two.
  float Float() { return static_cast<float>(static_cast<int32_t>(Next() >> 44) - 524288) / 524.3f; }
  V Vector() {
    // Named, since the order in which a call's arguments are computed is the compiler's choice.
    const int32_t x = Fix(), y = Fix(), z = Fix();
    return V::Raw(x, y, z);
  }

 private:
  uint64_t state_ = 2026;
};

constexpr int32_t kInt32Ends[] = {0,
                                  1,
                                  -1,
                                  13,
                                  14,
                                  -14,
                                  15,
                                  196,
                                  -197,
                                  46341,
                                  -46341,
                                  65535,
                                  1 << 20,
                                  std::numeric_limits<int32_t>::max(),
                                  std::numeric_limits<int32_t>::min()};

TEST(FixedPointDigest, BattleScalars) {
  Digest digest;
  for (const int32_t a : kInt32Ends) {
    for (const int32_t b : kInt32Ends) digest << F::Mul(a, b) << F::Div(a, b) << F::Quotient(a, b) << F::Scale(a, b);
    digest << F::ToFloat(a);
  }
  Words words;
  for (int i = 0; i < 20000; ++i) {
    const int32_t a = words.Fix(), b = words.Fix();
    digest << F::Mul(a, b) << F::Div(a, b) << F::ToFloat(a);
    const float any = words.AnyFloat(), plain = words.Float();
    digest << F::ToFix(any) << F::ToFix2(any) << F::ToFix(plain) << F::ToFix2(plain);
  }
  for (float x = -3; x <= 3; x += 0.001f) digest << F::ToFix(x) << F::ToFix2(x);
  EXPECT_EQ(digest.Text(), "1c8f191c9f31f08e of 152917") << "the battle's scalar operations";
}

TEST(FixedPointDigest, BattleVectors) {
  Digest digest;
  Words words;
  for (int i = 0; i < 20000; ++i) {
    const V a = words.Vector(), b = words.Vector();
    const float f = words.Float();
    digest << a + b << a - b << V::Dot(a, b) << V::Cross(a, b) << a.SqrtMagnitude() << a.Magnitude() << a.Normalize()
           << F::FixDistance(a, b) << F::FixDir(a, b) << V::Lerp(a, b, f / 500) << F::Mul_FixVector3(a, b) << a * f
           << a / f << F::Mul_Fix(a, b.x()) << F::Div_Fix(a, b.y()) << a.ToVector3();
    const float y = words.Float(), z = words.AnyFloat();
    digest << V(f, y, z);
  }
  EXPECT_EQ(digest.Text(), "feaf2584225bf748 of 860000") << "the battle's vector operations";
}

TEST(FixedPointDigest, SixtyFourBitFixedValues) {
  Digest digest;
  Words words;
  for (int i = 0; i < 20000; ++i) {
    const auto raw = static_cast<int64_t>(words.Next());
    const FixVal a(raw >> (words.Next() & 31), false), b(static_cast<int64_t>(words.Next()) >> 24, false);
    digest << a + b << a - b << a * b << a / b << a.ToDouble() << FixVal(words.Int(), true);
    const double number = static_cast<double>(words.Int()) / 997.0;
    digest << FixNumberTool::DoubleToFix(number) << FixNumberTool::FixToFloat(raw >> 20, i % 16);
  }
  EXPECT_EQ(digest.Text(), "7ea6846fcd326f86 of 160000") << "the animation system's fixed-point values";
}

using FixedPointScripts = test::ClientTest;

TEST_F(FixedPointScripts, TrigonometryAndRootsOfBothWidths) {
  // Each result as eight bytes, lowest first; the digest is taken here so that it is the same digest as above.
  const auto bytes = Lua<std::string>(R"(
    local out = {}
    local function put(...) for _, v in ipairs {...} do out[#out + 1] = string.pack("<i8", v) end end
    local seed = 7
    local function word()
      seed = seed * 6364136223846793005 + 1442695040888963407
      return (seed >> 33) - (1 << 30)
    end
    for _, name in ipairs {"fixmath32", "fixmath64"} do
      local fix = require(name)
      for i = -600, 600 do
        local x, unit, other = fix.from(i / 16), fix.from(i / 600), fix.from(3.01 - i / 50)
        put(fix.sin(x), fix.cos(x), fix.tan(x), fix.atan(x), fix.asin(unit), fix.acos(unit), fix.atan2(x, other))
        put(fix.sqrt(fix.abs(x)), fix.sqrt(fix.from(i * i * 3 + 600)), fix.mul(x, other), fix.div(x, other))
        put(fix.mod(x, fix.from(1.75)), fix.from(i * 0.1), fix.round(x), fix.floor(unit), fix.ceil(unit))
        local raw = word()
        put(fix.sin(raw), fix.cos(raw), fix.atan(raw), fix.atan2(raw, word()), fix.sqrt(raw < 0 and -raw or raw))
      end
      for _, v in ipairs {fix.maxvalue, fix.minvalue, 0, 1, -1, fix.one, -fix.one, fix.pi} do
        put(fix.sin(v), fix.cos(v), fix.atan(v), fix.atan2(v, 1), fix.atan2(1, v), fix.atan2(v, v), fix.mul(v, v))
        if v >= 0 then put(fix.sqrt(v)) end
      end
    end
    return table.concat(out))");
  ASSERT_EQ(bytes.size() % 8, 0u);
  Digest digest;
  for (size_t at = 0; at < bytes.size(); at += 8) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    digest << static_cast<int64_t>(value);
  }
  EXPECT_EQ(digest.Text(), "aaba4caa3b60a846 of 50564") << "the scripts' fixed-point trigonometry and roots";
}

TEST_F(FixedPointScripts, HeroesFollowingTheGuide) {
  // The idle scene's walk: the guide speeds up along x while the heroes follow it in a line, each from its own place
  // and at its own speed.
  SceneGuide guide;
  guide.Init({}, {}, 1);
  guide.Play();
  std::vector<engine::Ref<Player>> heroes;
  std::vector<engine::Ref<AIStateMove_Player_HangUp>> walks;
  Words words;
  for (int i = 0; i < 5; ++i) {
    heroes.push_back(engine::New<Player>());
    heroes.back()->m_data = engine::New<PlayerData>();
    heroes.back()->m_data->spd = 2.5f + static_cast<float>(i) * 0.75f;
    heroes.back()->SetPos(V::Raw(words.Int() >> 24, 0, 0));
    walks.push_back(engine::New<AIStateMove_Player_HangUp>());
    walks.back()->Init(*heroes.back(), "move", "move");
  }
  Digest digest;
  // Frames shorter than 1/14 s move nothing, so most are longer.
  constexpr float kFrames[] = {0.02f, 0.08f, 0.1f, 0.15f, 0.25f};
  for (int frame = 0; frame < 3000; ++frame) {
    const float time = kFrames[frame % 5];
    guide.Update(time);
    for (size_t i = 0; i < heroes.size(); ++i) {
      walks[i]->FollowPoint(guide.position - V::Raw(static_cast<int32_t>(i) * 20, 0, 0), time, 0);
      digest << heroes[i]->position << heroes[i]->position.ToVector3();
    }
    digest << guide.position << guide.curSpeed;
  }
  EXPECT_EQ(digest.Text(), "d261812319642a7a of 102000") << "a short walk of the idle scene";
  const V fastest = heroes.back()->position, slowest = heroes.front()->position;
  EXPECT_EQ(fastest.z(), 0);
  EXPECT_LT(std::abs(fastest.x() - (guide.position.x() - 4 * 20)), F::ONE) << "the fastest hero keeps to its place";
  EXPECT_LT(slowest.x(), fastest.x() - 100 * F::ONE) << "the slowest, slower than the guide, falls behind";
}

}  // namespace
}  // namespace vesk
