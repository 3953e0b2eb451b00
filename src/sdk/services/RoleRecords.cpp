/*
 * Converts tags, servers, zones and roles between the client layer's models and the QSDK records,
 * and lists the records' fields for reflection. Each Conversion constant describes one pair of
 * types: target first, then source, with renamed fields, nested conversions and an optional last
 * step. They build on one another, zone on server and server on tag, so their order here matters.
 * The Convert overloads apply them to whole lists or to one server.
 */
#include "sdk/services/RoleRecords.h"

#include "sdk/client/Records.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/RoleService.h"

namespace QSDK {
namespace {

using engine::Value;

constexpr Conversion kTag = Converts<ServerTag, RXSDK::RXServerTagModel>();
// Nested conversions are held by address, so they must be constants with static storage, as those
// at namespace level are.
constexpr const Conversion* kServerNested[] = {&kTag};
// The target's field comes first, then the source's: ServerStatus is filled from the model's
// opStatus. The table for the other way has the pair reversed.
constexpr Rename kServerRenames[] = {{"ServerStatus", "opStatus"}};
constexpr Conversion kServer =
    Converts<ServerInfo, RXSDK::RXServerModel>(kServerRenames, kServerNested, [](const Value& fields) {
      // The step uses the target's names, so it sees fields that are already renamed. An opStatus
      // of 7 is found here as ServerStatus 7 and becomes None.
      Conversion::Map(fields, "ServerType", &RoleInnerTools::ConvertServerType);
      Conversion::Map(fields, "ServerStatus", &RoleInnerTools::ConvertOpStatus);
      Conversion::Map(fields, "OnlineLoad", &RoleInnerTools::ConvertOnlineLoad);
    });
// Servers inside a zone pass through kServer, so their numbers are clamped just like those of a
// single server.
constexpr const Conversion* kZoneNested[] = {&kServer};
constexpr Conversion kZone = Converts<ZoneInfo, RXSDK::RXZoneModel>({}, kZoneNested);
constexpr Rename kRoleRenames[] = {{"ExtraInfo", "extra"}};
// RoleInfo has no enumerations and no nested records, so a rename is enough.
constexpr Conversion kRole = Converts<RoleInfo, RXSDK::RXRoleModel>(kRoleRenames);

// The other way, for a ping: every field copied, nothing clamped.
constexpr Conversion kTagModel = Converts<RXSDK::RXServerTagModel, ServerTag>();
constexpr const Conversion* kServerModelNested[] = {&kTagModel};
constexpr Rename kServerModelRenames[] = {{"opStatus", "ServerStatus"}};
// What was clamped on the way in does not come back: a server type of 9 became None and is sent as
// 0, and an online load of 0 became Auto and is sent as 9.
constexpr Conversion kServerModel = Converts<RXSDK::RXServerModel, ServerInfo>(kServerModelRenames, kServerModelNested);

}  // namespace

// The range is checked before the cast, because a cast of 5 would give a ServerType that matches
// no enumerator. A new enumerator needs the upper bound raised as well.
ServerType RoleInnerTools::ConvertServerType(int32_t serverType) {
  return serverType >= 1 && serverType <= 4 ? static_cast<ServerType>(serverType) : ServerType::None;
}

ServerStatus RoleInnerTools::ConvertOpStatus(int32_t opStatus) {
  return opStatus >= 1 && opStatus <= 3 ? static_cast<ServerStatus>(opStatus) : ServerStatus::None;
}

// Auto is 9, outside the tested range, so an incoming 9 also takes the second branch and still
// ends as Auto.
ServerOnlineLoad RoleInnerTools::ConvertOnlineLoad(int32_t onlineLoad) {
  return onlineLoad >= 1 && onlineLoad <= 3 ? static_cast<ServerOnlineLoad>(onlineLoad) : ServerOnlineLoad::Auto;
}

Ref<Result> RoleInnerTools::ConvertRoleError(const RXSDK::CallbackResult& result) {
  if (result.code != 0) {
    return engine::New<Result>(result.code, result.message, result.extraErrorCode, result.extraErrorMessage,
                               result.additionalInfo);
  }
  // This constructor leaves ExtraCode at 0 and ExtraMessage none, so extra error data in a
  // successful reply is not passed on.
  return engine::New<Result>(0, result.message, "");
}

std::vector<Ref<ZoneInfo>> RoleInnerTools::Convert(const std::vector<Ref<RXSDK::RXZoneModel>>& zones) {
  return ConvertList<ZoneInfo>(kZone, zones);
}

std::vector<Ref<RoleInfo>> RoleInnerTools::Convert(const std::vector<Ref<RXSDK::RXRoleModel>>& roles) {
  return ConvertList<RoleInfo>(kRole, roles);
}

Ref<ServerInfo> RoleInnerTools::Convert(const Ref<RXSDK::RXServerModel>& server) {
  // The namespace has to be written out: inside this struct the plain name Convert finds the
  // member overloads, which hide the template.
  return QSDK::Convert<ServerInfo>(kServer, server);
}

std::vector<Ref<RXSDK::RXServerModel>> RoleInnerTools::Convert(const std::vector<Ref<ServerInfo>>& servers) {
  return ConvertList<RXSDK::RXServerModel>(kServerModel, servers);
}

void ServerTag::Reflect(engine::Class<ServerTag>& type) {
  type.Field("TagName", &ServerTag::TagName).Field("TagValue", &ServerTag::TagValue);
}

void ServerInfo::Reflect(engine::Class<ServerInfo>& type) {
  // These names serve the conversions above too: the rename tables and the clamping step refer to
  // fields by text. A field renamed here but not there is a mismatch that the compiler cannot see.
  type.Field("ServerId", &ServerInfo::ServerId)
      .Field("ServerName", &ServerInfo::ServerName)
      .Field("ServerType", &ServerInfo::ServerType)
      .Field("ServerEntry", &ServerInfo::ServerEntry)
      .Field("RealServerId", &ServerInfo::RealServerId)
      .Field("IsMerged", &ServerInfo::IsMerged)
      .Field("ServerStatus", &ServerInfo::ServerStatus)
      .Field("OnlineLoad", &ServerInfo::OnlineLoad)
      .Field("ExtraInfo", &ServerInfo::ExtraInfo)
      .Field("Tags", &ServerInfo::Tags)
      .Field("OpenTimestamp", &ServerInfo::OpenTimestamp)
      .Field("ExtraKV", &ServerInfo::ExtraKV)
      .Field("PingAddr", &ServerInfo::PingAddr)
      .Field("Time", &ServerInfo::Time);
}

void ZoneInfo::Reflect(engine::Class<ZoneInfo>& type) {
  type.Field("ZoneName", &ZoneInfo::ZoneName)
      .Field("ZoneID", &ZoneInfo::ZoneID)
      .Field("ChannelID", &ZoneInfo::ChannelID)
      .Field("ExtraInfo", &ZoneInfo::ExtraInfo)
      .Field("ExtraKV", &ZoneInfo::ExtraKV)
      .Field("Servers", &ZoneInfo::Servers);
}

void RoleInfo::Reflect(engine::Class<RoleInfo>& type) {
  type.Field("RoleId", &RoleInfo::RoleId)
      .Field("RoleName", &RoleInfo::RoleName)
      .Field("RoleLevel", &RoleInfo::RoleLevel)
      .Field("RealServerId", &RoleInfo::RealServerId)
      .Field("ServerName", &RoleInfo::ServerName)
      .Field("LoginTime", &RoleInfo::LoginTime)
      .Field("AvatarUrl", &RoleInfo::AvatarUrl)
      .Field("Job", &RoleInfo::Job)
      .Field("ExtraInfo", &RoleInfo::ExtraInfo);
}

void RoleInfoForPay::Reflect(engine::Class<RoleInfoForPay>& type) {
  type.Field("RoleID", &RoleInfoForPay::RoleID)
      .Field("RoleName", &RoleInfoForPay::RoleName)
      .Field("RoleLevel", &RoleInfoForPay::RoleLevel)
      .Field("RoleVipLevel", &RoleInfoForPay::RoleVipLevel);
}

}  // namespace QSDK
