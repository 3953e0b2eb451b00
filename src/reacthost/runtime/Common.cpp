#include "reacthost/runtime/Common.h"

#include <fmt/format.h>

#include <functional>
#include <random>

#include "engine/base/Clock.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/PageTelemetry.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/HostUtils.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IReportService.h"

namespace reacthost {
namespace {

using engine::Ref;
using engine::Value;
using SparlinkLib::Sparlink;

/// An SDK answer for the promise: code 0 settles it with what `success` makes of the answer, any other code rejects
/// it with `failure`. Nothing happens once the page's modules are gone.
PageReply Settle(Ref<Common> module, Ref<Promise> promise, std::function<Value(const PageAnswer&)> success,
                 std::string failure) {
  return [module, promise, success = std::move(success), failure = std::move(failure)](const PageAnswer& answer) {
    if (module->HasDestroyed()) return;
    if (answer.code == 0) {
      promise->Resolve(success(answer));
    } else {
      promise->Reject(failure);
    }
  };
}

Value True(const PageAnswer&) { return true; }

/// A shallow copy of a map, or an empty map.
Value MapCopy(const Value& map) { return map.IsMap() ? Value(engine::ValueMap(map.AsMap())) : Value::Map(); }

Value MapOrNull(const Value& map) { return map.IsMap() ? map : Value(); }

std::string PersistentPath(const std::string& name) { return engine::Application::PersistentFolder() + "/" + name; }

engine::Routine Get(Ref<Promise> promise, std::string url) {
  const Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
  co_await engine::Until([&] { return request->IsDone(); });
  // An HTTP error still brought a body, which the page may want; only a transfer that brought no answer fails.
  if (request->IsNetworkError()) {
    promise->Reject(request->ErrorText());
  } else {
    promise->Resolve(request->TakeBody());
  }
}

engine::Routine WaitThenResolve(Ref<Promise> promise, int32_t secs) {
  engine::Log::Info("resolveAfterSeconds start {}", engine::Time::PreciseTime());
  if (secs > 0) {
    co_await engine::Seconds(static_cast<float>(secs));
  } else {
    co_await engine::NextFrame();
  }
  engine::Log::Info("resolveAfterSeconds finish {}", engine::Time::PreciseTime());
  promise->Resolve(Common::kResolvedText);
}

engine::Routine CaptureRectangle(Ref<Promise> promise, engine::Rect area, bool mipmap) {
  co_await engine::EndOfFrame();
  try {
    const Ref<engine::Texture> texture = engine::New<engine::Texture>(
        static_cast<int>(area.width), static_cast<int>(area.height), engine::TextureFormat::RGBA32, mipmap);
    texture->ReadPixels(area);
    texture->Apply();
    const std::string bytes = texture->EncodeToPNG();
    engine::Destroy(texture.Get());
    const std::string path = PersistentPath(Common::ScreenNameGenerate("png"));
    engine::WriteFile(path, bytes);
    promise->Resolve(path);
  } catch (const std::exception& error) {
    promise->Reject(error.what());
  }
}

}  // namespace

void Common::Reflect(engine::Class<Common>& type) {
  type.NotConstructible()
      .Method("request", &Common::request)
      .With("ReactMethod")
      .Method("sendMessageToHost", &Common::sendMessageToHost)
      .With("ReactMethod")
      .Method("openUrl", &Common::openUrl)
      .With("ReactMethod")
      .Method("getUserInfo", &Common::getUserInfo)
      .With("ReactMethod")
      .Method("getCommonParams", &Common::getCommonParams)
      .With("ReactMethod")
      .Method("monitorEvent", &Common::monitorEvent)
      .With("ReactMethod")
      .Method("reportTrackEvent", &Common::reportTrackEvent)
      .With("ReactMethod")
      .Method("callSparlink", &Common::callSparlink)
      .With("ReactMethod")
      .Method("callSparlinkWithCallBack", &Common::callSparlinkWithCallBack)
      .With("ReactMethod")
      .Method("callSparlinkSync", &Common::callSparlinkSync)
      .With("ReactMethod")
      .Method("callSparlinkListen", &Common::callSparlinkListen)
      .With("ReactMethod")
      .Method("callSparlinkUnListen", &Common::callSparlinkUnListen)
      .With("ReactMethod")
      .Method("callLinkingCanOpenUrl", &Common::callLinkingCanOpenUrl)
      .With("ReactMethod")
      .Method("callLinkingOpenUrl", &Common::callLinkingOpenUrl)
      .With("ReactMethod")
      .Method("getSkeldaPath", &Common::getSkeldaPath)
      .With("ReactMethod")
      .Method("syncSkelda", &Common::syncSkelda)
      .With("ReactMethod")
      .Method("close", &Common::close)
      .With("ReactMethod")
      .Method("getRequestByHost", &Common::getRequestByHost)
      .With("ReactMethod")
      .Method("resolveAfterSeconds", &Common::resolveAfterSeconds)
      .With("ReactMethod")
      .Method("trackEvent", &Common::trackEvent)
      .With("ReactMethod")
      .Method("monitorEventRaw", &Common::monitorEventRaw)
      .With("ReactMethod")
      .Method("setGameParentFullScreen", &Common::setGameParentFullScreen)
      .With("ReactMethod")
      .Method("getGameDataDic", &Common::getGameDataDic)
      .With("ReactMethod")
      .Method("getFontDataDic", &Common::getFontDataDic)
      .With("ReactMethod")
      .Method("captureScreenshot", &Common::captureScreenshot)
      .With("ReactMethod")
      .Method("getScreenSize", &Common::getScreenSize)
      .With("ReactMethod")
      .Method("captureScreenshotWhole", &Common::captureScreenshotWhole)
      .With("ReactMethod")
      .Method("captureScreenshotInner", &Common::captureScreenshotInner)
      .With("ReactMethod")
      .Method("getPersistentDatapath", &Common::getPersistentDatapath)
      .With("ReactMethod")
      .Method("getDirectoryFileList", &Common::getDirectoryFileList)
      .With("ReactMethod")
      .Method("deleteFile", &Common::deleteFile)
      .With("ReactMethod")
      .Method("mockHostEvent", &Common::mockHostEvent)
      .With("ReactMethod")
      .Method("copyToClipboard", &Common::copyToClipboard)
      .With("ReactMethod")
      .Method("openLog", &Common::openLog)
      .With("ReactMethod")
      .Method("playGameAudio", &Common::playGameAudio)
      .With("ReactMethod")
      .Method("pauseGameAudio", &Common::pauseGameAudio)
      .With("ReactMethod")
      .Method("openGameUI", &Common::openGameUI)
      .With("ReactMethod")
      .Method("setRHCanvasSortOrder", &Common::setRHCanvasSortOrder)
      .With("ReactMethod")
      .Method("setPelvraPanelActive", &Common::setPelvraPanelActive)
      .With("ReactMethod")
      .Method("setRHCanvasActive", &Common::setRHCanvasActive)
      .With("ReactMethod")
      .Method("forcePromiseAsync", &Common::forcePromiseAsync)
      .With("ReactMethod")
      .Method("loadAbName", &Common::loadAbName)
      .With("ReactMethod")
      .Method("addOrUpdateComponentScript", &Common::addOrUpdateComponentScript)
      .With("ReactMethod")
      .Method("CloseAndOpenNewPage", &Common::CloseAndOpenNewPage)
      .With("ReactMethod")
      .Method("CloseAndOpenNewPage2", &Common::CloseAndOpenNewPage2)
      .With("ReactMethod")
      .Method("enableWatchParent", &Common::enableWatchParent)
      .With("ReactMethod");
}

Value Common::GetConstants() const {
  Value constants = MapCopy(GameInteraction::GetGameDataDic());
  if (constants.Find("RHVersion")) engine::Fail("the game data holds \"RHVersion\" already");
  constants.Set("RHVersion", RHVersion);
  return constants;
}

void Common::Destroy() {
  SimpleHostModule::Destroy();
  hasDestroyed = true;
}

std::string Common::ScreenNameGenerate(const std::string& type) {
  const int64_t t = engine::Clock::LocalTicks() / 1000;
  std::mt19937_64 generator(static_cast<uint64_t>(t));
  const int64_t r = std::uniform_int_distribution<int64_t>(100000, 999998)(generator);
  return fmt::format("{}_{}.{}", t, r, type);
}

// The publisher SDK's page services

void Common::request(const std::string& url, const std::string& method, const Value& parameters, const Value& headers,
                     int32_t isJson, Ref<Promise> promise) {
  // The maps may carry tokens: the log names their kind only.
  Util::Log(fmt::format("request url = {},  method = {}, parameters = {}, headers = {}, isJson = {}", url, method,
                        parameters.KindName(), headers.KindName(), isJson));
  PageServices::Current().RhRequest(
      url, method, MapOrNull(parameters), MapOrNull(headers), isJson,
      Settle(
          *this, promise, [](const PageAnswer& answer) { return Value(answer.data.ToString()); }, "request error"));
}

void Common::sendMessageToHost(const std::string& message, Ref<Promise> promise) {
  Util::Log(fmt::format("sendMessageToHost {} ", message));
  PageServices::Current().RHSendMessageToHost(message);
  promise->Resolve(true);
}

void Common::openUrl(const std::string& url, Ref<Promise> promise) {
  Util::Log(fmt::format("openUrl {} ", url));
  PageServices::Current().RHOpenUrl(url, Settle(*this, promise, True, "openUrl error"));
}

void Common::getUserInfo(Ref<Promise> promise) {
  PageServices::Current().RHGetUserInfo(Settle(
      *this, promise, [](const PageAnswer& answer) { return MapCopy(answer.data); }, "getUserInfo fail"));
}

void Common::getCommonParams(Ref<Promise> promise) {
  PageServices::Current().RHGetCommonParams(Settle(
      *this, promise, [](const PageAnswer& answer) { return MapCopy(answer.data); }, "getCommonParams fail"));
}

void Common::monitorEvent(const std::string& eventName, const Value& category, const Value& metric, const Value& extra,
                          Ref<Promise> promise) {
  Util::Log(fmt::format("monitorEvent eventName {} ", eventName));
  PageServices::Current().RHMonitorEvent(eventName, MapOrNull(category), MapOrNull(metric), MapOrNull(extra),
                                         Settle(*this, promise, True, "monitorEvent fail"));
}

void Common::reportTrackEvent(const std::string& eventName, const std::string& jsonParams, Ref<Promise> promise) {
  const Ref<QSDK::IReportService> report = QSDK::Report::Service();
  if (!report) engine::Fail("there is no report service");
  report->ET()->ReportTrackEvent(eventName, jsonParams);
  promise->Resolve(true);
}

void Common::callLinkingCanOpenUrl(const std::string& url, Ref<Promise> promise) {
  Util::Log(fmt::format("js call linkingCanOpenUrl {}", url));
  PageServices::Current().RHLinkingCanOpenUrl(
      url, [module = Ref<Common>(*this), promise, url](const PageAnswer& answer) {
        if (module->HasDestroyed()) return;
        if (answer.code != 0) {
          Util::Log("js call linkingCanOpenUrl fail");
          promise->Reject("linkingCanOpenUrl fail");
          return;
        }
        const bool canOpen = answer.data.IsBool() && answer.data.AsBool();
        Util::Log(fmt::format("js call linkingCanOpenUrl {} result canOpen : {}", url, canOpen));
        promise->Resolve(canOpen);
      });
}

void Common::callLinkingOpenUrl(const std::string& url, Ref<Promise> promise) {
  Util::Log(fmt::format("js call linkingOpenUrl {}", url));
  PageServices::Current().RHLinkingOpenUrl(url, [module = Ref<Common>(*this), promise, url](const PageAnswer& answer) {
    if (module->HasDestroyed()) return;
    if (answer.code != 0) {
      Util::Log(fmt::format("js call linkingOpenUrl fail {}", answer.message));
      promise->Reject("linkingOpenUrl fail");
      return;
    }
    Util::Log(fmt::format("js call linkingOpenUrl {} result success : {}", url, true));
    promise->Resolve(true);
  });
}

void Common::getSkeldaPath(Ref<Promise> promise) { promise->Resolve(PageServices::Current().PreBundlePath()); }

void Common::syncSkelda() { PageServices::Current().SyncSkelda(); }

// The Android bridge

void Common::callSparlink(const std::string& target, const std::string& jsonString, Ref<Promise> promise) {
  Sparlink::Call(target, engine::ParseJson(jsonString));
  promise->Resolve(true);
}

void Common::callSparlinkWithCallBack(const std::string& eventName, const std::string& jsonString,
                                      Ref<Promise> promise) {
  const Value param = engine::ParseJson(jsonString);
  const auto handler = engine::New<SparlinkLib::BridgeCallBack>();
  handler->OnSuccess = [module = Ref<Common>(*this), promise](Value data) {
    if (!module->HasDestroyed()) promise->Resolve(engine::WriteJson(data));
  };
  Sparlink::Call(eventName, param, handler);
}

void Common::callSparlinkSync(const std::string& target, const std::string& jsonString, Ref<Promise> promise) {
  const Value reply = Sparlink::CallSync(target, engine::ParseJson(jsonString));
  if (reply.IsNull()) {
    promise->Resolve(true);
  } else {
    promise->Resolve(engine::WriteJson(Value::Map({{"data", reply}})));
  }
}

void Common::callSparlinkListen(const std::string& target, bool overOld) {
  const auto handler = engine::New<SparlinkLib::BridgeCallBack>();
  handler->OnSuccess = [module = Ref<Common>(*this), target](Value data) {
    if (!module->HasDestroyed()) ZevMainCore::SendHostEventToJs(target, engine::WriteJson(data));
  };
  Sparlink::Listen(target, overOld, handler);
}

void Common::callSparlinkUnListen(const std::string& target) { Sparlink::UnListen(target); }

// Page control, network and telemetry

void Common::close() { ZevMainCore::SetCloseFlag(); }

void Common::getRequestByHost(const std::string& url, Ref<Promise> promise) {
  Util::Log(fmt::format("getRequestInner {}", url));
  // This is an HTTP request: the web request's other schemes and bare paths would read the device's files.
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    promise->Reject("not an http or https address: " + url);
    return;
  }
  StaticCommonScript::StaticStartCoroutine(Get(promise, url));
}

