/*
 * Routes calls, listeners and incoming messages between game code, BridgeCore and the platform
 * transports. The outgoing entry points run InitBridge first; calls and Listen then pass
 * checkMethodEnable, and what expects an answer is registered with BridgeCore before Transports
 * sends it. Incoming text ends in BridgeCore::HandleMsgFromNative, either directly or through
 * Loom's main-thread queue. One shared SparlinkState keeps the start-up flag, the component's
 * handle and the gate's remembered answers.
 */
#include "sdk/bridge/Sparlink.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/Transports.h"

namespace SparlinkLib {
namespace {

using engine::Application;
using engine::Platform;
using engine::Ref;

// InitBridge copies these into `ignoreTarget`, where checkMethodEnable looks before it asks the
// other side.
constexpr std::string_view kAlwaysEnabled[] = {
    "requestSDKInit",          "requestPermission",  "requestPermissionsResult",
    "privacyResult",           "setRXPatchVersion",  "requestSdkMonitorEvent",
    "requestTrackSDKEvent",    "requestShowPrivacy", "requestCheckHasAgreePrivacy",
    "requestShowPrivacyResult"};

struct SparlinkState {
  bool initialized = false;
  bool settingRegister = false;
  // Unset means not fetched yet; an empty text means fetched, with nothing listed.
  std::optional<std::string> recoveryMethods;
  engine::Handle<Sparlink> current;
  std::vector<std::string> ignoreTarget;
  // Holds refusals as well as approvals. Nothing here removes an entry, so the first answer for a
  // name stays in force.
  std::unordered_map<std::string, bool> checkedTarget;
};

SparlinkState& State() { return engine::Singleton<SparlinkState>(); }

// Anything that is neither a boolean nor null counts as true, even the number 0 or the text
// "false".
bool IsTrue(const Value& answer) { return answer.IsBool() ? answer.AsBool() : !answer.IsNull(); }

}  // namespace

void Sparlink::Reflect(engine::Class<Sparlink>& type) {
  // The overloaded functions are wrapped in lambdas because their bare names would be ambiguous.
  // Each Defaults fills the trailing argument of the entry just before it: a timeout of 0 for
  // Call, a null param for CallSync.
  type.Constant("ERROR_CODE_DISASTER_RECOVERY", ERROR_CODE_DISASTER_RECOVERY)
      .Constant("ERROR_MSG_DISASTER_RECOVERY", std::string(ERROR_MSG_DISASTER_RECOVERY))
      .StaticProperty("current", &current)
      .Static("InitBridge", &InitBridge)
      .Static("setCallBackTimeout", &setCallBackTimeout)
      .Static("RegisterAPI", [](std::string_view name, const Ref<BridgeAPI>& api) { RegisterAPI(name, api); })
      .Static("RegisterEvent", &RegisterEvent)
      .Static("Call", [](std::string_view target) { Call(target); })
      .Static("Call", [](std::string_view target, const Value& param) { Call(target, param); })
      .Static("Call", [](std::string_view target, const Value& param, const Ref<BridgeCallBack>& callBack,
                         int64_t timeout) { Call(target, param, callBack, timeout); })
      .Defaults({int64_t{0}})
      .Static("CallSync", &CallSync)
      .Defaults({Value()})
      .Static("Listen", [](std::string_view target, const Ref<BridgeCallBack>& callBack) { Listen(target, callBack); })
      .Static("Listen", [](std::string_view target, bool overOld,
                           const Ref<BridgeCallBack>& callBack) { Listen(target, overOld, callBack); })
      .Static("UnListen", &UnListen)
      .Static("checkMethodEnable", &checkMethodEnable)
      .Method("HandleMsgFromNative", &Sparlink::HandleMsgFromNative)
      .Static("HandleMsgFromiOSNative", &HandleMsgFromiOSNative)
      .Static("HandleMsgFromOstrel", &HandleMsgFromOstrel);
}

void Sparlink::InitBridge() {
  SparlinkState& state = State();
  // Outside play mode nothing is made and the flag stays unset, so a later call during play can
  // still start the bridge.
  if (state.initialized || !Application::IsPlaying()) return;
  // Set before the object is made, so that an InitBridge reached from the steps below returns at
  // once instead of making a second object.
  state.initialized = true;
  engine::SceneObject& object = engine::SceneObject::Create("Sparlink");
  object.KeepAcrossScenes();
  Sparlink& component = object.AddComponent<Sparlink>();
  state.current = component;
  LogUtils::D("InitBridge");
  component.Init();
  for (std::string_view name : kAlwaysEnabled) state.ignoreTarget.emplace_back(name);
}

void Sparlink::Init() {
  Loom::Initialize();
  switch (Application::GetPlatform()) {
    case Platform::Android:
      LogUtils::D("Init Android");
      break;
    case Platform::iOS:
      LogUtils::D("Init iOS");
      break;
    case Platform::Web:
      WebGlUtils::Init();
      LogUtils::D("Init WebGL");
      break;
    default:
      break;
  }
  // Started on every platform, also those without a case above; OnDestroy stops it.
  BridgeCore::StartTimer();
}

engine::Handle<Sparlink> Sparlink::current() { return State().current; }

void Sparlink::setCallBackTimeout(int64_t time) {
  InitBridge();
  BridgeCore::setCallBackTimeout(time);
}

void Sparlink::RegisterAPI(std::string_view name, const Ref<IBridgeAPI>& api) {
  InitBridge();
  BridgeCore::RegisterAPI(name, api);
}

void Sparlink::RegisterAPI(std::string_view name, const Ref<BridgeAPI>& api) {
  InitBridge();
  BridgeCore::RegisterAPI(name, api);
}

void Sparlink::RegisterEvent(std::string_view target) {
  InitBridge();
  BridgeCore::RegisterEvent(target);
}

void Sparlink::Call(std::string_view target, const Value& param) {
  InitBridge();
  if (!checkMethodEnable(target)) return;
  // Id 0 tells the receiver that no reply is awaited.
  Transports::Send(BridgeCore::TYPE_CALL, target, param, 0);
}

void Sparlink::Call(std::string_view target, const Value& param, const Ref<BridgeCallBack>& callBack, int64_t timeout) {
  InitBridge();
  if (!checkMethodEnable(target)) return callbackRecovery(callBack);
  // BridgeCore stores the callback and gives back its id, which travels with the message so that
  // the reply finds it. An id of 0 or less means there is nothing to send.
  const int64_t id = BridgeCore::Call(target, param, callBack, timeout);
  if (id <= 0) return;
  Transports::Send(BridgeCore::TYPE_CALL, target, param, id);
}

// Skips both the gate and the transport, so a canned reply needs no answer from the platform.
// MockUtils::Call comes through here.
void Sparlink::CallMock(std::string_view target, const Value& param, const Value& mock,
                        const Ref<BridgeCallBack>& callBack) {
  InitBridge();
  BridgeCore::CallMock(target, param, mock, callBack);
}

Value Sparlink::CallSync(std::string_view target, const Value& param) {
  InitBridge();
  if (!checkMethodEnable(target)) return {};
  return CallSyncInternal(target, param);
}

// Does not pass the gate. The gate's own question goes through here; by way of CallSync it would
// have to check "checkMethodEnable" first and recurse without end.
Value Sparlink::CallSyncInternal(std::string_view target, const Value& param) {
  return Transports::CallSync(BridgeCore::TYPE_CALL, target, param);
}

void Sparlink::Listen(std::string_view target, bool overOld, const Ref<BridgeCallBack>& callBack) {
  InitBridge();
  if (!checkMethodEnable(target)) return callbackRecovery(callBack);
  // Registered before the message goes out, so that an event sent back at once already finds its
  // listener.
  BridgeCore::Listen(target, overOld, callBack);
  Transports::Send(BridgeCore::TYPE_LISTEN, target, {}, 0);
}

void Sparlink::ListenMock(std::string_view target, const Value& mock, const Ref<BridgeCallBack>& callBack) {
  InitBridge();
  BridgeCore::ListenMock(target, mock, callBack);
}

// Not gated, so a listener can be removed whatever the gate says about its name.
void Sparlink::UnListen(std::string_view target) {
  InitBridge();
  BridgeCore::UnListen(target);
  Transports::Send(BridgeCore::TYPE_UNLISTEN, target, {}, 0);
}

// Looks in the fixed list, then in the remembered answers, and only then asks the other side. The
// first use of a name therefore costs a blocking call, and later ones a lookup.
bool Sparlink::checkMethodEnable(std::string_view target) {
  if (target.empty()) return false;
  SparlinkState& state = State();
  if (std::ranges::find(state.ignoreTarget, target) != state.ignoreTarget.end()) return true;
  const std::string name(target);
  if (const auto cached = state.checkedTarget.find(name); cached != state.checkedTarget.end()) return cached->second;
  const bool enabled = CheckMethodForAndroid(target);
  state.checkedTarget.emplace(name, enabled);
  return enabled;
}

bool Sparlink::CheckMethodForAndroid(std::string_view target) {
  const Value answer = CallSyncInternal("checkMethodEnable", Value::Map({{"key", target}}));
  // Null, meaning no answer, counts as enabled, so a side that does not know the question blocks
  // nothing. Only a plain false disables: false gives false here, while null, true and the text
  // "no" give true.
  const bool enabled = IsTrue(answer) || answer.IsNull();
  if (LogUtils::IsDebug())
    LogUtils::D(fmt::format("check method result: {}, res: {}", enabled ? "True" : "False",
                            answer.IsNull() ? "null" : answer.ToString()));
  if (enabled) return true;
  if (LogUtils::IsDebug()) LogUtils::D(fmt::format("{}method invalid:{}", ERROR_CODE_DISASTER_RECOVERY, target));
  return false;
}

// Works from a list of disabled names instead of asking for each one: it registers the experiment,
// fetches its value once, then searches it. With the value ["a","b"], "a" is refused and "c"
// passes. Each step that yields nothing lets the name pass.
bool Sparlink::CheckMethodForOtherPlatform(std::string_view target) {
  SparlinkState& state = State();
  constexpr std::string_view kExperiment = "HostDisasterRecovery";
  if (!state.settingRegister) {
    const Value answer =
        CallSyncInternal("requestRegisterExperiment", Value::Map({{"data", Value::Map({{"key", kExperiment},
                                                                                       {"description", "host容灾降级"},
                                                                                       {"owner", experimentOwner},
                                                                                       {"defaultValue", ""}})}}));
    // Only a true answer is remembered; after any other, the next check tries to register again.
    state.settingRegister = answer.IsBool() && answer.AsBool();
  }
  if (!state.settingRegister) return true;
  if (!state.recoveryMethods) {
    const Value answer =
        CallSyncInternal("requestGetExperiment", Value::Map({{"key", kExperiment}, {"withExposure", true}}));
    state.recoveryMethods = answer.IsNull() ? std::string() : answer.ToString();
    LogUtils::D("recovery methods : ", *state.recoveryMethods);
  }
  if (state.recoveryMethods->empty() || *state.recoveryMethods == "[]") return true;
  try {
    const Value names = engine::ParseJson(*state.recoveryMethods);
    for (const Value& name : names.AsList()) {
      if (name.ToString() == target) {
        LogUtils::D(fmt::format("{}method invalid:{}", ERROR_CODE_DISASTER_RECOVERY, name.ToString()));
        return false;
      }
    }
  } catch (const engine::Error&) {
    // An unreadable list disables nothing.
  }
  return true;
}

// A missing callback or success handler means the refusal goes unreported to the caller.
void Sparlink::callbackRecovery(const Ref<BridgeCallBack>& callBack) {
  if (!callBack || !callBack->OnSuccess) return;
  callBack->OnSuccess(
      Value::Map({{"code", ERROR_CODE_DISASTER_RECOVERY}, {"message", std::string(ERROR_MSG_DISASTER_RECOVERY)}}));
}

void Sparlink::HandleMsgFromNative(const std::string& msg) { BridgeCore::HandleMsgFromNative(msg); }

void Sparlink::HandleMsgFromiOSNative(const std::string& json) { BridgeCore::HandleMsgFromNative(json); }

void Sparlink::HandleMsgFromOstrel(const std::string& msg) {
  // The text is captured by copy, because the queued function runs after this call has returned
  // and the caller's string may be gone.
  Loom::QueueOnMainThread([msg] { BridgeCore::HandleMsgFromNative(msg); });
}

void Sparlink::Start() { LogUtils::D("Sparlink Start"); }

void Sparlink::OnDestroy() {
  BridgeCore::StopTimer();
  LogUtils::D("Sparlink Destroy");
}

}  // namespace SparlinkLib
