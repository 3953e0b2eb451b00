/*
 * Gives the name lists and the two share enumerations of ModuleNames.h to the engine's reflection.
 * The Reflect functions expand the same lists that declare the C++ constants, so an entry added to
 * a list shows up in both places. RegisterModuleNames then registers the types under their
 * "RXSDK." names.
 */
#include "sdk/client/ModuleNames.h"

namespace RXSDK {

// X(Init, "registerPush") becomes .Constant("Init", "registerPush"). The leading dot lets a whole
// list follow the word type as one chain of calls, closed by a single semicolon.
#define RX_NAME_DECLARATION(name, value) .Constant(#name, value)

void PushMethodName::Reflect(engine::Class<PushMethodName>& type) { type RX_PUSH_METHOD_NAME(RX_NAME_DECLARATION); }
void RatingMethodName::Reflect(engine::Class<RatingMethodName>& type) {
  type RX_RATING_METHOD_NAME(RX_NAME_DECLARATION);
}
void RatingEventName::Reflect(engine::Class<RatingEventName>& type) { type RX_RATING_EVENT_NAME(RX_NAME_DECLARATION); }
void HelvarinMethodName::Reflect(engine::Class<HelvarinMethodName>& type) {
  type RX_HELVARIN_METHOD_NAME(RX_NAME_DECLARATION);
}
void UpgradeMethodName::Reflect(engine::Class<UpgradeMethodName>& type) {
  type RX_UPGRADE_METHOD_NAME(RX_NAME_DECLARATION);
}
void SDKShareMethodName::Reflect(engine::Class<SDKShareMethodName>& type) {
  type RX_SDK_SHARE_METHOD_NAME(RX_NAME_DECLARATION);
}
void SDKShareResultName::Reflect(engine::Class<SDKShareResultName>& type) {
  type RX_SDK_SHARE_RESULT_NAME(RX_NAME_DECLARATION);
}

#undef RX_NAME_DECLARATION

void RegisterModuleNames() {
  engine::Register<PushMethodName>("RXSDK.PushMethodName");
  engine::Register<RatingMethodName>("RXSDK.RatingMethodName");
  engine::Register<RatingEventName>("RXSDK.RatingEventName");
  engine::Register<HelvarinMethodName>("RXSDK.HelvarinMethodName");
  engine::Register<UpgradeMethodName>("RXSDK.UpgradeMethodName");
  engine::Register<SDKShareMethodName>("RXSDK.SDKShareMethodName");
  engine::Register<SDKShareResultName>("RXSDK.SDKShareResultName");
// Pairs an enumerator's spelling with its value, as {"RXUGShareSourceLine",
// RXUGShareSource::RXUGShareSourceLine}. The number in the list is ignored here because the
// enumeration already holds it.
#define RX_SOURCE(name, value) {#name, RXUGShareSource::name},
#define RX_ERROR(name, value) {#name, RXShareErrorType::name},
  engine::RegisterEnum<RXUGShareSource>("RXSDK.RXUGShareSource", {RX_SHARE_SOURCES(RX_SOURCE)});
  engine::RegisterEnum<RXShareErrorType>("RXSDK.RXShareErrorType", {RX_SHARE_ERRORS(RX_ERROR)});
#undef RX_SOURCE
#undef RX_ERROR
}

}  // namespace RXSDK
