#include "reacthost/runtime/ZevMainCore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebRequest.h"
#include "engine/window/Screen.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/RHConfig.h"
#include "reacthost/runtime/ZevNative.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/WebSocketJSExecutor.h"
#include "reacthost/views/FlexLayoutHelper.h"
#include "reacthost/views/UiManagerModule.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;

class Stopwatch {
 public:
  int64_t Milliseconds() const { return static_cast<int64_t>((engine::Clock::Steady() - start_) * 1000); }
  int64_t Ticks() const { return static_cast<int64_t>((engine::Clock::Steady() - start_) * 1e7); }

 private:
  double start_ = engine::Clock::Steady();
};

std::string StackText(const std::exception& error) {
  const std::string stack = engine::StackOf(error);
  return stack.empty() ? std::string(error.what()) : std::string(error.what()) + "\n" + stack;
}

/// A page's folder or file name: refused when it is absolute or leads out of `folder`.
std::string Inside(const std::string& folder, const std::string& name) {
  const std::optional<std::string> path = engine::Confine(folder.empty() ? "." : folder, name);
  if (!path) engine::Fail("the page name {} leaves the page folder", name);
  return *path;
}

/// The caller's failure is its own: the SDK still hears that the page stopped, the open's report is still sent, and
/// a waiting open still opens.
void RunCloseCallBack(const engine::Action<>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    Util::LogAndReport(std::string("ZevMain close error!") + error.what());
  }
}

// What the page host keeps across pages, for the running client.
struct DriverState {
  std::vector<engine::Ref<IFrameListener>> fls;
  std::vector<engine::Ref<IFrameIdleListener>> fils;
  engine::Handle<StaticCommonScript> scc;
  std::map<std::string, engine::Ref<engine::Texture>, std::less<>> cacheTextures;
  std::map<std::string, StaticCommonScript::NetTextureInfo, std::less<>> netTextureInfos;
  bool logFlag = false;
};

DriverState& Driver() { return engine::Singleton<DriverState>(); }

}  // namespace

struct ZevMainCore::Statics {
  struct PendingOpen {
    std::string url, inGameId;
    engine::Handle<engine::SceneObject> parentGo;
    engine::Action<> closeCallBack;
  };

  std::shared_ptr<IRhGameAdvancedInjection> advancedInjection;
  GameLoadFromFile sGameLoadFromFileFunc;
  bool hasInit = false;
  engine::ValueMap initParams;
  std::shared_ptr<ZevMainCore> mainCoreInstance;
  std::optional<PendingOpen> pendingOpen;
  // An open is under way, from the start of its report to its flush.
  bool reporting = false;
};

ZevMainCore::Statics& ZevMainCore::State() { return engine::Singleton<Statics>(); }
ZevMainCore* ZevMainCore::Instance() { return State().mainCoreInstance.get(); }
bool ZevMainCore::HasInit() { return State().hasInit; }
void ZevMainCore::SetGameAdvancedInjection(std::shared_ptr<IRhGameAdvancedInjection> injection) {
  State().advancedInjection = std::move(injection);
}
void ZevMainCore::SetGameLoadFromFileFunc(GameLoadFromFile func) { State().sGameLoadFromFileFunc = std::move(func); }

// Util

bool& Util::logFlag() { return Driver().logFlag; }

void Util::Log(std::string_view text) {
  if (logFlag()) engine::Log::Info("{}{}", ZevLog, text);
}

void Util::LogError(std::string_view text) {
  if (logFlag()) engine::Log::Error("{}{}", ZevLog, text);
}

void Util::LogAndReport(std::string_view text) {
  Log(text);
  InfoAndErrorReporter::Current().RhLog(text);
}

BundleInfo Util::ParseUrlToBundleInfo(const std::string& url) {
  BundleInfo info;
  info.Url = url;
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon < 6) engine::Fail("the page URL {} has no app id", url);
  info.appId = url.substr(6, colon - 6);
  const size_t marker = url.find("rhpage?");
  const std::string query = marker == std::string::npos ? url.substr(6) : url.substr(marker + 7);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    const size_t equals = item.find('=');
    if (equals != std::string::npos) {
      const std::string key = item.substr(0, equals);
      std::string value = item.substr(equals + 1);
      value = value.substr(0, value.find('='));
      if (key == "rctModule") info.ModuleName = value;
      if (key == "rctModuleParams") info.Paramz = value;
    }
    start = end + 1;
  }
  if (!info.ModuleName) engine::Fail("the page URL {} names no rctModule", url);
  info.FilePathPrefix = Inside(PageServices::Current().PreBundlePath(), *info.ModuleName);
  return info;
}

// StaticCommonScript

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

bool StaticCommonScript::StaticStartCoroutine(engine::Routine routine) {
  if (!Driver().scc || !Driver().scc->GetSceneObject().ActiveInHierarchy()) {
    Util::Log("StaticCommonCoroutine not init now ");
    return false;
  }
  Driver().scc->StartRoutine(std::move(routine));
  return true;
}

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

namespace {

void Record(const std::string& uri, int64_t milliseconds, bool hit) {
  Driver().netTextureInfos.try_emplace(uri, StaticCommonScript::NetTextureInfo{milliseconds, hit, uri});
}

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
  Driver().cacheTextures[uri] = texture;
  success(texture);
}

}  // namespace

