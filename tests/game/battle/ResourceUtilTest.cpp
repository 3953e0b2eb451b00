/*
 * Drives ResourceUtil's loaders, which turn short names from the battle code into bundle and asset
 * names, against small bundles made up in each test. The loads that report through a callback go
 * through one helper that steps frames until the callback has run. The static
 * AssetLoaderHelper::isUseBundle chooses between bundles and the built-in Resources folder, so a
 * test that clears it sets it again before it ends.
 */
#include "game/battle/ResourceUtil.h"

#include <gmock/gmock.h>

#include "assets/AssetLoaderHelper.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "game/BattleContent.h"

namespace vesk {
namespace {

using engine::Handle;
using engine::SceneObject;
using pz::framework::AssetLoaderHelper;
using test::BundleSet;

class UnitContent : public figures::BattleContent {
 protected:
  /// Runs frames until the load has called back, as bundles are read on other threads; the instance's name, or
  /// "none".
  template <class Load>
  std::string Arrival(Load load) {
    // Being optional, it tells a callback that has not run yet from one that ran with a none
    // object. The three outcomes are an instance name, "none" for a failed load and "never" for a
    // callback that did not come in time.
    std::optional<std::string> name;
    load([&](Handle<SceneObject> object) { name = object ? object->name : "none"; });
    if (!StepUntil([&] { return name.has_value(); })) return "never";
    return *name;
  }
};

TEST_F(UnitContent, ShortNamesBecomeBundleAndAssetNames) {
  // A bundle is named after the folder in lower case with underscores for slashes:
  // "Role3d/BaGua10" is looked up in role3d_bagua10, and the last part of the path names the
  // prefab inside it.
  bundles.Add("role3d_bagua10", {BundleSet::Template("Role3d/BaGua10/BaGua10.prefab")});
  bundles.Add("commoneffect", {BundleSet::Template("CommonEffect/Hit.prefab")});
  bundles.Add("fx_w_songs_209", {BundleSet::Template("Fx/Slash.prefab"), BundleSet::Template("Fx/Hit.prefab")});
  bundles.Add("fx_w_songs_209_lod1", {BundleSet::Template("Fx/Slash_LOD1.prefab")});
  Begin();

  const Handle<SceneObject> model = ResourceUtil::LoadRole3d("Role3d/BaGua10", nullptr);
  ASSERT_TRUE(model);
  EXPECT_THAT(model->name, testing::StartsWith("bagua10"));

  const auto role = [&](std::string effect) {
    return Arrival(
        [&](auto done) { ResourceUtil::LoadRole3dEffectAsync("W_SongS_209", effect, nullptr, done, false); });
  };
  // The level is part of the shared loader's state and is read at load time: at 1 the effect
  // "Slash" becomes slash_lod1 in fx_w_songs_209_lod1, at 2 no suffix is added to either name.
  AssetLoaderHelper::Inst().EffectLevel = 1;
  EXPECT_THAT(role("Slash"), testing::StartsWith("slash_lod1")) << "the level of detail picks name and bundle";
  AssetLoaderHelper::Inst().EffectLevel = 2;
  EXPECT_THAT(role("Slash"), testing::StartsWith("slash")) << "an empty suffix names the plain bundle";
  EXPECT_EQ(role("Missing"), "none");
  EXPECT_EQ(TakeError("Missing"), TakeError("Missing")) << "the pool's own warnings are its business";
  ClearLog();

  // A common effect of the same name always wins over the role's own.
  const Handle<SceneObject> common = ResourceUtil::LoadRole3dEffect("W_SongS_209", "Hit", nullptr);
  ASSERT_TRUE(common);
  EXPECT_TRUE(ResourceUtil::HasGameObject("CommonEffect/Hit", "CommonEffect"));
  EXPECT_FALSE(ResourceUtil::HasGameObject("CommonEffect/Slash", "commoneffect"));
  EXPECT_TRUE(ResourceUtil::LoadRole3dEffect("W_SongS_209", "Slash", nullptr)) << "without a common one, the role's";
  EXPECT_FALSE(ResourceUtil::LoadCommonEffect("Slash", nullptr));
}

TEST_F(UnitContent, AModelPathWithoutAModelNameIsTheScriptsError) {
  Begin();
  // The four paths cover a folder without a slash, an empty path, a slash with nothing after it
  // and a lone slash. All of them must reach the script as an error, not as a none object.
  for (const char* path : {"Role3d", "", "Role3d/", "/"}) {
    EXPECT_THAT(LuaError(std::string("Host.vesk.ResourceUtil.LoadRole3d('") + path + "', nil)"),
                testing::HasSubstr("names no model"))
        << path;
  }
}

TEST_F(UnitContent, BuiltInResourcesTakeTheirFoldersAndMaterialsArriveOrNot) {
  data.Write("Resources/UI/Battle/HpLabel.prefab", BundleSet::Template("HpLabel.prefab").file.bytes);
  data.Write("Resources/Material/Hit.material.json", R"({"shader": "Unlit/Color"})");
  Begin();
  AssetLoaderHelper::isUseBundle = false;
  EXPECT_TRUE(ResourceUtil::GetUIItem("Battle/HpLabel", nullptr, "ui_prefabs"));
  EXPECT_FALSE(ResourceUtil::GetSprite("bar", "battle_ui"));
  EXPECT_GE(Logged("Atlas/battle_ui"), 1) << "the atlas is looked for in its folder";

  std::vector<bool> arrivals;
  // A material that does not exist still gets its callback, with null, so two calls give two
  // arrivals. They may come in either order, hence the unordered comparison below.
  for (const char* name : {"Hit", "Missing"}) {
    ResourceUtil::GetMaterial(name,
                              [&](engine::Ref<engine::Material> material) { arrivals.push_back(material != nullptr); });
  }
  EXPECT_TRUE(StepUntil([&] { return arrivals.size() == 2; }));
  EXPECT_THAT(arrivals, testing::UnorderedElementsAre(true, false));
  AssetLoaderHelper::isUseBundle = true;
}

TEST_F(UnitContent, TheParticlePlaneIsATemplateFromTheCommonEffectsOrNone) {
  bundles.Add("commoneffect", {BundleSet::Template("CommonEffect/ParticleSystemPlan.prefab")});
  Begin();
  const auto plane = [&] { return Arrival([&](auto done) { ResourceUtil::LoadParticleSystemPlan(done); }); };
  EXPECT_THAT(plane(), testing::StartsWith("ParticleSystemPlan"));
  EXPECT_EQ(Logged("未发现指定Fbx"), 0);

  // The built-in resources have none: the callback hears so, and the log says why.
  AssetLoaderHelper::isUseBundle = false;
  // The same request with bundles switched off: the failed lookup must still call back, or the
  // helper would answer "never" here.
  EXPECT_EQ(plane(), "none");
  EXPECT_EQ(Logged("Resources文件夹下未发现指定Fbx!"), 1);
  AssetLoaderHelper::isUseBundle = true;
}

}  // namespace
}  // namespace vesk
