/*
 * Carries analytics calls from the scripts to the DSDK facade. Reflect binds each script name to a
 * method of the one object that Instance returns. Calls with few arguments are forwarded as they
 * are, while the others first fill a record, where SetText skips unset texts and the numbers are
 * written as given. Mission and FunCode hold the record building that several operations share.
 * This class keeps no state of its own between calls; whether the SDK is ready is asked of
 * DrumoSDK.
 */
#include "platform/DrumoSdkHelper.h"

#include "analytics/DSDK.h"
#include "engine/base/Environment.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

using namespace drumosdk;

namespace {

/// Unset texts stay unset, as the SDK's records tell none from empty.
template <class Record>
void SetText(Record& record, void (Record::*setter)(std::string), const engine::OptionalText& text) {
  // The setter takes a plain string, so an unset text can't be passed on; skipping the call leaves
  // the field as the record's constructor made it.
  if (text) (record.*setter)(*text);
}

// Shared by the begin, success and fail reports, so that the three describe a mission alike. With
// id "7", no name, tim 2 and power 900, the id, the times and the power are set and the name is
// left untouched.
MissionInfo Mission(const engine::OptionalText& id, const engine::OptionalText& name, int32_t tim, int32_t power) {
  MissionInfo mission;
  SetText(mission, &MissionInfo::SetMissionId, id);
  SetText(mission, &MissionInfo::SetMissionName, name);
  mission.SetDoMissionTimes(tim);
  mission.SetRoleCurrentPower(power);
  return mission;
}

// Shared by the private and public code reports. All four arguments have the same type, so the
// compiler won't notice two of them swapped; keep the order code, desc, type, batch at both
// callers.
FunCodeInfo FunCode(const engine::OptionalText& code, const engine::OptionalText& desc,
                    const engine::OptionalText& type, const engine::OptionalText& batch) {
  FunCodeInfo info;
  SetText(info, &FunCodeInfo::SetCode, code);
  SetText(info, &FunCodeInfo::SetCodeDesc, desc);
  SetText(info, &FunCodeInfo::SetCodeType, type);
  SetText(info, &FunCodeInfo::SetBatchId, batch);
  return info;
}

}  // namespace

// The strings are the names scripts look up, so a C++ method can be renamed freely but its string
// can't without changing the scripts. Scripts can't construct the class and reach its methods
// through the "Instance" property.
void DrumoSdkHelper::Reflect(engine::Class<DrumoSdkHelper>& type) {
  type.NotConstructible()
      .StaticProperty("Instance", &DrumoSdkHelper::Instance)
      .Method("InitSDK", &DrumoSdkHelper::InitSDK)
      .Method("OnDeviceConnect", &DrumoSdkHelper::OnDeviceConnect)
      .Method("OnGameLoadResource", &DrumoSdkHelper::OnGameLoadResource)
      .Method("OnGameLoadConfig", &DrumoSdkHelper::OnGameLoadConfig)
      .Method("OnAccountLogin", &DrumoSdkHelper::OnAccountLogin)
      .Method("OnAccountLogout", &DrumoSdkHelper::OnAccountLogout)
      .Method("OnRoleLogin", &DrumoSdkHelper::OnRoleLogin)
      .Method("OnRoleLevelUp", &DrumoSdkHelper::OnRoleLevelUp)
      .Method("OnRoleLogout", &DrumoSdkHelper::OnRoleLogout)
      .Method("OnPause", &DrumoSdkHelper::OnPause)
      .Method("OnResume", &DrumoSdkHelper::OnResume)
      .Method("OnPayFinish", &DrumoSdkHelper::OnPayFinish)
      .Method("OnVirtualCurrencyGainForPurchased", &DrumoSdkHelper::OnVirtualCurrencyGainForPurchased)
      .Method("OnVirtualCurrencyGain", &DrumoSdkHelper::OnVirtualCurrencyGain)
      .Method("OnVirtualCurrencyConsume", &DrumoSdkHelper::OnVirtualCurrencyConsume)
      .Method("OnPrivateFunCodeUse", &DrumoSdkHelper::OnPrivateFunCodeUse)
      .Method("OnPublicFunCodeUse", &DrumoSdkHelper::OnPublicFunCodeUse)
      .Method("OnMissionBegin", &DrumoSdkHelper::OnMissionBegin)
      .Method("OnMissionSucess", &DrumoSdkHelper::OnMissionSucess)
      .Method("OnMissionFail", &DrumoSdkHelper::OnMissionFail);
}

