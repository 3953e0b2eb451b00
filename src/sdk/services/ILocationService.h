#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "engine/reflect/Class.h"
#include "sdk/client/Records.h"
#include "sdk/services/IService.h"
#include "sdk/services/Result.h"

namespace QSDK {

/// Where the player is.
class LocationInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<LocationInfo>& type);

  /// "{country= .., countryCode= .., ...}", in an order of its own.
  std::string ToString() const;

  std::string Country;
  std::string CountryASCII;
  std::string CountryCode;
  std::string AdministrativeArea;
  std::string AdministrativeAreaASCII;
  std::string City;
  std::string CityASCII;
  std::string District;
  std::string DistrictASCII;
  double Latitude = 0;
  double Longitude = 0;
  int64_t CountryGeoNameId = 0;
  int64_t AdministrativeAreaGeoNameId = 0;
  int64_t CityGeoNameId = 0;
  int64_t DistrictGeoNameId = 0;
  bool IsDisputed = false;
};

using LocationFetchLocationInfoByIpDelegate = engine::Action<Ref<Result>, Ref<LocationInfo>>;

class ILocationService : public IService {
 public:
  static void Reflect(engine::Class<ILocationService>& type);

  /// As the publisher resolves the device's address; the delegate hears once.
  virtual void FetchLocationInfoByIp(LocationFetchLocationInfoByIpDelegate callback) = 0;
  /// As the device knows it.
  virtual Ref<LocationInfo> GetLocalLocationInfo() = 0;
};

}  // namespace QSDK
