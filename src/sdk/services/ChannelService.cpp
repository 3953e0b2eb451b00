/*
 * Carries role data and requests from the game to the distribution channel, and the channel's own
 * reports back as events. Uploads are converted to the client layer's record and sent without an
 * answer, while ExitGame and ChannelGeneralCallback answer through the caller's callback. Logout,
 * account switch and exit arrive through receiver_, which the constructor binds to this service.
 * RegisterAccountStatusChangedListener has to be called to hand that receiver to the SDK. Each
 * report is logged first and then raised with a newly made or converted record, even when the
 * channel sent null.
 */
#include "sdk/services/ChannelService.h"

#include "engine/base/Json.h"
#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/AccountInnerTools.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

// The one conversion behind all four uploads; the client layer's record is the target.
constexpr Conversion kUpload = Converts<RXSDK::CpUploadInfo, GameUploadInfo>();

/// The line that each channel report writes: its lead, then "True, code:0, message:..".
std::string Reported(std::string_view lead, const RXSDK::CallbackResult* result) {
  // A null result counts as a failure and prints "False, code:0, message:". Code 0 in such a line
  // is therefore no proof of success; the word before it is.
  const bool success = result && result->IsSuccess();
  return std::string(lead) + (success ? "True" : "False") + ", code:" + std::to_string(result ? result->code : 0) +
         ", message:" + (result ? result->message.value_or("") : "");
}

}  // namespace

// The four uploads pass their info here unchecked and rely on null being accepted.
Ref<RXSDK::CpUploadInfo> ChannelInnerTools::Convert(const Ref<GameUploadInfo>& info) {
  return QSDK::Convert<RXSDK::CpUploadInfo>(kUpload, info);
}

// The SDK reference is taken once, so it has to be in place before the service is made, and a
// later replacement in RXSDKMgr is not picked up.
ChannelService::ChannelService()
    : qsdk(RXSDK::RXSDKMgr::instance().SDK), receiver_(engine::New<RXSDK::ChannelExtraActions>()) {
  // All three actions are bound before the receiver can be handed over, so the SDK never gets one
  // that is partly filled.
  receiver_->logout = {this, &ChannelService::logoutChannelCallback};
  receiver_->switchAccount = {this, &ChannelService::switchAccountChannelCallback};
  receiver_->exit = {this, &ChannelService::onExitChannelCallback};
}

// This and the three uploads after it differ only in their log line and the client call they make.
// They take no callback and return nothing, so the game learns no outcome from them.
void ChannelService::EnterGameUpload(const Ref<GameUploadInfo>& info) {
  GLog::LogInfo("EnterGameUpload");
  qsdk->EnterGameUpload(ChannelInnerTools::Convert(info));
}

void ChannelService::CreateNewRoleUpload(const Ref<GameUploadInfo>& info) {
  GLog::LogInfo("CreateNewRoleUpload");
  qsdk->CreateNewRoleUpload(ChannelInnerTools::Convert(info));
}

void ChannelService::RoleLevelUpload(const Ref<GameUploadInfo>& info) {
  GLog::LogInfo("RoleLevelUpload");
  qsdk->RoleLevelUpload(ChannelInnerTools::Convert(info));
}

void ChannelService::RoleExitUpload(const Ref<GameUploadInfo>& info) {
  GLog::LogInfo("RoleExitUpload");
  qsdk->RoleExitUpload(ChannelInnerTools::Convert(info));
}

void ChannelService::ExitGame(ChannelExitGameInfoDelegate callback) {
  GLog::LogInfo("ExitGame");
  qsdk->SdkOnExit([callback](const Ref<RXSDK::OnExitResult>& reply) {
    GLog::LogDebug("SdkOnExit result: " + reply->ToString());
    // The info is made for failed replies too, so the callback gets a record next to the result
    // and reads success from the result alone.
    auto info = engine::New<ExitGameInfo>();
    info->HasDialog = reply->hasDialog;
    if (callback) InnerTools::Guard([&] { callback(InnerTools::ConvertToResult(*reply), info); });
  });
}

