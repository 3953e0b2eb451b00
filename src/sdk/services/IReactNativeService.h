#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "sdk/client/PageHost.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

enum class ReactNativeSceneType : int32_t { Unknown = 0, Home = 1, Lobby = 2, HighlightMoments = 3, Referral = 4 };
enum class ReactNativeBadgeType : int32_t { None = 0, Dot = 1, Number = 2 };
enum class ReactNativeWindowType : int32_t { ReactNative = 0, Web = 1, ReactHost = 2 };

/// Where in the game pages are listed: the text that the Android side knows the place by, and whether its list may
/// come from the cache.
class ReactNativeScene : public engine::Record {
 public:
  static void Reflect(engine::Class<ReactNativeScene>& type);

  ReactNativeScene() = default;
  ReactNativeScene(Text type, bool loadFromCache) : Type(std::move(type)), LoadFromCache(loadFromCache) {}

  static Ref<ReactNativeScene> Home() { return Custom("home_show", false); }
  static Ref<ReactNativeScene> Lobby() { return Custom("icon_click", false); }
  static Ref<ReactNativeScene> HighlightMoments() { return Custom("war_end", false); }
  static Ref<ReactNativeScene> Custom(Text type, bool loadFromCache) {
    return engine::New<ReactNativeScene>(std::move(type), loadFromCache);
  }

  Text Type;
  bool LoadFromCache = false;
};

/// A page's badge: a red dot or a counter.
class ReactNativeBadge : public engine::Record {
 public:
  static void Reflect(engine::Class<ReactNativeBadge>& type);

  uint64_t ID = 0;
  Text InGameID;
  ReactNativeBadgeType Type = ReactNativeBadgeType::None;
  int32_t Count = 0;
  Text Extra;
};

/// A message that a page sent to the game, or a notice of the Android side.
class ReactNativeMessage : public engine::Record {
 public:
  static void Reflect(engine::Class<ReactNativeMessage>& type);

  /// The message's "action".
  Text Type;
  Text Message;
  /// The "params" value as JSON text.
  Text Parameters;
  /// The whole message as it came.
  std::string Raw;
};

class ReactNativeWindow;
class ReactNativePage;

using ReactNativeInitDelegate = engine::Action<Ref<Result>>;
using ReactNativeOnShowTestPageEventHandler = engine::Action<Ref<Result>>;
using ReactNativeControlWindowDelegate = engine::Action<Ref<Result>>;
using ReactNativeSendMessageDelegate = engine::Action<Ref<Result>>;
using ReactNativeIsDebugModeEnabledDelegate = engine::Action<Ref<Result>, bool>;
using ReactNativeFetchConfigValueDelegate = engine::Action<Ref<Result>, Text>;
using ReactNativeOpenPageDelegate = engine::Action<Ref<Result>, Ref<ReactNativeWindow>>;
using ReactNativePageCloseDelegate = engine::Action<Ref<Result>, Ref<ReactNativeWindow>>;
using ReactNativeFetchPagesDelegate = engine::Action<Ref<Result>, std::vector<Ref<ReactNativePage>>>;
using ReactNativeFetchBadgesDelegate = engine::Action<Ref<Result>, std::vector<Ref<ReactNativeBadge>>>;
/// The badge is none when there was not exactly one.
using ReactNativeFetchBadgeDelegate = engine::Action<Ref<Result>, Ref<ReactNativeBadge>>;
using ReactNativeOnErrorOccuredEventHandler = engine::Action<Ref<Result>, ReactNativeSceneType, std::string>;
using ReactNativeOnMessageReceivedEventHandler = engine::Action<Ref<ReactNativeMessage>>;

/// A page that the game can open. Its operations go to the service that the facade gives at the time.
class ReactNativePage : public engine::Object {
 public:
  static void Reflect(engine::Class<ReactNativePage>& type);

  static Ref<ReactNativePage> Custom(uint64_t id, const Text& url, const Text& inGameID);

  virtual uint64_t ID() const = 0;
  virtual Text URL() const = 0;
  virtual Text InGameID() const = 0;
  /// The parameters map may be null.
  virtual void Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate) = 0;
  virtual void Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate,
                    ReactNativePageCloseDelegate closeDelegate) = 0;
  virtual void FetchBadge(ReactNativeFetchBadgeDelegate fetchDelegate) = 0;
};

class ReactNativePageImplementation final : public ReactNativePage {
 public:
  ReactNativePageImplementation(uint64_t id, Text url, Text inGameID)
      : _id(id), _url(std::move(url)), _inGameID(std::move(inGameID)) {}

  uint64_t ID() const override { return _id; }
  Text URL() const override { return _url; }
  Text InGameID() const override { return _inGameID; }
  void Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate) override;
  void Open(const Value& parameters, ReactNativeOpenPageDelegate openDelegate,
            ReactNativePageCloseDelegate closeDelegate) override;
  void FetchBadge(ReactNativeFetchBadgeDelegate fetchDelegate) override;

 private:
  uint64_t _id;
  Text _url;
  Text _inGameID;
};

