#include "sdk/services/RealNameService.h"

#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/RealNameInnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;
using SparlinkLib::Sparlink;

/// The client layer's codes of an authorisation that carries no record.
bool HasNoRecord(int32_t code) { return code == -1 || code == -2; }

}  // namespace

RealNameService::RealNameService() {
  Sparlink::Call(RealNameMethodName::Init);
  qsdk = RXSDK::RXSDKMgr::instance().SDK;
}

void RealNameService::FetchRealNameState(FetchRealNameStateDelegate callback) {
  GLog::LogInfo("FetchRealNameState");
  qsdk->SdkDeviceIsVerifedV2([callback](const Ref<RXSDK::VerifiedResult>& reply) {
    if (!callback) return;
    InnerTools::Guard([&] { callback(InnerTools::ConvertToResult(*reply), RealNameInnerTools::Convert(*reply)); });
  });
}

void RealNameService::FetchRealNameInfo(FetchRealNameInfoDelegate callback) {
  GLog::LogInfo("FetchRealNameInfo");
  qsdk->SdkCheckRealNameResult([callback](const Ref<RXSDK::RealNameResultRet>& reply) {
    if (!callback) return;
    InnerTools::Guard([&] { callback(InnerTools::ConvertToResult(*reply), RealNameInnerTools::Convert(*reply)); });
  });
}

void RealNameService::ComplianceRealNameAuth(ComplianceRealNameAuthResultDelegate realNameResultCallback) {
  GLog::LogInfo("RequestComplianceRealNameAuth");
  auto handler = engine::New<RealNameCallbackHandler>();
  handler->ComplianceRealNameAuthCallback = [realNameResultCallback](const Ref<ComplianceRealNameAuthResult>& result) {
    InnerTools::SafeInvoke(
        [realNameResultCallback, result] { realNameResultCallback(result->code, result->message); }, false,
        engine::New<Closure>()->With("realNameResultCallback", realNameResultCallback).With("result", result));
  };
  Sparlink::Listen(RealNameMethodName::SdkRealNameResult, handler);
  Sparlink::Call(RealNameMethodName::SdkRealNameVerifyWithUI);
}

void RealNameService::AuthRealNameWithUI(RealNameAuthType authType) {
  GLog::LogInfo("AuthRealNameWithUI");
  qsdk->SdkDeviceIsVerifedV2(engine::WhileAlive(this, [this, authType](const Ref<RXSDK::VerifiedResult>& reply) {
    if (!reply->isVerified) {
      qsdk->SdkRealNameAuth(static_cast<int32_t>(authType), {this, &RealNameService::OnAuthReply});
      return;
    }
    InnerTools::Raise(RealNameAuthEvent,
                      engine::New<Result>(ErrorCode::ComplianceRealNameHasVerifiedError, -1202, 0,
                                          "User is already verified!", "", ""),
                      Ref<RealNameAuthResult>());
  }));
}

void RealNameService::OnAuthReply(const Ref<RXSDK::RealNameAuthRet>& reply) {
  const Ref<RealNameAuthResult> record = HasNoRecord(reply->code) ? nullptr : RealNameInnerTools::Convert(*reply);
  InnerTools::Raise(RealNameAuthEvent, InnerTools::ConvertToResult(*reply), record);
}

RealNameCallbackHandler::RealNameCallbackHandler() {
  OnSuccess = [this](const Value& json) { OnComplianceRealNameAuthCallback(json); };
}

void RealNameCallbackHandler::OnComplianceRealNameAuthCallback(const Value& json) {
  const Ref<ComplianceRealNameAuthResult> result = RXSDK::SdkUtil::ReadRecord<ComplianceRealNameAuthResult>(json);
  RXSDK::SdkUtil::InvokeAction(ComplianceRealNameAuthCallback, result);
}

void IRealNameService::Reflect(engine::Class<IRealNameService>& type) {
  type.Interface()
      .Method("FetchRealNameState", &IRealNameService::FetchRealNameState)
      .Field("RealNameAuthEvent", &IRealNameService::RealNameAuthEvent)
      .Method("FetchRealNameInfo", &IRealNameService::FetchRealNameInfo)
      .Method("ComplianceRealNameAuth", &IRealNameService::ComplianceRealNameAuth)
      .Method("AuthRealNameWithUI", &IRealNameService::AuthRealNameWithUI);
}

void RealNameService::Reflect(engine::Class<RealNameService>& type) { type.Field("qsdk", &RealNameService::qsdk); }

