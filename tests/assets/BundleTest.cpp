/*
 * Follows asset bundles from the persistent folder, the shipped data and the content server
 * through loading, reference counting and unloading. A test first describes its bundles, then
 * calls Begin, which writes them and starts ticking the loader; a bundle added after that is not
 * written. Loads answer through callbacks, so a test steps frames until it has counted its answers
 * and then looks into the registry's pool. Expected errors are taken by their number, so an extra
 * one shows. Loader, registry and instance pool are shared singletons, and several tests end by
 * waiting until nothing is left in them.
 */
#include <gmock/gmock.h>

#include "AssetsFixture.h"
#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "assets/WebRequestTickMgr.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Manifest.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Ref;
using test::BundleSet;

class Bundles : public AssetsTest {
 protected:
  AssetBundleHelper& Registry() { return AssetBundleHelper::Inst(); }

  /// Loads asynchronously and counts the answers.
  void Load(const std::string& name, int& answers, std::vector<Ref<AssetBundleObject>>* into = nullptr) {
    // The callback writes to the caller's counter and list later, during some frame, so both must
    // live until the answers have come.
    Registry().LoadAssetBundleAsync(
        name,
        [&answers, into](Ref<AssetBundleObject> bundle) {
          // Failed loads are counted too, so a test that needs the content also checks m_ab.
          ++answers;
          if (into) into->push_back(bundle);
        },
        false);
  }

  // Waits for the registry and the engine alike, since a record can leave the pool before the
  // engine has let go of its bundle. A single leftover reference makes this return false once
  // StepUntil gives up.
  bool Unloaded() {
    return StepUntil([&] { return Registry().m_bundle_pool.empty() && engine::Bundle::AllLoaded().empty(); });
  }
};

// Each pack needs shared_b, which needs shared_a, and the roots are mixed so that a dependency may
// come from another place than its user.
TEST_F(Bundles, ThirtyWithSharedDependenciesLoadFromAllThreeRootsAndUnloadToNothing) {
  bundles.Add("shared_a", {BundleSet::Template("shared/A.prefab")}, {}, BundleSet::kPersistent);
  bundles.Add("shared_b", {BundleSet::Template("shared/B.prefab")}, {"shared_a"}, BundleSet::kServer);
  const BundleSet::Root roots[] = {BundleSet::kPersistent, BundleSet::kReadOnly, BundleSet::kServer};
  for (int i = 0; i < 30; ++i) {
    // The remainder deals out the roots in turn: pack_0 is persistent, pack_1 read-only, pack_2 on
    // the server, ten packs for each.
    bundles.Add(fmt::format("pack_{}", i), {BundleSet::Template(fmt::format("packs/Item{}.prefab", i))}, {"shared_b"},
                roots[i % 3]);
  }
  Begin();

  int answers = 0;
  std::vector<Ref<AssetBundleObject>> loaded;
  // Loads lower-case the name.
  for (int i = 0; i < 30; ++i) Load(fmt::format("Pack_{}", i), answers, &loaded);
  ASSERT_TRUE(StepUntil([&] { return answers == 30; }));
  for (const Ref<AssetBundleObject>& bundle : loaded) {
    ASSERT_TRUE(bundle && bundle->m_ab) << (bundle ? bundle->name : "none");
    // Only shared_b is named by the pack. The second dependency is shared_a, which comes in
    // through it.
    EXPECT_EQ(bundle->m_depends.size(), 2u) << bundle->name;
    EXPECT_THAT(bundle->all_assetNames, testing::ElementsAre(testing::StartsWith("item")));
  }
  // Thirty packs and shared_b each hold one reference.
  EXPECT_EQ(Registry().GetAssetBundleObjectFromCache("shared_a")->RefCount(), 31);
  // pack_2 is one of the server's, so its download has to be in the cache, under its address and
  // the hash from the manifest.
  EXPECT_TRUE(engine::DownloadCache::IsCached(PathManager::Path_Online_Bundle() + "pack_2.assetbundle",
                                              Registry().m_dependsDataList.Get("pack_2.assetbundle")->hash));
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("pack_2")->inLocal);
  EXPECT_TRUE(Registry().GetAssetBundleObjectFromCache("pack_1")->inLocal);

  const auto instance = PoolManager::Inst().GetItem("packs/Item4", nullptr, "pack_4", false);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->name, "item4");

  // Nobody unloads the shared bundles by name. Their counts have to fall along with the packs that
  // hold them, or the wait below runs out.
  for (int i = 0; i < 30; ++i) Registry().UnloadAssetBundleAsync(fmt::format("pack_{}", i), false, nullptr, 0.033f);
  EXPECT_TRUE(Unloaded()) << Registry().m_bundle_pool.size() << " pooled";
  ASSERT_TRUE(instance) << "a synchronous borrow is not tracked";
  PoolManager::Inst().ReturnItem(instance);
  Step();
  EXPECT_FALSE(instance) << "what comes back after its bundle has gone is destroyed";
  // The message belongs to an unload of a bundle that the pool does not hold. None may appear,
  // which shows that no reference is given back twice.
  EXPECT_EQ(Logged(" 卸载的bundle在池中不存在"), 0);
}

