#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace engine {

class ClassInfo;
struct MemberInfo;
struct MethodInfo;

/// What the sources say of a registered member, which the registration itself does not: its parameters' names and
/// the first sentence of its comment. The build writes the table from the declarations; members that it could not
/// read are missing from it.
struct MemberNote {
  /// As the compiler spells the class: "engine::Transform".
  const char* className;
  /// The registered name; "new" for a constructor, empty for the class itself.
  const char* member;
  /// The registered function's parameters; -1 for a field, a property or the class.
  int arity;
  /// The class's registrations of this name, which must be as many as the registry has for the note to apply.
  int seen;
  /// Comma-separated, one per parameter; empty where a declaration names none.
  const char* parameters;
  const char* contract;
};

/// Installs the table, sorted by class, member and arity. Once per process, before the first client starts; the
/// table must outlive it.
void SetMemberNotes(std::span<const MemberNote> notes);

/// The name of parameter `index` of the method's signature, or empty when it is not known. Only for messages and the
/// reference: it searches the table each time.
std::string_view ParameterName(const MethodInfo& method, size_t index);
/// The first sentence of the member's or the class's comment, or empty.
std::string_view ContractOf(const MemberInfo& member);
std::string_view ContractOf(const ClassInfo& info);

/// The compiler's mangled name of the class's C++ type, or null for one that is not registered.
const char* MangledNameOf(const ClassInfo& info);
/// The installed notes.
std::span<const MemberNote> MemberNotes();

}  // namespace engine
