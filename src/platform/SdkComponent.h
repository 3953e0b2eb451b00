#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Component.h"

class DrumoSdkHelper;
class SDKHelper;

/// Joins the platform facade to the life of the app, from a scene object of the scene data. It receives every text
/// message that the game's platform library sends back (the library addresses it by its object's name, method
/// "receiveMessage"), reports start, pause, resume and its end to the facade, and keeps the flag that tells the
/// scripts the player asked to leave. The Brolvik edition has no facade: everything that would reach it is skipped.
/// Main thread only.
class SdkComponent : public engine::Component {
 public:
  static void Reflect(engine::Class<SdkComponent>& type);

  /// The live component, if any.
  static engine::Handle<SdkComponent> Live();
  static void SetLive(engine::Handle<SdkComponent> component);

  /// The facade, made on first use; none in the Brolvik edition, where each read tries again.
  engine::Ref<SDKHelper> sdk_helper() const;
  /// "lb4GDownload" goes to the callback of setLB4gCallback; any other text to the facade's Lua action.
  void receiveMessage(const std::string& param);
  void setLB4gCallback(engine::Action<> luacallback);

  static bool isExit();
  static void exitGame();
  /// Asks the activity to end the app.
  static void doExitGame();

  bool isExitGame = false;
  bool isBrolvik = false;
  DrumoSdkHelper* drumo_helper = nullptr;

 private:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  engine::Action<> lualb4gCallback_;
};
