#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What a gzip stream from outside may inflate to, unless its reader knows better: 64 MiB.
inline constexpr size_t kLargestGzipOutput = size_t{64} << 20;

/// The RFC 1952 stream of `bytes`; the same bytes for the same input.
std::string GzipCompress(std::string_view bytes);
/// Throws on a corrupt or cut-off stream, and on one that holds more than `limit` bytes, before it has made much more
/// than that. Empty input stays empty.
std::string GzipDecompress(std::string_view bytes, size_t limit = kLargestGzipOutput);

}  // namespace engine
