#pragma once

#include <string_view>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/client/Requests.h"
#include "sdk/client/ServiceSingleton.h"

namespace RXSDK {

/// The optional modules that the client carries. Making one sends its registration message over the bridge, every
/// time; each module's operations join its class.
class SdkModule : public engine::Object {
 public:
  template <class R>
  using On = ResultAction<R>;

 protected:
  explicit SdkModule(std::string_view registration);
};

/// A scheduling reply that never comes still reaches the caller, as a time-out.
inline constexpr HandlerPolicy kPushHandler{-321, "SP - request time out", false};

struct PushCallbackHandler {
  static constexpr ReplyMethod<LocalPushResult> OnLocalPushCallBack{
      "OnLocalPushCallBack ---", Trace::Label, {}, false, nullptr, nullptr, &kPushHandler};
};

/// Local notifications.
class BasePushSDK : public SdkModule {
 public:
  static void Reflect(engine::Class<BasePushSDK>& type);

  BasePushSDK();

  // Each schedules one notification and answers once, with the identifier that the Android side gave it.
  void SDKAddLocalPushCountdownOnce(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKAddLocalPushCountdownRepeat(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKAddLocalPushTimingOnce(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKAddLocalPushTimingRepeatDay(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKAddLocalPushTimingRepeatWeek(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKAddLocalPushTimingRepeatMonth(const Ref<LocalPushModel>& model, On<LocalPushResult> callback);
  void SDKRemoveLocalPush(const Text& identifier);
  void SDKRemoveAllLocalPush();
  bool SDKAreNotificationEnabled();
  void SDKEnableNotification(bool showDialog);
};

/// The app-rating prompt: the SDK's own panel, or one that the game shows and reports clicks from.
class BaseRatingSDK : public SdkModule {
 public:
  static void Reflect(engine::Class<BaseRatingSDK>& type);

  using EventAction = engine::Action<Value>;

  BaseRatingSDK();

  /// With a feedback action the SDK shows its own panel and reports its feedback button there; else the panel
  /// action hears when the game is to show its own. Either way the event arrives as it came. One must be given.
  void ShowPraiseView(EventAction feedbackCallback, EventAction showCPUICallback, bool serverJudge, const Text& title,
                      const Text& secondTitle, const Text& positiveBtnText, const Text& negativeBtnText);
  void CPUIFeedbackClick();
  void CPUICancelClick();
  void CPUIPraiseClick();
};

/// The publisher's in-game debugging panel.
class BaseHelvarinSDK : public SdkModule {
 public:
  static void Reflect(engine::Class<BaseHelvarinSDK>& type);

  BaseHelvarinSDK();

  void ShowHelvarin();
  void HideHelvarin();
};

struct UpgradeCallbackHandler {
  static constexpr ReplyMethod<CheckUpgradeResult> OnCheckUpgradeCallback{
      "onCheckUpgradeCallback", Trace::Label, {}, false, nullptr, nullptr, &kUpgradeHandler};
  static constexpr ReplyMethod<DownloadUpdateResult> OnUpgradeDownloadCallback{
      "onUpgradeDownloadCallback", Trace::Label, {}, false, nullptr, nullptr, &kUpgradeHandler};
  static constexpr ReplyMethod<QueryUpgradeInfoResult> OnQueryUpgradeInfoCallback{
      "OnQueryUpgradeInfoCallback", Trace::Label, {}, false, nullptr, nullptr, &kUpgradeHandler};
  static constexpr ReplyMethod<StartUpgradeInfoResult> OnStartUpgradeCallback{
      "OnStartUpgradeCallback", Trace::Label, {}, false, nullptr, nullptr, &kUpgradeHandler};
  static constexpr ReplyMethod<ContinueExecutionResult> OnContinueExecutionCallback{
      "OnContinueExecutionCallback", Trace::Label, {}, false, nullptr, nullptr, &kUpgradeHandler};
};

/// The app's upgrade: the check, the publisher's own download of a new package, and the own-rule upgrade with its
/// plan and life-cycle events. A failure reply is only logged; the events never time out.
class BaseUpgradeSDK : public SdkModule {
 public:
  static void Reflect(engine::Class<BaseUpgradeSDK>& type);

  static constexpr std::string_view UpgradeDownloading = "upgradeDownloadResult";
  static constexpr std::string_view OwnRuleUpgradeEvent = "ownRuleUpgradeEvent";
  static constexpr std::string_view ContinueExecutionEvent = "continueExecutionEvent";

  BaseUpgradeSDK();

  void CheckForceUpgrade(On<CheckUpgradeResult> callBack, bool withUI);
  void CheckForceUpgradeV2(On<CheckUpgradeResult> callBack, bool withUI);
  /// Each progress event of the download goes to the callback.
  void StartCustomUpgrade(On<DownloadUpdateResult> callBack);
  void StartCustomUpgradeV2(On<DownloadUpdateResult> callBack);
  void CancelCustomUpgrade();
  void QueryUpgradeInfoForOwnRule(On<QueryUpgradeInfoResult> callBack);
  /// The plan goes over under its members' names; every life-cycle event goes to the callback.
  void StartUpgradeForOwnRule(const Ref<OwnRuleUpgradeInfo>& ownRuleUpgradeInfo, On<StartUpgradeInfoResult> callBack);
  void StartUpgradeForOwnRuleV2(const Ref<OwnRuleUpgradeInfo>& ownRuleUpgradeInfo, On<StartUpgradeInfoResult> callBack);
  void ContinueExecution(int32_t ownRuleLifeCycle, On<ContinueExecutionResult> callBack);
  void CancelExecution();
  void RestartApp();
  void OverwriteInstallApk(const Text& apkPath);
};

struct RXShareCallbackHandler {
  static constexpr ReplyMethod<RXShareResult> OnShareContentCallBack{{},      Trace::None,   {}, false, nullptr,
                                                                     nullptr, &kShareHandler};
};

/// Sharing to the share panel or a target app, and the silent share to the short-video app. The results of a share
/// reach the most recent share's callback.
class ShareSDK : public SdkModule {
 public:
  static void Reflect(engine::Class<ShareSDK>& type);

  ShareSDK();

  void SdkSetNeedUsePanel(bool need);
  /// Title, description and the links go over only when they are given and not empty; the other texts always, as
  /// "" when absent.
  void SdkShareContent(const Text& title, const Text& desc, const Text& imagePath, const Text& thumbImagePath,
                       const Text& imageUrl, const Text& webPageUrl, const Text& videoUrl, const Text& videoPath,
                       int32_t contentType, int32_t shareSource, On<RXShareResult> shareCallback,
                       const Text& creltUniqueId, const Text& creltHashtag, const Text& creltExtraJson,
                       const Text& weiboSgName, const Text& weiboSecName, const Text& weiboExtParam,
                       const Text& imageCode);
  bool SdkShareBehindEnable();
  void SdkShareContentBehind(const Text& videoUrl, const Text& videoPath, On<RXShareResult> callback, const Text& title,
                             const Text& creltHashtag, const Text& creltExtraJson, bool withAnchor);
};

/// The manager of one module: the module is made with it, which happens on first use.
template <class Self, class Module>
class ModuleManager : public engine::Object, public ServiceSingleton<Self> {
 protected:
  ModuleManager() {
    if (!m_sdk) m_sdk = engine::New<Module>();
  }

  engine::Ref<Module> m_sdk;
};

class RXHelvarinMgr : public ModuleManager<RXHelvarinMgr, BaseHelvarinSDK> {
 public:
  const engine::Ref<BaseHelvarinSDK>& SDK() const { return m_sdk; }
};

class RXPushMgr : public ModuleManager<RXPushMgr, BasePushSDK> {
 public:
  const engine::Ref<BasePushSDK>& SDK() const { return m_sdk; }
};

class RXRatingMgr : public ModuleManager<RXRatingMgr, BaseRatingSDK> {
 public:
  const engine::Ref<BaseRatingSDK>& SDK() const { return m_sdk; }
};

class RXShareMgr : public ModuleManager<RXShareMgr, ShareSDK> {
 public:
  const engine::Ref<ShareSDK>& sSDK() const { return m_sdk; }
};

class RXUpgradeMgr : public ModuleManager<RXUpgradeMgr, BaseUpgradeSDK> {
 public:
  const engine::Ref<BaseUpgradeSDK>& SDK() const { return m_sdk; }
};

}  // namespace RXSDK
