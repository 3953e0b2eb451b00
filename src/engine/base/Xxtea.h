#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Corrected Block TEA over little-endian words, the last of which holds the length of `bytes`.
/// The key is cut or zero-padded to 16 bytes. Empty input stays empty.
std::string XxteaEncrypt(std::string_view bytes, std::string_view key);
/// None when the length word does not fit: the bytes were not enciphered, or not with this key.
std::optional<std::string> XxteaDecrypt(std::string_view bytes, std::string_view key);

}  // namespace engine
