/*
 * Runs one page from build to teardown: it chooses the canvas, creates the JavaScript executor and
 * the module manager, loads bundles and script, and starts the application. After that, calls
 * cross between script and native code through CallNativeModule, CallJSFunction and
 * InvokeJSCallback, which do nothing once closeFlag is set or the lifecycle holds another page.
 * Setting closeFlag only asks for a close; CloseIfNecessary passes the request to the lifecycle,
 * whose Close calls TearDown.
 */
#include "reacthost/runtime/PageSession.h"

#include <fmt/format.h>

#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Font.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/DevLauncher.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/ModuleManager.h"
#include "reacthost/runtime/PageLifecycle.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/RHConfig.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/views/UiManagerModule.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;

// Returns false when the routine could not be started, in which case the action has not been run.
// The action is a parameter of the coroutine and not a capture, because parameters live in the
// coroutine's frame while the captures of this temporary lambda would be gone by the time it
// resumes.
bool OneFrameLater(engine::Action<> action) {
  return StaticCommonScript::StaticStartCoroutine([](engine::Action<> later) -> engine::Routine {
    co_await engine::NextFrame();
    later();
  }(std::move(action)));
}

}  // namespace

PageSession::PageSession(PageLifecycle& owner, BundleInfo info) : lifecycle(owner), bundleInfo(std::move(info)) {}

PageSession::~PageSession() {
  // The test keeps a late destruction from detaching a newer page that has become the current host
  // meanwhile.
  if (ZevHost::Current() == this) ZevHost::Use(nullptr);
}

// Building

void PageSession::Build(engine::Handle<engine::SceneObject> parentGo) {
  // An exception from here on leaves the page half built. The lifecycle catches it, picks the
  // error code by its type and closes the page, so TearDown has to cope with members that were
  // never set.
  canvas.Choose(parentGo);
  Util::Log(fmt::format("OpenPageByBundle {} {} {}", bundleInfo.ModuleName.value_or(""), bundleInfo.FilePathPrefix,
                        bundleInfo.Paramz.value_or("")));
  Stopwatch step;
  if (RHConfig::enableExperimentalQuickJSExecutor) {
    jsExecutor = engine::New<ExperimentalQuickJSExecutor>();
  } else {
    jsExecutor = engine::New<QuickJSExecutor>();
  }
  Util::LogAndReport(fmt::format("QuickJSExecutor init duration: {}", step.Milliseconds()));
  // A fresh stopwatch for each stage makes every logged duration cover that stage alone.
  step = {};
  moduleManager = std::make_unique<ModuleManager>(this);
  Util::LogAndReport(fmt::format("ModuleManager init duration: {}", step.Milliseconds()));
  step = {};
  // The bridge code in the script reads this global when it starts, so it must be set before
  // LoadApplicationScript.
  InjectBridgeConfig();
  Util::LogAndReport(fmt::format("__fbBatchedBridgeConfig init duration: {}", step.Milliseconds()));

  InfoAndErrorReporter& reporter = InfoAndErrorReporter::Current();
  const std::string& url = bundleInfo.Url;
  const std::string folder = PageFolder();
  assets.LoadMain(folder + "/zevbundles", lifecycle.Links());
  reporter.ReportAssetBundleFileLoadInfo(true, url);

  step = {};
  reporter.ReportSourceFileStartLoad(0, url);
  jsExecutor->LoadApplicationScript(folder + "/code");
  // A load that throws skips this report and the next one; the lifecycle's handlers send the
  // failure reports instead.
  reporter.ReportSourceFileExist(true, url);
  reporter.ReportSourceFileLoadFinish(step.Milliseconds(), url);
  Util::LogAndReport(fmt::format("LoadApplicationScript duration  {} ", step.Milliseconds()));
  // Evaluating the script can already have asked for a close, for example through a native call
  // that failed. The application is then not started, and the lifecycle closes the page once the
  // opening flag is cleared.
  if (closeFlag) return;

  step = {};
  RunApplication(mainUIName, bundleInfo.Paramz);
  Util::LogAndReport(fmt::format("AppRegistry.runApplication duration  {}", step.Milliseconds()));
  canvas.Watch();
}

void PageSession::BuildDeveloper(const std::string& ip, int32_t port, const std::string& params,
                                 engine::Handle<engine::SceneObject> parentGo) {
  // Creates no executor or module manager itself: both stay null until StartRuntime supplies them,
  // which is why other methods test them.
  developer = std::make_unique<DevLauncher>(*this, ip, port, params);
  canvas.Choose(parentGo);
  developer->Start();
}