void StaticCommonScript::LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> success,
                                     engine::Action<std::string> error, engine::Action<float> progress) {
  if (uri.starts_with("http")) {
    if (engine::Ref<engine::Texture> packed = ZevMainCore::LoadTexture2DAsset(EncodeHttpToFile(uri))) {
      Record(uri, 0, true);
      success(packed);
      return;
    }
  } else if (!uri.starts_with("file")) {
    success(ZevMainCore::LoadTexture2DAsset(uri));
    return;
  }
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
  if (Driver().scc) Driver().scc->StopAllRoutines();
  Driver().scc = nullptr;
  Driver().fls.clear();
  Driver().fils.clear();
  for (auto& [uri, texture] : std::exchange(Driver().cacheTextures, {})) engine::Destroy(texture.Get());
}

void StaticCommonScript::Update() {
  // A closed page's driver lives on until the end of the frame, beside the next page's on the same parent.
  if (Driver().scc.Get() != this) return;
  for (const engine::Ref<IFrameListener>& listener : std::vector(Driver().fls)) {
    // A listener closed the page: the rest belong to a page that is gone, and the next page may already be open.
    if (Driver().scc.Get() != this) return;
    try {
      listener->Do();
    } catch (const std::exception&) {
      // A failing listener misses this frame only.
    }
  }
}

void StaticCommonScript::LateUpdate() {
  if (Driver().scc.Get() != this) return;
  for (const engine::Ref<IFrameIdleListener>& listener : std::vector(Driver().fils)) {
    if (Driver().scc.Get() != this) return;
    try {
      listener->Do();
    } catch (const std::exception&) {
    }
  }
}

void ScriptToOpenNewPage::Reflect(engine::Class<ScriptToOpenNewPage>& type) { (void)type; }

// ZevMainCore: life cycle

ZevMainCore::~ZevMainCore() {
  if (ZevHost::Current() == this) ZevHost::Use(nullptr);
}

void ZevMainCore::InitInner() {
  try {
    ZevNative::Init();
    FlexLayoutHelper::PreHotCode();
    State().hasInit = true;
  } catch (const std::exception& error) {
    InfoAndErrorReporter::Current().RhLog("Init Error: " + StackText(error));
  }
}

void ZevMainCore::Init() {
  if (State().hasInit) {
    Util::LogAndReport("Zev has inited!");
    return;
  }
  InitInner();
}

void ZevMainCore::Init(const engine::ValueMap& params) {
  State().initParams = params;
  Init();
}

void ZevMainCore::OpenPage(const std::string& url, const std::string& inGameId,
                           engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack) {
  ZevMainCore* const current = State().mainCoreInstance.get();
  if (current && !RHConfig::openNewWhenReopen) {
    Util::LogAndReport(fmt::format("one page has opened!, could not open page {}", url));
    return;
  }
  // The old page's runtime is on the stack, or the open before, which failed, is not yet reported: the new page
  // opens once the old one has closed and the open's report has gone.
  if (current ? JsCallScope::Depth() > 0 || current->opening : State().reporting) {
    // A later request replaces an earlier one that never opened, but a close callback's gives way to one that waits
    // already; the caller of the one left out still hears the end once.
    std::optional<Statics::PendingOpen> left = Statics::PendingOpen{url, inGameId, parentGo, std::move(closeCallBack)};
    if (current || !State().pendingOpen) left.swap(State().pendingOpen);
    if (left && left->closeCallBack) left->closeCallBack();
    if (current) current->closeFlag = true;
    return;
  }
  if (current) {
    CloseOutside();
    if (State().mainCoreInstance) {
      // The old page's close callback opened a page of its own; this request still replaces it.
      CloseOutside();
    }
  }
  OpenNow(url, inGameId, parentGo, std::move(closeCallBack));
}

