#pragma once

#include <optional>
#include <vector>

#include "engine/base/Callback.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"
#include "sdk/services/RoleRecords.h"

namespace QSDK {

/// A list that a refusal gives as none.
template <class T>
using ListOrNone = std::optional<std::vector<Ref<T>>>;

using FetchZonesListDelegate = engine::Action<Ref<Result>, ListOrNone<ZoneInfo>>;
using FetchRolesListDelegate = engine::Action<Ref<Result>, ListOrNone<RoleInfo>>;
using FetchZonesAndRolesListDelegate = engine::Action<Ref<Result>, ListOrNone<ZoneInfo>, ListOrNone<RoleInfo>>;
/// Once per server; `isFinished` marks the last answer.
using PingServerListDelegate = engine::Action<Ref<Result>, Ref<ServerInfo>, bool>;

/// The publisher's zones with their servers, the player's roles, and pings of servers. A time-out is passed to the
/// Android side as it is; NaN gives none.
class IRoleService : public IService {
 public:
  static void Reflect(engine::Class<IRoleService>& type);

  /// Needs a login: without an access token it answers at once with AccountAccessTokenInvalid and no list.
  virtual void FetchZonesList(const Text& gameVersion, FetchZonesListDelegate callback, double timeout,
                              const Text& extraInfo) = 0;
  virtual void FetchRolesList(FetchRolesListDelegate callback, double timeout) = 0;
  /// Without an access token it answers at once with RoleUnknownError and no lists.
  virtual void FetchZonesAndRolesList(const Text& gameVersion, FetchZonesAndRolesListDelegate callback, double timeout,
                                      const Text& extraInfo) = 0;
  /// Needs no login.
  virtual void PingServerList(const ListOrNone<ServerInfo>& servers, PingServerListDelegate callback,
                              double timeout) = 0;
};

}  // namespace QSDK
