#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Error.h"
#include "engine/content/Bundle.h"
#include "engine/scene/Component.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/ZevHost.h"

namespace engine {
class Transform;
}

namespace reacthost {

class DebugPanel;
class ModuleManager;
class Promise;

/// The page bundle is missing or cannot be loaded: host error "1010".
class AssetBundleLoadException : public engine::Error {
 public:
  using Error::Error;
};

/// A parsed page URL: a 6-character scheme prefix, the app id, "://rhpage?" and the query items "rctModule" (the
/// page's name and folder) and "rctModuleParams" (raw text for the page).
struct BundleInfo {
  std::string Url;
  std::optional<std::string> ModuleName;
  std::optional<std::string> Paramz;
  std::string FilePathPrefix;
  std::string appId;
  std::string gameId;
};

/// A developer page's URL, parsed: the development server's address and the page's parameters.
struct DebugUrlInfo {
  std::string debugIp;
  int32_t debugPort = 0;
  std::map<std::string, std::string> paramsDic;
};

/// The host's log lines and URL parsing.
struct Util {
  static constexpr const char* ZevLog = "ReactHost: ";
  /// The log switch, for the running client: off at start; a page switches it.
  static bool& logFlag();

  static void Log(std::string_view text);
  static void LogError(std::string_view text);
  /// Log, and the telemetry log whatever the switch says.
  static void LogAndReport(std::string_view text);
  /// Throws when the URL has no app id, no "rctModule", or a module name that leaves the package folder.
  static BundleInfo ParseUrlToBundleInfo(const std::string& url);
};

/// The game's resources and features lent to pages. The game installs its own with ZevMain.
class IRhGameAdvancedInjection {
 public:
  virtual ~IRhGameAdvancedInjection() = default;
  virtual void GetTextureByIDAsync(const std::string& id, engine::Action<engine::Ref<engine::Texture>> action) = 0;
  virtual void ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) = 0;
  virtual void GetGameObjectByIDAsync(const std::string& id,
                                      engine::Action<engine::Handle<engine::SceneObject>> action) = 0;
  virtual engine::Ref<engine::Object> PlayUIEffect(const std::string& id, engine::Handle<engine::Transform> parent) = 0;
  virtual void DestroyUIEffect(engine::Ref<engine::Object> ob) = 0;
  virtual void PlayAudio(const std::string& id) = 0;
  virtual void PauseAudio(const std::string& id) = 0;
  virtual void OpenGameUI(const std::string& id, const engine::ValueMap& p) = 0;
};

/// The page's per-frame driver, on the page's parent: frame listeners in the update phase, idle listeners in the
/// late phase, and the routines of the page. Its lists are static, so every part of the host reaches them; the page
/// close empties them.
class StaticCommonScript final : public engine::Component {
 public:
  static void Reflect(engine::Class<StaticCommonScript>& type);

  static void Init(StaticCommonScript& driver);
  static void AddFrameListener(engine::Ref<IFrameListener> listener);
  static void RemoveFrameListener(const IFrameListener& listener);
  static void AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener);
  static void RemoveFrameIdleListener(const IFrameIdleListener& listener);
  /// Starts the routine on the live driver; false, and it never runs, without one.
  static bool StaticStartCoroutine(engine::Routine routine);
  /// Delivers a texture: "http" URIs from a pre-packed copy in the page's bundles, the cache or a download; "file"
  /// URIs from the cache or a download; any other URI is an asset name in the page's bundles. A failed download
  /// calls `error` with its text and caches nothing; `progress` hears 0 to 1 each frame of a download.
  static void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> success,
                          engine::Action<std::string> error = nullptr, engine::Action<float> progress = nullptr);
  /// A new clone of the template.
  static engine::Handle<engine::SceneObject> InstantiatePrefab(engine::Handle<engine::SceneObject> prefab);
  /// Only the ASCII letters and digits of the URL: the bundle name of a pre-packed network image.
  static std::string EncodeHttpToFile(std::string_view url);
  /// Stops the routines and empties the lists and the texture cache.
  static void Destroy();

  static size_t ListenerCount();

  /// How a network texture was had: milliseconds, whether it came from the page's bundles, and its URI.
  struct NetTextureInfo {
    int64_t duration = 0;
    bool hit = false;
    std::string uri;
  };
  /// By URI, the first of each; sent to telemetry and emptied by Destroy.
  static const std::map<std::string, NetTextureInfo, std::less<>>& NetTextureInfos();

 private:
  void Update() override;
  void LateUpdate() override;
};

