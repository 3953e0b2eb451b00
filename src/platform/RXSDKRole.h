#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/Result.h"
#include "sdk/services/RoleRecords.h"

/// How the scripts ask the publisher SDK for zones, roles and server pings. A failure reaches the script as empty
/// lists, or as silence for a ping; nothing raises a Lua error. A time-out is passed to the Android side as it is,
/// and NaN gives none.
class RXSDKRole {
 public:
  static void Reflect(engine::Class<RXSDKRole>& type);

  using Zones = std::vector<engine::Ref<QSDK::ZoneInfo>>;
  using Roles = std::vector<engine::Ref<QSDK::RoleInfo>>;

  /// On success each zone is logged as its position followed by its name.
  static void getFetchZonesList(const QSDK::Text& gameVersion, const engine::Action<Zones>& callBack, double timeout);
  static void getFetchRolesList(const engine::Action<Roles>& callBack, double timeout);
  static void getFetchZonesAndRolesList(const QSDK::Text& gameVersion, const engine::Action<Zones, Roles>& callBack,
                                        double timeout);
  /// Pings the servers of the first zone that the zone list gives; the callback hears each successful ping.
  static void getPingServerList(const QSDK::Text& gameVersion,
                                const engine::Action<engine::Ref<QSDK::ServerInfo>, bool>& callBack, double timeout);
  /// Does nothing.
  static void SaveRolesInfo(const QSDK::Text& roleId, const QSDK::Text& serverId);
};
