#include "platform/Module.h"

#include "engine/reflect/Class.h"
#include "platform/DrumoSdkHelper.h"
#include "platform/SDKHelper.h"
#include "platform/SdkComponent.h"

namespace platform {

void RegisterPlatformTypes() {
  engine::Register<SDKHelper>("SDKHelper");
  engine::Register<DrumoSdkHelper>("DrumoSdkHelper");
  engine::Register<StatisticsHelper>("StatisticsHelper");
  engine::Register<SdkComponent, engine::Component>("SdkComponent");
}

}  // namespace platform
