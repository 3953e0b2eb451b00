/*
 * Clicks on colliders through a real camera and checks which script callbacks hear of it, in what
 * order and with what arguments. Callbacks built by the Lua function Note write one line per call
 * into a list, and the tests compare that list with the expected lines. A second fixture adds a
 * holder with a figure below it and tests timed flights, whose ends are reported through the same
 * list. Objects need a collider and a place in the camera's view to be hit.
 */
#include "game/world/PointerListeners.h"

#include <gmock/gmock.h>

#include "game/view/PlayerLuaViewHelper.h"
#include "game/world/Scene.h"
#include "game/world/WorldMap.h"
#include "support/ClientTest.h"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vector3;
using testing::ElementsAre;
using vesk::GameObjectClickMgr;
using vesk::GameRoleController;

class PointerListeners : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // A noted line is the key, the object's name or "none" for nil, the text and the number,
    // separated by blanks. An empty text therefore shows as two blanks in a row.
    Boot(R"(
      seen = {}
      function Note(key)
        return function(object, text, zero)
          seen[#seen + 1] = string.format("%s %s %s %d", key, object and object.name or "none", text, zero)
        end
      end)");
    SceneObject& rig = SceneObject::Create("Rig");
    camera = &test::LookDown(rig);
  }

  void Click(Vector3 at) {
    // The world point is turned into a screen point first, so the click takes the same way through
    // the camera and the raycaster as a real one. The frames after it let press, release and click
    // be delivered before a test looks.
    Input::InjectClick(test::OnScreen(*camera, at));
    Step(3);
  }

  /// What the scripts noted since the last look.
  std::vector<std::string> Seen() {
    // Swaps in a new list while handing out the old one, so each check sees only what happened
    // since the last.
    return Lua<std::vector<std::string>>("local noted = seen; seen = {}; return noted");
  }

  engine::Camera* camera = nullptr;
};

