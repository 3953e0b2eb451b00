/*
 * Keeps the open page's frame listeners, routines and downloaded textures in one DriverState,
 * reached through Driver(). Init names the live driver, and its Update and LateUpdate walk the
 * listener lists while it stays the live one. LoadTexture answers at once from the page's bundles
 * or the cache where it can, and otherwise starts Download on the live driver, which fills the
 * cache and the timing records. Destroy reports those records, stops the routines and empties the
 * state, so Init has to run again before routines or listeners do.
 */
#include "reacthost/runtime/StaticCommonScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "reacthost/runtime/PageAssets.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/Util.h"
#include "reacthost/runtime/ZevMainCore.h"

namespace reacthost {
namespace {

// What the driver keeps across pages, for the running client.
struct DriverState {
  std::vector<engine::Ref<IFrameListener>> fls;
  std::vector<engine::Ref<IFrameIdleListener>> fils;
  engine::Handle<StaticCommonScript> scc;
  std::map<std::string, engine::Ref<engine::Texture>, std::less<>> cacheTextures;
  std::map<std::string, StaticCommonScript::NetTextureInfo, std::less<>> netTextureInfos;
};

DriverState& Driver() { return engine::Singleton<DriverState>(); }

// Keeps the first entry of a URI: a later call with the same URI changes nothing, so a bundle hit
// repeated ten times is reported once.
void Record(const std::string& uri, int64_t milliseconds, bool hit) {
  Driver().netTextureInfos.try_emplace(uri, StaticCommonScript::NetTextureInfo{milliseconds, hit, uri});
}

// The parameters are taken by value because the routine outlives the call that starts it:
// references to the caller's strings would dangle after the first wait.
engine::Routine Download(std::string uri, engine::Action<engine::Ref<engine::Texture>> success,
                         engine::Action<std::string> error, engine::Action<float> progress) {
  const Stopwatch watch;
  const engine::Ref<engine::WebRequest> request = engine::WebRequest::Get(uri);
  if (!progress) {
    co_await engine::Until([&] { return request->IsDone(); });
  } else {
    while (!request->IsDone()) {
      progress(request->Progress());
      co_await engine::NextFrame();
    }
    // The loop ends without reporting the finished state, so 1 is sent here, for a failed request
    // too.
    progress(1);
  }
  std::string failure;
  engine::Ref<engine::Texture> texture;
  if (!request->Succeeded()) {
    failure = request->IsNetworkError() ? request->ErrorText() : fmt::format("HTTP status {}", request->Status());
  } else {
    texture = engine::New<engine::Texture>(1, 1);
    if (!texture->LoadImage(request->Body())) {
      failure = "not an image: " + uri;
      engine::Destroy(texture.Get());
      texture = nullptr;
    }
  }
  if (!texture) {
    if (error) error(failure);
    co_return;
  }
  Record(uri, watch.Milliseconds(), false);
  // Cached before `success` runs, so a callback that asks for the same URI again finds it in the
  // cache instead of starting a second download.
  Driver().cacheTextures[uri] = texture;
  success(texture);
}

/// One walk of a listener list by `driver`, over a copy, so that listeners may change the list.
template <typename Listener>
void RunListeners(const StaticCommonScript& driver, const std::vector<engine::Ref<Listener>>& listeners) {
  // A closed page's driver lives on until the end of the frame, beside the next page's on the same parent.
  if (Driver().scc.Get() != &driver) return;
  // A listener added during the walk first runs in the next one; a listener removed during it may
  // still run this time, held by the copy.
  for (const engine::Ref<Listener>& listener : std::vector(listeners)) {
    // A listener closed the page: the rest belong to a page that is gone, and the next page may already be open.
    if (Driver().scc.Get() != &driver) return;
    try {
      listener->Do();
    } catch (const std::exception&) {
      // A failing listener misses this frame only.
    }
  }
}

}  // namespace

void StaticCommonScript::Reflect(engine::Class<StaticCommonScript>& type) { (void)type; }

void StaticCommonScript::Init(StaticCommonScript& driver) { Driver().scc = &driver; }

void StaticCommonScript::AddFrameListener(engine::Ref<IFrameListener> listener) {
  Driver().fls.push_back(std::move(listener));
}

void StaticCommonScript::RemoveFrameListener(const IFrameListener& listener) {
  std::erase_if(Driver().fls, [&](const engine::Ref<IFrameListener>& each) { return each.Get() == &listener; });
}

void StaticCommonScript::AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) {
  Driver().fils.push_back(std::move(listener));
}

