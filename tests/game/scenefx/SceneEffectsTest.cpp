/*
 * Builds small scenes in code and checks the scene effects by what they leave behind: active
 * flags, positions, velocities, log-free counts and pixels. Objects that read their surroundings
 * on waking are made inactive, given their components and references, and then activated. After
 * that a test either calls the effect directly, as with the chain, the animal and the visibility
 * check, or steps game time and looks at the result. The last test goes through a rendering
 * fixture, because its result is a picture.
 */
#include "game/scenefx/SceneEffects.h"

#include <gmock/gmock.h>

#include "engine/anim/WindZone.h"
#include "engine/base/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "luahost/LuaTransformHelper.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::SceneObject;
using engine::Vector3;

class SceneEffects : public test::ClientTest {
 protected:
  /// A chain of `links` nested links below its start, each with a body, and an end with a joint.
  ChainCreator& Chain(int links) {
    // The object stays inactive until both ends are assigned, because activation is what fills
    // allItems: the tests find the links there before they call Init.
    SceneObject& object = SceneObject::Create("Chain");
    object.SetActive(false);
    SceneObject& start = SceneObject::Create("Start", object.GetTransform());
    engine::Transform* parent = &start.GetTransform();
    // Each link becomes the parent of the next, so the links form one line of descent and not a
    // row of siblings. With no links the loop leaves the start without children.
    for (int i = 0; i < links; ++i) {
      SceneObject& link = SceneObject::Create("Link" + std::to_string(i), engine::Handle<engine::Transform>(parent));
      link.AddComponent<engine::Rigidbody>().isKinematic = true;
      parent = &link.GetTransform();
    }
    SceneObject& end = SceneObject::Create("End", object.GetTransform());
    end.AddComponent<engine::Rigidbody>().isKinematic = true;
    end.AddComponent<engine::CharacterJoint>();
    auto& chain = object.AddComponent<ChainCreator>();
    chain.start = start.GetTransform();
    chain.end = end.GetTransform();
    object.SetActive(true);
    return chain;
  }

  // Gives one digit for each link, in the order of allItems. ActiveSelf is a link's own flag, so a
  // link that is on still reads 1 below a parent that is off.
  static std::string Active(const ChainCreator& chain) {
    std::string active;
    for (const auto& link : chain.allItems) active += link->GetSceneObject().ActiveSelf() ? '1' : '0';
    return active;
  }
};

TEST_F(SceneEffects, AChainShowsTheLinksThatItsDistanceNeedsAndJoinsTheEndToTheLast) {
  ChainCreator& chain = Chain(10);
  ASSERT_EQ(chain.allItems.size(), 10u);
  chain.Init(8);
  EXPECT_EQ(Active(chain), "1110000000");
  EXPECT_EQ(chain.endJoint->GetConnectedBody(), chain.allItems[2]->GetComponent<engine::Rigidbody>());

  // Switching a link off by hand makes a second run of Init visible: had it worked through the
  // links again for the same distance, the first one would be back on.
  chain.allItems[0]->GetSceneObject().SetActive(false);
  chain.Init(8);
  EXPECT_EQ(Active(chain), "0110000000") << "the same distance changes nothing";

  chain.Init(1);
  EXPECT_EQ(Active(chain), "1000000000") << "too short a distance still shows one link";
  EXPECT_EQ(chain.endJoint->GetConnectedBody(), chain.allItems[0]->GetComponent<engine::Rigidbody>());

  // A distance of 100 is more than ten links can cover. The end is then placed at 20, which is 2
  // units for each of the ten links.
  chain.Init(100);
  EXPECT_EQ(chain.end->LocalPosition().x, 20) << "too few links: the end waits where they stop";

  // An empty chain has no last link to join the end to, and Init must still return.
  ChainCreator& bare = Chain(0);
  bare.Init(8);
  EXPECT_TRUE(bare.allItems.empty());
}

