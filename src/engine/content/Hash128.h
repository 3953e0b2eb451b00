#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class Class;

/// Identifies the contents of a bundle file: the first half of its SHA-256.
struct Hash128 {
  static void Reflect(Class<Hash128>& type);

  static Hash128 Of(std::string_view bytes);
  static Hash128 FromDigest(std::string_view digest);
  /// Throws on anything but 32 hexadecimal digits.
  static Hash128 Parse(std::string_view text);
  std::string ToString() const;

  friend bool operator==(const Hash128&, const Hash128&) = default;

  uint32_t words[4] = {};
};

}  // namespace engine
