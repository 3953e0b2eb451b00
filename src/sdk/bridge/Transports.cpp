/*
 * Carries call messages from the program to the host of the running platform. Transports picks a
 * platform class, which packs type, target, param and callback id into text; on Android that text
 * goes to a static Java method, while the other platforms log or drop it. AndroidNativeCall takes
 * a second path, without messages: it calls Java methods by class and method name. Both paths keep
 * their Java agents in the one JavaAgents singleton, which is filled as classes are first needed.
 */
#include "sdk/bridge/Transports.h"

#include <unordered_map>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/MsgUtils.h"

namespace SparlinkLib {
namespace {

using engine::Application;
using engine::Platform;
using engine::Ref;

// Nothing here removes an entry, so the object that getInstance gave once serves the later calls
// for that class name. A class used for both instance and static calls has an entry in each map.
struct JavaAgents {
  Ref<engine::JavaClass> sparlink;
  std::unordered_map<std::string, Ref<engine::JavaObject>> objects;
  std::unordered_map<std::string, Ref<engine::JavaClass>> classes;
};

JavaAgents& Agents() { return engine::Singleton<JavaAgents>(); }

engine::JavaClass& SparlinkClass() {
  Ref<engine::JavaClass>& sparlink = Agents().sparlink;
  if (!sparlink) sparlink = engine::New<engine::JavaClass>(std::string(AndroidUtils::kJavaClass));
  return *sparlink;
}

// The debug test comes before the masking, so that work is skipped when debug is off. Only the
// logged copy is masked; callers send the text itself.
void DebugText(std::string_view label, std::string_view text) {
  if (LogUtils::IsDebug()) LogUtils::D(std::string(label) + MsgUtils::Masked(text));
}

std::string CleanCall(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  return StringExt::UnicodeToUtf8(MsgUtils::PacketCallMsgV2(type, target, param, callbackId));
}

engine::JavaObject& InstanceOf(const std::string& className) {
  // The [] operator adds an empty Ref for a new name. If creation then fails, the entry stays
  // empty and the next call tries again.
  Ref<engine::JavaObject>& object = Agents().objects[className];
  if (!object) {
    const auto javaClass = engine::New<engine::JavaClass>(className);
    object = javaClass->CallStatic<Ref<engine::JavaObject>>("getInstance");
    // The function returns a reference, so a null instance has to stop here, before it is
    // dereferenced below.
    if (!object) throw engine::JavaException(className + ".getInstance() gave null");
  }
  return *object;
}

// Does not ask for getInstance, so static calls also work on classes that have no such method.
engine::JavaClass& ClassNamed(const std::string& className) {
  Ref<engine::JavaClass>& javaClass = Agents().classes[className];
  if (!javaClass) javaClass = engine::New<engine::JavaClass>(className);
  return *javaClass;
}

}  // namespace

void AndroidUtils::Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  Send(CleanCall(type, target, param, callbackId));
}

// Packed calls and the ready-made answers of Transports::SendAnswer both end here, so Java gets
// them through the same method.
void AndroidUtils::Send(const std::string& text) {
  DebugText("CallNative:", text);
  SparlinkClass().CallStatic("handleMsgFromHost", text);
}

Value AndroidUtils::CallSync(int32_t type, std::string_view target, const Value& param) {
  // The answer comes back as the return value, so the packet carries callback id 0.
  const std::string text = CleanCall(type, target, param, 0);
  DebugText("CallNativeSync:", text);
  const std::string answer = SparlinkClass().CallStatic<std::string>("handleMsgFromHostSync", text);
  DebugText("CallNativeSync result:", answer);
  return MsgUtils::ParseResult(answer);
}

void IosUtils::Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  Send(CleanCall(type, target, param, callbackId));
}

void IosUtils::Send(const std::string& text) { DebugText("CallNative:", text); }

// The message is packed even with debug off, because the argument is evaluated before DebugText
// tests the level. The result is an empty Value for any call.
Value IosUtils::CallSync(int32_t type, std::string_view target, const Value& param) {
  DebugText("CallNativeSync:", CleanCall(type, target, param, 0));
  LogUtils::D("CallNativeSync result:");
  return {};
}

