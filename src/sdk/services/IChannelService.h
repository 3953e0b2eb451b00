#pragma once

#include "engine/base/Callback.h"
#include "engine/base/Event.h"
#include "engine/base/Value.h"
#include "sdk/services/AccountTypes.h"
#include "sdk/services/ChannelRecords.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

using ChannelExitGameInfoDelegate = engine::Action<Ref<Result>, Ref<ExitGameInfo>>;
using ChannelGeneralDelegate = engine::Action<Ref<Result>, Ref<GeneralResult>>;
using ChannelLogoutEventHandler = engine::Event<Ref<Result>>;
using ChannelSwitchAccountEventHandler = engine::Event<Ref<LoginResult>>;
using ChannelExitChannelEventHandler = engine::Event<Ref<ExitResult>>;

/// The distribution channel through which the app was installed: role reports, its exit dialog, its interfaces and
/// actions, and its account events once `RegisterAccountStatusChangedListener` has been called.
class IChannelService : public IService {
 public:
  static void Reflect(engine::Class<IChannelService>& type);

  virtual ChannelLogoutEventHandler& LogoutChannelEvent() = 0;
  virtual ChannelSwitchAccountEventHandler& SwitchAccountChannelEvent() = 0;
  virtual ChannelExitChannelEventHandler& ExitChannelEvent() = 0;

  // The four role reports; none sends an empty role.
  virtual void EnterGameUpload(const Ref<GameUploadInfo>& info) = 0;
  virtual void CreateNewRoleUpload(const Ref<GameUploadInfo>& info) = 0;
  virtual void RoleLevelUpload(const Ref<GameUploadInfo>& info) = 0;
  virtual void RoleExitUpload(const Ref<GameUploadInfo>& info) = 0;
  /// Whether the channel may let the game exit, and whether it shows its own dialog.
  virtual void ExitGame(ChannelExitGameInfoDelegate callback) = 0;
  virtual void RegisterAccountStatusChangedListener() = 0;
  /// False when the Android side does not answer.
  virtual bool IsApiAvailable(const Text& apiName) = 0;
  /// Answers the next general event only; call again for the one after.
  virtual void ChannelGeneralCallback(ChannelGeneralDelegate callback) = 0;
  virtual void ChannelGeneral(const Value& json) = 0;
};

}  // namespace QSDK
