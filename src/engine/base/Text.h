#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Text that may be none, which differs from empty.
using OptionalText = std::optional<std::string>;

// UTF-8 and UTF-16. Whatever is ill-formed reads as U+FFFD.

/// Decodes the character at `position`, which must lie inside the text, and moves past it.
char32_t NextCodePoint(std::string_view text, size_t& position);
void AppendUtf8(std::string& text, char32_t character);
void AppendUtf16(std::u16string& text, char32_t character);
std::string RepairUtf8(std::string_view text);
/// The text as it stands when it has at most `bytes` bytes; else its start, cut at a character, and a note of its
/// whole length, so that a log of what a peer sends stays small.
std::string Excerpt(std::string_view text, size_t bytes);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
size_t Utf16Length(std::string_view text);
/// `count` UTF-16 units from `start`, or all that follow. Throws when they do not lie inside the text.
std::string Utf16Substring(std::string_view text, int64_t start, std::optional<int64_t> count = std::nullopt);

bool IsWhiteSpace(char32_t character);
/// Without leading and trailing Unicode white space.
std::string Trim(std::string_view text);
/// Case mapping of ASCII letters; names and keys must not depend on a locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// The pieces between separators, empty ones included: there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
/// The lines, ended by LF, CR or CR LF. A final line break starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

/// Replaces "{0}", "{1}"... with the arguments, and doubled braces with one. Throws on any other brace.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments);

// Numbers, whatever the locale. Parsing allows surrounding white space and a sign, and gives none for anything else.

/// The shortest text that reads back as the same number: "5", "0.1".
std::string NumberText(float number);
std::string NumberText(double number);
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
