#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/Convert.h"
#include "engine/reflect/Type.h"

struct lua_State;

namespace engine {

namespace lua {

class Runtime;

/// A typed value on its way into or out of Lua.
struct Typed {
  const Type* type = &TypeOf<void>();
  void* value = nullptr;
};

/// Holds an argument as a type that the registry describes.
template <class T>
struct Argument : detail::Packed<const T&> {
  explicit Argument(const T& value) : detail::Packed<const T&>{value} {}
  operator Typed() { return {&TypeOf<T>(), this->Address()}; }
};

template <size_t N>
struct Argument<char[N]> {
  explicit Argument(const char* text) : value(text) {}
  operator Typed() { return {&TypeOf<std::string_view>(), &value}; }
  std::string_view value;
};

/// Calls `fill` with the place of a result of type R, and returns that.
template <class R, class Fill>
R Receive(Fill fill) {
  if constexpr (std::is_void_v<R>) {
    fill(Typed());
  } else {
    R result{};
    fill(Typed{&TypeOf<R>(), &result});
    return result;
  }
}

/// Keeps one Lua value alive. It may be released on any thread, and outlive its state.
class Reference {
 public:
  Reference(lua_State* thread, int index);
  Reference(const Reference&) = delete;
  ~Reference();

  /// False once released, or once the state is closed.
  bool IsLive() const;
  void Release();
  /// Throws when the value is not live or belongs to another state.
  void Push(lua_State* thread) const;
  Runtime& GetRuntime() const;
  const void* Identity() const { return identity_; }

 private:
  Ref<Runtime> runtime_;
  const void* identity_;
  int slot_;
};

}  // namespace lua

// Everything here is for the thread that made the state. An error in a script, and a value of the wrong type, throw
// an Error with the script's trace. Results may be of any type that a registered member could have: ask for an
// optional, a Ref or a Callback where nil is possible. A table read as a Value is copied; as a Ref<LuaTable> it is not.

class LuaFunction final : public ScriptFunction {
 public:
  LuaFunction(lua_State* thread, int index) : reference_(thread, index) {}

  template <class R = void, class... Args>
  R Call(const Args&... arguments) const {
    return lua::Receive<R>([&](lua::Typed result) {
      CallTyped({{lua::Argument<Args>(arguments)...}, sizeof...(Args)}, result);
    });
  }
  /// With a number of arguments that is known only now.
  Value Apply(std::span<const Value> arguments) const;

  CallbackBase AsCallback(const Signature& signature) override;
  const lua::Reference& GetReference() const { return reference_; }

 private:
  struct Arguments {
    lua::Typed values[12];
    size_t count;
  };

  void CallTyped(const Arguments& arguments, lua::Typed result) const;

  lua::Reference reference_;
};

class LuaTable final : public Object {
 public:
  LuaTable(lua_State* thread, int index) : reference_(thread, index) {}

  /// Metamethods apply.
  template <class T>
  T Get(const Value& key) const {
    return lua::Receive<T>([&](lua::Typed result) { GetTyped(key, result); });
  }
  /// Follows a path of keys such as "Config.battle.speed"; what is missing on the way reads as nil.
  template <class T>
  T GetPath(std::string_view path) const {
    return lua::Receive<T>([&](lua::Typed result) { GetPathTyped(path, result); });
  }
  template <class T>
  void Set(const Value& key, const T& value) {
    SetTyped(key, lua::Argument<T>(value));
  }
  /// `table:name(arguments...)`.
  template <class R = void, class... Args>
  R CallMethod(std::string_view name, const Args&... arguments) const {
    return Method(name)->Call<R>(*this, arguments...);
  }

  int64_t Length() const;
  /// A snapshot of the keys and values, the sequence first. Tables among them come as LuaTable objects.
  std::vector<std::pair<Value, Value>> Entries() const;
  void SetMetatable(const LuaTable& metatable);

  const lua::Reference& GetReference() const { return reference_; }

 private:
  void GetTyped(const Value& key, lua::Typed result) const;
  void GetPathTyped(std::string_view path, lua::Typed result) const;
  void SetTyped(const Value& key, lua::Typed value);
  Ref<LuaFunction> Method(std::string_view name) const;

  lua::Reference reference_;
};

/// One Lua virtual machine. Its `print` writes to the log, and it runs source text only.
class LuaState final : public Object {
 public:
  /// Gives the source of a module, or none. It may rewrite the name, which then names the chunk.
  using Loader = Callback<std::optional<std::string>(std::string& name)>;

  enum class Access { Host, Isolated };
  enum class Module { Json, Bit, FixMath64, FixMath32 };

  /// With Access::Host the registered classes are under the global `Host`.
  explicit LuaState(Access access = Access::Host);
  ~LuaState() override;

  /// Closes the state; its callbacks become inert. Throws while a script is running.
  void Dispose();
  /// The same, but when a script is running it waits for that to return.
  void DisposeWhenIdle();

  /// `require` looks among the built-in modules first, then asks the loaders in order.
  void AddBuiltInModule(std::string_view name, Module module);
  void AddLoader(Loader loader);

  /// Runs a chunk, with `environment` in place of the globals when given, and returns its first result.
  template <class R = void>
  R DoString(std::string_view chunk, std::string_view chunkName = "chunk", const Ref<LuaTable>& environment = nullptr) {
    return Load(chunk, chunkName, environment)->Call<R>();
  }
  Ref<LuaFunction> Load(std::string_view chunk, std::string_view chunkName, const Ref<LuaTable>& environment = nullptr);

  Ref<LuaTable> Globals();
  Ref<LuaTable> NewTable();

  /// Housekeeping for each frame: frees what other threads have released.
  void Tick();
  void CollectGarbage();
  size_t HeapBytes() const;

 private:
  Ref<lua::Runtime> runtime_;
};

void RegisterLuaTypes();

}  // namespace engine