void StaticCommonScript::RemoveFrameIdleListener(const IFrameIdleListener& listener) {
  std::erase_if(Driver().fils, [&](const engine::Ref<IFrameIdleListener>& each) { return each.Get() == &listener; });
}

// The driver's scene object has to be active in the hierarchy too. A refused routine is dropped
// with its callbacks, so a download refused here calls neither `success` nor `error`.
bool StaticCommonScript::StaticStartCoroutine(engine::Routine routine) {
  if (!Driver().scc || !Driver().scc->GetSceneObject().ActiveInHierarchy()) {
    Util::Log("StaticCommonCoroutine not init now ");
    return false;
  }
  Driver().scc->StartRoutine(std::move(routine));
  return true;
}

// For example, "a.b/c-1.png" becomes "abc1png"; URLs that differ only in the dropped characters
// share a name.
std::string StaticCommonScript::EncodeHttpToFile(std::string_view url) {
  std::string name;
  for (const char c : url) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += c;
  }
  return name;
}

size_t StaticCommonScript::ListenerCount() { return Driver().fls.size() + Driver().fils.size(); }

const std::map<std::string, StaticCommonScript::NetTextureInfo, std::less<>>& StaticCommonScript::NetTextureInfos() {
  return Driver().netTextureInfos;
}

engine::Handle<engine::SceneObject> StaticCommonScript::InstantiatePrefab(engine::Handle<engine::SceneObject> prefab) {
  if (!prefab) return nullptr;
  return &engine::Instantiate(*prefab);
}

void StaticCommonScript::LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> success,
                                     engine::Action<std::string> error, engine::Action<float> progress) {
  const PageSession* open = ZevMainCore::Instance();
  LoadTexture(uri, open ? &open->Assets() : nullptr, std::move(success), std::move(error), std::move(progress));
}

void StaticCommonScript::LoadTexture(const std::string& uri, const PageAssets* page,
                                     engine::Action<engine::Ref<engine::Texture>> success,
                                     engine::Action<std::string> error, engine::Action<float> progress) {
  const auto own = [page](std::string_view name) { return page ? page->Texture(name) : nullptr; };
  if (uri.starts_with("http")) {
    if (engine::Ref<engine::Texture> packed = own(EncodeHttpToFile(uri))) {
      Record(uri, 0, true);
      success(packed);
      return;
    }
  } else if (!uri.starts_with("file")) {
    // Asset names answer through `success` alone: without a page it gets null and `error` stays
    // silent.
    success(own(uri));
    return;
  }
  // A cache hit adds no record, since the download that filled the cache already made one.
  if (const auto cached = Driver().cacheTextures.find(uri); cached != Driver().cacheTextures.end()) {
    success(cached->second);
    return;
  }
  StaticStartCoroutine(Download(uri, std::move(success), std::move(error), std::move(progress)));
}

void StaticCommonScript::Destroy() {
  std::map<std::string, std::pair<int64_t, bool>, std::less<>> textures;
  for (const auto& [uri, info] : std::exchange(Driver().netTextureInfos, {})) textures[uri] = {info.duration, info.hit};
  InfoAndErrorReporter::Current().ReportNetTextures(textures);
  // Stopped while the handle still leads to the driver, and before the textures go, so that no
  // running download fills the cache after it is emptied.
  if (Driver().scc) Driver().scc->StopAllRoutines();
  Driver().scc = nullptr;
  Driver().fls.clear();
  Driver().fils.clear();
  // Callers that got these textures through `success` hold the same objects, so none may be used
  // past this point. Textures from a page's bundles never enter this cache and are not destroyed
  // here.
  for (auto& [uri, texture] : std::exchange(Driver().cacheTextures, {})) engine::Destroy(texture.Get());
}

void StaticCommonScript::Update() { RunListeners(*this, Driver().fls); }

void StaticCommonScript::LateUpdate() { RunListeners(*this, Driver().fils); }

}  // namespace reacthost
