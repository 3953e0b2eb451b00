/*
 * Converts between UTF-8, UTF-16 and code points, and builds trimming, splitting, formatting and
 * number parsing on top. NextCodePoint is the one UTF-8 decoder: callers loop on a position that
 * it advances, and hand the result to AppendUtf8, AppendUtf16 or a test such as IsWhiteSpace.
 * Number parsing runs through Trim and then std::from_chars. The functions share no state; those
 * that build text return new strings or append to the caller's.
 */
#include "engine/base/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/base/Error.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
// Bytes of multi-byte characters fall outside the letter range and pass unchanged, so mapping byte
// by byte keeps UTF-8 intact.
char LowerCase(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 32) : letter; }
char UpperCase(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter; }

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  const std::string trimmed = Trim(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // std::from_chars accepts a minus but no plus, so a plus is skipped here. "+-5" keeps its plus
  // and is thereby refused, instead of reading as -5.
  if (trimmed.starts_with('+') && !trimmed.starts_with("+-")) ++first;
  Number number{};
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole text must be used up: "12a" stops at the "a" and gives none. So do an empty text and
  // a number out of range, such as "3000000000" for int32_t.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

}  // namespace

// Consumes at least one byte, so loops over a text always end. On a bad following byte the
// position stays at that byte, which is then decoded afresh: E2 82 41 gives U+FFFD and then "A".
char32_t NextCodePoint(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
  // leads above 0xF4 would exceed U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;
  const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
  unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // Keeps the payload bits of the lead: five, four or three for one, two or three following bytes.
  // For E2 82 AC that is 2, then 0x82, then 0x20AC.
  char32_t character = lead & (0x3F >> following);
  // The narrowed range applies to the second byte alone, so the step restores 0x80 to 0xBF for the
  // later ones.
  for (int i = 0; i < following; ++i, ++position, lowest = 0x80, highest = 0xBF) {
    // Past the end the byte counts as 0, which is below any allowed range, so a character cut
    // short becomes U+FFFD.
    const unsigned byte = position < text.size() ? static_cast<unsigned char>(text[position]) : 0;
    if (byte < lowest || byte > highest) return kReplacement;
    character = character << 6 | (byte & 0x3F);
  }
  return character;
}

void AppendUtf8(std::string& text, char32_t character) {
  if (character > 0x10FFFF || IsHighSurrogate(character) || IsLowSurrogate(character)) character = kReplacement;
  const int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  constexpr unsigned char kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
  // The shift is by 6 * following, leaving the topmost bits for the lead. U+20AC has two following
  // bytes: 0xE0 | 2 gives E2, and the loop adds 82 and AC.
  text += static_cast<char>(kLeads[following] | character >> 6 * following);
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

// Expects a code point of at most 0x10FFFF, as NextCodePoint returns; values below 0x10000 are not
// checked for surrogates.
void AppendUtf16(std::u16string& text, char32_t character) {
  if (character < 0x10000) {
    text += static_cast<char16_t>(character);
    return;
  }
  text += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
  // The low ten bits of 0x10000 are zero, so it need not be subtracted here. U+1F600 becomes D83D
  // DE00.
  text += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
}

std::string RepairUtf8(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size());
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) ++position;
    // Runs of ASCII are copied whole; only other characters are decoded and encoded again. The
    // result can outgrow the reserved size, since one bad byte turns into the three bytes of
    // U+FFFD.
    repaired.append(text, start, position - start);
    if (position < text.size()) AppendUtf8(repaired, NextCodePoint(text, position));
  }
  return repaired;
}

std::string Excerpt(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  // In "ab€" cut at 3 bytes, index 3 is a continuation byte, so the end moves back to 2 and the
  // result is "ab... (5 bytes in all)".
  size_t end = bytes;
  // Back to the start of a character, past at most three continuation bytes.
  for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80; ++back) --end;
  return fmt::format("{}... ({} bytes in all)", text.substr(0, end), text.size());
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (size_t position = 0; position < text.size();) AppendUtf16(units, NextCodePoint(text, position));
  return units;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    // Only a high surrogate directly followed by a low one makes a pair, and ++i then consumes the
    // second unit. A lone surrogate goes on as it is, and AppendUtf8 replaces it.
    if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      character = 0x10000 + ((character - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(bytes, character);
  }
  return bytes;
}

size_t Utf16Length(std::string_view text) {
  size_t length = 0;
  for (size_t position = 0; position < text.size();) length += NextCodePoint(text, position) < 0x10000 ? 1 : 2;
  return length;
}

std::string Utf16Substring(std::string_view text, int64_t start, std::optional<int64_t> count) {
  const std::u16string units = ToUtf16(text);
  const int64_t length = std::ssize(units);
  // Comparing the count with length - start avoids the overflow that start + count could have. A
  // start equal to the length is allowed and yields an empty text.
  if (start < 0 || start > length || (count && (*count < 0 || *count > length - start))) {
    Fail("the range at {} does not lie in a text of length {}", start, length);
  }
  // A range that cuts a surrogate pair in two yields U+FFFD for the half it contains.
  return ToUtf8(std::u16string_view(units).substr(start, count.value_or(length - start)));
}

bool IsWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 9 && c <= 13) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Scans forward through the whole text, as the decoder cannot step backwards. For "  ab " first
// becomes 2 and end 4; for nothing but white space first stays at the size and end at 0, which
// gives an empty string.
std::string Trim(std::string_view text) {
  size_t first = text.size();
  size_t end = 0;
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    if (IsWhiteSpace(NextCodePoint(text, position))) continue;
    first = std::min(first, start);
    end = position;
  }
  return first < end ? std::string(text.substr(first, end - first)) : std::string();
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), LowerCase);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), UpperCase);
  return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

// Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba". An empty `from`
// leaves the text unchanged, because Split then returns it in one piece.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 forever, hence the test before the search.
  for (size_t found; !separator.empty() && (found = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, found));
    text.remove_prefix(found + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
    // CR LF has to go as one break, or "a\r\nb" would gain an empty line between "a" and "b".
    if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
  }
  return lines;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const char character = format[i];
    if (character != '{' && character != '}') {
      text += character;
    } else if (i + 1 < format.size() && format[i + 1] == character) {
      // Takes one brace and steps over its twin, so "{{{0}}}" with the argument "x" gives "{x}".
      text += format[i++];
    } else {
      // A single closing brace gets no match on purpose, and so fails below like an unclosed "{"
      // or an index that is no number.
      const size_t close = character == '{' ? format.find('}', i) : format.npos;
      const auto index = close == format.npos ? std::nullopt : ParseInt(format.substr(i + 1, close - i - 1));
      if (!index) Fail("the format has a stray brace at {}", i);
      text += At(arguments, *index);
      i = close;
    }
  }
  return text;
}

// The float overload matters: widened to double, 0.1f would print the digits of its inexact value
// instead of "0.1".
std::string NumberText(float number) { return fmt::to_string(number); }
std::string NumberText(double number) { return fmt::to_string(number); }
std::optional<int32_t> ParseInt(std::string_view text) { return Parse<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace engine
