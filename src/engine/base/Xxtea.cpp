/*
 * Enciphers a byte string as an array of 32-bit words, mixing each word in place with its two
 * neighbours and the key. Encryption appends the length as a last word; decryption undoes the
 * rounds backwards and uses that word both to check the result and to cut off the padding.
 */
#include "engine/base/Xxtea.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// ToWords copies bytes straight into words, which gives the intended word values only in this byte
// order.
static_assert(std::endian::native == std::endian::little);

using Words = std::vector<uint32_t>;
constexpr uint32_t kDelta = 0x9E3779B9;

Words ToWords(std::string_view bytes) {
  // Rounds up: 5 bytes take 2 words, and the 3 bytes left over stay zero.
  Words words((bytes.size() + 3) / 4);
  bytes.copy(reinterpret_cast<char*>(words.data()), bytes.size());
  return words;
}

Words KeyWords(std::string_view key) {
  Words words = ToWords(key);
  words.resize(4);
  return words;
}

// Needs at least one word. Short input gets more rounds: 32 for 2 words, 6 from 53 words on.
uint32_t Rounds(const Words& words) { return static_cast<uint32_t>(6 + 52 / words.size()); }

/// What word `index` gains in the round of `sum`, from its two neighbours.
uint32_t Mix(const Words& words, size_t index, uint32_t sum, const Words& key) {
  const uint32_t y = words[index + 1 == words.size() ? 0 : index + 1];
  const uint32_t z = words[index == 0 ? words.size() - 1 : index - 1];
  return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(index ^ sum >> 2) & 3] ^ z));
}

}  // namespace

std::string XxteaEncrypt(std::string_view bytes, std::string_view key) {
  if (bytes.empty()) return {};
  const Words keyWords = KeyWords(key);
  Words words = ToWords(bytes);
  words.push_back(static_cast<uint32_t>(bytes.size()));
  for (uint32_t round = 1; round <= Rounds(words); ++round) {
    for (size_t i = 0; i < words.size(); ++i) words[i] += Mix(words, i, round * kDelta, keyWords);
  }
  return {reinterpret_cast<const char*>(words.data()), 4 * words.size()};
}

std::optional<std::string> XxteaDecrypt(std::string_view bytes, std::string_view key) {
  if (bytes.empty()) return std::string();
  const Words keyWords = KeyWords(key);
  Words words = ToWords(bytes);
  if (words.size() < 2) return std::nullopt;
  for (uint32_t round = Rounds(words); round > 0; --round) {
    // Last word first, the reverse of encryption, so each Mix sees the same neighbours as it did
    // there.
    for (size_t i = words.size(); i-- > 0;) words[i] -= Mix(words, i, round * kDelta, keyWords);
  }
  const size_t length = words.back();
  // 3 words allow lengths 5 to 8: less would have needed fewer words, more would not fit before
  // the length word.
  if (length < 4 * words.size() - 7 || length > 4 * words.size() - 4) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(words.data()), length);
}

}  // namespace engine