void ZevMainCore::OpenNow(const std::string& url, const std::string& inGameId,
                          engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack) {
  InfoAndErrorReporter& reporter = InfoAndErrorReporter::Current();
  std::shared_ptr<ZevMainCore> page;
  const auto fail = [&](const std::string& code) {
    reporter.ReportOpenURL(false, code, url);
    reporter.ReportMessageToHost(code, "-1", "0");
    if (page) {
      // The page is built no further: it closes now, so that its close is part of the open's report.
      page->opening = false;
      Close();
    } else {
      // The URL did not parse: there is no page to close, but the caller and the SDK still hear of the end, in the
      // order of a close.
      RunCloseCallBack(closeCallBack);
      PageServices::Current().SetBundleRunning(false);
    }
  };
  State().reporting = true;
  try {
    PageServices::Current().SetBundleRunning(true);
    reporter.StartReport();
    const Stopwatch watch;
    BundleInfo info = Util::ParseUrlToBundleInfo(url);
    info.gameId = inGameId;
    page.reset(new ZevMainCore());
    State().mainCoreInstance = page;
    ZevHost::Use(page.get());
    page->bundleInfo = std::move(info);
    page->closeCallBack = closeCallBack;
    page->opening = true;
    page->OpenPageByBundle(parentGo);
    page->opening = false;
    reporter.ReportOpenURL(true, "", url);
    reporter.ReportTTI(watch.Milliseconds(), url);
    Util::LogAndReport(fmt::format("Zev: OpenPage duration  {}", watch.Ticks()));
  } catch (const AssetBundleLoadException& error) {
    Util::LogAndReport(std::string("AssetBundleLoadException! ") + error.what());
    PageServices::Current().SyncSkelda();
    reporter.ReportAssetBundleFileLoadInfo(false, url);
    fail(InfoAndErrorReporter::OpenURLABFileError);
  } catch (const CodeFileLoadException& error) {
    Util::LogAndReport("CodeFileLoadException!");
    reporter.ReportException("CodeFileLoadException", error);
    reporter.ReportSourceFileExist(false, url);
    reporter.ReportSourceFileLoadFailure(InfoAndErrorReporter::OpenURLNOSourceFile, url);
    fail(InfoAndErrorReporter::OpenURLNOSourceFile);
  } catch (const CodeFileFormatException& error) {
    Util::LogAndReport("CodeFileFormatException!");
    reporter.ReportException("CodeFileFormatException", error);
    reporter.ReportSourceFileLoadFailure(InfoAndErrorReporter::OpenURLSourceFileFormatError, url);
    fail(InfoAndErrorReporter::OpenURLSourceFileFormatError);
  } catch (const CodeFileEvalException& error) {
    Util::LogAndReport("CodeFileEvalException!");
    reporter.ReportException("CodeFileEvalException", error);
    reporter.ReportSourceFileLoadFailure(InfoAndErrorReporter::OpenURLSourceFileLoadError, url);
    fail(InfoAndErrorReporter::OpenURLSourceFileLoadError);
  } catch (const std::exception& error) {
    Util::LogAndReport("open page error: " + StackText(error));
    reporter.ReportException("", error);
    fail(InfoAndErrorReporter::OpenURLUnkown);
  }
  if (page) {
    page->opening = false;
    // A close asked for while the page was built happens now, before the report goes.
    if (State().mainCoreInstance == page) page->CloseIfNecessary();
  }
  reporter.FlushReport();
  State().reporting = false;
  if (!State().mainCoreInstance) OpenWaiting();
}

void ZevMainCore::OpenWaiting() {
  if (!State().pendingOpen) return;
  Statics::PendingOpen next = std::move(*std::exchange(State().pendingOpen, std::nullopt));
  OpenNow(next.url, next.inGameId, next.parentGo, std::move(next.closeCallBack));
}

void ZevMainCore::OpenPageByBundle(engine::Handle<engine::SceneObject> parentGo) {
  if (!State().hasInit) {
    InfoAndErrorReporter::Current().RhLog("OpenPage without init!");
    InitInner();
  }
  InitPageParentGo(parentGo);
  Util::Log(fmt::format("OpenPageByBundle {} {} {}", bundleInfo.ModuleName.value_or(""), bundleInfo.FilePathPrefix,
                        bundleInfo.Paramz.value_or("")));
  Stopwatch step;
  if (RHConfig::enableExperimentalQuickJSExecutor) {
    jsExecutor = engine::New<ExperimentalQuickJSExecutor>();
  } else {
    jsExecutor = engine::New<QuickJSExecutor>();
  }
  Util::LogAndReport(fmt::format("QuickJSExecutor init duration: {}", step.Milliseconds()));
  step = {};
  moduleManager = std::make_unique<ModuleManager>(this);
  Util::LogAndReport(fmt::format("ModuleManager init duration: {}", step.Milliseconds()));
  step = {};
  jsExecutor->SetGlobalVariable("__fbBatchedBridgeConfig", Help::GetInjectObj(moduleManager->GetAllModules()));
  Util::LogAndReport(fmt::format("__fbBatchedBridgeConfig init duration: {}", step.Milliseconds()));

  InfoAndErrorReporter& reporter = InfoAndErrorReporter::Current();
  const std::string& url = bundleInfo.Url;
  const std::string folder = PageFolder();
  const std::string bundlePath = folder + "/zevbundles";
  assetBundle = RHLoadAssetBundle(bundlePath);
  if (!assetBundle) throw AssetBundleLoadException("load ab with host api failed, ab path: " + bundlePath);
  reporter.ReportAssetBundleFileLoadInfo(true, url);

  step = {};
  reporter.ReportSourceFileStartLoad(0, url);
  jsExecutor->LoadApplicationScript(folder + "/code");
  reporter.ReportSourceFileExist(true, url);
  reporter.ReportSourceFileLoadFinish(step.Milliseconds(), url);
  Util::LogAndReport(fmt::format("LoadApplicationScript duration  {} ", step.Milliseconds()));
  if (closeFlag) return;

  step = {};
  RunApplication(mainUIName, bundleInfo.Paramz);
  Util::LogAndReport(fmt::format("AppRegistry.runApplication duration  {}", step.Milliseconds()));
  pageParentGo->AddComponent<WatchParentGo>();
}

