#include "game/scenefx/UIAnimatorShader.h"

#include <gmock/gmock.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::Vector2;

class ShaderAnimator : public test::ClientTest {
 protected:
  /// An animator over a shared material that starts with a tiling of (2, 3) and a blue "_Color".
  UIAnimator_Shader& Make() {
    material = engine::Material::Create("Unlit/Color");
    material->SetTextureScale("_MainTex", {2, 3});
    material->SetColor("_Color", {0, 0, 1, 1});
    material->SetFloat("_USpeed", 0.5f);
    engine::SceneObject& object = engine::SceneObject::Create("Effect");
    object.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Quad");
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    return object.AddComponent<UIAnimator_Shader>();
  }

  engine::Ref<engine::Material> material;
};

TEST_F(ShaderAnimator, TheFirstStepReadsTheMaterialAndLaterOnesWriteOnlyWhatChanged) {
  UIAnimator_Shader& animator = Make();
  Step();
  EXPECT_FALSE(animator.Res);
  EXPECT_EQ(animator.m_MainTextureTiling_Offset, (engine::Vector4{2, 3, 0, 0})) << "read, not written";
  EXPECT_EQ(animator.m_MainColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(animator.m_MainTextureUVSpeed, (Vector2{0.5f, 0}));

  // What the animator did not change stays as others set it.
  material->SetTextureScale("_MainTex", {7, 7});
  material->SetFloat("_VSpeed", 9);
  animator.m_MainTextureTiling_Offset.z = 0.25f;
  animator.m_MainTextureUVSpeed.x = 1;
  Step();
  EXPECT_EQ(material->GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), (Vector2{7, 7})) << "an offset alone leaves the tiling";
  EXPECT_EQ(material->GetFloat("_USpeed"), 1);
  EXPECT_EQ(material->GetFloat("_VSpeed"), 0) << "a speed writes both of its pair";

  // A colour change below the tolerance waits until the difference grows.
  material->SetColor("_Color", {1, 1, 1, 1});
  animator.m_MainColor.r = 1e-6f;
  Step();
  EXPECT_EQ(material->GetColor("_Color"), (engine::Color{1, 1, 1, 1}));
  animator.m_MainColor.r = 0.5f;
  Step();
  EXPECT_EQ(material->GetColor("_Color"), (engine::Color{0.5f, 0, 1, 1}));

  // Setting Res again reads anew, dropping what was not yet written.
  animator.m_Alpha = 0.3f;
  animator.Res = true;
  Step();
  EXPECT_EQ(animator.m_Alpha, 0) << "the material has no alpha value";
  EXPECT_EQ(animator.m_MainTextureTiling_Offset, (engine::Vector4{7, 7, 0.25f, 0}));
}

TEST_F(ShaderAnimator, WithoutARendererItSaysSoEveryFrame) {
  engine::SceneObject::Create("Bare").AddComponent<UIAnimator_Shader>();
  Step(3);
  EXPECT_EQ(Logged("UIAnimator_Shader脚本中材质不能为空"), 3);
}

}  // namespace
}  // namespace vesk
