#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/view/PlayerLuaViewHelper.h"

namespace vesk {
namespace {

using engine::Color;
using engine::Color32;

/// A round unit in the middle of the picture, drawn with the role shaders over a sky-blue background.
class RoleLooks : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeCamera(kSky, false);
    engine::SceneObject& root = engine::SceneObject::Create("hero");
    engine::SceneObject& skinObject = engine::SceneObject::Create("skin", root.GetTransform());
    skinObject.GetTransform().SetLocalScale({5, 5, 5});
    skin = &skinObject.AddComponent<engine::SkinnedMeshRenderer>();
    // The built-in sphere winds its faces the other way round from models, whose outside faces are clockwise: turn
    // them, so that the outline, drawn from behind, sits behind the body as it does on a real unit.
    skin->sharedMesh = engine::Mesh::Primitive("Sphere")->Clone();
    std::vector<int32_t> triangles = skin->sharedMesh->GetTriangles(0);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    skin->sharedMesh->SetTriangles(triangles);
    auto material = engine::Material::Create("Lit/Diffuse");
    material->SetColor(engine::kMainColor, {0.6f, 0.5f, 0.4f, 1});
    // Wide enough to be seen in a small picture.
    material->SetFloat("_OutlineWidth", 0.5f);
    skin->SetSharedMaterial(material);
    view = &root.AddComponent<PlayerLuaViewHelper>();
    view->InitAll();
    TakeError("has no animator");
  }
  void TearDown() override {
    pz::framework::AssetLoaderHelper::Inst().SetShaderLOD(0);
    RenderTest::TearDown();
  }

  /// How far left of the middle the unit, outline included, reaches on the middle row, in pixels.
  int Reach() {
    Step();
    const engine::Bitmap picture = engine::ScreenCapture::Read();
    int reach = 0;
    for (int x = kWidth / 2; x >= 0 && !IsSky(picture.At(x, kHeight / 2)); --x) reach = kWidth / 2 - x;
    return reach;
  }
  static bool IsSky(Color32 c) { return std::abs(c.r - 77) < 6 && std::abs(c.g - 153) < 6 && std::abs(c.b - 230) < 6; }

  static constexpr Color kSky{0.3f, 0.6f, 0.9f, 1};
  engine::SkinnedMeshRenderer* skin = nullptr;
  PlayerLuaViewHelper* view = nullptr;
};

TEST_F(RoleLooks, TheFamiliesDrawFlashOutlineAndDissolve) {
  pz::framework::AssetLoaderHelper::Inst().SetShaderLOD(0);
  const int plain = Reach();
  const Color32 lit = Middle();
  EXPECT_FALSE(lit.r > 200 && lit.g < 60 && lit.b > 200) << "the shader compiles, and is not the placeholder";
  EXPECT_GT(plain, 5);

  pz::framework::AssetLoaderHelper::Inst().SetShaderLOD(2);
  const int outlined = Reach();
  EXPECT_GT(outlined, plain) << "the outline widens the unit at the highest level of detail";
  const Color32 rim = Pixel(kWidth / 2 - outlined, kHeight / 2);
  EXPECT_LT(rim.r + rim.g + rim.b, 120) << "in its dark colour";
  skin->GetMaterial().SetFloat("_OutlineSwitch", 0);
  EXPECT_EQ(Reach(), plain) << "switched off, there is none";
  skin->GetMaterial().SetFloat("_OutlineSwitch", 1);
  pz::framework::AssetLoaderHelper::Inst().SetShaderLOD(0);
  EXPECT_EQ(Reach(), plain) << "the lowest level leaves the outline out";

  view->BeHit();
  Step();
  const Color32 flash = Middle();
  EXPECT_TRUE(flash.r > 240 && flash.g > 240 && flash.b > 240) << testing::PrintToString(flash);
  StepSeconds(0.3);
  EXPECT_TRUE(Near(Middle(), lit)) << "and back";

  view->Dead();
  TakeError("主依赖文件没有找到");
  StepSeconds(0.75);
  const engine::Bitmap half = engine::ScreenCapture::Read();
  int gone = 0;
  for (int x = kWidth / 2 - plain + 2; x < kWidth / 2 + plain - 2; ++x) gone += IsSky(half.At(x, kHeight / 2));
  EXPECT_GT(gone, 0) << "half dissolved, the sky shows through in places";
  StepSeconds(1);
  EXPECT_EQ(Reach(), 0) << "dissolved, the unit is gone";
}

}  // namespace
}  // namespace vesk