// Follows the same order as Build, but does not start the application. It does not call Destroy on
// a runtime that it replaces, so DestroyRuntime comes first on a reload.
void PageSession::StartRuntime(engine::Ref<JSExecutor> executor, const std::string& script) {
  jsExecutor = std::move(executor);
  moduleManager = std::make_unique<ModuleManager>(this);
  InjectBridgeConfig();
  jsExecutor->LoadApplicationScript(script);
}

void PageSession::InjectBridgeConfig() {
  jsExecutor->SetGlobalVariable("__fbBatchedBridgeConfig", Help::GetInjectObj(moduleManager->GetAllModules()));
}

void PageSession::DestroyRuntime() {
  if (moduleManager) moduleManager->Destroy();
  if (jsExecutor) jsExecutor->Destroy();
}

// Callers append "/zevbundles" and "/code" to the result: in the editor on Windows the script path
// becomes "./Assets/ZevAssetBundles/win/code".
std::string PageSession::PageFolder() const {
  // The editor on a desktop loads the pages that were built for it.
#if defined(__APPLE__)
  if (engine::Application::IsEditor()) return "./Assets/ZevAssetBundles/osx";
#elif defined(_WIN32)
  if (engine::Application::IsEditor()) return "./Assets/ZevAssetBundles/win";
#endif
  return bundleInfo.FilePathPrefix;
}

void PageSession::RunApplication(const std::string& rootName, const std::optional<std::string>& pageParams) {
  const int32_t rootTag = moduleManager->GetUiManagerModule()->GetRootPanelTag(rootName);
  engine::ValueMap props = lifecycle.InitParams();
  // The page's parameters travel under this key, so a game property of the same name is refused
  // and not silently overwritten.
  if (props.Find("props")) engine::Fail("the initial properties already hold \"props\"");
  // The parameters are passed on as unparsed text: "{}" arrives in the script as a two-character
  // string, and absent parameters arrive as null.
  props["props"] = pageParams ? Value(*pageParams) : Value();
  jsExecutor->CallFunction("AppRegistry", "runApplication",
                           {rootName, Value::Map({{"initialProps", Value(std::move(props))}, {"rootTag", rootTag}})});
}

void PageSession::RestartJs(bool enableHot) {
  if (developer) developer->Restart(enableHot);
}

void PageSession::TearDown() {
  // Set before the first step, so that HasOpened is false and calls between script and modules are
  // dropped during the teardown.
  closeFlag = true;
  // Each step runs even when an earlier one failed, so the next page starts from nothing.
  const auto step = [](auto&& action) {
    try {
      action();
    } catch (const std::exception& error) {
      Util::LogAndReport(std::string("ZevMain close error!") + error.what());
    }
  };
  // The modules go while the executor still exists; the executor is destroyed only after the
  // bundles are unloaded.
  step([&] {
    if (moduleManager) moduleManager->Destroy();
  });
  step([] { StaticCommonScript::Destroy(); });
  step([&] { canvas.DestroyDriver(); });
  step([&] { canvas.RetireWatcher(); });
  // Each bundle is a step of its own, so one that fails to unload does not keep the others loaded.
  for (const engine::Ref<engine::Bundle>& bundle : assets.Loaded()) step([&] { bundle->Unload(true); });
  step([&] {
    if (jsExecutor) jsExecutor->Destroy();
  });
  step([&] { canvas.DestroyIfHostMade(); });
  step([&] {
    if (developer) developer->Close();
  });
  step([] { CSReflection::ClearReflectionEnv(); });
}

// Null for a packaged page. CallNativeModule relies on this to choose between showing an error and
// closing the page.
DebugPanel* PageSession::GetDebugPanel() const { return developer ? developer->Panel() : nullptr; }
std::string PageSession::GetDebugIp() const { return developer ? developer->Ip() : std::string(); }
int32_t PageSession::GetDebugPort() const { return developer ? developer->Port() : 0; }

// ZevHost: the door for the rest of the host

bool PageSession::HasOpened() const { return lifecycle.Current() == this && !closeFlag; }

void PageSession::CloseIfNecessary() {
  // Does nothing while the page is being built, since the lifecycle asks again afterwards. Close
  // may drop the last reference to this session, so a caller without a reference of its own must
  // not touch the page after this returns.
  if (lifecycle.Current() == this && closeFlag && !opening) lifecycle.Close();
}

