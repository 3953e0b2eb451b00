#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// AES-128-ECB with PKCS #7 padding under a 16-byte key. Only for peers that demand it: it hides no patterns.
std::string Aes128EcbEncrypt(std::string_view bytes, std::string_view key);
std::optional<std::string> Aes128EcbDecrypt(std::string_view bytes, std::string_view key);

/// AES-256-GCM under a 32-byte key: a fresh 12-byte nonce, the cipher text and the 16-byte tag.
std::string Aes256GcmSeal(std::string_view bytes, std::string_view key);
/// None when the message is cut off, altered or sealed under another key.
std::optional<std::string> Aes256GcmOpen(std::string_view sealed, std::string_view key);

}  // namespace engine