std::string ZevMainCore::PageFolder() const {
  // The editor on a desktop loads the pages that were built for it.
#if defined(__APPLE__)
  if (engine::Application::IsEditor()) return "./Assets/ZevAssetBundles/osx";
#elif defined(_WIN32)
  if (engine::Application::IsEditor()) return "./Assets/ZevAssetBundles/win";
#endif
  return bundleInfo.FilePathPrefix;
}

void ZevMainCore::InitPageParentGo(engine::Handle<engine::SceneObject> go) {
  isGameParentGo = true;
  pageParentGo = go;
  if (!pageParentGo) {
    Util::Log("openPage with default Game parentGo: ");
    pageParentGo = GameInteraction::GetGameGoParent();
  }
  if (!pageParentGo) {
    Util::Log("openPage with default RH Canvas parentGo");
    isGameParentGo = false;
    engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    pageParentGo = &canvasObject;
  }
  driver = &pageParentGo->AddComponent<StaticCommonScript>();
  StaticCommonScript::Init(*driver);
  const engine::Handle<engine::Canvas> canvas = pageParentGo->GetComponentInParent<engine::Canvas>(true);
  if (!canvas) {
    Util::LogAndReport("the page's parent must lie under a canvas");
  } else {
    canvasScaleFactor = canvas->ScaleFactor();
  }
}

void ZevMainCore::RunApplication(const std::string& rootName, const std::optional<std::string>& pageParams) {
  const int32_t rootTag = moduleManager->GetUiManagerModule()->GetRootPanelTag(rootName);
  engine::ValueMap props = State().initParams;
  if (props.Find("props")) engine::Fail("the initial properties already hold \"props\"");
  props["props"] = pageParams ? Value(*pageParams) : Value();
  jsExecutor->CallFunction("AppRegistry", "runApplication",
                           {rootName, Value::Map({{"initialProps", Value(std::move(props))}, {"rootTag", rootTag}})});
}

void ZevMainCore::Close() {
  if (!State().mainCoreInstance) {
    Util::Log("mainCoreInstance is null, openPage first, return");
    return;
  }
  // The page stays alive until its teardown is over, whatever its close callback does.
  const std::shared_ptr<ZevMainCore> page = State().mainCoreInstance;
  if (JsCallScope::Depth() > 0 || page->opening || (page->jsExecutor && page->jsExecutor->inBatchNow())) {
    page->closeFlag = true;
    return;
  }
  Util::LogAndReport("ZevMain close!");
  page->TearDown();
  if (ZevHost::Current() == page.get()) ZevHost::Use(nullptr);
  engine::Action<> callback = std::exchange(page->closeCallBack, {});
  State().mainCoreInstance = nullptr;
  RunCloseCallBack(callback);
  if (State().mainCoreInstance) {
    // The close callback opened a page. An open asked for during the batch replaces it, as a direct open replaces
    // the page that a close callback opened; the close of that page opens the waiting one.
    if (State().pendingOpen) CloseOutside();
    return;
  }
  PageServices::Current().SetBundleRunning(false);
  // During an open the waiting page opens once the open's report has gone.
  if (!State().reporting) OpenWaiting();
}

void ZevMainCore::TearDown() {
  closeFlag = true;
  // Each step runs even when an earlier one failed, so the next page starts from nothing.
  const auto step = [](auto&& action) {
    try {
      action();
    } catch (const std::exception& error) {
      Util::LogAndReport(std::string("ZevMain close error!") + error.what());
    }
  };
  step([&] {
    if (moduleManager) moduleManager->Destroy();
  });
  step([] { StaticCommonScript::Destroy(); });
  step([&] {
    if (driver) engine::Destroy(driver.Get());
  });
  step([&] {
    if (const auto watcher = pageParentGo ? pageParentGo->GetComponent<WatchParentGo>() : nullptr) {
      watcher->Retire();
      engine::Destroy(watcher.Get());
    }
  });
  step([&] {
    if (assetBundle) assetBundle->Unload(true);
  });
  for (auto& [key, bundle] : otherAssetBundles) {
    step([&] {
      if (bundle) bundle->Unload(true);
    });
  }
  step([&] {
    if (jsExecutor) jsExecutor->Destroy();
  });
  step([&] {
    if (!isGameParentGo && pageParentGo) engine::Destroy(pageParentGo.Get());
  });
  step([&] {
    if (debugPanel) debugPanel->Destory();
  });
  step([] { CSReflection::ClearReflectionEnv(); });
}

void ZevMainCore::CloseIfNecessary() {
  if (State().mainCoreInstance.get() == this && closeFlag && !opening) Close();
}

void ZevMainCore::SetCloseFlag() {
  if (State().mainCoreInstance) State().mainCoreInstance->closeFlag = true;
}

