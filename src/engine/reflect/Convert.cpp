/*
 * Converts between dynamic Values and typed memory described by a Type. Assigner writes a Value
 * into memory that already holds a value of the type, descending through structs, lists and maps.
 * Exporter goes the other way, either to live values, where objects stay references and structs
 * are boxed, or to a tree of plain data. The two meet in places: Assigner unwraps boxes with
 * ToValue, and DisplayText prints by way of ToTree. ConvertTo is the looser conversion, which also
 * parses text and rounds numbers.
 */
#include "engine/reflect/Convert.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Overloads.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/StoredBinding.h"

namespace engine {
namespace {

using detail::As;

Box* BoxOf(const Value& value) { return value.IsObject() ? dynamic_cast<Box*>(value.AsObject().Get()) : nullptr; }

// Being noreturn, it lets callers use the source below the check without a return of their own.
[[noreturn]] void FailMismatch(const Type& type, const Value& source) {
  Fail("expected {}, got {}", type.Name(),
       source.IsObject() ? ClassNameOf(*source.AsObject()) : std::string(source.KindName()));
}

/// Runs `step` and puts the key before the message of its failure.
template <class Key, class Step>
void AtKey(const Key& key, Step step) {
  // Nested calls each add their key while the error unwinds, so the outermost comes first, as in
  // "items: 2: speed: ...". The new error takes over the stack of the old one, which points at the
  // real cause.
  try {
    step();
  } catch (const Error& error) {
    throw Error(fmt::format("{}: {}", key, error.what()), error.Stack());
  }
}

// Works in place, so a failure can leave a list, map or struct partly filled. Callers that must
// not show this convert into a CallStorage first, as AssignField does.
class Assigner {
 public:
  explicit Assigner(const AssignRules& rules) : rules_(rules) {}

  void Assign(const Type& type, void* target, const Value& source) {
    CheckStackRoom();
    // An Any keeps the box itself; other types want what is inside it.
    if (Box* box = BoxOf(source); box && type.kind != TypeKind::Any) return AssignBoxed(type, target, *box, source);
    switch (type.kind) {
      case TypeKind::Bool:
        As<bool>(target) = source.AsBool();
        break;
      case TypeKind::Integer:
      case TypeKind::Enum:
        type.StoreInteger(target, IntegerOf(type, source));
        break;
      case TypeKind::Float:
        As<float>(target) = source.AsFloat();
        break;
      case TypeKind::Double:
        As<double>(target) = source.AsDouble();
        break;
      case TypeKind::Text:
        As<std::string>(target) = source.AsText();
        break;
      case TypeKind::TextView:
        // The view points into the text of `source`, which therefore has to outlive the target.
        As<std::string_view>(target) = source.AsText();
        break;
      case TypeKind::Any:
        As<Value>(target) = source;
        break;
      case TypeKind::Struct:
        AssignStruct(type, target, source);
        break;
      case TypeKind::Object:
      case TypeKind::Handle:
      case TypeKind::Ref:
        // The temporary Ref from ObjectOf lives to the end of this statement, so a newly made
        // object still exists while StoreObject stores it.
        type.StoreObject(target, ObjectOf(type, source).Get());
        break;
      case TypeKind::Nullable:
        AssignNullable(type, target, source);
        break;
      case TypeKind::List:
        AssignList(type, target, source);
        break;
      case TypeKind::Map:
        AssignMap(type, target, source);
        break;
      case TypeKind::Callback:
        AssignCallback(type, target, source);
        break;
      case TypeKind::Event:
        AssignEvent(type, As<EventBase>(target), source);
        break;
      default:
        // A Rest ends here as well: MethodInfo::Call fills it directly.
        FailMismatch(type, source);
    }
  }

  // Fields without a key keep their values. A static or read-only field is treated like an unknown
  // key: skipped, or refused when the rules say so.
  void AssignFields(const ClassInfo& info, void* self, const ValueMap& source) {
    for (const auto& [key, member] : source) {
      const FieldInfo* field = info.FindField(key);
      if (field && !field->isStatic && field->CanWrite()) {
        AssignField(*field, self, member);
      } else if (rules_.refuseUnknownKeys) {
        Fail("{}: {} has no such field", key, info.name);
      }
    }
  }

