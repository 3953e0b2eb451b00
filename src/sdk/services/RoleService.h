#pragma once

#include "sdk/client/MainSDK.h"
#include "sdk/services/IRoleService.h"

namespace QSDK {

class RoleService final : public IRoleService {
 public:
  static void Reflect(engine::Class<RoleService>& type);

  RoleService();

  void FetchZonesList(const Text& gameVersion, FetchZonesListDelegate callback, double timeout,
                      const Text& extraInfo) override;
  void FetchRolesList(FetchRolesListDelegate callback, double timeout) override;
  void FetchZonesAndRolesList(const Text& gameVersion, FetchZonesAndRolesListDelegate callback, double timeout,
                              const Text& extraInfo) override;
  void PingServerList(const ListOrNone<ServerInfo>& servers, PingServerListDelegate callback, double timeout) override;

  Ref<RXSDK::MainSDK> qsdk;
};

/// The role service's conversions of client-layer records.
struct RoleInnerTools {
  /// 1 to 4, else None.
  static ServerType ConvertServerType(int32_t serverType);
  /// 1 to 3, else None.
  static ServerStatus ConvertOpStatus(int32_t opStatus);
  /// 1 to 3, else Auto.
  static ServerOnlineLoad ConvertOnlineLoad(int32_t onlineLoad);
  /// A success keeps only its message; a failure all five fields.
  static Ref<Result> ConvertRoleError(const RXSDK::CallbackResult& result);
  static std::vector<Ref<ZoneInfo>> Convert(const std::vector<Ref<RXSDK::RXZoneModel>>& zones);
  static std::vector<Ref<RoleInfo>> Convert(const std::vector<Ref<RXSDK::RXRoleModel>>& roles);
  static Ref<ServerInfo> Convert(const Ref<RXSDK::RXServerModel>& server);
  static std::vector<Ref<RXSDK::RXServerModel>> Convert(const std::vector<Ref<ServerInfo>>& servers);
};

/// Registers the service, its records and enumerations.
void RegisterRoleTypes();

}  // namespace QSDK
