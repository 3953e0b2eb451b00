/*
 * Drives the load scheduler, the object pool and the asset loader through their singletons, one
 * frame at a time, and checks the bookkeeping they expose. Tests that need content add bundles or
 * resource files before Begin, and asynchronous work then moves on as Step or StepUntil lets
 * frames pass. An expectation placed straight after a call, with no Step between, therefore also
 * checks that the effect happens inside that call. Handles turn false once their object is
 * destroyed, which is how the pool tests tell a destroyed instance from a merely inactive one.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "AssetsFixture.h"
#include "assets/AssetBundleHelper.h"
#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "assets/ResourcesHelper.h"
#include "engine/content/ImageCodec.h"
#include "engine/reflect/Class.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace pz::framework {
namespace {

using engine::Handle;
using engine::Ref;
using engine::SceneObject;
using test::BundleSet;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// A load that ends when told to, and notes when it unloads.
class Probe : public LoadObjectBase {
 public:
  bool CheckLoading() override { return finished; }
  // Both ways of loading count into the same field, so a test sees that a probe was started once
  // without depending on which way the scheduler took.
  void LoadAsync() override { ++starts; }
  void LoadSync() override { ++starts; }
  void UnLoadAsset() override { unloadedInFrame = engine::Time::FrameCount(); }

  bool finished = false;
  int starts = 0;
  // No frame has the number -1, so this value means that the probe was never unloaded.
  int64_t unloadedInFrame = -1;
};

class Scheduler : public AssetsTest {
 protected:
  LoaderUpdate& Loader() { return LoaderUpdate::Inst(); }

  // The caller keeps these references for the whole test, so a probe's fields can still be read
  // after the scheduler has dropped it.
  std::vector<Ref<Probe>> Probes(int count) {
    std::vector<Ref<Probe>> probes;
    for (int i = 0; i < count; ++i) probes.push_back(engine::New<Probe>());
    return probes;
  }
};

TEST_F(Scheduler, StartsTenAndTheRestInOrderOnceSlotsFreeOnAPeriodOfATenth) {
  Begin();
  const auto probes = Probes(12);
  for (const auto& probe : probes) Loader().AddLoadObject(*probe);
  // No frame has been stepped yet, so AddLoadObject itself fills the free slots. Of twelve probes,
  // 0 to 9 start at once and 10 and 11 wait.
  EXPECT_EQ(Loader().loadingObjs.size(), 10u);
  EXPECT_EQ(probes[10]->starts, 0);

  // Two finish together so that one check has to free two slots and start both waiting probes.
  probes[0]->finished = probes[1]->finished = true;
  // Starting from zero makes the sums predictable: 0.09 stays below the period of 0.1, and 0.09 +
  // 0.04 = 0.13 passes it and leaves 0.03. Time gathered during the earlier calls would shift the
  // moment of the check.
  Loader().cur_checkTime = 0;
  Step(1, 0.09);
  EXPECT_TRUE(probes[0]->isLoading) << "less than the period has gathered";
  Step(1, 0.04);
  EXPECT_TRUE(probes[0]->isLoadDone && !probes[0]->isLoading);
  EXPECT_EQ(probes[10]->starts, 1);
  EXPECT_EQ(probes[11]->starts, 1);
  EXPECT_NEAR(Loader().cur_checkTime, 0.03, 1e-4) << "what is beyond the period carries over";
}

TEST_F(Scheduler, UnloadsOneAtATimeAfterTheirDelaysAndDropsCancelledOnes) {
  Begin();
  const auto probes = Probes(3);
  probes[0]->unLoadDelayTime = 0;
  Loader().AddUnLoadObject(*probes[0]);
  EXPECT_EQ(probes[0]->unloadedInFrame, engine::Time::FrameCount()) << "without a delay, inside the call";

  // Both are queued in the same frame with the same delay. If the delays ran side by side, both
  // would unload in one frame and the strict comparison below would fail.
  for (const auto& probe : {probes[1], probes[2]}) {
    probe->unLoadDelayTime = 0.033f;
    Loader().AddUnLoadObject(*probe);
  }
  Step(4);
  EXPECT_GT(probes[1]->unloadedInFrame, 0);
  EXPECT_GT(probes[2]->unloadedInFrame, probes[1]->unloadedInFrame) << "the second counts once the first has gone";

  // New probes are needed here, because the earlier ones already carry the frame of their
  // unloading and could not show that nothing happened.
  const auto waiting = Probes(2);
  for (const auto& probe : waiting) {
    probe->unLoadDelayTime = 0.033f;
    Loader().AddUnLoadObject(*probe);
  }
  // The cancelled probe is still queued behind the first. Ten frames are more than the four that
  // sufficed for two such delays above, so a remaining -1 means cancelled and not merely late.
  Loader().RemoveUnLoadObject(*waiting[1]);
  Step(10);
  EXPECT_GT(waiting[0]->unloadedInFrame, 0);
  EXPECT_EQ(waiting[1]->unloadedInFrame, -1);
  EXPECT_TRUE(Loader().unloadingObjs.empty() && Loader().unloadReadyloadObjs.empty());
}

TEST_F(Scheduler, OneShotActionsRunOnceAndOneSetFromInsideNeverRuns) {
  Begin();
  int runs = 0;
  // The two amounts tell the outcomes apart: 1 when the outer action ran once, 3 when it ran in
  // each of the three frames, and more than 100 when the inner one ran too. An action that needs a
  // successor can't register it from inside itself.
  Loader().AddLoadFinishCallBack([&] {
    ++runs;
    Loader().AddLoadFinishCallBack([&] { runs += 100; });
  });
  Step(3);
  EXPECT_EQ(runs, 1);
}

class Pool : public AssetsTest {
 protected:
  PoolManager& Items() { return PoolManager::Inst(); }
};

TEST_F(Pool, LendsByItemNameTakesClonesBackAndDestroysWhatOutlivesItsBundle) {
  bundles.Add("effects", {BundleSet::Template("fx/Fire.prefab")});
  Begin();
  // The asset lies under fx/ while the request says Effect/, so only the last part of the path
  // decides which asset is found.
  const Handle<SceneObject> fire = Items().GetItem("Effect/Fire", nullptr, "effects", false);
  ASSERT_TRUE(fire);
  // ReturnItem is given no bundle and has to find the bucket from the instance's name, so the
  // clone mark must not get in the way.
  fire->name = "Fire(Clone)";
  Items().ReturnItem(fire);
  EXPECT_FALSE(fire->ActiveSelf());
  // The item was asked for as Effect/Fire and is found as fire: the key drops folders and ignores
  // case.
  EXPECT_TRUE(Items().HasObject("fire", "effects"));
  EXPECT_EQ(Items().GetItem("Effect/Fire", nullptr, "effects", false), fire) << "the pooled one comes back";
  EXPECT_TRUE(fire->ActiveSelf());

  // ReturnItem can't place an object whose name no getter has bound to a bundle, so it destroys
  // the object instead of keeping it. The handle is checked after a frame has passed.
  const Handle<SceneObject> stranger = SceneObject::Create("Stranger");
  Items().ReturnItem(stranger);
  Step();
  EXPECT_FALSE(stranger) << "a name that was never bound has no bundle";

  // The bundle goes while the instance is still on loan. The return that follows must not put it
  // back into the pool, where it would outlive the bundle it was made from.
  AssetBundleHelper::Inst().UnloadAssetBundleAsync("effects", true, nullptr, 0);
  Items().ReturnItem(fire);
  Step();
  EXPECT_FALSE(fire);
}

TEST_F(Pool, AsynchronousLoansAreTrackedAndClearedWithTheirBucket) {
  bundles.Add("ui_main_login", {BundleSet::Template("ui/Login.prefab")});
  bundles.Add("heroes", {BundleSet::Template("heroes/Knight.prefab")});
  Begin();
  // A UI path names its own bundle.
  const Handle<SceneObject> login = Items().GetItem("Main/Login", nullptr, "ui_prefabs", false);
  ASSERT_TRUE(login);
  // The bucket comes from the item and not from the ui_prefabs argument: Main/Login becomes
  // ui_main_login, and the extension is added to that.
  EXPECT_TRUE(Items().mPool.contains("ui_main_login.assetbundle"));

  Handle<SceneObject> knight;
  // A separate flag is needed because a failed load also answers, with an empty handle, so the
  // handle alone can't show that the answer has come.
  bool answered = false;
  Items().GetItemAsync(
      "Knight", nullptr, "heroes",
      [&](Handle<SceneObject> instance) {
        knight = instance;
        answered = true;
      },
      false);
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  ASSERT_TRUE(knight);
  // Neither instance has been returned, so both are on loan at this point. Clearing reaches only
  // those that are listed in activeObjs.
  Items().ClearItem();
  Step();
  EXPECT_FALSE(knight) << "a tracked loan goes with its bucket";
  EXPECT_TRUE(login) << "a synchronous one is not tracked";

  // It starts out as a live object, so the check for an empty handle proves that the callback ran
  // and passed nothing.
  Handle<SceneObject> missing = SceneObject::Create();
  answered = false;
  Items().GetItemAsync(
      "Nobody", nullptr, "heroes",
      [&](Handle<SceneObject> instance) {
        missing = instance;
        answered = true;
      },
      false);
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_FALSE(missing);
  EXPECT_FALSE(Items().mPool.contains("heroes.assetbundle")) << "a failed load drops its item and bucket";
}

TEST_F(Pool, EveryGetterTracksWhatItLendsFromThePoolAndOnlyTheAsynchronousBundleGetterWhatItMakes) {
  bundles.Add("heroes", {BundleSet::Template("heroes/Knight.prefab")});
  // A built-in resource is addressed by its path below Resources without the extension, here
  // UI/Splash/Splash.
  data.Write("Resources/UI/Splash/Splash.prefab", BundleSet::Template("x").file.bytes);
  Begin();
  // Makes an asynchronous getter usable like a synchronous one: it hands over a callback and steps
  // frames until the answer is there. The callback writes to locals of this lambda, so the answer
  // has to arrive before it returns.
  const auto later = [&](auto start) {
    Handle<SceneObject> instance;
    bool answered = false;
    start([&](Handle<SceneObject> given) {
      instance = given;
      answered = true;
    });
    EXPECT_TRUE(StepUntil([&] { return answered; }));
    return instance;
  };
  // The item and bucket name the pool entry in which to look for the loan. An empty bucket stands
  // for the built-in resources and also switches bundle mode off for that row.
  struct Row {
    const char* getter;
    std::function<Handle<SceneObject>()> take;
    std::string item, bucket;
    bool tracksWhatItMakes;
  };
  const Row rows[] = {
      {"GetItem", [&] { return Items().GetItem("Knight", nullptr, "heroes", false); }, "Knight", "heroes", false},
      {"GetItemAsync",
       [&] { return later([&](auto done) { Items().GetItemAsync("Knight", nullptr, "heroes", done, false); }); },
       "Knight", "heroes", true},
      {"GetItemFromRes", [&] { return Items().GetItemFromRes("UI/Splash/Splash", nullptr, ""); }, "UI/Splash/Splash",
       "", false},
      {"GetItemFromResAsync",
       [&] { return later([&](auto done) { Items().GetItemFromResAsync("UI/Splash/Splash", nullptr, done); }); },
       "UI/Splash/Splash", "", false},
  };
  for (const Row& row : rows) {
    // The built-in resources are what a game outside bundle mode loads.
    AssetLoaderHelper::isUseBundle = !row.bucket.empty();
    // Exactly one entry counts as lent, so an instance listed twice fails the positive checks as
    // well.
    const auto lent = [&](const Handle<SceneObject>& instance) {
      return std::ranges::count(Items().GetPoolItem(row.item, row.bucket).activeObjs, instance) == 1;
    };
    // The pool entry has nothing to lend here, even when the previous row used the same item,
    // because that row ended with its instance on loan. The getter therefore has to make a new
    // one.
    const Handle<SceneObject> made = row.take();
    ASSERT_TRUE(made) << row.getter;
    EXPECT_EQ(lent(made), row.tracksWhatItMakes) << row.getter << " makes one";
    // AddObj puts the instance into the pool and takes it off the list of loans. It must also
    // accept an instance that was never listed, which is the case for three of the four getters.
    Items().GetPoolItem(row.item, row.bucket).AddObj(made);
    EXPECT_FALSE(lent(made)) << row.getter;
    EXPECT_EQ(row.take(), made) << row.getter << " lends the pooled one";
    EXPECT_TRUE(lent(made)) << row.getter << " lends from the pool";
  }
  // The switch is static and the last row left it off, so it is put back for whatever runs next.
  AssetLoaderHelper::isUseBundle = true;
}

TEST_F(Pool, AnInstanceIsTrackedOnceWhateverChangesTheListOfLoans) {
  Begin();
  PoolItem& item = Items().GetPoolItem("thing", "");
  std::vector<Handle<SceneObject>> things;
  for (int i = 0; i < 4; ++i) things.emplace_back(SceneObject::Create("thing"));
  for (const Handle<SceneObject>& thing : things) {
    item.AddActiveObj(thing);
    item.AddActiveObj(thing);
  }
  EXPECT_THAT(item.activeObjs, ElementsAreArray(things));
  // The second return of the same instance must change nothing. A duplicate in objs would later
  // lend one object to two borrowers.
  item.AddObj(things[1]);
  item.AddObj(things[1]);
  EXPECT_THAT(item.activeObjs, ElementsAre(things[0], things[2], things[3])) << "the others keep their order";
  EXPECT_THAT(item.objs, ElementsAre(things[1]));
  // GetObj moves the instance from the pool to the end of the loans, which gives the order 0, 2,
  // 3, 1.
  EXPECT_EQ(item.GetObj(), things[1]);
  EXPECT_THAT(item.activeObjs, ElementsAre(things[0], things[2], things[3], things[1]));

  // Scripts change the list itself.
  item.activeObjs.erase(item.activeObjs.begin());
  // Thing 0 was erased from outside and must be accepted again, at the end, while thing 2 is still
  // listed and must be ignored. Any record kept beside the list has to notice such changes.
  item.AddActiveObj(things[0]);
  item.AddActiveObj(things[2]);
  EXPECT_THAT(item.activeObjs, ElementsAre(things[2], things[3], things[1], things[0]));
  item.activeObjs.clear();
  // After the outside clear, thing 2 is no longer on loan, yet returning it must still pool it.
  item.AddObj(things[2]);
  item.AddActiveObj(things[3]);
  item.AddActiveObj(things[3]);
  EXPECT_THAT(item.activeObjs, ElementsAre(things[3]));
  EXPECT_THAT(item.objs, ElementsAre(things[2]));
}

TEST_F(Pool, PreloadingABundleLeavesOneInstanceOfEachAsset) {
  bundles.Add("props", {BundleSet::Template("props/Barrel.prefab"), BundleSet::Template("props/Crate.prefab")});
  Begin();
  std::vector<std::pair<int, int>> progress;
  // The end is announced by an answer without a record. An answer with a record would leave this
  // false.
  bool finished = false;
  AssetLoaderHelper::Inst().PreLoadAssetAllAsync(
      "props", [&](Ref<AssetObject> record) { finished = !record; },
      [&](int count, int total) { progress.emplace_back(count, total); });
  ASSERT_TRUE(StepUntil([&] { return finished; }));
  EXPECT_THAT(progress, testing::ElementsAre(std::pair(1, 2), std::pair(2, 2)));
  EXPECT_TRUE(Items().HasObject("barrel", "props"));
  EXPECT_TRUE(Items().HasObject("crate", "props"));
}

class Loader : public AssetsTest {};

TEST_F(Loader, ReleasesCountsAndTheBundleThroughTheRegistry) {
  bundles.Add("heroes", {BundleSet::Template("heroes/Knight.prefab")});
  Begin();
  AssetLoaderHelper& loader = AssetLoaderHelper::Inst();
  Ref<AssetObject> record;
  loader.LoadAsset(
      "heroes", "Knight", [&](Ref<AssetObject> loaded) { record = loaded; }, false);
  ASSERT_TRUE(record && record->m_obj);
  const Handle<SceneObject> knight = loader.CreateInstance(record, {1, 2, 3}, nullptr);
  ASSERT_TRUE(knight);
  EXPECT_EQ(knight->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
  // Instances are counted apart from plain references, so the record now holds one of each, and
  // the single UnLoad below has to bring both to zero.
  EXPECT_EQ(record->m_instanceRefCount, 1);

  // The template's name, with folders and a clone mark, is reduced to its key.
  loader.UnLoad("Heroes/Knight(Clone)", "", true, true, 0);
  EXPECT_EQ(record->TotalRefCount(), 0) << "the last instance takes the plain reference along";
  // The bundle argument was empty, so UnLoad found heroes from the asset's name and released the
  // bundle together with its last asset.
  EXPECT_FALSE(AssetBundleHelper::Inst().GetAssetBundleObjectFromCache("heroes"));

  loader.UnLoad("Knight", "heroes", false, false, 0);
  EXPECT_EQ(Logged("不在池中的Bundle heroes"), 1);
  // An empty bundle or asset name is logged and the callback is never called, so a caller must not
  // wait for an answer in that case.
  int answers = 0;
  loader.LoadAssetAsync(
      "", "Knight", [&](Ref<AssetObject>) { ++answers; }, false);
  loader.LoadAssetAsync(
      "heroes", "", [&](Ref<AssetObject>) { ++answers; }, false);
  Step(10);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(Logged("名字是空"), 2);
}

TEST_F(Loader, BuiltInResourcesAreKeptByPathUntilTheirCountsRunOut) {
  data.Write("Resources/UI/Splash/Splash.prefab", BundleSet::Template("x").file.bytes);
  Begin();
  AssetLoaderHelper::isUseBundle = false;
  AssetLoaderHelper& loader = AssetLoaderHelper::Inst();
  int answers = 0;
  for (int i = 0; i < 2; ++i) loader.LoadAssetResAsync("UI/Splash/Splash", [&](Ref<AssetObject>) { ++answers; });
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  const Ref<AssetObject> record = loader.resAssetPool.Get("UI/Splash/Splash");
  ASSERT_TRUE(record && record->m_obj);
  // Both loads were requested before either had answered, yet they share one record.
  EXPECT_EQ(record->m_refCount, 1) << "a second load adds no reference";

  const Handle<SceneObject> splash = PoolManager::Inst().GetItemFromRes("UI/Splash/Splash", nullptr, "ui_prefabs");
  ASSERT_TRUE(splash);
  ++record->m_refCount;
  record->CreateInstance();
  // One instance and two plain references: the last instance zeroes the plain ones.
  record->m_instanceRefCount = 1;
  loader.UnLoad("UI/Splash/Splash", "", true, false, 0);
  // The counts were one instance and two plain references. Had the last instance taken away only
  // one plain reference, one would remain and the record would still be here.
  EXPECT_FALSE(loader.resAssetPool.contains("UI/Splash/Splash"));
  EXPECT_FALSE(ResourcesHelper::LoadGameObject("Splash", {}, nullptr, "ui_prefabs", false))
      << "the synchronous bundle loads answer none outside bundle mode";
}

TEST_F(Loader, QualitySwitchesReachTheirListeners) {
  AssetLoaderHelper& loader = AssetLoaderHelper::Inst();
  std::vector<std::string> heard;
  loader.setDesignContentScale = [&](int width, int height) { heard.push_back(fmt::format("{}x{}", width, height)); };
  // Levels 0 and 2 each report a size. Levels 3 and -1 lie outside the known ones and must not
  // call the listener at all.
  for (int level : {0, 2, 3, -1}) loader.SetScreenSize(level);
  loader.shaderLodChange.emplace_back([&](int level) { heard.push_back(fmt::format("lod {}", level)); });
  loader.SetShaderLOD(2);
  EXPECT_THAT(heard, testing::ElementsAre("853x480", "1920x1080", "lod 2"));
  EXPECT_EQ(engine::Shader::globalMaximumLOD, 225);
  for (const auto& [level, suffix] : {std::pair(0, "_LOD0"), std::pair(1, "_LOD1"), std::pair(5, "")}) {
    loader.EffectLevel = level;
    EXPECT_EQ(loader.GetLodString(), suffix);
  }
}

TEST_F(Loader, SkeletonDataComesTypedFromItsBundle) {
  const std::string figure = R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}}})";
  bundles.Add("figures", {{{.path = "figures/Hero.skeleton.json", .bytes = figure}},
                          BundleSet::Template("figures/NotASkeleton.prefab")});
  Begin();
  const Ref<engine::Object> hero = ResourcesHelper::GetSk("Hero", "figures");
  ASSERT_TRUE(hero);
  EXPECT_EQ(engine::ClassOf(*hero)->name, "engine.SkeletonData");
  // An asset of another type gives an empty result and an error that names it, not an object of
  // the wrong type.
  EXPECT_FALSE(ResourcesHelper::GetSk("NotASkeleton", "figures"));
  TakeError("NotASkeleton");
  // The same call from Lua checks that the method can also be reached through the Host table.
  EXPECT_EQ(Lua<bool>("return Host.pz.framework.ResourcesHelper.GetSk('Hero', 'figures') ~= nil"), true);
}

TEST_F(Loader, TexturesAndWholeSpritesComeFromPictures) {
  engine::Bitmap bitmap{.width = 4, .height = 2};
  // Four by two makes eight pixels, and the buffer has to match the declared size.
  bitmap.pixels.assign(8, {10, 20, 30, 255});
  bundles.Add("pictures", {{{.path = "pictures/Sky.png", .bytes = engine::EncodePng(bitmap)}},
                           BundleSet::Template("pictures/NotAPicture.prefab")});
  Begin();
  const Ref<engine::Object> sprite = ResourcesHelper::LoadSprite("Sky", "pictures");
  ASSERT_TRUE(sprite);
  const auto& whole = static_cast<const engine::Sprite&>(*sprite);
  EXPECT_EQ(whole.name, "Sky");
  EXPECT_EQ(whole.GetRect().width, 4);
  EXPECT_EQ(whole.Pivot(), engine::Vector2(0, 0));
  EXPECT_FALSE(ResourcesHelper::LoadTexture2D("NotAPicture", "pictures"));

  Ref<AssetObject> record;
  AssetLoaderHelper::Inst().LoadAsset(
      "pictures", "NotAPicture", [&](Ref<AssetObject> loaded) { record = loaded; }, false);
  ASSERT_TRUE(record);
  // Loading by name succeeds whatever the type is. The type is checked only when the record is
  // asked for a texture, which then gives nothing and logs the error.
  EXPECT_FALSE(record->GetTextrue2D());
  EXPECT_EQ(TakeError("实际的物体类型不是 Texture2D"), 1);
}

}  // namespace
}  // namespace pz::framework
