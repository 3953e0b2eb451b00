/*
 * Checks picking by ray, from Lua and from C++, in a scene that the fixture lays out with known
 * positions. PhysicsTool turns a screen point, an object's place on the screen or the mouse
 * pointer into a ray and reports units, a ground position or an object on the layer "scene". It
 * keeps its last ray and its last list of hits in static members, so one pick replaces what the
 * pick before it left there. RaycastHelper instead takes a ray directly and reports its hit
 * through a callback.
 */
#include <gmock/gmock.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/window/Input.h"
#include "game/camera/CameraController.h"
#include "game/picking/PhysicsTool.h"
#include "luahost/LuaTransformHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

/// A battle camera at the origin looking along +z over a ground, a hero straight ahead and an enemy to the right.
class Picking : public test::ClientTest {
 protected:
  // The layer table is set in the constructor, so it is in place before SetUp runs. NameToLayer
  // can then resolve "scene" to 8 and "ray" to 12.
  Picking() {
    engine::ValueList layers(32, engine::Value(""));
    layers[0] = "Default";
    layers[8] = "scene";
    layers[12] = "ray";
    environment.settings.Set("layers", engine::Value::List(std::move(layers)));
  }

  void SetUp() override {
    ClientTest::SetUp();
    SceneObject& rig = SceneObject::Create("Rig");
    // The rig stays inactive while it is built, so that the controller wakes with its camera
    // already assigned.
    rig.SetActive(false);
    SceneObject& eye = SceneObject::Create("RoleCamera", rig.GetTransform());
    auto& controller = rig.AddComponent<vesk::CameraController>();
    controller.Camera_Role = eye.AddComponent<engine::Camera>();
    rig.SetActive(true);

    SceneObject& ground = SceneObject::Create("BattleGround_01");
    // The box is 1 high and centred at y = -2, so its top lies at -1.5.
    ground.GetTransform().SetPosition({0, -2, 20});
    ground.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
    Unit("Hero", {0, 0, 10});
    Unit("Enemy", {4, 0, 12});
  }

  /// A scripted unit whose collider sits on a child, as a model's does.
  static SceneObject& Unit(const std::string& name, Vector3 at) {
    // The name and the script sit on the parent and the collider on the child, so a pick has to go
    // from the collider it hit up to the unit.
    SceneObject& unit = SceneObject::Create(name);
    unit.GetTransform().SetPosition(at);
    unit.AddComponent<LuaTransformHelper>();
    SceneObject& body = SceneObject::Create(name + "_body", unit.GetTransform());
    body.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
    return unit;
  }

  static constexpr Vector2 kCentre{640, 360};
};

TEST_F(Picking, LuaPicksTheUnitUnderAScreenPointByRay) {
  Lua(R"(
    local tool = Host.pz.framework.PhysicsTool
    local hit = tool.GetHitPlayerByPos(engine.Vector2(640, 360))
    assert(hit.Count == 1 and hit[0].name == "Hero", "the hero is straight ahead")
    local enemy = engine.SceneObject.Find("Enemy")
    hit = tool.TestGetHitPlayer(enemy)
    assert(hit.Count == 1 and hit[0] == enemy, "the enemy, at its own place on the screen")
    assert(tool.TestGetHitPlayer(nil).Count == 0, "a missing object picks nothing")
    assert(tool.GetHitPlayerByPos(engine.Vector2(10, 700)).Count == 0, "the sky above the ground")
  )");
  const engine::Ray ray = PhysicsTool::m_ray;
  EXPECT_GT(ray.direction.y, 0) << "the last ray that was cast, towards the sky";
}

