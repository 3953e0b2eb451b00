/*
 * Reaches the cloud-game runtime through the Sparlink bridge, by method name for calls and by
 * event name for answers. Two questions are answered synchronously, and a reply of the wrong type
 * falls back to false or empty text. The other answers arrive at a CloudGameCallbackHandler, which
 * reads the event's fields and raises the service event it was given. Handlers are filled in and
 * listening before the native call that may trigger them.
 */
#include "sdk/services/CloudGameService.h"

#include <charconv>

#include "engine/base/Json.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

using RXSDK::GLog;
using SparlinkLib::Sparlink;

/// The debug line, made only when debug lines are written.
template <class F>
void Debug(F line) {
  // The maker is passed on unevaluated, which spares the JSON writing when debug lines are off.
  // Callers capture by value, so the line does not depend on their locals.
  GLog::LogDebug(engine::Callback<std::string()>(std::move(line)));
}

// True only if the whole text is a number equal to zero: "0" and "00" pass, while "0x", "+0", an
// empty text and a missing code do not. The number starts at 1 so that a failed parse cannot look
// like zero.
bool IsZero(const Text& code) {
  int32_t number = 1;
  if (!code) return false;
  const auto [end, error] = std::from_chars(code->data(), code->data() + code->size(), number);
  return error == std::errc() && end == code->data() + code->size() && number == 0;
}

}  // namespace

// Making the service is what sends Init over the bridge.
CloudGameService::CloudGameService() { Sparlink::Call(CloudGameMethodName::Init); }

bool CloudGameService::IsCloudRuntime() {
  Debug([] { return std::string("call IsCloudRuntime"); });
  const Value answer = Sparlink::CallSync(CloudGameMethodName::IsCloudRuntime);
  Debug([answer] { return "result is " + engine::WriteJson(answer); });
  // Only a real boolean true counts; the text "true" or a null answer gives false. The debug line
  // above shows the raw answer when the two need telling apart.
  return answer.IsBool() && answer.AsBool();
}

std::string CloudGameService::GetCloudGameClientType() {
  Debug([] { return std::string("call GetCloudGameClientType"); });
  const Value answer = Sparlink::CallSync(CloudGameMethodName::GetCloudGameClientType);
  Debug([answer] { return "result is " + engine::WriteJson(answer); });
  // An answer that is not text becomes an empty string, so callers cannot tell it from an empty
  // client type.
  return answer.IsText() ? answer.AsText() : std::string();
}

void CloudGameService::SendCloudGameMessage(const Text& msg) {
  Debug([] { return std::string("call SendCloudGameMessage"); });
  // The text travels under "message", the same key that OnMessageReceive reads for incoming
  // messages.
  const Value param = Value::Map({{"message", Value(msg)}});
  Debug([msg] { return "message is " + msg.value_or(""); });
  Sparlink::Call(CloudGameMethodName::SendCloudGameMessage, param);
}

void CloudGameService::SetCloudGameMessageListener() {
  Debug([] { return std::string("call SetCloudGameMessageListener"); });
  // A handler has a single OnSuccess, so sending and receiving each need one of their own. Every
  // call of this method makes and registers a new pair.
  auto sent = engine::New<CloudGameCallbackHandler>();
  sent->MessageSendEventHandler = messageSendEvent;
  sent->OnSuccess = {sent.Get(), &CloudGameCallbackHandler::OnMessageSendResult};
  Sparlink::Listen(CloudGameEventName::CLOUD_MESSAGE_SEND_EVENT, sent);
  auto received = engine::New<CloudGameCallbackHandler>();
  received->MessageReceiveEventHandler = messageReceiveEvent;
  received->OnSuccess = {received.Get(), &CloudGameCallbackHandler::OnMessageReceive};
  Sparlink::Listen(CloudGameEventName::CLOUD_MESSAGE_REV_EVENT, received);
  // Comes last, so that an event raised as soon as the native side starts already finds both
  // listeners.
  Sparlink::Call(CloudGameMethodName::SetCloudGameMessageListener);
}

// Returns nothing; the configuration comes later through getConfigEvent. The listener is
// registered ahead of the request so that a quick answer is not missed.
void CloudGameService::GetCloudGameConfigInfo() {
  Debug([] { return std::string("call GetCloudGameConfigInfo"); });
  auto config = engine::New<CloudGameCallbackHandler>();
  config->GetConfigEventHandler = getConfigEvent;
  config->OnSuccess = {config.Get(), &CloudGameCallbackHandler::OnGetConfigInfo};
  Sparlink::Listen(CloudGameEventName::CLOUD_CONFIG_EVENT, config);
  Sparlink::Call(CloudGameMethodName::GetCloudGameConfigInfo);
}

