/*
 * Calls a method, or reads a field, of a class that is known only by name, and wraps the outcome
 * in a result object. FindClass looks in a cache and then in the engine's registry; InvokeMethod
 * uses the class it gives to choose the member. An empty vector means that the class or member was
 * not found, while a found member gives exactly one result, unless an exception is passed on.
 */
#include "sdk/client/InvokeClassStaticMethodResult.h"

#include <algorithm>

#include "engine/base/Singleton.h"
#include "engine/reflect/Registry.h"
#include "sdk/bridge/LogUtils.h"

namespace RXSDK {
namespace {

using SparlinkLib::LogUtils;

// Holds only classes that passed the checks in FindClass; a failed name is not stored and goes to
// the registry again next time.
struct ClassCache {
  std::vector<const engine::ClassInfo*> arrCacheType;
};

const engine::ClassInfo* FindClass(std::string_view className, std::string_view foundLine) {
  std::vector<const engine::ClassInfo*>& cache = engine::Singleton<ClassCache>().arrCacheType;
  const auto cached = std::ranges::find_if(cache, [&](const auto* info) { return info->name == className; });
  if (cached != cache.end()) return *cached;
  const engine::ClassInfo* info = engine::Registry::Find(className);
  // The null test must come first, as the others read info. Interfaces, structs and enums count as
  // not found.
  if (!info || info->isInterface || info->type->kind == engine::TypeKind::Struct ||
      info->type->kind == engine::TypeKind::Enum)
    return nullptr;
  cache.push_back(info);
  // Logged only on the first find, since a cached class returns earlier.
  LogUtils::D(foundLine, info->name);
  return info;
}

}  // namespace

void InvokeClassStaticMethodResult::Reflect(engine::Class<InvokeClassStaticMethodResult>& type) {
  type.Field("Namespace", &InvokeClassStaticMethodResult::Namespace)
      .Field("Class", &InvokeClassStaticMethodResult::Class)
      .Field("Method", &InvokeClassStaticMethodResult::Method)
      .Field("Return", &InvokeClassStaticMethodResult::Return)
      .Field("Void", &InvokeClassStaticMethodResult::Void)
      .Field("Exception", &InvokeClassStaticMethodResult::Exception)
      .Static("existClass", &existClass);
}

bool InvokeClassStaticMethodResult::existClass(std::string_view className) {
  return FindClass(className, "class exist:") != nullptr;
}

const engine::ClassInfo* InvokeClassStaticMethodResult::getAssemblyOfClass(std::string_view className) {
  return FindClass(className, "class exist:");
}

std::vector<engine::Ref<InvokeClassStaticMethodResult>> InvokeClassStaticMethodResult::InvokeMethod(
    std::string_view className, const engine::Value& obj, std::string_view methodName, bool throwExceptions,
    std::span<const engine::Value> parameters) {
  const engine::ClassInfo* info = FindClass(className, "find class:");
  if (!info) {
    LogUtils::E("not find class:" + std::string(className));
    return {};
  }
  const std::vector<const engine::MethodInfo*> methods = info->FindMethods(methodName);
  const engine::MethodInfo* method = methods.empty() ? nullptr : engine::ChooseOverload(methods, parameters);
  // A callable method wins over a field of the same name; for a field, the parameters are ignored.
  const engine::FieldInfo* property = method ? nullptr : info->FindField(methodName);
  if (!method && !property) {
    LogUtils::E("invoke method failed:" + std::string(methodName));
    return {};
  }
  auto result = engine::New<InvokeClassStaticMethodResult>();
  const size_t dot = info->name.rfind('.');
  // "A.B.C" gives "A.B"; a name without a dot gives an empty namespace.
  result->Namespace = dot == std::string::npos ? std::string() : info->name.substr(0, dot);
  result->Class = std::string(info->ShortName());
  result->Method = std::string(methodName);
  try {
    const bool isStatic = method ? method->isStatic : property->isStatic;
    // An instance member with a null obj is not touched: the result still comes back, with its
    // names set but no Return assigned. A static member gets a null self even when obj is given.
    if (isStatic || !obj.IsNull()) {
      const engine::Value self = isStatic ? engine::Value() : obj;
      if (method) {
        result->Return = method->Call(self, parameters);
        result->Void = method->signature->result->kind == engine::TypeKind::Void;
      } else {
        result->Return = property->Get(self);
      }
    }
  } catch (const std::exception& error) {
    // The bare throw keeps the exception's own type. Anything not derived from std::exception gets
    // past this handler whatever the flag says.
    if (throwExceptions) throw;
    result->Exception = error.what();
    result->Void = false;
  }
  return {result};
}

}  // namespace RXSDK
