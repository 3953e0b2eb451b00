#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/reflect/Class.h"
#include "sdk/bridge/BridgeCallBack.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// How the app was opened. A number that the Android side sends outside these is passed on as it came.
enum class DeepLinkSourceType : int32_t { Unknown = 1, UniversalOrAppLink = 2, Scheme = 3, Clipboard = 4 };

/// A link of the publisher's deep-link service that opened the app.
class DeepLinkTarnixInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<DeepLinkTarnixInfo>& type);

  /// Empty when the event has none.
  std::string Scheme;
  DeepLinkSourceType SourceType = DeepLinkSourceType::Unknown;
};

/// An install attribution.
class DeepLinkAttributionInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<DeepLinkAttributionInfo>& type);

  /// JSON text; "null" when the event has no data.
  std::string Data;
  DeepLinkSourceType SourceType = DeepLinkSourceType::Unknown;
};

using DeepLinkParseTarnixEventHandler = engine::Action<engine::Ref<DeepLinkTarnixInfo>>;
using DeepLinkAttributionEventHandler = engine::Action<engine::Ref<DeepLinkAttributionInfo>>;

class IDeepLinkService : public IService {
 public:
  static void Reflect(engine::Class<IDeepLinkService>& type);

  /// Handlers take effect at the next Initialize: add them first.
  engine::Event<engine::Ref<DeepLinkTarnixInfo>> ParseTarnixEvent;
  engine::Event<engine::Ref<DeepLinkAttributionInfo>> AttributionEvent;

  /// Listens for both events with the handlers there are now, then registers with the Android side.
  virtual void Initialize() = 0;
  virtual void CheckClipboard() = 0;
  virtual void LaunchEventWithUriAndEntrance(const std::optional<std::string>& uri,
                                             const std::optional<std::string>& entrance) = 0;
  virtual void DoAttribution() = 0;
};

}  // namespace QSDK
