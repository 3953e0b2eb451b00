#pragma once

#include <concepts>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/base/Error.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
class Value;
}  // namespace engine

namespace pz::framework {

/// A number, a truth value or a text. Only the slot of the value it was made from is set; the others read as 0,
/// false and the empty text.
class ValueObject : public engine::Object {
 public:
  static void Reflect(engine::Class<ValueObject>& type);

  ValueObject() = default;
  explicit ValueObject(std::string value) : stringValue(std::move(value)) {}
  explicit ValueObject(const char* value) : stringValue(value) {}
  template <std::same_as<bool> T>
  explicit ValueObject(T value) : boolValue(value) {}
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) explicit ValueObject(T value)
      : numValue(static_cast<double>(value)) {}
  /// From a script's number, boolean or text.
  static engine::Ref<ValueObject> From(const engine::Value& value);

  /// A float is rounded; an integer is the number cut toward zero, which must fit the type.
  template <class T>
  T To() const {
    if constexpr (std::is_same_v<T, bool>) {
      return boolValue;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return stringValue;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(numValue);
    } else {
      return static_cast<T>(CutToFit(std::is_signed_v<T> ? static_cast<double>(std::numeric_limits<T>::min()) : 0.0,
                                     static_cast<double>(std::numeric_limits<T>::max())));
    }
  }

  double numValue = 0;
  bool boolValue = false;
  std::string stringValue;

 private:
  /// The number cut toward zero; throws unless it lies within the bounds.
  double CutToFit(double lowest, double highest) const;
};

}  // namespace pz::framework