void Common::resolveAfterSeconds(int32_t secs, Ref<Promise> promise) {
  StaticCommonScript::StaticStartCoroutine(WaitThenResolve(promise, secs));
}

void Common::trackEvent(const std::string& eventName, const Value& paramz, Ref<Promise> promise) {
  RawReporter::TrackEvent(eventName, paramz);
  promise->Resolve(true);
}

void Common::monitorEventRaw(const std::string& eventName, const Value& category, const Value& metric,
                             const Value& extra, Ref<Promise> promise) {
  RawReporter::MonitorEvent(eventName, category, metric, extra);
  promise->Resolve(true);
}

// The game, files and the screen

void Common::setGameParentFullScreen() { ZevMainCore::SetGameGoParentFullScreen(); }

void Common::getGameDataDic(Ref<Promise> promise) { promise->Resolve(GameInteraction::GetGameDataDic()); }

void Common::getFontDataDic(Ref<Promise> promise) {
  const std::vector<std::string> names = GameInteraction::GetGameFontDic();
  promise->Resolve(Value(engine::ValueList(names.begin(), names.end())));
}

void Common::captureScreenshot(bool isSaveToAlbum, Ref<Promise> promise) {
  const std::string path = PersistentPath(ScreenNameGenerate("jpeg"));
  engine::ScreenCapture::ToFile(path);
  promise->Resolve(path);
  if (isSaveToAlbum) Util::Log("save to Album is not support yet!");
}

