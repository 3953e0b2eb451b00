#include "sdk/services/RealNameInnerTools.h"

namespace QSDK {

Ref<RealNameState> RealNameInnerTools::Convert(const RXSDK::VerifiedResult& reply) {
  auto state = engine::New<RealNameState>();
  state->IsVerified = reply.isVerified;
  state->NeedParentVerify = reply.needParentVerify;
  return state;
}

Ref<RealNameInfo> RealNameInnerTools::Convert(const RXSDK::RealNameResultRet& reply) {
  auto info = engine::New<RealNameInfo>();
  info->IsVerified = reply.hasRealName;
  info->Age = reply.age;
  info->IdentityNumber = reply.identityNumber;
  info->RealName = reply.realName;
  return info;
}

Ref<RealNameAuthResult> RealNameInnerTools::Convert(const RXSDK::RealNameAuthRet& reply) {
  auto result = engine::New<RealNameAuthResult>();
  const auto level = static_cast<int32_t>(reply.authLevel);
  result->AuthLevel = level >= 1 && level <= 3 ? static_cast<RealNameAuthLevel>(level) : RealNameAuthLevel::Default;
  result->Age = reply.age;
  result->AntiAdditionTips = reply.anti_addiction_tips;
  return result;
}

void RealNameInnerTools::Reflect(engine::Class<RealNameInnerTools>& type) {
  type.Static("ConvertAuthResult", [](const Ref<RXSDK::RealNameAuthRet>& reply) { return Convert(*reply); });
}

}  // namespace QSDK
