#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"

namespace QSDK {

using engine::Ref;

/// The SDK's components. The last two have no entry in the table.
enum class ComponentName : int32_t {
  Main = 0,
  RN = 1,
  GameLiveSDK = 2,
  RTC = 3,
  Replay = 4,
  GameRoom = 5,
  Account = 6,
  Voice = 7,
  Share = 8,
  IM = 9,
  Emoticon = 10,
  VideoShare = 11,
  AppScore = 12,
  ForceUpdate = 13,
  Live = 14,
  Vantorr = 15,
  Adjust = 16,
  Translate = 17,
  Boost = 18,
  Download = 19,
  Ad = 20,
  UDP = 21,
  SSL = 22,
  MediaUpload = 23,
  Push = 24,
  Location = 25,
  DeepLink = 26,
  QRCode = 27,
  AppsFlyer = 28,
  Firebase = 29,
  AdSorvin = 30,
  ASR = 31,
  Webview = 32,
  CloudGame = 33,
  GNA = 34,
  GEAS = 35,
  Compliance = 36,
  AdAttribution = 37,
  Pay = 38,
};

/// What a component is called on the Android side and on the host side.
class ComponentInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ComponentInfo>& type);

  ComponentInfo() = default;
  ComponentInfo(ComponentName name, std::string androidName, std::string hostName)
      : name(name), androidName(std::move(androidName)), hostName(std::move(hostName)) {}

  ComponentName name = ComponentName::Main;
  std::string androidName;
  std::string hostName;
  /// Never set.
  std::optional<std::string> version;
};

/// The components' table, by member name; public data that never changes.
class ComponentManager {
 public:
  static void Reflect(engine::Class<ComponentManager>& type);

  /// A copy of the table.
  static std::map<std::string, Ref<ComponentInfo>> ComponentInfos();
};

void RegisterComponentName();

}  // namespace QSDK
