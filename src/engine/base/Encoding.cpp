/*
 * Converts text between UTF-8, which the strings here hold in memory, and other encodings, and
 * bytes to and from hex, Base64 and percent escapes. EncodeText and DecodeText choose the
 * conversion; for UTF-7 they call helpers that call them back with UTF-16 for the shifted runs.
 * Base64 and UTF-7 share one digit decoder. Text decoding replaces what it cannot read, whereas
 * FromHex and FromBase64 return none for malformed input.
 */
#include "engine/base/Encoding.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Text.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : c == '/' ? 63 : -1;
}

// Digits 62 and 63 are '+' and '/', so the values below them are exactly the letters and digits.
bool IsAlphanumeric(char c) { return Base64Digit(c) >= 0 && Base64Digit(c) < 62; }

/// Decodes Base64 digits up to the first other character, and removes them from `text`.
std::string TakeBase64Digits(std::string_view& text) {
  std::string bytes;
  uint32_t bits = 0;
  // `count` is the number of bits not yet written out. For "TQ", 19 and 16 make 12 bits: the upper
  // 8 give 'M' and the last 4 are dropped. Older bits stay above in `bits`, but the cast to char
  // cuts them off.
  for (int count = 0; !text.empty() && Base64Digit(text[0]) >= 0; text.remove_prefix(1)) {
    bits = bits << 6 | static_cast<uint32_t>(Base64Digit(text[0]));
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

void AppendUnit(std::string& bytes, char32_t unit, int size, bool bigEndian) {
  // 0x20AC in two bytes is 20 AC when big-endian and AC 20 otherwise.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(unit >> 8 * (bigEndian ? size - 1 - i : i));
}

template <class Unit>
std::basic_string<Unit> ReadUnits(std::string_view bytes, bool bigEndian) {
  constexpr size_t kSize = sizeof(Unit);
  std::basic_string<Unit> units;
  for (; bytes.size() >= kSize; bytes.remove_prefix(kSize)) {
    char32_t unit = 0;
    for (size_t i = 0; i < kSize; ++i)
      unit = unit << 8 | static_cast<unsigned char>(bytes[bigEndian ? i : kSize - 1 - i]);
    units += static_cast<Unit>(unit);
  }
  // Bytes too few for a whole unit become one replacement character: five bytes of UTF-16 give two
  // units and U+FFFD.
  if (!bytes.empty()) units += Unit{0xFFFD};
  return units;
}

/// RFC 2152, with only its "direct" characters written as they are.
std::string EncodeUtf7(std::string_view text) {
  const auto isDirect = [](char c) { return IsAlphanumeric(c) || "'(),-./:? \t\r\n"sv.find(c) != std::string::npos; };
  std::string bytes;
  while (!text.empty()) {
    // The length of the run that must be encoded. Bytes of a multi-byte UTF-8 character are never
    // direct, so a run does not split one.
    const auto shifted = static_cast<size_t>(std::ranges::find_if(text, isDirect) - text.begin());
    // A leading '+' is not direct but has the short form "+-"; one further inside a run is encoded
    // with it.
    if (shifted == 0 || text[0] == '+') {
      bytes += text[0] == '+' ? "+-"sv : text.substr(0, 1);
      text.remove_prefix(1);
      continue;
    }
    const std::string digits = ToBase64(EncodeText(text.substr(0, shifted), TextEncoding::Utf16BigEndian));
    // The '=' padding is left out, and the '-' is written whatever follows. U+00A3 is 00 A3 in
    // UTF-16 and becomes "+AKM-".
    bytes += "+" + digits.substr(0, digits.find('=')) + "-";
    text.remove_prefix(shifted);
  }
  return bytes;
}

std::string DecodeUtf7(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    // "+-" stands for a plain '+'. Its '-' is removed further down, by the same line that removes
    // the one closing a run.
    if (byte != '+' || bytes.starts_with('-')) {
      AppendUtf8(text, byte);
    } else {
      const std::string units = TakeBase64Digits(bytes);
      // Four digits hold three bytes, which is one and a half units. The odd byte is cut off, as
      // DecodeText would turn it into a replacement character.
      text += DecodeText(std::string_view(units).substr(0, units.size() & ~size_t{1}), TextEncoding::Utf16BigEndian);
    }
    if (byte == '+' && bytes.starts_with('-')) bytes.remove_prefix(1);
  }
  return text;
}

}  // namespace

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  std::string bytes;
  switch (encoding) {
    case TextEncoding::Utf8:
      return std::string(text);
    case TextEncoding::Utf7:
      return EncodeUtf7(text);
    case TextEncoding::Utf32:
      for (size_t position = 0; position < text.size();) AppendUnit(bytes, NextCodePoint(text, position), 4, false);
      break;
    case TextEncoding::Ascii:
      // Works by UTF-16 unit, so a character above U+FFFF becomes two question marks.
      for (const char16_t unit : ToUtf16(text)) bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
      break;
    default:
      for (const char16_t unit : ToUtf16(text)) AppendUnit(bytes, unit, 2, encoding == TextEncoding::Utf16BigEndian);
  }
  return bytes;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  std::string text;
  switch (encoding) {
    case TextEncoding::Utf8:
      return RepairUtf8(bytes);
    case TextEncoding::Utf7:
      return DecodeUtf7(bytes);
    case TextEncoding::Utf32:
      for (const char32_t character : ReadUnits<char32_t>(bytes, false)) AppendUtf8(text, character);
      return text;
    case TextEncoding::Ascii:
      for (const char byte : bytes) text += static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
      return text;
    default:
      return ToUtf8(ReadUnits<char16_t>(bytes, encoding == TextEncoding::Utf16BigEndian));
  }
}

