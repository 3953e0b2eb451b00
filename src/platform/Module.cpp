/*
 * Makes the platform classes known to the reflection system, so that they can be found by name.
 * One function does it all, with one registration per class; the bindings of members stay in each
 * class's own Reflect.
 */
#include "platform/Module.h"

#include "engine/reflect/Class.h"
#include "platform/DrumoSdkHelper.h"
#include "platform/RXSDKBulletin.h"
#include "platform/RXSDKDeepLink.h"
#include "platform/RXSDKDeviceInfo.h"
#include "platform/RXSDKGameData.h"
#include "platform/RXSDKOrlun.h"
#include "platform/RXSDKPoster.h"
#include "platform/RXSDKPush.h"
#include "platform/RXSDKRole.h"
#include "platform/RXSDKWeb.h"
#include "platform/SDKHelper.h"
#include "platform/SdkComponent.h"

namespace platform {

// A class missing from this list isn't registered here, even if it has a Reflect. The string is
// the registered name and matches the C++ class name throughout. A second template argument, as
// for SdkComponent and RXSDKCallBack, names the base type.
void RegisterPlatformTypes() {
  engine::Register<SDKHelper>("SDKHelper");
  engine::Register<DrumoSdkHelper>("DrumoSdkHelper");
  engine::Register<StatisticsHelper>("StatisticsHelper");
  engine::Register<SdkComponent, engine::Component>("SdkComponent");
  engine::Register<RXSDKDeviceInfo>("RXSDKDeviceInfo");
  engine::Register<RXSDKGameData>("RXSDKGameData");
  engine::Register<RXSDKCallBack, RXSDK::IChannelExtraCallbackCenter>("RXSDKCallBack");
  engine::Register<RXSDKOrlun>("RXSDKOrlun");
  engine::Register<RxsdkInstallPopup>("RxsdkInstallPopup");
  engine::Register<RXSDKDeepLink>("RXSDKDeepLink");
  engine::Register<RXSDKWeb>("RXSDKWeb");
  engine::Register<AppRatingController>("AppRatingController");
  engine::Register<RXSDKRole>("RXSDKRole");
  engine::Register<RXSDKBulletin>("RXSDKBulletin");
  engine::Register<RXSDKPush>("RXSDKPush");
  engine::Register<RXSDKPoster>("RXSDKPoster");
}

}  // namespace platform
