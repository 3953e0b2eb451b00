/*
 * Fetches zones and roles and pings servers through the SDK, and hands the answers to callbacks as
 * QSDK records. The three fetches first need the login's access token; without one they send no
 * request and refuse through the callback. Replies are converted by RoleInnerTools, and the
 * callback runs inside InnerTools::Guard. RegisterRoleTypes publishes the service, its records and
 * its enumerations by name.
 */
#include "sdk/services/RoleService.h"

#include "sdk/client/GLog.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/LoginRecord.h"

namespace QSDK {
namespace {

constexpr std::string_view kNoToken = "AccessToken is null or empty in RoleService";

/// The login's access token; logs and gives none when there is none.
Text TokenOrLog() {
  // Read anew for each request, so a login or logout counts from the next fetch on.
  Text token = LoginRecord::Token();
  // An empty token is treated as none, so callers need to test just the optional.
  if (token && !token->empty()) return token;
  RXSDK::GLog::LogError(kNoToken);
  return std::nullopt;
}

// Carries the same text as the log line, with the code that the calling fetch chooses.
Ref<Result> Refusal(int32_t code) { return engine::New<Result>(code, std::string(kNoToken), ""); }

}  // namespace

RoleService::RoleService() : qsdk(RXSDK::RXSDKMgr::instance().SDK) {}

void RoleService::FetchZonesList(const Text& gameVersion, FetchZonesListDelegate callback, double timeout,
                                 const Text& extraInfo) {
  const Text token = TokenOrLog();
  if (!token) {
    // The refusal arrives before this method returns, so the caller must be ready for its callback
    // by then. The list is none rather than empty. The lambda captures by reference, which relies
    // on Guard running it at once.
    if (callback) InnerTools::Guard([&] { callback(Refusal(ErrorCode::AccountAccessTokenInvalid), std::nullopt); });
    return;
  }
  // The closure copies the callback, because the reply can come after this method's own parameter
  // is gone.
  qsdk->SdkGetZonesList(
      token, gameVersion,
      [callback](const Ref<RXSDK::ZonesListResult>& reply) {
        // Must come before the conversion, which dereferences the reply.
        if (!reply || !callback) return;
        // The list is converted whatever the code says, so a failed reply brings a list too,
        // possibly empty. Callers should judge by the result and not by whether a list is there.
        InnerTools::Guard(
            [&] { callback(RoleInnerTools::ConvertRoleError(*reply), RoleInnerTools::Convert(reply->zoneList)); });
      },
      timeout, extraInfo);
}

// Works as FetchZonesList does, but roles are asked for by token alone, without a game version.
void RoleService::FetchRolesList(FetchRolesListDelegate callback, double timeout) {
  const Text token = TokenOrLog();
  if (!token) {
    if (callback) InnerTools::Guard([&] { callback(Refusal(ErrorCode::AccountAccessTokenInvalid), std::nullopt); });
    return;
  }
  qsdk->SdkGetRolesList(
      token,
      [callback](const Ref<RXSDK::RolesListResult>& reply) {
        if (!reply || !callback) return;
        InnerTools::Guard(
            [&] { callback(RoleInnerTools::ConvertRoleError(*reply), RoleInnerTools::Convert(reply->roleList)); });
      },
      timeout);
}

void RoleService::FetchZonesAndRolesList(const Text& gameVersion, FetchZonesAndRolesListDelegate callback,
                                         double timeout, const Text& extraInfo) {
  const Text token = TokenOrLog();
  if (!token) {
    // The refusal has the code RoleUnknownError here, while the two fetches above use
    // AccountAccessTokenInvalid; the message is the same.
    if (callback)
      InnerTools::Guard([&] { callback(Refusal(ErrorCode::RoleUnknownError), std::nullopt, std::nullopt); });
    return;
  }
  qsdk->SdkGetServersAndRolesList(
      token, gameVersion,
      [callback](const Ref<RXSDK::ServersAndRolesResult>& reply) {
        if (!reply || !callback) return;
        // May be none even though there is a reply; both lists are then empty, not none. The
        // reference points into the reply and is used only while this handler runs.
        const Ref<RXSDK::RXServerAndRoleModel>& both = reply->serverAndRole;
        InnerTools::Guard([&] {
          callback(RoleInnerTools::ConvertRoleError(*reply),
                   both ? RoleInnerTools::Convert(both->zones) : std::vector<Ref<ZoneInfo>>(),
                   both ? RoleInnerTools::Convert(both->roles) : std::vector<Ref<RoleInfo>>());
        });
      },
      timeout, extraInfo);
}

// Needs no login token. An absent list is treated as an empty one, and the SDK is still called.
void RoleService::PingServerList(const ListOrNone<ServerInfo>& servers, PingServerListDelegate callback,
                                 double timeout) {
  qsdk->SdkPingServerList(
      RoleInnerTools::Convert(servers.value_or(std::vector<Ref<ServerInfo>>())),
      [callback](const Ref<RXSDK::PingServersResult>& reply) {
        if (!reply || !callback) return;
        InnerTools::Guard([&] {
          // A reply carries a single server, not the list, together with its finish flag. The
          // callback is copied into the closure and not used up, so it can serve more than one
          // reply.
          callback(RoleInnerTools::ConvertRoleError(*reply), RoleInnerTools::Convert(reply->server), reply->finish);
        });
      },
      timeout);
}

void IRoleService::Reflect(engine::Class<IRoleService>& type) {
  type.Method("FetchZonesList", &IRoleService::FetchZonesList)
      .Method("FetchRolesList", &IRoleService::FetchRolesList)
      .Method("FetchZonesAndRolesList", &IRoleService::FetchZonesAndRolesList)
      .Method("PingServerList", &IRoleService::PingServerList);
}

// Reflecting the field takes its address from outside any instance, under the same name that the
// class uses.
void RoleService::Reflect(engine::Class<RoleService>& type) { type.Field("qsdk", &RoleService::qsdk); }

void RegisterRoleTypes() {
  engine::Register<IRoleService, IService>("QSDK.IRoleService").Interface();
  engine::RegisterEnum<ServerType>("QSDK.ServerType", {{"None", ServerType::None},
                                                       {"Formal", ServerType::Formal},
                                                       {"Experience", ServerType::Experience},
                                                       {"Audit", ServerType::Audit},
                                                       {"Test", ServerType::Test}});
  engine::RegisterEnum<ServerStatus>("QSDK.ServerStatus", {{"None", ServerStatus::None},
                                                           {"Online", ServerStatus::Online},
                                                           {"InMaintenance", ServerStatus::InMaintenance},
                                                           {"Offline", ServerStatus::Offline}});
  engine::RegisterEnum<ServerOnlineLoad>("QSDK.ServerOnlineLoad", {{"Idle", ServerOnlineLoad::Idle},
                                                                   {"Busy", ServerOnlineLoad::Busy},
                                                                   {"Full", ServerOnlineLoad::Full},
                                                                   {"Auto", ServerOnlineLoad::Auto}});
  engine::Register<ServerTag, engine::Record>("QSDK.ServerTag");
  engine::Register<ServerInfo, engine::Record>("QSDK.ServerInfo");
  engine::Register<ZoneInfo, engine::Record>("QSDK.ZoneInfo");
  engine::Register<RoleInfo, engine::Record>("QSDK.RoleInfo");
  engine::Register<RoleInfoForPay, engine::Record>("QSDK.RoleInfoForPay");
  // The Convert functions are left out of this list. They are overloaded, so
  // &RoleInnerTools::Convert alone would not say which one is meant.
  engine::Register<RoleInnerTools>("QSDK.RoleInnerTools")
      .Static("ConvertRoleError", &RoleInnerTools::ConvertRoleError)
      .Static("ConvertServerType", &RoleInnerTools::ConvertServerType)
      .Static("ConvertOpStatus", &RoleInnerTools::ConvertOpStatus)
      .Static("ConvertOnlineLoad", &RoleInnerTools::ConvertOnlineLoad);
  // Registered with IRoleService as its base, which is where the four service methods are
  // described.
  engine::Register<RoleService, IRoleService>("QSDK.RoleService");
}

}  // namespace QSDK
