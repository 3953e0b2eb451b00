/*
 * Carries out untyped calls, field accesses and construction on registered classes. A call by name
 * gathers the overloads, lets Choose narrow them by argument count and then by fit, and hands the
 * winner to MethodInfo::Call. Call checks the target through SelfOf, converts the arguments into
 * storage of the parameters' types, runs the thunk and turns the result back into a Value. Field
 * access follows the same steps with a single value. Lookups by name prefer the most derived
 * class, which relies on `fields` and `lineage` running from the root down.
 */
#include "engine/reflect/ClassInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/base/Error.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/MemberNotes.h"

namespace engine {
namespace {

/// What a thunk of `member` takes as its `self`.
void* SelfOf(const MemberInfo& member, const Value& self, bool mayBeDestroyed) {
  if (member.isStatic) return nullptr;
  const ClassInfo& owner = *member.owner;
  Object* object = self.IsObject() ? self.AsObject().Get() : nullptr;
  if (owner.IsObject() && object && owner.IsInstance(*object)) {
    if (object->IsDestroyed() && !mayBeDestroyed) {
      throw ArgumentError(fmt::format("{}.{}: the object has been destroyed", owner.name, member.name));
    }
    return object;
  }
  // A struct comes in a Box. The thunk gets the address inside it, so a method that changes the
  // struct changes the boxed one. A null `object` gives a null `box` and ends in the error below.
  auto* box = dynamic_cast<Box*>(object);
  if (box && box->GetType().kind == TypeKind::Struct && box->GetType().GetClass().IsA(owner)) return box->Address();
  throw ArgumentError(fmt::format("{}.{} needs a {} to act on", owner.name, member.name, owner.name));
}

std::string NameInParentheses(std::string_view name) { return name.empty() ? "" : fmt::format(" ({})", name); }

// How a parameter is passed is ignored: an out parameter and a plain one of the same type count as
// equal.
bool SameParameters(const MethodInfo& a, const MethodInfo& b) {
  return std::ranges::equal(a.signature->parameters, b.signature->parameters, {}, &Parameter::type, &Parameter::type);
}

bool TakesCount(const MethodInfo& method, size_t count) {
  return count >= method.FewestArguments() && count <= method.MostArguments();
}

/// A lone candidate is returned untested, so that its arguments are converted leniently and a failure names them.
const MethodInfo* Choose(std::vector<const MethodInfo*> overloads, std::span<const Value> arguments) {
  std::erase_if(overloads, [&](const MethodInfo* method) { return !TakesCount(*method, arguments.size()); });
  return overloads.size() == 1 ? overloads[0] : ChooseOverload(overloads, arguments);
}

std::vector<const MethodInfo*> InstanceMethods(const Object& object, std::string_view name) {
  const ClassInfo* type = ClassOf(object);
  auto methods = type ? type->FindMethods(name) : std::vector<const MethodInfo*>();
  std::erase_if(methods, [](const MethodInfo* method) { return method->isStatic; });
  return methods;
}

}  // namespace

// Defaults belong to the last parameters. With three parameters and one default, `first` is 2, so
// index 2 gives defaults[0] while 0 and 1 give null. There must not be more defaults than
// parameters, or the unsigned subtraction wraps.
const Value* MethodInfo::DefaultOf(size_t index) const {
  const size_t first = signature->parameters.size() - defaults.size();
  return index >= first ? &defaults[index - first] : nullptr;
}

// For (float a, out int b, int c = 1) this gives 1 and MostArguments gives 2.
size_t MethodInfo::FewestArguments() const {
  size_t count = 0;
  for (size_t index = 0; const Parameter& parameter : signature->parameters) {
    const bool hasDefault = DefaultOf(index++);
    count += parameter.passing != Parameter::Out && parameter.type->kind != TypeKind::Rest && !hasDefault;
  }
  return count;
}

size_t MethodInfo::MostArguments() const {
  size_t count = 0;
  for (const Parameter& parameter : signature->parameters) {
    if (parameter.type->kind == TypeKind::Rest) return SIZE_MAX;
    count += parameter.passing != Parameter::Out;
  }
  return count;
}

Value MethodInfo::Call(const Value& self, std::span<const Value> arguments, ValueList* outs) const {
  CheckStackRoom();
  if (!TakesCount(*this, arguments.size()))
    throw ArgumentError(fmt::format("{}.{} does not take {} arguments", owner->name, name, arguments.size()));
  // `self` may refer to a variable that the callee overwrites; the copy keeps the object
  // referenced until the call is over.
  const Value keptSelf = self;
  void* target = SelfOf(*this, keptSelf, false);

  CallStorage storage;
  std::vector<void*> values;
  const Value none;
  // Counts arguments, while values.size() counts parameters. The two drift apart after an out
  // parameter.
  size_t next = 0;
  for (const Parameter& parameter : signature->parameters) {
    // Must come before emplace_back, while values.size() is still this parameter's index.
    const Value* fallback = DefaultOf(values.size());
    void* value = values.emplace_back(storage.Make(*parameter.type));
    if (parameter.passing == Parameter::Out) continue;
    if (parameter.type->kind == TypeKind::Rest) {
      // Defaults advance `next` too, so it can lie past the end: with (a, b = 1, rest) and one
      // argument it is 2 here, and subspan(2) of one element is undefined.
      const auto rest = arguments.subspan(std::min(next, arguments.size()));
      static_cast<Rest*>(value)->values.assign(rest.begin(), rest.end());
      continue;
    }
    try {
      // All three are lvalues, so no copy is made: a text view must see the caller's text, not a temporary's.
      const Value& argument = next < arguments.size() ? arguments[next] : fallback ? *fallback : none;
      Assign(*parameter.type, value, argument);
      ++next;
    } catch (const Error& error) {
      throw ArgumentError(fmt::format("{}.{}: argument {}{}: {}", owner->name, name, next + 1,
                                      NameInParentheses(ParameterName(*this, values.size() - 1)), error.what()));
    }
  }

  void* result = storage.Make(*signature->result);
  // Runs after the conversions and outside their try block, so an error thrown by the method
  // itself is not reported as a bad argument.
  thunk(target, values.data(), result);
  for (size_t i = 0; outs && i < values.size(); ++i) {
    const Parameter& parameter = signature->parameters[i];
    if (parameter.passing == Parameter::Out) outs->push_back(ToValue(*parameter.type, values[i]));
  }
  return ToValue(*signature->result, result);
}

void* FieldInfo::Address(void* self) const {
  void* address = nullptr;
  locate(self, nullptr, &address);
  return address;
}

void FieldInfo::Read(void* self, void* value) const {
  locate ? type->assign(value, Address(self)) : getter(self, nullptr, value);
}

// A setter wins over `locate`, so that writing runs the property's code. It takes an array of
// argument addresses, hence `&value` for its one argument.
void FieldInfo::Write(void* self, void* value) const {
  if (!CanWrite()) Fail("{}.{} is read-only", owner->name, name);
  setter ? setter(self, &value, nullptr) : type->assign(Address(self), value);
}

Value FieldInfo::Get(const Value& self) const {
  CallStorage storage;
  void* value = storage.Make(*type);
  Read(SelfOf(*this, self, isPlain), value);
  return ToValue(*type, value);
}

void FieldInfo::Set(const Value& self, const Value& source) const {
  const Value keptSelf = self;
  CallStorage storage;
  void* value = storage.Make(*type);
  try {
    Assign(*type, value, source);
  } catch (const Error& error) {
    throw ArgumentError(fmt::format("{}.{}: {}", owner->name, name, error.what()));
  }
  // The target is checked after the conversion, because converting text to a struct can call a
  // Parse method, and the object's state has to be judged as it is at the write.
  Write(SelfOf(*this, keptSelf, false), value);
}

// "Game.Outer+Inner" gives "Inner". Without a separator npos + 1 wraps to 0, which keeps the whole
// name.
std::string_view ClassInfo::ShortName() const { return std::string_view(name).substr(name.find_last_of(".+") + 1); }

// Searches backwards because inherited fields come first: a field declared again in a derived
// class is found before the base's.
const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  const auto found =
      std::find_if(fields.rbegin(), fields.rend(), [&](const FieldInfo* field) { return field->name == fieldName; });
  return found == fields.rend() ? nullptr : *found;
}

