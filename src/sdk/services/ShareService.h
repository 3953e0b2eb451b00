#pragma once

#include <map>
#include <string>
#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Modules.h"
#include "sdk/services/IService.h"
#include "sdk/services/IShareService.h"
#include "sdk/services/Result.h"
#include "sdk/services/ShareData.h"

namespace QSDK {

/// Sends shares through the client layer's share module.
class ShareService final : public IShareService {
 public:
  ShareService();

  bool ShareSilentlyEnabled() override;
  void Share(const engine::Ref<ShareData>& data, ShareDelegate callback) override;
  void ShareSilently(const engine::Ref<ShareSilentlyData>& data, ShareDelegate callback) override;

 private:
  void HandleShareCallback(const engine::Ref<RXSDK::RXShareResult>& result);

  engine::Ref<RXSDK::ShareSDK> _sdk;
  ShareDelegate _shareCallback;
  std::map<ShareType, int32_t> _shareTypeDictionary;
  std::map<ShareSource, int32_t> _shareSourceDictionary;
  std::map<std::string, ShareSource, std::less<>> _returnSourceDictionary;
};

struct ShareInnerTools {
  static void Reflect(engine::Class<ShareInnerTools>& type);

  /// The result, with the reply's additional information as the second extra message.
  static engine::Ref<Result> ConvertShareError(const RXSDK::RXShareResult& result);
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterShareTypes();

}  // namespace QSDK