// With a single slot, a bundle that kept it while waiting for base_b would block the very load it
// waits for, and no answer would come.
TEST_F(Bundles, ABurstAtACapOfOneFinishesThoughEachWaitsForTwoDependencies) {
  bundles.Add("base_a", {BundleSet::Template("base/A.prefab")});
  bundles.Add("base_b", {BundleSet::Template("base/B.prefab")}, {"base_a"});
  for (int i = 0; i < 200; ++i) bundles.Add(fmt::format("burst_{}", i), {}, {"base_b"});
  Begin();
  LoaderUpdate::Inst().SetMaxLoadObjCount(1);
  int answers = 0;
  for (int i = 0; i < 200; ++i) Load(fmt::format("burst_{}", i), answers);
  EXPECT_TRUE(StepUntil([&] { return answers == 200; })) << answers;
  // Answers alone would not show a slot that is still taken after its load has ended.
  EXPECT_TRUE(LoaderUpdate::Inst().loadingObjs.empty());
}

// A failed load still answers, with a record that has no bundle, and that record stays in the
// pool. It has to be unloaded before another load of the name tries again.
TEST_F(Bundles, AFailedBundleLeavesThePoolWhenItIsUnloadedAndTheNextLoadTriesAgain) {
  bundles.Add("remote", {BundleSet::Template("remote/Thing.prefab")}, {}, BundleSet::kServer);
  Begin();
  const std::string path = "/res/Bundles/Android/remote.assetbundle";
  // Swaps the served bytes after Begin, so the manifest keeps the hash of the good bundle and the
  // download cannot match it. The good bytes are kept for the second attempt.
  const std::string good = std::exchange(bundles.served[path], "not the bundle");

  int answers = 0;
  std::vector<Ref<AssetBundleObject>> loaded;
  Load("remote", answers, &loaded);
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  EXPECT_FALSE(loaded[0]->m_ab);
  EXPECT_EQ(TakeError("bundle load error"), 2);
  EXPECT_FALSE(engine::DownloadCache::IsCached(loaded[0]->Path(), loaded[0]->hash)) << "a download of another hash";

  // There is no bundle to release, which is logged as an error, but the record must leave the pool
  // all the same.
  Registry().UnloadAssetBundleAsync("remote", true, nullptr, 0);
  EXPECT_EQ(TakeError("已经是 null 了 remote.assetbundle"), 1);
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("remote"));

  bundles.served[path] = good;
  Load("remote", answers, &loaded);
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  EXPECT_TRUE(loaded[1]->m_ab);
}