void RealNameCallbackHandler::Reflect(engine::Class<RealNameCallbackHandler>& type) {
  type.Field("ComplianceRealNameAuthCallback", &RealNameCallbackHandler::ComplianceRealNameAuthCallback)
      .Method("OnComplianceRealNameAuthCallback", &RealNameCallbackHandler::OnComplianceRealNameAuthCallback);
}

void RegisterRealNameTypes() {
  using engine::Register;
  RegisterRealNameRecordTypes();
  Register<RealNameInnerTools>("QSDK.RealNameInnerTools");
  Register<IRealNameService, IService>("QSDK.IRealNameService");
  Register<RealNameService, IRealNameService>("QSDK.RealNameService");
  Register<RealNameService::RealNameMethodName>("QSDK.RealNameService+RealNameMethodName")
      .Constant("Init", RealNameService::RealNameMethodName::Init)
      .Constant("SdkRealNameVerifyWithUI", RealNameService::RealNameMethodName::SdkRealNameVerifyWithUI)
      .Constant("SdkRealNameResult", RealNameService::RealNameMethodName::SdkRealNameResult);
  Register<RealNameCallbackHandler, SparlinkLib::BridgeCallBack>("QSDK.RealNameCallbackHandler");
}

void RegisterRealNameRecordTypes() {
  using engine::Register;
  engine::RegisterEnum<RealNameAuthLevel>("QSDK.RealNameAuthLevel", {{"Default", RealNameAuthLevel::Default},
                                                                     {"Low", RealNameAuthLevel::Low},
                                                                     {"Medium", RealNameAuthLevel::Medium},
                                                                     {"High", RealNameAuthLevel::High}});
  engine::RegisterEnum<RealNameAuthType>("QSDK.RealNameAuthType",
                                         {{"DeterminedByServer", RealNameAuthType::DeterminedByServer},
                                          {"CanSkipAuth", RealNameAuthType::CanSkipAuth},
                                          {"EnforceAuth", RealNameAuthType::EnforceAuth}});
  engine::RegisterEnum<AntiAddictionOperation>("QSDK.AntiAddictionOperation",
                                               {{"Fail", AntiAddictionOperation::Fail},
                                                {"Ignore", AntiAddictionOperation::Ignore},
                                                {"MinorRemind", AntiAddictionOperation::MinorRemind},
                                                {"ForceOffline", AntiAddictionOperation::ForceOffline},
                                                {"MinorLimit", AntiAddictionOperation::MinorLimit},
                                                {"MinorCurfew", AntiAddictionOperation::MinorCurfew},
                                                {"VisitorLimit", AntiAddictionOperation::VisitorLimit},
                                                {"VisitorRemind", AntiAddictionOperation::VisitorRemind},
                                                {"RemindOffline", AntiAddictionOperation::RemindOffline},
                                                {"VisitorCurfew", AntiAddictionOperation::VisitorCurfew},
                                                {"MinorLoginTips", AntiAddictionOperation::MinorLoginTips},
                                                {"VisitorLoginTips", AntiAddictionOperation::VisitorLoginTips}});
  Register<RealNameState, engine::Record>("QSDK.RealNameState")
      .Field("IsVerified", &RealNameState::IsVerified)
      .Field("NeedParentVerify", &RealNameState::NeedParentVerify);
  Register<RealNameInfo, engine::Record>("QSDK.RealNameInfo")
      .Field("IsVerified", &RealNameInfo::IsVerified)
      .Field("Age", &RealNameInfo::Age)
      .Field("RealName", &RealNameInfo::RealName)
      .Field("IdentityNumber", &RealNameInfo::IdentityNumber);
  Register<RealNameAuthResult, engine::Record>("QSDK.RealNameAuthResult")
      .Field("AuthLevel", &RealNameAuthResult::AuthLevel)
      .Field("Age", &RealNameAuthResult::Age)
      .Field("AntiAdditionTips", &RealNameAuthResult::AntiAdditionTips);
  Register<ComplianceRealNameAuthResult, engine::Record>("QSDK.ComplianceRealNameAuthResult")
      .Field("code", &ComplianceRealNameAuthResult::code)
      .Field("message", &ComplianceRealNameAuthResult::message);
  Register<AntiAddictionInfo, engine::Record>("QSDK.AntiAddictionInfo")
      .Field("operation", &AntiAddictionInfo::operation)
      .Field("message", &AntiAddictionInfo::message)
      .Field("loginMessage", &AntiAddictionInfo::loginMessage)
      .Field("ruleMessage", &AntiAddictionInfo::ruleMessage);
}

}  // namespace QSDK
