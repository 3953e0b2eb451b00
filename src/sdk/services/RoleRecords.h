/*
 * Holds the plain records in which zones, servers and roles reach the game, and the enumerations
 * they use. A zone refers to its servers and a server to its tags through Ref, so copying such a
 * list shares the elements. Each record lists its fields in its Reflect function.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"

namespace QSDK {

using engine::Ref;

// RoleInnerTools casts the client layer's integers straight to these values, so the numbers are
// fixed by what that layer sends.
enum class ServerType : int32_t { None = 0, Formal = 1, Experience = 2, Audit = 3, Test = 4 };
enum class ServerStatus : int32_t { None = 0, Online = 1, InMaintenance = 2, Offline = 3 };
/// There is no 0: a load that the server does not report is `Auto`.
enum class ServerOnlineLoad : int32_t { Idle = 1, Busy = 2, Full = 3, Auto = 9 };

class ServerTag : public engine::Record {
 public:
  static void Reflect(engine::Class<ServerTag>& type);

  Text TagName;
  int32_t TagValue = 0;
};

class ServerInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ServerInfo>& type);

  int32_t ServerId = 0;
  Text ServerName;
  // The field has the same name as its type, so the type needs its namespace in front.
  QSDK::ServerType ServerType = QSDK::ServerType::None;
  Text ServerEntry;
  int32_t RealServerId = 0;
  bool IsMerged = false;
  QSDK::ServerStatus ServerStatus = QSDK::ServerStatus::None;
  // Starts at 0, which no enumerator names; a server converted from the client layer has 1 to 3 or
  // Auto instead.
  ServerOnlineLoad OnlineLoad{};
  Text ExtraInfo;
  std::vector<Ref<ServerTag>> Tags;
  int32_t OpenTimestamp = 0;
  std::map<std::string, std::string> ExtraKV;
  Text PingAddr;
  int32_t Time = 0;
};

class ZoneInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ZoneInfo>& type);

  Text ZoneName;
  int32_t ZoneID = 0;
  Text ChannelID;
  Text ExtraInfo;
  std::map<std::string, std::string> ExtraKV;
  std::vector<Ref<ServerInfo>> Servers;
};

class RoleInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<RoleInfo>& type);

  Text RoleId;
  Text RoleName;
  // Levels are text, so comparing them needs parsing first: as text, "9" comes after "10".
  Text RoleLevel;
  int32_t RealServerId = 0;
  Text ServerName;
  int64_t LoginTime = 0;
  Text AvatarUrl;
  Text Job;
  Text ExtraInfo;
};

/// The role as a purchase names it.
class RoleInfoForPay : public engine::Record {
 public:
  static void Reflect(engine::Class<RoleInfoForPay>& type);

  // Spelled RoleID here but RoleId in RoleInfo, and reflected under just those names.
  Text RoleID;
  Text RoleName;
  Text RoleLevel;
  int32_t RoleVipLevel = 0;
};

}  // namespace QSDK