void Common::getScreenSize(Ref<Promise> promise) {
  promise->Resolve(Value::Map({{"width", engine::Screen::Width()}, {"height", engine::Screen::Height()}}));
}

void Common::captureScreenshotWhole(bool mipmap, Ref<Promise> promise) {
  captureScreenshotInner(0, 0, engine::Screen::Width(), engine::Screen::Height(), mipmap, std::move(promise));
}

void Common::captureScreenshotInner(int32_t x, int32_t y, int32_t width, int32_t height, bool mipmap,
                                    Ref<Promise> promise) {
  if (width <= 0 || height <= 0 || width > engine::Bitmap::kLargestSide || height > engine::Bitmap::kLargestSide)
    engine::Fail("a screen shot of {}x{} pixels cannot be taken", width, height);
  const engine::Rect area{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                          static_cast<float>(height)};
  StaticCommonScript::StaticStartCoroutine(CaptureRectangle(std::move(promise), area, mipmap));
}

void Common::getPersistentDatapath(int32_t pathType, Ref<Promise> promise) {
  switch (pathType) {
    case 1:
      return promise->Resolve(engine::Application::DataFolder());
    case 2:
      return promise->Resolve(engine::Application::ReadOnlyFolder());
    case 3:
      return promise->Resolve(engine::Application::PersistentFolder());
    case 4:
      return promise->Resolve(engine::Application::CacheFolder());
    default:
      return promise->Resolve("");
  }
}

