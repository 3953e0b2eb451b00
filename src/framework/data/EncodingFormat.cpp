/*
 * Maps the framework's encoding choices to the engine's and decodes text with them.
 */
#include "framework/data/EncodingFormat.h"

std::string EncodingFormatHelper::Encoding(std::string_view text, EncodingFormat format) {
  // The range test relies on the enumerators running from 0 to 4 without a gap. A value of 7
  // returns empty here, whereas ToTextEncoding would fall back to UTF-8.
  if (format < EncodingFormat::UTF8 || format > EncodingFormat::ASCII) return {};
  return engine::DecodeText(text, ToTextEncoding(format));
}

engine::TextEncoding EncodingFormatHelper::ToTextEncoding(EncodingFormat format) {
  switch (format) {
    case EncodingFormat::UTF32:
      return engine::TextEncoding::Utf32;
    case EncodingFormat::UTF7:
      return engine::TextEncoding::Utf7;
    case EncodingFormat::Unicode:
      return engine::TextEncoding::Utf16;
    case EncodingFormat::ASCII:
      return engine::TextEncoding::Ascii;
    default:
      return engine::TextEncoding::Utf8;
  }
}