DrumoSdkHelper& DrumoSdkHelper::Instance() { return engine::Singleton<DrumoSdkHelper>(); }

void DrumoSdkHelper::InitSDK(const OptionalText& appId, const OptionalText& verson, const OptionalText& channel) {
  // The environment is built first because the config takes it in its constructor; the three texts
  // are then assigned directly, without SetText, so an unset one is handed to the config as it is.
  DrumoSDKConfig config(
      std::make_shared<DrumoSDKEnvironment>(engine::Environment::Current().persistentFolder, "Android"));
  config.AppId = appId;
  config.AppVersion = verson;
  config.Channel = channel;
  // Must be read before InitDrumoSDK, since afterwards an SDK that was already running can't be
  // told from one just started. False before and false after sends no device report; true at
  // either moment sends one.
  const bool wasInited = DrumoSDK::IsInited();
  DSDK::InitDrumoSDK(config);
  // A first initialisation that failed has said why once; a device report would only repeat it.
  if (wasInited || DrumoSDK::IsInited()) DSDK::OnDeviceConnect();
}

void DrumoSdkHelper::OnDeviceConnect() { DSDK::OnDeviceConnect(); }
void DrumoSdkHelper::OnGameLoadResource() { DSDK::OnGameLoadResource(); }
void DrumoSdkHelper::OnGameLoadConfig() { DSDK::OnGameLoadConfig(); }
// An unset account id is passed on unchanged, which leaves its handling to the facade.
void DrumoSdkHelper::OnAccountLogin(const OptionalText& accountId) { DSDK::OnAccountLogin(accountId); }
void DrumoSdkHelper::OnAccountLogout() { DSDK::OnAccountLogout(); }

void DrumoSdkHelper::OnRoleLogin(const OptionalText& Id, const OptionalText& Name, const OptionalText& Type, int32_t lv,
                                 const OptionalText& serverId, const OptionalText& serverName,
                                 const OptionalText& gender) {
  // The role is handed over as a shared pointer, so the facade can keep it after this method
  // returns. The records of the other operations are locals passed by address.
  auto role = std::make_shared<RoleInfo>();
  SetText(*role, &RoleInfo::SetRoleId, Id);
  role->SetRoleLevel(lv);
  SetText(*role, &RoleInfo::SetRoleType, Type);
  SetText(*role, &RoleInfo::SetRoleName, Name);
  SetText(*role, &RoleInfo::SetServerId, serverId);
  SetText(*role, &RoleInfo::SetServerName, serverName);
  SetText(*role, &RoleInfo::SetGender, gender);
  DSDK::OnRoleLogin(role);
}

void DrumoSdkHelper::OnRoleLevelUp(int32_t lv) { DSDK::OnRoleLevelUp(lv); }
void DrumoSdkHelper::OnRoleLogout() { DSDK::OnRoleLogout(); }
void DrumoSdkHelper::OnPause() { DSDK::OnPause(); }
void DrumoSdkHelper::OnResume() { DSDK::OnResume(); }

// The record is a local, so the pointer given to the facade is good only until this method
// returns. The amount is set even when it is 0, while an unset currency or trade number leaves its
// field alone.
void DrumoSdkHelper::OnPayFinish(const OptionalText& currency, int32_t money, const OptionalText& gameTradeNo) {
  PayInfo pay;
  SetText(pay, &PayInfo::SetCurrency, currency);
  pay.SetMoney(money);
  SetText(pay, &PayInfo::SetGameTradeNo, gameTradeNo);
  DSDK::OnPayFinish(&pay);
}

