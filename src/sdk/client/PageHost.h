#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/content/Bundle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"

namespace reacthost {
class IRhGameAdvancedInjection;
}

namespace RXSDK {

/// The in-game page host as the client layer reaches it: the page layer lies above this one and installs itself
/// here when the client starts. Without it nothing opens; each call is logged as a warning.
class PageHost {
 public:
  using GameLoadFromFile = engine::Callback<engine::Ref<engine::Bundle>(const std::string& path)>;

  virtual ~PageHost() = default;

  static PageHost& Current();
  /// Null goes back to the default.
  static void Use(PageHost* host);

  /// Initialises the host; a map given becomes the initial properties of every later page, none keeps the earlier.
  virtual void Init(const std::optional<engine::ValueMap>& initParams);
  /// Opens the page under the parent (the game's default parent when none). The close action, when given, runs once
  /// when that page has closed.
  virtual void OpenPage(const std::string& url, const std::string& inGameId,
                        engine::Handle<engine::SceneObject> parentGo, engine::Action<> closeCallback);
  virtual void Close();
  virtual void SetPelvraPanelActive(bool isActive);
  /// The page's "GameMessage" event.
  virtual void SendMessageToRh(const std::string& message);
  virtual void SetGameGoParent(const std::string& parentGoName);
  virtual void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo);
  virtual void SetRhGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection);
  virtual void SetRhGameLoadFromFileFunc(GameLoadFromFile gameLoadAsset);
  virtual void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore);
  virtual void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font);
  virtual void SetGameData(const engine::Value& gameData);
  virtual void DebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo);
  virtual void DebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo);
};

}  // namespace RXSDK
