#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Bundle.h"
#include "reacthost/runtime/DevLauncher.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/GameLinks.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/PageLifecycle.h"
#include "reacthost/runtime/PageSession.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/Util.h"
#include "reacthost/runtime/ZevHost.h"

namespace engine {
class ClassInfo;
class Transform;
}  // namespace engine

namespace reacthost {

class ModuleManager;
class Promise;

/// The page core's door for the rest of the page host: at most one page is open, and everything in the host reaches
/// it through these statics. Each forwards to the room that owns the work: the lifecycle (opens, closes and what
/// lives across pages), the open page's session, its assets and canvas, its developer launcher, or the game's links.
/// An open builds the parent, the executor, the module registry and the bridge configuration, loads "zevbundles"
/// and "code" from the page's folder and runs "WexApp"; a close tears it down in a fixed order and calls the
/// caller's close callback once. A close asked for while JavaScript runs takes effect when the outermost call
/// returns.
class ZevMainCore final {
 public:
  static constexpr const char* HostEventEmitterModuleName = "RCTDeviceEventEmitter";
  static constexpr const char* HostEventEmitterMethodName = "emit";

  using GameLoadFromFile = GameLinks::LoadFromFile;

  ZevMainCore() = delete;

  static void Init() { Host().Init(); }
  static void Init(const engine::ValueMap& params) { Host().Init(params); }
  static void OpenPage(const std::string& url, const std::string& inGameId,
                       engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack) {
    Host().Open(url, inGameId, parentGo, std::move(closeCallBack));
  }
  static void Close() { Host().Close(); }
  static void CloseOutside() { Close(); }
  static void CloseAndOpenNewPage(const std::string& newPageUrl, const std::string& inGameId) {
    Host().CloseAndOpenNewPage(newPageUrl, inGameId);
  }
  static void SetCloseFlag() { Host().SetCloseFlag(); }
  static void SendHostEventToJs(const std::string& eventName, const std::string& jsonMessage) {
    Host().SendHostEvent(eventName, jsonMessage);
  }

  /// The open page, or null.
  static PageSession* Instance() { return Host().Current(); }
  static bool HasInit() { return Host().HasInit(); }
  static ModuleManager* GetModuleManager();
  static const BundleInfo* GetCurrentBundleInfo();
  static bool IsGameparentGo();
  static float GetCanvasScaleFactor();

  // Developer pages: the page's JavaScript runs in a debugger behind a development server.

  /// Opens a developer page from the server at ip:port (defaults "127.0.0.1" and 8081 when empty). Refused while a
  /// page is open.
  static void DebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo) {
    Host().OpenDeveloper(ip, port, parentGo);
  }
  /// The same from a URL "http://" host ":" port "?..." whose query holds "rctModuleParams".
  static void DebugPage(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo) {
    Host().OpenDeveloper(debugURL, parentGo);
  }
  /// Throws "debugUrl format error" for a URL of another shape, and on a repeated key.
  static DebugUrlInfo ParseUrl(const std::string& debugUrl) { return DevLauncher::ParseUrl(debugUrl); }
  /// The open page is a developer page.
  static bool IsDebugMode();
  static std::string GetDebugIp();
  static int32_t GetDebugPort();
  /// The setting "debugAppId": the app name in the development server's bundle URLs.
  static std::string DebugAppId() { return DevLauncher::DebugAppId(); }
  /// The open page's parent; none, with a report, without a page.
  static engine::Handle<engine::SceneObject> PageParentGo();
  /// Stretches a game-owned parent over its parent rectangle; a host-made one fills the screen already.
  static void SetGameGoParentFullScreen();
  /// The sorting order of the host-made canvas; a game-owned parent is left alone.
  static void SetRHCanvasSortOrder(int32_t value);
  /// Shows or hides the host-made canvas; a game-owned parent is left alone.
  static void SetRHCanvasActive(bool isActive);
  static void SetPelvraPanelActive(bool isActive);