void PageSession::CallNativeModule(int32_t moduleId, int32_t methodId, const Value& args) {
  if (!HasOpened() || !moduleManager) return;
  try {
    // The pair -1, -1 names no method but marks the end of a batch, and its arguments are not
    // looked at. A call such as 3, 2 goes to method 2 of module 3 and needs a list.
    if (moduleId == -1 && methodId == -1) {
      moduleManager->CallEndOfBatch();
    } else {
      if (!args.IsList()) engine::Fail("the call's arguments could not be read");
      moduleManager->CallNativeModule(moduleId, methodId, args.AsList());
    }
  } catch (const std::exception& error) {
    if (DebugPanel* panel = GetDebugPanel()) {
      // A developer page shows the error and goes on; a reload is the way back.
      panel->ShowError(moduleManager->FormatErrorInfo(moduleId, methodId) + "\n" + Util::StackText(error));
      return;
    }
    Util::LogAndReport(moduleManager->FormatErrorInfo(moduleId, methodId) + "\n" + Util::StackText(error));
    InfoAndErrorReporter::Current().ReportNativeModuleInvokeException(moduleId, methodId, error);
    InfoAndErrorReporter::Current().ReportMessageToHost(InfoAndErrorReporter::ZevInnerError, "-1", "0");
    // Only the flag is set, because script may still be on the stack. HasOpened is false from here
    // on, so later native calls of the same batch are dropped.
    closeFlag = true;
  }
}

void PageSession::CallJSFunction(const std::string& moduleName, const std::string& methodName, const ValueList& args) {
  if (!HasOpened() || !jsExecutor) {
    Util::Log(fmt::format("page has closed! when invoke CallJSFunction {} {}", moduleName, methodName));
    return;
  }
  // The local reference keeps the executor alive until the call returns, even if the script causes
  // jsExecutor to be replaced.
  const engine::Ref<JSExecutor> executor = jsExecutor;
  executor->CallFunction(moduleName, methodName, args);
}

void PageSession::InvokeJSCallback(int32_t callID, const ValueList& args) {
  if (!HasOpened() || !jsExecutor) {
    Util::Log("page has closed! when invoke InvokeJSCallback");
    return;
  }
  const engine::Ref<JSExecutor> executor = jsExecutor;
  executor->InvokeCallback(callID, args);
}

bool PageSession::AfterOneFrame(engine::Action<> action) { return OneFrameLater(std::move(action)); }

void PageSession::AddFrameListener(engine::Ref<IFrameListener> listener) {
  StaticCommonScript::AddFrameListener(std::move(listener));
}

void PageSession::AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) {
  StaticCommonScript::AddFrameIdleListener(std::move(listener));
}

engine::Rect PageSession::GetGameGoParentRect() {
  // Tests only whether this is the current page and not closeFlag, so a page that is closing can
  // still measure its parent.
  if (lifecycle.Current() != this) {
    Util::LogAndReport("mainCoreInstance is null, GetGameGoParentRect failed, return zero");
    return {};
  }
  return canvas.Rect();
}

// Null until a module manager exists, as on a developer page whose runtime has not started.
UiManagerModule* PageSession::GetUIManager() { return moduleManager ? moduleManager->GetUiManagerModule() : nullptr; }

// ZevHost: the page's assets

engine::Ref<engine::Material> PageSession::LoadMaterial(const std::string& name) {
  return engine::Cast<engine::Material>(assets.Load(name, engine::ClassOf<engine::Material>()));
}

void PageSession::LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) {
  // The views expect the answer in a later frame, also when it is at hand: a failed download answers null.
  // The game may answer after the page has gone: the answer then goes at once, and never through the page.
  const auto later = [done](engine::Ref<engine::Texture> texture) {
    // The lambda holds only the callback and not this session, so it can still run after the page
    // is destroyed.
    if (!OneFrameLater([done, texture] { done(texture); })) done(texture);
  };
  LoadViewTexture(
      uri, later,
      [later](const std::string& text) {
        Util::Log("texture download failed: " + text);
        later(nullptr);
      },
      nullptr);
}

void PageSession::LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                                  engine::Action<std::string> error, engine::Action<float> progress) {
  // The callbacks are handed on as they are, without the one-frame delay that LoadTexture adds.
  lifecycle.Links().LoadTexture(id, std::move(success), std::move(error), std::move(progress), &assets);
}

void PageSession::LoadGameObject(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> done) {
  lifecycle.Links().LoadTemplate(id, std::move(done), &assets);
}

void PageSession::ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture> texture) {
  // Goes back through the game's links under the same id that LoadViewTexture used, and not
  // through the page's assets.
  lifecycle.Links().ReleaseTexture(id, std::move(texture));
}

bool PageSession::StartPageRoutine(engine::Routine routine) {
  // False means that the routine was not started, so the caller has to deal with the work itself.
  return StaticCommonScript::StaticStartCoroutine(std::move(routine));
}

engine::Ref<engine::Font> PageSession::GetGameFont(const std::string& name) {
  return GameInteraction::GetGameFont(name);
}

engine::Ref<engine::Font> PageSession::LoadFontAsset(const std::string& name) {
  // Looks among the page's own assets, whereas GetGameFont asks the game.
  return engine::Cast<engine::Font>(assets.Font(name));
}

}  // namespace reacthost