/// Carries the routine that opens the next page after a close and reopen; it lives on an object of its own, which
/// outlives the closing page's parent.
class ScriptToOpenNewPage final : public engine::Component {
 public:
  static void Reflect(engine::Class<ScriptToOpenNewPage>& type);
};

/// The page core: at most one page is open, and everything in the page host reaches it through these statics. An
/// open builds the parent, the executor, the module registry and the bridge configuration, loads "zevbundles" and
/// "code" from the page's folder and runs "WexApp"; a close tears it down in a fixed order and calls the caller's
/// close callback once. A close asked for while JavaScript runs takes effect when the outermost call returns.
class ZevMainCore final : public ZevHost {
 public:
  static constexpr const char* HostEventEmitterModuleName = "RCTDeviceEventEmitter";
  static constexpr const char* HostEventEmitterMethodName = "emit";

  using GameLoadFromFile = engine::Callback<engine::Ref<engine::Bundle>(const std::string& path)>;

  ~ZevMainCore() override;

  static void Init();
  static void Init(const engine::ValueMap& params);
  static void OpenPage(const std::string& url, const std::string& inGameId,
                       engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallBack);
  static void Close();
  static void CloseOutside() { Close(); }
  static void CloseAndOpenNewPage(const std::string& newPageUrl, const std::string& inGameId);
  static void SetCloseFlag();
  static void SendHostEventToJs(const std::string& eventName, const std::string& jsonMessage);

  /// The open page, or null.
  static ZevMainCore* Instance();
  static bool HasInit();
  static ModuleManager* GetModuleManager();
  static const BundleInfo* GetCurrentBundleInfo();
  static bool IsGameparentGo();
  static float GetCanvasScaleFactor();

  // Developer pages: the page's JavaScript runs in a debugger behind a development server.

