#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The RFC 1952 stream of `bytes`; the same bytes for the same input.
std::string GzipCompress(std::string_view bytes);
/// Throws on a corrupt or cut-off stream, and on one that holds more than `limit` bytes. Empty input stays empty.
std::string GzipDecompress(std::string_view bytes, size_t limit = size_t{1} << 30);

}  // namespace engine
