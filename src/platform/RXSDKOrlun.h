#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/ReplyHandler.h"

/// Receives the channel's account events and hands each to the script's action with its name: "logoutChannel",
/// "switchAccount" or "onExitChannel". Without an action the events are dropped unlogged.
class RXSDKCallBack final : public RXSDK::IChannelExtraCallbackCenter {
 public:
  static void Reflect(engine::Class<RXSDKCallBack>& type);

  using ResultAction = engine::Action<std::string, engine::Ref<RXSDK::CallbackResult>>;

  RXSDKCallBack() = default;
  explicit RXSDKCallBack(ResultAction result) : result_Action(std::move(result)) {}

  void logoutChannelCallback(const engine::Ref<RXSDK::CallbackResult>& result) override;
  void switchAccountChannelCallback(const engine::Ref<RXSDK::LoginResultRet>& result) override;
  void onExitChannelCallback(const engine::Ref<RXSDK::ExitResult>& result) override;

  ResultAction result_Action;
};

/// The account, role and channel operations that the scripts reach directly in the client layer. Replies reach the
/// callbacks as they came.
class RXSDKOrlun : public engine::Object {
 public:
  static void Reflect(engine::Class<RXSDKOrlun>& type);

  static void RegisterAccountStatusChangedListener(RXSDKCallBack::ResultAction result);
  static void SdkOnExit(engine::Action<engine::Ref<RXSDK::OnExitResult>> callBack);
  static void CreateNewRoleUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo);
  static void RoleLevelUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo);
  static void EnterGameUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo);
  static void RoleExitUpload(const engine::Ref<RXSDK::CpUploadInfo>& cpUploadInfo);
  /// False when the Android side does not answer.
  static bool SDKIsAvailable(const std::optional<std::string>& apiName);
  static void SdkCheckRealNameResult(engine::Action<engine::Ref<RXSDK::RealNameResultRet>> callBack);
  /// Sends the channel's next general callback straight back to it; nothing reaches Lua.
  void SdkChannelGeneral();
};

/// The install pop-up's facade, which has no operations of its own.
class RxsdkInstallPopup : public engine::Object {};
