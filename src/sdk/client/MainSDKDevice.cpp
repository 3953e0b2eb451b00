/*
 * Turns small typed calls into named messages for the host side and hands back what it answers.
 * Each operation is described by a compile-time constant holding the message name and its argument
 * keys, and a MainSDK method passes that constant on with the values. Facts needed at once are
 * read with Sync, settings go out with Send, a one-off answer comes through Reply, and battery and
 * headset events use Listen until the matching unregister call. The method bodies here assign no
 * members, so a mode that was set is read back by asking the host again.
 */
#include "engine/base/Json.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/SDKNames.h"

// The device, the installation and the SDK's own debug, sandbox and test modes.

namespace RXSDK {
namespace {

using M = SDKMethodName;
using E = SDKResultName;
using H = RXSPCallbackHandler;

// A descriptor without key names, such as this one, belongs to a method that passes no arguments.
// Being constexpr, the descriptors exist before any code runs and one constant serves every call
// of its method.
constexpr auto kDeviceId = Message(M::SDKGetDeviceId).Sample("Main DeviceID");
constexpr auto kInstallId = Message(M::SDKGetInstallId);
constexpr auto kAppId = Message(M::SDKGetAppId).Debug("Sdk -- Host -- SdkGetAppId").Strict();
constexpr auto kSDKVersion = Message(M::SDKGetSDKVersion).Debug("Sdk -- Host -- SdkGetSDKVersion").Strict();
constexpr auto kDownloadSource = Message(M::SDKGetDownloadSource);
constexpr auto kSecureHeaders = Message(M::SdkGetSecureHeader);
// The one descriptor in this group with a fallback of its own, -1, so callers of SdkFetchNetState
// must treat a negative number as a possible result.
constexpr auto kNetState = Message(M::SDKFetchNetState).Sample("DeviceInfo NetworkState").Or(-1);
constexpr auto kBatteryRegister = Message(M::SdkBatteryRegister);
constexpr auto kBatteryUnregister = Message(M::SdkBatteryUnregister);
constexpr auto kIsCharging = Message(M::SdkIsCharging).Sample("DeviceInfo Charging");
constexpr auto kBatteryLevel = Message(M::SdkBatteryLevel).Sample("DeviceInfo Electricity");
constexpr auto kHeadsetRegister = Message(M::SdkHeadsetRegister);
constexpr auto kHeadsetUnregister = Message(M::SdkHeadsetUnregister);
constexpr auto kIsHeadsetPlugged = Message(M::SdkIsHeadsetPlugged).Sample("DeviceInfo HeadsetPlugging");
constexpr auto kScreenBrightness = Message(M::SdkScreenBrightness).Sample("DeviceInfo ScreenBrightness");
constexpr auto kSetScreenBrightness =
    Message(M::SdkSetScreenBrightness, "brightness").Sample("DeviceInfo ScreenBrightness");
constexpr auto kWindowBrightness = Message(M::SdkGetCurrentWindowBrightness);
constexpr auto kSetWindowBrightness = Message(M::SdkSetCurrentWindowBrightness, "brightness");
constexpr auto kScreenAnomalous = Message(M::SdkIsScreenAnomalous).Sample("DeviceInfo ScreenType");
constexpr auto kIsEmulator =
    Message(M::SdkIsEmulator).Debug("Sdk -- Host -- IsEmulator").Sample("DeviceInfo CheckEmulator");
constexpr auto kLocation = Message(M::SdkGetLocation);
constexpr auto kLocationByIp = Message(M::SdkGetLocationByIp).AsEmpty();
// Debug mode and debug are two separate messages with different keys, "debug" here and "enable" in
// the next one, so neither constant can stand in for the other.
constexpr auto kSetDebugMode = Message(M::SDKSetDebugMode, "debug");
constexpr auto kSetDebug = Message(M::SdksetDebug, "enable");
constexpr auto kSetRnDebug = Message(M::SdksetRNDebugEnable, "enable");
// Keys pair with the arguments of the call by position: the bool goes under "enable" and the text
// under "qtxHeader". Reordering the keys means reordering the arguments in SdksetQTXEnable as
// well.
constexpr auto kSetQTXEnable = Message(M::SdksetQTXEnable, "enable", "qtxHeader");
constexpr auto kSetSandboxEnable = Message(M::SdksetSandboxEnable, "enable");
constexpr auto kIsDebugEnable = Message(M::SdkIsDebugEnable);
constexpr auto kIsRNDebugEnable = Message(M::SdkIsRNDebugEnable);
constexpr auto kIsQTXEnable = Message(M::SdkIsQTXEnable);
constexpr auto kIsSandboxEnable = Message(M::SdkIsSandboxEnable);

}  // namespace

// The quoted names are what a lookup by name sees, and they are independent of the C++ symbols.
// Renaming a method in C++ leaves its string as it was, while editing the string breaks whoever
// looks it up under the old one.
void MainSDK::ReflectDeviceOperations(engine::Class<MainSDK>& type) {
  type.Method("SdkGetDeviceId", &MainSDK::SdkGetDeviceId)
      .Method("SdkGetInstallId", &MainSDK::SdkGetInstallId)
      .Method("SdkGetAppId", &MainSDK::SdkGetAppId)
      .Method("SdkGetSDKVersion", &MainSDK::SdkGetSDKVersion)
      .Method("SDKGetDownloadSource", &MainSDK::SDKGetDownloadSource)
      .Method("SdkGetSecureHeaders", &MainSDK::SdkGetSecureHeaders)
      .Method("SdkFetchNetState", &MainSDK::SdkFetchNetState)
      .Method("SdkBatteryRegisterReceiver", &MainSDK::SdkBatteryRegisterReceiver)
      .Method("SdkBatteryUnregisterReceiver", &MainSDK::SdkBatteryUnregisterReceiver)
      .Method("SdkIsCharging", &MainSDK::SdkIsCharging)
      .Method("SdkBatteryLevel", &MainSDK::SdkBatteryLevel)
      .Method("SdkHeadsetRegisterReceiver", &MainSDK::SdkHeadsetRegisterReceiver)
      .Method("SdkHeadsetUnregisterReceiver", &MainSDK::SdkHeadsetUnregisterReceiver)
      .Method("SdkIsHeadsetPlugged", &MainSDK::SdkIsHeadsetPlugged)
      .Method("SdkScreenBrightness", &MainSDK::SdkScreenBrightness)
      .Method("SdkSetScreenBrightness", &MainSDK::SdkSetScreenBrightness)
      .Method("SdkCurrentWindowBrightness", &MainSDK::SdkCurrentWindowBrightness)
      .Method("SdkSetCurrentWindowBrightness", &MainSDK::SdkSetCurrentWindowBrightness)
      .Method("SdkIsScreenAnomalous", &MainSDK::SdkIsScreenAnomalous)
      .Method("SdkDeviceIsEmulator", &MainSDK::SdkDeviceIsEmulator)
      .Method("SdkGetLocation", &MainSDK::SdkGetLocation)
      .Method("SdkGetLocationByIp", &MainSDK::SdkGetLocationByIp)
      .Method("SdkSetDebugMode", &MainSDK::SdkSetDebugMode)
      .Method("SdksetDebug", &MainSDK::SdksetDebug)
      .Method("SdksetRnDebug", &MainSDK::SdksetRnDebug)
      .Method("SdksetQTXEnable", &MainSDK::SdksetQTXEnable)
      .Method("SdksetSandboxEnable", &MainSDK::SdksetSandboxEnable)
      .Method("SdkIsDebugEnable", &MainSDK::SdkIsDebugEnable)
      .Method("SdkIsRNDebugEnable", &MainSDK::SdkIsRNDebugEnable)
      .Method("SdkIsQTXEnable", &MainSDK::SdkIsQTXEnable)
      .Method("SdkIsSandboxEnable", &MainSDK::SdkIsSandboxEnable);
}

std::string MainSDK::SdkGetDeviceId() { return Sync<std::string>(kDeviceId); }
std::string MainSDK::SdkGetInstallId() { return Sync<std::string>(kInstallId); }
std::string MainSDK::SdkGetAppId() { return Sync<std::string>(kAppId); }
std::string MainSDK::SdkGetSDKVersion() { return Sync<std::string>(kSDKVersion); }
std::string MainSDK::SDKGetDownloadSource() { return Sync<std::string>(kDownloadSource); }
std::string MainSDK::SdkGetSecureHeaders() { return Sync<std::string>(kSecureHeaders); }
int32_t MainSDK::SdkFetchNetState() { return Sync<int32_t>(kNetState); }

// Events arrive under the result name SdkBatteryRegisterResult, not as a reply to the register
// message. The callback is moved into the listener, which owns it from then on.
void MainSDK::SdkBatteryRegisterReceiver(On<BatteryInfoCallbackResult> callback) {
  Listen(kBatteryRegister, std::tuple{For(E::SdkBatteryRegisterResult, H::OnBatteryInfoCallBack, std::move(callback))});
}

// Tells the host to stop first and drops the local listener second, so the listener is still in
// place while the stop message goes out.
void MainSDK::SdkBatteryUnregisterReceiver() {
  Send(kBatteryUnregister);
  // This must be the same result name that SdkBatteryRegisterReceiver listened on, since the name
  // is all that links the two calls.
  SparlinkLib::Sparlink::UnListen(E::SdkBatteryRegisterResult);
}

bool MainSDK::SdkIsCharging() { return Sync<bool>(kIsCharging); }
double MainSDK::SdkBatteryLevel() { return Sync<double>(kBatteryLevel); }

// Works like the battery pair but under a result name of its own, so battery and headset events
// can be switched on and off independently.
void MainSDK::SdkHeadsetRegisterReceiver(On<HeadsetInfoCallbackResult> callback) {
  Listen(kHeadsetRegister, std::tuple{For(E::SdkHeadsetRegisterResult, H::OnHeadsetInfoCallBack, std::move(callback))});
}

void MainSDK::SdkHeadsetUnregisterReceiver() {
  Send(kHeadsetUnregister);
  SparlinkLib::Sparlink::UnListen(E::SdkHeadsetRegisterResult);
}

bool MainSDK::SdkIsHeadsetPlugged() { return Sync<bool>(kIsHeadsetPlugged); }
double MainSDK::SdkScreenBrightness() { return Sync<double>(kScreenBrightness); }

// The message carries a double, and widening keeps the float's exact value: 0.5f stays 0.5, but
// 0.3f goes over as about 0.3000000119. Compare brightness values with a tolerance after reading
// them back.
void MainSDK::SdkSetScreenBrightness(float brightness) { Send(kSetScreenBrightness, static_cast<double>(brightness)); }

double MainSDK::SdkCurrentWindowBrightness() { return Sync<double>(kWindowBrightness); }

// Uses a different message from SdkSetScreenBrightness, so the window's brightness and the
// screen's are set and read as two separate values.
void MainSDK::SdkSetCurrentWindowBrightness(float brightness) {
  Send(kSetWindowBrightness, static_cast<double>(brightness));
}

// The answer is a 16-bit number in spite of the yes-or-no name, so testing it as a bool would
// merge all non-zero answers.
int16_t MainSDK::SdkIsScreenAnomalous() { return Sync<int16_t>(kScreenAnomalous); }

// Returns before the answer is known to the caller's code; the verdict is delivered to the
// callback, unlike the Sync queries around it.
void MainSDK::SdkDeviceIsEmulator(On<EmulatorResult> callback) {
  Reply(kIsEmulator, H::OnIsEmulatorCallBack, std::move(callback));
}

Ref<RXLocationModel> MainSDK::SdkGetLocation() {
  // The answer is the place's JSON, as text or as an object; without one the place has its defaults.
  const Value answer = Sync<Value>(kLocation);
  // The type test comes before AsText, so text is read only from a text value. Empty text has to
  // be caught here because it is not a valid JSON document and could not be parsed into a place.
  if (answer.IsNull() || (answer.IsText() && answer.AsText().empty())) return engine::New<RXLocationModel>();
  // Text is already JSON and is parsed as it stands. Writing it out again would wrap it in quotes
  // and give a JSON string instead of an object, so only a non-text answer such as {"a":1} passes
  // through WriteJson.
  return SdkUtil::ToObject<RXLocationModel>(answer.IsText() ? answer.AsText() : engine::WriteJson(answer));
}

void MainSDK::SdkGetLocationByIp(On<LocationResult> callback) {
  Reply(kLocationByIp, H::OnLocationCallBack, std::move(callback));
}

void MainSDK::SdkSetDebugMode(bool debug) { Send(kSetDebugMode, debug); }
void MainSDK::SdksetDebug(bool enable) { Send(kSetDebug, enable); }
void MainSDK::SdksetRnDebug(bool enable) { Send(kSetRnDebug, enable); }
void MainSDK::SdksetQTXEnable(bool enable, const Text& qtxHeader) { Send(kSetQTXEnable, enable, qtxHeader); }
void MainSDK::SdksetSandboxEnable(bool enable) { Send(kSetSandboxEnable, enable); }
bool MainSDK::SdkIsDebugEnable() { return Sync<bool>(kIsDebugEnable); }
bool MainSDK::SdkIsRNDebugEnable() { return Sync<bool>(kIsRNDebugEnable); }
bool MainSDK::SdkIsQTXEnable() { return Sync<bool>(kIsQTXEnable); }
bool MainSDK::SdkIsSandboxEnable() { return Sync<bool>(kIsSandboxEnable); }

}  // namespace RXSDK