// Walks from this class to the root and skips a method whose parameter types were already found at
// a more derived level. If this class has Move(float) and its base has Move(float) and Move(int),
// the result is the derived Move(float), then the base's Move(int). Methods of one level do not
// hide each other.
std::vector<const MethodInfo*> ClassInfo::FindMethods(std::string_view methodName) const {
  std::vector<const MethodInfo*> found;
  for (const ClassInfo* level = this; level; level = level->Base()) {
    for (const auto& method : level->ownMethods) {
      const auto hides = [&](const MethodInfo* other) {
        return other->owner != level && SameParameters(*other, *method);
      };
      if (method->name == methodName && std::ranges::none_of(found, hides)) found.push_back(method.get());
    }
  }
  return found;
}

const AccessorEventInfo* ClassInfo::FindAccessorEvent(std::string_view eventName) const {
  for (const auto& event : ownAccessorEvents) {
    if (event->name == eventName) return event.get();
  }
  return Base() ? Base()->FindAccessorEvent(eventName) : nullptr;
}

std::vector<const MethodInfo*> ClassInfo::AllMethods() const {
  std::vector<const MethodInfo*> methods;
  for (const ClassInfo* level : lineage) {
    for (const auto& method : level->ownMethods) methods.push_back(method.get());
  }
  return methods;
}

