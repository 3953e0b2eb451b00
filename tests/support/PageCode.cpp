/*
 * Signs page code with one fixed test key, makes a client's settings name that key, and alters
 * signed files.
 */
#include "support/PageCode.h"

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/js/CodeFile.h"

namespace test {

const engine::SigningKey& PageKey() {
  // Made on the first call and then shared, so signing and settings use the same key.
  static const engine::SigningKey key = engine::SigningKey::FromSeed("the seed of the tests' page key.");
  return key;
}

void TrustPageCode(engine::Environment& environment) {
  environment.settings.Set("pagePublicKey", engine::ToHex(PageKey().PublicKey()));
}

std::string PageCode(std::string_view source, const std::string& fileName) {
  return engine::CodeFile::Compile(source, fileName, PageKey());
}

std::string ForgedPageCode(const std::string& file, size_t at) {
  constexpr size_t kLengthAt = 24, kDigestAt = 32;
  std::string payload = file.substr(engine::CodeFile::kHeaderSize);
  // at() throws for an index past the payload, and the XOR with a nonzero value changes the byte
  // whatever it was.
  payload.at(at) = static_cast<char>(payload[at] ^ 0x5a);
  std::string forged = file.substr(0, engine::CodeFile::kHeaderSize);
  // Little-endian: a length of 300 is stored as 44, 1 and six zeros.
  for (int i = 0; i < 8; ++i) forged[kLengthAt + i] = static_cast<char>((uint64_t{payload.size()} >> (8 * i)) & 0xff);
  forged.replace(kDigestAt, 32, engine::Digest::Of(engine::Digest::Sha256, payload));
  return forged + payload;
}

}  // namespace test
