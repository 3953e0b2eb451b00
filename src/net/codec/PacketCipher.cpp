/*
 * Seals and opens packets with AES-256-GCM under one process-wide key. Initialise derives the key
 * from the configuration; until then Encrypt and Decrypt return NotInitialised. The mutex guards
 * the key alone, and the cipher work runs on a copy.
 */
#include "net/codec/PacketCipher.h"

#include "engine/base/Aes.h"
#include "engine/base/Digest.h"
#include "engine/base/Singleton.h"

namespace pz::framework {
namespace {

// Too small a target is left untouched, span included.
PacketCipher::Status CopyOut(std::string_view bytes, std::span<char>& output) {
  if (bytes.size() > output.size()) return PacketCipher::Status::OutputTooSmall;
  output = output.first(bytes.copy(output.data(), bytes.size()));
  return PacketCipher::Status::Ok;
}

}  // namespace

PacketCipher& PacketCipher::Inst() { return engine::Singleton<PacketCipher>(); }

PacketCipher::Status PacketCipher::Initialise(std::string_view configuration, int32_t type) {
  // Both checks precede the assignment, so a refusal cannot disturb the key.
  if (type != kAes256Gcm) return Status::UnknownType;
  if (configuration.empty()) return Status::EmptyConfiguration;
  const std::lock_guard lock(mutex_);
  // SHA-256 yields 32 bytes, the key length of AES-256, whatever the configuration's length.
  key_ = engine::Digest::Of(engine::Digest::Sha256, configuration);
  return Status::Ok;
}

PacketCipher::Status PacketCipher::Encrypt(std::string_view input, std::span<char>& output) const {
  const std::string key = Key();
  if (key.empty()) return Status::NotInitialised;
  return CopyOut(engine::Aes256GcmSeal(input, key), output);
}

PacketCipher::Status PacketCipher::Decrypt(std::string_view input, std::span<char>& output) const {
  const std::string key = Key();
  if (key.empty()) return Status::NotInitialised;
  const std::optional<std::string> plain = engine::Aes256GcmOpen(input, key);
  return plain ? CopyOut(*plain, output) : Status::NotAuthentic;
}

// Returns a copy, so that a concurrent Initialise cannot change the key under a running call.
std::string PacketCipher::Key() const {
  const std::lock_guard lock(mutex_);
  return key_;
}

}  // namespace pz::framework
