/*
 * Draws a particle trail off screen and reads one pixel to see which material was used. The
 * particle itself has no size, so any colour at that spot comes from the trail. The same renderer
 * is given two materials and then one, and the pixel's colour channels tell which of them drew it.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/render/RenderFixture.h"

namespace engine {
namespace {

class ParticleDrawing : public test::RenderTest {};

TEST_F(ParticleDrawing, TrailsDrawWithTheSecondMaterialOrElseTheFirst) {
  MakeCamera();
  SceneObject& object = SceneObject::Create("Comet");
  object.GetTransform().SetPosition({-20, 0, 0});
  auto& system = object.AddComponent<ParticleSystem>();
  system.rateOverTime = 0;
  system.trails = true;
  system.trailLifetime = 2;
  system.trailWidth = 6;
  // A particle too small to see leaves a broad trail along +x.
  Particle p;
  p.velocity = {20, 0, 0};
  p.startSize = 0;
  p.remainingLifetime = p.startLifetime = 10;
  system.SetParticles({p});
  // One second at 20 units a second takes the particle from x = -20 to 0. The trail keeps 2 s, so
  // it still covers the whole way.
  for (int i = 0; i < 20; ++i) system.Step(0.05f);
  auto& renderer = object.AddComponent<ParticleSystemRenderer>();
  const auto tinted = [](Color color) {
    Ref<Material> material = Material::Create("Particles/Alpha Blended");
    material->SetColor("_TintColor", color * 0.5f);
    return material;
  };
  struct Case {
    std::vector<Ref<Material>> materials;
    int channel;
  };
  // With red and green, the trail must be green, the second material. With blue alone, it falls
  // back to that one.
  for (const Case& row : {Case{{tinted({1, 0, 0, 1}), tinted({0, 1, 0, 1})}, 1}, Case{{tinted({0, 0, 1, 1})}, 2}}) {
    renderer.SetSharedMaterials(row.materials);
    Step();
    // A little left of the centre, where the trail lies, and clear of its very end.
    const Color32 pixel = Pixel(kWidth / 2 - 4, kHeight / 2);
    const int channels[] = {pixel.r, pixel.g, pixel.b};
    for (int channel = 0; channel < 3; ++channel) {
      if (channel == row.channel) {
        EXPECT_GT(channels[channel], 100) << row.materials.size() << " materials";
      } else {
        // Exactly 0 in the other channels shows that no other material and no background colour is
        // mixed in.
        EXPECT_EQ(channels[channel], 0) << row.materials.size() << " materials";
      }
    }
  }
}

}  // namespace
}  // namespace engine