void CloudGameCallbackHandler::OnMessageSendResult(const Value& event) {
  Debug([event] { return "Handler OnMessageSendResult " + engine::WriteJson(event); });
  // Every code but zero is folded into one error: "0" gives 0, while "5" or a missing code gives
  // CloudGameUnknownError. The original code is seen only in the debug line above.
  const int32_t code = IsZero(OptionalKeyText(event, "code")) ? 0 : ErrorCode::CloudGameUnknownError;
  const Text messageId = OptionalKeyText(event, "messageId");
  if (MessageSendEventHandler.IsEmpty()) {
    Debug([] { return std::string("MessageSendEventHandler is null "); });
    return;
  }
  MessageSendEventHandler(engine::New<Result>(code, "", 0, "", ""), messageId);
}

void CloudGameCallbackHandler::OnMessageReceive(const Value& event) {
  Debug([event] { return "Handler OnMessageReceive " + engine::WriteJson(event); });
  if (MessageReceiveEventHandler.IsEmpty()) {
    Debug([] { return std::string("MessageReceiveEventHandler is null "); });
    return;
  }
  // Either text is none when its key is missing, and the event is raised all the same.
  MessageReceiveEventHandler(OptionalKeyText(event, "message"), OptionalKeyText(event, "messageId"));
}

void CloudGameCallbackHandler::OnGetConfigInfo(const Value& event) {
  // Unlike the other two handlers, this one leaves the event's content out of the debug line.
  Debug([] { return std::string("Handler OnGetConfigInfo"); });
  if (GetConfigEventHandler.IsEmpty()) {
    Debug([] { return std::string("GetConfigEventHandler is null "); });
    return;
  }
  // A null event is passed on as empty text, anything else as JSON, so a listener should test for
  // empty before parsing.
  GetConfigEventHandler(event.IsNull() ? std::string() : engine::WriteJson(event));
}

void ICloudGameService::Reflect(engine::Class<ICloudGameService>& type) {
  using Self = ICloudGameService;
  type.Property("MessageReceiveEvent", &Self::MessageReceiveEvent)
      .Property("MessageSendEvent", &Self::MessageSendEvent)
      .Property("GetConfigEvent", &Self::GetConfigEvent)
      .Method("IsCloudRuntime", &Self::IsCloudRuntime)
      .Method("GetCloudGameClientType", &Self::GetCloudGameClientType)
      .Method("SetCloudGameMessageListener", &Self::SetCloudGameMessageListener)
      .Method("SendCloudGameMessage", &Self::SendCloudGameMessage)
      .Method("GetCloudGameConfigInfo", &Self::GetCloudGameConfigInfo);
}

// Empty because the interface already lists the script-visible members; the class adds none.
void CloudGameService::Reflect(engine::Class<CloudGameService>&) {}

void CloudGameCallbackHandler::Reflect(engine::Class<CloudGameCallbackHandler>& type) {
  type.Method("OnMessageReceive", &CloudGameCallbackHandler::OnMessageReceive)
      .Method("OnMessageSendResult", &CloudGameCallbackHandler::OnMessageSendResult)
      .Method("OnGetConfigInfo", &CloudGameCallbackHandler::OnGetConfigInfo);
}

void RegisterCloudGameTypes() {
  engine::Register<ICloudGameService, IService>("QSDK.ICloudGameService").Interface();
  using M = CloudGameMethodName;
  using E = CloudGameEventName;
  // The bridge names are registered from the same constants that the C++ calls use, so the two
  // cannot drift apart.
  engine::Register<M>("QSDK.CloudGameMethodName")
      .Constant("Init", M::Init)
      .Constant("IsCloudRuntime", M::IsCloudRuntime)
      .Constant("GetCloudGameClientType", M::GetCloudGameClientType)
      .Constant("SetCloudGameMessageListener", M::SetCloudGameMessageListener)
      .Constant("SendCloudGameMessage", M::SendCloudGameMessage)
      .Constant("GetCloudGameConfigInfo", M::GetCloudGameConfigInfo);
  engine::Register<E>("QSDK.CloudGameEventName")
      .Constant("CLOUD_CONFIG_EVENT", E::CLOUD_CONFIG_EVENT)
      .Constant("CLOUD_MESSAGE_SEND_EVENT", E::CLOUD_MESSAGE_SEND_EVENT)
      .Constant("CLOUD_MESSAGE_REV_EVENT", E::CLOUD_MESSAGE_REV_EVENT);
  engine::Register<CloudGameCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.CloudGameCallbackHandler");
  engine::Register<CloudGameService, ICloudGameService>("QSDK.CloudGameService");
}

}  // namespace QSDK
