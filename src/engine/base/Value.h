#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/SlotMap.h"

namespace engine {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = SlotMap<std::string, Value>;

/// A value of any kind: JSON trees, settings, and arguments of calls by name.
/// Copies share their list or map. Reading a value as a kind that it is not throws.
class Value {
 public:
  enum class Kind : uint8_t { Null, Bool, Int32, Int64, Float, Double, Text, List, Map, Object };

  /// Trees nested deeper than this are refused wherever they are read, written or copied.
  static constexpr int kMaxDepth = 200;

  Value() : integer_(0) {}
  Value(std::nullptr_t) : Value() {}
  template <std::same_as<bool> T>
  Value(T value) : kind_(Kind::Bool), integer_(value) {}
  Value(int32_t value) : kind_(Kind::Int32), integer_(value) {}
  Value(int64_t value) : kind_(Kind::Int64), integer_(value) {}
  Value(uint32_t value) : Value(int64_t{value}) {}
  Value(float value) : kind_(Kind::Float), number_(value) {}
  Value(double value) : kind_(Kind::Double), number_(value) {}
  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);
  Value(ValueList list);
  Value(ValueMap map);
  Value(std::shared_ptr<ValueList> list);
  Value(std::shared_ptr<ValueMap> map);
  Value(const RefBase& object);
  Value(const HandleBase& object);
  template <class T>
  Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  /// An Int32 when the number fits one, else an Int64.
  static Value Integer(int64_t number);
  static Value List(ValueList elements = {});
  static Value Map(std::initializer_list<std::pair<std::string, Value>> members = {});

  Kind GetKind() const { return kind_; }
  std::string_view KindName() const;
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsInteger() const { return kind_ == Kind::Int32 || kind_ == Kind::Int64; }
  bool IsNumber() const { return IsInteger() || kind_ == Kind::Float || kind_ == Kind::Double; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsMap() const { return kind_ == Kind::Map; }
  bool IsObject() const { return kind_ == Kind::Object; }

  bool AsBool() const;
  /// An integer of either width that fits.
  int32_t AsInt() const;
  int64_t AsInt64() const;
  /// Any number.
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsText() const;
  ValueList& AsList() const { return *SharedList(); }
  ValueMap& AsMap() const { return *SharedMap(); }
  const std::shared_ptr<ValueList>& SharedList() const;
  const std::shared_ptr<ValueMap>& SharedMap() const;
  const Ref<Object>& AsObject() const;

  /// The member `key` of a map; null when it is absent or this is no map.
  const Value* Find(std::string_view key) const;
  /// The member `key`, or a null value when Find finds none.
  const Value& operator[](std::string_view key) const;
  /// Sets a member of a map; a new key goes to the end.
  void Set(std::string_view key, Value value) const;
  bool Remove(std::string_view key) const;
  /// Appends to a list.
  void Add(Value element) const;

  /// The plain text: a text as it is, null as "", a list or map as compact JSON.
  std::string ToString() const;
  /// A copy that shares no list or map with this one.
  Value DeepCopy() const;

  /// Compares trees by content, integers of both widths alike; the order of keys does not count.
  friend bool operator==(const Value& a, const Value& b);

 private:
  [[noreturn]] void FailAs(std::string_view wanted) const;
  template <class Other>
  void ConstructFrom(Other&& other);

  Kind kind_ = Kind::Null;
  union {
    int64_t integer_;
    double number_;
    std::string text_;
    std::shared_ptr<ValueList> list_;
    std::shared_ptr<ValueMap> map_;
    Ref<Object> object_;
  };
};

extern template class SlotMap<std::string, Value>;

}  // namespace engine