 private:
  // Converts into a temporary and writes once at the end. A failed conversion leaves the field as
  // it was, and a property's setter sees the finished value.
  void AssignField(const FieldInfo& field, void* self, const Value& source) {
    AtKey(field.name, [&] {
      // Starting from the present value lets a map set only part of a struct.
      CallStorage storage;
      void* value = storage.Make(*field.type);
      if (field.type->kind == TypeKind::Struct) field.Read(self, value);
      Assign(*field.type, value, source);
      field.Write(self, value);
    });
  }

  // Tries the cheap exact matches first, then goes through a dynamic value, which lets a boxed
  // value of one type fill another type that accepts its contents.
  void AssignBoxed(const Type& type, void* target, Box& box, const Value& source) {
    const Type& content = box.ContentType();
    if (&box.GetType() == &type) return type.assign(target, box.Address());
    if (&content == &type) return type.assign(target, box.Contents());
    // Comes back to Assign with the element type, where the box gets another chance to match
    // exactly.
    if (type.kind == TypeKind::Nullable) return AssignNullable(type, target, source);
    const Value unboxed = ToValue(content, box.Contents());
    // A struct unboxes to a box again. Without this check, assigning it to a different struct type
    // would recurse until the stack runs out.
    if (BoxOf(unboxed)) FailMismatch(type, source);
    Assign(type, target, unboxed);
  }

  // Accepts integers and whole floating-point numbers, so 3.0 gives 3 and 3.5 is a mismatch. An
  // enumeration also takes the name of a member; a number is not compared with its members.
  static int64_t IntegerOf(const Type& type, const Value& source) {
    if (source.IsInteger()) return source.AsInt64();
    if (const auto whole = source.IsNumber() ? WholeNumber(source.AsDouble()) : std::nullopt) return *whole;
    if (type.kind != TypeKind::Enum || !source.IsText()) FailMismatch(type, source);
    const Value* member = type.GetClass().constants.Find(source.AsText());
    if (!member) Fail("{} has no member \"{}\"", type.Name(), source.AsText());
    return member->AsInt64();
  }

  void AssignStruct(const Type& type, void* target, const Value& source) {
    if (source.IsMap()) return AssignFields(type.GetClass(), target, source.AsMap());
    if (source.IsText()) {
      const auto parsers = type.GetClass().FindMethods("Parse");
      // Parse returns a dynamic value, normally the struct in a box, so it goes through Assign
      // once more to reach the target. A struct without Parse falls through to the mismatch below.
      if (!parsers.empty()) return Assign(type, target, parsers[0]->Call({}, {&source, 1}));
    }
    if (!source.IsList()) FailMismatch(type, source);
    // List values fill the stored fields in order, a base's first. With three stored fields, two
    // values leave the third unchanged, while four values set all three and then fail with "takes
    // at most 3 values".
    size_t next = 0;
    for (const FieldInfo* field : type.GetClass().fields) {
      if (field->isStored && next < source.AsList().size()) AssignField(*field, target, source.AsList()[next++]);
    }
    if (next < source.AsList().size()) Fail("{} takes at most {} values", type.Name(), next);
  }

  // The order of the cases matters: null and existing objects pass straight through, a text names
  // a class where a ClassInfo is wanted, and the resolver gets the rest. A map for a Record class
  // bypasses the resolver and is built below.
  Ref<Object> ObjectOf(const Type& type, const Value& source) {
    if (source.IsNull()) return nullptr;
    if (source.IsObject()) return source.AsObject();
    const ClassInfo& wanted = type.GetClass();
    if (source.IsText() && &wanted == &ClassOf<ClassInfo>())
      return const_cast<ClassInfo*>(&Registry::Get(source.AsText()));
    if (rules_.resolve && !(source.IsMap() && wanted.IsA(ClassOf<Record>()))) return rules_.resolve(source, wanted);
    // Only a Ref could keep a new object alive.
    if (!source.IsMap() || type.kind != TypeKind::Ref || !wanted.isConstructible) FailMismatch(type, source);
    Ref<Object> object = wanted.Create();
    AssignFields(wanted, object.Get(), source.AsMap());
    return object;
  }

