/*
 * Tracks loads whose files are decoded on other threads. Start puts a request on a shared pending
 * list, and FinishReady takes it off once its decodings are done and calls its `finish`.
 */
#include "engine/content/AssetRequest.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/content/AssetStore.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

struct Pending {
  std::vector<Ref<AssetRequest>> requests;
};

}  // namespace

void AssetRequest::Reflect(Class<AssetRequest>& type) {
  type.Property("isDone", &AssetRequest::IsDone).Property("asset", &AssetRequest::GetAsset);
}

Ref<AssetRequest> AssetRequest::Start(std::vector<std::shared_ptr<Decoding>> decodings,
                                      Callback<Ref<Object>()> finish) {
  const auto request = Ref<AssetRequest>::Adopt(new AssetRequest);
  request->decodings_ = std::move(decodings);
  request->finish_ = std::move(finish);
  // This Ref keeps the request alive when the caller drops its own.
  Singleton<Pending>().requests.push_back(request);
  return request;
}

void AssetRequest::FinishReady() {
  std::vector<Ref<AssetRequest>>& pending = Singleton<Pending>().requests;
  // The list is emptied first, so a request that `finish` starts joins the new list without
  // disturbing this loop.
  for (const Ref<AssetRequest>& request : std::exchange(pending, {})) {
    if (!std::ranges::all_of(request->decodings_, [](const auto& decoding) { return decoding->done.load(); })) {
      pending.push_back(request);
      continue;
    }
    LogFailures([&] { request->asset_ = request->finish_(); });
    // Set after a failure too, so that nobody waits forever; the asset then stays null.
    request->done_ = true;
    request->decodings_.clear();
    // Lets go of whatever the function captured.
    request->finish_ = nullptr;
  }
}

}  // namespace engine
