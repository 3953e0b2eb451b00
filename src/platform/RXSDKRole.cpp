/*
 * Fetches zones and roles and pings servers for the scripts through the role service. The
 * service's answers are reduced to plain lists, so a script sees an empty list both for a failure
 * and for a success without data. FetchZones is shared by the zone query and by the ping, which
 * needs a zone's servers first. Without a role service the calls return and no callback runs.
 */
#include "platform/RXSDKRole.h"

#include <limits>

#include "engine/base/Log.h"
#include "framework/log/Logger.h"
#include "sdk/services/Facades.h"
#include "sdk/services/IRoleService.h"

namespace {

using engine::Ref;
using QSDK::Result;

// Used for the zone request that comes before a ping, so that the caller's time-out covers the
// ping alone.
constexpr double kNoTimeout = std::numeric_limits<double>::quiet_NaN();

/// Asks the zone list and hands the zones of a success, logged one by one, or an empty list.
void FetchZones(const QSDK::Text& gameVersion, double timeout, const engine::Action<RXSDKRole::Zones>& then) {
  const Ref<QSDK::IRoleService> role = QSDK::Role::Service();
  if (!role) return;
  role->FetchZonesList(
      gameVersion,
      [then](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones) {
        // A success may still come without a list, so both are checked before the list is read.
        if (!result->IsSuccess() || !zones) {
          then(RXSDKRole::Zones());
          return;
        }
        // Position and name are joined without a separator: a first zone named "East" is logged as
        // "0East". The error level is used although the fetch succeeded.
        for (size_t i = 0; i < zones->size(); ++i)
          engine::Log::Error(std::to_string(i) + (*zones)[i]->ZoneName.value_or(""));
        then(*zones);
      },
      timeout, "");
}

}  // namespace

void RXSDKRole::getFetchZonesList(const QSDK::Text& gameVersion, const engine::Action<Zones>& callBack,
                                  double timeout) {
  // FetchZones calls its continuation unchecked, so the script's possibly empty callback is
  // wrapped in a lambda that tests it.
  FetchZones(gameVersion, timeout, [callBack](const Zones& zones) {
    if (callBack) callBack(zones);
  });
}

void RXSDKRole::getFetchRolesList(const engine::Action<Roles>& callBack, double timeout) {
  const Ref<QSDK::IRoleService> role = QSDK::Role::Service();
  if (!role) return;
  role->FetchRolesList(
      [callBack](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::RoleInfo>& roles) {
        if (!result->IsSuccess()) Logger::logError(result->ToString());
        // The list is used when the call succeeded and a list came; a success without one gives an
        // empty list and no log entry.
        if (callBack) callBack(result->IsSuccess() && roles ? *roles : Roles());
      },
      timeout);
}

void RXSDKRole::getFetchZonesAndRolesList(const QSDK::Text& gameVersion, const engine::Action<Zones, Roles>& callBack,
                                          double timeout) {
  const Ref<QSDK::IRoleService> role = QSDK::Role::Service();
  if (!role) return;
  role->FetchZonesAndRolesList(
      gameVersion,
      [callBack](const Ref<Result>& result, const QSDK::ListOrNone<QSDK::ZoneInfo>& zones,
                 const QSDK::ListOrNone<QSDK::RoleInfo>& roles) {
        const bool success = result->IsSuccess();
        if (!success) Logger::logError(result->ToString());
        // The two lists are judged apart: a success with three zones and no role list hands over
        // the three zones and an empty role list.
        if (callBack) callBack(success && zones ? *zones : Zones(), success && roles ? *roles : Roles());
      },
      timeout, "");
}

void RXSDKRole::getPingServerList(const QSDK::Text& gameVersion,
                                  const engine::Action<Ref<QSDK::ServerInfo>, bool>& callBack, double timeout) {
  FetchZones(gameVersion, kNoTimeout, [callBack, timeout](const Zones& zones) {
    // Also covers a failed fetch, which FetchZones reports as an empty list; the script then hears
    // nothing.
    if (zones.empty()) return;
    const Ref<QSDK::IRoleService> role = QSDK::Role::Service();
    // Later zones are ignored, so the order in which the service returns the zones decides which
    // servers are pinged.
    role->PingServerList(
        zones.front()->Servers,
        [callBack](const Ref<Result>& result, const Ref<QSDK::ServerInfo>& server, bool finished) {
          if (!result->IsSuccess()) {
            Logger::logError(result->ToString());
            // A failed ping is only logged, and its finished flag is not passed on, so a script
            // cannot count on seeing a finished ping.
            return;
          }
          if (callBack) callBack(server, finished);
        },
        timeout);
  });
}

// Still bound in Reflect, so a script's call resolves and simply has no effect.
void RXSDKRole::SaveRolesInfo(const QSDK::Text&, const QSDK::Text&) {}

void RXSDKRole::Reflect(engine::Class<RXSDKRole>& type) {
  type.Static("getFetchZonesList", &getFetchZonesList)
      .Static("getFetchRolesList", &getFetchRolesList)
      .Static("getFetchZonesAndRolesList", &getFetchZonesAndRolesList)
      .Static("getPingServerList", &getPingServerList)
      .Static("SaveRolesInfo", &SaveRolesInfo);
}
