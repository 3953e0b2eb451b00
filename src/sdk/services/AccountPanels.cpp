// The account service's panels, account binding and the linked authorisation.

#include "engine/base/Json.h"
#include "sdk/bridge/MsgUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/GLog.h"
#include "sdk/services/AccountInnerTools.h"
#include "sdk/services/AccountVornikastService.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"
#include "sdk/services/QSDKProfilerTools.h"
#include "sdk/services/RealNameInnerTools.h"

namespace QSDK {
namespace {

using RXSDK::GLog;
using SparlinkLib::Sparlink;

std::string Flag(bool value) { return value ? "True" : "False"; }

/// The bridge's answer to a time-out, as the linked authorisation's callback gets it.
const char* const kTimeoutReply = R"({"code":-321,"message":"SP - request time out"})";

Value JsonList(const std::vector<std::string>& texts) {
  const Value list = Value::List();
  for (const std::string& text : texts) list.Add(text);
  return list;
}

void AppendTexts(std::optional<std::vector<std::string>>& into, const Value& answer, std::string_view key) {
  const Value* list = answer.Find(key);
  if (!list || !list->IsList()) return;
  for (const Value& text : list->AsList()) into->push_back(PlainText(text));
}

}  // namespace

void AccountVornikastService::UserCenter::logoutCallback(const Ref<RXSDK::CallbackResult>& result) {
  GLog::LogInfo("logoutevent in IUserCenter, result:" + result->ToString());
  const Ref<Result> converted = InnerTools::ConvertToResult(*result);
  InnerTools::SafeInvoke([action = LogoutAction, converted] { action(converted); }, false,
                         engine::New<Closure>()->With("LogoutAction", LogoutAction));
}

void AccountVornikastService::UserCenter::realNameCallback(const Ref<RXSDK::RealNameAuthRet>& result) {
  GLog::LogInfo("Realname in IUserCenter, result: " + Flag(result->IsSuccess()) +
                ", code:" + std::to_string(result->code) + ", message:" + result->message.value_or("") +
                ", level:" + RXSDK::NameOf(result->authLevel) + ", age:" + std::to_string(result->age) +
                ", anti_addiction_tips = " + result->anti_addiction_tips.value_or(""));
  const Ref<Result> converted = InnerTools::ConvertToResult(*result);
  const Ref<RealNameAuthResult> record = RealNameInnerTools::Convert(*result);
  InnerTools::SafeInvoke([action = RealNameAction, converted, record] { action(converted, record); }, false,
                         engine::New<Closure>()->With("RealNameAction", RealNameAction));
}

void AccountVornikastService::UserCenter::bindCallback(const Ref<RXSDK::BindIndependentResult>& result) {
  GLog::LogInfo("Show Independent Bind Panel in IUserCenter, result: " + result->ToString());
  const Ref<Result> converted = InnerTools::ConvertToResult(*result);
  InnerTools::SafeInvoke([action = BindIndependentAction, converted, result] { action(converted, result); }, false,
                         engine::New<Closure>()->With("BindIndependentAction", BindIndependentAction));
}

void AccountVornikastService::UserCenter::closeCallback(const Ref<RXSDK::CallbackResult>& result) {
  GLog::LogInfo("UserCenter Panel Closed in IUserCenter, result: " + result->ToString());
  InnerTools::SafeInvoke([action = PanelClosedAction] { action(); }, false,
                         engine::New<Closure>()->With("PanelClosedAction", PanelClosedAction));
}

void AccountVornikastService::ShowUserCenter(AccountShowUserCenterDelegate showUserCenterDelegate,
                                             AccountPanelClosedDelegate panelClosedCallback) {
  QSDKProfilerTools::BeginSample("Account ShowUserCenter");
  GLog::LogInfo("ShowUserCenter");
  auto center = engine::New<UserCenter>();
  center->LogoutAction = engine::WhileAlive(this, [this](const Ref<Result>& result) {
    // The user centre's logout leaves the login record as it is.
    InnerTools::Raise(LogoutEvent, result);
  });
  center->RealNameAction =
      engine::WhileAlive(this, [this](const Ref<Result>& result, const Ref<RealNameAuthResult>& record) {
        InnerTools::Raise(RealNameAuthEvent, result, record);
      });
  center->BindIndependentAction = {this, &AccountVornikastService::OnShowIndependentBindPhoneCallback};
  center->PanelClosedAction = [panelClosedCallback] {
    if (panelClosedCallback) panelClosedCallback();
  };
  const int32_t answer = qsdk->SdkShowUserCenter(center);
  Ref<Result> result;
  if (answer == ErrorCode::AccountNotLoggedIn) {
    GLog::LogError("ShowUserCenter Failed");
    result = engine::New<Result>(ErrorCode::AccountNotLoggedIn, "user not logged in", "");
  } else if (answer < 0) {
    // Any other refusal is a failure too, with the Android side's own code.
    GLog::LogError("ShowUserCenter Failed");
    result = engine::New<Result>(answer, "show user center failed", "");
  } else {
    GLog::LogInfo("ShowUserCenter Success");
    result = engine::New<Result>(0, "Show user center success", "");
  }
  if (showUserCenterDelegate) InnerTools::Guard([&] { showUserCenterDelegate(result); });
  QSDKProfilerTools::EndSample();
}

void AccountVornikastService::ShowPhoneBindingView(AccountPanelClosedDelegate panelClosedCallback) {
  QSDKProfilerTools::BeginSample("Account ShowPhoneBindingView");
  const int32_t answer = qsdk->SdkShowIndependentBindPhone(
      engine::WhileAlive(this,
                         [this](const Ref<RXSDK::BindIndependentResult>& record) {
                           OnShowIndependentBindPhoneCallback(InnerTools::ConvertToResult(*record), record);
                         }),
      PanelClosed(panelClosedCallback));
  Ref<Result> result;
  if (answer == ErrorCode::AccountOnlyVisitorCanBeBound) {
    result = engine::New<Result>(answer, "only visitor can be bound", "");
  } else if (answer == ErrorCode::AccountNotLoggedIn) {
    result = engine::New<Result>(answer, "User didn't log in", "");
  } else {
    result = engine::New<Result>(ErrorCode::AccountGClientError, "client internal error", "");
  }
  // The opening's answer is reported at once, before any bind result.
  OnShowIndependentBindPhoneCallback(result, nullptr);
  QSDKProfilerTools::EndSample();
}

void AccountVornikastService::OnShowIndependentBindPhoneCallback(const Ref<Result>& result,
                                                                 const Ref<RXSDK::BindIndependentResult>& record) {
  if (BindAccountEvent.IsEmpty()) return;
  const AccountType type = record ? AccountInnerTools::ConvertBindAccountType(record->type).first : AccountType::None;
  InnerTools::Raise(BindAccountEvent, result, type);
}

bool AccountVornikastService::HasBinded(AccountType type) {
  using Check = bool (RXSDK::MainSDK::*)();
  static constexpr std::pair<AccountType, Check> kChecks[] = {
      {AccountType::Phone, &RXSDK::MainSDK::SdkCheckHasBindPhone},
      {AccountType::FelMora, &RXSDK::MainSDK::SdkCheckHasBindFelMora},
      {AccountType::Crelt, &RXSDK::MainSDK::SdkCheckHasBindQuimBo},
      {AccountType::Apple, &RXSDK::MainSDK::SdkCheckHasBindApple},
      {AccountType::Demvale, &RXSDK::MainSDK::SdkCheckHasBindDemvale},
      {AccountType::Plovo, &RXSDK::MainSDK::SdkCheckHasBindPlovo},
      {AccountType::TapTap, &RXSDK::MainSDK::SdkCheckHasBindTapTap},
  };
  for (const auto& [account, check] : kChecks) {
    if (account == type) return (qsdk.Get()->*check)();
  }
  return false;
}

void AccountVornikastService::ShowLicense(AccountPanelClosedDelegate panelClosedCallback) {
  qsdk->SdkShowLicense(PanelClosed(panelClosedCallback));
}

void AccountVornikastService::FetchLinkInfo(QSDK::AccountLinkInfoDelegate callback) {
  GLog::LogInfo("FetchLinkInfo");
  Sparlink::Call(AccountConstants::MethodFetchLinkInfo, {}, engine::New<AccountCallbackHandler>(std::move(callback)));
}

void AccountVornikastService::LinkRelease(QSDK::AccountLinkInfoDelegate callback) {
  GLog::LogInfo("LinkRelease");
  Sparlink::Call(AccountConstants::MethodLinkRelease, {}, engine::New<AccountCallbackHandler>(std::move(callback)));
}

void AccountVornikastService::LinkAuth(QSDK::AccountLinkInfoDelegate callback, const Ref<ScopeInfo>& scopeInfo) {
  GLog::LogInfo("LinkAuth");
  auto handler = engine::New<AccountCallbackHandler>(std::move(callback));
  const Value data = Value::Map();
  if (scopeInfo) {
    if (scopeInfo->Permission) data.Set("permissions", JsonList(*scopeInfo->Permission));
    if (scopeInfo->AdditionalPermissionSelected) {
      data.Set("additionalPermissionsSelected", JsonList(*scopeInfo->AdditionalPermissionSelected));
    }
    if (scopeInfo->AdditionalPermissionUnSelected) {
      data.Set("additionalPermissionsUnSelected", JsonList(*scopeInfo->AdditionalPermissionUnSelected));
    }
    if (!scopeInfo->Extra.IsNull()) data.Set("extraInfo", scopeInfo->Extra);
  }
  Sparlink::Listen(AccountConstants::EventLinkAuthResult, handler);
  Sparlink::Call(AccountConstants::MethodLinkAuth, Value::Map({{"data", data}}));
}

Ref<ScopeInfo> AccountVornikastService::GetDefaultScopeInfo() {
  GLog::LogInfo("GetDefaultScopeInfo");
  const Value answer = Sparlink::CallSync(AccountConstants::MethodGetDefaultScopeInfo);
  auto scope = engine::New<ScopeInfo>();
  scope->Permission.emplace();
  scope->AdditionalPermissionSelected.emplace();
  scope->AdditionalPermissionUnSelected.emplace();
  scope->Extra = Value::Map();
  GLog::LogInfo("GetDefaultScopeInfo:" + (answer.IsNull() ? std::string() : PlainText(answer)));
  if (answer.IsNull()) return scope;
  Value object = answer;
  if (answer.IsText()) {
    try {
      object = engine::ParseJson(answer.AsText());
    } catch (const std::exception& error) {
      GLog::LogException(error);
      return scope;
    }
  }
  if (!object.IsMap()) return scope;
  AppendTexts(scope->Permission, object, "permissions");
  AppendTexts(scope->AdditionalPermissionSelected, object, "additionalPermissionsSelected");
  AppendTexts(scope->AdditionalPermissionUnSelected, object, "additionalPermissionsUnSelected");
  if (const Value* extra = object.Find("extraInfo"); extra && extra->IsMap()) {
    for (const auto& [key, value] : extra->AsMap()) scope->Extra.Set(key, value);
  }
  return scope;
}

AccountCallbackHandler::AccountCallbackHandler(QSDK::AccountLinkInfoDelegate callback)
    : AccountLinkInfoDelegate(std::move(callback)) {
  OnSuccess = [this](const Value& reply) { HandleLinkInfo(reply); };
  // The caller hears of a time-out as of any failure.
  OnTimeout = [this] { HandleLinkInfo(engine::ParseJson(kTimeoutReply)); };
}

void AccountCallbackHandler::HandleLinkInfo(const Value& reply) {
  GLog::LogDebug(
      [&reply] { return "HandleLinkInfoResult:" + SparlinkLib::MsgUtils::Masked(engine::WriteJson(reply)); });
  const Ref<Result> result = InnerTools::ConvertJsonToResult(reply);
  std::vector<Ref<LinkInfo>> links;
  if (result && result->IsSuccess()) links = AccountInnerTools::Convert(reply);
  if (!AccountLinkInfoDelegate) {
    GLog::LogError("AccountLinkInfoDelegate is null, ");
    return;
  }
  AccountLinkInfoDelegate(result, links);
}

}  // namespace QSDK
