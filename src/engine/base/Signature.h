#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// An Ed25519 private key, which signs. It lives in memory only: nothing here writes or logs it.
class SigningKey {
 public:
  static constexpr size_t kSignatureSize = 64;
  static constexpr size_t kPublicKeySize = 32;

  /// From a PEM private key (PKCS #8, unencrypted), as `openssl genpkey -algorithm ed25519` writes it. Throws for
  /// anything else; the message never quotes the text.
  static SigningKey FromPem(std::string_view pem);
  /// From the 32 bytes of its seed.
  static SigningKey FromSeed(std::string_view seed);

  /// The 64 bytes of the signature; the same message always gets the same ones.
  std::string Sign(std::string_view message) const;
  /// The 32 raw bytes that VerifySignature takes.
  std::string PublicKey() const;

 private:
  explicit SigningKey(void* key);
  std::shared_ptr<void> key_;
};

/// True when `signature` is the Ed25519 signature of `message` under `publicKey`, its 32 raw bytes. A key or a
/// signature of another size verifies nothing.
bool VerifySignature(std::string_view publicKey, std::string_view message, std::string_view signature);

}  // namespace engine
