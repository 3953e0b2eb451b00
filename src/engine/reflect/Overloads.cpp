#include "engine/reflect/Overloads.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Convert.h"

namespace engine {
namespace {

using Kind = ArgumentShape::Kind;
/// How far an argument or a call is from fitting; kNever when it does not. A plain number, which the choice among
/// overloads compares many times, is cheaper here than an optional.
using Cost = int;

constexpr Cost kNever = -1;
/// A parameter of any value fits everything, and worse than anything else that fits.
constexpr int kAnyCost = 100;
/// A name for an enumeration member or a class, a script's table for a struct or a record, a host list or map for
/// one of another type.
constexpr int kConversionCost = 10;
/// A whole float for an integer, beyond what the integer itself would cost.
constexpr int kNarrowingCost = 5;
/// A missing argument that the parameter's default stands for.
constexpr int kDefaultCost = 1;
/// A missing argument that a script leaves nil.
constexpr int kAbsentCost = 200;
/// The rest of the arguments, taken as a list: the last resort.
constexpr int kRestCost = 1000;

Cost When(bool fits, Cost cost = 0) { return fits ? cost : kNever; }

bool IsWide(int64_t number) { return number < INT32_MIN || number > INT32_MAX; }

/// An integer widens to a float, less exactly to a double, and serves a narrower integer or an enumeration only
/// after both, when it fits.
Cost IntegerCost(const Type& type, int64_t number, bool wide) {
  switch (type.kind) {
    case TypeKind::Float:
      return 2;
    case TypeKind::Double:
      return 3;
    case TypeKind::Integer:
    case TypeKind::Enum:
      if (!type.FitsInteger(number)) return kNever;
      if (type.kind == TypeKind::Enum || !type.isSigned || type.size < 4) return 4;
      if (type.size == 8) return wide ? 0 : 1;
      return wide ? 4 : 0;
    default:
      return kNever;
  }
}

/// A float widens to a double. The narrowings are the script's conversions.
Cost FractionCost(const Type& type, const ArgumentShape& argument, bool scriptConversions) {
  const bool single = argument.kind == Kind::Float;
  switch (type.kind) {
    case TypeKind::Float:
      return single ? 0 : When(scriptConversions, 1);
    case TypeKind::Double:
      return single ? 1 : 0;
    case TypeKind::Integer:
    case TypeKind::Enum: {
      if (!scriptConversions || !argument.whole) return kNever;
      const Cost cost = IntegerCost(type, argument.integer, IsWide(argument.integer));
      return cost == kNever ? kNever : kNarrowingCost + cost;
    }
    default:
      return kNever;
  }
}

/// A box of an optional value that holds none counts as none.
bool HoldsNothing(Box& box) {
  const Type& type = box.GetType();
  return type.kind == TypeKind::Nullable && !type.nullable->get(box.Address());
}

/// The class of an Enum, Struct, Object, Handle or Ref parameter, or null.
const ClassInfo* WantedClass(const Type& type) { return type.classSlot ? &type.GetClass() : nullptr; }

Cost InstanceCost(const Type& type, const ArgumentShape& argument) {
  if (type.kind == TypeKind::Callback) return When(dynamic_cast<ScriptFunction*>(argument.object));
  const ClassInfo* wanted = WantedClass(type);
  if (!wanted) return kNever;
  const bool derives = argument.info && argument.info->IsA(*wanted);
  if (!(argument.object ? wanted->IsInstance(*argument.object) : derives)) return kNever;
  return derives ? static_cast<int>(argument.info->lineage.size() - wanted->lineage.size()) : 0;
}

/// A box fits its own type, a container type of its kind by conversion, and with an integer in it, as that
/// integer does.
Cost BoxCost(const Type& type, Box& box) {
  const Type& content = box.ContentType();
  if (&content == &type) return 0;
  if (content.kind == TypeKind::Integer || content.kind == TypeKind::Enum) {
    const bool wide = !(content.size < 4 || (content.size == 4 && content.isSigned));
    return IntegerCost(type, content.LoadInteger(box.Contents()), wide);
  }
  return When(content.kind == type.kind && (type.kind == TypeKind::List || type.kind == TypeKind::Map),
              kConversionCost);
}

/// Scores the calls of overloads with one call's arguments.
class Scorer {
 public:
  Scorer(const ArgumentView& arguments, bool scriptConversions)
      : arguments_(arguments), count_(arguments.Count()), scriptConversions_(scriptConversions) {
    // Each of the first arguments is described once for all the overloads.
    for (size_t i = 0; i < std::min(count_, kRemembered); ++i) shapes_[i] = arguments_.At(i);
  }

  Cost Call(const MethodInfo& method) {
    const std::span<const Parameter> parameters = method.signature->parameters;
    int total = 0;
    size_t next = 0;
    for (size_t i = 0; i < parameters.size(); ++i) {
      const Parameter& parameter = parameters[i];
      if (parameter.passing == Parameter::Out) continue;
      if (parameter.type->kind == TypeKind::Rest) return total + kRestCost;
      Cost cost = kNever;
      if (next < count_) {
        cost = Match(*parameter.type, Shape(next), next);
        ++next;
      } else if (method.DefaultOf(i)) {
        cost = kDefaultCost;
      } else {
        cost = When(scriptConversions_ && parameter.type->AcceptsNone(), kAbsentCost);
      }
      if (cost == kNever) return kNever;
      total += cost;
    }
    return When(next == count_, total);
  }

