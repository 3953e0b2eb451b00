#include "sdk/client/SdkUtil.h"

#include <cxxabi.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Regex.h"
#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Application.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/RXSDKMgr.h"

namespace RXSDK {
namespace {

using engine::Contains;
using engine::ReplaceAll;
using engine::Trim;

constexpr std::string_view kSdkVersion = "3.16.6.1";

/// Frames of the runtime itself, which say nothing of where a failure began.
bool IsRuntimeFrame(std::string_view line) {
  return line.starts_with("[C]:") || line.starts_with("(...tail calls...)") || line == "stack traceback:";
}

std::string ClassNameOf(const std::exception& failure) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(failure).name();
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

/// Group `name` of the first match of `pattern`, dot matching line breaks.
std::optional<std::vector<std::string>> MatchAll(std::string_view pattern, std::string_view text) {
  const engine::Regex regex(pattern);
  const std::optional<engine::Regex::Match> match = regex.Find(text);
  if (!match) return std::nullopt;
  return match->groups;
}

bool HasNull(const Value& value) {
  if (value.IsNull()) return true;
  if (value.IsList()) return std::ranges::any_of(value.AsList(), HasNull);
  if (value.IsMap())
    return std::ranges::any_of(value.AsMap(), [](const auto& member) { return HasNull(member.second); });
  return false;
}

Value WithoutNulls(const Value& value, const engine::Type& type);

/// The members of a reply object for a record of `info`, without the nulls: the Android side writes null for what
/// it does not have, and the field then keeps its default. A JSON value field keeps its nulls.
Value WithoutNulls(const Value& object, const engine::ClassInfo& info) {
  const Value kept = Value::Map();
  for (const auto& [key, member] : object.AsMap()) {
    if (member.IsNull()) continue;
    const engine::FieldInfo* field = info.FindField(key);
    kept.Set(key, field ? WithoutNulls(member, *field->type) : member);
  }
  return kept;
}

Value WithoutNulls(const Value& value, const engine::Type& type) {
  using engine::TypeKind;
  if (type.kind == TypeKind::Ref && value.IsMap()) return WithoutNulls(value, type.GetClass());
  if (type.kind == TypeKind::List && type.element && value.IsList()) {
    const Value list = Value::List();
    for (const Value& element : value.AsList()) list.Add(WithoutNulls(element, *type.element));
    return list;
  }
  if (type.kind == TypeKind::Map && type.element && value.IsMap()) {
    const Value map = Value::Map();
    for (const auto& [key, member] : value.AsMap())
      if (!member.IsNull()) map.Set(key, WithoutNulls(member, *type.element));
    return map;
  }
  return value;
}

}  // namespace

void SdkUtil::Reflect(engine::Class<SdkUtil>& type) {
  type.StaticField("HostTag", &HostTag)
      .StaticField("IsFromHost3", &IsFromHost3)
      .Static("SdkMonitorEvent",
              [](std::string_view eventName, const Value& category) { SdkMonitorEvent(eventName, category); })
      .Static("SdkMonitorEvent", [](std::string_view eventName, const Value& category,
                                    bool isFromHost3) { SdkMonitorEvent(eventName, category, isFromHost3); })
      .Static("SdkTrackSDKEvent", &SdkTrackSDKEvent)
      .Static("StacktraceFormat", &StacktraceFormat);
}

void SdkUtil::Report(const std::exception& failure) {
  RXSDKMgr* manager = RXSDKMgr::Existing();
  if (!manager || !manager->exceptionCallback) return;
  manager->exceptionCallback->onRXExceptionCallback(RXExeption(failure.what()));
}

std::optional<Value> SdkUtil::TryParse(std::string_view json) {
  try {
    return engine::ParseJson(json);
  } catch (const std::exception& error) {
    Report(error);
    return std::nullopt;
  }
}

bool SdkUtil::FillRecord(engine::Object& record, const Value& reply) {
  try {
    if (!reply.IsMap()) engine::Fail("a reply record must be a JSON object, got a {}", reply.KindName());
    const engine::ClassInfo* info = engine::ClassOf(record);
    engine::AssignFields(record, info && HasNull(reply) ? WithoutNulls(reply, *info) : reply);
    return true;
  } catch (const std::exception& error) {
    Report(error);
    return false;
  }
}

void SdkUtil::MarkUnreadable(engine::Object& record, const Value& reply) {
  const engine::ClassInfo* info = engine::ClassOf(record);
  const engine::FieldInfo* code = info ? info->FindField("code") : nullptr;
  if (!code) return;
  int32_t ownCode = 0;
  std::string ownMessage;
  if (reply.IsMap()) {
    const Value& replyCode = reply["code"];
    if (replyCode.IsInteger() && replyCode.AsInt64() == static_cast<int32_t>(replyCode.AsInt64()))
      ownCode = replyCode.AsInt();
    if (reply["message"].IsText()) ownMessage = reply["message"].AsText();
  }
  const Value self{engine::Ref<engine::Object>(&record)};
  code->Set(self, ownCode != 0 ? ownCode : kUnreadableCode);
  if (const engine::FieldInfo* message = info->FindField("message"); message && ownCode != 0)
    message->Set(self, ownMessage);
}

void SdkUtil::SdkMonitorEvent(std::string_view eventName, const Value& category, const Value& metric,
                              const Value& extra) {
  const Value filled = category.IsMap() ? category : Value::Map();
  filled.Set("package_name", engine::Application::Identifier());
  filled.Set("app_version", engine::Application::Version());
  filled.Set("sdk_version", kSdkVersion);
  SparlinkLib::Sparlink::Call(
      "requestSdkMonitorEvent",
      Value::Map(
          {{"data", Value::Map({{"event", eventName}, {"category", filled}, {"metric", metric}, {"extra", extra}})}}));
}

void SdkUtil::SdkMonitorEvent(std::string_view eventName, const Value& category) {
  SdkMonitorEvent(eventName, category, IsFromHost3);
}

void SdkUtil::SdkMonitorEvent(std::string_view eventName, const Value& category, bool isFromHost3) {
  const Value filled = category.IsMap() ? category : Value::Map();
  filled.Set("is_from_host3", isFromHost3);
  SdkMonitorEvent(eventName, filled, Value(), Value());
}

void SdkUtil::SdkTrackSDKEvent(std::string_view eventName, const Value& eventParams) {
  const Value param = Value::Map({{"eventName", eventName}});
  if (!eventParams.IsNull()) param.Set("eventParams", eventParams);
  SparlinkLib::Sparlink::Call("requestTrackSDKEvent", param);
}

std::optional<std::string> SdkUtil::StacktraceFormat(std::string_view stackTrace) {
  if (Trim(stackTrace).empty()) return "Empty";
  std::string formatted;
  bool any = false;
  for (const std::string& raw : engine::Split(stackTrace, "\n")) {
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    any = true;
    if (IsRuntimeFrame(line)) continue;
    const std::string lower = engine::ToLower(line);
    const size_t at = lower.find("(at");
    const size_t assets = lower.find("/assets/");
    if (at == std::string::npos || at == 0 || assets == std::string::npos || assets == 0) {
      formatted += ReplaceAll(line, ":", ".");
    } else {
      formatted += ReplaceAll(line.substr(0, at), ":", ".") + "(at " + line.substr(assets);
    }
    formatted += "\n";
  }
  if (!any) return std::nullopt;
  return formatted;
}

ErrorReport SdkUtil::ExceptionReportFormat(std::string_view condition, std::string_view stackTrace) {
  ErrorReport report{std::nullopt, std::string(condition), std::nullopt};
  if (Contains(condition, "Exception")) {
    if (const auto groups = MatchAll(R"((?s)^(?<errorType>\S+):\s*(?<errorMessage>.*))", condition)) {
      report.name = Trim(groups->at(1));
      report.reason = Trim(groups->at(2));
    }
  }
  if (!report.name || report.name->empty()) report.name = "Host0";
  report.stack = StacktraceFormat(stackTrace);
  return report;
}

ErrorReport SdkUtil::ErrorReportFormat(std::string_view condition, std::string_view stackTrace) {
  ErrorReport report{std::nullopt, std::string(condition), std::nullopt};
  std::string stack(stackTrace);
  if (condition.starts_with("Unhandled Exception:")) {
    if (const auto groups =
            MatchAll(R"((?s)^Unhandled\s+Exception:\s*(?<exceptionName>\S+):\s*(?<exceptionDetail>.*))", condition)) {
      std::string name = Trim(groups->at(1));
      if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot != 0) name.erase(0, dot + 1);
      const std::string detail = Trim(groups->at(2));
      report.name = name;
      report.reason = detail;
      if (const size_t at = detail.find(" at "); at != std::string::npos && at > 0) {
        report.reason = detail.substr(0, at);
        std::string rest = ReplaceAll(detail.substr(at + 4), " at ", "\n");
        rest = ReplaceAll(ReplaceAll(rest, "in <filename unknown>:0", ""), "[0x00000]", "");
        stack += "\n" + Trim(rest);
      }
      const size_t traceback = detail.find("stack traceback:");
      if (name == "LuaScriptException" && Contains(detail, ".lua") && traceback != std::string::npos && traceback > 0) {
        report.reason = detail.substr(0, traceback);
        stack += "\n" + Trim(ReplaceAll(detail.substr(traceback + 16), " [", " \n["));
      }
    }
  }
  if (!report.name || report.name->empty()) report.name = "Host4";
  report.stack = StacktraceFormat(stack);
  return report;
}

ErrorReport SdkUtil::SystemExceptionFormat(const std::exception* failure) {
  ErrorReport report{std::string(), std::string(), std::string()};
  if (!failure) return report;
  report.name = ClassNameOf(*failure);
  report.reason = failure->what();
  report.stack = StacktraceFormat(engine::StackOf(*failure));
  return report;
}

}  // namespace RXSDK