void Common::getDirectoryFileList(const std::string& path, Ref<Promise> promise) {
  if (!engine::FolderExists(path)) engine::Fail("there is no folder {}", path);
  const std::string folder = path.ends_with('/') ? path : path + "/";
  engine::ValueList files;
  for (const std::string& name : engine::ListFiles(path)) files.emplace_back(folder + name);
  promise->Resolve(Value(std::move(files)));
}

void Common::deleteFile(const std::string& filePath, Ref<Promise> promise) {
  if (!engine::FileExists(filePath)) return promise->Resolve(false);
  engine::DeleteFile(filePath);
  promise->Resolve(true);
}

void Common::mockHostEvent() {
  ZevMainCore::SendHostEventToJs("mockHostEvent", fmt::format("time: {}", engine::Time::Now()));
}

void Common::copyToClipboard(const std::string& txt) { engine::Input::SetClipboard(txt); }

void Common::openLog(bool open) {
  Util::logFlag() = open;
  Util::Log(std::string("log ") + (open ? " open !" : " close !"));
}

void Common::playGameAudio(const std::string& id) { ZevMainCore::PlayGameAudio(id); }

void Common::pauseGameAudio(const std::string& id) { ZevMainCore::PauseGameAudio(id); }

void Common::openGameUI(const std::string& id, const Value& p) {
  ZevMainCore::OpenGameUI(id, p.IsMap() ? p.AsMap() : engine::ValueMap());
}

