#pragma once

#include <string_view>

#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/services/ICloudGameService.h"

namespace QSDK {

struct CloudGameMethodName {
  static constexpr std::string_view Init = "registerCloudGame";
  static constexpr std::string_view IsCloudRuntime = "isCloudGameRuntime";
  static constexpr std::string_view GetCloudGameClientType = "getCloudGameClientType";
  static constexpr std::string_view SetCloudGameMessageListener = "setCloudGameMessageListener";
  static constexpr std::string_view SendCloudGameMessage = "sendCloudGameMessage";
  static constexpr std::string_view GetCloudGameConfigInfo = "getCloudGameConfigInfo";
};

struct CloudGameEventName {
  static constexpr std::string_view CLOUD_CONFIG_EVENT = "requestCloudConfigEvent";
  static constexpr std::string_view CLOUD_MESSAGE_SEND_EVENT = "requestCloudMsgSendEvent";
  static constexpr std::string_view CLOUD_MESSAGE_REV_EVENT = "requestCloudMsgRevEvent";
};

/// Registers with the Android side when it is made.
class CloudGameService final : public ICloudGameService {
 public:
  static void Reflect(engine::Class<CloudGameService>& type);

  CloudGameService();

  CloudGameOnMessageReceiveEventHandler& MessageReceiveEvent() override { return messageReceiveEvent; }
  CloudGameOnMessageSendResultEventHandler& MessageSendEvent() override { return messageSendEvent; }
  CloudGameOnGetConfigInfoEventHandler& GetConfigEvent() override { return getConfigEvent; }

  bool IsCloudRuntime() override;
  std::string GetCloudGameClientType() override;
  void SetCloudGameMessageListener() override;
  void SendCloudGameMessage(const Text& msg) override;
  void GetCloudGameConfigInfo() override;

 private:
  CloudGameOnMessageReceiveEventHandler messageReceiveEvent;
  CloudGameOnMessageSendResultEventHandler messageSendEvent;
  CloudGameOnGetConfigInfoEventHandler getConfigEvent;
};

/// A listener of one cloud event, with the handlers that its event had when it was registered.
class CloudGameCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<CloudGameCallbackHandler>& type);

  void OnMessageReceive(const Value& event);
  void OnMessageSendResult(const Value& event);
  void OnGetConfigInfo(const Value& event);

  CloudGameOnMessageReceiveEventHandler MessageReceiveEventHandler;
  CloudGameOnMessageSendResultEventHandler MessageSendEventHandler;
  CloudGameOnGetConfigInfoEventHandler GetConfigEventHandler;
};

/// Registers the service, its records and enumerations.
void RegisterCloudGameTypes();

}  // namespace QSDK