// The trade number travels beside the record as an argument of its own, so it bypasses SetText and
// an unset one reaches the facade as unset.
void DrumoSdkHelper::OnVirtualCurrencyGainForPurchased(int32_t amount, const OptionalText& type, int32_t total,
                                                       const OptionalText& trade_no) {
  VirtualCurrencyInfo info;
  info.SetAmount(amount);
  SetText(info, &VirtualCurrencyInfo::SetVirtualCurrencyType, type);
  info.SetVirtualCurrencyTotal(total);
  DSDK::OnVirtualCurrencyGainForPurchased(&info, trade_no);
}

void DrumoSdkHelper::OnVirtualCurrencyGain() {
  VirtualCurrencyGainInfo info;
  info.SetAmount(25);
  info.SetVirtualCurrencyTotal(100);
  info.SetVirtualCurrencyType("钻石");
  info.SetGainChannel("渠道");
  info.SetGainChannelType("渠道类型");
  DSDK::OnVirtualCurrencyGain(&info);
}

void DrumoSdkHelper::OnVirtualCurrencyConsume() {
  VirtualCurrencyConsumeInfo info;
  info.SetAmount(25);
  info.SetVirtualCurrencyType("元宝");
  info.SetVirtualCurrencyTotal(100);
  info.SetItemName("超级无敌披风");
  info.SetItmeNum(1);
  info.SetItemType("防御装备");
  DSDK::OnVirtualCurrencyConsume(&info);
}

void DrumoSdkHelper::OnPrivateFunCodeUse(const OptionalText& code, const OptionalText& desc, const OptionalText& type,
                                         const OptionalText& batch) {
  FunCodeInfo info = FunCode(code, desc, type, batch);
  // This report is called on a temporary DSDK object, which lives until the end of the statement,
  // as does the one in OnPublicFunCodeUse; the other reports are called on the class.
  DSDK().OnPrivateFunCodeUse(&info);
}

void DrumoSdkHelper::OnPublicFunCodeUse(const OptionalText& code, const OptionalText& desc, const OptionalText& type,
                                        const OptionalText& batch) {
  FunCodeInfo info = FunCode(code, desc, type, batch);
  DSDK().onPublicFunCodeUse(&info);
}

void DrumoSdkHelper::OnMissionBegin(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power) {
  MissionInfo mission = Mission(id, name, tim, power);
  DSDK::OnMissionBegin(&mission);
}

// The misspelling ends here: the facade's method is OnMissionSuccess, and the record is the same
// one that the begin and fail reports build.
void DrumoSdkHelper::OnMissionSucess(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power) {
  MissionInfo mission = Mission(id, name, tim, power);
  DSDK::OnMissionSuccess(&mission);
}

void DrumoSdkHelper::OnMissionFail(const OptionalText& id, const OptionalText& name, int32_t tim, int32_t power) {
  MissionInfo mission = Mission(id, name, tim, power);
  DSDK::OnMissionFail(&mission);
}

// These are static functions, so scripts call them on the class without an instance. The bindings
// let such calls still find a function, though the bodies are empty.
void StatisticsHelper::Reflect(engine::Class<StatisticsHelper>& type) {
  type.NotConstructible()
      .Static("Init", &StatisticsHelper::Init)
      .Static("onCreateRoleToBi", &StatisticsHelper::onCreateRoleToBi)
      .Static("onUserLevelChangeToBi", &StatisticsHelper::onUserLevelChangeToBi)
      .Static("onEnterGameToBi", &StatisticsHelper::onEnterGameToBi)
      .Static("payBeginToBi", &StatisticsHelper::payBeginToBi)
      .Static("paySuccessToBi", &StatisticsHelper::paySuccessToBi)
      .Static("logToBI", &StatisticsHelper::logToBI)
      .Static("logToBIByEvent", &StatisticsHelper::logToBIByEvent);
}
