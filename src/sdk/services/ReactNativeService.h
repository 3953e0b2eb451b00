#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/client/ReactNativeSDK.h"
#include "sdk/services/IReactNativeService.h"

namespace QSDK {

/// The page service's conversions of the client layer's records.
class ReactNativeInnerTools {
 public:
  /// 0 is success; -3210001, -3200002 and -3200001 pass; any other failure is -329999, with the reply's code as
  /// the extra code, and is logged.
  static Ref<Result> ConvertResult(const RXSDK::CallbackResult& reply);
  /// -1 is -320104, the window could not be made.
  static Ref<Result> ConvertOpenPageResult(const RXSDK::CallbackResult& reply);
  /// -1 is 329804.
  static Ref<Result> ConvertOpenReferralPageResult(const RXSDK::CallbackResult& reply);
  /// A success whose status is false is -320302.
  static Ref<Result> ConvertControlWindowResult(const RXSDK::OperatePageRet& reply);
  /// 0 is success, -1 -320302, any other -329999; nothing is logged.
  static Ref<Result> ConvertSendMessageResult(const RXSDK::CallbackResult& reply);
  /// A code that a page reports, as the service's code.
  static int32_t ConvertNotificationError(int32_t code);
  /// The scene's text; none, logged, for Unknown and Referral.
  static Text ConvertSceneType(ReactNativeSceneType sceneType);
  static ReactNativeSceneType ConvertSceneType(int32_t value);
  static ReactNativeBadgeType ConvertBadgeType(int32_t value);
  static ReactNativeWindowType ConvertWindowType(int32_t value);
  /// 0, logged, for a text that is no decimal number.
  static uint64_t ConvertActivityID(const std::string& text);
};

/// The page service over the client layer's page SDK.
class ReactNativeService final : public IReactNativeService {
 public:
  static void Reflect(engine::Class<ReactNativeService>& type);

  ReactNativeService();

  void AddOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) override;
  void RemoveOnMessageReceived(const ReactNativeOnMessageReceivedEventHandler& handler) override;
  void AddOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) override;
  void RemoveOnErrorOccured(const ReactNativeOnErrorOccuredEventHandler& handler) override;
  void IsDebugModeEnabled(ReactNativeIsDebugModeEnabledDelegate isDebugModeEnabledDelegate) override;
  void SetDebugMode(bool enabled) override;
  void Initialize(const Text& roleID, const Text& roleName, const Text& serverID,
                  ReactNativeInitDelegate initDelegate) override;
  void SyncSkelda(ReactNativeInitDelegate initDelegate) override;
  void OpenReferralPage(ReactNativeOpenPageDelegate openDelegate) override;
  void FetchPages(const Ref<ReactNativeScene>& scene, ReactNativeFetchPagesDelegate fetchDelegate) override;
  void FetchBadges(ReactNativeSceneType sceneType, ReactNativeFetchBadgesDelegate fetchDelegate) override;
  void FetchConfigValue(const Text& key, ReactNativeFetchConfigValueDelegate fetchDelegate) override;
  std::vector<Ref<ReactNativeWindow>> GetRNWindows() override;
  void CloseAllRNWindows() override;
  void showTestPage(ReactNativeOnShowTestPageEventHandler showDelegate) override;
  void SetGameGoParent(const std::string& parentName) override;
  void SetGameLoadFromFileFunc(RXSDK::PageHost::GameLoadFromFile func) override;
  void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) override;
  void SetGameData(const Value& gameData) override;

  /// Opens the page; pages of the in-game host answer at once with window "RHPage".
  void OpenPage(const Ref<ReactNativePage>& page, const Value& parameters, ReactNativeOpenPageDelegate openDelegate);
  /// The close delegate hears once, when the page has closed.
  void OpenPage(const Ref<ReactNativePage>& page, const Value& parameters, ReactNativeOpenPageDelegate openDelegate,
                ReactNativePageCloseDelegate closeDelegate);
  void FetchBadgeByID(uint64_t id, ReactNativeFetchBadgeDelegate fetchDelegate);
  void CloseWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate);
  void ShowWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate);
  void HideWindow(const Text& windowId, ReactNativeControlWindowDelegate controlDelegate);
  void SendMessage(const Text& windowId, const Text& event, const Text& message,
                   ReactNativeSendMessageDelegate sendDelegate);
  void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo);
  void SetGameAdvancedInjection(std::shared_ptr<reacthost::IRhGameAdvancedInjection> injection);
  void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isIgnore);
  void SetPelvraPanelActive(bool isActive);
  void OpenDebugPage(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo);
  void OpenDebugPage(const std::string& debugUrl, engine::Handle<engine::SceneObject> parentGo);

 private:
  void OnNotification(const std::string& text);

  engine::Ref<RXSDK::BaseReactNativeSDK> _reactNativeSDK;
  engine::Event<Ref<ReactNativeMessage>> OnMessageReceived;
  engine::Event<Ref<Result>, ReactNativeSceneType, std::string> OnErrorOccured;
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterReactNativeTypes();

}  // namespace QSDK
