/*
 * Checks the views that copy positions and facings from Lua tables into scene objects. A script
 * fills a table and binds it to a pinned array, the view keeps that array, and each later frame
 * reads the slots as the script last wrote them. The tests change slots between steps and compare
 * the transform, covering direct following, smoothing, timed windows, script overrides and
 * unreadable slots. Bullets, stretched links and a helper with scaled integers are tested in the
 * same way, with their results read back through Lua.
 */
#include "game/view/LuaViewHelper.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"
#include "support/ClientTest.h"

namespace {

using engine::Vector3;

class LuaViews : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Pin makes an object with a view and ties the table to it. Slots 1 to 3 are the position and
    // 4 to 6 the facing; 7 is the move speed and 8 the flag that snaps the position; 9 is the turn
    // speed and 10 the flag that snaps the facing.
    Boot(R"(
      local engine = Host.engine
      function Pin(slots, class)
        local object = engine.SceneObject("unit")
        local view = object:AddComponent(Host[class or "LuaViewHelper"])
        local access = engine.PinnedArray()
        lua_safe_pin_bind(slots, access)
        view:PinTable(access)
        return view, object.transform
      end)");
  }

  // Takes a Lua expression for a transform. Each call runs as a chunk of its own, so the
  // expression must start from a global; this is why the scripts below leave slots, view and
  // transform without local.
  Vector3 Position(std::string_view transform) {
    return Lua<Vector3>("return " + std::string(transform) + ".position");
  }
};

TEST_F(LuaViews, ViewsFollowTheirTablesAsTheScriptsWriteThem) {
  Lua(R"(
    slots = {1, 2, 3, 0, 0, 1, 8, 0, 8, 0}
    view, transform = Pin(slots)
    view:SetStartTransform(-4, 0, 0, 1, 0, 0)
  )");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{1, 2, 3}));
  EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return transform.forward"), {0, 0, 1}));

  Lua("slots[1], slots[2], slots[3], slots[4], slots[6] = 5.5, 0, -2, -1, 0");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{5.5f, 0, -2}));
  EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return transform.forward"), {-1, 0, 0}));

  // Slots 2, 5 and 6 are already 0, so this makes both the target and the facing exactly zero. The
  // two cases differ: the position falls back to the start at x = -4, while the facing stays as it
  // was.
  Lua("slots[1], slots[3], slots[4] = 0, 0, 0");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{-4, 0, 0})) << "a target of exactly zero is the start position";
  EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return transform.forward"), {-1, 0, 0}))
      << "a zero facing keeps the last one";

  // The table changes during the pause, and the view catches up in the first frame after it
  // without another write.
  vesk::TimeManager::Inst().pause = true;
  Lua("slots[1] = 9");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{-4, 0, 0})) << "a paused battle keeps its views where they are";
  vesk::TimeManager::Inst().pause = false;
  Step();
  EXPECT_EQ(Position("transform").x, 9);

  // The table may grow, shrink and hold what it should not; the view neither fails nor moves on bad slots.
  Lua("for i = 11, 400 do slots[i] = i end slots[1] = 3");
  Step();
  EXPECT_EQ(Position("transform").x, 3) << "growing moves the array part, and the view follows it";
  Lua("for i = 3, 400 do slots[i] = nil end collectgarbage()");
  Step();
  // The position fails at slot 3 and the facing at slot 4. Each reading stops at its first bad
  // slot, so one frame logs two errors, and the object keeps its last values.
  EXPECT_EQ(TakeError("unit Error the pinned array has no number at index 3"), 1);
  EXPECT_EQ(TakeError("unit Error the pinned array has no number at index 4"), 1);
  EXPECT_EQ(Position("transform").x, 3);
  Lua("slots[3], slots[4], slots[5], slots[6] = 'far', {}, 0, 1");
  Step();
  EXPECT_EQ(TakeError("unit Error"), 2) << "both the position and the facing report, and the frame goes on";
  // Once the slots hold numbers again the view follows them; an earlier error does not switch it
  // off.
  Lua("slots[3], slots[4] = 7, 0 for i = 7, 10 do slots[i] = 0 end");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{3, 0, 7}));
  // With the script's last reference gone, the collector would free the table if the pin did not
  // hold it, and the next frame would read freed memory.
  Lua("slots = nil collectgarbage() collectgarbage()");
  Step();
  EXPECT_EQ(Position("transform"), (Vector3{3, 0, 7})) << "the view keeps a table that the script let go";
}