void ZevMainCore::CloseAndOpenNewPage(const std::string& newPageUrl, const std::string& inGameId) {
  if (!State().mainCoreInstance) return;
  ZevMainCore& page = *State().mainCoreInstance;
  page.closeFlag = true;
  engine::Action<> keptCallback = std::exchange(page.closeCallBack, {});
  // A game-owned parent survives the close; a host-made one goes with it, and the next page then makes its own.
  const engine::Handle<engine::SceneObject> keptParent = page.isGameParentGo ? page.pageParentGo : nullptr;
  page.closeCallBack = [newPageUrl, inGameId, keptParent, keptCallback]() mutable {
    engine::SceneObject& carrier = engine::SceneObject::Create("ScriptToOpenNewPage");
    ScriptToOpenNewPage& script = carrier.AddComponent<ScriptToOpenNewPage>();
    script.StartRoutine([](std::string url, std::string id, engine::Handle<engine::SceneObject> parent,
                           engine::Action<> callback, engine::Handle<engine::SceneObject> self) -> engine::Routine {
      co_await engine::Seconds(0.05f);
      OpenPage(url, id, parent ? parent : nullptr, std::move(callback));
      engine::Destroy(self.Get());
    }(newPageUrl, inGameId, keptParent, keptCallback, &carrier));
  };
}

// ZevMainCore: the door for the rest of the host

void ZevMainCore::CallNativeModule(int32_t moduleId, int32_t methodId, const Value& args) {
  if (!HasOpened() || !moduleManager) return;
  try {
    if (moduleId == -1 && methodId == -1) {
      moduleManager->CallEndOfBatch();
    } else {
      if (!args.IsList()) engine::Fail("the call's arguments could not be read");
      moduleManager->CallNativeModule(moduleId, methodId, args.AsList());
    }
  } catch (const std::exception& error) {
    if (debugPanel) {
      // A developer page shows the error and goes on; a reload is the way back.
      debugPanel->ShowError(moduleManager->FormatErrorInfo(moduleId, methodId) + "\n" + StackText(error));
      return;
    }
    Util::LogAndReport(moduleManager->FormatErrorInfo(moduleId, methodId) + "\n" + StackText(error));
    InfoAndErrorReporter::Current().ReportNativeModuleInvokeException(moduleId, methodId, error);
    InfoAndErrorReporter::Current().ReportMessageToHost(InfoAndErrorReporter::ZevInnerError, "-1", "0");
    closeFlag = true;
  }
}

void ZevMainCore::CallJSFunction(const std::string& moduleName, const std::string& methodName, const ValueList& args) {
  if (!HasOpened() || !jsExecutor) {
    Util::Log(fmt::format("page has closed! when invoke CallJSFunction {} {}", moduleName, methodName));
    return;
  }
  const engine::Ref<JSExecutor> executor = jsExecutor;
  executor->CallFunction(moduleName, methodName, args);
}

void ZevMainCore::InvokeJSCallback(int32_t callID, const ValueList& args) {
  if (!HasOpened() || !jsExecutor) {
    Util::Log("page has closed! when invoke InvokeJSCallback");
    return;
  }
  const engine::Ref<JSExecutor> executor = jsExecutor;
  executor->InvokeCallback(callID, args);
}

void ZevMainCore::SendHostEventToJs(const std::string& eventName, const std::string& jsonMessage) {
  if (!State().mainCoreInstance || State().mainCoreInstance->closeFlag) return;
  State().mainCoreInstance->CallJSFunction(HostEventEmitterModuleName, HostEventEmitterMethodName,
                                           {eventName, jsonMessage});
}

namespace {

bool OneFrameLater(engine::Action<> action) {
  return StaticCommonScript::StaticStartCoroutine([](engine::Action<> later) -> engine::Routine {
    co_await engine::NextFrame();
    later();
  }(std::move(action)));
}

}  // namespace

bool ZevMainCore::AfterOneFrame(engine::Action<> action) { return OneFrameLater(std::move(action)); }

void ZevMainCore::AddFrameListener(engine::Ref<IFrameListener> listener) {
  StaticCommonScript::AddFrameListener(std::move(listener));
}

void ZevMainCore::AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) {
  StaticCommonScript::AddFrameIdleListener(std::move(listener));
}

engine::Rect ZevMainCore::GetGameGoParentRect() {
  if (Instance() != this) {
    Util::LogAndReport("mainCoreInstance is null, GetGameGoParentRect failed, return zero");
    return {};
  }
  if (!pageParentGo) return {};
  const engine::Handle<engine::RectTransform> rect = pageParentGo->GetComponent<engine::RectTransform>();
  if (!rect) return {};
  const engine::Rect r = rect->GetRect();
  Util::LogAndReport(fmt::format("ZevParentGo: {}, width:{}, height:{}", pageParentGo->name, r.width, r.height));
  return r;
}

UiManagerModule* ZevMainCore::GetUIManager() { return moduleManager ? moduleManager->GetUiManagerModule() : nullptr; }

ModuleManager* ZevMainCore::GetModuleManager() {
  return State().mainCoreInstance ? State().mainCoreInstance->moduleManager.get() : nullptr;
}

const BundleInfo* ZevMainCore::GetCurrentBundleInfo() {
  return State().mainCoreInstance ? &State().mainCoreInstance->bundleInfo : nullptr;
}

bool ZevMainCore::IsGameparentGo() {
  if (!State().mainCoreInstance) {
    Util::LogAndReport("mainCoreInstance is null, return false");
    return false;
  }
  return State().mainCoreInstance->isGameParentGo;
}

