/*
 * Implements a tagged union whose kind_ tells which member of the union is alive. Constructors and
 * ConstructFrom start a member's lifetime and the destructor ends it, so both must agree with
 * kind_. Lists and maps sit behind shared pointers, so a change through one Value shows in its
 * copies until DeepCopy separates them. The As functions check the kind before they read, and
 * throw through FailAs.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace engine {

// The one place where this instantiation is compiled; the header declares it extern for all who
// include it.
template class SlotMap<std::string, Value>;

namespace {

Value Copy(const Value& value, int depth) {
  // The outermost value has depth 0. The limit also ends the copying of a list or map that
  // contains itself, which would otherwise recurse without end.
  if (depth > Value::kMaxDepth) Fail("the value is nested too deeply");
  if (value.IsList()) {
    ValueList list;
    list.reserve(value.AsList().size());
    for (const Value& element : value.AsList()) list.push_back(Copy(element, depth + 1));
    return list;
  }
  if (value.IsMap()) {
    ValueMap map;
    map.reserve(value.AsMap().size());
    for (const auto& [key, member] : value.AsMap()) map.TryAdd(key, Copy(member, depth + 1));
    return map;
  }
  // Scalars and texts are copied whole; for an object only the reference is copied, so both trees
  // refer to the same one.
  return value;
}

}  // namespace

Value::Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
Value::Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
// The pointer must not be null, since std::string reads up to the terminating zero.
Value::Value(const char* text) : kind_(Kind::Text), text_(text) {}
Value::Value(ValueList list) : Value(std::make_shared<ValueList>(std::move(list))) {}
Value::Value(ValueMap map) : Value(std::make_shared<ValueMap>(std::move(map))) {}
Value::Value(const HandleBase& object) : Value(RefBase(object.GetObject())) {}

Value::Value(std::shared_ptr<ValueList> list) : Value() {
  // A null pointer makes a Null value, so a value of kind List always has a list to dereference.
  // The map constructor keeps the same rule.
  if (!list) return;
  kind_ = Kind::List;
  std::construct_at(&list_, std::move(list));
}

Value::Value(std::shared_ptr<ValueMap> map) : Value() {
  if (!map) return;
  kind_ = Kind::Map;
  std::construct_at(&map_, std::move(map));
}

Value::Value(const RefBase& object) : Value() {
  if (!object.GetObject()) return;
  kind_ = Kind::Object;
  std::construct_at(&object_, object.GetObject());
}

// Expects that no text, list, map or object is alive in this value, since it constructs over the
// storage without destroying anything. Forwarding lets one body serve both copy and move.
template <class Other>
void Value::ConstructFrom(Other&& other) {
  switch (other.kind_) {
    case Kind::Float:
    case Kind::Double:
      number_ = other.number_;
      break;
    case Kind::Text:
      std::construct_at(&text_, std::forward<Other>(other).text_);
      break;
    case Kind::List:
      std::construct_at(&list_, std::forward<Other>(other).list_);
      break;
    case Kind::Map:
      std::construct_at(&map_, std::forward<Other>(other).map_);
      break;
    case Kind::Object:
      std::construct_at(&object_, std::forward<Other>(other).object_);
      break;
    default:
      integer_ = other.integer_;
  }
  // Set last, once the member exists. A move empties only the member of `other`, whose kind_ still
  // names it for its destructor.
  kind_ = other.kind_;
}

Value::Value(const Value& other) { ConstructFrom(other); }

Value::Value(Value&& other) noexcept {
  ConstructFrom(std::move(other));
  // Leaves the source as a proper Null, rather than a List or Map with an empty pointer.
  std::destroy_at(&other);
  std::construct_at(&other);
}

Value& Value::operator=(Value other) noexcept {
  // Moving the old content out makes this value Null, ready for ConstructFrom. It is released on
  // return, when the new content is already in place. Since `other` is a separate value, assigning
  // a value to itself works.
  const Value old(std::move(*this));
  ConstructFrom(std::move(other));
  return *this;
}

Value::~Value() {
  switch (kind_) {
    case Kind::Text:
      std::destroy_at(&text_);
      break;
    case Kind::List:
      std::destroy_at(&list_);
      break;
    case Kind::Map:
      std::destroy_at(&map_);
      break;
    case Kind::Object:
      std::destroy_at(&object_);
      break;
    default:
      break;
  }
}

Value Value::Integer(int64_t number) {
  // 5 becomes an Int32, 2147483648 an Int64.
  return std::in_range<int32_t>(number) ? Value(static_cast<int32_t>(number)) : Value(number);
}

Value Value::List(ValueList elements) { return Value(std::move(elements)); }

Value Value::Map(std::initializer_list<std::pair<std::string, Value>> members) { return ValueMap(members); }

std::string_view Value::KindName() const {
  // Indexed by the number of the kind, so the order must follow the Kind enum.
  constexpr std::string_view kNames[] = {"null",   "boolean", "int32", "int64", "float",
                                         "double", "text",    "list",  "map",   "object"};
  return kNames[static_cast<size_t>(kind_)];
}

void Value::FailAs(std::string_view wanted) const { Fail("expected {}, got {}", wanted, KindName()); }

bool Value::AsBool() const {
  if (!IsBool()) FailAs("boolean");
  return integer_ != 0;
}

int32_t Value::AsInt() const {
  // AsInt64 checks the kind first, so integer_ is known to be alive in the message and the cast.
  if (!std::in_range<int32_t>(AsInt64())) Fail("{} does not fit 32 bits", integer_);
  return static_cast<int32_t>(integer_);
}

int64_t Value::AsInt64() const {
  if (!IsInteger()) FailAs("integer");
  return integer_;
}

float Value::AsFloat() const { return static_cast<float>(AsDouble()); }

double Value::AsDouble() const {
  if (!IsNumber()) FailAs("number");
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
  return IsInteger() ? static_cast<double>(integer_) : number_;
}

const std::string& Value::AsText() const {
  if (!IsText()) FailAs("text");
  return text_;
}

const std::shared_ptr<ValueList>& Value::SharedList() const {
  if (!IsList()) FailAs("list");
  return list_;
}

const std::shared_ptr<ValueMap>& Value::SharedMap() const {
  if (!IsMap()) FailAs("map");
  return map_;
}

const Ref<Object>& Value::AsObject() const {
  if (!IsObject()) FailAs("object");
  return object_;
}

const Value* Value::Find(std::string_view key) const { return IsMap() ? map_->Find(key) : nullptr; }

const Value& Value::operator[](std::string_view key) const {
  // A shared Null lets lookups be chained: when "a" is absent, value["a"]["b"] is Null as well and
  // nothing throws.
  static const Value kNull;
  const Value* found = Find(key);
  return found ? *found : kNull;
}

// Const because only the shared map changes, not this handle to it; copies of this value see the
// new member too.
void Value::Set(std::string_view key, Value value) const { AsMap()[key] = std::move(value); }

bool Value::Remove(std::string_view key) const {
  if (AsMap().erase(key) == 0) return false;
  map_->Compact();
  return true;
}

void Value::Add(Value element) const { AsList().push_back(std::move(element)); }

std::string Value::ToString() const {
  switch (kind_) {
    case Kind::Null:
      return "";
    case Kind::Bool:
      return integer_ ? "true" : "false";
    case Kind::Int32:
    case Kind::Int64:
      return std::to_string(integer_);
    case Kind::Float:
      // Floats are stored widened to double, so 0.1f must be narrowed again to print as "0.1" and
      // not as 0.10000000149011612.
      return NumberText(static_cast<float>(number_));
    case Kind::Double:
      return NumberText(number_);
    case Kind::Text:
      return text_;
    case Kind::Object:
      return "object";
    default:
      return WriteJson(*this);
  }
}

Value Value::DeepCopy() const { return Copy(*this, 0); }

bool operator==(const Value& a, const Value& b) {
  // Int32 5 equals Int64 5, but not Double 5.0, which fails the test of kinds below.
  if (a.IsInteger() && b.IsInteger()) return a.integer_ == b.integer_;
  if (a.kind_ != b.kind_) return false;
  // Lists and maps compare their elements through this operator again, and no depth is counted
  // here as it is in Copy.
  CheckStackRoom();
  switch (a.kind_) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Float:
    case Value::Kind::Double:
      return a.number_ == b.number_;
    case Value::Kind::Text:
      return a.text_ == b.text_;
    case Value::Kind::List:
      return *a.list_ == *b.list_;
    case Value::Kind::Object:
      return a.object_ == b.object_;
    case Value::Kind::Map:
      // The size test rejects extra members in b: every member of {x: 1} is found in {x: 1, y: 2},
      // yet the two differ.
      return a.map_->size() == b.map_->size() && std::ranges::all_of(*a.map_, [&](const auto& member) {
               const Value* other = b.Find(member.first);
               return other && *other == member.second;
             });
    // Only Bool arrives here, as integers were settled at the top.
    default:
      return a.integer_ == b.integer_;
  }
}

}  // namespace engine
