#pragma once

#include <cstdint>
#include <string>
#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/ILocationService.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

class LocationService final : public ILocationService {
 public:
  void FetchLocationInfoByIp(LocationFetchLocationInfoByIpDelegate callback) override;
  Ref<LocationInfo> GetLocalLocationInfo() override;
};

struct LocationUtils {
  static void Reflect(engine::Class<LocationUtils>& type);

  /// None for no model.
  static Ref<LocationInfo> Convert(const Ref<RXSDK::RXLocationModel>& model);
};

/// Registers the service for scripts, with its records and enumerations.
void RegisterLocationTypes();

}  // namespace QSDK
