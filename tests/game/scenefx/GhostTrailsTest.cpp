/*
 * Checks the trails of fading copies that a moving sprite or skinned model leaves behind. A test
 * moves the object one unit a frame with Walk and counts the live copies with Count, at moments
 * chosen from the interval and the duration. Copies are separate objects with their own renderer,
 * so their sprite, scale, shader and fading can be read directly.
 */
#include "game/scenefx/GhostTrails.h"

#include <gmock/gmock.h>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::SceneObject;
using engine::Vector3;

class GhostTrails : public test::ClientTest {
 protected:
  void TearDown() override { engine::Time::SetTimeScale(1); }

  template <class T>
  static size_t Count() {
    return SceneObject::FindObjectsOfType<T>().size();
  }

  /// Steps `frames` frames, moving the object by one unit in each while `moving`.
  void Walk(SceneObject& object, int frames, bool moving = true) {
    for (int frame = 0; frame < frames; ++frame) {
      // The object is moved before the step, so that the component sees a new position in that
      // very frame.
      if (moving) object.GetTransform().SetPosition(object.GetTransform().Position() + Vector3{1, 0, 0});
      Step();
    }
  }
};

TEST_F(GhostTrails, AMovingSpriteLeavesFadingCopiesAtItsIntervalAndAStillOneNone) {
  SceneObject& figure = SceneObject::Create("Figure");
  auto& sprite = figure.AddComponent<engine::SpriteRenderer>();
  const auto texture = engine::New<engine::Texture>(4, 4);
  sprite.sprite = engine::Sprite::Create(*texture);
  figure.GetTransform().SetLocalScale({2, 2, 1});
  auto& shadow = figure.AddComponent<GhostShadow2D>();
  shadow.interval = 0.1f;
  shadow.duration = 1;
  Step();
  // 0.5 s at an interval of 0.1 s makes about five copies. The range of 4 to 6 allows for rounding
  // at either end.
  Walk(figure, 25);  // half a second, a frame a unit
  EXPECT_THAT(Count<GhostItem2D>(), testing::AllOf(testing::Ge(4u), testing::Le(6u))) << "one a tenth of a second";
  const auto items = SceneObject::FindObjectsOfType<GhostItem2D>();
  const auto& copy = *items.front()->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(copy.sprite, sprite.sprite);
  EXPECT_EQ(copy.sortingOrder, 1);
  EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2, 2, 1}));
  EXPECT_LT(copy.color.a, 0.7f) << "fading";

  const size_t made = Count<GhostItem2D>();
  // 0.4 s of rest keeps the oldest copy under its duration of 1 s, so an unchanged count means
  // that none was added and none had ended.
  Walk(figure, 20, false);
  EXPECT_EQ(Count<GhostItem2D>(), made) << "standing still leaves none";
  // With these 0.8 s the object has rested for 1.2 s, longer than the youngest copy can last.
  Walk(figure, 40, false);
  EXPECT_EQ(Count<GhostItem2D>(), 0u) << "each ends after its second";
}

TEST_F(GhostTrails, AModelLeavesACopyPerSkinnedRendererAndStoppedTimeMakesNoneAndEndsNone) {
  SceneObject& model = SceneObject::Create("Model");
  for (int part = 0; part < 3; ++part) {
    SceneObject& piece = SceneObject::Create("Part", model.GetTransform());
    auto& skinned = piece.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = engine::Mesh::Primitive("Cube");
    auto material = engine::Material::Create("Lit/Diffuse");
    material->SetColor("_RimColor", {1, 1, 1, 1});
    skinned.SetSharedMaterial(material);
  }
  auto& shadow = model.AddComponent<GhostShadow3D>();
  shadow.interval = 1;
  shadow.Intension = 0.5f;
  Step();
  // 55 frames are 1.1 s, one interval of 1 s, and each of the three renderers leaves one copy.
  Walk(model, 55);
  ASSERT_EQ(Count<GhostItem3D>(), 3u) << "the first set after a second";
  const auto item = SceneObject::FindObjectsOfType<GhostItem3D>().front();
  const engine::Ref<engine::Material> ghost = item->meshRenderer->SharedMaterial();
  EXPECT_EQ(ghost->GetShader(), engine::Shader::Find("pz/Xray"));
  EXPECT_EQ(ghost->GetFloat("_Intension"), 0.5f);
  EXPECT_EQ(item->GetComponent<engine::MeshFilter>()->mesh->Vertices().size(),
            engine::Mesh::Primitive("Cube")->Vertices().size());

  engine::Time::SetTimeScale(0);
  const float rim = ghost->GetColor("_RimColor").a;
  // The model keeps moving, so it is the stopped clock and not a lack of movement that prevents
  // new copies.
  Walk(model, 200);
  EXPECT_EQ(Count<GhostItem3D>(), 3u) << "none made, none ended";
  EXPECT_LT(ghost->GetColor("_RimColor").a, rim) << "yet they keep fading";
  engine::Time::SetTimeScale(1);
  // Another 1.2 s of scaled time brings the second set. A total of 6 also shows that the first set
  // is still there.
  Walk(model, 60);
  EXPECT_EQ(Count<GhostItem3D>(), 6u) << "a second set after a second";
}

}  // namespace
}  // namespace vesk
