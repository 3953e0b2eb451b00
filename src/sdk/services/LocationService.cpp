/*
 * Gives the player's place as a LocationInfo, either asked for by IP with a callback or read at
 * once from the client layer. Both ways end in LocationUtils::Convert, which copies the client's
 * model through one constant conversion. The lookup by IP also turns the reply into a Result and
 * calls back under SafeInvoke.
 */
#include "sdk/services/LocationService.h"

#include <fmt/format.h>

#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

// The client layer spells the ASCII names "Asci", and its own code and message have no place here.
constexpr Rename kPlaceRenames[] = {{"CountryASCII", "countryAsci"},
                                    {"AdministrativeAreaASCII", "administrativeAreaAsci"},
                                    {"CityASCII", "cityAsci"},
                                    {"DistrictASCII", "districtAsci"}};
// The renames name this layer's field first and the client's second; a field spelled differently
// in the two layers needs its own pair.
constexpr Conversion kPlace = Converts<LocationInfo, RXSDK::RXLocationModel>(kPlaceRenames);

}  // namespace

void LocationInfo::Reflect(engine::Class<LocationInfo>& type) {
  // The names are listed by hand: a field added to the record has to be added here and in ToString
  // as well.
  type.Field("Country", &LocationInfo::Country)
      .Field("CountryASCII", &LocationInfo::CountryASCII)
      .Field("CountryCode", &LocationInfo::CountryCode)
      .Field("AdministrativeArea", &LocationInfo::AdministrativeArea)
      .Field("AdministrativeAreaASCII", &LocationInfo::AdministrativeAreaASCII)
      .Field("City", &LocationInfo::City)
      .Field("CityASCII", &LocationInfo::CityASCII)
      .Field("District", &LocationInfo::District)
      .Field("DistrictASCII", &LocationInfo::DistrictASCII)
      .Field("Latitude", &LocationInfo::Latitude)
      .Field("Longitude", &LocationInfo::Longitude)
      .Field("CountryGeoNameId", &LocationInfo::CountryGeoNameId)
      .Field("AdministrativeAreaGeoNameId", &LocationInfo::AdministrativeAreaGeoNameId)
      .Field("CityGeoNameId", &LocationInfo::CityGeoNameId)
      .Field("DistrictGeoNameId", &LocationInfo::DistrictGeoNameId)
      .Field("IsDisputed", &LocationInfo::IsDisputed)
      .Method("ToString", &LocationInfo::ToString);
}

std::string LocationInfo::ToString() const {
  // Doubled braces print as single ones. The arguments follow the order of the labels, not that of
  // the fields above; two texts swapped by mistake would still compile and appear under each
  // other's label. IsDisputed is spelled out because fmt would write it in lower case.
  return fmt::format(
      "{{country= {}, countryCode= {}, administrativeArea= {}, city= {}, administrativeAreaASCII= {}, cityASCII= {}, "
      "district= {}, countryASCII= {}, districtASCII= {}, latitude= {}, longitude= {}, cityGeoNameId= {}, "
      "countryGeoNameId= {}, districtGeoNameId= {}, administrativeAreaGeoNameId= {}, isDisputed= {}}}",
      Country, CountryCode, AdministrativeArea, City, AdministrativeAreaASCII, CityASCII, District, CountryASCII,
      DistrictASCII, Latitude, Longitude, CityGeoNameId, CountryGeoNameId, DistrictGeoNameId,
      AdministrativeAreaGeoNameId, IsDisputed ? "True" : "False");
}

void ILocationService::Reflect(engine::Class<ILocationService>& type) {
  type.Method("FetchLocationInfoByIp", &ILocationService::FetchLocationInfoByIp)
      .Method("GetLocalLocationInfo", &ILocationService::GetLocalLocationInfo);
}

void LocationService::FetchLocationInfoByIp(LocationFetchLocationInfoByIpDelegate callback) {
  // The callback is captured by copy, since the method may have returned before the reply comes.
  // The service itself is not captured, so it need not live that long.
  RXSDK::RXSDKMgr::instance().SDK->SdkGetLocationByIp([callback](const Ref<RXSDK::LocationResult>& reply) {
    // A reply without a location gives a null info, and the callback still runs, so its receiver
    // has to check the info before reading it.
    const Ref<LocationInfo> info = LocationUtils::Convert(reply->Location);
    const Ref<Result> result = InnerTools::ConvertToResult(*reply);
    // SafeInvoke takes an action without arguments, so the lambda carries both records along with
    // the callback.
    InnerTools::SafeInvoke([callback, result, info] { callback(result, info); });
  });
}

Ref<LocationInfo> LocationService::GetLocalLocationInfo() {
  // Null when the client layer has no location to give.
  return LocationUtils::Convert(RXSDK::RXSDKMgr::instance().SDK->SdkGetLocation());
}

Ref<LocationInfo> LocationUtils::Convert(const Ref<RXSDK::RXLocationModel>& model) {
  if (!model) return nullptr;
  // The namespace is spelled out because a bare Convert would find this class's own member, which
  // takes no conversion.
  return QSDK::Convert<LocationInfo>(kPlace, model);
}

void LocationUtils::Reflect(engine::Class<LocationUtils>& type) { type.Static("Convert", &LocationUtils::Convert); }

void RegisterLocationTypes() {
  using engine::Register;
  Register<LocationInfo, engine::Record>("QSDK.LocationInfo");
  // Registered ahead of LocationService, which names it as its base.
  Register<ILocationService, IService>("QSDK.ILocationService").Interface();
  Register<LocationService, ILocationService>("QSDK.LocationService");
  Register<LocationUtils>("QSDK.LocationUtils");
}

}  // namespace QSDK