engine::Handle<engine::SceneObject> ZevMainCore::PageParentGo() {
  if (!State().mainCoreInstance) {
    Util::LogAndReport("mainCoreInstance is null, GetPageParentGo failed, return null");
    return nullptr;
  }
  return State().mainCoreInstance->pageParentGo;
}

void ZevMainCore::SetGameGoParentFullScreen() {
  ZevMainCore* page = Instance();
  if (!page) return Util::LogAndReport("mainCoreInstance is null, SetGameGoParentFullScreen failed, return");
  if (!page->isGameParentGo) return Util::Log("overLay canvas go, created by RH, no need to set full, return");
  if (!page->pageParentGo) return Util::Log("RHNParentGo is null, can not set to full screen, return");
  engine::RectTransform* added = nullptr;
  try {
    added = &page->pageParentGo->GetOrAddComponent<engine::RectTransform>();
  } catch (const std::exception&) {
    return Util::Log("rectTransform is null, and add failed, return");
  }
  engine::RectTransform& rect = *added;
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
}

void ZevMainCore::SetRHCanvasSortOrder(int32_t value) {
  if (!Instance()) return (void)IsGameparentGo();
  if (IsGameparentGo()) return Util::Log("is gameParentGo, can not setCanvas sortOrder");
  if (const auto canvas = Instance()->pageParentGo ? Instance()->pageParentGo->GetComponent<engine::Canvas>() : nullptr)
    canvas->SetSortingOrder(value);
}

void ZevMainCore::SetRHCanvasActive(bool isActive) {
  if (!Instance()) return (void)IsGameparentGo();
  if (IsGameparentGo()) return;
  if (Instance()->pageParentGo) Instance()->pageParentGo->SetActive(isActive);
}

void ZevMainCore::SetPelvraPanelActive(bool isActive) {
  if (Instance() && Instance()->pelvraRootGo) Instance()->pelvraRootGo->SetActive(isActive);
}

float ZevMainCore::GetCanvasScaleFactor() {
  return State().mainCoreInstance ? State().mainCoreInstance->canvasScaleFactor : 1;
}

// ZevMainCore: developer pages

bool ZevMainCore::IsDebugMode() { return Instance() && Instance()->debugPanel; }
std::string ZevMainCore::GetDebugIp() { return Instance() ? Instance()->debugIp : std::string(); }
int32_t ZevMainCore::GetDebugPort() { return Instance() ? Instance()->debugPort : 0; }
std::string ZevMainCore::DebugAppId() { return engine::Environment::Current().Text("debugAppId", "WexApp"); }

void ZevMainCore::DebugPage(const std::string& ip, const std::string& port,
                            engine::Handle<engine::SceneObject> parentGo) {
  if (State().mainCoreInstance) return Util::LogAndReport("one page has opened!, could not open page");
  int32_t number = 8081;
  if (!port.empty()) {
    const std::optional<int64_t> parsed = engine::ParseInt64(port);
    if (!parsed || *parsed < 0 || *parsed > 65535) return Util::LogError("Parse DebugUrl error");
    number = static_cast<int32_t>(*parsed);
  }
  std::shared_ptr<ZevMainCore> page(new ZevMainCore());
  State().mainCoreInstance = page;
  ZevHost::Use(page.get());
  page->DebugPageInner(ip.empty() ? "127.0.0.1" : ip, number, "{}", parentGo);
}

void ZevMainCore::DebugPage(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo) {
  if (State().mainCoreInstance) return Util::LogAndReport("one page has opened!, could not open page");
  DebugUrlInfo info;
  try {
    info = ParseUrl(debugURL);
    if (!info.paramsDic.contains("rctModuleParams")) engine::Fail("debugUrl format error");
  } catch (const std::exception&) {
    return Util::LogError("Parse DebugUrl error");
  }
  std::shared_ptr<ZevMainCore> page(new ZevMainCore());
  State().mainCoreInstance = page;
  ZevHost::Use(page.get());
  page->DebugPageInner(info.debugIp, info.debugPort, info.paramsDic["rctModuleParams"], parentGo);
}

DebugUrlInfo ZevMainCore::ParseUrl(const std::string& debugUrl) {
  const auto fail = [] { engine::Fail("debugUrl format error"); };
  engine::Log::Info("debugUrl:{}", debugUrl);
  constexpr std::string_view scheme = "http://";
  const size_t question = debugUrl.find('?');
  engine::Log::Info("quesIndex:{}", question == std::string::npos ? -1 : static_cast<int64_t>(question));
  if (!debugUrl.starts_with(scheme) || question == std::string::npos) fail();
  const std::string host = debugUrl.substr(scheme.size(), question - scheme.size());
  engine::Log::Info("debugHost:{}", host);
  const std::vector<std::string> parts = engine::Split(host, ":");
  if (parts.size() != 2) fail();
  const std::optional<int64_t> port = engine::ParseInt64(parts[1]);
  if (!port || *port < 0 || *port > 65535) fail();
  DebugUrlInfo info{parts[0], static_cast<int32_t>(*port), {}};
  for (const std::string& item : engine::Split(debugUrl.substr(question + 1), "&")) {
    const std::vector<std::string> pair = engine::Split(item, "=");
    if (pair.size() != 2) continue;
    if (!info.paramsDic.emplace(pair[0], pair[1]).second) fail();
  }
  return info;
}

