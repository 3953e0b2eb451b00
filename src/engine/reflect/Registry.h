#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/ClassInfo.h"

namespace engine {

/// Every registered class. It is filled once, before the first client starts, and serves the whole process.
class Registry {
 public:
  /// By qualified name, or null. A nested class may be joined by "+" or "."; a ", library" suffix is ignored.
  static const ClassInfo* Find(std::string_view name);
  /// By qualified name, else the first class whose short name it is; or null.
  static const ClassInfo* FindLoosely(std::string_view name);
  /// As FindLoosely, but throws when there is none.
  static const ClassInfo& Get(std::string_view name);
  static bool IsNamespace(std::string_view name);

  /// In the order of registration.
  static const std::vector<const ClassInfo*>& Classes();
  static std::vector<const ClassInfo*> DirectSubclasses(const ClassInfo& base);

  /// Gives every registered static field the value that it had when it was registered.
  static void ResetStatics();

  // For Class<T>.
  static void Add(Ref<ClassInfo> info, const std::type_info& id);
  static void RememberStatic(const Type& type, void* address);
};

/// Registers Object, ClassInfo and the types of engine/base. Comes before every other registration.
void RegisterBaseTypes();

}  // namespace engine
