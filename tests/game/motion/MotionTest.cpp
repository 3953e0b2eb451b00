/*
 * Tests the small components that move, turn, scale and fade scene objects. Each test creates
 * components at chosen positions, steps a counted number of frames, usually of 0.02 s, and
 * compares the result with the speed or curve worked out by hand. Time adds up within a test, so
 * an object made early keeps moving while later ones are checked. Most run without the client
 * booted; the last test boots it because tweens need it.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/motion/Movers.h"
#include "game/motion/Turners.h"
#include "support/ClientTest.h"

namespace {

using engine::Vector3;

class Motion : public test::ClientTest {
 protected:
  // The position is set before the component is added, so a mover that remembers where it began
  // sees the right place.
  template <class T>
  T& Make(Vector3 at = {}) {
    engine::SceneObject& object = engine::SceneObject::Create(std::string(typeid(T).name()));
    object.GetTransform().SetPosition(at);
    return object.AddComponent<T>();
  }
  static Vector3 At(const engine::Component& component) { return component.GetTransform().Position(); }
};

TEST_F(Motion, MoversTravelAndStopWhereTheirSettingsSay) {
  auto& land = Make<MoveLand>({-25, 0, 0});
  engine::SceneObject& banner = engine::SceneObject::Create("banner");
  banner.SetActive(false);
  land.ui = banner;
  auto& loop = Make<MoveLoop>();
  // It slides 0.02 a frame: 24 frames lead from -25 to -25.48, and two more to -25.52, past the
  // line.
  Step(24, 0.02);
  EXPECT_FALSE(banner.ActiveSelf()) << "at -25.48 it still slides";
  Step(2, 0.02);
  EXPECT_LE(At(land).x, MoveLand::kLandX);
  EXPECT_TRUE(banner.ActiveSelf());
  const float stopped = At(land).x;
  Step();
  EXPECT_EQ(At(land).x, stopped) << "it stops within the frame that passes the line";

  // 27 frames have already run, so this brings the total to 1490, or 29.8 s, and 5 units a second
  // give 149.
  Step(1490 - 27, 0.02);
  EXPECT_NEAR(At(loop).x, 149, 0.2) << "5 units a second, for 30 s";
  // The total is now 30.2 s. The loop restarted at 30 s and has covered about 1 unit since.
  Step(20, 0.02);
  EXPECT_LT(At(loop).x, 2) << "then it starts again from where it began";
}

TEST_F(Motion, ALerpArrivesThenMayDestroyItselfBeforeCallingBack) {
  auto& lerp = Make<MoveLerp>();
  lerp.startPosition = {0, 0, 0};
  lerp.endPosition = {4, 0, 0};
  lerp.time = 1;
  lerp.isMoveArriveDestory = true;
  // The component goes away with its object on arrival, so only this handle may be used after
  // that, not the reference.
  const engine::Handle<engine::SceneObject> object = lerp.GetSceneObject();
  bool arrived = false;
  lerp.RegisterFinish([&] { arrived = true; });
  Step(10, 0.02);
  EXPECT_EQ(At(lerp), (Vector3{})) << "nothing plays it by itself";
  lerp.Play();
  // 25 frames are half of the 1 s travel, so it is halfway to 4. The next 30 pass the end.
  Step(25, 0.02);
  EXPECT_NEAR(At(lerp).x, 2, 1e-3);
  Step(30, 0.02);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(object);
}

TEST_F(Motion, TurnersScalersAndFadersFollowTheirFormulas) {
  auto& arrow = Make<ArrowForward>();
  engine::SceneObject& target = engine::SceneObject::Create("target");
  arrow.SetTarget(target);
  struct Case {
    Vector3 target;
    float yaw;
  };
  // The first target is 3 higher but gives yaw 0, so height does not count. Adding 360 before the
  // remainder turns a yaw of -90 into 270.
  for (const Case& c : {Case{{0, 3, 5}, 0}, {{5, 0, 0}, 90}, {{-5, 0, 0}, 270}}) {
    target.GetTransform().SetPosition(c.target);
    Step();
    EXPECT_NEAR(std::fmod(arrow.GetTransform().EulerAngles().y + 360, 360), c.yaw, 1e-3) << c.target.x;
  }

  auto& scale = Make<MoveScale>({0, 0, 15});
  scale.PosFar = 10;
  scale.ScaleFar = 2;
  Step();
  // The scale runs from 1 at position 0 to 2 at position 10, so 15 gives 1 + 1.5 = 2.5, beyond the
  // far end.
  EXPECT_EQ(scale.GetTransform().LocalScale(), (Vector3{2.5f, 2.5f, 2.5f})) << "not clamped";
  // Both ends are now at 0, which leaves no span to divide by.
  scale.PosFar = 0;
  Step();
  EXPECT_EQ(scale.GetTransform().LocalScale(), (Vector3{2.5f, 2.5f, 2.5f})) << "equal ends keep the scale";

  engine::SceneObject& picture = engine::SceneObject::Create("picture");
  auto& image = picture.AddComponent<engine::Image>();
  picture.AddComponent<PingPangMotion>();
  std::vector<float> alphas;
  for (int frame = 0; frame < 100; ++frame) {
    Step(1, 0.05);
    alphas.push_back(image.GetColor().a);
  }
  EXPECT_NEAR(*std::min_element(alphas.begin(), alphas.end()), 0, 1e-4);
  // Entry 18 is the 19th frame, 0.95 s in, so 0.05 is left. Entry 39 is at 2 s, one full cycle.
  EXPECT_NEAR(alphas[18], 0.05, 1e-4) << "down from 1 over the first second";
  EXPECT_NEAR(alphas[39], 1, 1e-4) << "and back up over the next";
}

TEST_F(Motion, AThrownChestEndsOnTheGroundAfterItsLastBounce) {
  // The second ground lies below zero to show that land_y does not change the resting height.
  for (float ground : {0.0f, -3.0f}) {
    auto& chest = Make<baoxiang_move>({0, 1, 2});
    chest.throw_n = 5;
    chest.land_y = ground;
    chest.Play();
    Step(400, 0.02);
    EXPECT_EQ(At(chest).y, 0) << "at its fourth landing the height is 0, whatever the ground: " << ground;
    EXPECT_EQ(At(chest).z, 2);
    EXPECT_LT(At(chest).x, 0) << "it slides along -x";
  }
}

TEST_F(Motion, SpinnersTurnAtTheirRatesAndTheEndOfGameMoveBlendsItsTarget) {
  Boot();  // the scripts' host advances the framework's tweens
  ClearLog();
  auto& spinner = Make<Rotate>();
  auto& rotation = Make<AutoRotation>();
  rotation.speed = 45;
  auto& drift = Make<ObjMove>();
  drift.moveSpeed = 2;
  auto& lift = Make<MoveTo>({1, 1, 1});
  lift.targetOffset = {0, 4, 0};
  // Half a second: 100 degrees a second give 50, 45 give 22.5, and 2 units a second give 1.
  Step(25, 0.02);
  EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 50, 0.5) << "100 degrees a second";
  EXPECT_NEAR(rotation.GetTransform().EulerAngles().y, 22.5, 0.5);
  EXPECT_NEAR(At(drift).x, 1, 0.05);
  // 0.7 s in all, past the tween's half second. The offset is added to the start, so (1, 1, 1)
  // ends at (1, 5, 1).
  Step(10, 0.02);
  EXPECT_TRUE(engine::Approximately(At(lift), Vector3{1, 5, 1}))
      << At(lift).y << ": half a second's tween to the offset";

  auto& ending = Make<GameOverMove>();
  engine::SceneObject& rig = engine::SceneObject::Create("rig");
  engine::SceneObject& plane = engine::SceneObject::Create("plane");
  ending.m_move = rig.GetTransform();
  ending.plane = plane;
  ending.position = {0, 10, 0};
  ending.time = 1;
  ending.StartMove();
  EXPECT_FALSE(plane.ActiveSelf());
  // Half of the 1 s move puts the rig at 5 of 10. The later 30 frames overshoot the time, and the
  // rig must not go beyond its target.
  Step(25, 0.02);
  EXPECT_NEAR(rig.GetTransform().LocalPosition().y, 5, 0.1);
  Step(30, 0.02);
  EXPECT_EQ(rig.GetTransform().LocalPosition(), (Vector3{0, 10, 0})) << "held at the end";
}

}  // namespace