TEST_F(LuaViews, ALongBattleStepSmoothsThePositionAndJumpsFarTargets) {
  // The battle step is set before the view exists, because the view copies it when it is enabled.
  vesk::TimeManager::Inst().TimeUpdateDelaTime = 0.05f;
  Lua(R"(
    slots = {10.5, 0, 0, 0, 0, 0, 5, 0, 8, 0}
    view, transform = Pin(slots)
  )");
  Step(1, 0.1);
  EXPECT_EQ(Position("transform"), (Vector3{10.5f, 0, 0})) << "more than 10 units away: one jump";
  // The gap of 9 is under the limit of 10, so the view moves by 5 x 0.1 = 0.5 of it: 10.5 + 4.5 =
  // 15.
  Lua("slots[1] = 19.5");
  Step(1, 0.1);
  EXPECT_NEAR(Position("transform").x, 10.5f + 9 * 0.5f, 1e-4) << "9 units away: speed 5 x 0.1 s of the way";
  EXPECT_EQ(Lua<float>("return view.moveSpeed"), 5);
  // The remaining gap of 4.5 would be smoothed again, but slot 8 overrides the smoothing.
  Lua("slots[8] = 1");
  Step(1, 0.1);
  EXPECT_EQ(Position("transform").x, 19.5f) << "the snap flag jumps at once";
  EXPECT_EQ(Lua<float>("return view.pos_lerp_time"), 0.05f) << "the windows take the battle step when enabled";
}

TEST_F(LuaViews, TheWindowedModesTakeANewTargetAtTheEndOfEachWindow) {
  vesk::TimeManager::Inst().TimeUpdateDelaTime = 0.1f;
  // The script's own UpdateDataFromLua takes the place of the usual sync and calls the two
  // windowed modes instead.
  Lua(R"(
    slots = {4, 0, 0, 1, 0, 0, 5, 0, 8, 0}
    view, transform = Pin(slots)
    view.UpdateDataFromLua = function() view:SetPositionLerp() view:SetForwardLerp() end
  )");
  // Sine and cosine of 45 degrees: the facing half way between z and x.
  const float half = std::sqrt(0.5f);
  // One row is one frame: the script to run before it, then the x and the facing expected after
  // it. With a window of 0.1 s and frames of 0.05 s, the second window runs from 0 towards 4 and
  // is at 2 half way. The next starts from 2 and is at 3 half way, while the facing goes from 45
  // to 67.5 degrees, or 1.1780972 radians.
  struct Frame {
    const char* script;
    float x;
    Vector3 facing;
    const char* what;
  };
  // Frames of half a window: each window starts from where the object stood when the previous one ended.
  for (const Frame& f : {Frame{"", 0, {0, 0, 1}, "the first window runs towards where the object stood"},
                         Frame{"", 0, {0, 0, 1}, "its end reads the table and starts the next window"},
                         Frame{"", 2, {half, 0, half}, "half way through it"},
                         Frame{"", 2, {half, 0, half}, "the next window starts where this one got to"},
                         Frame{"", 3, {std::sin(1.1780972f), 0, std::cos(1.1780972f)}, "half way again"},
                         Frame{"slots[8], slots[10] = 1, 1", 4, {1, 0, 0}, "the snap flags jump and turn at once"},
                         Frame{"slots[8], slots[1] = 0, 20", 4, {1, 0, 0}, "a far target waits for its window"},
                         Frame{"", 20, {1, 0, 0}, "and is then jumped to"}}) {
    Lua(f.script);
    Step(1, 0.05);
    EXPECT_NEAR(Position("transform").x, f.x, 1e-4) << f.what;
    EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return transform.forward"), f.facing)) << f.what;
  }
  EXPECT_EQ(Lua<float>("return view.moveSpeed"), 5);
  EXPECT_EQ(Lua<float>("return view.rotSpeed"), 8);
}

TEST_F(LuaViews, ScriptsMayTakeOverTheSyncAndViewsWithoutTablesStayPut) {
  Lua(R"(
    slots = {1, 1, 1, 0, 0, 1, 0, 0, 0, 0}
    view, transform = Pin(slots)
    calls = 0
    view.UpdateDataFromLua = function() calls = calls + 1 end
    idle = Host.engine.SceneObject("idle"):AddComponent(Host.LuaViewHelper)
  )");
  // The table asks for (1, 1, 1), so an object still at the origin shows that the script's
  // function ran and the usual sync did not. The second view has no table at all and must get
  // through the frames as well.
  Step(3);
  EXPECT_EQ(Lua<int>("return calls"), 3);
  EXPECT_EQ(Position("transform"), (Vector3{0, 0, 0})) << "the script's function replaces the table sync";
  EXPECT_EQ(Position("idle.transform"), (Vector3{0, 0, 0}));
}

