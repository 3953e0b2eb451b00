#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Stream.h"

namespace engine {

/// Raw LZMA streams, with neither header nor end marker, coded piece by piece. Every failure throws.
class Lzma {
 public:
  static constexpr size_t kPropertiesSize = 5;
  /// The most that one stream decodes to: 1 GiB. Its dictionary holds at most 256 MiB of it.
  static constexpr int64_t kLargestOutput = int64_t{1} << 30;

  /// The encoder's default settings.
  Lzma();
  /// The settings that another coder's Properties gave.
  explicit Lzma(std::string_view properties);

  std::string Properties() const;

  /// Encodes the rest of `input`.
  void Encode(Stream& input, const Action<std::string_view>& sink) const;
  /// Decodes exactly `size` bytes, at most kLargestOutput, and leaves `input` at the first byte after their stream.
  void Decode(Stream& input, int64_t size, const Action<std::string_view>& sink) const;

 private:
  /// The numbers of literal context, literal position and position bits, in one byte.
  uint8_t bitCounts_;
  uint32_t dictionarySize_;
};

}  // namespace engine