void ZevMainCore::DebugPageInner(const std::string& ip, int32_t port, const std::string& params,
                                 engine::Handle<engine::SceneObject> parentGo) {
  const std::shared_ptr<ZevMainCore> self = State().mainCoreInstance;
  opening = true;
  try {
    if (!State().hasInit) {
      Util::Log("OpenPage without init!");
      InitInner();
    }
    debugIp = ip;
    debugPort = port;
    pageParams = params;
    InitPageParentGo(parentGo);
    debugPanel = std::make_unique<DebugPanel>(this);
    debugPanel->enableHot = true;
    debugPanel->InitDebugUi();
    StaticCommonScript::StaticStartCoroutine(LoadBaseAb());
    StartDebugJs(true);
  } catch (const std::exception& error) {
    Util::LogAndReport("open page error: " + StackText(error));
    closeFlag = true;
  }
  opening = false;
  if (State().mainCoreInstance == self) CloseIfNecessary();
}

void ZevMainCore::StartDebugJs(bool enableHot) {
  jsExecutor = engine::New<WebSocketJSExecutor>(debugIp, debugPort, this);
  moduleManager = std::make_unique<ModuleManager>(this);
  jsExecutor->SetGlobalVariable("__fbBatchedBridgeConfig", Help::GetInjectObj(moduleManager->GetAllModules()));
  jsExecutor->LoadApplicationScript(
      fmt::format("http://{}:{}/"
                  "index.bundle?platform=android&dev=true&minify=false&app=com.WexApp&modulesOnly=false&runModule=true",
                  debugIp, debugPort));
  HMRClient::setup(debugIp, debugPort, enableHot);
  RunApplication(mainUIName, pageParams);
}

void ZevMainCore::RestartJs(bool enableHot) {
  if (!debugPanel || closeFlag) return;
  StaticCommonScript::Destroy();
  if (moduleManager) moduleManager->Destroy();
  if (jsExecutor) jsExecutor->Destroy();
  if (driver) StaticCommonScript::Init(*driver);
  if (!assetBundle) StaticCommonScript::StaticStartCoroutine(LoadBaseAb());
  try {
    StartDebugJs(enableHot);
  } catch (const std::exception& error) {
    debugPanel->ShowError(StackText(error));
  }
}

engine::Routine ZevMainCore::LoadBaseAb() {
  const std::string url = fmt::format("http://{}:{}/getRHBaseAb?platform={}&hostVersion={}", debugIp, debugPort,
                                      engine::PercentEncode(engine::Application::PlatformName()),
                                      engine::PercentEncode(engine::Application::EngineVersion()));
  const engine::Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
  co_await request;
  if (!request->Succeeded()) {
    Util::Log("LoadBaseAb Error");
    co_return;
  }
  engine::Ref<engine::Bundle> bundle;
  try {
    bundle = engine::Bundle::LoadFromMemory(request->TakeBody());
  } catch (const std::exception& error) {
    Util::Log("LoadBaseAb Error");
    Util::Log(error.what());
    co_return;
  }
  if (assetBundle) assetBundle->Unload(true);
  assetBundle = bundle;
}

// ZevMainCore: assets

engine::Ref<engine::Bundle> ZevMainCore::RHLoadAssetBundle(const std::string& abPath) {
  if (!engine::FileExists(abPath)) throw AssetBundleLoadException("aseetbundle is not exists, file: " + abPath);
  if (!State().sGameLoadFromFileFunc) return engine::Bundle::LoadFromFile(abPath);
  engine::Ref<engine::Bundle> bundle;
  try {
    bundle = State().sGameLoadFromFileFunc(abPath);
  } catch (const std::exception& error) {
    throw AssetBundleLoadException("load ab with game api error, ab file: " + abPath +
                                   ", exception info: " + error.what());
  }
  if (!bundle) throw AssetBundleLoadException("load ab with game api return null, ab file: " + abPath);
  return bundle;
}

engine::Ref<engine::Object> ZevMainCore::LoadAsset(std::string_view name, const engine::ClassInfo& type) {
  if (!State().mainCoreInstance) return nullptr;
  ZevMainCore& page = *State().mainCoreInstance;
  if (page.assetBundle && page.assetBundle->Contains(name)) return page.assetBundle->Load(name, type);
  for (auto& [key, bundle] : page.otherAssetBundles) {
    if (bundle && bundle->Contains(name)) return bundle->Load(name, type);
  }
  return nullptr;
}

engine::Ref<engine::Texture> ZevMainCore::LoadTexture2DAsset(std::string_view name) {
  return engine::Cast<engine::Texture>(LoadAsset(name, engine::ClassOf<engine::Texture>()));
}

engine::Ref<engine::Material> ZevMainCore::LoadMaterial(const std::string& name) {
  return engine::Cast<engine::Material>(LoadAsset(name, engine::ClassOf<engine::Material>()));
}

engine::Ref<engine::Object> ZevMainCore::LoadFontAsset(std::string_view name) {
  if (!State().mainCoreInstance || !State().mainCoreInstance->assetBundle) return nullptr;
  return State().mainCoreInstance->assetBundle->Load(name, engine::ClassOf<engine::Font>());
}

