#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"

namespace RXSDK {

/// Classes by full name, from the type registry, and calls of their methods by name. The classes found are
/// kept; a missing one is looked up again every time.
class InvokeClassStaticMethodResult : public engine::Object {
 public:
  static void Reflect(engine::Class<InvokeClassStaticMethodResult>& type);

  std::string Namespace;
  std::string Class;
  std::string Method;
  engine::Value Return;
  bool Void = false;
  /// The text of what the method threw, when it was not thrown on.
  std::string Exception;

  /// A registered class, neither an interface nor a value type.
  static bool existClass(std::string_view className);
  static const engine::ClassInfo* getAssemblyOfClass(std::string_view className);
  /// Calls a static method (or an instance one on `obj`), or reads a property of that name. Gives no result when the
  /// class or member is missing, which is logged.
  static std::vector<engine::Ref<InvokeClassStaticMethodResult>> InvokeMethod(
      std::string_view className, const engine::Value& obj, std::string_view methodName, bool throwExceptions,
      std::span<const engine::Value> parameters);
};

}  // namespace RXSDK
