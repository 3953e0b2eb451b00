#pragma once

#include <span>
#include <string>
#include <vector>

#include "net/tcp/CmdBuffer.h"

/// Where the little-endian 32-bit fields of a frame's header lie. See docs/wire-formats.md.
struct FrameLayout {
  static constexpr size_t MSG_HEAD_INDEX = 0;
  static constexpr size_t MSG_CMD_ID_INDEX = 4;
  static constexpr size_t MSG_VCD_INDEX = 8;
  static constexpr size_t MSG_VERSION_INDEX = 12;
  static constexpr size_t MSG_EXT_INDEX = 16;
  static constexpr size_t MSG_LEN_INDEX = 20;
  static constexpr size_t MSG_DTAT_INDEX = 24;
  static constexpr size_t MSG_HEAD_BYTE_LEN = 24;

  /// The bytes 56 34 30 11.
  static constexpr int32_t kHead = 0x11303456;
};

using Frames = std::vector<engine::Ref<CmdBuffer>>;

/// The frame that carries `body` in the body mode `vcd`. Throws when the body cannot be enciphered.
std::string PackageData(const std::string& body, int32_t cmdId, int32_t vcd);

/// Cuts a stream of bytes into frames. Its buffer doubles as often as the longest frame needs.
class FrameReader : FrameLayout {
 public:
  /// Where the next bytes go; never empty.
  std::span<char> FreeSpace() { return std::span(_recvBuffer).subspan(_recvOffset); }

  /// Takes `count` bytes that were put there, and appends the frames that they complete. False when a frame has the
  /// wrong head; throws on an impossible length or a body that cannot be deciphered. The stream is useless after both.
  [[nodiscard]] bool Take(size_t count, Frames& frames);

 private:
  static constexpr size_t kFirstCapacity = 10240;

  std::string _recvBuffer = std::string(kFirstCapacity, '\0');
  size_t _recvOffset = 0;
  int32_t maxLength_ = CmdBuffer::MaxLength();
};