std::string DecodeMarkedText(std::string_view bytes, TextEncoding encoding) {
  using enum TextEncoding;
  // Utf32 must be tried before Utf16, because its mark FF FE 00 00 begins with the UTF-16 mark FF
  // FE. A mark that is found overrides `encoding`.
  for (const TextEncoding marked : {Utf8, Utf32, Utf16, Utf16BigEndian}) {
    const std::string_view mark = ByteOrderMark(marked);
    if (bytes.starts_with(mark)) return DecodeText(bytes.substr(mark.size()), marked);
  }
  return DecodeText(bytes, encoding);
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "\xEF\xBB\xBF";
    case TextEncoding::Utf16:
      return "\xFF\xFE";
    case TextEncoding::Utf16BigEndian:
      return "\xFE\xFF";
    case TextEncoding::Utf32:
      // The literal needs its sv suffix: a view made from a plain C string would end at the first
      // zero byte and lose half of the mark.
      return "\xFF\xFE\0\0"sv;
    default:
      return "";
  }
}

std::string ToHex(std::string_view bytes) {
  std::string text;
  // The loop variable is unsigned, so the shift yields 0 to 15; a negative char would index before
  // the table.
  for (const unsigned char byte : bytes) text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  // Two digits make a byte, so an odd length is malformed; empty text is valid and gives no bytes.
  if (text.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

std::string ToBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  uint32_t bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    // Up to 4 bits carry over from one byte to the next. The byte 4D yields 'T' from its upper six
    // bits and leaves 01.
    for (count += 8; count >= 6;) text += kBase64[bits >> (count -= 6) & 63];
  }
  // The leftover bits are filled up with zeros on the right: 01 becomes 010000, or 'Q', and the
  // padding completes "TQ==".
  if (count > 0) text += kBase64[bits << (6 - count) & 63];
  // The outer remainder makes the padding 0, not 4, when the length is already a multiple of 4.
  return text.append((4 - text.size() % 4) % 4, '=');
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string compact(text);
  std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  std::string_view rest = compact;
  std::string bytes = TakeBase64Digits(rest);
  // The length counts the padding but not white space, so "TQ==" passes and "TQ" does not.
  // Whatever stopped the digits must be one or two '=' at the very end.
  if (compact.size() % 4 != 0 || !(rest.empty() || rest == "=" || rest == "==")) return std::nullopt;
  return bytes;
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const bool unreserved = IsAlphanumeric(c) || "-._~"sv.find(c) != std::string::npos;
    // Works byte by byte, so a character of two UTF-8 bytes becomes two escapes, such as "%C3%A9".
    encoded += unreserved ? std::string(1, c) : "%" + ToUpper(ToHex({&c, 1}));
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = 0;
    const char* digits = text.data() + i + 1;
    // Both characters after '%' must exist and be hex digits, which holds when from_chars stops
    // exactly behind them. Otherwise the '%' is copied as it is, so "%4" and "%zz" come through
    // unchanged. A '+' also stays a '+'.
    const bool escape =
        text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
    decoded += escape ? static_cast<char>(byte) : text[i];
    if (escape) i += 2;
  }
  return decoded;
}

}  // namespace engine
