#include "sdk/services/AntiAddictionService.h"

#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;
using RXSDK::SdkUtil;
using SparlinkLib::LogUtils;
using SparlinkLib::Sparlink;

void DebugJson(std::string_view label, const Value& json) {
  if (LogUtils::IsDebug()) LogUtils::D(std::string(label) + engine::WriteJson(json));
}

}  // namespace

AntiAddictionService::AntiAddictionService() {
  Sparlink::Call(Init);
  GLog::LogInfo("RegisterAntiAddictionStatusListener");
  auto handler = engine::New<AntiAddictionCallbackHandler>();
  handler->antiAddictionStatusListener = Ref<AntiAddictionService>(this);
  handler->OnSuccess = [raw = handler.Get()](const Value& json) { raw->OnAntiAddictionStatusChangedCallBack(json); };
  Sparlink::Listen(SdkAntiAddictionResult, handler);
  Sparlink::Call(SdkRegisterAntiAddictionStatusListener);
}

void AntiAddictionService::EnableAlert(bool value) {
  GLog::LogInfo(std::string("SetAlertEnable enable: ") + (value ? "True" : "False"));
  Sparlink::CallSync(SdkSetAntiAddictionEnableAlert, Value::Map({{"enable", value}}));
}

void AntiAddictionService::FetchLatestAntiAddictionStatus(AntiAddictionStatusEventHandler callback) {
  GLog::LogInfo("FetchLatestAntiAddictionStatus");
  auto handler = engine::New<AntiAddictionCallbackHandler>();
  handler->antiAddictionStatusCallback = std::move(callback);
  handler->OnSuccess = [raw = handler.Get()](const Value& json) {
    raw->OnFetchLatestAntiAddictionStatusCallBack(json);
  };
  Sparlink::Call(SdkGetLatestAntiAddictionStatus, {}, handler);
}

void AntiAddictionService::FetchServiceAntiAddictionStatus(AntiAddictionStatusEventHandler callback) {
  GLog::LogInfo("FetchServiceAntiAddictionStatus");
  auto handler = engine::New<AntiAddictionCallbackHandler>();
  handler->antiAddictionStatusCallback = std::move(callback);
  handler->OnSuccess = [raw = handler.Get()](const Value& json) {
    raw->OnFetchServiceAntiAddictionStatusCallBack(json);
  };
  Sparlink::Call(SdkGetServiceAntiAddictionStatus, {}, handler);
}

void AntiAddictionService::onChangedCallback(const Ref<AntiAddictionInfo>& info) {
  InnerTools::Raise(AntiAddictionStatusEvent, info);
}

void AntiAddictionCallbackHandler::OnAntiAddictionStatusChangedCallBack(const Value& json) {
  DebugJson("OnAntiAddictionStatusChangedCallBack:", json);
  const Ref<AntiAddictionInfo> info = SdkUtil::ReadRecord<AntiAddictionInfo>(json);
  if (!antiAddictionStatusListener) return;
  IAntiAddictionStatusListener& listener = *antiAddictionStatusListener;
  SdkUtil::InvokeAction<Ref<AntiAddictionInfo>>(
      [&listener](const Ref<AntiAddictionInfo>& record) { listener.onChangedCallback(record); }, info);
}

void AntiAddictionCallbackHandler::OnFetchLatestAntiAddictionStatusCallBack(const Value& json) {
  Fetched("OnFetchLatestAntiAddictionStatusCallBack:", json);
}

void AntiAddictionCallbackHandler::OnFetchServiceAntiAddictionStatusCallBack(const Value& json) {
  Fetched("OnFetchServiceAntiAddictionStatusCallBack:", json);
}

void AntiAddictionCallbackHandler::Fetched(std::string_view label, const Value& json) const {
  DebugJson(label, json);
  const Ref<AntiAddictionInfo> info = SdkUtil::ReadRecord<AntiAddictionInfo>(json);
  if (antiAddictionStatusCallback) antiAddictionStatusCallback(info);
}

void IAntiAddictionService::Reflect(engine::Class<IAntiAddictionService>& type) {
  type.Interface()
      .Field("AntiAddictionStatusEvent", &IAntiAddictionService::AntiAddictionStatusEvent)
      .Method("EnableAlert", &IAntiAddictionService::EnableAlert)
      .Method("FetchLatestAntiAddictionStatus", &IAntiAddictionService::FetchLatestAntiAddictionStatus)
      .Method("FetchServiceAntiAddictionStatus", &IAntiAddictionService::FetchServiceAntiAddictionStatus);
}

void AntiAddictionService::Reflect(engine::Class<AntiAddictionService>& type) {
  type.Constant("Init", Init)
      .Constant("SdkRegisterAntiAddictionStatusListener", SdkRegisterAntiAddictionStatusListener)
      .Constant("SdkSetAntiAddictionEnableAlert", SdkSetAntiAddictionEnableAlert)
      .Constant("SdkGetLatestAntiAddictionStatus", SdkGetLatestAntiAddictionStatus)
      .Constant("SdkGetServiceAntiAddictionStatus", SdkGetServiceAntiAddictionStatus)
      .Constant("SdkAntiAddictionResult", SdkAntiAddictionResult)
      .Method("onChangedCallback", &AntiAddictionService::onChangedCallback);
}

void AntiAddictionCallbackHandler::Reflect(engine::Class<AntiAddictionCallbackHandler>& type) {
  type.Field("antiAddictionStatusListener", &AntiAddictionCallbackHandler::antiAddictionStatusListener)
      .Field("antiAddictionStatusCallback", &AntiAddictionCallbackHandler::antiAddictionStatusCallback)
      .Method("OnAntiAddictionStatusChangedCallBack",
              &AntiAddictionCallbackHandler::OnAntiAddictionStatusChangedCallBack)
      .Method("OnFetchLatestAntiAddictionStatusCallBack",
              &AntiAddictionCallbackHandler::OnFetchLatestAntiAddictionStatusCallBack)
      .Method("OnFetchServiceAntiAddictionStatusCallBack",
              &AntiAddictionCallbackHandler::OnFetchServiceAntiAddictionStatusCallBack);
}

void RegisterAntiAddictionTypes() {
  using engine::Register;
  Register<IAntiAddictionService, IService>("QSDK.IAntiAddictionService");
  Register<AntiAddictionService, IAntiAddictionService>("QSDK.AntiAddictionService");
  Register<AntiAddictionCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.AntiAddictionCallbackHandler");
}

}  // namespace QSDK
