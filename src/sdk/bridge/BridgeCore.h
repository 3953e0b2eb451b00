#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"

namespace SparlinkLib {

/// The heart of the bridge: pending requests and their time-outs, listeners, the game's APIs, and the dispatch of
/// every message from the Android side. Sparlink is its one caller; it decides where messages go.
///
/// Everything runs on the main thread except the time-out sweep, which runs once a second on a thread of its own.
/// The pending requests are under one lock, so that each is settled exactly once: by its reply or by its time-out,
/// which is then delivered on the main thread. No delegate is called while the lock is held.
class BridgeCore {
 public:
  static void Reflect(engine::Class<BridgeCore>& type);

  static constexpr int64_t TIMEOUT_TIME = 10000;
  static constexpr int32_t TYPE_CALL = 0;
  static constexpr int32_t TYPE_LISTEN = 1;
  static constexpr int32_t TYPE_UNLISTEN = 2;
  static constexpr int32_t TYPE_EVENT = 3;
  static constexpr int32_t SOURCE_HOST = 1;
  static constexpr int32_t SOURCE_NATIVE = 2;
  static constexpr int32_t SOURCE_WEBGL = 3;
  static constexpr int32_t SUCCESS = 0;
  static constexpr int32_t ERROR_UNSUPPORT = 100;
  static constexpr int32_t ERROR_NOT_SUPPORT_SYNC = 101;
  static constexpr int32_t ERROR_LACK_PARAM = 102;
  static constexpr int32_t ERROR_NOT_SUPPORT_ASYN = 103;

  static void StartTimer();
  static void StopTimer();
  static bool IsTimerStarted();
  /// One pass of the time-out sweep, as the timer makes it every second.
  static void Sweep();

  static int64_t MaxTimeoutTime();
  /// Refuses 0 or less.
  static void setCallBackTimeout(int64_t time);

  static void RegisterAPI(std::string_view name, const engine::Ref<IBridgeAPI>& api);
  static void RegisterAPI(std::string_view name, const engine::Ref<BridgeAPI>& api);
  static void RegisterEvent(std::string_view target);
  /// Whether both sides declared the event; sends nothing.
  static bool SendEvent(std::string_view target, const Value& data);

  /// Registers a pending request and gives its callback id, or 0 for an empty target.
  static int64_t Call(std::string_view target, const Value& param, const engine::Ref<BridgeCallBack>& callBack,
                      int64_t timeout = 0);
  static void CallMock(std::string_view target, const Value& param, const Value& mock,
                       const engine::Ref<BridgeCallBack>& callBack);
  static void Listen(std::string_view target, bool overOld, const engine::Ref<BridgeCallBack>& callBack);
  static void ListenMock(std::string_view target, const Value& mock, const engine::Ref<BridgeCallBack>& callBack);
  static void UnListen(std::string_view target);
  static void InvokeMockEvent(std::string_view target, const Value& data);
  /// The listener of that name, or null.
  static engine::Ref<BridgeCallBack> Listener(std::string_view target);

  /// Throws when the text is no message; dispatches it otherwise.
  static void HandleMsgFromNative(std::string_view json);
  static void HandleNativeCall(const engine::Ref<BridgeMsg>& msg);
  static void HandleNativeCallBack(const BridgeMsg& msg);

  static size_t PendingCount();
  static bool IsPending(int64_t callbackId);
};

}  // namespace SparlinkLib
