/*
 * Turns client-layer results and bridge JSON into Result, finds the names of error codes, and runs
 * callbacks so that a standard exception is logged instead of reaching the caller. When a guarded
 * callback throws, or the caller asks for it, its closure goes from SafeInvoke through
 * AnalyzeDelegate and Analyze to a fresh Analyzer, which walks captures and reflected fields and
 * logs each one. Whether a null callback was met travels back up the same way and becomes one
 * error line. The table of code names is the only state kept here between calls.
 */
#include "sdk/services/InnerTools.h"

#include <cstddef>
#include <exception>
#include <set>
#include <unordered_map>

#include "engine/base/Text.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/Registry.h"
#include "sdk/client/GLog.h"
#include "sdk/client/SdkUtil.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/IService.h"
#include "sdk/services/JsonText.h"

namespace QSDK {
namespace {

using RXSDK::GLog;

// At this level Analyze returns before the walk, so a null callback is not reported either.
constexpr int32_t kLogOff = 4;

/// One field as the dump shows it.
struct Dumped {
  std::string_view name;
  const engine::Type* type;
  Value value;
  bool isNull;
};

// Chooses only the log line that introduces a nested object; both kinds are walked alike.
bool IsResultClass(const engine::ClassInfo& type) {
  return type.IsA(engine::ClassOf<RXSDK::CallbackResult>()) || type.IsA(engine::ClassOf<Result>());
}

// The class slot is tested before GetClass is called, so a reference type with an empty slot shows
// as "value". A class without a base shows as "object".
std::string BaseTypeName(const engine::Type& type) {
  if (type.kind == engine::TypeKind::Callback) return "delegate";
  if (type.RefersToObject() && *type.classSlot) {
    const engine::ClassInfo* base = type.GetClass().Base();
    return base ? base->name : "object";
  }
  return "value";
}

/// A callback field, read as it is: a callback that calls nothing counts as none.
bool IsEmptyCallback(const engine::FieldInfo& field, engine::Object& object) {
  // Elements of max_align_t give the callback a suitably aligned place, and the extra one covers
  // the remainder of the division: with 16-byte elements, a 40-byte callback gets 40 / 16 + 1 = 3
  // elements, 48 bytes.
  std::vector<std::max_align_t> storage(field.type->size / sizeof(std::max_align_t) + 1);
  void* place = storage.data();
  field.type->construct(place);
  field.Read(&object, place);
  const bool empty = !*static_cast<const engine::CallbackBase*>(place);
  // The vector frees only raw bytes, so the callback built in them is destroyed by hand, and only
  // after its emptiness has been read.
  if (field.type->destroy) field.type->destroy(place);
  return empty;
}

// One walk over an object graph: Object goes through the fields, Field logs one and returns to
// Object for what it holds. The visited set belongs to the walk, so each dump needs a new
// Analyzer.
class Analyzer {
 public:
  bool Object(const Ref<engine::Object>& object) {
    if (!object) {
      GLog::LogInfo("The object is null.");
      return false;
    }
    // Entries are never removed, so cycles end and a shared object is dumped once. The false loses
    // nothing, since the first visit reports that object's callbacks.
    if (!visiting_.insert(object.Get()).second) return false;
    bool missing = false;
    // A closure is read from its capture list, with the null flags that With set; other objects go
    // through their reflected fields.
    if (const auto* closure = dynamic_cast<const Closure*>(object.Get())) {
      for (const Closure::Capture& capture : closure->captures) {
        missing |= Field({capture.name, capture.type, capture.value, capture.isNull});
      }
    } else if (const engine::ClassInfo* type = engine::ClassOf(*object)) {
      const Value self(object);
      for (const engine::FieldInfo* field : type->fields) {
        Value value;
        try {
          value = field->Get(self);
        } catch (const std::exception&) {
          // A field whose getter throws is left out of the dump and does not count as missing.
          continue;
        }
        const bool isNull =
            field->type->kind == engine::TypeKind::Callback ? IsEmptyCallback(*field, *object) : value.IsNull();
        missing |= Field({field->name, field->type, value, isNull});
      }
    }
    return missing;
  }

