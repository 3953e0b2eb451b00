#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "sdk/bridge/MsgUtils.h"

namespace SparlinkLib {

class SparlinkContext;

using OnSuccessDelegate = engine::Action<Value>;
using OnFailedDelegate = engine::Action<int32_t, std::string>;
using OnTimeoutDelegate = engine::Action<>;
using OnCallBridgeAPIDelegate = engine::Action<engine::Ref<SparlinkContext>, Value>;

/// A request waiting for its reply, or a listener. Reply handlers derive from it and fill the delegates.
class BridgeCallBack : public engine::Object {
 public:
  static void Reflect(engine::Class<BridgeCallBack>& type);

  OnSuccessDelegate OnSuccess;
  OnFailedDelegate OnFailed;
  OnTimeoutDelegate OnTimeout;
  /// The local clock at registration, in ticks; set by BridgeCore::Call.
  int64_t AddTime = 0;
  /// The request's own time-out in milliseconds; 0 or less means the bridge's default.
  int64_t TimeoutTime = 0;

 private:
  friend class BridgeCore;
  /// The steady clock at registration, which the time-out counts from: the wall clock may jump.
  double addedSeconds_ = 0;
};

/// What the Android side calls on the game is answered through this.
class SparlinkContext : public engine::Object {
 public:
  static void Reflect(engine::Class<SparlinkContext>& type);

  explicit SparlinkContext(engine::Ref<BridgeMsg> msg) : Msg(std::move(msg)) {}

  /// Sends the success answer to Msg through the running platform's transport.
  void CallBackResult(const Value& data) const;
  void CallBackFailed(int32_t code, std::string_view failMsg) const;

  engine::Ref<BridgeMsg> Msg;
};

/// A game API that the Android side may call.
class IBridgeAPI : public engine::Object {
 public:
  virtual void OnCall(SparlinkContext& context, const Value& param) = 0;
};

/// A game API as a delegate.
class BridgeAPI : public engine::Object {
 public:
  static void Reflect(engine::Class<BridgeAPI>& type);

  OnCallBridgeAPIDelegate OnCallBridgeAPI;
};

}  // namespace SparlinkLib
