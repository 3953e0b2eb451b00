/*
 * Fills the download cache with the bundles that the manifest lists, either in one silent routine
 * or through the workers of a screen, which stops that routine first. Both ways walk the list that
 * ManifestNames builds, pass its entries to CacheOne and store an index in the preferences, from
 * which the next run goes on. The workers run on RoutineHost and share one Progress, so they carry
 * on when the screen is gone. Whichever way reaches the end tells WebRequestTickMgr.
 */
#include <charconv>

#include "assets/AssetBundleDownloader.h"
#include "assets/AssetBundleHelper.h"
#include "assets/RoutineHost.h"
#include "assets/WebRequestTickMgr.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Preferences.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SystemInfo.h"
#include "engine/scene/Transform.h"
#include "engine/web/WebRequest.h"
#include "framework/data/JsonObject.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

constexpr const char* kSettingsFile = "hot_res_download.json";
// Part of the stored data: under another spelling, the position that earlier runs saved would not
// be found.
constexpr const char* kPositionKey = "ChacheIndex";
constexpr float kNetworkTestSeconds = 5;

// A copy of what a download needs from the manifest, so that a suspended routine holds no
// reference into it.
struct Listed {
  std::string name;
  engine::Hash128 hash;
};

// The whole text has to be one integer that fits: "12" gives 12, while "", "1.5" and "12 " throw,
// as a missing key does.
int ReadInteger(const JsonObject& settings, const std::string& key) {
  const engine::Ref<JsonObject> item = settings.Item(key);
  if (!item) engine::Fail("{} has no \"{}\"", kSettingsFile, key);
  int value = 0;
  const std::string& text = item->Value;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    engine::Fail("{}: \"{}\" is no integer: {}", kSettingsFile, key, text);
  return value;
}

/// Downloads one bundle into the cache unless it is installed or cached. A failure counts as done.
engine::Routine CacheOne(Listed bundle) {
  if (LuaFileHelper::Inst().FileExist("Bundles/Android/" + bundle.name)) co_return;
  const std::string url = PathManager::Path_Online_Bundle() + bundle.name;
  if (engine::DownloadCache::IsCached(url, bundle.hash)) co_return;
  // The request checks the download against the manifest's hash, and caches only what matches.
  const engine::Ref<engine::BundleRequest> request = engine::BundleRequest::Send(url, bundle.hash);
  co_await request;
  if (!request->ErrorText().empty()) engine::Log::Warning("{}: {}", bundle.name, request->ErrorText());
}

// The saved position is an index into this list, so it means the same bundle only while the order
// of the manifest's entries stays the same.
std::vector<Listed> ManifestNames() {
  std::vector<Listed> names;
  for (const auto& [name, data] : AssetBundleHelper::Inst().m_dependsDataList) names.push_back({name, data->hash});
  return names;
}

/// The first component of the object that has a writable field of that name.
engine::Handle<engine::Component> WithField(const engine::Handle<engine::Transform>& child, std::string_view field) {
  if (!child) return nullptr;
  for (const engine::Ref<engine::Component>& component : child->GetSceneObject().ComponentsInPlace()) {
    const engine::FieldInfo* found = engine::ClassOf(*component)->FindField(field);
    if (found && found->CanWrite()) return engine::Handle<engine::Component>(component.Get());
  }
  return nullptr;
}

// Does nothing when there is no component or it lacks the field, so the screen also works without
// a text or a bar.
void SetField(const engine::Handle<engine::Component>& component, std::string_view name, const engine::Value& value) {
  if (!component) return;
  if (const engine::FieldInfo* field = engine::ClassOf(*component)->FindField(name)) {
    field->Set(engine::Value(component), value);
  }
}

/// One of the screen's workers: every `step`th name from `index` on.
engine::Routine DownloadCacheArray(engine::Handle<AssetBundleDownloader> screen,
                                   std::shared_ptr<AssetBundleDownloader::Progress> progress, int worker,
                                   std::shared_ptr<const std::vector<Listed>> names, int index, int step) {
  // With three workers and a saved position of 10, worker 0 takes 10, 13, 16, worker 1 takes 11,
  // 14 and worker 2 takes 12, 15, so no entry is taken twice.
  while (index < static_cast<int>(names->size())) {
    co_await CacheOne((*names)[static_cast<size_t>(index)]);
    // CacheOne can return without waiting, so this keeps a long run of cached bundles from being
    // walked in a single frame.
    co_await engine::NextFrame();
    index += step;
    // Counted before Save and the completion check, since both judge by the ticks.
    ++progress->ticks.at(static_cast<size_t>(worker));
    AssetBundleDownloader::Save(*progress, worker, index);
    // Asked again after each wait, because the screen may have been destroyed meanwhile.
    // RefreshProgress makes the completion check itself; without a screen the worker has to make
    // it.
    if (AssetBundleDownloader* shown = screen.Get()) {
      shown->RefreshProgress();
    } else {
      AssetBundleDownloader::CheckComplete(*progress);
    }
  }
}

int Sum(const std::vector<int>& ticks) {
  int sum = 0;
  for (const int count : ticks) sum += count;
  return sum;
}

}  // namespace

void AssetBundleDownloader::Reflect(engine::Class<AssetBundleDownloader>& type) {
  type.Field("ProgressText", &AssetBundleDownloader::ProgressText)
      .Field("ProgressBar", &AssetBundleDownloader::ProgressBar)
      .Field("CoroutineCount", &AssetBundleDownloader::CoroutineCount)
      .Property("CoroutineTicks", &AssetBundleDownloader::CoroutineTicks)
      .Property("TotalCount", &AssetBundleDownloader::TotalCount)
      .Method("DownLoadAllCache", &AssetBundleDownloader::DownLoadAllCache)
      .Method("RefreshProgress", &AssetBundleDownloader::RefreshProgress)
      .Method("ChechSave", &AssetBundleDownloader::ChechSave);
}

