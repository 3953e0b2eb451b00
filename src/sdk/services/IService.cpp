/*
 * Names service types from the same list that declares them.
 */
#include "sdk/services/IService.h"

namespace QSDK {

std::string NameOf(ServiceType service) {
  switch (service) {
#define QSDK_SERVICE_NAME(name, value) \
  case ServiceType::name:              \
    return #name;
    QSDK_SERVICE_TYPES(QSDK_SERVICE_NAME)
#undef QSDK_SERVICE_NAME
  }
  // Reached by values without a member: 41 gives "41".
  return std::to_string(static_cast<int32_t>(service));
}

}  // namespace QSDK
