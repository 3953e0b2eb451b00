#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace pz::framework {

/// The cipher of body mode 2: AES-256-GCM under the SHA-256 of a configuration. Any thread may call it.
class PacketCipher {
 public:
  enum class Status : int32_t {
    Ok = 0,
    NotInitialised = 1,
    UnknownType = 2,
    EmptyConfiguration = 3,
    OutputTooSmall = 4,
    /// Cut off, altered or made under another configuration.
    NotAuthentic = 5,
  };

  /// The one cipher type that there is.
  static constexpr int32_t kAes256Gcm = 2;

  static PacketCipher& Inst();

  /// A refused configuration leaves the earlier one in force.
  Status Initialise(std::string_view configuration, int32_t type);

  /// On success both cut `output` down to the bytes written.
  Status Encrypt(std::string_view input, std::span<char>& output) const;
  Status Decrypt(std::string_view input, std::span<char>& output) const;

 private:
  std::string Key() const;

  mutable std::mutex mutex_;
  std::string key_;
};

}  // namespace pz::framework
