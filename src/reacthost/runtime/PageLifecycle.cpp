#include "reacthost/runtime/PageLifecycle.h"

#include <fmt/format.h>

#include "engine/reflect/Class.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "reacthost/runtime/DevLauncher.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/PageSession.h"
#include "reacthost/runtime/RHConfig.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/ZevNative.h"
#include "reacthost/views/FlexLayoutHelper.h"

namespace reacthost {
namespace {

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

}  // namespace

void ScriptToOpenNewPage::Reflect(engine::Class<ScriptToOpenNewPage>& type) { (void)type; }

PageLifecycle::PageLifecycle() = default;
PageLifecycle::~PageLifecycle() = default;

// Initialisation

void PageLifecycle::InitInner() {
  try {
    ZevNative::Init();
    FlexLayoutHelper::PreHotCode();
    hasInit = true;
  } catch (const std::exception& error) {
    InfoAndErrorReporter::Current().RhLog("Init Error: " + Util::StackText(error));
  }
}

void PageLifecycle::Init() {
  if (hasInit) {
    Util::LogAndReport("Zev has inited!");
    return;
  }
  InitInner();
}

void PageLifecycle::Init(const engine::ValueMap& params) {
  initParams = params;
  Init();
}

// Opening

std::shared_ptr<PageSession> PageLifecycle::Attach(BundleInfo info) {
  auto page = std::make_shared<PageSession>(*this, std::move(info));
  current = page;
  ZevHost::Use(page.get());
  return page;
}

void PageLifecycle::Open(const std::string& url, const std::string& inGameId,
                         engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack) {
  PageSession* const open = current.get();
  if (open && !RHConfig::openNewWhenReopen) {
    Util::LogAndReport(fmt::format("one page has opened!, could not open page {}", url));
    return;
  }
  // The old page's runtime is on the stack, or the open before, which failed, is not yet reported: the new page
  // opens once the old one has closed and the open's report has gone.
  if (open ? JsCallScope::Depth() > 0 || open->IsOpening() : reporting) {
    // A later request replaces an earlier one that never opened, but a close callback's gives way to one that waits
    // already; the caller of the one left out still hears the end once.
    std::optional<PendingOpen> left = PendingOpen{url, inGameId, parentGo, std::move(closeCallBack)};
    if (open || !pendingOpen) left.swap(pendingOpen);
    if (left && left->closeCallBack) left->closeCallBack();
    if (open) open->MarkClosing();
    return;
  }
  if (open) {
    Close();
    if (current) {
      // The old page's close callback opened a page of its own; this request still replaces it.
      Close();
    }
  }
  OpenNow(url, inGameId, parentGo, std::move(closeCallBack));
}

void PageLifecycle::OpenNow(const std::string& url, const std::string& inGameId,
                            engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack) {
  InfoAndErrorReporter& reporter = InfoAndErrorReporter::Current();
  std::shared_ptr<PageSession> page;
  const auto fail = [&](const std::string& code) {
    reporter.ReportOpenURL(false, code, url);
    reporter.ReportMessageToHost(code, "-1", "0");
    if (page) {
      // The page is built no further: it closes now, so that its close is part of the open's report.
      page->SetOpening(false);
      Close();
    } else {
      // The URL did not parse: there is no page to close, but the caller and the SDK still hear of the end, in the
      // order of a close.
      RunCloseCallBack(closeCallBack);
      PageServices::Current().SetBundleRunning(false);
    }
  };
  reporting = true;
  try {
    PageServices::Current().SetBundleRunning(true);
    reporter.StartReport();
    const Stopwatch watch;
    BundleInfo info = Util::ParseUrlToBundleInfo(url);
    info.gameId = inGameId;
    page = Attach(std::move(info));
    page->SetCloseCallBack(closeCallBack);
    page->SetOpening(true);
    if (!hasInit) {
      InfoAndErrorReporter::Current().RhLog("OpenPage without init!");
      InitInner();
    }
    page->Build(parentGo);
    page->SetOpening(false);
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
    Util::LogAndReport("open page error: " + Util::StackText(error));
    reporter.ReportException("", error);
    fail(InfoAndErrorReporter::OpenURLUnkown);
  }
  if (page) {
    page->SetOpening(false);
    // A close asked for while the page was built happens now, before the report goes.
    if (current == page) page->CloseIfNecessary();
  }
  reporter.FlushReport();
  reporting = false;
  if (!current) OpenWaiting();
}

void PageLifecycle::OpenWaiting() {
  if (!pendingOpen) return;
  PendingOpen next = std::move(*std::exchange(pendingOpen, std::nullopt));
  OpenNow(next.url, next.inGameId, next.parentGo, std::move(next.closeCallBack));
}

void PageLifecycle::OpenDeveloper(const std::string& ip, const std::string& port,
                                  engine::Handle<engine::SceneObject> parentGo) {
  if (current) return Util::LogAndReport("one page has opened!, could not open page");
  const std::optional<int32_t> number = DevLauncher::ParsePort(port);
  if (!number) return Util::LogError("Parse DebugUrl error");
  StartDeveloper(ip.empty() ? "127.0.0.1" : ip, *number, "{}", parentGo);
}

void PageLifecycle::OpenDeveloper(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo) {
  if (current) return Util::LogAndReport("one page has opened!, could not open page");
  DebugUrlInfo info;
  try {
    info = DevLauncher::ParseUrl(debugURL);
    if (!info.paramsDic.contains("rctModuleParams")) engine::Fail("debugUrl format error");
  } catch (const std::exception&) {
    return Util::LogError("Parse DebugUrl error");
  }
  StartDeveloper(info.debugIp, info.debugPort, info.paramsDic["rctModuleParams"], parentGo);
}

void PageLifecycle::StartDeveloper(const std::string& ip, int32_t port, const std::string& params,
                                   engine::Handle<engine::SceneObject> parentGo) {
  const std::shared_ptr<PageSession> page = Attach({});
  page->SetOpening(true);
  try {
    if (!hasInit) {
      Util::Log("OpenPage without init!");
      InitInner();
    }
    page->BuildDeveloper(ip, port, params, parentGo);
  } catch (const std::exception& error) {
    Util::LogAndReport("open page error: " + Util::StackText(error));
    page->MarkClosing();
  }
  page->SetOpening(false);
  if (current == page) page->CloseIfNecessary();
}

// Closing

void PageLifecycle::Close() {
  if (!current) {
    Util::Log("mainCoreInstance is null, openPage first, return");
    return;
  }
  // The page stays alive until its teardown is over, whatever its close callback does.
  const std::shared_ptr<PageSession> page = current;
  if (JsCallScope::Depth() > 0 || page->IsOpening() || page->InBatch()) {
    page->MarkClosing();
    return;
  }
  Util::LogAndReport("ZevMain close!");
  page->TearDown();
  if (ZevHost::Current() == page.get()) ZevHost::Use(nullptr);
  engine::Action<> callback = page->TakeCloseCallBack();
  current = nullptr;
  RunCloseCallBack(callback);
  if (current) {
    // The close callback opened a page. An open asked for during the batch replaces it, as a direct open replaces
    // the page that a close callback opened; the close of that page opens the waiting one.
    if (pendingOpen) Close();
    return;
  }
  PageServices::Current().SetBundleRunning(false);
  // During an open the waiting page opens once the open's report has gone.
  if (!reporting) OpenWaiting();
}

void PageLifecycle::SetCloseFlag() {
  if (current) current->MarkClosing();
}

void PageLifecycle::CloseAndOpenNewPage(const std::string& newPageUrl, const std::string& inGameId) {
  if (!current) return;
  PageSession& page = *current;
  page.MarkClosing();
  engine::Action<> keptCallback = page.TakeCloseCallBack();
  // A game-owned parent survives the close; a host-made one goes with it, and the next page then makes its own.
  const engine::Handle<engine::SceneObject> keptParent =
      page.Canvas().IsGameParentGo() ? page.Canvas().Parent() : nullptr;
  page.SetCloseCallBack([newPageUrl, inGameId, keptParent, keptCallback]() mutable {
    engine::SceneObject& carrier = engine::SceneObject::Create("ScriptToOpenNewPage");
    ScriptToOpenNewPage& script = carrier.AddComponent<ScriptToOpenNewPage>();
    script.StartRoutine([](std::string url, std::string id, engine::Handle<engine::SceneObject> parent,
                           engine::Action<> callback, engine::Handle<engine::SceneObject> self) -> engine::Routine {
      co_await engine::Seconds(0.05f);
      // As any caller would: the routine keeps nothing of the page host.
      ZevMainCore::OpenPage(url, id, parent ? parent : nullptr, std::move(callback));
      engine::Destroy(self.Get());
    }(newPageUrl, inGameId, keptParent, keptCallback, &carrier));
  });
}

void PageLifecycle::SendHostEvent(const std::string& eventName, const std::string& jsonMessage) {
  if (!current || current->IsClosing()) return;
  current->CallJSFunction(ZevMainCore::HostEventEmitterModuleName, ZevMainCore::HostEventEmitterMethodName,
                          {eventName, jsonMessage});
}

}  // namespace reacthost