/// An open page's window. Windows are equal when their ids are.
class ReactNativeWindow : public engine::Object {
 public:
  static void Reflect(engine::Class<ReactNativeWindow>& type);

  /// The window with an empty id: the last one opened, for the Android side.
  static const Ref<ReactNativeWindow>& Last();
  static Ref<ReactNativeWindow> Custom(const std::string& id);

  virtual std::string ID() const = 0;
  virtual ReactNativeWindowType Type() const = 0;
  virtual bool Showing() const = 0;
  virtual Text Url() const = 0;
  virtual Text InGameID() const = 0;
  virtual ReactNativeSceneType SceneType() const = 0;
  /// Only the Android side's page windows can be shown, closed, hidden and sent to; others answer -320301.
  virtual void Show(ReactNativeControlWindowDelegate controlDelegate) = 0;
  virtual void Close(ReactNativeControlWindowDelegate controlDelegate) = 0;
  virtual void Hide(ReactNativeControlWindowDelegate controlDelegate) = 0;
  /// An empty event answers -320300 and sends nothing.
  virtual void Send(const Text& event, const Text& message, ReactNativeSendMessageDelegate sendDelegate) = 0;

  bool Equals(const Ref<engine::Object>& other) const;
  size_t HashCode() const;
  friend bool operator==(const ReactNativeWindow& a, const ReactNativeWindow& b) { return a.ID() == b.ID(); }
};

class ReactNativeWindowImplementation final : public ReactNativeWindow {
 public:
  ReactNativeWindowImplementation(std::string id, ReactNativeWindowType type) : _id(std::move(id)), _type(type) {}
  /// Always of type ReactNative.
  ReactNativeWindowImplementation(std::string id, bool showing, Text url, Text inGameID, ReactNativeSceneType sceneType)
      : _id(std::move(id)),
        _showing(showing),
        _url(std::move(url)),
        _inGameID(std::move(inGameID)),
        _sceneType(sceneType) {}

  std::string ID() const override { return _id; }
  ReactNativeWindowType Type() const override { return _type; }
  bool Showing() const override { return _showing; }
  Text Url() const override { return _url; }
  Text InGameID() const override { return _inGameID; }
  ReactNativeSceneType SceneType() const override { return _sceneType; }
  void Show(ReactNativeControlWindowDelegate controlDelegate) override;
  void Close(ReactNativeControlWindowDelegate controlDelegate) override;
  void Hide(ReactNativeControlWindowDelegate controlDelegate) override;
  void Send(const Text& event, const Text& message, ReactNativeSendMessageDelegate sendDelegate) override;

 private:
  std::string _id;
  ReactNativeWindowType _type = ReactNativeWindowType::ReactNative;
  bool _showing = false;
  Text _url;
  Text _inGameID;
  ReactNativeSceneType _sceneType = ReactNativeSceneType::Unknown;
};

/// The publisher's panels as pages: listed by scene, opened, controlled, badged and messaged. Messages and errors
/// that pages report arrive as the two events.
class IReactNativeService : public IService {
 public:
  static void Reflect(engine::Class<IReactNativeService>& type);

  virtual void AddOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) = 0;
  virtual void RemoveOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) = 0;
  virtual void AddOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) = 0;
  virtual void RemoveOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) = 0;
  virtual void IsDebugModeEnabled(ReactNativeIsDebugModeEnabledDelegate isDebugModeEnabledDelegate) = 0;
  virtual void SetDebugMode(bool enabled) = 0;
  /// Also starts the in-game host with the game's common parameters while it is enabled.
  virtual void Initialize(const Text& roleID, const Text& roleName, const Text& serverID,
                          ReactNativeInitDelegate initDelegate) = 0;
  virtual void SyncSkelda(ReactNativeInitDelegate initDelegate) = 0;
  virtual void OpenReferralPage(ReactNativeOpenPageDelegate openDelegate) = 0;
  virtual void FetchPages(const Ref<ReactNativeScene>& scene, ReactNativeFetchPagesDelegate fetchDelegate) = 0;
  virtual void FetchBadges(ReactNativeSceneType sceneType, ReactNativeFetchBadgesDelegate fetchDelegate) = 0;
  virtual void FetchConfigValue(const Text& key, ReactNativeFetchConfigValueDelegate fetchDelegate) = 0;
  /// Blocks for the Android side's list of open windows.
  virtual std::vector<Ref<ReactNativeWindow>> GetRNWindows() = 0;
  virtual void CloseAllRNWindows() = 0;
  virtual void showTestPage(ReactNativeOnShowTestPageEventHandler showDelegate) = 0;
  virtual void SetGameGoParent(const std::string& parentName) = 0;
  virtual void SetGameLoadFromFileFunc(RXSDK::PageHost::GameLoadFromFile func) = 0;
  virtual void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) = 0;
  virtual void SetGameData(const Value& gameData) = 0;
};

}  // namespace QSDK
