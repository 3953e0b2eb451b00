#pragma once

#include <map>
#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Modules.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"
#include "sdk/services/ShareData.h"

namespace QSDK {

/// The result of a share and the channel that the user finally chose.
using ShareDelegate = engine::Action<engine::Ref<Result>, ShareSource>;

class IShareService : public IService {
 public:
  static void Reflect(engine::Class<IShareService>& type);

  /// Whether the short-video app takes silent posts; false when the Android side does not say.
  virtual bool ShareSilentlyEnabled() = 0;
  /// Every later result of a share reaches the delegate of the latest Share or ShareSilently. A record whose type or
  /// source is none of the enumerators fails here.
  virtual void Share(const engine::Ref<ShareData>& data, ShareDelegate callback) = 0;
  virtual void ShareSilently(const engine::Ref<ShareSilentlyData>& data, ShareDelegate callback) = 0;
};

}  // namespace QSDK
