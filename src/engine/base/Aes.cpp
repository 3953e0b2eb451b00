/*
 * Encrypts and decrypts whole messages with AES through OpenSSL's EVP interface. Each public
 * function builds a Cipher for a single message, and its constructor rejects a bad key before Run
 * passes the input through in one piece. The sealed form is the nonce, the cipher text and the tag
 * end to end, so opening it cuts the pieces at fixed distances from both ends. The tag is read
 * after Run when sealing, but set before Run when opening.
 */
#include "engine/base/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <utility>

#include "engine/base/Digest.h"
#include "engine/base/Error.h"

namespace engine {
namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

class Cipher {
 public:
  Cipher(const EVP_CIPHER* algorithm, std::string_view key, std::string_view nonce, bool encrypt) {
    // OpenSSL gets only a pointer to the key and reads as many bytes as the algorithm needs, so a
    // short key would be read past its end.
    if (std::ssize(key) != EVP_CIPHER_key_length(algorithm)) Fail("the cipher key has the wrong length");
    if (!context_ || !EVP_CipherInit_ex(context_.get(), algorithm, nullptr, Bytes(key), Bytes(nonce), encrypt)) {
      Fail("the cipher is not available");
    }
  }

  std::optional<std::string> Run(std::string_view input) {
    // EVP counts in int, so the input plus one spare block must fit in one.
    if (!std::in_range<int>(input.size() + EVP_MAX_BLOCK_LENGTH)) Fail("the cipher's input is too large");
    // Padding can make the output longer than the input: 16 bytes under ECB become 32.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int size = 0;
    int finalSize = 0;
    // When decrypting, the final call is where wrong padding or a tag that does not match shows
    // up, and the output written so far is then dropped.
    if (!EVP_CipherUpdate(context_.get(), out, &size, Bytes(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context_.get(), out + size, &finalSize)) {
      return std::nullopt;
    }
    output.resize(static_cast<size_t>(size + finalSize));
    return output;
  }

  // `tag` must already hold kTagSize bytes, as OpenSSL reads or writes them in place.
  void ExchangeTag(int direction, std::string& tag) {
    EVP_CIPHER_CTX_ctrl(context_.get(), direction, kTagSize, tag.data());
  }

 private:
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context_{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

std::string Aes128EcbEncrypt(std::string_view bytes, std::string_view key) {
  return Cipher(EVP_aes_128_ecb(), key, {}, true).Run(bytes).value();
}

std::optional<std::string> Aes128EcbDecrypt(std::string_view bytes, std::string_view key) {
  return Cipher(EVP_aes_128_ecb(), key, {}, false).Run(bytes);
}

std::string Aes256GcmSeal(std::string_view bytes, std::string_view key) {
  // GCM breaks down if a nonce repeats under one key, so each message draws its own.
  const std::string nonce = RandomBytes(kNonceSize);
  Cipher cipher(EVP_aes_256_gcm(), key, nonce, true);
  const std::string text = cipher.Run(bytes).value();
  std::string tag(kTagSize, '\0');
  cipher.ExchangeTag(EVP_CTRL_GCM_GET_TAG, tag);
  return nonce + text + tag;
}

std::optional<std::string> Aes256GcmOpen(std::string_view sealed, std::string_view key) {
  // The shortest sealed message is 28 bytes, with empty text. The check also keeps the
  // subtractions below from wrapping.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  Cipher cipher(EVP_aes_256_gcm(), key, sealed.substr(0, kNonceSize), false);
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  cipher.ExchangeTag(EVP_CTRL_GCM_SET_TAG, tag);
  return cipher.Run(sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize));
}

}  // namespace engine
