#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// Which bulletins to fetch: those of a scene of the game, narrowed by whichever of the rest is given.
class BulletinConfig : public engine::Record {
 public:
  static void Reflect(engine::Class<BulletinConfig>& type);

  BulletinConfig() = default;
  explicit BulletinConfig(int32_t scene) : Scene(scene) {}

  std::optional<std::string> Language;
  std::optional<std::string> Region;
  int32_t Scene = 0;
  std::optional<std::string> ServerId;
  std::optional<std::string> OpenId;
  std::optional<std::string> ZoneId;
  std::optional<std::string> RoleId;
  /// JSON text; anything else makes the request fail before it is sent.
  std::optional<std::string> ExtraInfo;
};

class ImageItem : public engine::Record {
 public:
  static void Reflect(engine::Class<ImageItem>& type);

  Text imageLink;
  Text imageJumpLink;
  Text imageInfoJson;
};

class BulletinItem : public engine::Record {
 public:
  static void Reflect(engine::Class<BulletinItem>& type);

  Text BID;
  Text Language;
  int32_t Scene = 0;
  Text Title;
  Text Content;
  Text TargetURL;
  int32_t Priority = 0;
  Text ImageURL;
  Text Encoding;
  Text ButtonText;
  int64_t StartTime = 0;
  int64_t ExpireTime = 0;
  int32_t Times = 0;
  Text Tab;
  Text ImageInfoJson;
  std::vector<engine::Ref<ImageItem>> ImageList;
  Text TabLabel;
  bool BadgeSwitch = false;
  Text Extra;
};

/// One page of bulletins.
class BulletinInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<BulletinInfo>& type);

  std::vector<engine::Ref<BulletinItem>> BulletinItems;
  int32_t TotalPage = 0;
  int32_t CurrentPage = 0;
  int32_t PageSize = 0;
  /// The JSON text of the page's filters; none when it has none.
  std::optional<std::string> Filters;
};

using FetchBulletinsDelegate = engine::Action<engine::Ref<Result>, engine::Ref<BulletinInfo>>;

class IBulletinService : public IService {
 public:
  static void Reflect(engine::Class<IBulletinService>& type);

  /// Returns at once; the answer comes once, on the main thread, never before this returns. Any thread may call.
  virtual void FetchBulletins(const engine::Ref<BulletinConfig>& config, FetchBulletinsDelegate callback) = 0;
};

}  // namespace QSDK
