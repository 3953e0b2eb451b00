#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/UiManagerModule.h"

namespace test {

/// A page host for the view side alone: a canvas as the page's parent, the border material, a one-frame delay
/// that a test runs by hand, and a record of the calls into JavaScript and of the host log. Installs itself.
class ViewHost final : public reacthost::ZevHost {
 public:
  struct JsCall {
    std::string module, method;
    engine::ValueList args;
  };
  /// A view's texture load, which the test answers by hand.
  struct TextureLoad {
    std::string id;
    engine::Action<engine::Ref<engine::Texture>> success;
    engine::Action<std::string> error;
    engine::Action<float> progress;
  };

  explicit ViewHost(engine::Vector2 parentSize = {400, 300}) {
    canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    parent = engine::SceneObject::Create("PageParent", canvasObject->GetTransform());
    engine::RectTransform& rect = parent->AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    SetParentSize(parentSize);
    Use(this);
  }
  ~ViewHost() override {
    Use(nullptr);
    if (canvasObject) engine::DestroyImmediate(canvasObject);
  }

  void SetParentSize(engine::Vector2 size) {
    parentSize = size;
    engine::RectTransform& rect = *parent->GetComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, 0});
  }
  /// A UI manager over the given managers, "ZevView" first, installed as the open page's.
  reacthost::UiManagerModule& Open(std::vector<engine::Ref<reacthost::ViewManager>> extra = {}) {
    extra.insert(extra.begin(), engine::New<reacthost::ReactViewManager>());
    manager = engine::New<reacthost::UiManagerModule>(std::move(extra));
    return *manager;
  }
  void RunNextFrame() {
    for (const engine::Action<>& action : std::exchange(nextFrame, {})) action();
  }
  int Logged(std::string_view text) const {
    int count = 0;
    for (const std::string& line : logs) count += line.find(text) != std::string::npos;
    return count;
  }

  void CallNativeModule(int32_t, int32_t, const engine::Value&) override {}
  bool HasOpened() const override { return true; }
  void CloseIfNecessary() override {}
  void CallJSFunction(const std::string& module, const std::string& method, const engine::ValueList& args) override {
    jsCalls.push_back({module, method, args});
    if (onJsCall) std::exchange(onJsCall, nullptr)();
  }
  void InvokeJSCallback(int32_t callID, const engine::ValueList& args) override {
    jsCalls.push_back({"callback", std::to_string(callID), args});
    if (onCallback) onCallback(callID, args);
  }
  bool AfterOneFrame(engine::Action<> action) override {
    nextFrame.push_back(std::move(action));
    return true;
  }
  void AddFrameListener(engine::Ref<reacthost::IFrameListener>) override {}
  void AddFrameIdleListener(engine::Ref<reacthost::IFrameIdleListener> listener) override {
    idleListeners.push_back(std::move(listener));
  }
  /// The late phase of a frame.
  void RunIdleListeners() {
    for (const auto& listener : std::vector(idleListeners)) listener->Do();
  }
  void Log(std::string_view text) override { logs.emplace_back(text); }
  engine::Rect GetGameGoParentRect() override { return {0, 0, parentSize.x, parentSize.y}; }
  engine::Handle<engine::SceneObject> GetPageParentGo() override { return parent; }
  void SetPelvraRootGo(engine::Handle<engine::SceneObject> root) override { roots.push_back(root); }
  engine::Ref<engine::Material> LoadMaterial(const std::string& name) override {
    return name == "borderMaterial" ? engine::Material::Create("UI/Border") : nullptr;
  }
  /// Any uri but "missing" gives a 4 by 4 texture, a frame later.
  void LoadTexture(const std::string& uri, engine::Action<engine::Ref<engine::Texture>> done) override {
    nextFrame.push_back([uri, done] { done(uri == "missing" ? nullptr : engine::New<engine::Texture>(4, 4)); });
  }
  void LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                       engine::Action<std::string> error, engine::Action<float> progress) override {
    textureLoads.push_back({id, std::move(success), std::move(error), std::move(progress)});
  }
  /// The templates of `templates` by name; any other id finds none. The answer comes at once.
  void LoadGameObject(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> done) override {
    for (const engine::Handle<engine::SceneObject>& each : templates) {
      if (each && each->name == id) return done(each);
    }
    done(nullptr);
  }
  void ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture>) override {
    releasedTextures.push_back(id);
  }
  /// Routines run on the canvas, as the stepped clock goes.
  bool StartPageRoutine(engine::Routine routine) override {
    canvasObject->GetComponent<engine::Canvas>()->StartRoutine(std::move(routine));
    return true;
  }
  float PageCanvasScaleFactor() override { return canvasScale; }
  engine::Ref<engine::Font> LoadFontAsset(const std::string& name) override {
    return name == pageFontName ? pageFont : nullptr;
  }
  reacthost::UiManagerModule* GetUIManager() override { return manager.Get(); }

  engine::Handle<engine::SceneObject> canvasObject, parent;
  engine::Vector2 parentSize;
  engine::Ref<reacthost::UiManagerModule> manager;
  std::vector<JsCall> jsCalls;
  /// Runs at once for each callback, as the page's JavaScript would.
  std::function<void(int32_t id, const engine::ValueList& args)> onCallback;
  /// What the page does when it is next called, once: it may change the views at once, as a handler would.
  std::function<void()> onJsCall;
  std::vector<std::string> logs;
  std::vector<engine::Handle<engine::SceneObject>> roots;
  std::vector<engine::Action<>> nextFrame;
  std::vector<TextureLoad> textureLoads;
  std::vector<std::string> releasedTextures;
  std::vector<engine::Handle<engine::SceneObject>> templates;
  float canvasScale = 1;
  std::string pageFontName;
  engine::Ref<engine::Font> pageFont;
  std::vector<engine::Ref<reacthost::IFrameIdleListener>> idleListeners;
};

}  // namespace test