// Two records bear the same name one after the other. The unload that was timed for the first must
// act on that record and not look the name up again when it falls due.
TEST_F(Bundles, ADelayedUnloadSparesTheNewerObjectOfItsName) {
  bundles.Add("effects", {BundleSet::Template("fx/Fire.prefab")});
  Begin();
  int answers = 0;
  std::vector<Ref<AssetBundleObject>> loaded;
  Load("effects", answers, &loaded);
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  // Due in one second. UnLoadAll empties the pool before that, so the next request has to create a
  // new record.
  Registry().UnloadAssetBundleAsync("effects", true, nullptr, 1.0f);
  Registry().UnLoadAll();

  engine::Handle<engine::SceneObject> lent;
  PoolManager::Inst().GetItemAsync(
      "fx/Fire", nullptr, "effects", [&](auto instance) { lent = instance; }, false);
  ASSERT_TRUE(StepUntil([&] { return bool(lent); }));
  const Ref<AssetBundleObject> newer = Registry().GetAssetBundleObjectFromCache("effects");
  ASSERT_TRUE(newer && newer != loaded[0]);

  // Two seconds take the clock past the old unload's time, while the newer bundle has an instance
  // lent out.
  StepSeconds(2);
  EXPECT_TRUE(loaded[0]->isUnLoadDone);
  EXPECT_EQ(Registry().GetAssetBundleObjectFromCache("effects"), newer);
  EXPECT_TRUE(newer->m_ab);
  EXPECT_TRUE(lent) << "the newer bundle's lent instance lives on";
}

// A bundle reports to its callers and to the bundles that depend on it. An exception in one
// callback must not end that round, or "top" would wait for "base" for ever.
TEST_F(Bundles, AThrowingCallbackLetsTheOthersRunDependencyReportsIncluded) {
  bundles.Add("base", {BundleSet::Template("base/Base.prefab")});
  bundles.Add("top", {BundleSet::Template("top/Top.prefab")}, {"base"});
  Begin();
  // Registered before "top" is loaded, so the failing callback is already there when the
  // dependency's report is added.
  Registry().LoadAssetBundleAsync(
      "base", [](Ref<AssetBundleObject>) { engine::Fail("a script went wrong"); }, false);
  int answers = 0;
  Load("top", answers);
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  EXPECT_EQ(TakeError("加载完成出现错误 "), 2);
}

// A load that fails at its start must still answer and give up its slot. The cap of one makes a
// slot that stays taken visible, as "after" could then never begin.
TEST_F(Bundles, ALoadThatCannotStartEndsAsFailedAndFreesItsSlot) {
  bundles.Add("after", {BundleSet::Template("after/After.prefab")});
  Begin();
  LoaderUpdate::Inst().SetMaxLoadObjCount(1);
  const auto nameless = engine::New<AssetObject>("");
  int failed = 0;
  // Adds 1 for a record that came without its object, so the final 1 stands for exactly one failed
  // answer.
  nameless->AddLoadFinish([&](Ref<AssetObject> asset) { failed += asset && !asset->m_obj; });
  LoaderUpdate::Inst().AddLoadObject(*nameless);
  EXPECT_EQ(TakeError(" AssetName 没有设置"), 1);
  int answers = 0;
  Load("after", answers);
  EXPECT_TRUE(StepUntil([&] { return answers == 1; }));
  EXPECT_EQ(failed, 1);
}