  void AssignNullable(const Type& type, void* target, const Value& source) {
    if (source.IsNull()) {
      type.nullable->reset(target);
    } else if (&type == &TypeOf<std::shared_ptr<ValueList>>() && source.IsList()) {
      type.assign(target, &source.SharedList());
    } else if (&type == &TypeOf<std::shared_ptr<ValueMap>>() && source.IsMap()) {
      type.assign(target, &source.SharedMap());
    } else {
      Assign(*type.element, type.nullable->emplace(target), source);
    }
  }

  void AssignList(const Type& type, void* target, const Value& source) {
    if (!source.IsList()) FailMismatch(type, source);
    const ValueList& elements = source.AsList();
    // Elements are converted in place, and a map sets just the fields it names. Without the reset,
    // an old struct element would show through a partial one.
    type.Reset(target);
    // Resized once up front, so the addresses from `at` are not moved by growth while the elements
    // are filled.
    type.list->resize(target, elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
      AtKey(i, [&] { Assign(*type.element, type.list->at(target, i), elements[i]); });
  }

  void AssignMap(const Type& type, void* target, const Value& source) {
    if (!source.IsMap()) FailMismatch(type, source);
    type.Reset(target);
    for (const auto& entry : source.AsMap()) {
      AtKey(entry.first, [&] {
        const bool numeric = type.key->kind == TypeKind::Integer || type.key->kind == TypeKind::Enum;
        // The keys of a ValueMap are text. "12" becomes the number 12 for an integer or
        // enumeration key; text that does not parse, such as a member's name, is left for
        // IntegerOf to look up or refuse.
        const std::optional<int64_t> number = numeric ? ParseInt64(entry.first) : std::nullopt;
        CallStorage storage;
        void* key = storage.Make(*type.key);
        Assign(*type.key, key, number ? Value(*number) : Value(entry.first));
        Assign(*type.element, type.map->insert(target, key), entry.second);
      });
    }
  }

  // Null clears the callback. Besides that, just a script function fits, wrapped for the signature
  // of this type.
  static void AssignCallback(const Type& type, void* target, const Value& source) {
    auto* function = source.IsObject() ? dynamic_cast<ScriptFunction*>(source.AsObject().Get()) : nullptr;
    if (!function && !source.IsNull()) FailMismatch(type, source);
    As<CallbackBase>(target) = function ? function->AsCallback(*type.signature) : CallbackBase();
  }

  // Replaces the handlers with stored bindings, each read from a map with "target", "method" and
  // perhaps "argument". A missing "argument" is not the same as a null one: the first stores no
  // argument, the second stores null.
  void AssignEvent(const Type& type, EventBase& event, const Value& source) {
    if (!source.IsList()) FailMismatch(type, source);
    event.Clear();
    for (const Value& binding : source.AsList()) {
      // As a Handle, the target can come from the resolver or be an existing object, but a map
      // cannot create one, since nothing would keep it alive.
      const Ref<Object> target = ObjectOf(TypeOf<Handle<Object>>(), binding["target"]);
      const std::string& method = binding["method"].AsText();
      const Value* argument = binding.Find("argument");
      event.AddUntyped(CallbackBase(
          New<StoredBinding>(*type.signature, target, method, argument ? std::optional(*argument) : std::nullopt)));
    }
  }

  const AssignRules& rules_;
};

/// Lists and maps are converted alike for ToValue and ToTree; they differ in objects and structs.
class Exporter {
 public:
  explicit Exporter(bool tree) : tree_(tree) {}

