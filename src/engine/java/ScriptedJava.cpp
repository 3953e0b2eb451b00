#include "engine/java/ScriptedJava.h"

#include <algorithm>

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Calls t[k](...) and leaves the result in the holder, where a table stays a table; gives the result's Lua type,
// or "missing" when t[k] is no function.
constexpr std::string_view kInvoke = R"(
local holder = ...
return function(t, k, ...)
  local f = t[k]
  if type(f) ~= "function" then return "missing" end
  holder.result = f(...)
  return type(holder.result)
end)";

std::string_view TypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Boolean:
      return "boolean";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Double:
      return "double";
    case JavaType::String:
      return "java.lang.String";
    case JavaType::Object:
      return "java.lang.Object";
  }
  return "?";
}

}  // namespace

Ref<ScriptedJava> ScriptedJava::FromFile(const std::string& path) {
  return New<ScriptedJava>(ReadFile(path), "@" + FileName(path));
}

ScriptedJava::ScriptedJava(std::string_view source, std::string_view chunkName)
    : state_(New<LuaState>(LuaState::Access::Isolated)) {
  state_->AddBuiltInModule("json", LuaState::Module::Json);
  state_->DoString("json = require('json')", "=java");
  state_->Globals()->Set("send",
                         Action<std::string, std::string, std::string, Value>(
                             [this](const std::string& object, const std::string& method, const std::string& text,
                                    const Value& delay) { Send(object, method, text, delay); }));
  Ref<LuaTable> holder = state_->NewTable();
  state_->Globals()->Set("__java_holder", holder);
  state_->DoString("__java_invoke = (function(...) " + std::string(kInvoke) + " end)(__java_holder)", "=java");
  root_ = state_->DoString<Ref<LuaTable>>(source, chunkName);
  if (!root_) Fail("{}: the stand-in for Java must return a table", chunkName);
  tick_ = Action<>(this, &ScriptedJava::Tick);
  FrameLoop::Add(Phase::Input, tick_);
}

ScriptedJava::~ScriptedJava() {
  FrameLoop::Remove(Phase::Input, tick_);
  state_->DisposeWhenIdle();
}

void ScriptedJava::Send(const std::string& object, const std::string& method, const std::string& text,
                        const Value& delay) {
  if (delay.IsNull() || !(delay.AsDouble() > 0)) return Java::SendMessage(object, method, text);
  // The stand-in's delays pass in frame time, so that a client stepped frame by frame hears its answers after the
  // same frames however fast the frames run.
  delayed_.push_back({Time::PreciseUnscaledTime() + delay.AsDouble(), object, method, text});
}

void ScriptedJava::Tick() {
  const double now = Time::PreciseUnscaledTime();
  // Those due together leave in the order they were sent.
  const auto due =
      std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.due <= now; });
  std::vector<Delayed> leaving(std::make_move_iterator(delayed_.begin()), std::make_move_iterator(due));
  delayed_.erase(delayed_.begin(), due);
  for (Delayed& message : leaving)
    Java::SendMessage(std::move(message.object), std::move(message.method), std::move(message.text));
  state_->Tick();
}

Ref<LuaTable> ScriptedJava::ClassTable(std::string_view className) {
  const auto classes = root_->Get<Ref<LuaTable>>("classes");
  return classes ? classes->Get<Ref<LuaTable>>(Value(className)) : nullptr;
}

Ref<LuaTable> ScriptedJava::ObjectTable(ObjectId object) {
  if (object == kActivity) {
    if (auto activity = root_->Get<Ref<LuaTable>>("activity")) return activity;
    throw JavaException("java.lang.NullPointerException: the activity is gone");
  }
  const auto found = objects_.find(object);
  if (found == objects_.end()) throw JavaException("java.lang.NullPointerException: a released object");
  return found->second;
}

bool ScriptedJava::HasClass(std::string_view className) { return static_cast<bool>(ClassTable(className)); }