  // Assets of the open page.
  static engine::Ref<engine::Bundle> RHLoadAssetBundle(const std::string& abPath) {
    return Host().Links().LoadBundle(abPath);
  }
  static engine::Ref<engine::Object> LoadAsset(std::string_view name, const engine::ClassInfo& type);
  static engine::Ref<engine::Texture> LoadTexture2DAsset(std::string_view name);
  static engine::Ref<engine::Object> LoadFontAsset(std::string_view name);
  static void LoadAbFromOtherName(const std::string& moduleName, const std::string& fileName,
                                  engine::Ref<Promise> promise);
  /// "game://" ids go to the game; others are asset names in the page's bundles, or pre-packed network images.
  static void LoadTextureByIDAsync(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                                   engine::Action<std::string> error = nullptr,
                                   engine::Action<float> progress = nullptr);
  /// "game://" ids go to the game; others are templates of that name in the page bundle. `action` runs once.
  static void LoadGameObjectByIDAsync(const std::string& id,
                                      engine::Action<engine::Handle<engine::SceneObject>> action);
  static void ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) {
    Host().Links().ReleaseTexture(id, std::move(texture));
  }
  static engine::Ref<engine::Object> PlayGameUIEffect(const std::string& id, engine::Handle<engine::Transform> parent) {
    return Host().Links().PlayUIEffect(id, parent);
  }
  static void ReleaseGameUIEffect(engine::Ref<engine::Object> ob) { Host().Links().DestroyUIEffect(std::move(ob)); }
  static void PlayGameAudio(const std::string& id) { Host().Links().PlayAudio(id); }
  static void PauseGameAudio(const std::string& id) { Host().Links().PauseAudio(id); }
  static void OpenGameUI(const std::string& id, const engine::ValueMap& p) { Host().Links().OpenGameUI(id, p); }

  static void SetGameAdvancedInjection(std::shared_ptr<IRhGameAdvancedInjection> injection) {
    Host().Links().SetInjection(std::move(injection));
  }
  static void SetGameLoadFromFileFunc(GameLoadFromFile func) { Host().Links().SetLoadFromFile(std::move(func)); }

 private:
  /// The running client's page host.
  static PageLifecycle& Host();
};

/// The page host as the SDK and the game see it.
struct ZevMain {
  static constexpr const char* GameMessageEvent = "GameMessage";

  static void Init() { ZevMainCore::Init(); }
  /// The context is not used.
  static void Init(engine::Handle<engine::Component> context) {
    (void)context;
    ZevMainCore::Init();
  }
  static void Init(const engine::ValueMap& initParams) { ZevMainCore::Init(initParams); }
  static void OpenPage(const std::string& url, engine::Handle<engine::SceneObject> parentGo,
                       engine::Action<> closeCallback) {
    ZevMainCore::OpenPage(url, "", parentGo, std::move(closeCallback));
  }
  static void OpenPage(const std::string& url, const std::string& inGameId,
                       engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallback) {
    ZevMainCore::OpenPage(url, inGameId, parentGo, std::move(closeCallback));
  }
  static void Close() { ZevMainCore::CloseOutside(); }
  static void SetPelvraPanelActive(bool isActive) { ZevMainCore::SetPelvraPanelActive(isActive); }
  static void SendMessageToRh(const std::string& message) { ZevMainCore::SendHostEventToJs(GameMessageEvent, message); }
  static void HandleEveryMessage() {}
  static void SetRhGameAdvancedInjection(std::shared_ptr<IRhGameAdvancedInjection> gim) {
    ZevMainCore::SetGameAdvancedInjection(std::move(gim));
  }
  static void SetRhGameLoadFromFileFunc(ZevMainCore::GameLoadFromFile gameLoadAsset) {
    ZevMainCore::SetGameLoadFromFileFunc(std::move(gameLoadAsset));
  }
  static void SetGameGoParent(const std::string& parentGoName) { GameInteraction::SetGameGoParent(parentGoName); }
  static void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo) {
    GameInteraction::SetGameGoParent(parentGo);
  }
  static void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) {
    GameInteraction::SetGameFont(fontName, std::move(font));
  }
  static void SetGameData(const engine::Value& gameData) { GameInteraction::SetGameData(gameData); }
  static void DebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo) {
    ZevMainCore::DebugPage(ip, port, parentGo);
  }
  static void DebugPage(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo) {
    ZevMainCore::DebugPage(debugURL, parentGo);
  }
  static void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore) {
    GameInteraction::SetZevTouchIgnore(go, isIgnore);
  }
};

}  // namespace reacthost