// Without this call the three channel events stay silent. Handlers can be added before or after
// it, because each report raises the service's own event as it stands at that moment.
void ChannelService::RegisterAccountStatusChangedListener() {
  GLog::LogInfo("RegisterAccountStatusChangedListener");
  qsdk->RegisterAccountStatusChangedListener(receiver_);
}

bool ChannelService::IsApiAvailable(const Text& apiName) {
  // A missing name is logged as empty text, while the SDK call below gets apiName unchanged.
  GLog::LogInfo("IsApiAvailable : " + apiName.value_or(""));
  return qsdk->SDKIsAvailable(apiName);
}

void ChannelService::ChannelGeneralCallback(ChannelGeneralDelegate callback) {
  GLog::LogInfo("ChannelGeneralCallback");
  qsdk->SdkChannelGeneralCallback([callback](const Ref<RXSDK::ChannelGeneralCallbackResult>& reply) {
    GLog::LogDebug("ChannelGeneralCallback result: " + reply->ToString());
    auto general = engine::New<GeneralResult>();
    // ExtraData is a plain string with no state for "none", unlike the Text fields of
    // GameUploadInfo, so PlainText supplies a string here.
    general->ExtraData = PlainText(reply->extraData);
    if (callback) InnerTools::Guard([&] { callback(InnerTools::ConvertToResult(*reply), general); });
  });
}

void ChannelService::ChannelGeneral(const Value& json) {
  // Logs the name of the call but not the JSON it carries.
  GLog::LogInfo("ChannelGeneral");
  qsdk->SdkChannelGeneral(json);
}

void ChannelService::logoutChannelCallback(const Ref<RXSDK::CallbackResult>& result) {
  GLog::LogInfo(Reported("LogoutChannel in IChannelExtraCallbackCenter, result: ", result.Get()));
  // A null report is raised as a default Result, so handlers can read the object without a null
  // check.
  InnerTools::Raise(logoutChannelEvent, result ? InnerTools::ConvertToResult(*result) : engine::New<Result>());
}

void ChannelService::switchAccountChannelCallback(const Ref<RXSDK::LoginResultRet>& result) {
  GLog::LogInfo(Reported("SwitchAccountChannel in IChannelExtraCallbackCenter, result: ", result.Get()));
  auto login = engine::New<LoginResult>();
  // With a null report the token and account keep their defaults and the event is still raised. A
  // handler should look at the contents and not take the event itself as a completed switch.
  if (result) {
    login->Token = result->token;
    login->AccountInfo = AccountInnerTools::Convert(result);
  }
  InnerTools::Raise(switchAccountChannelEvent, login);
}

void ChannelService::onExitChannelCallback(const Ref<RXSDK::ExitResult>& result) {
  GLog::LogInfo(Reported("ExitChannel in IChannelExtraCallbackCenter, result: ", result.Get()));
  auto exit = engine::New<ExitResult>();
  // True only when a report exists and its isExit is set. The report's code plays no part: a
  // failed report with isExit set still gives true, and a null one gives false.
  exit->IsExit = result && result->isExit;
  InnerTools::Raise(exitChannelEvent, exit);
}

