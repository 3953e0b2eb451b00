/*
 * Two benchmarks of per-frame effect work, each building a small scene and bringing it to a
 * settled state before measuring. The first counts the allocations of repeated trail bakes. The
 * second steps 500 shader animators through three closures that share one counter and one list of
 * animators: one value moving, every value moving, and none. The closure that moves everything is
 * the baseline for both ratios.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenefx/UIAnimatorShader.h"
#include "game/scenefx/UIParticleTrail.h"
#include "support/Bench.h"

using engine::SceneObject;

// Once its buffers have grown, baking a steady stream of trails allocates nothing.
BENCH(game, uiParticleTrail) {
  bench::Client client;
  SceneObject::Create("Eye").AddComponent<engine::Camera>();
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  SceneObject& sparks = SceneObject::Create("Sparks", canvas.GetTransform());
  sparks.AddComponent<engine::RectTransform>();
  auto& system = sparks.AddComponent<engine::ParticleSystem>();
  system.trails = true;
  system.rateOverTime = 100;
  system.startLifetime = {1, 1};
  sparks.AddComponent<engine::ParticleSystemRenderer>();
  auto& trail = sparks.AddComponent<vesk::UIParticleTrail>();
  // 100 steps of 0.02 s simulate two seconds. Particles live 1 s and are born at 100 a second, so
  // after the first second births and deaths balance at about 100 live ones, and the second second
  // runs at that full count.
  for (int frame = 0; frame < 100; ++frame) engine::FrameLoop::Step(0.02);
  bench::ReportCount("particle trail: allocations in 100 bakes of about 100 trails", bench::Allocations([&] {
                       for (int bake = 0; bake < 100; ++bake) trail.UpdateMesh();
                     }));
}

// An animator writes only what changed: a clip that moves one value costs a fraction of one that moves them all, and
// an idle one, which finds nothing changed in one look over its values, less still.
BENCH(game, shaderAnimator) {
  bench::Client client;
  constexpr int kCount = 500;
  std::vector<vesk::UIAnimator_Shader*> animators;
  for (int i = 0; i < kCount; ++i) {
    SceneObject& object = SceneObject::Create("Effect");
    object.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Quad");
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Create("Unlit/Color"));
    animators.push_back(&object.AddComponent<vesk::UIAnimator_Shader>());
  }
  engine::FrameLoop::Step(0.02);
  engine::FrameLoop::Step(0.02);
  float value = 0;
  const auto one = [&] {
    // The counter is shared with the closure below, so in whatever order the two run, the alpha
    // written here differs from the last one stepped. Without the increment the animator would
    // find nothing to write.
    value += 1;
    for (auto* animator : animators) {
      animator->m_Alpha = value;
      animator->Step();
    }
  };
  const auto all = [&] {
    value += 1;
    for (auto* animator : animators) {
      animator->m_MainTextureTiling_Offset = {value, value, value, value};
      animator->m_MainTextureUVSpeed = {value, value};
      animator->m_DiffuseAngle = animator->m_Alpha = animator->m_DistortionIntensity = value;
      animator->m_Dissolvability = value;
      animator->m_MainColor = animator->m_LerpColor = {value, value, value, 1};
      animator->m_MaskTextureTiling_Offset = animator->m_DistortionTextureTiling_Offset = {value, value, value, value};
      animator->m_DissolutionTextureTiling_Offset = {value, value, value, value};
      animator->m_MaskTextureUVSpeed = animator->m_DissolutionTextureUVSpeed = {value, value};
      animator->Step();
    }
  };
  bench::Report("shader animator: 500 steps with one value moving", bench::TimeBoth(one, all), "s",
                "500 steps with every value moving", bench::AtMost(0.5));
  // Both closures above end by stepping each animator, so the fields found here have already been
  // written and these steps measure the look over the values alone.
  const auto idle = [&] {
    for (auto* animator : animators) animator->Step();
  };
  bench::Report("shader animator: 500 idle steps", bench::TimeBoth(idle, all), "s", "500 steps with every value moving",
                bench::AtMost(0.3));
}
