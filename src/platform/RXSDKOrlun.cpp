/*
 * Passes the scripts' account, role and channel calls to the SDK object held by RXSDKMgr, which
 * must be set before a script calls in. Account events travel the other way: the SDK calls a
 * registered RXSDKCallBack, which gives the event's name and result to the script's action.
 */
#include "platform/RXSDKOrlun.h"

#include "engine/base/Log.h"
#include "sdk/client/RXSDKMgr.h"

namespace {

// Looked up afresh on each call, so an SDK object replaced in the manager is picked up at once.
RXSDK::MainSDK& Sdk() { return *RXSDK::RXSDKMgr::instance().SDK; }

/// Sends what the channel handed over back to it.
void Echo(const engine::Ref<RXSDK::ChannelGeneralCallbackResult>& result) {
  Sdk().SdkChannelGeneral(result->extraData);
}

}  // namespace

void RXSDKCallBack::Reflect(engine::Class<RXSDKCallBack>& type) {
  type.Constructor<ResultAction>().Field("result_Action", &RXSDKCallBack::result_Action);
}

void RXSDKCallBack::logoutChannelCallback(const engine::Ref<RXSDK::CallbackResult>& result) {
  if (!result_Action) return;
  // The script hears the event before it is logged, so an exception thrown by the action would
  // skip the log line.
  result_Action("logoutChannel", result);
  // Written at error level for a normal logout too, so this entry does not by itself mean a
  // failure.
  engine::Log::Error(result->ToString());
}

void RXSDKCallBack::switchAccountChannelCallback(const engine::Ref<RXSDK::LoginResultRet>& result) {
  if (!result_Action) return;
  // The login result is passed on as a CallbackResult, so one action can serve the three events
  // and tell them apart by name.
  result_Action("switchAccount", result);
  engine::Log::Error(result->ToString());
}

void RXSDKCallBack::onExitChannelCallback(const engine::Ref<RXSDK::ExitResult>& result) {
  if (!result_Action) return;
  result_Action("onExitChannel", result);
  engine::Log::Error(result->ToString());
}

void RXSDKOrlun::Reflect(engine::Class<RXSDKOrlun>& type) {
  // SdkChannelGeneral is bound as an instance method, unlike the static functions before it, so a
  // script needs an RXSDKOrlun object to call it.
  type.Static("RegisterAccountStatusChangedListener", &RXSDKOrlun::RegisterAccountStatusChangedListener)
      .Static("SdkOnExit", &RXSDKOrlun::SdkOnExit)
      .Static("CreateNewRoleUpload", &RXSDKOrlun::CreateNewRoleUpload)
      .Static("RoleLevelUpload", &RXSDKOrlun::RoleLevelUpload)
      .Static("EnterGameUpload", &RXSDKOrlun::EnterGameUpload)
      .Static("RoleExitUpload", &RXSDKOrlun::RoleExitUpload)
      .Static("SDKIsAvailable", &RXSDKOrlun::SDKIsAvailable)
      .Static("SdkCheckRealNameResult", &RXSDKOrlun::SdkCheckRealNameResult)
      .Method("SdkChannelGeneral", &RXSDKOrlun::SdkChannelGeneral);
}

void RXSDKOrlun::RegisterAccountStatusChangedListener(RXSDKCallBack::ResultAction result) {
  // An empty action is still wrapped and registered; that listener then ignores its events.
  Sdk().RegisterAccountStatusChangedListener(engine::New<RXSDKCallBack>(std::move(result)));
}

void RXSDKOrlun::SdkOnExit(engine::Action<engine::Ref<RXSDK::OnExitResult>> callBack) {
  Sdk().SdkOnExit(std::move(callBack));
}

void RXSDKOrlun::CreateNewRoleUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo) {
  Sdk().CreateNewRoleUpload(cpUploadInfo);
}
void RXSDKOrlun::RoleLevelUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo) {
  Sdk().RoleLevelUpload(cpUploadInfo);
}
void RXSDKOrlun::EnterGameUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo) {
  Sdk().EnterGameUpload(cpUploadInfo);
}
void RXSDKOrlun::RoleExitUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo) {
  Sdk().RoleExitUpload(cpUploadInfo);
}

bool RXSDKOrlun::SDKIsAvailable(const std::optional<std::string>& apiName) { return Sdk().SDKIsAvailable(apiName); }

void RXSDKOrlun::SdkCheckRealNameResult(engine::Action<engine::Ref<RXSDK::RealNameResultRet>> callBack) {
  Sdk().SdkCheckRealNameResult(std::move(callBack));
}

// Registering Echo sends nothing by itself: the extraData goes back when the SDK invokes Echo.
void RXSDKOrlun::SdkChannelGeneral() { Sdk().SdkChannelGeneralCallback(&Echo); }
