#pragma once

#include <optional>

#include "engine/lua/Runtime.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Overloads.h"

// Internal to engine/lua: how typed values cross between the host and the Lua stack.

namespace engine::lua {

/// The userdata behind every host value. A struct's bytes follow it.
struct Cell {
  static inline const char kTag = 0;

  /// The cell at `index`, or null. Other userdata (files) starts with a pointer too, but never with this one.
  static Cell* At(lua_State* thread, int index) {
    auto* cell = static_cast<Cell*>(lua_touserdata(thread, index));
    return cell && cell->tag == &kTag ? cell : nullptr;
  }

  /// What a thunk takes as `self`.
  void* Self() { return object ? static_cast<void*>(object) : this + 1; }
  Box* AsBox() const { return info ? nullptr : static_cast<Box*>(object); }

  /// Null once the cell is finalised.
  const char* tag;
  /// Null for a Box.
  const ClassInfo* info;
  /// Retained; null for a struct.
  Object* object;
  /// How often a script has looked up a method of the object through the class's `__index`; see Classes.cpp.
  uint8_t methodLookups = 0;
  /// Reads of properties and fields through the fallback of its own methods, since a method was last looked up.
  uint8_t fieldReads = 0;
  /// Whether the proxy has a metatable of its own; its methods may be resting.
  bool hasOwnMethods = false;
};

void Push(lua_State* thread, const Type& type, const void* value);
void PushValue(lua_State* thread, const Value& value);
void PushObject(lua_State* thread, Object* object);
/// Pushes a list, map or event as a live proxy, and any other content as a copy.
void PushBox(lua_State* thread, Box& box);

/// Sets `value` from the Lua value at `index`, or throws. Functions are handed to `owner`, which may be null.
void Read(lua_State* thread, int index, const Type& type, void* value, Object* owner = nullptr);
Value ReadValue(lua_State* thread, int index);
/// For messages: the class of a host value, else the Lua type.
std::string DescribeAt(lua_State* thread, int index);

/// Whether the table at `index` is a list: marked as an array, or a sequence with no other keys.
bool IsSequence(lua_State* thread, int index);
/// The registry names of the metatables that mark a table as a JSON array or object.
inline constexpr const char* kArrayMark = "json.array";
inline constexpr const char* kObjectMark = "json.object";

/// The arguments from stack index `first` on, as overload resolution sees them.
class StackArguments final : public ArgumentView {
 public:
  StackArguments(lua_State* thread, int first) : thread_(thread), first_(first) {}

  size_t Count() const override;
  ArgumentShape At(size_t index) const override;
  bool IsSequence(size_t index) const override;

 private:
  int IndexOf(size_t index) const { return first_ + static_cast<int>(index); }

  lua_State* thread_;
  int first_;
};

/// Calls `thunk` with the arguments from stack index `first` on, and pushes its result and out values.
/// `method` gives the defaults, or is null.
int CallHost(lua_State* thread, const Signature& signature, const Thunk& thunk, const MethodInfo* method, Cell* self,
             int first);

/// The callback of the function at `index`: a script's own, or the host's that it stands for.
CallbackBase ReadCallback(lua_State* thread, int index, const Signature& signature, Object* owner);
void PushCallback(lua_State* thread, const Type& type, const CallbackBase& callback);

void PushMetatable(lua_State* thread, const ClassInfo& info);
void PushContainerMetatable(lua_State* thread, TypeKind kind);
void PushClass(lua_State* thread, const ClassInfo& info);
/// The class that the table at `index` stands for, or null.
const ClassInfo* ClassAt(lua_State* thread, int index);
/// Pushes a cell that retains `object`, without a metatable yet.
void NewCell(lua_State* thread, const ClassInfo* info, Object& object);
int FinaliseCell(lua_State* thread);

}  // namespace engine::lua
