/*
 * Compiles a pattern once into PCRE2 code, which copies of a Regex share, and runs it over UTF-8
 * text by byte offsets. Find makes its own match data for each call and leaves the compiled code
 * unchanged; FindAll calls it repeatedly, while Replace hands the whole text to PCRE2. Finding no
 * match is an ordinary result, and other library errors go through FailWithCode.
 */
#include "engine/base/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

// An empty view may hold a null pointer, so PCRE2 is given the address of an empty literal
// instead.
PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

[[noreturn]] void FailWithCode(int code) {
  PCRE2_UCHAR message[160];
  pcre2_get_error_message(code, message, sizeof message);
  Fail("regular expression: {}", reinterpret_cast<const char*>(message));
}

}  // namespace

Regex::Regex(std::string_view pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                                   &error, &offset, nullptr);
  if (!code) FailWithCode(error);
  code_ = std::shared_ptr<pcre2_code>(code, pcre2_code_free);
}

std::optional<Regex::Match> Regex::Find(std::string_view text, size_t start) const {
  const auto* code = static_cast<const pcre2_code*>(code_.get());
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  const ScopeExit release([&] { pcre2_match_data_free(data); });
  const int result = pcre2_match(code, Units(text), text.size(), start, 0, data, nullptr);
  if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (result < 0) FailWithCode(result);

  const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data);
  Match match{bounds[0], {}};
  for (uint32_t group = 0; group < pcre2_get_ovector_count(data); ++group, bounds += 2) {
    match.groups.emplace_back(bounds[0] == PCRE2_UNSET ? "" : text.substr(bounds[0], bounds[1] - bounds[0]));
  }
  return match;
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  for (size_t start = 0; std::optional<Match> match = Find(text, start);) {
    const size_t length = match->groups[0].size();
    start = match->position + length;
    matches.push_back(std::move(*match));
    if (length > 0) continue;
    // An empty match leaves `start` where it was, so the search must step one code point on or it
    // would find the same match forever. Over "baac", "a*" matches at 0, 1, 3 and 4, the last one
    // empty at the end of the text.
    if (start == text.size()) break;
    NextCodePoint(text, start);
  }
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  constexpr uint32_t kOptions =
      PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
  std::string output;
  PCRE2_SIZE size = text.size() + 1;
  int result = PCRE2_ERROR_NOMEMORY;
  // A first try that overflows tells the size that is needed.
  for (int attempt = 0; attempt < 2 && result == PCRE2_ERROR_NOMEMORY; ++attempt) {
    // `size` goes in as the capacity with room for a closing zero. Replacing "a" by "bb" in "aaa"
    // starts with 4, overflows and comes back as 7; the second try fits and sets it to 6, the
    // length without the zero.
    output.resize(size);
    result = pcre2_substitute(static_cast<const pcre2_code*>(code_.get()), Units(text), text.size(), 0, kOptions,
                              nullptr, nullptr, Units(replacement), replacement.size(),
                              reinterpret_cast<PCRE2_UCHAR*>(output.data()), &size);
  }
  if (result < 0) FailWithCode(result);
  output.resize(size);
  return output;
}

}  // namespace engine
