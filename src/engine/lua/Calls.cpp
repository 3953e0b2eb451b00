/*
 * Carries calls between Lua and the host in both directions. CallHost turns the script's arguments
 * into an array of addresses, runs the thunk on it, and pushes the result and the out values back
 * onto the Lua stack. ScriptCallable goes the other way, pushing the host's arguments and calling
 * the script's function. ReadCallback and PushCallback convert the callbacks themselves, and
 * unwrap one that comes back to the side it started from where they can, so that wrappers do not
 * pile up.
 */
#include "engine/base/Error.h"
#include "engine/lua/Marshal.h"
#include "engine/reflect/MemberNotes.h"

namespace engine::lua {
namespace {

/// A script's function behind a host callback.
class ScriptCallable final : public Callable {
 public:
  // The signature is held by reference, so it has to outlive the callable.
  ScriptCallable(lua_State* thread, int index, const Signature& signature)
      : reference_(thread, index), signature_(signature) {}

  void Invoke(void* const* arguments, void* result) override {
    reference_.GetRuntime().Protect([&](lua_State* thread) {
      const int count = static_cast<int>(signature_.parameters.size());
      luaL_checkstack(thread, count + LUA_MINSTACK, nullptr);
      reference_.Push(thread);
      for (int i = 0; i < count; ++i) Push(thread, *signature_.parameters[static_cast<size_t>(i)].type, arguments[i]);
      // Asking for exactly one result makes Lua pad with nil or drop extras, so index -1 is the
      // function's answer whatever it returned.
      lua_call(thread, count, 1);
      // A function that returns nothing leaves the default.
      if (result && !lua_isnil(thread, -1)) Read(thread, -1, *signature_.result, result);
    });
  }

  // Both references must be live before their identities are compared, so a callable that is no
  // longer live equals nothing, not even itself.
  bool SameTarget(const Callable& other) const override {
    const auto* script = dynamic_cast<const ScriptCallable*>(&other);
    return script && IsLive() && script->IsLive() && script->reference_.Identity() == reference_.Identity();
  }
  bool IsLive() const override { return reference_.IsLive(); }
  void Drop() override { reference_.Release(); }

  const Reference& GetReference() const { return reference_; }