// Loading lower-cases the name, but unloading and looking up take it as given. A caller has to use
// the lower-case name for everything after the load.
TEST_F(Bundles, NamesKeepTheirCaseOutsideLoadsAndUnknownOnesAnswerNone) {
  bundles.Add("ui_main", {BundleSet::Template("ui/Main.prefab")});
  Begin();
  bool answered = false;
  Registry().LoadAssetBundleSync(
      "UI_Main", [&](Ref<AssetBundleObject> bundle) { answered = bundle && bundle->m_ab; }, false);
  EXPECT_TRUE(answered);
  // Finds no bundle of that spelling, so the reference taken by the load is still there.
  Registry().UnloadAssetBundleAsync("UI_Main", false, nullptr, 0);
  EXPECT_EQ(Registry().GetAssetBundleObjectFromCache("ui_main")->RefCount(), 1);
  EXPECT_FALSE(Registry().IsExistObj("UI_Main", "main"));
  EXPECT_TRUE(Registry().IsExistObj("ui_main", "main"));

  // The optional tells "not called yet" from "called with none". It is read without a step, so the
  // answer for an unknown name has to come within the call itself.
  std::optional<Ref<AssetBundleObject>> unknown;
  Registry().LoadAssetBundleAsync(
      "nowhere", [&](Ref<AssetBundleObject> bundle) { unknown = bundle; }, true);
  EXPECT_EQ(unknown, Ref<AssetBundleObject>());
}

// All three are marked for unloading; b is then taken off the list and c is protected by the
// no-unload set, so just a goes. These lists hold file names with their extension, unlike the load
// calls.
TEST_F(Bundles, BatchUnloadsSpareWhatIsSparedAndTheNoUnloadSetHoldsFourteen) {
  for (const char* name : {"a", "b", "c"}) bundles.Add(name, {BundleSet::Template(std::string(name) + "/X.prefab")});
  Begin();
  for (const char* name : {"a", "b", "c"}) Registry().LoadAssetBundleSync(name, nullptr, false);
  for (const char* name : {"a.assetbundle", "b.assetbundle", "c.assetbundle"}) Registry().AddReadyUnloadBundle(name);
  Registry().AddCancelUnloadBundle("b.assetbundle");
  Registry().AddNoUnLoadBundle("c.assetbundle", std::nullopt, false);
  Registry().StartUnLoadBundle();
  StepSeconds(1);
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("a"));
  EXPECT_TRUE(Registry().GetAssetBundleObjectFromCache("b"));
  EXPECT_TRUE(Registry().GetAssetBundleObjectFromCache("c"));
  EXPECT_TRUE(Registry().m_ready_unload_bundles.empty());

  // With c already in the set, 21 names compete for 14 places. The seven oldest leave, c and n0 to
  // n5, and n6 to n19 remain.
  for (int i = 0; i < 20; ++i) Registry().AddNoUnLoadBundle(fmt::format("n{}", i), std::nullopt, false);
  EXPECT_EQ(Registry().m_always_noload_bundles.size(), 14u);
  EXPECT_FALSE(Registry().m_always_noload_bundles.contains("c.assetbundle")) << "the first leaves first";
}

// The limit is more than ten requests within four seconds. Ten early ones stay below it, and after
// 4.5 s they no longer count, so ten late ones stay below it too. The next makes eleven and
// triggers the call.
TEST_F(Bundles, TheWatcherCallsForActiveDownloadsOnceWhenMoreThanTenComeWithinFourSeconds) {
  Begin();
  WebRequestTickMgr& watcher = WebRequestTickMgr::Inst();
  int active = 0;
  watcher.SetFunc(WebRequestTickMgr::kActiveDownload, [&] { ++active; });
  for (int i = 0; i < 10; ++i) watcher.AddWebRequestTick("early");
  StepSeconds(4.5);
  for (int i = 0; i < 10; ++i) watcher.AddWebRequestTick("late");
  Step();
  EXPECT_EQ(active, 0) << "the early ones have aged out";
  watcher.AddWebRequestTick("eleventh");
  Step(3);
  EXPECT_EQ(active, 1);
  // Far over the limit again, yet the count stays at 1 because the call has already been made.
  for (int i = 0; i < 30; ++i) watcher.AddWebRequestTick("more");
  Step(3);
  EXPECT_EQ(active, 1) << "once per process";
}