  Cost Match(const Type& type, const ArgumentShape& argument, size_t index) const {
    if (type.kind == TypeKind::Any) return kAnyCost;
    if (argument.kind == Kind::None || (argument.kind == Kind::Boxed && HoldsNothing(*argument.box)))
      return When(type.AcceptsNone());
    if (type.kind == TypeKind::Nullable) return Match(*type.element, argument, index);
    switch (argument.kind) {
      case Kind::Bool:
        return When(type.kind == TypeKind::Bool);
      case Kind::Integer:
        return IntegerCost(type, argument.integer, argument.wide);
      case Kind::Float:
      case Kind::Double:
        return FractionCost(type, argument, scriptConversions_);
      case Kind::Text:
        return TextCost(type);
      case Kind::List:
        return When(type.kind == TypeKind::List);
      case Kind::Map:
        return When(type.kind == TypeKind::Map);
      case Kind::Instance:
        return InstanceCost(type, argument);
      case Kind::Boxed:
        return BoxCost(type, *argument.box);
      case Kind::Table:
        return TableCost(type, argument, index);
      case Kind::Function:
        return When(type.kind == TypeKind::Callback || (type.classSlot && WantedClass(type) == argument.info));
      case Kind::Class:
        return When(type.classSlot && WantedClass(type) == &ClassOf<ClassInfo>());
      default:
        return kNever;
    }
  }

 private:
  const ArgumentShape& Shape(size_t index) {
    return index < kRemembered ? shapes_[index] : shapes_[kRemembered] = arguments_.At(index);
  }

  Cost TextCost(const Type& type) const {
    if (type.kind == TypeKind::Text || type.kind == TypeKind::TextView) return 0;
    if (type.kind == TypeKind::Enum) return When(scriptConversions_, kConversionCost);
    return When(type.RefersToObject() && WantedClass(type) == &ClassOf<ClassInfo>(), kConversionCost);
  }

  Cost TableCost(const Type& type, const ArgumentShape& argument, size_t index) const {
    const ClassInfo* wanted = WantedClass(type);
    if (wanted && wanted == argument.info) return 0;
    switch (type.kind) {
      case TypeKind::List:
        return arguments_.IsSequence(index) ? 1 : 3;
      case TypeKind::Map:
        return 2;
      case TypeKind::Struct:
        return kConversionCost;
      case TypeKind::Ref:
        return When(wanted->IsA(ClassOf<Record>()), kConversionCost);
      default:
        return kNever;
    }
  }

  const ArgumentView& arguments_;
  size_t count_;
  bool scriptConversions_;
  static constexpr size_t kRemembered = 8;
  union {
    /// The first arguments, then room for one beyond them. Left unset, the room costs nothing.
    ArgumentShape shapes_[kRemembered + 1];
  };
};

}  // namespace

ArgumentShape ValueArguments::Describe(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return {.kind = Kind::None};
    case Value::Kind::Bool:
      return {.kind = Kind::Bool};
    case Value::Kind::Int32:
    case Value::Kind::Int64:
      return {.kind = Kind::Integer, .wide = value.GetKind() == Value::Kind::Int64, .integer = value.AsInt64()};
    case Value::Kind::Float:
    case Value::Kind::Double: {
      const std::optional<int64_t> whole = WholeNumber(value.AsDouble());
      return {.kind = value.GetKind() == Value::Kind::Float ? Kind::Float : Kind::Double,
              .whole = whole.has_value(),
              .integer = whole.value_or(0)};
    }
    case Value::Kind::Text:
      return {.kind = Kind::Text};
    case Value::Kind::List:
      return {.kind = Kind::List};
    case Value::Kind::Map:
      return {.kind = Kind::Map};
    case Value::Kind::Object:
      break;
  }
  Object& object = *value.AsObject();
  if (auto* box = dynamic_cast<Box*>(&object)) return {.kind = Kind::Boxed, .box = box};
  return {.kind = Kind::Instance, .info = ClassOf(object), .object = &object};
}

std::optional<int> MatchCost(const Type& type, const Value& value) {
  const Cost cost = Scorer(ValueArguments({&value, 1}), false).Match(type, ValueArguments::Describe(value), 0);
  return cost == kNever ? std::nullopt : std::optional(cost);
}

const MethodInfo* ChooseOverload(std::span<const MethodInfo* const> overloads, const ArgumentView& arguments,
                                 OverloadRules rules) {
  Scorer scorer(arguments, rules.scriptConversions);
  const MethodInfo* best = nullptr;
  int bestCost = 0;
  bool tied = false;
  for (const MethodInfo* method : overloads) {
    const Cost cost = scorer.Call(*method);
    if (cost == kNever || (best && cost > bestCost)) continue;
    if (best && cost == bestCost) {
      tied = true;
      continue;
    }
    best = method;
    bestCost = cost;
    tied = false;
  }
  if (tied && rules.tie == OverloadRules::Tie::Fails)
    Fail("the call of {}.{} is ambiguous", best->owner->name, best->name);
  return best;
}

const MethodInfo* ChooseOverload(std::span<const MethodInfo* const> overloads, std::span<const Value> arguments) {
  return ChooseOverload(overloads, ValueArguments(arguments), kNamedOverloads);
}

}  // namespace engine
