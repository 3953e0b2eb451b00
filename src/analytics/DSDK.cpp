/*
 * Passes the game's calls to the one analytics core and turns exceptions into log lines, so that a
 * failure in reporting does not reach the game. Apart from initialisation, the operations go
 * through Guard, which looks up the core and runs a small lambda on it. InitDrumoSDK has to
 * succeed first; until then a call ends as a logged failure. No state is kept here: roles,
 * accounts and mission timers live in the core.
 */
#include "analytics/DSDK.h"

#include "analytics/Log.h"

namespace drumosdk {
namespace {

// Instance() is called inside the try because it throws before initialisation; the lambda then
// does not run and the failure is logged under `tag`. The second catch takes whatever is not
// derived from std::exception, for which there is no text to log. `call` runs on the caller's
// thread before Guard returns, which is why the lambdas may capture arguments by reference.
template <class F>
void Guard(const char* tag, F&& call) {
  try {
    call(DrumoSDK::Instance());
  } catch (const std::exception& failure) {
    Log::Error(tag, failure);
  } catch (...) {
    Log::Error(tag, std::string("an unknown failure"));
  }
}

}  // namespace

// Does not use Guard, since Guard asks for the core that this call has yet to create. A second
// initialisation throws in the core and is logged here, and the first core stays in use.
void DSDK::InitDrumoSDK(const DrumoSDKConfig& config) {
  try {
    DrumoSDK::InitDrumoSDK(config);
  } catch (const std::exception& failure) {
    Log::Error("DSDK.InitDrumoSDK()", failure);
  }
}

// The result is carried out through the captured variable, which stays null if Guard catches
// something. Null can also mean that no role is logged in, so a caller can't tell the two apart.
std::shared_ptr<RoleInfo> DSDK::Role() {
  std::shared_ptr<RoleInfo> role;
  Guard("DSDK.Role", [&](IDrumoSDK& sdk) { role = sdk.Role(); });
  return role;
}

void DSDK::OnDeviceConnect() {
  Guard("DSDK.OnDeviceConnect()", [](IDrumoSDK& sdk) { sdk.OnDeviceConnect(); });
}
void DSDK::OnAccountLogin(const OptionalText& accountId) {
  Guard("DSDK.OnAccountLogin()", [&](IDrumoSDK& sdk) { sdk.OnAccountLogin(accountId); });
}
void DSDK::OnAccountLogin(const OptionalText& accountId, const Value& ext) {
  Guard("DSDK.OnAccountLogin()", [&](IDrumoSDK& sdk) { sdk.OnAccountLogin(accountId, ext); });
}
void DSDK::OnAccountLogout() {
  Guard("DSDK.OnAccountLogout()", [](IDrumoSDK& sdk) { sdk.OnAccountLogout(); });
}
// The pointer is moved only when the lambda runs, and the core then shares ownership of the record
// with the caller.
void DSDK::OnRoleLogin(std::shared_ptr<RoleInfo> role) {
  Guard("DSDK.OnRoleLogin()", [&](IDrumoSDK& sdk) { sdk.OnRoleLogin(std::move(role)); });
}
void DSDK::OnRoleLogin(std::shared_ptr<RoleInfo> role, const Value& ext) {
  Guard("DSDK.OnRoleLogin()", [&](IDrumoSDK& sdk) { sdk.OnRoleLogin(std::move(role), ext); });
}
void DSDK::OnRoleLogout() {
  Guard("DSDK.OnRoleLogout()", [](IDrumoSDK& sdk) { sdk.OnRoleLogout(); });
}
void DSDK::OnResume() {
  Guard("DSDK.OnResume()", [](IDrumoSDK& sdk) { sdk.OnResume(); });
}
void DSDK::OnPause() {
  Guard("DSDK.OnPause()", [](IDrumoSDK& sdk) { sdk.OnPause(); });
}
// An event without an id, or with an empty one, is dropped by the core without a log line.
void DSDK::OnEvent(const OptionalText& eventId, const OptionalText& eventDesc) {
  Guard("DSDK.OnEvent()", [&](IDrumoSDK& sdk) { sdk.OnEvent(eventId, eventDesc); });
}
void DSDK::OnEvent(CustomEvent* customEvent) {
  Guard("DSDK.OnEvent()", [&](IDrumoSDK& sdk) { sdk.OnEvent(customEvent); });
}
void DSDK::OnRoleLevelUp(int32_t roleLevel) {
  Guard("DSDK.OnRoleLevelUp()", [&](IDrumoSDK& sdk) { sdk.OnRoleLevelUp(roleLevel); });
}
void DSDK::OnRoleLevelUp(int32_t roleLevel, const Value& ext) {
  Guard("DSDK.OnRoleLevelUp()", [&](IDrumoSDK& sdk) { sdk.OnRoleLevelUp(roleLevel, ext); });
}
void DSDK::OnPayFinish(PayInfo* payInfo) {
  Guard("DSDK.OnPayFinish()", [&](IDrumoSDK& sdk) { sdk.OnPayFinish(payInfo); });
}
void DSDK::OnMissionBegin(MissionInfo* missionInfo) {
  Guard("DSDK.OnMissionBegin()", [&](IDrumoSDK& sdk) { sdk.OnMissionBegin(missionInfo); });
}
void DSDK::OnMissionSuccess(MissionInfo* missionInfo) {
  Guard("DSDK.OnMissionSuccess()", [&](IDrumoSDK& sdk) { sdk.OnMissionSuccess(missionInfo); });
}
void DSDK::OnMissionFail(MissionInfo* missionInfo) {
  Guard("DSDK.OnMissionFail()", [&](IDrumoSDK& sdk) { sdk.OnMissionFail(missionInfo); });
}
void DSDK::OnVirtualCurrencyGain(VirtualCurrencyGainInfo* virtualCurrencyGainInfo) {
  Guard("DSDK.OnVirtualCurrencyGain()", [&](IDrumoSDK& sdk) { sdk.OnVirtualCurrencyGain(virtualCurrencyGainInfo); });
}
void DSDK::OnVirtualCurrencyGainForPurchased(VirtualCurrencyInfo* virtualCurrencyInfo, const OptionalText& tradeNo) {
  Guard("DSDK.OnVirtualCurrencyGainForPurchased()",
        [&](IDrumoSDK& sdk) { sdk.OnVirtualCurrencyGainForPurchased(virtualCurrencyInfo, tradeNo); });
}
void DSDK::OnVirtualCurrencyConsume(VirtualCurrencyConsumeInfo* virtualCurrencyConsumeInfo) {
  Guard("DSDK.OnVirtualCurrencyConsume()",
        [&](IDrumoSDK& sdk) { sdk.OnVirtualCurrencyConsume(virtualCurrencyConsumeInfo); });
}
void DSDK::OnItemGain(ItemGainInfo* itemGainInfo) {
  Guard("DSDK.OnItemGain()", [&](IDrumoSDK& sdk) { sdk.OnItemGain(itemGainInfo); });
}
void DSDK::OnItemConsume(ItemConsumeInfo* itemConsumeInfo) {
  Guard("DSDK.OnItemConsume()", [&](IDrumoSDK& sdk) { sdk.OnItemConsume(itemConsumeInfo); });
}
void DSDK::OnGameLoadResource() {
  Guard("DSDK.OnGameLoadResource()", [](IDrumoSDK& sdk) { sdk.OnGameLoadResource(); });
}
void DSDK::OnGameLoadConfig() {
  Guard("DSDK.OnGameLoadConfig()", [](IDrumoSDK& sdk) { sdk.OnGameLoadConfig(); });
}
void DSDK::OnOpenAnnouncement() {
  Guard("DSDK.OnOpenAnnouncement()", [](IDrumoSDK& sdk) { sdk.OnOpenAnnouncement(); });
}
void DSDK::OnCloseAnnouncement() {
  Guard("DSDK.OnCloseAnnouncement()", [](IDrumoSDK& sdk) { sdk.OnCloseAnnouncement(); });
}
void DSDK::OnNewUserMission() {
  Guard("DSDK.OnNewUserMission()", [](IDrumoSDK& sdk) { sdk.OnNewUserMission(); });
}
// A null record makes the core throw, so it shows up in the log, whereas the operations that take
// a typed record ignore null silently.
void DSDK::Send(const BaseEvent* baseEvent) {
  Guard("DSDK.Send()", [&](IDrumoSDK& sdk) { sdk.Send(baseEvent); });
}
void DSDK::Quiet() {
  Guard("DSDK.Quiet()", [](IDrumoSDK& sdk) { sdk.Quiet(); });
}
void DSDK::EndQuiet() {
  Guard("DSDK.EndQuiet()", [](IDrumoSDK& sdk) { sdk.EndQuiet(); });
}
void DSDK::OnPrivateFunCodeUse(FunCodeInfo* funCodeInfo) {
  Guard("DSDK.OnPrivateFunCodeUse()", [&](IDrumoSDK& sdk) { sdk.OnPrivateFunCodeUse(funCodeInfo); });
}
void DSDK::onPublicFunCodeUse(FunCodeInfo* funCodeInfo) {
  Guard("DSDK.onPublicFunCodeUse()", [&](IDrumoSDK& sdk) { sdk.OnPublicFunCodeUse(funCodeInfo); });
}

}  // namespace drumosdk