void AssetBundleDownloader::Start() {
  const engine::Transform& transform = GetSceneObject().GetTransform();
  if (!ProgressText) ProgressText = WithField(transform.Find("content_node/progress_speed_text"), "text");
  if (!ProgressBar) ProgressBar = WithField(transform.Find("content_node/progress_slider"), "value");
  // Stopped before the position is read, so that the silent routine does not go on writing the
  // same preference beside the workers.
  AssetBundleHelper::Inst().DwAllCacheCoroutine.Stop();
  // The length of this list decides how many workers DownLoadAllCache starts, so it has to be set
  // first.
  progress_->ticks.assign(static_cast<size_t>(std::max(0, CoroutineCount)), 0);
  DownLoadAllCache();
}

void AssetBundleDownloader::DownLoadAllCache() {
  const int position = engine::Preferences::GetInt(kPositionKey);
  const auto names = std::make_shared<const std::vector<Listed>>(ManifestNames());
  // Counts only what is left: 100 names and a saved position of 40 give 60, and the bar starts
  // from empty for those.
  progress_->total = static_cast<int>(names->size()) - position;
  RefreshProgress();
  const engine::Handle<AssetBundleDownloader> self(*this);
  const int workers = static_cast<int>(progress_->ticks.size());
  for (int worker = 0; worker < workers; ++worker) {
    RoutineHost::Start(DownloadCacheArray(self, progress_, worker, names, position + worker, workers));
  }
}

void AssetBundleDownloader::RefreshProgress() {
  const Progress& progress = *progress_;
  // Nothing was left to do: the bar is shown full, and the division by zero below is avoided.
  if (progress.total == 0) {
    SetField(ProgressBar, "value", 1.0f);
    SetField(ProgressText, "text", "");
    return;
  }
  const int sum = Sum(progress.ticks);
  SetField(ProgressBar, "value", static_cast<float>(sum) / static_cast<float>(progress.total));
  SetField(ProgressText, "text", fmt::format("{}/{}", sum, progress.total));
  CheckComplete(progress);
}

void AssetBundleDownloader::CheckComplete(const Progress& progress) {
  if (progress.total != 0 && Sum(progress.ticks) >= progress.total) WebRequestTickMgr::Inst().CallDownloadComplete();
}

// Only the worker with the fewest ticks, the first of them on a tie, may write the position,
// because everything below its next index has then been handled. Example: three workers start at
// 10 and the ticks are 2, 1, 1. If worker 1 has just finished 11, it stores 14, and 10 to 13 are
// done. Had another worker finished, nothing would be stored, as 14 might still be skipped by a
// larger index.
void AssetBundleDownloader::Save(const Progress& progress, int worker, int nextIndex) {
  const std::vector<int>& ticks = progress.ticks;
  int slowest = -1;
  for (int other = 0; other < static_cast<int>(ticks.size()); ++other) {
    const int count = ticks[static_cast<size_t>(other)];
    if (count < progress.total && (slowest < 0 || count < ticks[static_cast<size_t>(slowest)])) slowest = other;
  }
  if (slowest == worker) engine::Preferences::SetInt(kPositionKey, nextIndex);
}

engine::Routine AssetBundleHelper::DownLoadAllCache() {
  const engine::Ref<engine::WebRequest> settings =
      engine::WebRequest::Get("file://" + engine::Application::ReadOnlyFolder() + "/" + kSettingsFile);
  co_await settings;
  // Without readable settings there is no silent download at all; the same goes for settings that
  // do not parse, below.
  if (settings->IsNetworkError() || settings->Body().empty()) co_return;

  int anyNetwork = 0;
  try {
    const auto json = engine::New<JsonObject>(settings->Body());
    anyNetwork = ReadInteger(*json, "SilentDownloadIn5G");
    WebRequestTickMgr& watcher = WebRequestTickMgr::Inst();
    watcher.CostMaxCount = ReadInteger(*json, "MaxResDownloadCount");
    watcher.CostTotalTime = static_cast<float>(ReadInteger(*json, "MaxResDownloadTime"));
  } catch (const engine::Error& error) {
    engine::Log::Error(error.what());
    co_return;
  }

  size_t position = static_cast<size_t>(std::max(0, engine::Preferences::GetInt(kPositionKey)));
  const std::vector<Listed> names = ManifestNames();
  const engine::Callback<bool()> serverIsKnown = [] { return !PathManager::online_path.empty(); };
  // The addresses in CacheOne come from PathManager, so nothing is requested before the server's
  // path is set.
  co_await engine::Until(serverIsKnown);

  for (;; ++position) {
    if (position >= names.size()) {
      WebRequestTickMgr::Inst().CallDownloadComplete();
      co_return;
    }
    // Tested before each bundle, so a lost local network pauses the routine between two downloads
    // and does not break off a running one. A setting of 1 allows any network.
    while (anyNetwork != 1 && engine::SystemInfo::GetReachability() != engine::Reachability::LocalArea) {
      co_await engine::RealSeconds(kNetworkTestSeconds);
    }
    co_await CacheOne(names[position]);
    co_await engine::NextFrame();
    // Stored only after the bundle is dealt with: after entry 7 it becomes 8, and a run that is
    // cut off repeats at most the entry it was on.
    engine::Preferences::SetInt(kPositionKey, static_cast<int>(position + 1));
  }
}

}  // namespace pz::framework
