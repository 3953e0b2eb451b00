#include "platform/Module.h"

#include "engine/reflect/Class.h"
#include "platform/DrumoSdkHelper.h"
#include "platform/SDKHelper.h"

namespace platform {

void RegisterPlatformTypes() {
  engine::Register<SDKHelper>("SDKHelper");
  engine::Register<DrumoSdkHelper>("DrumoSdkHelper");
  engine::Register<StatisticsHelper>("StatisticsHelper");
}

}  // namespace platform