void WebGlUtils::Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  // PacketCallMsg gives a value that still has to be written as JSON, unlike PacketCallMsgV2 in
  // CleanCall, whose result is converted directly.
  Send(StringExt::UnicodeToUtf8(engine::WriteJson(MsgUtils::PacketCallMsg(type, target, param, callbackId))));
}

void WebGlUtils::Send(const std::string& text) { DebugText("CallNative:", text); }

Value WebGlUtils::CallSync(int32_t type, std::string_view target, const Value& param) {
  DebugText("CallNativeSync:",
            StringExt::UnicodeToUtf8(engine::WriteJson(MsgUtils::PacketCallSyncMsg(type, target, param))));
  LogUtils::D("CallNativeSync result:");
  return {};
}

void OstrelUtils::Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  CallNative(CleanCall(type, target, param, callbackId), false);
}

// Both callers pass whether they want a result, but neither argument is used: a synchronous call
// in the editor gets an empty Value.
Value OstrelUtils::CallNative(const std::string&, bool) { return {}; }

Value OstrelUtils::CallSync(int32_t type, std::string_view target, const Value& param) {
  return CallNative(CleanCall(type, target, param, 0), true);
}

void Transports::Send(int32_t type, std::string_view target, const Value& param, int64_t callbackId) {
  switch (Application::GetPlatform()) {
    case Platform::Android:
      return AndroidUtils::Send(type, target, param, callbackId);
    case Platform::iOS:
      return IosUtils::Send(type, target, param, callbackId);
    case Platform::Web:
      return WebGlUtils::Send(type, target, param, callbackId);
    case Platform::Editor:
      return OstrelUtils::Send(type, target, param, callbackId);
    // On such a platform the message is dropped without a log line, and nothing is reported to the
    // caller.
    case Platform::Other:
      return;
  }
}

Value Transports::CallSync(int32_t type, std::string_view target, const Value& param) {
  switch (Application::GetPlatform()) {
    case Platform::Android:
      return AndroidUtils::CallSync(type, target, param);
    case Platform::iOS:
      return IosUtils::CallSync(type, target, param);
    case Platform::Web:
      return WebGlUtils::CallSync(type, target, param);
    case Platform::Editor:
      return OstrelUtils::CallSync(type, target, param);
    case Platform::Other:
      return {};
  }
  // Reached only if the platform is none of the values above; without it the function could end
  // with no return value.
  return {};
}

// The text is already a finished message, so it skips the packing that the other Send path does.
// The editor falls under default and sends nothing, and the web line does not use the label.
void Transports::SendAnswer(const std::string& text, std::string_view label) {
  switch (Application::GetPlatform()) {
    case Platform::Android:
      AndroidUtils::Send(text);
      return LogUtils::D("Android ", label);
    case Platform::iOS:
      IosUtils::Send(text);
      return LogUtils::D("iOS ", label);
    case Platform::Web:
      WebGlUtils::Send(text);
      return LogUtils::D("WebGl CallBackResult");
    default:
      return;
  }
}

// The first call for a class also runs its getInstance, so it can throw before the method itself
// is tried.
void AndroidNativeCall::Call(const std::string& className, std::string_view methodName, std::span<const Value> args) {
  InstanceOf(className).Apply(methodName, args, engine::JavaType::Void);
}

void AndroidNativeCall::CallStatic(const std::string& className, std::string_view methodName,
                                   std::span<const Value> args) {
  ClassNamed(className).ApplyStatic(methodName, args, engine::JavaType::Void);
}

Value AndroidNativeCall::CallSync(const std::string& className, std::string_view methodName,
                                  std::span<const Value> args, engine::JavaType result) {
  return InstanceOf(className).Apply(methodName, args, result);
}

Value AndroidNativeCall::CallStaticSync(const std::string& className, std::string_view methodName,
                                        std::span<const Value> args, engine::JavaType result) {
  return ClassNamed(className).ApplyStatic(methodName, args, result);
}

}  // namespace SparlinkLib
