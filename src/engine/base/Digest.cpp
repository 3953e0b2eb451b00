/*
 * Computes digests, HMACs, checksums and random identifiers with OpenSSL and zlib. A Digest owns
 * one OpenSSL context from constructor to destructor; bytes go in through Add and Finish closes
 * the sum. Of and OfFile wrap that sequence for a single use, while Hmac and Crc32 finish in one
 * library call.
 */
#include "engine/base/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Stream.h"

namespace engine {
namespace {

const EVP_MD* Method(Digest::Algorithm algorithm) {
  return algorithm == Digest::Md5 ? EVP_md5() : algorithm == Digest::Sha1 ? EVP_sha1() : EVP_sha256();
}

EVP_MD_CTX* Context(void* context) { return static_cast<EVP_MD_CTX*>(context); }

}  // namespace

Digest::Digest(Algorithm algorithm) : context_(EVP_MD_CTX_new()) {
  if (context_ && EVP_DigestInit_ex(Context(context_), Method(algorithm), nullptr)) return;
  // The destructor does not run when a constructor throws, so the context is released here;
  // freeing null does nothing.
  EVP_MD_CTX_free(Context(context_));
  Fail("the digest algorithm is not available");
}

Digest::~Digest() { EVP_MD_CTX_free(Context(context_)); }

void Digest::Add(std::string_view bytes) { EVP_DigestUpdate(Context(context_), bytes.data(), bytes.size()); }

// Ends the context: nothing may be added and no second result taken afterwards, as it is not
// started again.
std::string Digest::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_DigestFinal_ex(Context(context_), digest, &size);
  return {digest, digest + size};
}

std::string Digest::Of(Algorithm algorithm, std::string_view bytes) {
  Digest digest(algorithm);
  digest.Add(bytes);
  return digest.Finish();
}

std::string Digest::OfFile(Algorithm algorithm, const std::string& path) {
  Digest digest(algorithm);
  FileStream file(path, FileMode::Open, FileAccess::Read);
  // The file passes through a buffer of 256 KiB, so memory use does not grow with its size. A read
  // of 0 bytes ends the loop.
  std::string piece(1 << 18, '\0');
  while (const size_t size = file.ReadInto(piece.data(), piece.size())) digest.Add({piece.data(), size});
  return digest.Finish();
}

std::string Digest::Hmac(Algorithm algorithm, std::string_view key, std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  // An empty view may hold a null pointer, which OpenSSL can take to mean that no key was given,
  // so an empty key is passed as a real pointer with length 0.
  if (!HMAC(Method(algorithm), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &size)) {
    Fail("the HMAC could not be computed");
  }
  return {digest, digest + size};
}

uint32_t Crc32(std::string_view bytes) {
  // crc32_z takes a size_t length, where plain crc32 would cut it to an unsigned int.
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // Only 1 means success; failure may be 0 or -1, so a plain truth test would not do.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    Fail("the system has no random numbers");
  }
  return bytes;
}

std::string NewUuid() {
  std::string bytes = RandomBytes(16);
  // The high half of byte 6 carries the version, so 0xAB becomes 0x4B. Byte 8 starts with the bits
  // 10, so 0xFF becomes 0xBF. The other 122 bits stay random.
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  std::string text = ToHex(bytes);
  // Goes from back to front, so that a dash does not shift the positions still to come. The result
  // is grouped 8-4-4-4-12.
  for (const size_t position : {20, 16, 12, 8}) text.insert(position, "-");
  return text;
}

}  // namespace engine
