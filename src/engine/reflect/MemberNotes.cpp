#include "engine/reflect/MemberNotes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

/// How the compiler spells the class's name, as the table keys it.
std::string CppName(const ClassInfo& info) {
  const char* mangled = MangledNameOf(info);
  if (!mangled) return {};
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string();
}

/// How many members of that name the class registers itself, as the table counts them.
int Registered(const ClassInfo& owner, std::string_view member, bool isField) {
  const auto named = [&](const auto& each) { return each->name == member; };
  if (isField) return static_cast<int>(std::ranges::count_if(owner.ownFields, named));
  if (member == "new") return static_cast<int>(owner.constructors.size());
  return static_cast<int>(std::ranges::count_if(owner.ownMethods, named));
}

const MemberNote* Find(const ClassInfo& owner, std::string_view member, int arity) {
  const std::span<const MemberNote> notes = MemberNotes();
  if (notes.empty()) return nullptr;
  const std::string className = CppName(owner);
  if (className.empty()) return nullptr;
  const auto key = [](const MemberNote& note) {
    return std::tuple(std::string_view(note.className), std::string_view(note.member), note.arity);
  };
  const auto wanted = std::tuple(std::string_view(className), member, arity);
  const auto found = std::ranges::lower_bound(notes, wanted, {}, key);
  if (found == notes.end() || key(*found) != wanted) return nullptr;
  if (!member.empty() && found->seen != Registered(owner, member, arity < 0)) return nullptr;
  return &*found;
}

const MethodInfo* AsMethod(const MemberInfo& member) {
  const auto isIn = [&](const auto& members) {
    return std::ranges::any_of(members, [&](const auto& each) { return each.get() == &member; });
  };
  const ClassInfo& owner = *member.owner;
  return isIn(owner.ownMethods) || isIn(owner.constructors) ? static_cast<const MethodInfo*>(&member) : nullptr;
}

}  // namespace

std::string_view ParameterName(const MethodInfo& method, size_t index) {
  const MemberNote* note = Find(*method.owner, method.name, static_cast<int>(method.signature->parameters.size()));
  if (!note) return {};
  std::string_view names = note->parameters;
  for (size_t i = 0; i < index; ++i) {
    const size_t comma = names.find(',');
    if (comma == std::string_view::npos) return {};
    names.remove_prefix(comma + 1);
  }
  return names.substr(0, names.find(','));
}

std::string_view ContractOf(const MemberInfo& member) {
  const MethodInfo* method = AsMethod(member);
  const int arity = method ? static_cast<int>(method->signature->parameters.size()) : -1;
  const MemberNote* note = Find(*member.owner, member.name, arity);
  return note ? note->contract : "";
}

std::string_view ContractOf(const ClassInfo& info) {
  const MemberNote* note = Find(info, "", -1);
  return note ? note->contract : "";
}

}  // namespace engine
