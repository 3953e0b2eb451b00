/*
 * Reads and writes plain numbers and counted byte runs by copying their memory as it lies. The
 * reader consumes its view from the front through ReadBytes, which holds the one bounds check that
 * the other reads rely on.
 */
#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Error.h"

namespace engine {

// Values are copied in native order, so the format is little-endian only on such a machine: a
// uint32_t of 258 is 02 01 00 00.
static_assert(std::endian::native == std::endian::little);

// Leaves out bool, for which a byte other than 0 or 1 would be no valid value.
template <class T>
concept PlainNumber = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool>;

/// Reads little-endian data from outside. Reading past the end throws, before anything is allocated.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size(); }

  // The result points into the source, which must outlive it.
  std::string_view ReadBytes(size_t count) {
    if (count > bytes_.size()) Fail("the data is cut off");
    const std::string_view taken = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return taken;
  }

  template <PlainNumber T>
  T Read() {
    T value;
    // The data may lie at any address, so it is copied rather than read through a cast pointer.
    std::memcpy(&value, ReadBytes(sizeof value).data(), sizeof value);
    return value;
  }

  /// Bytes after their 32-bit count.
  std::string_view ReadCounted() { return ReadBytes(Read<uint32_t>()); }

 private:
  std::string_view bytes_;
};

/// Writes what ByteReader reads.
struct ByteWriter {
  template <PlainNumber T>
  void Write(T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  void WriteCounted(std::string_view data) {
    Write(static_cast<uint32_t>(data.size()));
    bytes += data;
  }

  std::string bytes;
};

}  // namespace engine