  Value Export(const Type& type, const void* constant, int depth) const {
    // Also ends the walk when objects refer to each other in a circle, which a tree cannot
    // express.
    if (depth > Value::kMaxDepth) Fail("the value is nested too deeply");
    void* value = const_cast<void*>(constant);
    switch (type.kind) {
      case TypeKind::Void:
        return {};
      case TypeKind::Bool:
        return As<bool>(value);
      case TypeKind::Integer:
      case TypeKind::Enum:
        // Types whose range fits a signed 32-bit integer take the first form. An unsigned 4-byte
        // type can hold 4000000000, above 2147483647, so it goes with the 8-byte types.
        return type.size < 4 || (type.size == 4 && type.isSigned) ? Value::Integer(type.LoadInteger(value))
                                                                  : Value(type.LoadInteger(value));
      case TypeKind::Float:
        return As<float>(value);
      case TypeKind::Double:
        return As<double>(value);
      case TypeKind::Text:
        return As<std::string>(value);
      case TypeKind::TextView:
        return As<std::string_view>(value);
      case TypeKind::Any:
        // An Any may hold objects at any depth, so a tree has to walk it; a live value is passed
        // on unchanged.
        return tree_ ? ExportAny(As<Value>(value), depth) : As<Value>(value);
      case TypeKind::Rest:
        return As<Rest>(value).values;
      case TypeKind::Struct:
        return tree_ ? ExportFields(type.GetClass(), value, depth) : Value(Box::Make(type, value));
      case TypeKind::Nullable:
        return ExportNullable(type, value, depth);
      case TypeKind::List:
        return ExportList(type, value, depth);
      case TypeKind::Map:
        return ExportMap(type, value, depth);
      case TypeKind::Callback:
        // Functions have no form as data, so a tree holds null for them, and so it does for
        // events.
        return tree_ || !As<CallbackBase>(value) ? Value() : Value(Box::Make(type, value));
      case TypeKind::Event:
        return tree_ ? Value() : Value(Box::Make(type, value));
      default:
        return ExportObject(type.LoadObject(value), type.GetClass(), depth);
    }
  }

 private:
  Value ExportObject(Object* object, const ClassInfo& declared, int depth) const {
    if (!tree_ || !object) return RefBase(object);
    if (auto* box = dynamic_cast<Box*>(object)) return Export(box->GetType(), box->Address(), depth + 1);
    // The actual class is used so that fields of a derived class are included. The declared one
    // stands in when the actual class is not registered.
    const ClassInfo* actual = ClassOf(*object);
    return ExportFields(actual ? *actual : declared, object, depth);
  }

  Value ExportAny(const Value& value, int depth) const {
    if (value.IsObject()) return ExportObject(value.AsObject().Get(), ClassOf<Object>(), depth);
    if (value.IsList()) return ExportList(TypeOf<ValueList>(), &value.AsList(), depth);
    return value.IsMap() ? ExportMap(TypeOf<ValueMap>(), &value.AsMap(), depth) : value;
  }

  Value ExportFields(const ClassInfo& info, void* self, int depth) const {
    ValueMap map;
    map.reserve(info.fields.size());
    for (const FieldInfo* field : info.fields) {
      // A type with a signature is a callback or an event, which would give a useless null entry.
      if (!field->isStored || field->type->signature) continue;
      CallStorage storage;
      // A field with an address is exported in place. A property has none, so its getter fills a
      // temporary that lives until the export of this field is done.
      void* value = field->locate ? field->Address(self) : storage.Make(*field->type);
      if (!field->locate) field->Read(self, value);
      map[field->name] = Export(*field->type, value, depth + 1);
    }
    return map;
  }

  Value ExportNullable(const Type& type, void* value, int depth) const {
    // Live export hands out the same shared list or map, the counterpart of AssignNullable; a tree
    // goes on to export the contents.
    if (!tree_ && &type == &TypeOf<std::shared_ptr<ValueList>>()) return As<std::shared_ptr<ValueList>>(value);
    if (!tree_ && &type == &TypeOf<std::shared_ptr<ValueMap>>()) return As<std::shared_ptr<ValueMap>>(value);
    const void* held = type.nullable->get(value);
    return held ? Export(*type.element, held, depth) : Value();
  }

  Value ExportList(const Type& type, void* value, int depth) const {
    ValueList list(type.list->size(value));
    for (size_t i = 0; i < list.size(); ++i) list[i] = Export(*type.element, type.list->at(value, i), depth + 1);
    return list;
  }

