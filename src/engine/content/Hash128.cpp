#include "engine/content/Hash128.h"

#include <charconv>

#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/reflect/Class.h"

namespace engine {

void Hash128::Reflect(Class<Hash128>& type) {
  type.Static("Parse", &Hash128::Parse)
      .Method("ToString", &Hash128::ToString)
      .Method("Equals", [](const Hash128& self, const Hash128& other) { return self == other; });
}

Hash128 Hash128::Of(std::string_view bytes) { return FromDigest(Digest::Of(Digest::Sha256, bytes)); }

Hash128 Hash128::FromDigest(std::string_view digest) {
  Hash128 hash;
  ByteReader reader(digest);
  for (uint32_t& word : hash.words) word = reader.Read<uint32_t>();
  return hash;
}

Hash128 Hash128::Parse(std::string_view text) {
  if (text.size() != 2 * sizeof words || text.find_first_not_of("0123456789abcdefABCDEF") != text.npos)
    Fail("a hash is 32 hexadecimal digits");
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    uint8_t byte = 0;
    std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    bytes += static_cast<char>(byte);
  }
  return FromDigest(bytes);
}

std::string Hash128::ToString() const { return ToHex({reinterpret_cast<const char*>(words), sizeof words}); }

}  // namespace engine