  /// Opens a developer page from the server at ip:port (defaults "127.0.0.1" and 8081 when empty). Refused while a
  /// page is open.
  static void DebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo);
  /// The same from a URL "http://" host ":" port "?..." whose query holds "rctModuleParams".
  static void DebugPage(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo);
  /// Throws "debugUrl format error" for a URL of another shape, and on a repeated key.
  static DebugUrlInfo ParseUrl(const std::string& debugUrl);
  /// The open page is a developer page.
  static bool IsDebugMode();
  static std::string GetDebugIp();
  static int32_t GetDebugPort();
  /// The setting "debugAppId": the app name in the development server's bundle URLs.
  static std::string DebugAppId();
  /// Tears down the page's driver lists, modules and executor and runs its JavaScript again from the server.
  void RestartJs(bool enableHot);
  DebugPanel* GetDebugPanel() const { return debugPanel.get(); }
  /// Runs the JavaScript application `rootName` as a root of the page.
  void RunApplication(const std::string& rootName, const std::optional<std::string>& pageParams);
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
  static engine::Ref<engine::Bundle> RHLoadAssetBundle(const std::string& abPath);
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
  static void ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture);
  static engine::Ref<engine::Object> PlayGameUIEffect(const std::string& id, engine::Handle<engine::Transform> parent);
  static void ReleaseGameUIEffect(engine::Ref<engine::Object> ob);
  static void PlayGameAudio(const std::string& id);
  static void PauseGameAudio(const std::string& id);
  static void OpenGameUI(const std::string& id, const engine::ValueMap& p);

  static void SetGameAdvancedInjection(std::shared_ptr<IRhGameAdvancedInjection> injection);
  static void SetGameLoadFromFileFunc(GameLoadFromFile func);

  // ZevHost
  void CallNativeModule(int32_t moduleId, int32_t methodId, const engine::Value& args) override;
  bool HasOpened() const override { return Instance() == this && !closeFlag; }
  void CloseIfNecessary() override;
  void CallJSFunction(const std::string& moduleName, const std::string& methodName,
                      const engine::ValueList& args) override;
  void InvokeJSCallback(int32_t callID, const engine::ValueList& args) override;
  bool AfterOneFrame(engine::Action<> action) override;
  void AddFrameListener(engine::Ref<IFrameListener> listener) override;
  void AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) override;
  void Log(std::string_view text) override { Util::Log(text); }
  engine::Rect GetGameGoParentRect() override;
  engine::Handle<engine::SceneObject> GetPageParentGo() override { return pageParentGo; }
  void SetPelvraRootGo(engine::Handle<engine::SceneObject> root) override { pelvraRootGo = root; }
  engine::Ref<engine::Material> LoadMaterial(const std::string& name) override;
  void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) override;
  void LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                       engine::Action<std::string> error, engine::Action<float> progress) override {
    LoadTextureByIDAsync(id, std::move(success), std::move(error), std::move(progress));
  }
  void LoadGameObject(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> done) override {
    LoadGameObjectByIDAsync(id, std::move(done));
  }
  void ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture> texture) override {
    ReleaseTexture(id, std::move(texture));
  }
  float PageCanvasScaleFactor() override { return canvasScaleFactor; }
  bool StartPageRoutine(engine::Routine routine) override;
  /// The font that the game registered under that name.
  engine::Ref<engine::Font> GetGameFont(const std::string& name) override;
  /// The page bundle's font of that name.
  engine::Ref<engine::Font> LoadFontAsset(const std::string& name) override;
  UiManagerModule* GetUIManager() override;

  bool IsClosing() const { return closeFlag; }
  engine::Handle<engine::SceneObject> GetPelvraRootGo() const { return pelvraRootGo; }

 private:
  struct Statics;
  static Statics& State();

  ZevMainCore() = default;
  static void InitInner();
  static void OpenNow(const std::string& url, const std::string& inGameId, engine::Handle<engine::SceneObject> parentGo,
                      engine::Action<> closeCallBack);
  /// Opens the page that waited for the one before to close, when there is one.
  static void OpenWaiting();
  void OpenPageByBundle(engine::Handle<engine::SceneObject> parentGo);
  /// Where "zevbundles" and "code" lie: the page's folder, or the editor's fixed one.
  std::string PageFolder() const;
  void InitPageParentGo(engine::Handle<engine::SceneObject> go);
  void DebugPageInner(const std::string& ip, int32_t port, const std::string& params,
                      engine::Handle<engine::SceneObject> parentGo);
  /// The executor, registry and bridge configuration of a developer page, and its application started.
  void StartDebugJs(bool enableHot);
  engine::Routine LoadBaseAb();
  void TearDown();

  engine::Ref<engine::Bundle> assetBundle;
  /// By (module, file), in the order loaded: an asset that two of them hold comes from the first.
  std::vector<std::pair<std::pair<std::string, std::string>, engine::Ref<engine::Bundle>>> otherAssetBundles;
  std::unique_ptr<DebugPanel> debugPanel;
  std::string debugIp;
  int32_t debugPort = 0;
  std::string pageParams;
  std::unique_ptr<ModuleManager> moduleManager;
  engine::Handle<engine::SceneObject> pageParentGo;
  engine::Handle<engine::SceneObject> pelvraRootGo;
  engine::Handle<StaticCommonScript> driver;
  bool isGameParentGo = false;
  float canvasScaleFactor = 1;
  engine::Action<> closeCallBack;
  bool closeFlag = false;
  /// Set while the open builds the page: a close asked for meanwhile waits until the build is over.
  bool opening = false;
  std::string mainUIName = "WexApp";
  BundleInfo bundleInfo;
  engine::Ref<JSExecutor> jsExecutor;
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
