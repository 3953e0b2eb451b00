/*
 * Holds the core that turns the game's calls into attribute maps and sends them down a chain of
 * senders. InitDrumoSDK builds the chain and publishes the core, and Instance hands it out from
 * then on. Typed reports go through SendRecord, which adds type, keys and role, and Send, which
 * copies the result; the chain's first links then add id, time, account and session. The role and
 * account are shared between threads under one mutex, while the mission timers have none. Shutdown
 * takes the chain apart in a fixed order so that undelivered messages can still be stored.
 */
#include "analytics/DrumoSDK.h"

#include <atomic>
#include <cmath>

#include "analytics/BatchMessageSender.h"
#include "analytics/HttpMessageSender.h"
#include "analytics/JsonUtil.h"
#include "analytics/Log.h"
#include "analytics/QuietableResendableMessageSender.h"
#include "engine/base/Clock.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Singleton.h"

namespace drumosdk {
namespace {

/// The SDK's state for the life of a client. Its end is the SDK's orderly quit.
struct SdkSlot {
  // What the workers use outlives the core, whose workers run until it has joined them.
  SdkSlot() {
    Log::Logger();
    JsonUtil::ToJsoner();
  }
  // Runs while both members are still whole; they are destroyed only after this body. The core's
  // own destructor calls Shutdown again, so it has to bear a second call.
  ~SdkSlot() {
    if (instance) instance->Shutdown();
  }

