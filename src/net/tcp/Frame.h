#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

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

/// The frame that carries `body` in the body mode `vcd`. Throws when the body cannot be enciphered.
std::string PackageData(const std::string& body, int32_t cmdId, int32_t vcd);

/// Cuts a stream of bytes into frames. Its buffer doubles as the bytes of a frame arrive, as often as the longest frame
/// needs, and so holds at most about four times what has arrived of it.
///
/// It gives the frames *packed*: back to back as on the wire, but with each body deciphered and its length field
/// telling the length of the plain body. The header keeps the body mode that the frame came in.
class FrameReader : FrameLayout {
 public:
  enum class Fault {
    None,
    WrongHead,
    /// An impossible length, or a body that cannot be deciphered.
    BadFrame,
  };

  /// What one Take gives.
  struct Cut {
    /// The frames completed. It stays valid until the next FreeSpace or Take.
    std::string_view packed;
    /// Why the stream cannot go on, if it cannot. The frames before the bad one are in `packed`.
    Fault fault = Fault::None;
    std::string reason;
  };

  /// Where the next bytes go; never empty.
  std::span<char> FreeSpace();
  /// Takes `count` bytes that were put there.
  Cut Take(size_t count);

 private:
  static constexpr size_t kFirstCapacity = 10240;
  /// Beyond this the buffer of deciphered frames, and the buffer of bytes once it holds none, are given back.
  static constexpr size_t kKeptCapacity = size_t{1} << 20;

  std::string _recvBuffer = std::string(kFirstCapacity, '\0');
  /// What the buffer must hold at the next FreeSpace.
  size_t _recvBufferCapacity = kFirstCapacity;
  /// The bytes held lie from `consumed_` to `_recvOffset`.
  size_t consumed_ = 0;
  size_t _recvOffset = 0;
  /// The packed frames when one of them had to be deciphered; else they lie in the buffer as they arrived.
  std::string deciphered_;
  int32_t maxLength_ = CmdBuffer::MaxLength();
};

/// Packed frames on their way from the thread that cuts them to the one that takes them, in order. Once its three
/// buffers have grown it allocates nothing, and a frame's CmdBuffer is made, and later freed, on the taking thread.
/// Neither side waits for the other: the putter copies outside the lock, and taking a frame takes none. Each side
/// writes to cache lines of its own.
///
/// It never drops a frame, but it says when it holds its limit, the setting "socketHeldBytes", so that the putter stops
/// reading and the frames wait in the system and the peer, and when it has room again.
class FrameQueue : FrameLayout {
 public:
  /// The setting "socketHeldBytes".
  static size_t HeldLimit();

  explicit FrameQueue(size_t limit = HeldLimit()) : limit_(limit) {}

  /// One thread at a time. False when the queue now holds its limit or more: then the putter puts nothing more until
  /// Take has said that there is room.
  bool Put(std::string_view packed);
  /// The oldest frame, or none. One thread at a time. `room` becomes true when a Put has said that the queue was full
  /// and it holds half its limit or less now.
  engine::Ref<CmdBuffer> Take(bool* room = nullptr);
  /// The bytes of the frames not yet taken. Any thread.
  size_t Held() const;
  bool IsFull() const;
  /// The room that the buffers keep, drained or not, while nothing is put.
  size_t Capacity() const;

 private:
  static constexpr size_t kLine = 64;
  /// A buffer that the queue's limit cannot fill is kept; beyond it, a drained one is given back.
  size_t KeptCapacity() const;

  // Written only while a queue fills or drains past its limit.
  const size_t limit_;
  /// A Put has said that the queue is full, and Take has not yet said that there is room.
  std::atomic<bool> full_ = false;

  // Both sides', briefly.
  /// Guards `ready_` and `copying_`, and holds off Put while Take tests for room and clears `full_`.
  alignas(kLine) mutable std::mutex mutex_;
  /// Frames for the taker, older than those in `incoming_`.
  std::string ready_;
  /// The putter is copying to `incoming_`. While it is not, the taker may take `incoming_` too.
  bool copying_ = false;
  /// The bytes ever put.
  std::atomic<size_t> put_ = 0;

  // The putter's.
  alignas(kLine) std::string incoming_;

  // The taker's.
  /// The bytes ever taken.
  alignas(kLine) std::atomic<size_t> taken_ = 0;
  std::string outgoing_;
  /// Where the next frame in `outgoing_` begins.
  size_t next_ = 0;
};
