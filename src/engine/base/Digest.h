#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A digest that is fed in pieces. All results here are raw bytes; see ToHex.
class Digest {
 public:
  enum Algorithm { Md5, Sha1, Sha256 };

  explicit Digest(Algorithm algorithm);
  Digest(const Digest&) = delete;
  ~Digest();

  void Add(std::string_view bytes);
  std::string Finish();

  static std::string Of(Algorithm algorithm, std::string_view bytes);
  /// Reads the file in pieces.
  static std::string OfFile(Algorithm algorithm, const std::string& path);
  static std::string Hmac(Algorithm algorithm, std::string_view key, std::string_view bytes);

 private:
  void* context_;
};

/// The CRC-32 of zip and gzip, for checking that stored bytes are whole; no defence against a forger.
uint32_t Crc32(std::string_view bytes);

/// From the system's secure source.
std::string RandomBytes(size_t count);
/// A version-4 UUID in lower case with its dashes.
std::string NewUuid();

}  // namespace engine
