#include "sdk/client/ReplyHandler.h"

#include "engine/scene/Application.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/MsgUtils.h"
#include "sdk/client/MainSDK.h"

namespace RXSDK {
namespace detail {

using SparlinkLib::LogUtils;

void TraceReply(std::string_view label, Trace trace, const Value& reply) {
  if (trace == Trace::None || !LogUtils::IsDebug()) return;
  if (trace == Trace::Label) return LogUtils::D(label);
  LogUtils::D(label, SparlinkLib::MsgUtils::Masked(engine::WriteJson(reply)));
}

void LogFailure(const HandlerPolicy& policy, int32_t code, std::string_view failMsg) {
  if (!policy.failureIsError && !LogUtils::IsDebug()) return;
  const std::string line = "接口访问失败 " + std::to_string(code) + " " + std::string(failMsg);
  if (policy.failureIsError) {
    LogUtils::E(line);
  } else {
    LogUtils::D(line);
  }
}

Value TimeoutReply(const HandlerPolicy& policy) {
  return Value::Map({{"code", policy.timeoutCode}, {"message", policy.timeoutMessage}});
}

Value Prepared(const Value& reply, void (*prepare)(Value&)) {
  // The reply shares its members with the message that it came in.
  Value copy = reply.DeepCopy();
  prepare(copy);
  return copy;
}

}  // namespace detail

void RXSPCallbackHandler::AnnounceInit(const CallbackResult& result) {
  if (!result.IsSuccess()) return;
  SdkUtil::SdkMonitorEvent("qsdk_host_sdk_init", Value());
  SdkUtil::SdkTrackSDKEvent("qsdk_version_upload", Value::Map({{"platform", "host"},
                                                               {"component_name", "host"},
                                                               {"component_version", MainSDK::Version},
                                                               {"game_version", engine::Application::Version()}}));
}

}  // namespace RXSDK
