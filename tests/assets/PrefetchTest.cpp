/*
 * Runs the background prefetch of remote bundles and the on-screen downloader against a local HTTP
 * server, and checks what was requested, cached and remembered. Progress is a position in the
 * bundle list, stored in the preference ChacheIndex, which lets a restarted program carry on where
 * it stopped. Creating AssetBundleHelper starts the prefetch, so settings, a stored position and
 * altered server content must be in place before its first use. The fixture has six remote bundles
 * and one installed one, so a finished run ends at position 7.
 */
#include <gmock/gmock.h>

#include "AssetsFixture.h"
#include "assets/AssetBundleDownloader.h"
#include "assets/AssetBundleHelper.h"
#include "assets/WebRequestTickMgr.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Preferences.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

using engine::Preferences;
using engine::Ref;
using test::BundleSet;

class Prefetch : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    for (int i = 0; i < 6; ++i) {
      bundles.Add(fmt::format("remote_{}", i), {BundleSet::Template(fmt::format("remote/R{}.prefab", i))}, {},
                  BundleSet::kServer);
    }
    // Added last, it takes the last position: it counts towards the progress but is never
    // requested from the server.
    bundles.Add("installed", {BundleSet::Template("installed/I.prefab")});
  }

  /// The bundle's requests so far.
  int Requests(std::string_view name) const {
    // Only the end of the path is compared, so the count doesn't depend on the server's folder.
    return static_cast<int>(std::ranges::count_if(server->Requests(), [&](const test::HttpRequest& request) {
      return request.path.ends_with(std::string(name) + ".assetbundle");
    }));
  }

  int Position() const { return Preferences::GetInt("ChacheIndex"); }
  void Settings(std::string_view text) const { data.Write("hot_res_download.json", text); }
  /// The registry starts the prefetch when it is made.
  void StartPrefetch() {
    Begin();
    AssetBundleHelper::Inst();
  }
};

TEST_F(Prefetch, ResumesAfterARestartAndThenLoadsWithTheServerGone) {
  Settings(R"({"SilentDownloadIn5G": "1", "MaxResDownloadCount": "12", "MaxResDownloadTime": "3"})");
  StartPrefetch();
  // Stops partway. The position may pass several bundles between two checks, so the test asks for
  // at least three and not for exactly three.
  ASSERT_TRUE(StepUntil([&] { return Position() >= 3; }));
  EXPECT_EQ(WebRequestTickMgr::Inst().CostMaxCount, 12);
  EXPECT_EQ(WebRequestTickMgr::Inst().CostTotalTime, 3);
  Restart();

  int completed = 0;
  StartPrefetch();
  // Set before any further frame is stepped, so the completion can't be missed.
  WebRequestTickMgr::Inst().SetFunc(WebRequestTickMgr::kCompleteDownload, [&] { ++completed; });
  ASSERT_TRUE(StepUntil([&] { return completed == 1; }));
  EXPECT_EQ(Position(), 7);
  EXPECT_EQ(Preferences::GetInt(WebRequestTickMgr::kCompleteKey), 1);
  // Only the first three are certain to have been finished before the restart. A later one may
  // have been under way when the program stopped, and may then be asked for again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Requests(fmt::format("remote_{}", i)), 1) << i;
  EXPECT_EQ(Requests("installed"), 0);

  // With the server gone, the loads below can be answered only from the cache.
  server.reset();
  Restart();
  // The cache is kept by the address's last part, so it also serves a server that has moved.
  Begin(false);
  int answers = 0;
  for (int i = 0; i < 6; ++i) {
    AssetBundleHelper::Inst().LoadAssetBundleAsync(
        fmt::format("remote_{}", i), [&](Ref<AssetBundleObject> bundle) { answers += bundle && bundle->m_ab; }, false);
  }
  EXPECT_TRUE(StepUntil([&] { return answers == 6; })) << answers;
  EXPECT_EQ(completed, 1) << "the end is reported once per installation";
}

TEST_F(Prefetch, ADownloadOfAnotherHashIsNotCachedAndThePrefetchGoesOn) {
  Settings(R"({"SilentDownloadIn5G": "1", "MaxResDownloadCount": "10", "MaxResDownloadTime": "4"})");
  Begin();
  // Only the served content changes, while the manifest keeps the hash of the real bundle, so the
  // two disagree. This has to happen before the next line starts the prefetch.
  bundles.served["/res/Bundles/Android/remote_0.assetbundle"] = "a page of some proxy";
  AssetBundleHelper::Inst();
  // The position reaches the end although the first bundle was rejected: a bad download is passed
  // over and doesn't hold up the rest.
  ASSERT_TRUE(StepUntil([&] { return Position() == 7; }));
  const auto& manifest = AssetBundleHelper::Inst().m_dependsDataList;
  const auto cached = [&](int i) {
    const std::string name = fmt::format("remote_{}.assetbundle", i);
    return engine::DownloadCache::IsCached(PathManager::Path_Online_Bundle() + name, manifest.Get(name)->hash);
  };
  EXPECT_FALSE(cached(0));
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(cached(i)) << i;
  EXPECT_EQ(Logged("remote_0.assetbundle: "), 1);
}

