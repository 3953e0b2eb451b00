#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// The role data that the game reports to the distribution channel; a text or list left out is none.
class GameUploadInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<GameUploadInfo>& type);

  std::optional<std::vector<std::string>> BalanceIds, BalanceNames, BalanceNums, RoleIds, Intimacys, NexusIds,
      NexusNames, ListIds, ListNames, Nums, Coins, Costs;
  Text Type, ZoneId, ZoneName, RoleId, RoleName, ProfessionId, Profession, Gender, ProfessionRoleId, ProfessionRoleName,
      RoleLevel, Power, Vip, Balance, PartyId, PartyName, PartyRoleId, PartyRoleName, FriendList, Ranking, Chapter,
      ServerId, ServerName;
};

/// Whether the channel shows its own exit dialog.
class ExitGameInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ExitGameInfo>& type);

  bool HasDialog = false;
};

class ExitResult : public engine::Record {
 public:
  static void Reflect(engine::Class<ExitResult>& type);

  bool IsExit = false;
};

class GeneralResult : public engine::Record {
 public:
  static void Reflect(engine::Class<GeneralResult>& type);

  std::string ExtraData;
};

}  // namespace QSDK