  std::mutex _lock;
  std::unique_ptr<DrumoSDK> instance;
  // Set once the core is fully wired, so IsInited and Instance can read it without the lock.
  std::atomic<DrumoSDK*> ready{nullptr};
};

}  // namespace

// Turns seconds into rounded milliseconds: 12.3456 s becomes 12346.
int64_t DrumoSDKTimmer::GetTimeStamp() { return std::llround(engine::Clock::Steady() * 1000.0); }

// On a running watch the time so far is banked first, so nothing is lost: started at 1000 and
// resumed at 1500, it holds 500 and counts on from 1500.
int64_t DrumoSDKTimmer::resume() {
  if (running) pause();
  start = GetTimeStamp();
  running = true;
  return result;
}

int64_t DrumoSDKTimmer::pause() {
  if (!running) return result;
  result += GetTimeStamp() - start;
  start = 0;
  running = false;
  return result;
}

int64_t DrumoSDKTimmer::begin() {
  init();
  resume();
  return 0;
}

// Returns the total and clears it, so the watch can be used again.
int64_t DrumoSDKTimmer::end() {
  pause();
  return std::exchange(result, 0);
}

void DrumoSDK::InitDrumoSDK(const DrumoSDKConfig& config) {
  SdkSlot& slot = engine::Singleton<SdkSlot>();
  const std::lock_guard lock(slot._lock);
  if (slot.instance) {
    engine::Fail("this method can only call one time. you can use DrumoSDK.Instance to get IDrumoSDK instance.");
  }
  auto sdk = std::make_unique<DrumoSDK>();
  // Wired before it is put in the slot: if a setting is missing and this throws, the slot stays
  // empty and a later call can try again.
  InitMessageSender(*sdk, config);
  slot.instance = std::move(sdk);
  slot.ready = slot.instance.get();
}

bool DrumoSDK::IsInited() { return engine::Singleton<SdkSlot>().ready != nullptr; }

IDrumoSDK& DrumoSDK::Instance() {
  DrumoSDK* sdk = engine::Singleton<SdkSlot>().ready;
  if (!sdk) engine::Fail("you must call DrumoSDK.InitDrumoSDK() first before use it.");
  return *sdk;
}

std::string DrumoSDK::BuildKey(std::string_view appId, std::string_view salt) {
  return engine::ToHex(engine::Digest::Of(engine::Digest::Md5, std::string(appId) + std::string(salt)));
}

void DrumoSDK::InitMessageSender(DrumoSDK& sdk, const DrumoSDKConfig& config) {
  if (config.DataUrl.empty()) engine::Fail("the setting analyticsUrl is missing, so nothing can be sent");
  if (config.Salt.empty()) engine::Fail("the setting analyticsSalt is missing, so nothing can be signed");
  const std::string storeDir = config.MessageStoreDir();
  const std::string url = config.DataUrl + "/bisdk/batchpush?appId=" + *config.AppId;
  // Built from the far end, as each link takes the next one. A message travels the other way:
  // proxy, common attributes, batch, resend, adaptor, encrypt, sign, HTTP.
  auto simple = std::make_shared<SimpleHttpMessageSender>(config.HttpTimeoutSeconds);
  const std::string key = BuildKey(*config.AppId, config.Salt);
  auto sign = std::make_shared<SignHttpMessageSender>(simple, std::make_shared<HmacSha1Signer>(key));
  auto encrypt = std::make_shared<EncryptHttpMessageSender>(sign, std::make_shared<DefaultMessageEncryptor>(key));
  auto adaptor = std::make_shared<AdaptorHttpMessageSender>(url, encrypt);
  auto resend = std::make_shared<QuietableResendableMessageSender>(
      adaptor, storeDir, config.CheckIsQuietIntervalSeconds, config.MaxMsgCountInFile);
  auto builder = std::make_shared<BatchMessageBuilder>(sdk.version_, config);
  auto batch = std::make_shared<BatchMessageSender>(resend, builder, config.BatchSize, config.SendIntervalSeconds,
                                                    config.CheckSendIntervalSeconds, config.MaxMsgCountInBuffer);
  // Placed ahead of the batching queue, so id, time, account and role are those of the moment of
  // the report, not of the sending. It refers back to `sdk`, which owns the chain.
  auto common = std::make_shared<AttachCommonAttributesSender>(batch, sdk);
  sdk.messageSender_ = std::make_shared<QuietableProxyMessageSender>(
      common, std::vector<std::shared_ptr<IQuietableMessageSender>>{resend});
  sdk.batchSender_ = batch;
  sdk.resendSender_ = resend;
  sdk.httpSender_ = simple;
}

DrumoSDK::DrumoSDK() : heartbeat_(*this) {}

DrumoSDK::~DrumoSDK() { Shutdown(); }

// The order matters. The heartbeat stops first because it feeds the chain; both workers are asked
// to stop and the HTTP link is closed before anything is waited for, so a post in flight does not
// hold up the quit. The batch sender's leftovers go into the resend sender, which is therefore
// closed last.
void DrumoSDK::Shutdown() {
  heartbeat_.Stop();
  // Null when initialisation failed before the chain was complete.
  if (!batchSender_) return;
  batchSender_->RequestStop();
  resendSender_->RequestStop();
  httpSender_->Close();
  batchSender_->Close([this](const Value& batch) { resendSender_->saveForResend(batch); });
  resendSender_->Close();
}

std::shared_ptr<RoleInfo> DrumoSDK::Role() const {
  const std::lock_guard lock(mutex_);
  return role_;
}

// The role is copied under the lock and written after it, so the heartbeat is not called with the
// mutex held. Its attributes go in last and replace fields of the same name.
void DrumoSDK::PutAccountAndRole(const Value& message) const {
  Value role;
  {
    const std::lock_guard lock(mutex_);
    if (accountId_ && !accountId_->empty()) message.Set("accountId", *accountId_);
    if (role_) role = role_->Attributes().DeepCopy();
  }
  if (const OptionalText session = heartbeat_.getSessionId(); session && !session->empty()) {
    message.Set("onlineSessionId", *session);
  }
  if (!role.IsNull()) {
    for (const auto& [key, value] : role.AsMap()) message.Set(key, value);
  }
}

void DrumoSDK::CopyRole(BaseInfo& record) const {
  const std::lock_guard lock(mutex_);
  if (role_) record.AddAttributes(role_->Attributes().DeepCopy());
}

// Writes into the caller's record, which keeps these attributes afterwards. An empty `msgType`
// leaves the record's own type, and a null `ext` leaves its ext alone.
void DrumoSDK::SendRecord(BaseInfo& record, std::string_view msgType,
                          std::initializer_list<std::pair<std::string_view, Value>> keys, const Value& ext) {
  if (!msgType.empty()) record.SetAttribute("msgType", msgType);
  for (const auto& [key, value] : keys) record.SetAttribute(key, value);
  CopyRole(record);
  if (!ext.IsNull()) record.SetExt(ext);
  Send(&record);
}

void DrumoSDK::Send(const BaseInfo* baseInfo) {
  if (!baseInfo) engine::Fail("the record is none");
  // A deep copy: the caller may change or reuse its record while the worker writes this one out.
  messageSender_->Send(baseInfo->Attributes().DeepCopy());
}

void DrumoSDK::Quiet() { messageSender_->Quiet(); }
void DrumoSDK::EndQuiet() { messageSender_->EndQuiet(); }

void DrumoSDK::OnDeviceConnect() {
  DeviceConnectEvent event;
  SendRecord(event, "");
}

void DrumoSDK::OnAccountLogin(const OptionalText& accountId, const Value& ext) {
  if (!accountId) return;
  {
    // The heartbeat is left as it is: only a role's log-out stops it.
    const std::lock_guard lock(mutex_);
    // Replacing an account drops its role; a first log-in keeps a role that was set before it.
    if (accountId_) role_.reset();
    accountId_ = accountId;
  }
  AccountLoginEvent event;
  if (!ext.IsNull()) event.SetExt(ext);
  Send(&event);
}

void DrumoSDK::OnAccountLogout() {
  const std::lock_guard lock(mutex_);
  role_.reset();
  accountId_.reset();
}

void DrumoSDK::OnRoleLogin(std::shared_ptr<RoleInfo> role, const Value& ext) {
  if (!role) return;
  {
    const std::lock_guard lock(mutex_);
    if (role_) {
      Log::Warn("Role[" + role->RoleId().value_or("") + "] has logined");
      return;
    }
    role_ = role;
  }
  // Started after the role is stored, so a beat finds it, and before the event, which reads the
  // session id from the heartbeat.
  heartbeat_.Start();
  RoleLoginEvent event;
  SendRecord(event, "", {}, ext);
}

void DrumoSDK::OnRoleLogout() {
  {
    const std::lock_guard lock(mutex_);
    if (!role_) return;
  }
  // Called without the lock: the heartbeat's thread takes the mutex when it sends, so waiting for
  // it with the mutex held could block both. The role is cleared afterwards, so a last beat still
  // carries it.
  heartbeat_.Stop();
  const std::lock_guard lock(mutex_);
  role_.reset();
}

void DrumoSDK::OnEvent(const OptionalText& eventId, const OptionalText& eventDesc) {
  if (!eventId || eventId->empty()) return;
  CustomEvent event;
  event.SetEventId(*eventId);
  event.SetAttribute("EventDesc", eventDesc);
  OnEvent(&event);
}

void DrumoSDK::OnEvent(CustomEvent* customEvent) {
  if (customEvent) SendRecord(*customEvent, "");
}

void DrumoSDK::OnRoleLevelUp(int32_t roleLevel, const Value& ext) {
  {
    const std::lock_guard lock(mutex_);
    if (!role_) return;
    role_->SetRoleLevel(roleLevel);
  }
  // An empty record, filled by SendRecord from the role kept, so the new level goes out without
  // the kept record itself being changed further.
  RoleInfo record;
  SendRecord(record, "role.level", {}, ext);
}

void DrumoSDK::OnPayFinish(PayInfo* payInfo) {
  if (payInfo) SendRecord(*payInfo, "role.recharge");
}

void DrumoSDK::OnMissionBegin(MissionInfo* missionInfo) {
  if (!missionInfo) return;
  const OptionalText id = missionInfo->MissionId();
  // A mission already being timed is ignored, so its first start stands and "enter" is not sent
  // twice.
  if (!id || id->empty() || timmers_.contains(*id)) return;
  timmers_[*id].begin();
  SendRecord(*missionInfo, "role.mission", {{"missionFlag", "enter"}});
}

void DrumoSDK::EndMission(MissionInfo* missionInfo, std::string_view result) {
  if (!missionInfo) return;
  const OptionalText id = missionInfo->MissionId();
  if (!id || id->empty()) return;
  const auto found = timmers_.find(*id);
  if (found == timmers_.end()) return;
  const int64_t milliseconds = found->second.end();
  // Removed before sending, so a second end for this id is ignored and the mission can begin anew.
  // The duration is cut to whole seconds: 12999 ms is sent as 12.
  timmers_.erase(found);
  SendRecord(*missionInfo, "role.mission", {{"missionFlag", result}, {"missionDuration", milliseconds / 1000}});
}

void DrumoSDK::OnVirtualCurrencyGain(VirtualCurrencyGainInfo* virtualCurrencyGainInfo) {
  if (virtualCurrencyGainInfo) SendRecord(*virtualCurrencyGainInfo, "virtualcurrency.reward");
}

void DrumoSDK::OnVirtualCurrencyGainForPurchased(VirtualCurrencyInfo* virtualCurrencyInfo,
                                                 const OptionalText& tradeNo) {
  if (!virtualCurrencyInfo || !tradeNo || tradeNo->empty()) return;
  SendRecord(*virtualCurrencyInfo, "virtualcurrency.purchase", {{"gameTradeNo", *tradeNo}});
}

void DrumoSDK::OnVirtualCurrencyConsume(VirtualCurrencyConsumeInfo* virtualCurrencyConsumeInfo) {
  if (virtualCurrencyConsumeInfo) SendRecord(*virtualCurrencyConsumeInfo, "virtualcurrency.consume");
}

void DrumoSDK::OnItemGain(ItemGainInfo* itemGainInfo) {
  if (itemGainInfo) SendRecord(*itemGainInfo, "item.change");
}

// Shares its message type with OnItemGain, so only the record's own attributes can tell the two
// apart.
void DrumoSDK::OnItemConsume(ItemConsumeInfo* itemConsumeInfo) {
  if (itemConsumeInfo) SendRecord(*itemConsumeInfo, "item.change");
}

void DrumoSDK::FunCodeUse(FunCodeInfo* funCodeInfo, std::string_view scope) {
  if (funCodeInfo) SendRecord(*funCodeInfo, "funcode.use", {{"funCodeScope", scope}});
}

void AttachCommonAttributesSender::Send(const Value& message) {
  // Writes into the message itself; records sent by the core arrive as deep copies, so the
  // caller's record doesn't get these fields.
  putCommonAttributes(message);
  messageSender_->Send(message);
}

void AttachCommonAttributesSender::putCommonAttributes(const Value& message) {
  if (!message.IsMap()) engine::Fail("a message must be an attribute map");
  message.Set("msgId", engine::NewUuid());
  message.Set("timestamp", LocalTimestamp());
  sdk_.PutAccountAndRole(message);
}

}  // namespace drumosdk
