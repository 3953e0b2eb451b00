#pragma once

#include "sdk/client/MainSDK.h"
#include "sdk/services/IChannelService.h"

namespace QSDK {

class ChannelService final : public IChannelService {
 public:
  static void Reflect(engine::Class<ChannelService>& type);

  ChannelService();

  ChannelLogoutEventHandler& LogoutChannelEvent() override { return logoutChannelEvent; }
  ChannelSwitchAccountEventHandler& SwitchAccountChannelEvent() override { return switchAccountChannelEvent; }
  ChannelExitChannelEventHandler& ExitChannelEvent() override { return exitChannelEvent; }

  void EnterGameUpload(const Ref<GameUploadInfo>& info) override;
  void CreateNewRoleUpload(const Ref<GameUploadInfo>& info) override;
  void RoleLevelUpload(const Ref<GameUploadInfo>& info) override;
  void RoleExitUpload(const Ref<GameUploadInfo>& info) override;
  void ExitGame(ChannelExitGameInfoDelegate callback) override;
  void RegisterAccountStatusChangedListener() override;
  bool IsApiAvailable(const Text& apiName) override;
  void ChannelGeneralCallback(ChannelGeneralDelegate callback) override;
  void ChannelGeneral(const Value& json) override;

  // What the channel reports, once registered: each raises its event.
  void logoutChannelCallback(const Ref<RXSDK::CallbackResult>& result);
  void switchAccountChannelCallback(const Ref<RXSDK::LoginResultRet>& result);
  void onExitChannelCallback(const Ref<RXSDK::ExitResult>& result);

  Ref<RXSDK::MainSDK> qsdk;

 private:
  ChannelLogoutEventHandler logoutChannelEvent;
  ChannelSwitchAccountEventHandler switchAccountChannelEvent;
  ChannelExitChannelEventHandler exitChannelEvent;
  /// Hands the channel's reports to the operations above.
  Ref<RXSDK::ChannelExtraActions> receiver_;
};

struct ChannelInnerTools {
  /// The role data as the client layer sends it; an empty one for none.
  static Ref<RXSDK::CpUploadInfo> Convert(const Ref<GameUploadInfo>& info);
};

/// Registers the service, its records and enumerations.
void RegisterChannelTypes();

}  // namespace QSDK
