/*
 * Declares the privacy service, the answer record and the bridge handler that links them. The
 * service's constants name the calls and the result event of the bridge, and the handler passes
 * each decoded answer to the action set on it.
 */
#pragma once

#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/client/Records.h"
#include "sdk/services/IPrivacyService.h"

namespace QSDK {

class ShowPrivacyResult : public RXSDK::CallbackResult {
 public:
  // Stays false unless the answer sets it, so silence does not count as consent.
  bool hasAgree = false;
};

/// The privacy service. Making it registers the area.
class PrivacyService final : public IPrivacyService {
 public:
  static void Reflect(engine::Class<PrivacyService>& type);

  static constexpr std::string_view SDKCheckHasAgreePrivacy = "requestCheckHasAgreePrivacy";
  static constexpr std::string_view SDKShowPrivacy = "requestShowPrivacy";
  static constexpr std::string_view SDKShowPrivacyWithContent = "requestShowPrivacyWithContent";
  // This name is listened on for the answer, while the request goes out under
  // SDKShowPrivacyWithContent.
  static constexpr std::string_view SDKShowPrivacyResult = "requestShowPrivacyResult";
  static constexpr std::string_view Init = "registerPrivacy";

  PrivacyService();
  bool HasAgreePrivacy() override;
  void ShowPrivacy(const Text& content) override;

 private:
  // The common end of both routes of ShowPrivacy.
  void OnPrivacyAnswer(bool hasAgree);
};

class PrivacyCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<PrivacyCallbackHandler>& type);

  PrivacyCallbackHandler();
  void OnShowPrivacyCallBack(const Value& json);

  // Has to be set before the handler is given to the bridge, since the constructor leaves it
  // empty.
  engine::Action<Ref<ShowPrivacyResult>> showPrivacyCallBack;
};

void RegisterPrivacyTypes();

}  // namespace QSDK