// Registering the same key again replaces the callback, so "replaced" must not appear. The text
// argument is the name of the parent, here House.
TEST_F(PointerListeners, TheClickManagerReportsItsChildrenWithTheirParentsName) {
  SceneObject& house = SceneObject::Create("House");
  test::Box("Door", {0, 0.5f, 0}, {1, 1, 1}, house.GetTransform());
  test::Box("Shed", {4, 0.5f, 0}, {1, 1, 1});
  auto& manager = house.AddComponent<GameObjectClickMgr>();
  EXPECT_EQ(GameObjectClickMgr::Inst().Get(), &manager);
  Lua(R"(
    local manager = Host.GameObjectClickMgr.Inst
    manager:Register("ClickObj", function() seen[#seen + 1] = "replaced" end)
    manager:Register("ClickObj", Note("ClickObj"))
    manager:RegisterNew("DownObj", Note("DownObj"))
    manager:Register("UpObj", Note("UpObj"))
  )");
  Click({0, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("DownObj Door House 0", "UpObj Door House 0", "ClickObj Door House 0"));
  Click({4, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre()) << "the shed is not under the manager";
}

TEST_F(PointerListeners, TheModesSelectWhichObjectsListen) {
  SceneObject& root = SceneObject::Create("Root");
  SceneObject& near = test::Box("Near", {0, 0.5f, 0}, {1, 1, 1}, root.GetTransform());
  SceneObject& deep = test::Box("Deep", {3, 0.5f, 0}, {1, 1, 1}, near.GetTransform());
  SceneObject& listed = test::Box("Listed", {-3, 0.5f, 0}, {1, 1, 1});
  vesk::GameObjectMouseEventListener::Get(deep);
  // The root is off while the manager is added, so the mode is already set when the manager wakes
  // and collects its listeners.
  root.SetActive(false);
  auto& manager = root.AddComponent<GameObjectClickMgr>();
  manager.mMode = vesk::GetListenerMode::AlreadyHas;
  root.SetActive(true);
  Lua(R"(Host.GameObjectClickMgr.Inst:Register("ClickObj", Note("ClickObj")))");
  Click({0, 0.5f, 0});
  Click({3, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("ClickObj Deep Near 0")) << "only the listener that was there";
  EXPECT_FALSE(near.GetComponent<vesk::GameObjectMouseEventListener>());

  // Changing the mode and the list does nothing by itself; GetListeners applies them.
  manager.mMode = vesk::GetListenerMode::FixList;
  manager.m_click_objs = {listed};
  manager.GetListeners();
  Click({-3, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("ClickObj Listed  0")) << "a root has no parent: the text is empty";
}

// The first click proves that the map's handler works. In the second only the manager's line
// appears, so its handler took the place of the map's and was not added beside it.
TEST_F(PointerListeners, GetListenersReplacesAHandlerThatTheMapAdded) {
  SceneObject& events = SceneObject::Create("Events");
  SceneObject& point = test::Box("Gate", {0, 0.5f, 0}, {1, 1, 1}, events.GetTransform());
  point.AddComponent<vesk::WorldEventPoint>().id = 7;
  events.AddComponent<vesk::WorldSceneLuaBehaiour>();
  Lua(R"(engine.SceneObject.Find("Events"):GetComponent("WorldSceneLuaBehaiour"):Register("ClickObj",
    function(id) seen[#seen + 1] = "map " .. id end))");
  Click({0, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("map 7"));
  events.AddComponent<GameObjectClickMgr>();
  Lua(R"(Host.GameObjectClickMgr.Inst:Register("ClickObj", Note("ClickObj")))");
  Click({0, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("ClickObj Gate Events 0"));
}

// Unlike the click manager, this bridge ignores a second Register for a key, so "second" is never
// noted. StopMove passes on its own arguments, AnimOver and ScreenBlack send no object and the
// bridge's name, and a click sends the name of the clicked object itself.
TEST_F(PointerListeners, TheSceneBridgeKeepsItsFirstCallbacks) {
  SceneObject& scene = SceneObject::Create("Scene");
  SceneObject& stone = test::Box("Stone", {0, 0.5f, 0}, {1, 1, 1}, scene.GetTransform());
  vesk::GameObjectMouseEventListener::Get(stone);
  scene.AddComponent<vesk::Scene3DObjectClickHelper>();
  Lua(R"(
    local bridge = engine.SceneObject.Find("Scene"):GetComponent("Scene3DObjectClickHelper")
    for _, key in ipairs({"Click3DObjec", "StopMove", "AnimOver", "ScreenBlack"}) do
      bridge:Register(key, Note(key))
      bridge:Register(key, function() seen[#seen + 1] = "second" end)
    end
    bridge:StopMove(engine.SceneObject.Find("Scene/Stone"), "gate")
    bridge:AnimOver()
    bridge:ScreenBlack()
  )");
  Click({0, 0.5f, 0});
  EXPECT_THAT(Seen(), ElementsAre("StopMove Stone gate 0", "AnimOver none Scene 0", "ScreenBlack none Scene 0",
                                  "Click3DObjec Stone Stone 0"));
}

class Flights : public PointerListeners {
 protected:
  void SetUp() override {
    // Must come first: it boots the script that defines Note, which the registrations below use.
    PointerListeners::SetUp();
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetPosition({2, 0, 1});
    holder.AddComponent<engine::BoxCollider>();
    figure = &SceneObject::Create("Figure", holder.GetTransform()).GetTransform();
    figure->GetSceneObject().AddComponent<vesk::PlayerLuaViewHelper>();
    flight = &holder.AddComponent<GameRoleController>();
    Lua(R"(
      flight = engine.SceneObject.Find("Holder"):GetComponent("GameRoleController")
      flight:Register("GameRoleStopMove", Note("end"))
      flight:Register("GameRoleStopMove", Note("second"))
    )");
  }

  engine::Transform* figure = nullptr;
  GameRoleController* flight = nullptr;
};

// Type 2 starts on the far side of the holder as seen from the given point. From (6, 0, 1) to the
// holder at (2, 0, 1) the direction is (-1, 0, 0), and ten units further on lies (-8, 0, 1). Half
// the time covers half the way, to x = -3.
TEST_F(Flights, AFlightInComesFromTenUnitsBeyondAndEndsOnTheHolderFacingTheCentre) {
  Lua(R"(flight:StartMove(engine.Vector3(6, 0, 1), 1, 2, function() seen[#seen + 1] = "done" end))");
  EXPECT_EQ(figure->Position(), (Vector3{-8, 0, 1}));
  StepSeconds(0.5);
  EXPECT_NEAR(figure->Position().x, -3, 0.1f);
  EXPECT_TRUE(engine::Approximately(figure->Forward(), {1, 0, 0}));
  StepSeconds(0.6);
  EXPECT_EQ(figure->Position(), (Vector3{2, 0, 1}));
  EXPECT_FALSE(flight->running);
  // The registered callback is told first, then the one given to StartMove.
  EXPECT_THAT(Seen(), ElementsAre("end none Holder 0", "done"));

  // The point at the origin is ignored for type 7; start and target stay those of the flight
  // before.
  Lua("flight:StartMove(engine.Vector3(0, 0, 0), 1, 7, nil)");
  EXPECT_EQ(figure->Position(), (Vector3{-8, 0, 1})) << "an unknown type flies the last flight again";
  EXPECT_EQ(flight->targetPosition, (Vector3{2, 0, 1}));
}

TEST_F(Flights, AFlightOfNoTimeEndsOnItsTargetAndOneStartedFromTheReportRuns) {
  Lua("flight:StartMove(engine.Vector3(2, 0, 5), 0, 0, nil)");
  Step();
  EXPECT_EQ(figure->Position(), (Vector3{2, 0, 5})) << "no time: on the target at once, not at 0 / 0";
  EXPECT_THAT(Seen(), ElementsAre("end none Holder 0"));

  // The report of the first flight starts the next one. The controller must therefore finish its
  // own bookkeeping before it reports, or it would switch off the flight just started. The counter
  // keeps the callback from starting more than one.
  Lua(R"(
    flights = 0
    flight:StartMove(engine.Vector3(2, 0, 5), 0.2, 0, function()
      flights = flights + 1
      if flights == 1 then flight:StartMove(engine.Vector3(6, 0, 1), 0.5, 3, nil) end
    end)
  )");
  // The first flight ends after about 0.2 s, so the second has run for some 0.1 s of its 0.5 s and
  // is still well to the right of the holder.
  StepSeconds(0.3);
  EXPECT_TRUE(flight->running) << "the flight that the report started";
  EXPECT_GT(figure->Position().x, 2.5f);
  StepSeconds(0.6);
  EXPECT_FALSE(flight->running);
  EXPECT_EQ(figure->Position(), (Vector3{2, 0, 1}));
  EXPECT_THAT(Seen(), ElementsAre("end none Holder 0", "end none Holder 0"));
}

TEST_F(Flights, DeathAndSpawnOnlySwitchTheCollider) {
  Lua("flight:Dead()");
  EXPECT_FALSE(flight->mCollider->Enabled());
  Lua("flight:Spawn()");
  EXPECT_TRUE(flight->mCollider->Enabled());
  // From (2, 0, 1) to (2, 0, -4) is (0, 0, -5), which gives the forward direction (0, 0, -1).
  Lua("flight:FowardTo(engine.Vector3(2, 0, -4))");
  EXPECT_TRUE(engine::Approximately(figure->Forward(), {0, 0, -1}));
}

}  // namespace