TEST_F(Bundles, ASceneBundleLeavesThePoolBeforeItsSceneIsHandedOver) {
  bundles.Add("scene_forest.host3d",
              {{{.path = "scenes/Forest.scene.json", .bytes = R"({"objects": [{"name": "Tree"}]})"}}});
  Begin();
  // Starts as true, so the check below passes only if the callback ran and found the pool without
  // the bundle.
  bool pooledAtCallback = true;
  bool answered = false;
  AssetLoaderHelper::Inst().LoadSceneAsync("Forest", [&](Ref<AssetObject> record) {
    answered = record != nullptr;
    pooledAtCallback = bool(Registry().GetAssetBundleObjectFromCache("scene_forest.host3d"));
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_FALSE(pooledAtCallback);
  // The scene's objects are looked up one frame after the callback.
  Step();
  EXPECT_TRUE(engine::SceneObject::Find("Tree"));
  EXPECT_TRUE(engine::Bundle::AllLoaded().empty()) << "the scene stays, its bundle goes";
}

TEST_F(Bundles, UnreferencedBundlesAreSweptAndTheAutoUnloaderReleasesOnDestroy) {
  bundles.Add("kept", {BundleSet::Template("kept/K.prefab")});
  bundles.Add("swept", {BundleSet::Template("swept/S.prefab")});
  Begin();
  int answers = 0;
  Load("kept", answers);
  Load("swept", answers);
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  // Set by hand to get a pooled bundle that nobody refers to, without going through an unload.
  // "kept" still has the one reference of its load.
  Registry().GetAssetBundleObjectFromCache("swept")->m_totalRefCount = 0;
  Registry().UnloadByRefCount();
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("swept")) << "out of the pool at once";
  EXPECT_TRUE(Registry().GetAssetBundleObjectFromCache("kept"));

  engine::SceneObject& holder = engine::SceneObject::Create();
  // The component gives back a reference to "kept" when its object is destroyed. That is the
  // reference taken by the load above, so the count reaches zero.
  AssetLoaderHelper::Inst().AddAutoUnloadABComp(holder, "kept");
  engine::DestroyImmediate(holder);
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("kept")) << "its last reference went with the object";
  EXPECT_TRUE(Unloaded());
}

// The missing dependency still takes its place in m_depends, as a null entry, and unloading has to
// step over it.
TEST_F(Bundles, ADependencyThatTheManifestLacksReportsNoneAndIsPassedOverOnUnload) {
  bundles.Add("top", {BundleSet::Template("top/Top.prefab")});
  Begin();
  const std::string top = engine::ReadFile(data / "Bundles/Android/top.assetbundle");
  // Replaces the manifest that Begin wrote, before any bundle has been asked for. The hash is
  // taken from the real file, so that the made-up dependency is the one thing wrong with it.
  data.Write(
      "Bundles/Android/Android",
      engine::Manifest::WriteBundle("Android", {{"top.assetbundle", engine::Hash128::Of(top), {"ghost.assetbundle"}}}));
  int answers = 0;
  std::vector<Ref<AssetBundleObject>> loaded;
  Load("top", answers, &loaded);
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  ASSERT_TRUE(loaded[0]->m_ab);
  EXPECT_EQ(loaded[0]->m_depends, std::vector<Ref<AssetBundleObject>>{nullptr});
  Registry().UnloadAssetBundleAsync("top", false, nullptr, 0);
  EXPECT_TRUE(Unloaded());
}

