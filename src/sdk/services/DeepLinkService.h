#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/services/IDeepLinkService.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// Tells the game of deep links and attributions; talks to the bridge directly. Nothing waits for an answer.
class DeepLinkService final : public IDeepLinkService {
 public:
  static constexpr std::string_view DeepLinkRegister = "registerDeeplink";
  static constexpr std::string_view DeepLinkCheckClipboard = "deeplinkPasteboard";
  static constexpr std::string_view DeepLaunchEventWithUriAndEntrance = "launchEventWithUriAndEntrance";
  static constexpr std::string_view DeepLinkDoAttribution = "deeplinkDoAttribution";
  static constexpr std::string_view RequestOpenResult = "requestDPOpenResult";
  static constexpr std::string_view RequestCustomResult = "requestDPCustomResult";

  void Initialize() override;
  void CheckClipboard() override;
  void LaunchEventWithUriAndEntrance(const std::optional<std::string>& uri,
                                     const std::optional<std::string>& entrance) override;
  void DoAttribution() override;
};

/// Carries the handlers of one event, as they were when it listened, to the bridge's listener.
class DeepLinkCallbackHandler final : public SparlinkLib::BridgeCallBack {
 public:
  static void Reflect(engine::Class<DeepLinkCallbackHandler>& type);

  /// Listens for the open result, or for the attribution, with these handlers.
  explicit DeepLinkCallbackHandler(engine::Event<engine::Ref<DeepLinkTarnixInfo>> handlers);
  explicit DeepLinkCallbackHandler(engine::Event<engine::Ref<DeepLinkAttributionInfo>> handlers);

  engine::Event<engine::Ref<DeepLinkTarnixInfo>> ParseTarnixEventHandler;
  engine::Event<engine::Ref<DeepLinkAttributionInfo>> AttributionEventHandler;

 private:
  void OnOpenResult(const engine::Value& message);
  void OnAttribution(const engine::Value& message);
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterDeepLinkTypes();

}  // namespace QSDK