// The fields up to Costs are lists and those from Type on are single texts, so RoleIds and RoleId
// are separate fields with separate types.
void GameUploadInfo::Reflect(engine::Class<GameUploadInfo>& type) {
  type.Field("BalanceIds", &GameUploadInfo::BalanceIds)
      .Field("BalanceNames", &GameUploadInfo::BalanceNames)
      .Field("BalanceNums", &GameUploadInfo::BalanceNums)
      .Field("RoleIds", &GameUploadInfo::RoleIds)
      .Field("Intimacys", &GameUploadInfo::Intimacys)
      .Field("NexusIds", &GameUploadInfo::NexusIds)
      .Field("NexusNames", &GameUploadInfo::NexusNames)
      .Field("ListIds", &GameUploadInfo::ListIds)
      .Field("ListNames", &GameUploadInfo::ListNames)
      .Field("Nums", &GameUploadInfo::Nums)
      .Field("Coins", &GameUploadInfo::Coins)
      .Field("Costs", &GameUploadInfo::Costs)
      .Field("Type", &GameUploadInfo::Type)
      .Field("ZoneId", &GameUploadInfo::ZoneId)
      .Field("ZoneName", &GameUploadInfo::ZoneName)
      .Field("RoleId", &GameUploadInfo::RoleId)
      .Field("RoleName", &GameUploadInfo::RoleName)
      .Field("ProfessionId", &GameUploadInfo::ProfessionId)
      .Field("Profession", &GameUploadInfo::Profession)
      .Field("Gender", &GameUploadInfo::Gender)
      .Field("ProfessionRoleId", &GameUploadInfo::ProfessionRoleId)
      .Field("ProfessionRoleName", &GameUploadInfo::ProfessionRoleName)
      .Field("RoleLevel", &GameUploadInfo::RoleLevel)
      .Field("Power", &GameUploadInfo::Power)
      .Field("Vip", &GameUploadInfo::Vip)
      .Field("Balance", &GameUploadInfo::Balance)
      .Field("PartyId", &GameUploadInfo::PartyId)
      .Field("PartyName", &GameUploadInfo::PartyName)
      .Field("PartyRoleId", &GameUploadInfo::PartyRoleId)
      .Field("PartyRoleName", &GameUploadInfo::PartyRoleName)
      .Field("FriendList", &GameUploadInfo::FriendList)
      .Field("Ranking", &GameUploadInfo::Ranking)
      .Field("Chapter", &GameUploadInfo::Chapter)
      .Field("ServerId", &GameUploadInfo::ServerId)
      .Field("ServerName", &GameUploadInfo::ServerName);
}

void ExitGameInfo::Reflect(engine::Class<ExitGameInfo>& type) { type.Field("HasDialog", &ExitGameInfo::HasDialog); }
void ExitResult::Reflect(engine::Class<ExitResult>& type) { type.Field("IsExit", &ExitResult::IsExit); }
void GeneralResult::Reflect(engine::Class<GeneralResult>& type) { type.Field("ExtraData", &GeneralResult::ExtraData); }

// The events are exposed as properties whose accessors return references, so a handler added
// through them lands in the service's own event.
void IChannelService::Reflect(engine::Class<IChannelService>& type) {
  type.Property("LogoutChannelEvent", &IChannelService::LogoutChannelEvent)
      .Property("SwitchAccountChannelEvent", &IChannelService::SwitchAccountChannelEvent)
      .Property("ExitChannelEvent", &IChannelService::ExitChannelEvent)
      .Method("EnterGameUpload", &IChannelService::EnterGameUpload)
      .Method("CreateNewRoleUpload", &IChannelService::CreateNewRoleUpload)
      .Method("RoleLevelUpload", &IChannelService::RoleLevelUpload)
      .Method("RoleExitUpload", &IChannelService::RoleExitUpload)
      .Method("ExitGame", &IChannelService::ExitGame)
      .Method("RegisterAccountStatusChangedListener", &IChannelService::RegisterAccountStatusChangedListener)
      .Method("IsApiAvailable", &IChannelService::IsApiAvailable)
      .Method("ChannelGeneralCallback", &IChannelService::ChannelGeneralCallback)
      .Method("ChannelGeneral", &IChannelService::ChannelGeneral);
}

// The three report callbacks are listed on this class because the interface does not have them.
void ChannelService::Reflect(engine::Class<ChannelService>& type) {
  type.Field("qsdk", &ChannelService::qsdk)
      .Method("logoutChannelCallback", &ChannelService::logoutChannelCallback)
      .Method("switchAccountChannelCallback", &ChannelService::switchAccountChannelCallback)
      .Method("onExitChannelCallback", &ChannelService::onExitChannelCallback);
}

void RegisterChannelTypes() {
  engine::Register<IChannelService, IService>("QSDK.IChannelService").Interface();
  engine::Register<GameUploadInfo, engine::Record>("QSDK.GameUploadInfo");
  engine::Register<ExitGameInfo, engine::Record>("QSDK.ExitGameInfo");
  engine::Register<ExitResult, engine::Record>("QSDK.ExitResult");
  engine::Register<GeneralResult, engine::Record>("QSDK.GeneralResult");
  engine::Register<ChannelInnerTools>("QSDK.ChannelInnerTools").Static("Convert", &ChannelInnerTools::Convert);
  engine::Register<ChannelService, IChannelService>("QSDK.ChannelService");
}

}  // namespace QSDK