  // Keys become text: the integer 12 gives "12", and an enumeration key gives its digits, which
  // AssignMap parses back. Keys with the same text overwrite each other, and the last one stays.
  Value ExportMap(const Type& type, void* value, int depth) const {
    ValueMap map;
    type.ForEachEntry(value, [&](const void* key, void* element) {
      map[Export(*type.key, key, depth + 1).ToString()] = Export(*type.element, element, depth + 1);
    });
    return map;
  }

  bool tree_;
};

}  // namespace

void Assign(const Type& type, void* target, const Value& source, const AssignRules& rules) {
  Assigner(rules).Assign(type, target, source);
}

// Uses the registered class of the object itself, so fields of a derived class can be set through
// a base reference.
void AssignFields(Object& object, const Value& source, const AssignRules& rules) {
  const ClassInfo* info = ClassOf(object);
  if (!info) Fail("the object's class is not registered");
  Assigner(rules).AssignFields(*info, &object, source.AsMap());
}

Value ToValue(const Type& type, const void* value) { return Exporter(false).Export(type, value, 0); }
Value ToTree(const Type& type, const void* value) { return Exporter(true).Export(type, value, 0); }

// Text is parsed, a bool counts as 1 or 0, and a fraction is rounded for an integer type, where
// Assign would refuse it. Types outside the switch are not converted: the value is returned
// unchanged if it fits.
Value ConvertTo(const Type& type, const Value& value) {
  const auto parsed = [&](const auto& number) {
    if (!number) Fail("\"{}\" is not a valid {}", value.ToString(), type.Name());
    return *number;
  };
  const auto asDouble = [&] {
    return value.IsText()   ? parsed(ParseDouble(value.AsText()))
           : value.IsBool() ? double{value.AsBool() ? 1.0 : 0.0}
                            : value.AsDouble();
  };
  switch (type.kind) {
    case TypeKind::Text:
    case TypeKind::TextView:
      return DisplayText(value);
    case TypeKind::Float:
      return static_cast<float>(asDouble());
    case TypeKind::Double:
      return asDouble();
    case TypeKind::Bool: {
      if (!value.IsText()) return asDouble() != 0;
      const std::string word = ToLower(Trim(value.AsText()));
      // Case and surrounding blanks do not matter, so " TRUE " is true, but other words and digits
      // such as "1" fail.
      return parsed(word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt);
    }
    case TypeKind::Integer:
    case TypeKind::Enum: {
      CallStorage storage;
      void* number = storage.Make(type);
      // nearbyint follows the current rounding mode, by default to the nearest with ties to even:
      // 2.5 gives 2 and 3.5 gives 4. Going through storage of the type makes the result the number
      // as that type holds it. For an enumeration, text has to be a number here; member names are
      // not looked up.
      type.StoreInteger(number, value.IsInteger() ? value.AsInt64()
                                : value.IsText()  ? parsed(ParseInt64(value.AsText()))
                                                  : parsed(WholeNumber(std::nearbyint(asDouble()))));
      return ToValue(type, number);
    }
    default:
      if (!MatchCost(type, value)) FailMismatch(type, value);
      return value;
  }
}

std::string DisplayText(const Value& value) {
  if (!value.IsObject()) return value.IsList() || value.IsMap() ? ToTree(value).ToString() : value.ToString();
  Object& object = *value.AsObject();
  // Checked before ToString is looked up, so that no method runs on a destroyed object.
  if (object.IsDestroyed()) return "null";
  Box* box = BoxOf(value);
  const bool isStruct = box && box->GetType().kind == TypeKind::Struct;
  // For a boxed struct the class comes from the contents, so the struct's own ToString is found.
  if (const ClassInfo* info = isStruct ? &box->GetType().GetClass() : ClassOf(object)) {
    if (const MethodInfo* method = ChooseOverload(info->FindMethods("ToString"), {}))
      return method->Call(value, {}).ToString();
  }
  // Without a ToString that takes no arguments, a struct shows its stored fields and an object
  // just its class name.
  return isStruct ? ToTree(value).ToString() : ClassNameOf(object);
}

}  // namespace engine
