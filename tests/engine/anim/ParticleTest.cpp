/*
 * Checks the particle system with numbers that can be worked out by hand. The Emitter helper makes
 * a system that does nothing by itself, and each test switches on just what it studies: rates,
 * forces, planes, sub-emitters, wind, trails or loading from a file. Time moves in two ways. The
 * fixture's Step runs the game clock and whatever hangs on it, while a system's own Step advances
 * only that system. Tests that need exact particles place them with SetParticles instead of
 * emitting them.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/WindZone.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

class Particles : public test::ClientTest {
 protected:
  /// A still emitter of particles that live one second and start at rest.
  ParticleSystem& Emitter(std::string name = "Sparks") {
    SceneObject& object = SceneObject::Create(std::move(name));
    auto& system = object.AddComponent<ParticleSystem>();
    // With steps of 0.02 s, 1.01 s falls midway between 50 and 51 steps, so rounding cannot decide
    // in which step a particle dies.
    system.startLifetime = {1.01f, 1.01f};
    system.startSpeed = {0, 0};
    system.rateOverTime = 0;
    system.shapeType = ParticleSystemShapeType::Edge;
    // An edge of no length gives birth to each particle exactly at the emitter's origin.
    system.radius = 0;
    return system;
  }
};

TEST_F(Particles, EmitAgeAndDieOnTheGameClock) {
  ParticleSystem& system = Emitter();
  system.rateOverTime = 50;
  // Ten steps are 0.2 s, and fifty a second make 10 particles in that time.
  Step(10, 0.02);
  EXPECT_EQ(system.ParticleCount(), 10) << "fifty a second";
  system.rateOverTime = 0;
  // The clock is now at 1.1 s, so the older half of the particles, born in the first 0.1 s, is
  // past its lifetime.
  Step(45, 0.02);
  EXPECT_EQ(system.ParticleCount(), 5) << "those older than a second are gone";
  Step(10, 0.02);
  EXPECT_EQ(system.ParticleCount(), 0);
  // The system counts as alive without a single particle, since a looping one may emit again. Only
  // Stop ends that.
  EXPECT_TRUE(system.IsAlive()) << "a looping system goes on";
  system.Stop();
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, GravityLimitAndDragShapeTheFlight) {
  struct Case {
    const char* what;
    float gravity, limit, dampen, drag;
    float speed;  // after half a second, from 10 up
  };
  // A limit of 0 means no limit, as the "free" row shows. With a dampen of 1, a speed over the
  // limit drops straight to it. With 0.5, the excess of 6 is halved in each of the 25 steps, which
  // leaves almost nothing. A drag of 2 multiplies the speed by 1 - 2 * 0.02 = 0.96 in each step,
  // which ends near 3.6.
  const Case cases[] = {
      {"free", 0, 0, 1, 0, 10},
      {"falling", 1, 0, 1, 0, 10 - 9.81f * 0.5f},
      {"limited", 0, 4, 1, 0, 4},
      {"half damped", 0, 4, 0.5f, 0, 4 + 6 * std::pow(0.5f, 25.0f)},
      {"dragged", 0, 0, 1, 2, 10 * std::pow(1 - 2 * 0.02f, 25.0f)},
  };
  for (const Case& c : cases) {
    ParticleSystem& system = Emitter(c.what);
    system.gravityModifier = c.gravity;
    system.limitVelocity = c.limit;
    system.dampen = c.dampen;
    system.drag = c.drag;
    Particle p;
    p.velocity = {0, 10, 0};
    p.remainingLifetime = p.startLifetime = 5;
    system.SetParticles({p});
    // 25 steps of 0.02 s are the half second that the table is worked out for, and they take 0.5
    // from the lifetime of 5.
    for (int i = 0; i < 25; ++i) system.Step(0.02f);
    const auto particles = system.GetParticles();
    ASSERT_EQ(particles.size(), 1u) << c.what;
    EXPECT_NEAR(particles[0].velocity.y, c.speed, 2e-3f) << c.what;
    EXPECT_NEAR(particles[0].remainingLifetime, 4.5f, 1e-4f) << c.what;
  }
}

TEST_F(Particles, ManualAdvanceSuspendsTheClockUntilPlay) {
  ParticleSystem& system = Emitter();
  system.startLifetime = {5, 5};
  system.burstCount = 5;
  // The burst comes at the start of the run, so all five particles exist after this, and the later
  // counts show that it is not repeated.
  system.Simulate(0.5f);
  EXPECT_EQ(system.ParticleCount(), 5);
  // A whole second passes on the game clock, and the system's own time must not move.
  Step(20, 0.05);
  EXPECT_FLOAT_EQ(system.Time(), 0.5f) << "simulated by hand, it waits";
  system.Play();
  Step(10, 0.05);
  EXPECT_NEAR(system.Time(), 1, 1e-4f) << "and goes on from there once played";
  EXPECT_EQ(system.ParticleCount(), 5);
  system.Pause();
  Step(10, 0.05);
  EXPECT_TRUE(system.IsPaused());
  EXPECT_NEAR(system.Time(), 1, 1e-4f);
  // The particles have lived 1 s of their 5, and the half second spent paused is not counted.
  EXPECT_NEAR(system.GetParticles()[0].remainingLifetime, 4, 1e-3f) << "nor do paused particles age";
  Time::SetTimeScale(0);
  system.useUnscaledTime = true;
  system.Play();
  // Five steps of 0.05 s add 0.25 s to the time of 1.
  Step(5, 0.05);
  EXPECT_NEAR(system.Time(), 1.25f, 1e-4f) << "an unscaled system runs on a stopped clock";
  Time::SetTimeScale(1);
}

TEST_F(Particles, RefusesToSimulateATimeWithoutEndAndEmitsNothingBelowACapOfZero) {
  ParticleSystem& system = Emitter();
  // Very long finite times are refused just like endless ones, and before anything has moved, so
  // the system's time is still 0 afterwards.
  for (const float seconds : {INFINITY, NAN, 1e9f, 2147483648.0f}) {
    EXPECT_THAT(test::ErrorOf([&] { system.Simulate(seconds); }), testing::HasSubstr("cannot simulate")) << seconds;
  }
  EXPECT_EQ(system.Time(), 0);

  system.maxParticles = -1;
  system.Emit(5);
  EXPECT_EQ(system.ParticleCount(), 0) << "a cap below 0 holds none";
}

TEST_F(Particles, SubEmittersFireWhereParticlesDie) {
  ParticleSystem& rocket = Emitter("Rocket");
  ParticleSystem& bang = Emitter("Bang");
  bang.simulationSpace = ParticleSystemSimulationSpace::World;
  // Stopping ends the system's own emission, but it must still take the particles that the rocket
  // sends.
  bang.Stop();
  rocket.GetTransform().SetPosition({5, 0, 0});
  rocket.startSpeed = {10, 10};
  // Each dying rocket particle asks for 3, so the two of them make 6.
  rocket.subEmitters.push_back({bang, ParticleSystemSubEmitterType::Death, 3});
  rocket.Emit(2);
  EXPECT_EQ(rocket.ParticleCount(), 2);
  // 1.2 s is past the rocket particles' 1.01 s, but too short for the ones born at their death to
  // be gone as well.
  Step(60, 0.02);
  EXPECT_EQ(rocket.ParticleCount(), 0);
  ASSERT_EQ(bang.ParticleCount(), 6);
  EXPECT_NEAR(bang.GetParticles()[0].position.y, 10, 0.5f) << "up ten units a second, for a second";
  EXPECT_NEAR(bang.GetParticles()[0].position.x, 5, 1e-3f) << "in the world, where the rocket was";
}

TEST_F(Particles, ParticlesBounceOffPlanesAndRaiseTheCollisionSubEmitters) {
  ParticleSystem& rain = Emitter("Rain");
  ParticleSystem& splash = Emitter("Splash");
  splash.simulationSpace = ParticleSystemSimulationSpace::World;
  splash.Stop();
  rain.GetTransform().SetPosition({2, 0, 0});
  SceneObject& floor = SceneObject::Create("Floor");
  floor.GetTransform().SetPosition({0, -1, 0});
  // The plane reaches beyond the object's own place: the floor stands at x = 0, while the rain
  // falls at x = 2 and still meets it.
  rain.collisionPlanes.push_back(floor.GetTransform());
  rain.bounce = 0.5f;
  rain.lifetimeLoss = 0.2f;
  rain.subEmitters.push_back({splash, ParticleSystemSubEmitterType::Collision, 2});
  // One falls onto the floor from above it; one already lies below it and passes on.
  Particle above, below;
  above.velocity = below.velocity = {0, -10, 0};
  above.remainingLifetime = above.startLifetime = below.remainingLifetime = below.startLifetime = 5;
  below.position = {0, -3, 0};
  rain.SetParticles({above, below});
  // In 0.14 s a speed of 10 covers 1.4 units. The upper particle meets the floor at y = -1 after
  // 0.1 s, turns round at half its speed and rises again for the rest of the time.
  for (int i = 0; i < 7; ++i) rain.Step(0.02f);
  const std::vector<Particle> after = rain.GetParticles();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NEAR(after[0].velocity.y, 5, 1e-3f) << "half its speed kept, now upwards";
  EXPECT_GT(after[0].position.y, -1) << "back above the floor";
  // The loss is a share of the full lifetime, 0.2 * 5 = 1, on top of the 0.14 s that have passed.
  EXPECT_NEAR(after[0].remainingLifetime, 5 - 0.14f - 1, 1e-3f) << "a fifth of its lifetime lost in the strike";
  EXPECT_NEAR(after[1].velocity.y, -10, 1e-3f);
  // This particle goes from -3 to about -4.4 without being turned back.
  EXPECT_LT(after[1].position.y, -4);
  // One strike gives 2, so the particle below the floor has raised none.
  ASSERT_EQ(splash.ParticleCount(), 2);
  const Vector3 struck = splash.GetParticles()[0].position;
  // The rain keeps its positions in its own space, so the place of the strike, x = 0 there, has to
  // be turned into x = 2 for the splash.
  EXPECT_NEAR(struck.x, 2, 1e-4f) << "where it struck, in the world";
  EXPECT_NEAR(struck.y, -1, 1e-4f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
  for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
    ParticleSystem& system = Emitter();
    system.simulationSpace = space;
    system.Emit(1);
    // The emitter moves only after the birth. In both spaces the stored position stays 0, but what
    // it means differs: in local space the particle is carried along to x = 3, in world space it
    // stays at 0.
    system.GetTransform().SetPosition({3, 0, 0});
    const float x = system.GetParticles()[0].position.x;
    EXPECT_EQ(x, 0) << "kept where it was born in its own space";
    const Vector3 world = space == ParticleSystemSimulationSpace::World
                              ? Vector3{x, 0, 0}
                              : system.GetTransform().TransformPoint({x, 0, 0});
    EXPECT_EQ(world.x, space == ParticleSystemSimulationSpace::World ? 0 : 3);
  }
}

TEST_F(Particles, WindZonesPushThoseThatFeelThem) {
  SceneObject& breeze = SceneObject::Create("Breeze");
  breeze.GetTransform().SetEulerAngles({0, 90, 0});  // blowing along +x
  breeze.AddComponent<WindZone>().windMain = 2;
  SceneObject& gust = SceneObject::Create("Gust");
  gust.GetTransform().SetPosition({0, 0, 10});
  auto& zone = gust.AddComponent<WindZone>();
  zone.mode = WindZoneMode::Spherical;
  // The gust stands at z = 10 and reaches 4 units. A particle at the origin is out of its reach,
  // while one at z = 8 is 2 units from the centre and is pushed towards -z.
  zone.radius = 4;
  zone.windMain = 8;
  struct Case {
    float feel;
    Vector3 at;
    Vector3 speed;  // after half a second
  };
  // A wind of 2 for half a second gives a speed of 1, scaled by how much the system feels it: 0.5
  // gives 0.5 and 0 gives nothing.
  for (const Case c :
       {Case{1, {}, {1, 0, 0}}, Case{0, {}, {}}, Case{0.5f, {}, {0.5f, 0, 0}}, Case{1, {0, 0, 8}, {1, 0, -1}}}) {
    ParticleSystem& system = Emitter();
    system.simulationSpace = ParticleSystemSimulationSpace::World;
    system.externalForces = c.feel;
    Particle p;
    p.position = c.at;
    p.remainingLifetime = p.startLifetime = 5;
    system.SetParticles({p});
    for (int i = 0; i < 25; ++i) system.Step(0.02f);
    const Vector3 speed = system.GetParticles()[0].velocity;
    // Where the gust pushes, the breeze has also moved the particle a little across it.
    EXPECT_NEAR(speed.x, c.speed.x, c.speed.z != 0 ? 0.1f : 1e-3f) << c.feel;
    EXPECT_NEAR(speed.y, c.speed.y, 1e-3f) << c.feel;
    // The -1 in the table only marks the case that the gust reaches. Its push is checked by
    // direction and a least size, not by an exact value.
    if (c.speed.z != 0) {
      EXPECT_LT(speed.z, -0.5f) << "pushed away from the gust's centre";
    } else {
      EXPECT_NEAR(speed.z, 0, 1e-3f);
    }
  }
}

TEST_F(Particles, TrailsBakeIntoAMeshForACamera) {
  ParticleSystem& system = Emitter();
  system.trails = true;
  system.trailLifetime = 0.4f;
  system.trailWidth = 0.2f;
  system.startSpeed = {5, 5};
  system.startLifetime = {5, 5};
  system.Emit(1);
  // After 0.6 s at 5 units a second the particle is 3 units up, and the trail keeps the last 0.4
  // s, about 2 units of that.
  for (int i = 0; i < 30; ++i) system.Step(0.02f);
  auto& renderer = system.GetSceneObject().AddComponent<ParticleSystemRenderer>();
  SceneObject& eye = SceneObject::Create("Eye");
  eye.GetTransform().SetPosition({0, 0, -10});
  const auto& camera = eye.AddComponent<Camera>();
  const Ref<Mesh> mesh = New<Mesh>();
  renderer.BakeTrailsMesh(*mesh, camera);
  ASSERT_EQ(mesh->VertexCount(), 2 * ParticleSystem::kTrailPoints) << "two edges at every sample";
  // Two neighbouring samples span a quad of two triangles, which takes 6 indices, and there is one
  // quad fewer than there are samples.
  EXPECT_EQ(mesh->GetTriangles().size(), 6u * (ParticleSystem::kTrailPoints - 1));
  // The ribbon runs down the particle's path, and its width lies across it, facing the camera.
  const Vector3 newest = mesh->Vertices()[1] - mesh->Vertices()[0];
  EXPECT_NEAR(newest.Magnitude(), 0.2f, 1e-4f);
  EXPECT_NEAR(newest.y, 0, 1e-4f);
  EXPECT_NEAR(newest.z, 0, 1e-4f);
  EXPECT_GT(mesh->Vertices()[0].y, mesh->Vertices().back().y) << "from the newest sample back along the way up";

  system.trails = false;
  // Baking without trails must empty the mesh rather than leave the earlier ribbon in it.
  renderer.BakeTrailsMesh(*mesh, camera);
  EXPECT_EQ(mesh->VertexCount(), 0);
}

TEST_F(Particles, ABadOrOverfullListIsCutDown) {
  ParticleSystem& system = Emitter();
  system.maxParticles = 3;
  Particle good, bad, ageless;
  bad.position = {std::nanf(""), 0, 0};
  ageless.remainingLifetime = INFINITY;
  system.SetParticles({good, bad, ageless, good, good});
  // The list is cut to the cap before the bad ones are dropped: good, bad and ageless are kept and
  // one of them survives. The other way round, three good ones would remain.
  EXPECT_EQ(system.ParticleCount(), 1) << "the three allowed, less the two that are not finite";
  // Ten are asked for, but the cap leaves room for two more.
  system.Emit(10);
  EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(Particles, AParticleFileIsATemplate) {
  data.Write("Resources/Fx/smoke.particles.json", R"({
    "system": {"rateOverTime": 5, "startLifetime": {"min": 1, "max": 2}, "simulationSpace": "World"},
    "renderer": {"renderMode": "Billboard"}})");
  // An unknown key makes the whole file fail, and the logged error names the key.
  data.Write("Resources/Fx/broken.particles.json", R"({"system": {"sparkle": 1}})");
  const Ref<SceneObject> smoke = Resources::Load<SceneObject>("Fx/smoke");
  ASSERT_TRUE(smoke);
  // The loaded object is only the pattern, so it is a copy that runs on the game clock.
  SceneObject& copy = Instantiate(*smoke);
  ASSERT_TRUE(copy.GetComponent<ParticleSystemRenderer>());
  const Handle<ParticleSystem> system = copy.GetComponent<ParticleSystem>();
  EXPECT_EQ(system->startLifetime.max, 2);
  EXPECT_EQ(system->simulationSpace, ParticleSystemSimulationSpace::World);
  // Five a second for one second make 5. None has died yet, since the shortest lifetime is 1 s.
  Step(10, 0.1);
  EXPECT_EQ(system->ParticleCount(), 5);

  EXPECT_FALSE(Resources::Load<SceneObject>("Fx/broken"));
  EXPECT_EQ(TakeError("sparkle"), 1);
}

}  // namespace
}  // namespace engine