 private:
  Reference reference_;
  const Signature& signature_;
};

/// The Lua function that stands for a host callback, which is boxed in its upvalue.
int CallHostCallback(lua_State* thread) {
  const Cell* cell = Cell::At(thread, lua_upvalueindex(1));
  if (!cell) Fail("the callback is gone");
  Box& box = *cell->AsBox();
  Thunk thunk{[](const void* target, void*, void* const* arguments, void* result) {
    detail::As<const CallbackBase*>(target)->Invoke(arguments, result);
  }};
  // The target holds the address of the boxed callback, not the callback, and the thunk's function
  // reads that address back. The box therefore has to stay alive until CallHost returns.
  new (thunk.target) const void*(box.Address());
  // Without a method there are no default values and no check for surplus arguments, and a null
  // cell gives the thunk a null self.
  return CallHost(thread, *box.GetType().signature, thunk, nullptr, nullptr, 1);
}

/// Names the argument by its number, and by its parameter's name where the sources give one.
[[noreturn, gnu::cold]] void FailArgument(const MethodInfo* method, int number, const std::exception& error) {
  std::string_view name;
  // Out parameters take no argument from the script, so they are skipped in the count: with an out
  // parameter first, argument 1 is the parameter at i = 1.
  for (size_t i = 0, counted = 0; method && i < method->signature->parameters.size(); ++i) {
    if (method->signature->parameters[i].passing == Parameter::Out) continue;
    if (++counted == static_cast<size_t>(number)) {
      name = ParameterName(*method, i);
      break;
    }
  }
  if (name.empty()) Fail("argument #{}: {}", number, error.what());
  Fail("argument #{} ({}): {}", number, name, error.what());
}

/// Reads one argument that is no plain number, and gives its address.
void* ReadArgument(lua_State* thread, int index, const Parameter& parameter, const Value* fallback, Object* owner,
                   CallStorage& storage) {
  const Type& type = *parameter.type;
  // A box of exactly the parameter's type lends its own contents, so the host's changes reach the
  // script's value directly. Anything else is converted into a copy in the storage.
  if (parameter.passing == Parameter::InPlace) {
    const Cell* cell = Cell::At(thread, index);
    if (Box* box = cell ? cell->AsBox() : nullptr; box && &box->ContentType() == &type) return box->Contents();
  }
  void* value = storage.Make(type);
  if (type.kind == TypeKind::Rest) {
    // The rest parameter takes what is left on the stack; with no arguments left, its list stays
    // empty.
    for (int i = index; i <= lua_gettop(thread); ++i) detail::As<Rest>(value).values.push_back(ReadValue(thread, i));
  } else if (fallback && lua_isnoneornil(thread, index) && (lua_isnone(thread, index) || !type.AcceptsNone())) {
    // An omitted argument takes the default. An explicit nil does so only where the type has no
    // nil of its own; otherwise nil is a real value and is read as such.
    Assign(type, value, *fallback);
  } else {
    Read(thread, index, type, value, owner);
  }
  return value;
}

/// Gives the script's own table what the host made of its copy, so that a plain table passed where the host fills
/// a list or a map holds the result afterwards: a list from 1, a map by its keys.
void WriteBack(lua_State* thread, int table, const Type& type, void* value) {
  luaL_checkstack(thread, 4, nullptr);
  if (type.kind == TypeKind::List) {
    const size_t size = type.list->size(value);
    for (size_t i = 0; i < size; ++i) {
      Push(thread, *type.element, type.list->at(value, i));
      lua_rawseti(thread, table, static_cast<lua_Integer>(i + 1));
    }
    // Clears what the host cut off the end: if the table had 5 elements and the list now has 3,
    // slots 4 and 5 become nil and the walk stops at 6. The pop after the loop removes the nil
    // that ended it.
    for (lua_Integer i = static_cast<lua_Integer>(size) + 1; lua_rawgeti(thread, table, i) != LUA_TNIL; ++i) {
      lua_pop(thread, 1);
      lua_pushnil(thread);
      lua_rawseti(thread, table, i);
    }
    lua_pop(thread, 1);
    return;
  }
  if (type.kind != TypeKind::Map) return;
  // Clearing a present key while walking the table is allowed.
  for (lua_pushnil(thread); lua_next(thread, table);) {
    lua_pop(thread, 1);
    // lua_next needs the current key to continue, so a duplicate is spent on the clearing and the
    // original stays on the stack.
    lua_pushvalue(thread, -1);
    lua_pushnil(thread);
    lua_rawset(thread, table);
  }
  // The lambda is given to the map with a separate opaque pointer and captures nothing, so what it
  // needs travels in this struct.
  struct Context {
    lua_State* thread;
    int table;
    const Type& type;
  } context{thread, table, type};
  type.map->each(value, &context, [](void* opaque, const void* key, void* element) {
    const Context& at = *static_cast<Context*>(opaque);
    Push(at.thread, *at.type.key, key);
    Push(at.thread, *at.type.element, element);
    lua_rawset(at.thread, at.table);
  });
}

}  // namespace

int CallHost(lua_State* thread, const Signature& signature, const Thunk& thunk, const MethodInfo* method, Cell* self,
             int first) {
  // A signature must not have more parameters than this, because the arrays below are indexed by
  // parameter number.
  constexpr size_t kMostParameters = 24;
  const std::span<const Parameter> parameters = signature.parameters;
  if (parameters.size() > 8) luaL_checkstack(thread, kMostParameters + LUA_MINSTACK, nullptr);

  // Floats are most of what scripts pass in a frame, so they skip the general path.
  float floats[kMostParameters];
  // Each address points into floats, into a script's box or into storage, so all of these must
  // stay in place until the out values are pushed.
  void* values[kMostParameters];
  // The stack index of each script table that stands in for a list or map the host fills.
  int tables[kMostParameters] = {};
  CallStorage storage;
  // Walks the script's arguments while i walks the parameters. For (a, out b, c) called with two
  // arguments, a is read at first and c at first + 1.
  int index = first;
  bool hasOuts = false;
  bool hasTables = false;
  try {
    for (size_t i = 0; i < parameters.size(); ++i) {
      const Parameter& parameter = parameters[i];
      const bool isFloat = parameter.type->kind == TypeKind::Float;
      if (parameter.passing == Parameter::Out) {
        hasOuts = true;
        values[i] = isFloat ? &(floats[i] = 0) : storage.Make(*parameter.type);
        continue;
      }
      if (isFloat && lua_type(thread, index) == LUA_TNUMBER) {
        values[i] = &(floats[i] = static_cast<float>(lua_tonumberx(thread, index, nullptr)));
      } else {
        if (parameter.passing == Parameter::InPlace && lua_type(thread, index) == LUA_TTABLE &&
            !ClassAt(thread, index)) {
          tables[i] = index;
          hasTables = true;
        }
        values[i] = ReadArgument(thread, index, parameter, method ? method->DefaultOf(i) : nullptr,
                                 self ? self->object : nullptr, storage);
        // Together with the increment below, this leaves index one past the top, so the surplus
        // check passes after a rest parameter.
        if (parameter.type->kind == TypeKind::Rest) index = lua_gettop(thread);
      }
      ++index;
    }
  } catch (const Error& error) {
    // The index has not moved past the failing argument yet: with first at 2, a failure at index 3
    // is argument #2.
    FailArgument(method, index - first + 1, error);
  }
  // Here index is one past the last argument taken, so anything at it is surplus. Missing
  // arguments were already dealt with by ReadArgument.
  if (method && lua_gettop(thread) >= index)
    Fail("takes {} arguments, got {}", index - first, lua_gettop(thread) - first + 1);

  const bool hasResult = signature.result->kind != TypeKind::Void;
  void* result = hasResult ? storage.Make(*signature.result) : nullptr;
  thunk(self ? self->Self() : nullptr, values, result);
  // Runs after the thunk, so if the host call throws, the script's tables keep their old contents.
  for (size_t i = 0; hasTables && i < parameters.size(); ++i) {
    if (parameters[i].passing == Parameter::InPlace && tables[i] != 0)
      WriteBack(thread, tables[i], *parameters[i].type, values[i]);
  }

  // The result comes first and the out values follow in parameter order, so a method with a result
  // and two outs returns three values to Lua.
  int results = hasResult;
  if (hasResult) Push(thread, *signature.result, result);
  for (size_t i = 0; hasOuts && i < parameters.size(); ++i) {
    if (parameters[i].passing != Parameter::Out) continue;
    Push(thread, *parameters[i].type, values[i]);
    ++results;
  }
  return results;
}

CallbackBase ReadCallback(lua_State* thread, int index, const Signature& signature, Object* owner) {
  // A closure made by PushCallback is recognised by its C function, and the host gets its own
  // callback back. If the signature is a different object, the closure is wrapped like any script
  // function.
  if (lua_tocfunction(thread, index) == Guarded<CallHostCallback>) {
    lua_getupvalue(thread, index, 1);
    const Cell* cell = Cell::At(thread, -1);
    lua_pop(thread, 1);
    if (cell && cell->AsBox()->GetType().signature == &signature)
      return detail::As<CallbackBase>(cell->AsBox()->Address());
  }
  const auto callable = New<ScriptCallable>(thread, index, signature);
  if (owner) owner->NoteScriptCallback(*callable);
  return CallbackBase(callable);
}

void PushCallback(lua_State* thread, const Type& type, const CallbackBase& callback) {
  if (!callback) return lua_pushnil(thread);
  const auto* script = dynamic_cast<const ScriptCallable*>(callback.Target().Get());
  // A function of this same runtime is pushed as itself, so scripts can still compare it with the
  // original. One from another runtime is boxed like a host callback.
  if (script && &script->GetReference().GetRuntime() == &Runtime::Of(thread))
    return script->GetReference().Push(thread);
  const Ref<Box> box = Box::Make(type, &callback);
  PushContainerMetatable(thread, TypeKind::Callback);
  NewCell(thread, nullptr, *box);
  // Puts the cell beneath its metatable, as lua_setmetatable expects; the cell is then on top,
  // ready to become the closure's upvalue.
  lua_insert(thread, -2);
  lua_setmetatable(thread, -2);
  lua_pushcclosure(thread, Guarded<CallHostCallback>, 1);
}

}  // namespace engine::lua
