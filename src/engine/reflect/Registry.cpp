/*
 * Holds the process-wide tables that lead from a class name or a C++ type to its ClassInfo. Add
 * fills them, and the lookups read them without a lock, so registration must be over before other
 * threads ask. The byName table owns the ClassInfo objects, while byId and classes keep plain
 * pointers to the same ones, so an entry must not leave byName while the others are in use.
 */
#include "engine/reflect/Registry.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/MemberNotes.h"

namespace engine {
namespace {

struct Tables {
  struct Static {
    void* address;
    Ref<Box> initial;
  };

  /// Keyed with "+" written as ".".
  SlotMap<std::string, Ref<ClassInfo>> byName;
  std::unordered_map<std::type_index, const ClassInfo*> byId;
  SlotSet<std::string> namespaces;
  std::vector<const ClassInfo*> classes;
  std::vector<Static> statics;
  std::span<const MemberNote> notes;
};

/// Never destroyed: objects in static storage may ask for their class until the process ends.
Tables& TheTables() {
  static auto* tables = new Tables;
  return *tables;
}

std::string Key(std::string_view name) {
  // "a.B+C, Lib" becomes "a.B.C". Without a comma, find gives npos and substr keeps the whole
  // name.
  std::string key(name.substr(0, name.find(',')));
  std::ranges::replace(key, '+', '.');
  return key;
}

}  // namespace

const ClassInfo* ClassOf(const Object& object) {
  // The class is cached in the object itself. Threads that race here store the same pointer, so
  // relaxed order is enough.
  std::atomic_ref cached(object.class_);
  if (const ClassInfo* known = cached.load(std::memory_order_relaxed)) return known;
  const auto found = TheTables().byId.find(typeid(object));
  // A miss is not cached, so the object can still find its class if that is registered later.
  if (found == TheTables().byId.end()) return nullptr;
  cached.store(found->second, std::memory_order_relaxed);
  return found->second;
}

const ClassInfo* Registry::Find(std::string_view name) { return TheTables().byName.Get(Key(name)).Get(); }

const ClassInfo* Registry::FindLoosely(std::string_view name) {
  if (const ClassInfo* exact = Find(name)) return exact;
  // Short names are compared with the name as given, without the changes that Key makes.
  const auto found = std::ranges::find(Classes(), name, &ClassInfo::ShortName);
  return found == Classes().end() ? nullptr : *found;
}

const ClassInfo& Registry::Get(std::string_view name) {
  const ClassInfo* found = FindLoosely(name);
  if (!found) Fail("there is no class \"{}\"", name);
  return *found;
}

bool Registry::IsNamespace(std::string_view name) { return TheTables().namespaces.contains(std::string(name)); }

const std::vector<const ClassInfo*>& Registry::Classes() { return TheTables().classes; }

std::vector<const ClassInfo*> Registry::DirectSubclasses(const ClassInfo& base) {
  std::vector<const ClassInfo*> subclasses = Classes();
  // Only the immediate base counts, so grandchildren are dropped; the erasing works on a copy of
  // the list.
  std::erase_if(subclasses, [&](const ClassInfo* info) { return info->Base() != &base; });
  return subclasses;
}

void Registry::ResetStatics() {
  for (const auto& [address, initial] : TheTables().statics) initial->GetType().assign(address, initial->Address());
}

void Registry::Add(Ref<ClassInfo> info, const std::type_info& id) {
  Tables& tables = TheTables();
  const std::string key = Key(info->name);
  // Both checks come before the first change, so a refused class leaves the tables as they were.
  if (tables.byName.contains(key) || tables.byId.contains(id)) Fail("{} is registered twice", info->name);
  // "a.b.C" adds "a" and "a.b". Since "+" is already ".", "a.B+C" adds "a.B", so an outer class
  // counts as a namespace too.
  for (size_t dot = key.find('.'); dot != key.npos; dot = key.find('.', dot + 1))
    tables.namespaces.insert(key.substr(0, dot));
  tables.byId[id] = info.Get();
  tables.classes.push_back(info.Get());
  // Moving comes last, because the lines above still read info.
  tables.byName[key] = std::move(info);
}

void Registry::RememberStatic(const Type& type, void* address) {
  TheTables().statics.push_back({address, Box::Make(type, address)});
}

void SetMemberNotes(std::span<const MemberNote> notes) { TheTables().notes = notes; }

std::span<const MemberNote> MemberNotes() { return TheTables().notes; }

const char* MangledNameOf(const ClassInfo& info) {
  for (const auto& [id, each] : TheTables().byId) {
    if (each == &info) return id.name();
  }
  return nullptr;
}

}  // namespace engine
