#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace drumosdk {

using engine::Value;
using OptionalText = std::optional<std::string>;

/// An analytics message in the making: an attribute map that keeps its keys in the order in which they were first
/// set. A copy shares nothing with its original.
class BaseInfo {
 public:
  BaseInfo() = default;
  BaseInfo(const BaseInfo& other) : attributes(other.attributes.DeepCopy()) {}
  BaseInfo& operator=(const BaseInfo& other);

  /// The map itself: changing it changes the record.
  const Value& Attributes() const { return attributes; }
  /// Null when the key is absent.
  Value GetAttribute(std::string_view key) const;
  void SetAttribute(std::string_view key, Value value);
  /// Copies every pair, replacing values of keys already present. A null map is ignored.
  void AddAttributes(const Value& map);

  Value Ext() const { return GetAttribute("ext"); }
  void SetExt(Value ext) { SetAttribute("ext", std::move(ext)); }

 protected:
  OptionalText Text(std::string_view key) const;
  /// These need the attribute to have been set.
  int32_t Int(std::string_view key) const { return GetAttribute(key).AsInt(); }
  double Number(std::string_view key) const { return GetAttribute(key).AsDouble(); }

 private:
  Value attributes = Value::Map();
};

/// A record that names its message type at construction.
class BaseEvent : public BaseInfo {
 public:
  explicit BaseEvent(std::string_view msgType) { SetAttribute("msgType", msgType); }
};

class AccountLoginEvent : public BaseEvent {
 public:
  AccountLoginEvent() : BaseEvent("account.login") { SetAttribute("loginFlag", "login"); }
};

class RoleLoginEvent : public BaseEvent {
 public:
  RoleLoginEvent() : BaseEvent("role.login") { SetAttribute("loginFlag", "login"); }
};

class DeviceConnectEvent : public BaseEvent {
 public:
  DeviceConnectEvent() : BaseEvent("device.connect") {}
};

class HeartbeatEvent : public BaseEvent {
 public:
  HeartbeatEvent() : BaseEvent("device.heartbeat") {}
};

class CustomEvent : public BaseEvent {
 public:
  CustomEvent() : BaseEvent("custom.event") { SetAttribute("EventBody", Value::Map()); }

  OptionalText EventId() const { return Text("EventId"); }
  void SetEventId(std::string value) { SetAttribute("EventId", std::move(value)); }
  OptionalText EventDesc() const { return Text("EventDesc"); }
  void SetEventDesc(std::string value) { SetAttribute("EventDesc", std::move(value)); }
  /// Live: what is added to it goes out with the event.
  Value EventBody() const { return GetAttribute("EventBody"); }
};

/// The logged-in role. The mixed case of its keys is what the server reads.
class RoleInfo : public BaseInfo {
 public:
  OptionalText RoleId() const { return Text("RoleId"); }
  void SetRoleId(std::string value) { SetAttribute("RoleId", std::move(value)); }
  OptionalText RoleType() const { return Text("roleType"); }
  void SetRoleType(std::string value) { SetAttribute("roleType", std::move(value)); }
  int32_t RoleLevel() const { return Int("RoleLevel"); }
  void SetRoleLevel(int32_t value) { SetAttribute("RoleLevel", value); }
  int32_t RoleVipLevel() const { return Int("roleVipLevel"); }
  void SetRoleVipLevel(int32_t value) { SetAttribute("roleVipLevel", value); }
  OptionalText ServerId() const { return Text("serverId"); }
  void SetServerId(std::string value) { SetAttribute("serverId", std::move(value)); }
  OptionalText ZoneId() const { return Text("zoneId"); }
  void SetZoneId(std::string value) { SetAttribute("zoneId", std::move(value)); }
  OptionalText RoleName() const { return Text("RoleName"); }
  void SetRoleName(std::string value) { SetAttribute("RoleName", std::move(value)); }
  OptionalText ServerName() const { return Text("ServerName"); }
  void SetServerName(std::string value) { SetAttribute("ServerName", std::move(value)); }
  OptionalText ZoneName() const { return Text("zoneName"); }
  void SetZoneName(std::string value) { SetAttribute("zoneName", std::move(value)); }
  OptionalText PartyName() const { return Text("partyName"); }
  void SetPartyName(std::string value) { SetAttribute("partyName", std::move(value)); }
  OptionalText Gender() const { return Text("gender"); }
  void SetGender(std::string value) { SetAttribute("gender", std::move(value)); }
};

class PayInfo : public BaseInfo {
 public:
  OptionalText Currency() const { return Text("currency"); }
  void SetCurrency(std::string value) { SetAttribute("currency", std::move(value)); }
  int32_t Money() const { return Int("money"); }
  void SetMoney(int32_t value) { SetAttribute("money", value); }
  OptionalText GameTradeNo() const { return Text("gameTradeNo"); }
  void SetGameTradeNo(std::string value) { SetAttribute("gameTradeNo", std::move(value)); }
};

