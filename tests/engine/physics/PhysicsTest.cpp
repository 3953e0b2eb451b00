/*
 * Runs 2D and 3D physics through scene objects and checks what comes out: positions, velocities,
 * query results and reported contacts. The usual pattern is to create objects, attach colliders,
 * bodies and joints, advance the world with Step or StepSeconds, then read the transform or a
 * ContactProbe. Probes keep contacts as text, which lets a test compare names and order. Gravity
 * and the 2D scale are set through static calls, so they apply to the world and not to one body.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/reflect/Class.h"
#include "engine/render/FogMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

/// Writes down the contacts that its object hears of.
class ContactProbe : public Component, public ContactListener {
 public:
  void OnTriggerEnter(Collider& other) override { Note("trigger enter ", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger exit ", other); }
  void OnCollisionEnter(Collider& other) override { Note("collision enter ", other); }
  void OnCollisionEnter2D(Collider2D& other) override { Note("collision enter ", other); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger enter ", other); }

  std::vector<std::string> heard;

 private:
  // Stores the name as text at the time of the contact, so the entry can still be read after the
  // other object is destroyed.
  void Note(const char* what, Component& other) { heard.push_back(what + other.GetSceneObject().name); }
};

class PhysicsTest : public test::ClientTest {
 protected:
  void SetUp() override {
    RegisterOnce([] { Register<ContactProbe, Component>("test.ContactProbe"); });
    ClientTest::SetUp();
  }
};

/// A wavy band, 20 units thick, from y = -400 to 400: 400 points up its left side and 400 down its right.
std::vector<Vector2> WavyStroke() {
  std::vector<Vector2> points;
  for (int i = 0; i < 400; ++i) {
    const float y = -400 + i * 2.0f;
    points.push_back({30 * std::sin(y / 15), y});
  }
  // The right edge runs downwards so that the points go round the outline; upwards, the closing
  // lines would cut across the band.
  for (int i = 399; i >= 0; --i) {
    const float y = -400 + i * 2.0f;
    points.push_back({30 * std::sin(y / 15) + 20, y});
  }
  return points;
}

TEST_F(PhysicsTest, AFastBodyNeverPassesThroughAConcaveStroke) {
  // At 100 units to the metre the ball's speed of 1500 is 15 metres a second. Without gravity it
  // flies straight until it meets the stroke.
  Physics2D::SetUnitsPerMeter(100);
  Physics2D::SetGravity({0, 0});
  SceneObject& wall = SceneObject::Create("Stroke");
  auto& stroke = wall.AddComponent<PolygonCollider2D>();
  stroke.SetPathCount(1);
  stroke.SetPath(0, WavyStroke());
  ASSERT_EQ(stroke.GetPath(0).size(), 800u);

  struct Case {
    CollisionDetectionMode2D mode;
    float degrees;
    float startY;
  };
  // The slanted shots still meet the band well inside its height: at 30 degrees from y = -150 the
  // ball climbs about 173 over 300 units and reaches x = 0 near y = 23.
  for (const Case& row :
       {Case{CollisionDetectionMode2D::Continuous, 0, 0}, Case{CollisionDetectionMode2D::Discrete, 0, 7},
        Case{CollisionDetectionMode2D::Continuous, 30, -150}, Case{CollisionDetectionMode2D::Discrete, -45, 200}}) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().SetPosition({-300, row.startY, 0});
    auto& probe = ball.AddComponent<ContactProbe>();
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.collisionDetectionMode = row.mode;
    ball.AddComponent<CircleCollider2D>().radius = 4;
    const float radians = row.degrees * std::numbers::pi_v<float> / 180;
    body.SetVelocity({1500 * std::cos(radians), 1500 * std::sin(radians)});
    EXPECT_NEAR(body.GetVelocity().x, 1500 * std::cos(radians), 0.01);
    // The largest x of all frames is kept, because a ball that went through and bounced back would
    // look right at the end. Minus infinity lets the first frame set it.
    float furthest = -std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 50; ++frame) {
      Step();
      furthest = std::max(furthest, ball.GetTransform().Position().x);
    }
    const float y = ball.GetTransform().Position().y;
    EXPECT_LT(furthest, 30.0f) << row.degrees << ": the ball went past the band";
    // The left edge at the ball's own height is 30 * sin(y / 15), so at y = 0 the centre must end
    // at a negative x.
    EXPECT_LT(ball.GetTransform().Position().x, 30 * std::sin(y / 15)) << row.degrees;
    EXPECT_THAT(probe.heard, testing::Contains("collision enter Stroke")) << row.degrees;
    // Otherwise this ball would stay in the world and could get in the way of the next row's.
    Destroy(ball);
    Step();
  }
}

TEST_F(PhysicsTest, PolygonsTellInsideFromOutsideWhateverTheirShape) {
  SceneObject& object = SceneObject::Create("Shape");
  auto& polygon = object.AddComponent<PolygonCollider2D>();
  // A "C" opening to the right, a bow tie that crosses itself, a degenerate path and an empty one.
  polygon.paths = {{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}},
                   {{20, 0}, {30, 10}, {30, 0}, {20, 10}},
                   {{5, 5}, {5, 5}, {5, 5}, {5.001f, 5}},
                   {},
                   {{std::nanf(""), 0}, {1, 1}, {2, 0}}};
  // The paths were written straight to the field and not through SetPath, so Refresh is called to
  // take them up.
  polygon.Refresh();
  // The world points below are the path's points moved by 100: (106, 5) is (6, 5) in the shape,
  // which lies in the opening of the C.
  object.GetTransform().SetPosition({100, 0, 0});
  Step();
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The bow tie crosses itself at (25, 5), which leaves a left and a right wing: (22, 5) and (28,
  // 5) are in them, while (25, 3) and (25, 8) fall in the gaps below and above.
  for (const Case& row : {Case{{101, 5}, true}, Case{{106, 5}, false}, Case{{106, 1}, true}, Case{{111, 5}, false},
                          Case{{122, 5}, true}, Case{{125, 3}, false}, Case{{125, 8}, false}, Case{{128, 5}, true}}) {
    EXPECT_EQ(polygon.OverlapPoint(row.point), row.inside) << row.point.x << ", " << row.point.y;
    EXPECT_EQ(Physics2D::OverlapPoint(row.point) == Handle<Collider2D>(polygon), row.inside);
  }
  polygon.SetPathCount(0);
  EXPECT_FALSE(polygon.OverlapPoint({101, 5}));
  EXPECT_THAT(test::ErrorOf([&] { polygon.SetPath(3, {}); }), testing::HasSubstr("out of range"));
}

TEST_F(PhysicsTest, AFogMapsObstaclesStandWhereCollidersRiseAboveItsRange) {
  SceneObject& wall = SceneObject::Create("Wall");
  wall.GetTransform().SetPosition({5, 2, 5});
  // The box reaches 2 to each side of y = 2 and 1 to each side of x = 5, so it fills heights 0 to
  // 4 and the cells at x = 4 and 5.
  wall.AddComponent<BoxCollider>().size = {2, 4, 10};
  SceneObject& ground = SceneObject::Create("Ground");
  ground.GetTransform().SetPosition({5, -0.5f, 5});
  ground.AddComponent<BoxCollider>().size = {10, 1, 10};
  FogMapData& data = SceneObject::Create("Fog").AddComponent<FogMapData>();
  data.Generate({0, 0, 0}, 10, 10, 10, 10, 1);
  std::string row;
  for (int x = 0; x < 10; ++x) row += data.IsObstacle(x, 3) ? '#' : '.';
  EXPECT_EQ(row, "....##....") << "the wall's four units stand high; the ground does not";
}

TEST_F(PhysicsTest, RaysFindTheNearestColliderOnTheLayersAsked) {
  // Near and Middle are in line but on different layers, so a layer mask can see past the first;
  // Far shows that the default reach goes out to nearly 5000 units.
  for (const auto& [name, x, layer] :
       {std::tuple("Near", 5.0f, 0), std::tuple("Middle", 10.0f, 1), std::tuple("Far", 5000.0f, 0)}) {
    SceneObject& box = SceneObject::Create(name);
    box.SetLayer(layer);
    box.GetTransform().SetPosition({x, 0, 0});
    box.AddComponent<BoxCollider>();
  }
  const std::optional<RaycastHit> hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetSceneObject().name, "Near");
  // The box is one unit wide, so its near face is at 5 - 0.5 = 4.5 and the normal there points
  // back at the ray's origin.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kUnlimited, 1 << 1)->collider->GetSceneObject().name,
            "Middle");
  std::vector<std::string> all;
  for (const RaycastHit& each : Physics::RaycastAll({0, 0, 0}, {2, 0, 0})) {
    all.push_back(each.collider->GetSceneObject().name);
  }
  EXPECT_THAT(all, testing::ElementsAre("Near", "Middle", "Far"));
  // Near's face at 4.5 is within 7, Middle's at 9.5 is not.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 7).size(), 1u);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
  // A direction of no length and an origin that is not a number give no hit, and no error.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {1, 0, 0}));
}

TEST_F(PhysicsTest, AJointHoldsItsBodyToTheWorldOrToTheBodyItIsGiven) {
  SceneObject& weight = SceneObject::Create("Weight");
  weight.AddComponent<SphereCollider>();
  weight.AddComponent<Rigidbody>();
  auto& joint = weight.AddComponent<CharacterJoint>();
  // With no connected body the joint holds to the world at the point 2 above the weight, and the
  // weight already hangs straight below it, so it should not move.
  joint.anchor = {0, 2, 0};
  StepSeconds(1);
  EXPECT_NEAR(weight.GetTransform().Position().y, 0, 0.05) << "it hangs from the point above it";

  SceneObject& faller = SceneObject::Create("Faller");
  faller.GetTransform().SetPosition({5, 0, 0});
  faller.AddComponent<SphereCollider>();
  auto& body = faller.AddComponent<Rigidbody>();
  joint.SetConnectedBody(body);
  StepSeconds(1);
  EXPECT_LT(weight.GetTransform().Position().y, -2) << "it falls with the body it is held to";
  // The anchor stood at (0, 2, 0) and the faller at (5, 0, 0) when they were joined: 25 + 4 = 29,
  // and the distance stays at its root, about 5.39.
  EXPECT_NEAR(Distance(weight.GetTransform().Position() + Vector3{0, 2, 0}, faller.GetTransform().Position()),
              std::sqrt(29.0f), 0.1)
      << "the anchor keeps its place beside the other body";
  // Rebuilding a body, as a change of its rigid body does, keeps the joint working.
  body.mass = 2;
  body.SetEnabled(false);
  body.SetEnabled(true);
  StepSeconds(0.5);
  // The joint still refers to this body when it is destroyed; the weight's position must stay
  // finite all the same.
  Destroy(faller);
  StepSeconds(0.1);
  EXPECT_TRUE(weight.GetTransform().Position().IsFinite());
}

TEST_F(PhysicsTest, RefusesNumbersThatAreNotFinite) {
  SceneObject& object = SceneObject::Create("Body");
  object.AddComponent<CircleCollider2D>();
  auto& body2D = object.AddComponent<Rigidbody2D>();
  auto& body = object.AddComponent<Rigidbody>();
  const float nan = std::nanf("");
  const float infinity = std::numeric_limits<float>::infinity();
  // The list is built before the loop starts, so all six refused calls have been made by the first
  // check.
  for (const std::string& error : {test::ErrorOf([&] {
                                     body2D.SetVelocity({nan, 0});
                                   }),
                                   test::ErrorOf([&] {
                                     body2D.AddForce({0, infinity});
                                   }),
                                   test::ErrorOf([&] {
                                     body.SetVelocity({0, nan, 0});
                                   }),
                                   test::ErrorOf([&] {
                                     body.AddForce({infinity, 0, 0});
                                   }),
                                   test::ErrorOf([&] {
                                     Physics::SetGravity({0, nan, 0});
                                   }),
                                   test::ErrorOf([&] {
                                     Physics2D::SetGravity({nan, 0});
                                   })}) {
    EXPECT_THAT(error, testing::HasSubstr("finite"));
  }
  Step(3);
  EXPECT_TRUE(object.GetTransform().Position().IsFinite());
}

TEST_F(PhysicsTest, APathCountThatWouldExhaustMemoryIsAnError) {
  auto& polygon = SceneObject::Create("Polygon").AddComponent<PolygonCollider2D>();
  const int paths = polygon.GetPathCount();
  EXPECT_THAT(test::ErrorOf([&] { polygon.SetPathCount(INT32_MAX); }), testing::HasSubstr("more than"));
  EXPECT_EQ(polygon.GetPathCount(), paths);
}

TEST_F(PhysicsTest, TriggersAndCollisionsReportTheOtherColliderAfterTheStep) {
  SceneObject& zone = SceneObject::Create("Zone");
  zone.AddComponent<BoxCollider>().isTrigger = true;
  auto& probe = zone.AddComponent<ContactProbe>();
  SceneObject& ground = SceneObject::Create("Ground");
  ground.GetTransform().SetPosition({0, -10, 0});
  ground.AddComponent<BoxCollider>().size = {20, 1, 20};
  SceneObject& crate = SceneObject::Create("Crate");
  crate.GetTransform().SetPosition({0, -5, 0});
  auto& crateProbe = crate.AddComponent<ContactProbe>();
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>();

  SceneObject& walker = SceneObject::Create("Walker");
  SceneObject& holder = SceneObject::Create("Holder");
  holder.GetTransform().SetPosition({8, 0, 0});
  walker.AddComponent<SphereCollider>();
  // False keeps the local position, so the walker moves to its holder's place at x = 8, clear of
  // the zone.
  walker.GetTransform().SetParent(holder.GetTransform(), false);
  Step();
  EXPECT_THAT(probe.heard, testing::IsEmpty());
  // Moving only the parent must carry the child's collider into the zone, and the contact is
  // reported once the step has run.
  holder.GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_THAT(probe.heard, testing::ElementsAre("trigger enter Walker"));
  holder.GetTransform().SetPosition({8, 0, 0});
  Step();
  EXPECT_THAT(probe.heard, testing::ElementsAre("trigger enter Walker", "trigger exit Walker"));

  // The crate falls 4 units in about 0.9 seconds, which leaves time to settle. The ground's top is
  // at -9.5 and the crate's half height is 0.5, so it rests at -9.
  StepSeconds(2);
  EXPECT_THAT(crateProbe.heard, testing::Contains("collision enter Ground"));
  EXPECT_NEAR(crate.GetTransform().Position().y, -9, 0.1) << "it rests on the ground";
}

TEST_F(PhysicsTest, TheCollidersUnderARigidBodyMoveAsOne) {
  SceneObject& ground = SceneObject::Create("Ground");
  ground.GetTransform().SetPosition({0, -10, 0});
  // A size given after the collider was made is taken before the first step.
  ground.AddComponent<BoxCollider>().size = {20, 1, 20};
  auto& groundProbe = ground.AddComponent<ContactProbe>();
  // A dumbbell: a body with a ball at each end and a trigger between them, which stays apart from the body.
  SceneObject& bar = SceneObject::Create("Bar");
  auto& barProbe = bar.AddComponent<ContactProbe>();
  // The balls are children of the bar and have no body of their own; the Rigidbody added to the
  // bar later joins them.
  for (const auto& [name, x] : {std::pair("Left", -2.0f), std::pair("Right", 2.0f)}) {
    SceneObject& end = SceneObject::Create(name);
    end.GetTransform().SetParent(bar.GetTransform(), false);
    end.GetTransform().SetLocalPosition({x, 0, 0});
    end.AddComponent<SphereCollider>();
  }
  auto& middle = bar.AddComponent<SphereCollider>();
  middle.isTrigger = true;
  auto& body = bar.AddComponent<Rigidbody>();
  body.mass = 2;
  StepSeconds(2);
  // It rests level on both balls: one body, neither end left hanging.
  const Vector3 at = bar.GetTransform().Position();
  // The ground's top at -9.5 plus the ball's radius of 0.5. A ball that was not carried along
  // would show in the height or the tilt.
  EXPECT_NEAR(at.y, -9, 0.05);
  EXPECT_NEAR(at.x, 0, 0.05);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().z, 0, 0.5);
  EXPECT_THAT(groundProbe.heard, testing::IsSupersetOf({"collision enter Left", "collision enter Right"}));
  EXPECT_THAT(barProbe.heard, testing::Contains("collision enter Ground")) << "the body's object hears its colliders";
  // A ray names the ball it strikes.
  const std::optional<RaycastHit> hit = Physics::Raycast({2, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetSceneObject().name, "Right");
  EXPECT_NEAR(hit->point.y, -8.5, 0.05);
  // At x = 0 the ray passes between the balls, which reach from 1.5 to 2.5 on each side, and meets
  // just the trigger and the ground.
  const std::vector<RaycastHit> through = Physics::RaycastAll({0, 5, 0}, {0, -1, 0});
  ASSERT_EQ(through.size(), 2u);
  EXPECT_EQ(through[0].collider, Handle<Collider>(middle)) << "the trigger, then the ground";

  // Without the rigid body the balls stay where they are put.
  body.SetEnabled(false);
  bar.GetTransform().SetPosition({0, 0, 0});
  StepSeconds(1);
  EXPECT_NEAR(bar.GetTransform().Position().y, 0, 1e-4);
  body.SetEnabled(true);
  StepSeconds(0.5);
  EXPECT_LT(bar.GetTransform().Position().y, -1) << "and fall again with it";
}

TEST_F(PhysicsTest, TheColliders2DUnderARigidBodyMoveAsOne) {
  SceneObject& floor = SceneObject::Create("Floor");
  floor.GetTransform().SetPosition({0, -10, 0});
  floor.AddComponent<BoxCollider2D>().size = {20, 1};
  auto& floorProbe = floor.AddComponent<ContactProbe>();
  // A cart on two wheels, turned a quarter round and back, with a sensor in between.
  SceneObject& cart = SceneObject::Create("Cart");
  auto& cartProbe = cart.AddComponent<ContactProbe>();
  // The wheels are attached while the cart stands on end and it is turned back before the first
  // step, so their places in the body must follow the later angle.
  cart.GetTransform().SetEulerAngles({0, 0, 90});
  for (const auto& [name, x] : {std::pair("Left", -2.0f), std::pair("Right", 2.0f)}) {
    SceneObject& wheel = SceneObject::Create(name);
    wheel.GetTransform().SetParent(cart.GetTransform(), false);
    wheel.GetTransform().SetLocalPosition({x, 0, 0});
    wheel.AddComponent<CircleCollider2D>();
  }
  cart.AddComponent<BoxCollider2D>().isTrigger = true;
  cart.AddComponent<Rigidbody2D>().mass = 3;
  cart.GetTransform().SetEulerAngles({0, 0, 0});
  StepSeconds(2);
  const Vector3 at = cart.GetTransform().Position();
  EXPECT_NEAR(at.y, -9, 0.05) << "it rests on both wheels";
  EXPECT_NEAR(at.x, 0, 0.05);
  // The remainder brings an angle such as 359.9 to -0.1, so a slight tilt to either side counts as
  // near zero.
  EXPECT_NEAR(std::remainder(cart.GetTransform().EulerAngles().z, 360.0f), 0, 0.5);
  EXPECT_THAT(floorProbe.heard, testing::IsSupersetOf({"collision enter Left", "collision enter Right"}));
  EXPECT_THAT(cartProbe.heard, testing::Contains("collision enter Floor")) << "the body's object hears its colliders";
  EXPECT_EQ(Physics2D::OverlapPoint({2, -9})->GetSceneObject().name, "Right");
}

TEST_F(PhysicsTest, Colliders2DOutliveTheirRigidBodyAndLeaveTheWorldWhileDisabled) {
  SceneObject& cart = SceneObject::Create("Cart");
  SceneObject& wheel = SceneObject::Create("Wheel");
  wheel.GetTransform().SetParent(cart.GetTransform(), false);
  wheel.GetTransform().SetLocalPosition({2, 0, 0});
  auto& circle = wheel.AddComponent<CircleCollider2D>();
  auto& body = cart.AddComponent<Rigidbody2D>();
  // Asks at the wheel's present position, so it holds only if the collider has kept up with the
  // transform.
  const auto wheelFound = [&] {
    return Physics2D::OverlapPoint(wheel.GetTransform().Position().XY()) == Handle<Collider2D>(circle);
  };
  EXPECT_TRUE(wheelFound());

  // A disabled rigid body leaves its collider where it is; enabled again, it takes the collider back and falls.
  body.SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_EQ(cart.GetTransform().Position().y, 0);
  EXPECT_TRUE(wheelFound());
  body.SetEnabled(true);
  StepSeconds(0.5);
  EXPECT_LT(cart.GetTransform().Position().y, -0.5);
  EXPECT_TRUE(wheelFound());

  // A destroyed one leaves it a static body of its own.
  Destroy(body);
  // The short run lets the removal take effect before the height is noted; from then on it must
  // not change.
  StepSeconds(0.1);
  const float y = cart.GetTransform().Position().y;
  StepSeconds(0.5);
  EXPECT_EQ(cart.GetTransform().Position().y, y);
  EXPECT_TRUE(wheelFound());

  circle.SetEnabled(false);
  // No step comes between, so the change shows in queries at once.
  EXPECT_FALSE(Physics2D::OverlapPoint(wheel.GetTransform().Position().XY())) << "a disabled collider is not found";
  circle.SetEnabled(true);
  EXPECT_TRUE(wheelFound());
}

TEST_F(PhysicsTest, RigidBodiesTakeTheFieldsThatScriptsChangeBeforeTheNextStep) {
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<SphereCollider>();
  auto& body = ball.AddComponent<Rigidbody>();
  SceneObject& disc = SceneObject::Create("Disc");
  disc.AddComponent<CircleCollider2D>();
  auto& body2D = disc.AddComponent<Rigidbody2D>();
  StepSeconds(0.5);
  // Half a second at 9.81 gives a speed of about 4.9, so -4 leaves some room.
  EXPECT_LT(body.GetVelocity().y, -4);
  EXPECT_LT(body2D.GetVelocity().y, -4);

  // Without gravity they keep their speed; kinematic, they stay where they are put.
  body.useGravity = false;
  body2D.gravityScale = 0;
  const float speed = body.GetVelocity().y, speed2D = body2D.GetVelocity().y;
  StepSeconds(0.5);
  EXPECT_NEAR(body.GetVelocity().y, speed, 1e-3);
  EXPECT_NEAR(body2D.GetVelocity().y, speed2D, 1e-3);
  body.isKinematic = true;
  body2D.bodyType = RigidbodyType2D::Kinematic;
  // The speed from the fall is cleared first, since a kinematic body with a velocity would go on
  // moving.
  body.SetVelocity({});
  body2D.SetVelocity({});
  ball.GetTransform().SetPosition({0, 0, 0});
  disc.GetTransform().SetPosition({0, 0, 0});
  StepSeconds(0.5);
  EXPECT_EQ(ball.GetTransform().Position().y, 0);
  EXPECT_EQ(disc.GetTransform().Position().y, 0);

  // Back to falling, under a gravity that changed meanwhile.
  body.isKinematic = false;
  body.useGravity = true;
  body2D.bodyType = RigidbodyType2D::Dynamic;
  body2D.gravityScale = 1;
  // Both bodies were at rest when gravity went to zero, so any drift would come from the old
  // value.
  Physics::SetGravity({0, 0, 0});
  Physics2D::SetGravity({0, 0});
  StepSeconds(0.5);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0, 1e-4) << "the world's new gravity holds it";
  Physics::SetGravity({0, -9.81f, 0});
  Physics2D::SetGravity({0, -9.81f});
  StepSeconds(0.5);
  EXPECT_LT(ball.GetTransform().Position().y, -0.5);
  EXPECT_LT(disc.GetTransform().Position().y, -0.5);
}

}  // namespace
}  // namespace engine
