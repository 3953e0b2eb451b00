#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/scene/SceneObject.h"
#include "luahost/LODSetter.h"
#include "luahost/LuaTransformHelper.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using test::ClientTest;

class LodTest : public ClientTest {
 protected:
  /// A root with the four groups, each one object, and a setter that has filed them.
  LODSetter& MakeScene() {
    SceneObject& root = SceneObject::Create("Art");
    for (const char* name : {"LOD2", "lod1", "Lod0", "lod_common"}) SceneObject::Create(name, &root.GetTransform());
    root.SetActive(false);
    LODSetter& setter = root.AddComponent<LODSetter>();
    setter.GetLOD();
    return setter;
  }
  static bool Shown(const std::vector<engine::Handle<SceneObject>>& group) { return group.front()->ActiveSelf(); }
};

TEST_F(LodTest, WakingShowsTheGroupsOfTheLoadersSceneLevel) {
  pz::framework::AssetLoaderHelper::Inst().SceneLevel = 1;
  LODSetter& setter = MakeScene();
  setter.GetSceneObject().SetActive(true);
  EXPECT_FALSE(Shown(setter.Lod2));
  EXPECT_TRUE(Shown(setter.Lod1));
  EXPECT_FALSE(Shown(setter.Lod0));
  EXPECT_TRUE(Shown(setter.Lod0Common));
  EXPECT_EQ(setter.CheckLodLevel(), 1);
  setter.SetLod(2);
  EXPECT_EQ(setter.CheckLodLevel(), 2);
  setter.SetLod(7);
  EXPECT_EQ(setter.CheckLodLevel(), 0);
  setter.Lod2.front()->SetActive(true);
  EXPECT_EQ(setter.CheckLodLevel(), -1) << "Lod2 and Lod0 together are no level";
  setter.ClearLOD();
  EXPECT_EQ(setter.CheckLodLevel(), -1);
}

TEST_F(LodTest, GetLodFilesByLowerCaseNameAndSearchesBelowMatches) {
  SceneObject& root = SceneObject::Create("Art");
  SceneObject& outer = SceneObject::Create("LOD1", &root.GetTransform());
  SceneObject::Create("lod1", &outer.GetTransform());
  SceneObject::Create("Lod0_Common", &outer.GetTransform());
  LODSetter& setter = root.AddComponent<LODSetter>();
  setter.GetLOD();
  EXPECT_EQ(setter.Lod1.size(), 2u);
  EXPECT_EQ(setter.Lod0Common.size(), 1u);
  EXPECT_TRUE(setter.Lod0.empty());
}

TEST_F(LodTest, SceneRootsMoveAndAMissingOneIsLogged) {
  SceneObject& root = SceneObject::Create("Battle");
  SceneObject& zd = SceneObject::Create("Root_ZD", &root.GetTransform());
  zd.GetTransform().SetLocalPosition({5, 6, 7});
  LODSetter& setter = root.AddComponent<LODSetter>();
  setter.SetSceneRoot();
  EXPECT_EQ(zd.GetTransform().LocalPosition(), (engine::Vector3{-1000, 6, 7}));
  EXPECT_EQ(Logged("设定 Root_ZD 根节点位置完成"), 1);
  EXPECT_EQ(TakeError("战斗根节点没有找到"), 1);
  SceneObject& pt = SceneObject::Create("pt_root", &root.GetTransform());
  pt.GetTransform().SetLocalPosition({3, 0, 0});
  setter.SetSceneRoot();
  EXPECT_EQ(pt.GetTransform().LocalPosition().x, 0);
  EXPECT_EQ(Logged("设定pt_root根节点位置完成"), 1);
}

using TransformHelperTest = ClientTest;

TEST_F(TransformHelperTest, SetPosReplacesOnlyEntriesThatExist) {
  LuaTransformHelper& helper = SceneObject::Create("Hero").AddComponent<LuaTransformHelper>();
  helper.AddPos(1, 1, 1);
  helper.AddPos(2, 2, 2);
  helper.AddPos(3, 3, 3);
  helper.SetPos(9, 9, 9, 1);
  for (const int index : {5, 3, -1, -4}) helper.SetPos(7, 7, 7, index);
  EXPECT_THAT(helper.pos_list,
              testing::ElementsAre(engine::Vector3{1, 1, 1}, engine::Vector3{9, 9, 9}, engine::Vector3{3, 3, 3}));
  EXPECT_EQ(helper.offset, (engine::Vector3{0, 1, 0}));
}

TEST_F(TransformHelperTest, LooksUpObjectsAndComponentsByName) {
  SceneObject& hero = SceneObject::Create("Hero");
  SceneObject& weapon = SceneObject::Create("Weapon", &hero.GetTransform());
  SceneObject& hidden = SceneObject::Create("Hidden", &hero.GetTransform());
  hero.AddComponent<LuaTransformHelper>();
  weapon.AddComponent<LuaTransformHelper>();
  hidden.AddComponent<LuaTransformHelper>();
  hidden.SetActive(false);
  EXPECT_EQ(LuaTransformHelper::FindObj(&hero.GetTransform(), "Weapon").Get(), &weapon);
  EXPECT_EQ(LuaTransformHelper::FindObj(&hero.GetTransform(), "Hero").Get(), &hero);
  EXPECT_FALSE(LuaTransformHelper::FindObj(nullptr, "Hero"));
  EXPECT_EQ(LuaTransformHelper::GetComponentsInChildren(hero, "LuaTransformHelper").size(), 2u) << "active ones";
  EXPECT_TRUE(LuaTransformHelper::GetComponentsInChildren(hero, "NoSuchType").empty());
  EXPECT_TRUE(LuaTransformHelper::HasComponent(weapon.GetTransform(), "LuaTransformHelper"));
  EXPECT_FALSE(LuaTransformHelper::HasComponent(weapon.GetTransform(), "engine.Camera"));
  EXPECT_EQ(Lua<int>("local h = engine.SceneObject.Find('Hero'):GetComponent('LuaTransformHelper') "
                     "h:AddPos(1, 2, 3) h:SetPos(4, 5, 6, -1) return h.pos_list.Count"),
            1);
}

TEST_F(TransformHelperTest, TheMacAddressIsHexadecimalDigitsOrEmpty) {
  const std::string address = PlatformUtil::GetMacAddress();
  EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
  EXPECT_TRUE(address.empty() || address.size() == 12) << address;
}

}  // namespace