void Common::setRHCanvasSortOrder(int32_t value) { ZevMainCore::SetRHCanvasSortOrder(value); }

void Common::setPelvraPanelActive(bool isActive) { ZevMainCore::SetPelvraPanelActive(isActive); }

void Common::setRHCanvasActive(bool isActive) { ZevMainCore::SetRHCanvasActive(isActive); }

void Common::forcePromiseAsync(bool isAsync) { Callback::forceAsync = isAsync; }

void Common::loadAbName(const std::string& moduleName, const std::string& fileName, Ref<Promise> promise) {
  ZevMainCore::LoadAbFromOtherName(moduleName, fileName, std::move(promise));
}

void Common::addOrUpdateComponentScript(const std::string& goName, const std::string& classPath, const Value& props) {
  const engine::Handle<engine::SceneObject> object = engine::SceneObject::Find(goName);
  if (!object) return;
  HostUtils::AddOrUpdateComponentScript(*object, classPath, props.IsMap() ? props.AsMap() : engine::ValueMap());
}

void Common::CloseAndOpenNewPage(const std::string& url) { ZevMainCore::CloseAndOpenNewPage(url, ""); }

void Common::CloseAndOpenNewPage2(const std::string& url, const std::string& inGameId) {
  ZevMainCore::CloseAndOpenNewPage(url, inGameId);
}

void Common::enableWatchParent(bool enableWatchParentState, bool enableWatchParentDimensionsAutoFlex,
                               bool enableWatchParentDimensionsJsMsg) {
  WatchParentGo::enableWatchParentState() = enableWatchParentState;
  WatchParentGo::enableWatchParentDimensionsAutoFlex() = enableWatchParentDimensionsAutoFlex;
  WatchParentGo::enableWatchParentDimensionsJsMsg() = enableWatchParentDimensionsJsMsg;
}

}  // namespace reacthost
