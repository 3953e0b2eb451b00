/*
 * Signs and verifies with Ed25519 through OpenSSL. FromPem and FromSeed both end in the private
 * constructor, which takes over the key; Sign and PublicKey then only read it, and copies of a
 * SigningKey share it. VerifySignature needs no SigningKey, just the raw public bytes. Making a
 * key or signing reports trouble through Fail, whereas verification answers false.
 */
#include "engine/base/Signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "engine/base/Error.h"

namespace engine {
namespace {

EVP_PKEY* Key(const std::shared_ptr<void>& key) { return static_cast<EVP_PKEY*>(key.get()); }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

/// Refuses a key that wants a passphrase rather than asking for one on the terminal.
int NoPassphrase(char*, int, int, void*) { return 0; }

struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

}  // namespace

// The deleter travels with the pointer, since a shared_ptr to void could not free an EVP_PKEY by
// itself.
SigningKey::SigningKey(void* key) : key_(key, [](void* k) { EVP_PKEY_free(static_cast<EVP_PKEY*>(k)); }) {}

SigningKey SigningKey::FromPem(std::string_view pem) {
  const std::unique_ptr<BIO, int (*)(BIO*)> input(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  EVP_PKEY* key = input ? PEM_read_bio_PrivateKey(input.get(), nullptr, NoPassphrase, nullptr) : nullptr;
  // Other kinds of key, such as RSA, parse without error, so the type is checked as well.
  // EVP_PKEY_free accepts null, which lets one branch serve both cases.
  if (!key || EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
    EVP_PKEY_free(key);
    Fail("not an unencrypted Ed25519 private key in PEM");
  }
  return SigningKey(key);
}

SigningKey SigningKey::FromSeed(std::string_view seed) {
  EVP_PKEY* key =
      seed.size() == 32 ? EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Bytes(seed), seed.size()) : nullptr;
  if (!key) Fail("an Ed25519 seed has 32 bytes");
  return SigningKey(key);
}

std::string SigningKey::Sign(std::string_view message) const {
  const Context context(EVP_MD_CTX_new());
  std::string signature(kSignatureSize, '\0');
  size_t size = signature.size();
  // No digest is named because Ed25519 does its own hashing, and the message goes in whole, in a
  // single call.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, Key(key_)) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, Bytes(message),
                     message.size()) != 1 ||
      size != kSignatureSize) {
    Fail("the message could not be signed");
  }
  return signature;
}

std::string SigningKey::PublicKey() const {
  std::string key(kPublicKeySize, '\0');
  size_t size = key.size();
  if (EVP_PKEY_get_raw_public_key(Key(key_), reinterpret_cast<unsigned char*>(key.data()), &size) != 1 ||
      size != kPublicKeySize) {
    Fail("the public key could not be read");
  }
  return key;
}

bool VerifySignature(std::string_view publicKey, std::string_view message, std::string_view signature) {
  if (publicKey.size() != SigningKey::kPublicKeySize || signature.size() != SigningKey::kSignatureSize) return false;
  const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(publicKey), publicKey.size()), EVP_PKEY_free);
  const Context context(EVP_MD_CTX_new());
  // Compared with 1 because OpenSSL returns 0 for a mismatch but may return a negative number for
  // other errors, which would count as true.
  return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(message), message.size()) == 1;
}

}  // namespace engine
