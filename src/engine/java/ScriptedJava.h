#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/java/Java.h"
#include "engine/lua/LuaState.h"

namespace engine {

/// A Java side for a desktop: a Lua file, run in a state of its own, that returns
///
///     { activity = { isHaveSDK = true, isInited = function() return 1 end, ... },
///       classes = { ["com.example.Bridge"] = { answer = function(text) return text end, ... } } }
///
/// A class's functions are its static methods and its other members its static fields; the activity's members are
/// its methods and the static fields of its class. Functions get the Java arguments, without a self; a table that
/// one returns as an object has methods of the same kind. An error in a function is a Java exception.
///
/// The state has `print`, `json.encode`, `json.decode` and `send(object, method, text [, delaySeconds])`, which
/// reaches the scene object's method on the main thread in a later frame (Java::SendMessage); a delay counts in
/// unscaled frame time.
class ScriptedJava final : public JavaBackend {
 public:
  /// Runs the script; throws when it fails or returns no table.
  static Ref<ScriptedJava> FromFile(const std::string& path);
  ScriptedJava(std::string_view source, std::string_view chunkName);
  ~ScriptedJava() override;

  bool HasClass(std::string_view className) override;
  Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> arguments,
                   JavaType result) override;
  Value GetStatic(std::string_view className, std::string_view field, JavaType type) override;
  Value Call(ObjectId object, std::string_view method, std::span<const Value> arguments, JavaType result) override;
  Value GetClassStatic(ObjectId object, std::string_view field, JavaType type) override;
  std::string ClassName(ObjectId object) override;
  ObjectId CurrentActivity() override;
  void Release(ObjectId object) override;

  LuaState& State() { return *state_; }

 private:
  static constexpr ObjectId kActivity = 1;

  struct Delayed {
    double due;
    std::string object, method, text;
  };

  void Send(const std::string& object, const std::string& method, const std::string& text, const Value& delay);
  void Tick();
  Ref<LuaTable> ClassTable(std::string_view className);
  Ref<LuaTable> ObjectTable(ObjectId object);
  Value Invoke(const Value& function, std::string_view owner, std::string_view method, std::span<const Value> arguments,
               JavaType result);
  Value Member(const Ref<LuaTable>& table, std::string_view owner, std::string_view field, JavaType type);
  Value ToJava(const Value& value, std::string_view what, JavaType type);

  Ref<LuaState> state_;
  Ref<LuaTable> root_;
  std::unordered_map<ObjectId, Ref<LuaTable>> objects_;
  ObjectId nextObject_ = kActivity + 1;
  std::vector<Delayed> delayed_;
  Action<> tick_;
};

}  // namespace engine
