/*
 * Forwards static calls to the open page's session, canvas and assets, looking the page up afresh
 * so that no page pointer is kept between calls. With no page open, queries answer with a neutral
 * value such as null, false or 0, and the canvas commands do nothing beyond, for some, a log
 * report. Loads by id go to the host's links even then, with null in place of the page's bundles.
 */
#include "reacthost/runtime/ZevMainCore.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Texture.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageServices.h"

namespace reacthost {
namespace {

/// The open page's bundles, or null.
const PageAssets* OpenAssets() {
  // The result belongs to the open page, so callers use it at once and do not store it.
  const PageSession* page = ZevMainCore::Instance();
  return page ? &page->Assets() : nullptr;
}

}  // namespace

PageLifecycle& ZevMainCore::Host() { return engine::Singleton<PageLifecycle>(); }

ModuleManager* ZevMainCore::GetModuleManager() {
  const PageSession* page = Instance();
  return page ? page->Modules() : nullptr;
}

const BundleInfo* ZevMainCore::GetCurrentBundleInfo() {
  const PageSession* page = Instance();
  return page ? &page->Info() : nullptr;
}

// The open page's parent and canvas.

bool ZevMainCore::IsGameparentGo() {
  const PageSession* page = Instance();
  if (!page) Util::LogAndReport("mainCoreInstance is null, return false");
  return page && page->Canvas().IsGameParentGo();
}

engine::Handle<engine::SceneObject> ZevMainCore::PageParentGo() {
  const PageSession* page = Instance();
  if (!page) Util::LogAndReport("mainCoreInstance is null, GetPageParentGo failed, return null");
  return page ? page->Canvas().Parent() : nullptr;
}

float ZevMainCore::GetCanvasScaleFactor() {
  const PageSession* page = Instance();
  // Scaling by 1 changes nothing, so callers can use the factor without asking whether a page is
  // open.
  return page ? page->Canvas().ScaleFactor() : 1;
}

void ZevMainCore::SetGameGoParentFullScreen() {
  const PageSession* page = Instance();
  if (!page) return Util::LogAndReport("mainCoreInstance is null, SetGameGoParentFullScreen failed, return");
  page->Canvas().SetFullScreen();
}

void ZevMainCore::SetRHCanvasSortOrder(int32_t value) {
  const PageSession* page = Instance();
  // Called for its report alone: without a page it logs that there is none, and its answer is
  // dropped.
  if (!page) return (void)IsGameparentGo();
  page->Canvas().SetSortOrder(value);
}

void ZevMainCore::SetRHCanvasActive(bool isActive) {
  const PageSession* page = Instance();
  if (!page) return (void)IsGameparentGo();
  page->Canvas().SetActive(isActive);
}

void ZevMainCore::SetPelvraPanelActive(bool isActive) {
  // Without a page this does nothing and, unlike the canvas setters above, reports nothing.
  if (const PageSession* page = Instance()) page->Canvas().SetPelvraActive(isActive);
}

// Developer pages.

bool ZevMainCore::IsDebugMode() { return Instance() && Instance()->GetDebugPanel(); }
std::string ZevMainCore::GetDebugIp() { return Instance() ? Instance()->GetDebugIp() : std::string(); }
int32_t ZevMainCore::GetDebugPort() { return Instance() ? Instance()->GetDebugPort() : 0; }

// Assets of the open page.

engine::Ref<engine::Object> ZevMainCore::LoadAsset(std::string_view name, const engine::ClassInfo& type) {
  const PageAssets* assets = OpenAssets();
  return assets ? assets->Load(name, type) : nullptr;
}

engine::Ref<engine::Texture> ZevMainCore::LoadTexture2DAsset(std::string_view name) {
  const PageAssets* assets = OpenAssets();
  return assets ? assets->Texture(name) : nullptr;
}

engine::Ref<engine::Object> ZevMainCore::LoadFontAsset(std::string_view name) {
  const PageAssets* assets = OpenAssets();
  return assets ? assets->Font(name) : nullptr;
}

void ZevMainCore::LoadAbFromOtherName(const std::string& moduleName, const std::string& fileName,
                                      engine::Ref<Promise> promise) {
  // The page is not const here, as in the lookups above, because loading extra bundles adds to its
  // assets.
  PageSession* page = Instance();
  const bool loaded =
      page && page->Assets().LoadExtra(PageServices::Current().PreBundlePath(), moduleName, fileName, Host().Links());
  // No page and a failed load both resolve the promise with false; neither rejects it, so the
  // caller must look at the value.
  promise->Resolve(loaded);
}

void ZevMainCore::LoadTextureByIDAsync(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                                       engine::Action<std::string> error, engine::Action<float> progress) {
  // OpenAssets is asked at the time of the call, so the load works with the bundles of the page
  // open now.
  Host().Links().LoadTexture(id, std::move(success), std::move(error), std::move(progress), OpenAssets());
}

void ZevMainCore::LoadGameObjectByIDAsync(const std::string& id,
                                          engine::Action<engine::Handle<engine::SceneObject>> action) {
  Host().Links().LoadTemplate(id, std::move(action), OpenAssets());
}

}  // namespace reacthost