TEST_F(Bundles, AQueuedLoadTakesItsDependenciesFromTheManifestAsItIsWhenTheLoadStarts) {
  bundles.Add("base_a", {BundleSet::Template("base/A.prefab")});
  bundles.Add("base_b", {BundleSet::Template("base/B.prefab")});
  bundles.Add("user", {BundleSet::Template("user/User.prefab")}, {"base_a"});
  Begin();
  // The slot goes to base_b, so the load of "user" is still queued while the manifest changes
  // beneath it.
  LoaderUpdate::Inst().SetMaxLoadObjCount(1);
  int answers = 0;
  std::vector<Ref<AssetBundleObject>> loaded;
  Load("base_b", answers);
  Load("user", answers, &loaded);
  ASSERT_EQ(LoaderUpdate::Inst().readyloadObjes.size(), 1u) << "the user's load waits for the slot";
  std::vector<engine::Manifest::Entry> entries;
  for (const auto& [name, depends] : {std::pair<std::string, std::vector<std::string>>{"base_a", {}},
                                      {"base_b", {}},
                                      {"user", {"base_b.assetbundle"}}}) {
    const std::string file = engine::ReadFile(data / ("Bundles/Android/" + name + ".assetbundle"));
    entries.push_back({name + ".assetbundle", engine::Hash128::Of(file), depends});
  }
  data.Write("Bundles/Android/Android", engine::Manifest::WriteBundle("Android", entries));
  // From here on "user" depends on base_b instead of base_a. Had the queued load kept the earlier
  // list, base_a would be loaded and the later check for it would fail.
  Registry().LoadMainfest();
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  ASSERT_EQ(loaded[0]->m_depends.size(), 1u);
  EXPECT_EQ(loaded[0]->m_depends[0]->BundleName(), "base_b.assetbundle");
  EXPECT_FALSE(Registry().GetAssetBundleObjectFromCache("base_a"));
  // base_b has two references, one from its own load and one from "user", so both names are
  // unloaded to empty the pool.
  for (const char* name : {"user", "base_b"}) Registry().UnloadAssetBundleAsync(name, false, nullptr, 0);
  EXPECT_TRUE(Unloaded()) << Registry().m_bundle_pool.size() << " pooled";
}

TEST_F(Bundles, TheDumpOfAnEmptyPoolHoldsOnlyTheCount) {
  Begin();
  Registry().WriteAllLoadedAssetBundlesByCache();
  // Written as the script file layer writes, so that it reads it back.
  EXPECT_EQ(LuaFileHelper::Inst().ReadAllText("ab-0.txt"), "PrintAllLoadedAssetBundles count = 0");
}

TEST_F(Bundles, ScriptsLoadBorrowAndRelease) {
  bundles.Add("heroes", {BundleSet::Template("heroes/Knight.prefab")});
  Begin();
  // knight and borrowed are Lua globals, so the later chunks can see them. Both callbacks may come
  // some frames after this chunk has returned.
  Lua(R"(
    local framework = Host.pz.framework
    framework.AssetLoaderHelper.Inst:LoadAssetAsync("heroes", "Knight", function(record)
      knight = framework.AssetLoaderHelper.Inst:CreateInstance(record, Host.engine.Vector3(0, 1, 0), nil, "")
    end, true)
    framework.PoolManager.Inst:GetItemAsync("Knight", nil, "heroes", function(item) borrowed = item end, false))");
  ASSERT_TRUE(StepUntil([&] { return Lua<bool>("return knight ~= nil and borrowed ~= nil"); }));
  // The local keeps the record readable after it has left the pool: m_refCount goes from 1 to 0,
  // and the lookup by name then finds nothing. The created knight outlives its bundle.
  EXPECT_EQ(Lua<std::string>(R"(
    local framework = Host.pz.framework
    local bundle = framework.AssetBundleHelper.Inst:GetAssetBundleObjectFromCache("heroes")
    local before = bundle.m_refCount
    framework.PoolManager.Inst:ReturnItem(borrowed)
    framework.AssetLoaderHelper.Inst:UnLoad("Knight", "heroes", true, true, 0)
    local gone = framework.AssetBundleHelper.Inst:GetAssetBundleObjectFromCache("heroes") == nil
    return before .. " " .. bundle.m_refCount .. " " .. knight.name .. " " .. tostring(gone))"),
            "1 0 Knight(Clone) true");
}

}  // namespace
}  // namespace pz::framework
