#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace pz::framework {

/// Writes little-endian values into a buffer. Each overload gives the index after the value, and throws, writing
/// nothing, when the value does not fit.
class BitTools {
 public:
  /// The bytes as they are.
  static size_t Write(std::string& buffer, size_t startIndex, std::span<const std::byte> bytes);
  /// The length of the text's UTF-16 form in bytes, as 32 bits, and then that form.
  static size_t Write(std::string& buffer, size_t startIndex, std::string_view text);

  /// An integer, a float or a character in its own width; a bool as one byte.
  template <class T>
  requires std::is_arithmetic_v<T>
  static size_t Write(std::string& buffer, size_t startIndex, T value) {
    return Write(buffer, startIndex, std::as_bytes(std::span(&value, 1)));
  }
};

}  // namespace pz::framework
