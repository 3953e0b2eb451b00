#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A Perl-style regular expression over UTF-8 with Unicode classes. Options go into the pattern: "(?s)" lets a dot
/// match line breaks, "(?i)" ignores case. Any thread may match.
class Regex {
 public:
  struct Match {
    /// In bytes.
    size_t position = 0;
    /// The whole match, then each group; one that took no part is empty.
    std::vector<std::string> groups;
  };

  /// Throws on a malformed pattern.
  explicit Regex(std::string_view pattern);

  /// The first match at or after the byte `start`.
  std::optional<Match> Find(std::string_view text, size_t start = 0) const;
  std::vector<Match> FindAll(std::string_view text) const;
  bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
  /// Replaces every match; "$1" in `replacement` stands for the first group.
  std::string Replace(std::string_view text, std::string_view replacement) const;

 private:
  std::shared_ptr<void> code_;
};

}  // namespace engine