TEST_F(SceneEffects, AChainLineShootsToItsTargetAndStopsOnIt) {
  // The line is a child of this object, and nothing else tells the effect where to shoot: start,
  // end and speed say nothing of the target.
  SceneObject& holder = SceneObject::Create("Target");
  holder.AddComponent<::LuaTransformHelper>();
  holder.GetTransform().SetPosition({3, 0, 0});
  SceneObject& object = SceneObject::Create("Line", holder.GetTransform());
  object.SetActive(false);
  object.AddComponent<engine::LineRenderer>().SetPositionCount(2);
  SceneObject& start = SceneObject::Create("From");
  SceneObject& end = SceneObject::Create("To");
  auto& effect = object.AddComponent<ChainEffect>();
  effect.start = start.GetTransform();
  effect.end = end.GetTransform();
  effect.speed = 10;
  object.SetActive(true);
  // At 10 units a second the 3 units take about 0.3 s. The first look, at 0.2 s, finds the end
  // under way, and the second, at 0.5 s, finds it arrived and resting exactly on the target.
  StepSeconds(0.2);
  EXPECT_FALSE(effect.stop);
  EXPECT_GT(end.GetTransform().Position().x, 1);
  StepSeconds(0.3);
  EXPECT_TRUE(effect.stop);
  EXPECT_EQ(end.GetTransform().Position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(object.GetComponent<engine::LineRenderer>()->GetPosition(1), (Vector3{3, 0, 0}));
}

TEST_F(SceneEffects, AnAnimalWithTheDefaultRatesRunsOrEatsAndNeverIdles) {
  SceneObject& object = SceneObject::Create("Deer");
  object.AddComponent<engine::Animator>();
  auto& animal = object.AddComponent<Animal>();
  // A fixed seed makes the 500 choices the same in each run, so the share checked below cannot
  // fail by chance.
  engine::Random::Seed(7);
  int runs = 0, eats = 0, idles = 0;
  for (int choice = 0; choice < 500; ++choice) {
    // The name is cleared first so that a choice which sets none is counted as idle and not as a
    // repeat of the choice before it.
    animal.curAnimName.clear();
    animal.ChooseState();
    (animal.curAnimName == "run" ? runs : animal.curAnimName == "eat" ? eats : idles) += 1;
    EXPECT_EQ(animal.isMove, animal.curAnimName == "run");
  }
  EXPECT_EQ(idles, 0);
  // A share of 0.8 is 400 runs, and the tolerance allows 370 to 430. The standard deviation for
  // 500 choices is about 9 runs, so the band is more than three of them wide on either side.
  EXPECT_NEAR(runs / 500.0, 0.8, 0.06);
  EXPECT_EQ(runs + eats, 500);
}

TEST_F(SceneEffects, VisibilityDepthAndCoins) {
  SceneObject& eye = SceneObject::Create("Eye");
  // The camera is in place before the object wakes, so the depth component finds it on activation.
  eye.SetActive(false);
  auto& camera = eye.AddComponent<engine::Camera>();
  eye.AddComponent<SetCameraDepthTextureMode>();
  eye.SetActive(true);
  EXPECT_TRUE(camera.depthTexture);

  SceneObject& box = SceneObject::Create("Box");
  box.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Cube");
  auto& renderer = box.AddComponent<engine::MeshRenderer>();
  // The eye stands at the origin and looks along positive z. The three places are straight ahead,
  // behind, and so far to the side that the box lies almost 89 degrees off the view axis.
  for (const auto& [at, seen] :
       {std::pair{Vector3{0, 0, 10}, true}, {Vector3{0, 0, -10}, false}, {Vector3{500, 0, 10}, false}}) {
    box.GetTransform().SetPosition(at);
    EXPECT_EQ(RendererInCamaera::IsVisibleFrom(renderer, camera), seen) << at.x << "," << at.z;
  }

  SceneObject& coin = SceneObject::Create("Coin");
  // Gravity would pull a thrown coin away from the exact position that is compared at the end.
  coin.AddComponent<engine::Rigidbody>().useGravity = false;
  SceneObject& fountain = SceneObject::Create("Fountain");
  fountain.SetActive(false);
  fountain.AddComponent<CreateMoney>().money = coin;
  fountain.SetActive(true);
  StepSeconds(2.1);
  // Thrown coins become children of the fountain. The coin they are copied from stands outside it
  // and is not counted.
  ASSERT_EQ(fountain.GetTransform().ChildCount(), 2);
  const engine::Transform& thrown = fountain.GetTransform().GetChild(0);
  EXPECT_EQ(thrown.LocalPosition(), (Vector3{-165.4f, 109, 271}));
}

TEST_F(SceneEffects, WindThatPushesItsParticlePushesTheBody) {
  // The calm pass comes first, before a wind zone has existed, and shows that the body does not
  // move by itself.
  for (const bool windy : {false, true}) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.SetActive(false);
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    crate.AddComponent<engine::ParticleSystem>();
    auto& wind = crate.AddComponent<RigidbodyParticleWind>();
    crate.SetActive(true);
    engine::Handle<SceneObject> zone;
    if (windy) {
      zone = SceneObject::Create("Wind");
      zone->GetTransform().SetForward({1, 0, 0});
      // A wind of 4 along x, acting for 0.5 s, gives a speed of about 4 x 0.5 = 2.
      zone->AddComponent<engine::WindZone>().windMain = 4;
    }
    StepSeconds(0.5);
    ASSERT_TRUE(wind.particlesSystem);
    const std::vector<engine::Particle> particles = wind.particlesSystem->GetParticles();
    ASSERT_EQ(particles.size(), 1u) << "one still particle, for good";
    const Vector3 speed = body.GetVelocity();
    if (windy) {
      EXPECT_NEAR(speed.x, 2, 0.5f) << "half a second of the wind's push";
      EXPECT_LT(engine::Distance(particles[0].position, crate.GetTransform().Position()), 0.2f)
          << "the particle keeps to the body";
    } else {
      EXPECT_EQ(speed, Vector3{});
    }
    // The crate and the zone are removed, and a frame is run, so that nothing of one pass is left
    // in the next.
    engine::Destroy(crate);
    if (zone) engine::Destroy(*zone);
    Step();
  }
}

/// Draws off screen.
class ColourPass : public test::RenderTest {};

TEST_F(ColourPass, TheCamerasPictureIsDrawnThroughTheMaterial) {
  // The camera clears to pure red and there is nothing else in view, so the middle pixel is the
  // cleared colour after the pass.
  engine::Camera& camera = MakeCamera({1, 0, 0, 1});
  auto& pass = camera.GetSceneObject().AddComponent<UserLut>();
  Step();
  EXPECT_EQ(Middle(), (engine::Color32{255, 0, 0, 255})) << "without a material the picture passes as it is";
  // The shader reads the picture as bgra, which swaps red and blue: (255, 0, 0) comes out as (0,
  // 0, 255).
  pass.mat = engine::New<engine::Material>(engine::New<engine::Shader>("Swap", R"(#pragma texture _MainTex white
#pragma pass depthTest=always cull=off depthWrite=off
vec4 Fragment() { return texture(_MainTex, v_uv).bgra; }
)"));
  Step();
  EXPECT_EQ(Middle(), (engine::Color32{0, 0, 255, 255})) << "the picture, its red turned blue";
}

}  // namespace
}  // namespace vesk
