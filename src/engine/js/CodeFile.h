#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The "code" file of a page: compiled JavaScript for this very engine build, with a header that lets the loader
/// refuse anything else before the engine reads a byte of it (see docs/content-formats.md).
///
///     magic "zevcode\n" (8 bytes) | engine version, NUL-padded (16) | payload length, u64 LE (8) |
///     SHA-256 of the payload (32) | payload: the engine's bytecode of the script
class CodeFile {
 public:
  static constexpr std::string_view kMagic{"zevcode\n", 8};
  static constexpr std::string_view kEngineVersion = "quickjs-20210327";
  static constexpr size_t kHeaderSize = 8 + 16 + 8 + 32;

  /// Compiles a script (not a module) whose errors name `fileName`. Throws engine::Error with the engine's message
  /// and line on a syntax error. The same source gives the same bytes.
  static std::string Compile(std::string_view source, const std::string& fileName);
  /// The payload when the header matches this build and the payload is whole and unchanged; else none.
  static std::optional<std::string_view> Payload(std::string_view file);
};

}  // namespace engine
