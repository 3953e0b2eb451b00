#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Font;
class Material;
class Routine;
class Texture;
}  // namespace engine

namespace reacthost {

class UiManagerModule;

/// Runs once a frame on the page's driver, in the update phase.
class IFrameListener : public engine::Object {
 public:
  virtual void Do() = 0;
};

/// Runs once a frame on the page's driver, in the late phase, after every update.
class IFrameIdleListener : public engine::Object {
 public:
  virtual void Do() = 0;
};

/// The open page as the JavaScript runtime sees it: the one door through which executors, the value marshalling,
/// the reflection bridge and the native modules reach the page core. The page core installs itself with Use while
/// it lives; tests install a recording host. Main thread only.
class ZevHost {
 public:
  virtual ~ZevHost() = default;

  /// The installed host, or null: then calls from JavaScript are dropped and nothing calls into it.
  static ZevHost* Current();
  static void Use(ZevHost* host);

  /// Every call of a native module by JavaScript. (-1, -1) ends a batch and carries null; otherwise `args` is the
  /// delivered argument list, or null when it could not be read (the dispatch then fails the call).
  virtual void CallNativeModule(int32_t moduleId, int32_t methodId, const engine::Value& args) = 0;
  /// A page is open and its close flag is clear.
  virtual bool HasOpened() const = 0;
  /// Tears the page down when its close flag is set. Called whenever the outermost entry into JavaScript returns.
  virtual void CloseIfNecessary() = 0;

  /// A call into JavaScript, dropped while no page is open or the page is closing.
  virtual void CallJSFunction(const std::string& moduleName, const std::string& methodName,
                              const engine::ValueList& args) = 0;
  virtual void InvokeJSCallback(int32_t callID, const engine::ValueList& args) = 0;

  /// Runs `action` one frame later on the page's driver. False, and nothing runs, when there is no driver.
  virtual bool AfterOneFrame(engine::Action<> action) = 0;
  virtual void AddFrameListener(engine::Ref<IFrameListener> listener) = 0;
  virtual void AddFrameIdleListener(engine::Ref<IFrameIdleListener> listener) = 0;

  /// The host log: written only while page logging is on.
  virtual void Log(std::string_view text) = 0;
  /// The installed host's Log; nothing without a host.
  static void LogIfAny(std::string_view text) {
    if (ZevHost* host = Current()) host->Log(text);
  }

  // What the page's views need of the page core; the defaults serve a host that shows no views.

  /// The rectangle of the object that the page is shown in, in its own space; zero when there is none.
  virtual engine::Rect GetGameGoParentRect() { return {}; }
  /// The object under which the page's roots are placed; none puts them at the scene root.
  virtual engine::Handle<engine::SceneObject> GetPageParentGo() { return nullptr; }
  /// Hands the page core a root view's object, which it shows and hides on request.
  virtual void SetPelvraRootGo(engine::Handle<engine::SceneObject> root) { (void)root; }
  /// The page's material of that name, or none.
  virtual engine::Ref<engine::Material> LoadMaterial(const std::string& name) {
    (void)name;
    return nullptr;
  }
  /// Loads a texture by uri and passes it to `done` in a later frame (null when it could not be had). Without a
  /// loader `done` never runs.
  virtual void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) {
    (void)uri, (void)done;
  }
  /// Loads a view's texture by id: "game://" ids from the game, "http" and "file" ones from the page's bundles, the
  /// cache or a download, any other id from the page's bundles. `success` may hear null when the source had none;
  /// `error` hears the loader's text; `progress`, when given, hears fractions. Without a loader nothing is called.
  virtual void LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                               engine::Action<std::string> error, engine::Action<float> progress);
  /// Finds a template object by id: "game://" ids from the game, any other id in the page's bundle. `done` may hear
  /// none. Without a loader it is never called.
  virtual void LoadGameObject(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> done) {
    (void)id, (void)done;
  }
  /// Gives back a texture that LoadViewTexture delivered for that id.
  virtual void ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture> texture);
  /// The scale factor of the canvas that the page is drawn on.
  virtual float PageCanvasScaleFactor() { return 1; }
  /// Starts a routine on the page's driver. False, and it never runs, when there is no driver.
  virtual bool StartPageRoutine(engine::Routine routine);
  /// The game's font registered under that name, or none.
  virtual engine::Ref<engine::Font> GetGameFont(const std::string& name) {
    (void)name;
    return nullptr;
  }
  /// The page's font of that name, or none.
  virtual engine::Ref<engine::Font> LoadFontAsset(const std::string& name) {
    (void)name;
    return nullptr;
  }
  /// The open page's UI manager, or null.
  virtual UiManagerModule* GetUIManager() { return nullptr; }
};

/// Counts every entry into JavaScript: the executors' calls, script loading and delegate calls. When the outermost
/// one returns, the host's CloseIfNecessary runs, so that a close asked for anywhere inside takes effect then, and
/// never while the engine is on the stack.
class JsCallScope {
 public:
  JsCallScope();
  JsCallScope(const JsCallScope&) = delete;
  ~JsCallScope();

  /// How many entries are on the stack.
  static int Depth();
};

}  // namespace reacthost
