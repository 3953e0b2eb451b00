#pragma once

#include <string>
#include <string_view>

#include "engine/base/Encoding.h"

/// UTF32 and Unicode (UTF-16) are little-endian.
enum class EncodingFormat { UTF8 = 0, UTF32 = 1, UTF7 = 2, Unicode = 3, ASCII = 4 };

class EncodingFormatHelper {
 public:
  /// Reads the UTF-8 bytes of `text` as another encoding. Empty for an unknown format.
  static std::string Encoding(std::string_view text, EncodingFormat format);
  /// UTF-8 for an unknown format.
  static engine::TextEncoding ToTextEncoding(EncodingFormat format);
};
