#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/client/MainSDK.h"
#include "sdk/services/IRealNameService.h"

namespace QSDK {

/// The real-name service. Making it registers the area with the Android side.
class RealNameService final : public IRealNameService {
 public:
  static void Reflect(engine::Class<RealNameService>& type);

  struct RealNameMethodName {
    static constexpr std::string_view Init = "registerRealName";
    static constexpr std::string_view SdkRealNameVerifyWithUI = "requestComplianceRealNameAuth";
    static constexpr std::string_view SdkRealNameResult = "complianceRealNameAuthResult";
  };

  RealNameService();

  void FetchRealNameState(FetchRealNameStateDelegate callback) override;
  void FetchRealNameInfo(FetchRealNameInfoDelegate callback) override;
  void ComplianceRealNameAuth(ComplianceRealNameAuthResultDelegate realNameResultCallback) override;
  void AuthRealNameWithUI(RealNameAuthType authType) override;

  Ref<RXSDK::MainSDK> qsdk;

 private:
  void OnAuthReply(const Ref<RXSDK::RealNameAuthRet>& reply);
};

/// The listener of the verification event.
class RealNameCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<RealNameCallbackHandler>& type);

  RealNameCallbackHandler();
  void OnComplianceRealNameAuthCallback(const Value& json);

  engine::Action<Ref<ComplianceRealNameAuthResult>> ComplianceRealNameAuthCallback;
};

void RegisterRealNameTypes();

}  // namespace QSDK
