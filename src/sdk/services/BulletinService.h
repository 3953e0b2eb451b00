#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/IBulletinService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// Fetches the publisher's announcements through the client layer's bulletin request.
class BulletinService final : public IBulletinService {
 public:
  void FetchBulletins(const engine::Ref<BulletinConfig>& config, FetchBulletinsDelegate callback) override;
};

/// The client layer's bulletin records as the service's.
struct BulletinInnerTools {
  static void Reflect(engine::Class<BulletinInnerTools>& type);

  /// None for no bulletin or no item list; missing items and images are left out.
  static engine::Ref<BulletinInfo> ConvertGMBulletin(const engine::Ref<RXSDK::RXBulletin>& bulletin);
  static engine::Ref<BulletinItem> ConvertGMBulletinItem(const engine::Ref<RXSDK::RXBulletinItem>& item);
  static engine::Ref<ImageItem> ConvertGMImageItem(const engine::Ref<RXSDK::RXImageItem>& image);
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterBulletinTypes();

}  // namespace QSDK