class MissionInfo : public BaseInfo {
 public:
  OptionalText MissionId() const { return Text("missionId"); }
  void SetMissionId(std::string value) { SetAttribute("missionId", std::move(value)); }
  OptionalText MissionName() const { return Text("missionName"); }
  void SetMissionName(std::string value) { SetAttribute("missionName", std::move(value)); }
  int32_t DoMissionTimes() const { return Int("doMissionTimes"); }
  void SetDoMissionTimes(int32_t value) { SetAttribute("doMissionTimes", value); }
  int32_t RoleCurrentPower() const { return Int("roleCurrentPower"); }
  void SetRoleCurrentPower(int32_t value) { SetAttribute("roleCurrentPower", value); }
};

class FunCodeInfo : public BaseInfo {
 public:
  OptionalText Code() const { return Text("code"); }
  void SetCode(std::string value) { SetAttribute("code", std::move(value)); }
  OptionalText CodeDesc() const { return Text("codeDesc"); }
  void SetCodeDesc(std::string value) { SetAttribute("codeDesc", std::move(value)); }
  OptionalText CodeType() const { return Text("codeType"); }
  void SetCodeType(std::string value) { SetAttribute("codeType", std::move(value)); }
  OptionalText BatchId() const { return Text("batchId"); }
  void SetBatchId(std::string value) { SetAttribute("batchId", std::move(value)); }
};

class ItemInfo : public BaseInfo {
 public:
  int32_t Amount() const { return Int("amount"); }
  void SetAmount(int32_t value) { SetAttribute("amount", value); }
  OptionalText ItemName() const { return Text("itemName"); }
  void SetItemName(std::string value) { SetAttribute("itemName", std::move(value)); }
  OptionalText ItemType() const { return Text("itemType"); }
  void SetItemType(std::string value) { SetAttribute("itemType", std::move(value)); }
  int32_t ItemTotal() const { return Int("itemTotal"); }
  void SetItemTotal(int32_t value) { SetAttribute("itemTotal", value); }
};

class ItemGainInfo : public ItemInfo {
 public:
  OptionalText GainChannel() const { return Text("gainChannel"); }
  void SetGainChannel(std::string value) { SetAttribute("gainChannel", std::move(value)); }
  OptionalText GainChannelType() const { return Text("gainChannelType"); }
  void SetGainChannelType(std::string value) { SetAttribute("gainChannelType", std::move(value)); }
};

class ItemConsumeInfo : public ItemInfo {
 public:
  OptionalText ConsumeChannel() const { return Text("consumeChannel"); }
  void SetConsumeChannel(std::string value) { SetAttribute("consumeChannel", std::move(value)); }
  OptionalText ConsumeChannelType() const { return Text("consumeChannelType"); }
  void SetConsumeChannelType(std::string value) { SetAttribute("consumeChannelType", std::move(value)); }
};

class VirtualCurrencyInfo : public BaseInfo {
 public:
  double Amount() const { return Number("amount"); }
  void SetAmount(double value) { SetAttribute("amount", value); }
  OptionalText VirtualCurrencyType() const { return Text("virtualCurrencyType"); }
  void SetVirtualCurrencyType(std::string value) { SetAttribute("virtualCurrencyType", std::move(value)); }
  double VirtualCurrencyTotal() const { return Number("virtualCurrencyTotal"); }
  void SetVirtualCurrencyTotal(double value) { SetAttribute("virtualCurrencyTotal", value); }
};

class VirtualCurrencyGainInfo : public VirtualCurrencyInfo {
 public:
  OptionalText GainChannel() const { return Text("gainChannel"); }
  void SetGainChannel(std::string value) { SetAttribute("gainChannel", std::move(value)); }
  OptionalText GainChannelType() const { return Text("gainChannelType"); }
  void SetGainChannelType(std::string value) { SetAttribute("gainChannelType", std::move(value)); }
};

class VirtualCurrencyConsumeInfo : public VirtualCurrencyInfo {
 public:
  /// Spelled as the server reads it.
  int32_t ItmeNum() const { return Int("itmeNum"); }
  void SetItmeNum(int32_t value) { SetAttribute("itmeNum", value); }
  OptionalText ItemName() const { return Text("itemName"); }
  void SetItemName(std::string value) { SetAttribute("itemName", std::move(value)); }
  OptionalText ItemType() const { return Text("itemType"); }
  void SetItemType(std::string value) { SetAttribute("itemType", std::move(value)); }
};

}  // namespace drumosdk
