#pragma once

#include "engine/base/Event.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// A message from the cloud client and its id.
using CloudGameOnMessageReceiveEventHandler = engine::Event<Text, Text>;
/// Whether a message went out, and its id.
using CloudGameOnMessageSendResultEventHandler = engine::Event<Ref<Result>, Text>;
/// The cloud runtime's configuration as JSON text.
using CloudGameOnGetConfigInfoEventHandler = engine::Event<Text>;

/// The publisher's cloud-game runtime, when the game is streamed from it: the client type, messages to and from the
/// cloud client, and the runtime's configuration. Answers arrive as events, to the handlers that the events had
/// when `SetCloudGameMessageListener` or `GetCloudGameConfigInfo` was called.
class ICloudGameService : public IService {
 public:
  static void Reflect(engine::Class<ICloudGameService>& type);

  virtual CloudGameOnMessageReceiveEventHandler& MessageReceiveEvent() = 0;
  virtual CloudGameOnMessageSendResultEventHandler& MessageSendEvent() = 0;
  virtual CloudGameOnGetConfigInfoEventHandler& GetConfigEvent() = 0;

  /// False when the Android side does not answer.
  virtual bool IsCloudRuntime() = 0;
  /// "" when the Android side does not answer.
  virtual std::string GetCloudGameClientType() = 0;
  virtual void SetCloudGameMessageListener() = 0;
  virtual void SendCloudGameMessage(const Text& msg) = 0;
  virtual void GetCloudGameConfigInfo() = 0;
};

}  // namespace QSDK
