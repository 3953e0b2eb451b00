/*
 * Checks that particle trails are baked into a mesh which the UI graphic then draws in place of
 * the particle system's own renderer. A helper builds a canvas, a camera and an emitting system
 * with trails; the tests step time and compare the graphic's vertices, texture and material with
 * the baked mesh. Baking depends on a camera, and the trail's mesh exists while the component is
 * enabled.
 */
#include "game/scenefx/UIParticleTrail.h"

#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::SceneObject;

class ParticleTrail : public test::ClientTest {
 protected:
  /// A canvas, a camera that draws every layer, and under the canvas a system of trailed sparks drawn by the trail.
  UIParticleTrail& Make(bool emitting = true) {
    // Baking the trails needs a camera; one of the tests destroys this one to see the failure.
    SceneObject::Create("Eye").AddComponent<engine::Camera>();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& sparks = SceneObject::Create("Sparks", canvas.GetTransform());
    // The system is set up while inactive, so the trail wakes with the system and its renderer
    // already beside it.
    sparks.SetActive(false);
    sparks.AddComponent<engine::RectTransform>();
    auto& system = sparks.AddComponent<engine::ParticleSystem>();
    system.trails = true;
    // At 50 a second, half a second gives about 25 sparks. A rate of 0 gives none, and so an empty
    // mesh.
    system.rateOverTime = emitting ? 50 : 0;
    system.startSpeed = {40, 40};
    sparks.AddComponent<engine::ParticleSystemRenderer>();
    auto& trail = sparks.AddComponent<UIParticleTrail>();
    sparks.SetActive(true);
    return trail;
  }
};

TEST_F(ParticleTrail, TheTrailsAreBakedIntoTheGraphicAndTheSystemsRendererIsSwitchedOff) {
  UIParticleTrail& trail = Make();
  StepSeconds(0.5);
  ASSERT_TRUE(trail.renderer);
  EXPECT_FALSE(trail.renderer->Enabled());
  EXPECT_FALSE(trail.raycastTarget);
  EXPECT_GT(trail.Mesh().CurrentVertCount(), 0);
  // The graphic takes over the baked vertices one for one.
  EXPECT_EQ(trail.Mesh().CurrentVertCount(), static_cast<int>(trail.mesh->Vertices().size()));
  EXPECT_EQ(&trail.MainTexture(), &engine::Texture::White()) << "white without a texture";

  const auto texture = engine::New<engine::Texture>(2, 2);
  auto material = engine::Material::Create("Particles/Alpha Blended");
  material->SetTexture(engine::kMainTexture, texture);
  // The second material is the one for trails. The texture is on that one alone, so finding it
  // proves which of the two was chosen.
  trail.renderer->SetSharedMaterials({engine::Material::Create("Particles/Alpha Blended"), material});
  Step();
  EXPECT_EQ(&trail.MainTexture(), texture.Get()) << "the trail material's texture";
  EXPECT_EQ(&trail.MaterialForRendering(), material.Get()) << "drawn with the trail material";
  EXPECT_FALSE(trail.GetMaterial()) << "which leaves the graphic's own as it was";

  // Disabling lets go of the mesh at once, and enabling must make a new one for the next frame to
  // fill.
  trail.SetEnabled(false);
  EXPECT_FALSE(trail.mesh);
  trail.SetEnabled(true);
  Step();
  EXPECT_GT(trail.Mesh().CurrentVertCount(), 0);
}

TEST_F(ParticleTrail, WithoutParticlesTheMeshIsEmptyAndWithoutACameraTheFailureIsLogged) {
  UIParticleTrail& trail = Make(false);
  StepSeconds(0.2);
  EXPECT_EQ(trail.Mesh().CurrentVertCount(), 0);
  EXPECT_TRUE(UIParticleTrail::InLayer(1 << 5, 5));
  EXPECT_FALSE(UIParticleTrail::InLayer(1 << 5, 4));
  // These layers lie outside the 32 bits of the mask, where a plain shift would be undefined, and
  // must count as not in it.
  for (const int layer : {-1, 32, INT32_MIN}) EXPECT_FALSE(UIParticleTrail::InLayer(1 << 5, layer)) << layer;

  Destroy(SceneObject::Find("Eye"));
  Step();
  // TakeError removes what it counts, so the second check sees just the errors of the second
  // frame. A frame may log more than one, hence the lower bound.
  EXPECT_GE(TakeError("the particle trail of Sparks has no camera to bake with"), 1);
  Step();
  EXPECT_GE(TakeError("the particle trail of Sparks has no camera to bake with"), 1) << "and the frames go on";
}

TEST_F(ParticleTrail, TheTrailsComeInTheGraphicsOwnSpaceWhereverTheSystemSimulates) {
  UIParticleTrail& trail = Make();
  engine::ParticleSystem& system = *trail.m_ParticleSystem;
  engine::Transform& sparks = trail.GetTransform();
  // The graphic is moved and turned far from the origin, so vertices left in world space would lie
  // about 360 units out.
  sparks.SetPosition({300, 200, 0});
  sparks.SetRotation(engine::Quaternion::Euler({0, 0, 90}));
  // At a speed of 2 for at most 1 s a spark travels no more than 2 units, well inside the bound of
  // 10.
  system.startSpeed = {2, 2};
  system.startLifetime = {1, 1};
  for (const auto space :
       {engine::ParticleSystemSimulationSpace::Local, engine::ParticleSystemSimulationSpace::World}) {
    system.simulationSpace = space;
    // Particles from the former simulation space are dropped so that they do not mix with the new
    // ones.
    system.Clear();
    StepSeconds(0.5);
    // An empty mesh would leave the farthest distance at 0 and let the check below pass without
    // testing anything.
    ASSERT_FALSE(trail.mesh->Vertices().empty());
    float farthest = 0;
    for (const engine::Vector3& vertex : trail.mesh->Vertices()) farthest = std::max(farthest, vertex.Magnitude());
    EXPECT_LT(farthest, 10) << "near the graphic's origin, not at the system's place in the world";
  }
}

}  // namespace
}  // namespace vesk