std::string ClassInfo::NameOfValue(int64_t value) const {
  for (const auto& [constantName, constant] : constants) {
    if (constant == Value(value)) return constantName;
  }
  return std::to_string(value);
}

Ref<Object> ClassInfo::Create() const {
  if (!create) Fail("{} cannot be created", name);
  return Ref<Object>::Adopt(create());
}

Value ClassInfo::Construct(std::span<const Value> arguments) const {
  std::vector<const MethodInfo*> overloads;
  for (const auto& constructor : constructors) overloads.push_back(constructor.get());
  // The null self passes SelfOf just for static members, so constructors have to be registered
  // with `isStatic` set.
  if (const MethodInfo* best = Choose(overloads, arguments)) return best->Call({}, arguments);
  // The fallback without a registered constructor makes a default value, so it accepts no
  // arguments.
  if (!isConstructible || !arguments.empty() || IsEnum()) Fail("{} has no constructor for these arguments", name);
  return IsObject() ? Value(Create()) : Value(Box::Make(*type));
}

std::string ClassNameOf(const Object& object) {
  // Asked first, so that messages name the type in the box and not the box.
  if (const auto* box = dynamic_cast<const Box*>(&object)) return box->GetType().Name();
  const ClassInfo* type = ClassOf(object);
  return type ? type->name : "object";
}

Value CallByName(Object& object, std::string_view name, std::span<const Value> arguments) {
  const MethodInfo* method = Choose(InstanceMethods(object, name), arguments);
  if (!method) Fail("{} has no method {} for these arguments", ClassNameOf(object), name);
  return method->Call(Ref<Object>(object), arguments);
}

bool TrySend(Object& object, std::string_view name, const std::optional<Value>& argument) {
  const std::vector<const MethodInfo*> overloads = InstanceMethods(object, name);
  std::span<const Value> arguments(argument ? &*argument : nullptr, argument ? 1 : 0);
  const MethodInfo* method = Choose(overloads, arguments);
  // The retry also empties `arguments`, so the call below passes what the method was chosen for. A
  // lone method that takes one argument is chosen whatever the argument's type; a mismatch then
  // throws from Call and does not lead to a retry or to false.
  if (!method) method = Choose(overloads, arguments = {});
  if (method) method->Call(Ref<Object>(object), arguments);
  return method != nullptr;
}

}  // namespace engine