Value ScriptedJava::ToJava(const Value& value, std::string_view what, JavaType type) {
  const auto mismatch = [&]() -> Value {
    throw JavaException(fmt::format("java.lang.ClassCastException: {} gave a {} where a {} was expected", what,
                                    value.KindName(), TypeName(type)));
  };
  switch (type) {
    case JavaType::Void:
      return {};
    case JavaType::Boolean:
      return value.IsBool() ? value : mismatch();
    case JavaType::Int:
      if (!value.IsInteger() || value.AsInt64() != static_cast<int32_t>(value.AsInt64())) return mismatch();
      return value.AsInt();
    case JavaType::Long:
      return value.IsInteger() ? Value(value.AsInt64()) : mismatch();
    case JavaType::Double:
      return value.IsNumber() ? Value(value.AsDouble()) : mismatch();
    case JavaType::String:
      return value.IsNull() || value.IsText() ? value : mismatch();
    case JavaType::Object:
      return value;
  }
  return mismatch();
}

Value ScriptedJava::Invoke(const Value& table, std::string_view owner, std::string_view method,
                           std::span<const Value> arguments, JavaType result) {
  std::vector<Value> values{table, Value(method)};
  for (const Value& argument : arguments) {
    // An object goes back as the table it came from.
    const auto object = argument.IsObject() ? Cast<JavaObject>(argument.AsObject()) : nullptr;
    values.push_back(object ? Value(ObjectTable(object->Id())) : argument);
  }
  const auto invoke = state_->Globals()->Get<Ref<LuaFunction>>("__java_invoke");
  std::string kind;
  try {
    kind = invoke->Apply(values).AsText();
  } catch (const Error& error) {
    throw JavaException(error.what(), error.Stack());
  }
  if (kind == "missing") throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}.{}", owner, method));
  const auto holder = state_->Globals()->Get<Ref<LuaTable>>("__java_holder");
  const std::string what = fmt::format("{}.{}", owner, method);
  Value answer;
  if (kind == "table" && result == JavaType::Object) {
    const ObjectId id = nextObject_++;
    objects_.emplace(id, holder->Get<Ref<LuaTable>>("result"));
    answer = New<JavaObject>(Ref<JavaBackend>(this), id);
  } else {
    answer = ToJava(holder->Get<Value>("result"), what, result);
  }
  holder->Set("result", Value());
  return answer;
}

Value ScriptedJava::Member(const Ref<LuaTable>& table, std::string_view owner, std::string_view field, JavaType type) {
  const Value value = table->Get<Value>(Value(field));
  if (value.IsNull() || (value.IsObject() && Cast<LuaFunction>(value.AsObject())))
    throw JavaException(fmt::format("java.lang.NoSuchFieldError: {}.{}", owner, field));
  return ToJava(value, fmt::format("{}.{}", owner, field), type);
}

Value ScriptedJava::CallStatic(std::string_view className, std::string_view method, std::span<const Value> arguments,
                               JavaType result) {
  const Ref<LuaTable> table = ClassTable(className);
  if (!table) throw JavaException(fmt::format("java.lang.NoClassDefFoundError: {}", className));
  return Invoke(Value(table), className, method, arguments, result);
}

Value ScriptedJava::GetStatic(std::string_view className, std::string_view field, JavaType type) {
  const Ref<LuaTable> table = ClassTable(className);
  if (!table) throw JavaException(fmt::format("java.lang.NoClassDefFoundError: {}", className));
  return Member(table, className, field, type);
}

Value ScriptedJava::Call(ObjectId object, std::string_view method, std::span<const Value> arguments, JavaType result) {
  return Invoke(Value(ObjectTable(object)), ClassName(object), method, arguments, result);
}

Value ScriptedJava::GetClassStatic(ObjectId object, std::string_view field, JavaType type) {
  return Member(ObjectTable(object), ClassName(object), field, type);
}

std::string ScriptedJava::ClassName(ObjectId object) {
  return object == kActivity ? "android.app.Activity" : "java.lang.Object";
}

JavaBackend::ObjectId ScriptedJava::CurrentActivity() { return root_->Get<Ref<LuaTable>>("activity") ? kActivity : 0; }

void ScriptedJava::Release(ObjectId object) { objects_.erase(object); }

}  // namespace engine