 private:
  bool Field(const Dumped& field) {
    const std::string typeName = field.type->Name();
    const std::string baseName = BaseTypeName(*field.type);
    const std::string shown = field.isNull ? "(null)" : engine::DisplayText(field.value);
    // The numbers pick arguments by position: the value is printed second but passed fourth.
    const std::string line = engine::FormatComposite("Name: {0} \n Value: {3} \n Type: {1} \n BaseType: {2}",
                                                     {std::string(field.name), typeName, baseName, shown});
    if (field.isNull) {
      GLog::LogWarning(line);
    } else {
      GLog::LogInfo(line);
    }
    // Only an empty callback counts as missing; another null field is logged as a warning and
    // changes nothing in the answer.
    bool missing = field.type->kind == engine::TypeKind::Callback && field.isNull;
    if (field.type->RefersToObject() && *field.type->classSlot && !field.isNull && field.value.IsObject()) {
      const engine::ClassInfo& declared = field.type->GetClass();
      if (IsResultClass(declared)) {
        GLog::LogInfo("The above is a CallbackResult. \n Check for more details.");
      } else {
        GLog::LogInfo("The above is an object. \n Check for more details.");
      }
      // The compound assignment evaluates its right side even when missing is already true, so the
      // dump goes on after the first null callback.
      missing |= Object(field.value.AsObject());
    }
    return missing;
  }

  std::set<const engine::Object*> visiting_;
};

}  // namespace

Ref<Result> InnerTools::ConvertToResult(const RXSDK::CallbackResult& result) {
  return engine::New<Result>(result.code, result.message, result.extraErrorCode, result.extraErrorMessage,
                             result.additionalInfo);
}

Ref<Result> InnerTools::ConvertJsonToResult(const Value& json) {
  // One of the two keys is enough to go on. JSON that is not a map has neither, so it gives null
  // here, and callers have to expect that.
  if (!HasKey(json, "code") && !HasKey(json, "message")) {
    GLog::LogWarning("JsonData don't contain \"code\" or \"message\"");
    return nullptr;
  }
  try {
    return Result::ResultFromJson(json);
  } catch (const std::exception& error) {
    GLog::LogWarning(std::string("code of JsonData isn't Integer, error: ") + error.what());
    return nullptr;
  }
}

std::optional<std::string> InnerTools::ConvertErrorCode(int32_t code) {
  // Built once from the constant list; it never changes afterwards.
  static const std::unordered_map<int32_t, std::string_view> _errorCodeMap = [] {
    std::unordered_map<int32_t, std::string_view> map;
    // When two constants share a value, emplace keeps the first name. The map holds views, so the
    // listed names must stay in place for the life of the program.
    for (const ErrorCode::Named& named : ErrorCode::All()) map.emplace(named.value, named.name);
    return map;
  }();
  const auto found = _errorCodeMap.find(code);
  if (found == _errorCodeMap.end()) return std::nullopt;
  return std::string(found->second);
}

void InnerTools::SafeInvoke(const engine::Action<>& action, bool forceAnalyze, const Ref<engine::Object>& closure) {
  if (!action.Target()) return;
  try {
    action();
  } catch (const std::exception& error) {
    GLog::LogException(error);
    AnalyzeDelegate(closure);
    // Without this return a forced analysis would dump the same closure a second time. When no
    // closure was given, the dump is just "The object is null."
    return;
  }
  if (forceAnalyze) AnalyzeDelegate(closure);
}

void InnerTools::AnalyzeDelegate(const Ref<engine::Object>& closure) {
  if (Analyze(closure)) GLog::LogError("A null delegate exists in this callback.");
}

bool InnerTools::Analyze(const Ref<engine::Object>& object) {
  if (GLog::Level == kLogOff) return false;
  return Analyzer().Object(object);
}

void InnerTools::SdkMonitorEvent(std::string_view eventName, const Value& category) {
  RXSDK::SdkUtil::SdkMonitorEvent(eventName, category, true);
}

const engine::ClassInfo* InnerTools::GetQSDKType(std::string_view typeName) {
  const engine::ClassInfo* type = engine::Registry::Find(typeName);
  if (!type) type = engine::Registry::Find("QSDK." + std::string(typeName));
  // A class that is found but is no service also gives null, as "QSDK.Result" does.
  if (!type || !type->IsA(engine::ClassOf<IService>())) return nullptr;
  return type;
}

void InnerTools::Reflect(engine::Class<InnerTools>& type) {
  // Scripts hold the record by reference, which must not be null here. Their SafeInvoke takes no
  // closure, so a failure there is logged without captures.
  type.Static("ConvertToResult", [](const Ref<RXSDK::CallbackResult>& result) { return ConvertToResult(*result); })
      .Static("ConvertJsonToResult", &InnerTools::ConvertJsonToResult)
      .Static("ConvertErrorCode", &InnerTools::ConvertErrorCode)
      .Static("SafeInvoke", [](const engine::Action<>& action, bool forceAnalyze) { SafeInvoke(action, forceAnalyze); })
      .Static("Analyze", &InnerTools::Analyze)
      .Static("SdkMonitorEvent", &InnerTools::SdkMonitorEvent);
}

}  // namespace QSDK