TEST_F(Picking, AUnitPickNamesEveryColliderAndKeepsOnlyThoseOfUnits) {
  SceneObject& crate = SceneObject::Create("Crate");
  // The crate stands between the camera and the hero at z = 10. The hero is still picked, so a
  // pick passes through nearer colliders.
  crate.GetTransform().SetPosition({0, 0, 6});
  crate.AddComponent<engine::BoxCollider>();
  SceneObject& shield = SceneObject::Create("Shield", SceneObject::Find("Hero")->GetTransform());
  // This puts the sphere at z = 9.0 to 9.4, in front of the body's face at 9.5, so the ray meets
  // two separate colliders of one unit.
  shield.GetTransform().SetLocalPosition({0, 0, -0.8f});
  shield.AddComponent<engine::SphereCollider>().radius = 0.2f;
  ClearLog();

  const auto hits = PhysicsTool::GetHitPlayerByPos(kCentre);
  ASSERT_EQ(hits.size(), 2u) << "the hero once for each of its colliders; the crate is no unit";
  EXPECT_EQ(hits[0]->name, "Hero");
  EXPECT_EQ(hits[1]->name, "Hero");
  EXPECT_EQ(Logged("--------------------- collider Crate ; ply = null"), 1);
  EXPECT_EQ(Logged("--------------------- collider Shield ; ply = Hero (LuaTransformHelper)"), 1);
  EXPECT_EQ(PhysicsTool::result.size(), 2u) << "the tool's list is the one it returned";
  PhysicsTool::GetHitPlayerByPos({10, 700});
  EXPECT_TRUE(PhysicsTool::result.empty()) << "every pick starts afresh";
}

TEST_F(Picking, TheGroundAndSceneLayerAreFoundUnderThePointer) {
  // Screen y grows upwards: 100 lies below the centre at 360, so the ray slants down to the
  // ground.
  engine::Input::InjectMouseMove({640, 100});
  Step();
  const Vector3 land = PhysicsTool::GetHitLandPos();
  EXPECT_NEAR(land.y, -1.5f, 1e-3) << "the top of the ground";
  EXPECT_GT(land.z, 1) << "ahead of the camera, short of the hero";
  EXPECT_LT(land.z, 10);
  EXPECT_FALSE(PhysicsTool::GetScenePos()) << "nothing is on the layer \"scene\" yet";

  SceneObject::Find("BattleGround_01")->name = "Floor";
  EXPECT_EQ(PhysicsTool::GetHitLandPos(), (Vector3{})) << "only names with \"Ground\" count";

  SceneObject& rock = SceneObject::Create("Rock");
  rock.SetLayer(engine::Layers::NameToLayer("scene"));
  // The near face is at z = 989.5, yet the slanting ray is longer than 1000 when it gets there.
  // The limit applies to the length of the ray, not to depth.
  rock.GetTransform().SetPosition({0, -1, 990});
  rock.AddComponent<engine::BoxCollider>().size = {2000, 2000, 1};
  EXPECT_FALSE(PhysicsTool::GetScenePos()) << "beyond 1000 units";
  // The ground is nearer on this ray, but it is not on the layer "scene" and so does not hide the
  // rock.
  rock.GetTransform().SetPosition({0, -1, 30});
  EXPECT_EQ(PhysicsTool::GetScenePos().Get(), &rock);
}

TEST_F(Picking, TheHelperCastsOnlyAgainstTheRayLayerAndIgnoresItsDistance) {
  SceneObject& wall = SceneObject::Create("Wall");
  wall.GetTransform().SetPosition({0, 0, 500});
  wall.AddComponent<engine::BoxCollider>().size = {10, 10, 1};
  std::vector<std::string> heard;
  const engine::Action<engine::Handle<SceneObject>> hear = [&](engine::Handle<SceneObject> o) {
    heard.push_back(o->name);
  };
  // The distance passed is 1, while the hero is at 10 and the wall at 500. This first call shows
  // that the layer alone keeps both out.
  RaycastHelper::Raycast({}, {0, 0, 1}, 1, hear);
  EXPECT_THAT(heard, testing::IsEmpty()) << "the hero and the wall are on the default layer";
  wall.SetLayer(engine::Layers::NameToLayer("ray"));
  RaycastHelper::Raycast({}, {0, 0, 1}, 1, hear);
  EXPECT_THAT(heard, testing::ElementsAre("Wall"));
}

}  // namespace
}  // namespace pz::framework
