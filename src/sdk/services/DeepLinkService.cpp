#include "sdk/services/DeepLinkService.h"

#include <charconv>

#include "engine/base/Json.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/services/JsonText.h"

namespace QSDK {

using engine::Ref;
using engine::Value;
using RXSDK::GLog;
using SparlinkLib::Sparlink;

namespace {

constexpr std::string_view kTag = "DeepLink";

/// The "type" read as a decimal number; Unknown when it is missing or is none.
DeepLinkSourceType SourceTypeOf(const Value& message) {
  const std::string text = OptionalKeyText(message, "type").value_or("");
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return DeepLinkSourceType::Unknown;
  return static_cast<DeepLinkSourceType>(number);
}

}  // namespace

void DeepLinkTarnixInfo::Reflect(engine::Class<DeepLinkTarnixInfo>& type) {
  type.Field("Scheme", &DeepLinkTarnixInfo::Scheme).Field("SourceType", &DeepLinkTarnixInfo::SourceType);
}

void DeepLinkAttributionInfo::Reflect(engine::Class<DeepLinkAttributionInfo>& type) {
  type.Field("Data", &DeepLinkAttributionInfo::Data).Field("SourceType", &DeepLinkAttributionInfo::SourceType);
}

void IDeepLinkService::Reflect(engine::Class<IDeepLinkService>& type) {
  type.Field("ParseTarnixEvent", &IDeepLinkService::ParseTarnixEvent)
      .Field("AttributionEvent", &IDeepLinkService::AttributionEvent)
      .Method("Initialize", &IDeepLinkService::Initialize)
      .Method("CheckClipboard", &IDeepLinkService::CheckClipboard)
      .Method("LaunchEventWithUriAndEntrance", &IDeepLinkService::LaunchEventWithUriAndEntrance)
      .Method("DoAttribution", &IDeepLinkService::DoAttribution);
}

void DeepLinkService::Initialize() {
  GLog::LogInfo("Initialize", kTag);
  // Copies of the events: handlers added later take effect at the next Initialize.
  Sparlink::Listen(RequestOpenResult, engine::New<DeepLinkCallbackHandler>(ParseTarnixEvent));
  Sparlink::Listen(RequestCustomResult, engine::New<DeepLinkCallbackHandler>(AttributionEvent));
  Sparlink::Call(DeepLinkRegister);
}

void DeepLinkService::CheckClipboard() {
  GLog::LogInfo("CheckClipboard", kTag);
  Sparlink::Call(DeepLinkCheckClipboard);
}

void DeepLinkService::LaunchEventWithUriAndEntrance(const std::optional<std::string>& uri,
                                                    const std::optional<std::string>& entrance) {
  GLog::LogInfo("LaunchEventWithUriAndEntrance", kTag);
  const Value parameter = Value::Map();
  parameter.Set("uri", uri ? Value(*uri) : Value());
  parameter.Set("entrance", entrance ? Value(*entrance) : Value());
  Sparlink::Call(DeepLaunchEventWithUriAndEntrance, parameter);
}

void DeepLinkService::DoAttribution() {
  GLog::LogInfo("DoAttribution", kTag);
  Sparlink::Call(DeepLinkDoAttribution);
}

void DeepLinkCallbackHandler::Reflect(engine::Class<DeepLinkCallbackHandler>& type) {
  type.NotConstructible()
      .Field("ParseTarnixEventHandler", &DeepLinkCallbackHandler::ParseTarnixEventHandler)
      .Field("AttributionEventHandler", &DeepLinkCallbackHandler::AttributionEventHandler);
}

DeepLinkCallbackHandler::DeepLinkCallbackHandler(engine::Event<Ref<DeepLinkTarnixInfo>> handlers)
    : ParseTarnixEventHandler(std::move(handlers)) {
  OnSuccess = [this](const Value& message) { OnOpenResult(message); };
}

DeepLinkCallbackHandler::DeepLinkCallbackHandler(engine::Event<Ref<DeepLinkAttributionInfo>> handlers)
    : AttributionEventHandler(std::move(handlers)) {
  OnSuccess = [this](const Value& message) { OnAttribution(message); };
}

void DeepLinkCallbackHandler::OnOpenResult(const Value& message) {
  auto info = engine::New<DeepLinkTarnixInfo>();
  info->Scheme = OptionalKeyText(message, "scheme").value_or("");
  info->SourceType = SourceTypeOf(message);
  if (ParseTarnixEventHandler.IsEmpty()) {
    GLog::LogInfo("OpenResultEvent is null");
    return;
  }
  GLog::LogInfo("Handle OpenResultEvent:" + LoggedJson(message));
  ParseTarnixEventHandler(info);
}

void DeepLinkCallbackHandler::OnAttribution(const Value& message) {
  auto info = engine::New<DeepLinkAttributionInfo>();
  const Value* data = message.IsMap() ? message.Find("data") : nullptr;
  info->Data = engine::WriteJson(data ? *data : Value());
  info->SourceType = SourceTypeOf(message);
  if (AttributionEventHandler.IsEmpty()) {
    GLog::LogInfo("AttributionEvent is null");
    return;
  }
  GLog::LogInfo("Handle AttributionEvent:" + LoggedJson(message));
  AttributionEventHandler(info);
}

void RegisterDeepLinkTypes() {
  using engine::Register;
  engine::RegisterEnum<DeepLinkSourceType>("QSDK.DeepLinkSourceType",
                                           {{"Unknown", DeepLinkSourceType::Unknown},
                                            {"UniversalOrAppLink", DeepLinkSourceType::UniversalOrAppLink},
                                            {"Scheme", DeepLinkSourceType::Scheme},
                                            {"Clipboard", DeepLinkSourceType::Clipboard}});
  Register<DeepLinkTarnixInfo, engine::Record>("QSDK.DeepLinkTarnixInfo");
  Register<DeepLinkAttributionInfo, engine::Record>("QSDK.DeepLinkAttributionInfo");
  Register<DeepLinkCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.DeepLinkCallbackHandler");
  Register<IDeepLinkService, IService>("QSDK.IDeepLinkService").Interface();
  Register<DeepLinkService, IDeepLinkService>("QSDK.DeepLinkService");
}

}  // namespace QSDK
