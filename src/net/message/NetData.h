#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace pz::framework {

/// A typed field of a message, which writes and reads itself as little-endian bytes.
class NetDataBase : public engine::Object {
 public:
  /// Both give the index after the field, and throw when it does not lie inside `bytes`.
  virtual size_t Read(std::string_view bytes, size_t startIndex) = 0;
  virtual size_t Write(std::string& bytes, size_t startIndex) const = 0;

  const engine::Value& Value() const { return _value; }
  void SetValue(engine::Value value) { _value = std::move(value); }
  /// The text form of the value.
  std::string Text() const;

  /// The name of the member that holds the field.
  std::string dataName;

 protected:
  explicit NetDataBase(engine::Value value) : _value(std::move(value)) {}

 private:
  engine::Value _value;
};

/// A field that travels as a T, and starts as T's zero.
template <class T>
class NetData final : public NetDataBase {
 public:
  NetData() : NetDataBase(T()) {}

  size_t Read(std::string_view bytes, size_t startIndex) override;
  size_t Write(std::string& bytes, size_t startIndex) const override;
};

using NetBool = NetData<bool>;
using NetShort = NetData<int16_t>;
using NetInt = NetData<int32_t>;
using NetLong = NetData<int64_t>;
using NetFloat = NetData<float>;
/// A count of bytes, then the text form of its value in UTF-16.
using NetString = NetData<std::string>;

using NetFields = std::vector<engine::Ref<NetDataBase>>;

/// The typed fields of a message: its registered members that are a Ref to one of the classes above, in the order of
/// declaration. Those that are empty are made, and all are given their names.
NetFields MakeNetFields(engine::Object& message);

}  // namespace pz::framework
