#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/java/Java.h"
#include "engine/reflect/Class.h"

/// How the scripts reach the game's own Android platform library, the Java code behind the main activity. Each
/// operation that the library serves goes to the activity's method of the same name; the library's answers, and
/// those that the facade builds itself, come back to Lua as JSON texts through the action given to `init`.
///
/// The library counts as present when the activity's class says `isHaveSDK` and there is an activity. Without it
/// the forwarding operations do nothing and `isInited` is true at once. Everything here is for the main thread.
class SDKHelper : public engine::Object {
 public:
  static void Reflect(engine::Class<SDKHelper>& type);

  using GameEventHandler = engine::Action<engine::Value>;

  static constexpr std::string_view kMainActivityClass = "com.vesk.platformlibrary.MainActivity";

  /// Read from the activity's class when the singleton is made; scripts may overwrite it.
  static inline bool isHaveSDK = true;

  static SDKHelper& Instance();
  static void SetInstance(engine::Ref<SDKHelper> helper);

  /// A text that a script may leave out: nil reaches the activity as null.
  using Text = std::optional<std::string>;

  static std::string toJson(const engine::Value& map);
  /// None or an empty text gives an empty map; anything but a JSON object gives null.
  static engine::Value fromJson(const Text& text);

  SDKHelper();

  /// Whether the launch may go on: at once without the library, else when the activity's "isInited" gives 1.
  bool isInited() const;
  bool HasPlatformLibrary() const { return isHaveSDK && job; }

  // The life of the app, as the scene component reports it. The library needs none of them here.
  virtual void onStart() {}
  virtual void onPause() {}
  virtual void onResume() {}
  virtual void OnDestroy() {}
  /// Asks the activity to end the app.
  virtual void exitGame() const { Forward("exitGame"); }

  void init(engine::Action<Text> action);
  /// Hands an answer to Lua; an error there is logged and goes no further.
  void sdkCallLua(const Text& param) const;
  /// Runs the handler of the game event, with an empty map for a param that is none; false when there is none.
  bool onGameEvent(const Text& eventName, const Text& param);

  void getOaid() const;
  /// Without the platform library none opens nothing.
  void openUrl(const Text& url) const;
  void getNetworkState() const;
  void fetchAntiAddictionInfo(bool forceGet, const engine::Action<std::string, std::string>& rstCb) const;

  engine::Action<Text> lua_action;
  engine::Ref<engine::JavaObject> job;
  std::map<std::string, GameEventHandler, std::less<>> gameEventHandlerMap;

 private:
  /// The activity's method `method`, when the library is present.
  void Forward(std::string_view method, std::initializer_list<engine::Value> arguments = {}) const;
  void OpenSchemeUrl(const engine::Value& data) const;
  static void FireBaseEvent(const engine::Value& data);
};
