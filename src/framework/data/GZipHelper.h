#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pz::framework {

/// gzip in memory. A failure is written to standard output, not as an error entry, and gives none.
class GZipHelper {
 public:
  static std::optional<std::string> GzipCompress(std::string_view bytes);
  static std::optional<std::string> GzipDecompress(std::string_view bytes);
};

}  // namespace pz::framework
