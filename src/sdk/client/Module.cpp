/*
 * Enters the client's types in the engine's reflection registry under fixed "RXSDK." names, so
 * they can be found by name at run time. One function does it all, handing records, requests,
 * module names and the React types to helper functions and chaining members onto the rest.
 * Interfaces and base types come before the types here that derive from them, and manager
 * singletons are exposed through static properties instead of constructors.
 */
#include "sdk/client/Module.h"

#include "engine/reflect/Class.h"
#include "sdk/client/GLog.h"
#include "sdk/client/GPM.h"
#include "sdk/client/InvokeClassStaticMethodResult.h"
#include "sdk/client/ModuleNames.h"
#include "sdk/client/Modules.h"
#include "sdk/client/RXSDKManager.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/client/ReactHostSDK.h"
#include "sdk/client/ReactNativeSDK.h"
#include "sdk/client/Records.h"
#include "sdk/client/ReplyHandler.h"
#include "sdk/client/Requests.h"
#include "sdk/client/SDKNames.h"
#include "sdk/client/SdkUtil.h"

namespace RXSDK {

using engine::Register;

// When adding a type, place it after its base: the second template argument of Register names a
// base, and those from this namespace are registered earlier in the function. The strings are
// lookup keys, so spellings such as "RXExeption" have to stay as they are.
void RegisterClientTypes() {
  Register<GLog>("RXSDK.GLog");
  Register<SdkUtil>("RXSDK.SdkUtil");
  Register<RXExeption>("RXSDK.RXExeption").NotConstructible().Field("exception", &RXExeption::exception);
  Register<RXExeptionInterface>("RXSDK.RXExeptionInterface").Interface();
  RegisterRecordTypes();
  RegisterRequestTypes();
  RegisterModuleNames();
  Register<SDKMethodName>("RXSDK.SDKMethodName");
  Register<SDKResultName>("RXSDK.SDKResultName");
  // Member names are registered with their exact letter case, which varies between these
  // interfaces: "OnPermissionResult" starts with a capital, "onPrivacyResult" does not.
  Register<IUserCenter>("RXSDK.IUserCenter")
      .Interface()
      .Method("logoutCallback", &IUserCenter::logoutCallback)
      .Method("realNameCallback", &IUserCenter::realNameCallback)
      .Method("bindCallback", &IUserCenter::bindCallback)
      .Method("closeCallback", &IUserCenter::closeCallback);
  Register<IChannelExtraCallbackCenter>("RXSDK.IChannelExtraCallbackCenter")
      .Interface()
      .Method("logoutChannelCallback", &IChannelExtraCallbackCenter::logoutChannelCallback)
      .Method("switchAccountChannelCallback", &IChannelExtraCallbackCenter::switchAccountChannelCallback)
      .Method("onExitChannelCallback", &IChannelExtraCallbackCenter::onExitChannelCallback);
  Register<IRequestPermissionCallback>("RXSDK.IRequestPermissionCallback")
      .Interface()
      .Method("OnPermissionResult", &IRequestPermissionCallback::OnPermissionResult)
      .Method("onPrivacyResult", &IRequestPermissionCallback::onPrivacyResult);
  // The three action types expose fields where their interfaces expose methods. The fields run
  // parallel to the callbacks, with logout beside logoutCallback and realName beside
  // realNameCallback, so a new callback calls for an entry in both places.
  Register<UserCenterActions, IUserCenter>("RXSDK.UserCenterActions")
      .Field("logout", &UserCenterActions::logout)
      .Field("realName", &UserCenterActions::realName)
      .Field("bind", &UserCenterActions::bind)
      .Field("close", &UserCenterActions::close);
  Register<ChannelExtraActions, IChannelExtraCallbackCenter>("RXSDK.ChannelExtraActions")
      .Field("logout", &ChannelExtraActions::logout)
      .Field("switchAccount", &ChannelExtraActions::switchAccount)
      .Field("exit", &ChannelExtraActions::exit);
  Register<RequestPermissionActions, IRequestPermissionCallback>("RXSDK.RequestPermissionActions")
      .Field("permission", &RequestPermissionActions::permission)
      .Field("privacy", &RequestPermissionActions::privacy);
  // No methods are listed here. They are added to an engine::Class<MainSDK> by functions such as
  // ReflectDeviceOperations and ReflectWebOperations, which is where a new operation is
  // registered.
  Register<MainSDK>("RXSDK.MainSDK");
  Register<RXSDKMgr>("RXSDK.RXSDKMgr").NotConstructible();
  // The common base of the five module types that follow. It cannot be constructed by name itself,
  // while the derived entries carry no such restriction.
  Register<SdkModule>("RXSDK.SdkModule").NotConstructible();
  Register<BaseHelvarinSDK, SdkModule>("RXSDK.BaseHelvarinSDK");
  Register<BasePushSDK, SdkModule>("RXSDK.BasePushSDK");
  Register<BaseRatingSDK, SdkModule>("RXSDK.BaseRatingSDK");
  Register<ShareSDK, SdkModule>("RXSDK.ShareSDK");
  Register<BaseUpgradeSDK, SdkModule>("RXSDK.BaseUpgradeSDK");
  // The manager is reached through "instance", whose lambda wraps the address of the one existing
  // object in a Ref and does not create another. Passing a lambda also means that instance() is
  // not called by this statement itself.
  Register<RXHelvarinMgr>("RXSDK.RXHelvarinMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXHelvarinMgr>(&RXHelvarinMgr::instance()); })
      .Property("SDK", &RXHelvarinMgr::SDK);
  Register<RXPushMgr>("RXSDK.RXPushMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXPushMgr>(&RXPushMgr::instance()); })
      .Property("SDK", &RXPushMgr::SDK);
  Register<RXRatingMgr>("RXSDK.RXRatingMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXRatingMgr>(&RXRatingMgr::instance()); })
      .Property("SDK", &RXRatingMgr::SDK);
  // The property is called "sSDK" here, whereas the other four managers use "SDK". Code that
  // treats the managers alike by name has to allow for this one.
  Register<RXShareMgr>("RXSDK.RXShareMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXShareMgr>(&RXShareMgr::instance()); })
      .Property("sSDK", &RXShareMgr::sSDK);
  Register<RXUpgradeMgr>("RXSDK.RXUpgradeMgr")
      .NotConstructible()
      .StaticProperty("instance", [] { return engine::Ref<RXUpgradeMgr>(&RXUpgradeMgr::instance()); })
      .Property("SDK", &RXUpgradeMgr::SDK);
  RegisterReactHostTypes();
  RegisterReactNativeTypes();
  Register<InvokeClassStaticMethodResult>("RXSDK.InvokeClassStaticMethodResult");
  // Construction by name takes one float, so a caller that supplies no argument does not match the
  // registered constructor.
  Register<RXSDKObject>("RXSDK.RXSDKObject")
      .Constructor<float>()
      .Field("ID", &RXSDKObject::ID)
      .Method("Update", &RXSDKObject::Update)
      .Method("OnUpdate", &RXSDKObject::OnUpdate)
      .Method("OnTimeOut", &RXSDKObject::OnTimeOut)
      .Method("OnApplicationPause", &RXSDKObject::OnApplicationPause)
      .Method("OnApplicationQuit", &RXSDKObject::OnApplicationQuit)
      .Method("OnDisable", &RXSDKObject::OnDisable);
  // These two name engine::Component as their base, which this function does not register itself,
  // unlike the other bases it uses.
  Register<RXSDKManager, engine::Component>("RXSDK.RXSDKManager");
  Register<GPMMonitor, engine::Component>("RXSDK.GPMMonitor");
  Register<BaseGPMSDK>("RXSDK.BaseGPMSDK").NotConstructible();
  Register<GPMSDKMgr>("RXSDK.GPMSDKMgr").NotConstructible();
}

}  // namespace RXSDK
