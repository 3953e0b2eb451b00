#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/PageAssets.h"
#include "reacthost/runtime/PageCanvas.h"
#include "reacthost/runtime/Util.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

class DebugPanel;
class DevLauncher;
class ModuleManager;
class PageLifecycle;

/// One open page: its executor and module registry, its bundles, its parent and, for a developer page, its
/// launcher. It is the page's ZevHost while it lives. Its lifecycle opens it, asks for its close and decides when
/// the close runs; the session builds the page, serves its calls and tears it down.
class PageSession final : public ZevHost {
 public:
  PageSession(PageLifecycle& lifecycle, BundleInfo info);
  PageSession(const PageSession&) = delete;
  ~PageSession() override;

  /// Builds the page from its folder: the parent, the executor, the registry and the bridge configuration,
  /// "zevbundles" and "code", then "WexApp" runs. Throws what the open reports.
  void Build(engine::Handle<engine::SceneObject> parentGo);
  /// Builds a developer page over the development server at ip:port.
  void BuildDeveloper(const std::string& ip, int32_t port, const std::string& params,
                      engine::Handle<engine::SceneObject> parentGo);
  /// `executor` becomes the page's, with a new registry and its bridge configuration, and runs `script`.
  void StartRuntime(engine::Ref<JSExecutor> executor, const std::string& script);
  /// Destroys the registry's modules and the executor, for a restart.
  void DestroyRuntime();
  /// Runs the JavaScript application `rootName` as a root of the page.
  void RunApplication(const std::string& rootName, const std::optional<std::string>& pageParams);
  /// A developer page runs its JavaScript again from the server; others ignore it, as does a closing page.
  void RestartJs(bool enableHot);
  /// Every step of the close, in its order; a step that fails is reported and the next one runs.
  void TearDown();

  const BundleInfo& Info() const { return bundleInfo; }
  ModuleManager* Modules() const { return moduleManager.get(); }
  PageAssets& Assets() { return assets; }
  const PageAssets& Assets() const { return assets; }
  PageCanvas& Canvas() { return canvas; }
  const PageCanvas& Canvas() const { return canvas; }
  const std::string& MainUIName() const { return mainUIName; }
  /// The developer page's launcher; null for other pages.
  DevLauncher* Developer() const { return developer.get(); }
  DebugPanel* GetDebugPanel() const;
  std::string GetDebugIp() const;
  int32_t GetDebugPort() const;

  void SetCloseCallBack(engine::Action<> callback) { closeCallBack = std::move(callback); }
  engine::Action<> TakeCloseCallBack() { return std::exchange(closeCallBack, {}); }
  /// Set once, never cleared: the page drops calls from now on and closes when it may.
  void MarkClosing() { closeFlag = true; }
  bool IsClosing() const { return closeFlag; }
  /// Set while the open builds the page: a close asked for meanwhile waits until the build is over.
  void SetOpening(bool building) { opening = building; }
  bool IsOpening() const { return opening; }
  /// The executor is inside a call, so a close must wait for it to return.
  bool InBatch() const { return jsExecutor && jsExecutor->inBatchNow(); }
  engine::Handle<engine::SceneObject> GetPelvraRootGo() const { return canvas.PelvraRoot(); }

  // ZevHost
  void CallNativeModule(int32_t moduleId, int32_t methodId, const engine::Value& args) override;
  bool HasOpened() const override;
  void CloseIfNecessary() override;
  void CallJSFunction(const std::string& moduleName, const std::string& methodName,
                      const engine::ValueList& args) override;
  void InvokeJSCallback(int32_t callID, const engine::ValueList& args) override;
  bool AfterOneFrame(engine::Action<> action) override;
  void AddFrameListener(engine::Ref<IFrameListener> listener) override;
  void AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) override;
  void Log(std::string_view text) override { Util::Log(text); }
  engine::Rect GetGameGoParentRect() override;
  engine::Handle<engine::SceneObject> GetPageParentGo() override { return canvas.Parent(); }
  void SetPelvraRootGo(engine::Handle<engine::SceneObject> root) override { canvas.SetPelvraRoot(root); }
  engine::Ref<engine::Material> LoadMaterial(const std::string& name) override;
  void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) override;
  void LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                       engine::Action<std::string> error, engine::Action<float> progress) override;
  void LoadGameObject(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> done) override;
  void ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture> texture) override;
  float PageCanvasScaleFactor() override { return canvas.ScaleFactor(); }
  bool StartPageRoutine(engine::Routine routine) override;
  /// The font that the game registered under that name.
  engine::Ref<engine::Font> GetGameFont(const std::string& name) override;
  /// The page bundle's font of that name.
  engine::Ref<engine::Font> LoadFontAsset(const std::string& name) override;
  UiManagerModule* GetUIManager() override;

 private:
  /// Where "zevbundles" and "code" lie: the page's folder, or the editor's fixed one.
  std::string PageFolder() const;
  void InjectBridgeConfig();

  PageLifecycle& lifecycle;
  PageAssets assets;
  PageCanvas canvas;
  std::unique_ptr<DevLauncher> developer;
  std::unique_ptr<ModuleManager> moduleManager;
  engine::Action<> closeCallBack;
  bool closeFlag = false;
  bool opening = false;
  std::string mainUIName = "WexApp";
  BundleInfo bundleInfo;
  engine::Ref<JSExecutor> jsExecutor;
};

}  // namespace reacthost