TEST_F(LuaViews, ABulletThatJumpsRestartsItsParticles) {
  // The bullet's parts are attached while it is inactive, so they are there when it wakes. The
  // mesh starts switched off and must be on once Shoot has run. The table is pinned before the
  // shot, and mesh_active keeps the local mesh within reach of later chunks.
  Lua(R"(
    slots = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}
    local object = Host.engine.SceneObject("bullet")
    object:SetActive(false)
    local mesh = Host.engine.SceneObject("Mesh")
    mesh.transform:SetParent(object.transform)
    mesh:SetActive(false)
    sparks = Host.engine.SceneObject("sparks"):AddComponent(Host.engine.ParticleSystem)
    sparks.transform:SetParent(object.transform)
    bullet = object:AddComponent(Host.BulletLuaViewHelper)
    object:SetActive(true)
    local access = Host.engine.PinnedArray()
    lua_safe_pin_bind(slots, access)
    bullet:PinTable(access)
    bullet:Shoot()
    mesh_active = function() return mesh.activeSelf end
  )");
  EXPECT_TRUE(Lua<bool>("return mesh_active()"));
  const auto sparkTime = [&] { return Lua<float>("return sparks.time"); };
  // Five moves of 1.9 units add up to 9.5, so what counts is the distance within one frame and not
  // the distance flown.
  for (int frame = 1; frame <= 5; ++frame) {
    Lua("slots[1] = slots[1] + 1.9");
    Step();
  }
  const float flying = sparkTime();
  EXPECT_GT(flying, 0.05f) << "steps of 1.9 units never reset";
  Lua("slots[1] = slots[1] + 3");
  Step();
  // Without a restart the time would have grown by another frame, so a smaller value can only come
  // from starting again.
  EXPECT_LT(sparkTime(), flying) << "a jump of 3 units restarts the particles";
}

TEST_F(LuaViews, LinksStretchBetweenTheirEnds) {
  // The ends lie 6 units apart along z and the beam is 2 units long by itself, so its z scale
  // becomes 6 / 2 = 3. It sits at the source and faces the end.
  Lua(R"(
    local engine = Host.engine
    local object = engine.SceneObject("link")
    link = object:AddComponent(Host.LineControl)
    link.sourceTran = engine.SceneObject("from").transform
    link.endTran = engine.SceneObject("to").transform
    link.ps = engine.SceneObject("beam").transform
    link.type, link.psLength = 1, 2
    link:SetSource(1, 0, 0, 0, 0, 1)
    link:SetEnd(1, 0, 6, 0, 0, 1)
    link:Refresh()
    beam = link.ps
  )");
  EXPECT_EQ(Lua<Vector3>("return beam.localScale"), (Vector3{1, 1, 3}));
  EXPECT_EQ(Position("beam"), (Vector3{1, 0, 0}));
  EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return beam.forward"), {0, 0, 1}));
  // The ends are now 9 units apart, but a length of 0 cannot be divided by, so the scale keeps its
  // former value.
  Lua("link.psLength = 0 link:SetEnd(1, 0, 9, 0, 0, 1) link:Refresh()");
  EXPECT_EQ(Lua<Vector3>("return beam.localScale"), (Vector3{1, 1, 3})) << "a length of 0 leaves the stretch";

  // Type 2 draws a line renderer instead of stretching a transform. Init is called again after the
  // change, and Refresh then writes the two ends into the line.
  Lua(R"(
    link.type = 2
    link.line = Host.engine.SceneObject("line"):AddComponent(Host.engine.LineRenderer)
    link:Init()
    link:Refresh()
  )");
  const auto line = Lua<engine::Handle<engine::LineRenderer>>("return link.line");
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 0, 9}));
}

TEST_F(LuaViews, PlayerHelperReadsTenThousandths) {
  // The slots hold ten-thousandths: 25000 is 2.5 and -5000 is -0.5. The fraction of a slot is
  // dropped before the division, so 12345.9 gives 1.2345 and not 1.23459. The bare helper has no
  // table and must not disturb the frame.
  Lua(R"(
    local object = Host.engine.SceneObject("figure")
    local helper = object:AddComponent(Host.PlayerHelper)
    figure = object.transform
    slots = {25000, -5000, 12345.9, 0, 0, -10000}
    local access = Host.engine.PinnedArray()
    lua_safe_pin_bind(slots, access)
    helper:PinTable(access)
    bare = Host.engine.SceneObject("bare"):AddComponent(Host.PlayerHelper)
  )");
  Step();
  EXPECT_EQ(Position("figure"), (Vector3{2.5f, -0.5f, 1.2345f}));
  EXPECT_TRUE(engine::Approximately(Lua<Vector3>("return figure.forward"), {0, 0, -1}));
  Lua("slots[2] = 'x'");
  Step();
  EXPECT_EQ(Position("figure").y, -0.5f) << "a slot without a number leaves the object where it is";
}

}  // namespace