engine::Ref<engine::Font> ZevMainCore::LoadFontAsset(const std::string& name) {
  return engine::Cast<engine::Font>(LoadFontAsset(std::string_view(name)));
}

engine::Ref<engine::Font> ZevMainCore::GetGameFont(const std::string& name) {
  return GameInteraction::GetGameFont(name);
}

bool ZevMainCore::StartPageRoutine(engine::Routine routine) {
  return StaticCommonScript::StaticStartCoroutine(std::move(routine));
}

void ZevMainCore::LoadAbFromOtherName(const std::string& moduleName, const std::string& fileName,
                                      engine::Ref<Promise> promise) {
  if (!State().mainCoreInstance) {
    promise->Resolve(false);
    return;
  }
  ZevMainCore& page = *State().mainCoreInstance;
  const std::pair<std::string, std::string> key{moduleName, fileName};
  if (std::ranges::any_of(page.otherAssetBundles, [&](const auto& loaded) { return loaded.first == key; })) {
    promise->Resolve(true);
    return;
  }
  std::string path;
  engine::Ref<engine::Bundle> bundle;
  try {
    path = Inside(Inside(PageServices::Current().PreBundlePath(), moduleName), fileName);
    bundle = RHLoadAssetBundle(path);
  } catch (const AssetBundleLoadException& error) {
    Util::LogAndReport(std::string("LoadAbFromOtherName! ") + error.what());
  } catch (const engine::Error& error) {
    Util::LogAndReport(std::string("LoadAbFromOtherName! ") + error.what());
  }
  if (!bundle) {
    Util::LogAndReport(fmt::format("load ab return null, ab path: {}", path));
    promise->Resolve(false);
    return;
  }
  page.otherAssetBundles.emplace_back(key, bundle);
  promise->Resolve(true);
}

void ZevMainCore::LoadTextureByIDAsync(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                                       engine::Action<std::string> error, engine::Action<float> progress) {
  if (id.starts_with("game://")) {
    if (State().advancedInjection) {
      State().advancedInjection->GetTextureByIDAsync(id.substr(7), std::move(success));
      return;
    }
    Util::Log("advancedInjection is null, cannot use texure starts with game:// ");
    success(nullptr);
    return;
  }
  StaticCommonScript::LoadTexture(id, std::move(success), std::move(error), std::move(progress));
}

void ZevMainCore::LoadGameObjectByIDAsync(const std::string& id,
                                          engine::Action<engine::Handle<engine::SceneObject>> action) {
  if (id.starts_with("game://")) {
    if (State().advancedInjection) {
      State().advancedInjection->GetGameObjectByIDAsync(id.substr(7), std::move(action));
      return;
    }
    Util::Log("advancedInjection is null, cannot use texure starts with game:// ");
    action(nullptr);
    return;
  }
  engine::Handle<engine::SceneObject> found;
  if (State().mainCoreInstance && State().mainCoreInstance->assetBundle) {
    const engine::Ref<engine::Object> asset =
        State().mainCoreInstance->assetBundle->Load(id, engine::ClassOf<engine::SceneObject>());
    found = engine::Handle<engine::SceneObject>(dynamic_cast<engine::SceneObject*>(asset.Get()));
  }
  action(found);
}

void ZevMainCore::LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) {
  // The views expect the answer in a later frame, also when it is at hand: a failed download answers null.
  // The game may answer after the page has gone: the answer then goes at once, and never through the page.
  const auto later = [done](engine::Ref<engine::Texture> texture) {
    if (!OneFrameLater([done, texture] { done(texture); })) done(texture);
  };
  LoadTextureByIDAsync(uri, later, [later](const std::string& text) {
    Util::Log("texture download failed: " + text);
    later(nullptr);
  });
}

void ZevMainCore::ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) {
  if (id.starts_with("game://") && State().advancedInjection)
    State().advancedInjection->ReleaseTexture(id.substr(7), texture);
}

engine::Ref<engine::Object> ZevMainCore::PlayGameUIEffect(const std::string& id,
                                                          engine::Handle<engine::Transform> parent) {
  return State().advancedInjection ? State().advancedInjection->PlayUIEffect(id, parent) : nullptr;
}

void ZevMainCore::ReleaseGameUIEffect(engine::Ref<engine::Object> ob) {
  if (State().advancedInjection) State().advancedInjection->DestroyUIEffect(std::move(ob));
}

void ZevMainCore::PlayGameAudio(const std::string& id) {
  if (!State().advancedInjection) return Util::Log("advancedInjection is null, cannot PlayGameAudio ");
  State().advancedInjection->PlayAudio(id);
}

void ZevMainCore::PauseGameAudio(const std::string& id) {
  if (!State().advancedInjection) return Util::Log("advancedInjection is null, cannot PauseGameAudio ");
  State().advancedInjection->PauseAudio(id);
}

void ZevMainCore::OpenGameUI(const std::string& id, const engine::ValueMap& p) {
  if (!State().advancedInjection) return Util::Log("advancedInjection is null, cannot OpenGameUI ");
  State().advancedInjection->OpenGameUI(id, p);
}

}  // namespace reacthost
