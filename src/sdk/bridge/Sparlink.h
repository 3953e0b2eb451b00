#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"
#include "sdk/bridge/BridgeCore.h"

namespace SparlinkLib {

/// The game's one entry to the bridge. It makes itself, as the persistent object "Sparlink", on first use; gates
/// each message by name; registers replies and listeners with BridgeCore; and hands messages to the running
/// platform's transport. The Android side answers by sending text to its `HandleMsgFromNative`.
///
/// Ten start-up and privacy messages always pass the gate. Any other name passes only once the Android side,
/// asked once by a synchronous "checkMethodEnable", has said it is enabled. A disabled call or listener with a
/// callback is answered at once, on its success path, with {"code": -9999, "message": "method invalid"}.
class Sparlink : public engine::Component {
 public:
  static void Reflect(engine::Class<Sparlink>& type);

  static constexpr int32_t ERROR_CODE_DISASTER_RECOVERY = -9999;
  static constexpr std::string_view ERROR_MSG_DISASTER_RECOVERY = "method invalid";

  static void InitBridge();
  static engine::Handle<Sparlink> current();

  static void setCallBackTimeout(int64_t time);
  static void RegisterAPI(std::string_view name, const engine::Ref<IBridgeAPI>& api);
  static void RegisterAPI(std::string_view name, const engine::Ref<BridgeAPI>& api);
  static void RegisterEvent(std::string_view target);

  /// Fire and forget.
  static void Call(std::string_view target, const Value& param = {});
  /// With a reply, or a time-out after `timeout` ms (0: the bridge's default).
  static void Call(std::string_view target, const Value& param, const engine::Ref<BridgeCallBack>& callBack,
                   int64_t timeout = 0);
  static void CallMock(std::string_view target, const Value& param, const Value& mock,
                       const engine::Ref<BridgeCallBack>& callBack);
  /// Blocks the main thread for the answer's "value"; null when there is none or the name is disabled.
  static Value CallSync(std::string_view target, const Value& param = {});
  static Value CallSyncInternal(std::string_view target, const Value& param = {});
  static void Listen(std::string_view target, const engine::Ref<BridgeCallBack>& callBack) {
    Listen(target, true, callBack);
  }
  static void Listen(std::string_view target, bool overOld, const engine::Ref<BridgeCallBack>& callBack);
  static void ListenMock(std::string_view target, const Value& mock, const engine::Ref<BridgeCallBack>& callBack);
  static void UnListen(std::string_view target);

  static bool checkMethodEnable(std::string_view target);
  static bool CheckMethodForAndroid(std::string_view target);
  static bool CheckMethodForOtherPlatform(std::string_view target);
  static void callbackRecovery(const engine::Ref<BridgeCallBack>& callBack);

  /// The experiment owner that CheckMethodForOtherPlatform registers under.
  static inline std::string experimentOwner = "host";

  void HandleMsgFromNative(const std::string& msg);
  static void HandleMsgFromiOSNative(const std::string& json);
  /// Any thread: the message is dispatched on the main thread in a later frame.
  static void HandleMsgFromOstrel(const std::string& msg);

 private:
  void Init();
  void Start() override;
  void OnDestroy() override;
};

}  // namespace SparlinkLib