TEST_F(Prefetch, WaitsForTheServerAndALocalNetworkAndStopsWithoutItsSettings) {
  environment.settings.Set("reachability", "Carrier");
  Restart();
  Settings(R"({"SilentDownloadIn5G": "0", "MaxResDownloadCount": "10", "MaxResDownloadTime": "4"})");
  StartPrefetch();
  StepSeconds(12);
  EXPECT_EQ(Position(), 0) << "only on a local network";
  // No request of any kind may go out over the carrier network while the setting is 0.
  EXPECT_EQ(server->Requests().size(), 0u);

  Stop();
  environment.settings.Set("reachability", "LocalArea");
  Restart();
  // The network now permits the prefetch, so the unreadable number is the only thing that can stop
  // it.
  Settings(R"({"SilentDownloadIn5G": "0", "MaxResDownloadCount": "ten", "MaxResDownloadTime": "4"})");
  StartPrefetch();
  StepSeconds(2);
  EXPECT_EQ(TakeError("MaxResDownloadCount"), 1);
  EXPECT_EQ(server->Requests().size(), 0u);
}

TEST_F(Prefetch, TheScreenReplacesTheBackgroundPrefetchWithWorkersAndShowsTheirProgress) {
  Settings(R"({"SilentDownloadIn5G": "1", "MaxResDownloadCount": "10", "MaxResDownloadTime": "4"})");
  // Position 1 skips remote_0, so six of the seven bundles remain, which is the total expected
  // below.
  Preferences::SetInt("ChacheIndex", 1);
  StartPrefetch();
  engine::SceneObject& screen = engine::SceneObject::Create("Screen");
  // The downloader is never handed these objects and has to find them by name below the screen, so
  // the names and the nesting matter.
  engine::SceneObject& node = engine::SceneObject::Create("content_node", screen.GetTransform());
  auto& label = engine::SceneObject::Create("progress_speed_text", node.GetTransform()).AddComponent<engine::Text>();
  auto& bar = engine::SceneObject::Create("progress_slider", node.GetTransform()).AddComponent<engine::Slider>();
  auto& downloader = screen.AddComponent<AssetBundleDownloader>();
  downloader.CoroutineCount = 3;
  Step();
  EXPECT_FALSE(AssetBundleHelper::Inst().DwAllCacheCoroutine.IsRunning());
  EXPECT_EQ(downloader.TotalCount(), 6);

  // All six are counted, though only five are downloaded, because the installed bundle counts as
  // done.
  ASSERT_TRUE(StepUntil([&] { return label.GetText() == "6/6"; })) << label.GetText();
  EXPECT_EQ(bar.Value(), 1);
  EXPECT_EQ(Preferences::GetInt(WebRequestTickMgr::kCompleteKey), 1);
  EXPECT_EQ(Requests("remote_0"), 0) << "it starts at the stored position";
  // The background prefetch starts inside StartPrefetch, and when its settings are read by then it has asked for
  // the first bundle before the screen replaced it.
  EXPECT_THAT(Requests("remote_1"), testing::AnyOf(1, 2));
  // One request each shows that the three workers share out the list without overlapping.
  for (int i = 2; i < 6; ++i) EXPECT_EQ(Requests(fmt::format("remote_{}", i)), 1) << i;
}

TEST_F(Prefetch, TheWorkersFinishAndReportWhenTheScreenIsGone) {
  // Without its settings the background prefetch ends before it asks for anything, so the workers alone ask for
  // each bundle. With them, whether it asks for the first one before the screen stops it is up to the file thread.
  StartPrefetch();
  engine::SceneObject& screen = engine::SceneObject::Create("Screen");
  screen.AddComponent<AssetBundleDownloader>().CoroutineCount = 2;
  Step();
  // The step before has let the workers start. They must not depend on the destroyed component to
  // finish or to store the completion.
  engine::DestroyImmediate(screen);
  ASSERT_TRUE(StepUntil([&] { return Preferences::GetInt(WebRequestTickMgr::kCompleteKey) == 1; }));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Requests(fmt::format("remote_{}", i)), 1) << i;
}

TEST_F(Prefetch, TheStoredPositionFollowsTheSlowestWorker) {
  Begin();
  auto& downloader = engine::SceneObject::Create().AddComponent<AssetBundleDownloader>();
  // Without workers of its own, the downloader leaves the counters to the values set by hand
  // below.
  downloader.CoroutineCount = 0;
  Step();
  downloader.TotalCount() = 9;
  // Worker 0 has done two rounds and the others three, so what workers 1 and 2 report must not be
  // stored yet. A restart from 7 or 8 would skip the bundle that worker 0 still owes. Once its
  // counter also reads 3, its report of 9 is stored.
  downloader.CoroutineTicks() = {2, 3, 3};
  Preferences::SetInt("ChacheIndex", 0);
  downloader.ChechSave(1, 7);
  downloader.ChechSave(2, 8);
  EXPECT_EQ(Position(), 0);
  downloader.CoroutineTicks()[0] = 3;
  downloader.ChechSave(0, 9);
  EXPECT_EQ(Position(), 9);
}

}  // namespace
}  // namespace pz::framework
