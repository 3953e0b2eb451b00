#include <charconv>

#include "assets/AssetBundleHelper.h"
#include "assets/WebRequestTickMgr.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Preferences.h"
#include "engine/scene/Application.h"
#include "engine/scene/SystemInfo.h"
#include "engine/web/WebRequest.h"
#include "framework/data/JsonObject.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"

namespace pz::framework {
namespace {

constexpr const char* kSettingsFile = "hot_res_download.json";
constexpr const char* kPositionKey = "ChacheIndex";
constexpr float kNetworkTestSeconds = 5;

struct Listed {
  std::string name;
  engine::Hash128 hash;
};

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

}  // namespace

engine::Routine AssetBundleHelper::DownLoadAllCache() {
  const engine::Ref<engine::WebRequest> settings =
      engine::WebRequest::Get("file://" + engine::Application::ReadOnlyFolder() + "/" + kSettingsFile);
  co_await settings;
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
  std::vector<Listed> names;
  for (const auto& [name, data] : Inst().m_dependsDataList) names.push_back({name, data->hash});
  const engine::Callback<bool()> serverIsKnown = [] { return !PathManager::online_path.empty(); };
  co_await engine::Until(serverIsKnown);

  for (;; ++position) {
    if (position >= names.size()) {
      WebRequestTickMgr::Inst().CallDownloadComplete();
      co_return;
    }
    while (anyNetwork != 1 && engine::SystemInfo::GetReachability() != engine::Reachability::LocalArea) {
      co_await engine::RealSeconds(kNetworkTestSeconds);
    }
    co_await CacheOne(names[position]);
    co_await engine::NextFrame();
    engine::Preferences::SetInt(kPositionKey, static_cast<int>(position + 1));
  }
}

}  // namespace pz::framework
