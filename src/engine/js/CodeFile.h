#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SigningKey;

/// The "code" file of a page: compiled JavaScript for this very engine build, signed by the game's packer, with a
/// header that lets the loader refuse anything else before the engine reads a byte of it (see
/// docs/content-formats.md). The engine's bytecode reader trusts its input, so a file is proven to come from the
/// packer before any of it reaches the reader: a digest alone proves nothing, since anyone can compute one.
///
///     magic "zevcode\n" (8 bytes) | engine version, NUL-padded (16) | payload length, u64 LE (8) |
///     SHA-256 of the payload (32) | Ed25519 signature of the 64 bytes before it (64) |
///     payload: the engine's bytecode of the script
class CodeFile {
 public:
  static constexpr std::string_view kMagic{"zevcode\n", 8};
  static constexpr std::string_view kEngineVersion = "quickjs-20210327";
  /// The part of the header that the signature covers; through the digest it covers the payload too.
  static constexpr size_t kSignedSize = 8 + 16 + 8 + 32;
  static constexpr size_t kHeaderSize = kSignedSize + 64;

  /// Compiles a script (not a module) whose errors name `fileName`, and signs it with `key`. Throws engine::Error with
  /// the engine's message and line on a syntax error. The same source and key give the same bytes.
  static std::string Compile(std::string_view source, const std::string& fileName, const SigningKey& key);
  /// The payload when the header matches this build, the payload is whole and unchanged and the header is signed by
  /// the private half of `publicKey` (its 32 raw bytes); else none.
  static std::optional<std::string_view> Payload(std::string_view file, std::string_view publicKey);
};

}  // namespace engine
