#pragma once

#include <cstdint>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/services/IBulletinService.h"

/// How the scripts fetch the publisher's bulletins. The callback hears a page only when the fetch succeeds; a failure
/// is dropped.
class RXSDKBulletin {
 public:
  static void Reflect(engine::Class<RXSDKBulletin>& type);

  using Callback = engine::Action<engine::Ref<QSDK::BulletinInfo>>;

  /// The bulletins of a scene, with every other part of the request left empty.
  static void FetchBulletins(int32_t Scene, const Callback& callBack);
  static void FetchBulletins(const engine::Ref<QSDK::BulletinConfig>& bulletinConfig, const Callback& callBack);
};
