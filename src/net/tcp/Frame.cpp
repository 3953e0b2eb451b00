/*
 * Packs frames for sending, cuts received bytes into frames, and hands these from the reading
 * thread to the taking one. FrameReader works in turns: FreeSpace gives room for the next read,
 * and Take cuts what has arrived and notes how much room the next call must offer. FrameQueue
 * copies the packed result once into a buffer, swaps that through to the taker, and makes one
 * CmdBuffer at a time from it.
 */
#include "net/tcp/Frame.h"

#include <algorithm>

#include "engine/base/Bytes.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "net/codec/LuaZipHelper.h"

namespace {

int32_t FieldAt(std::string_view frame, size_t index) {
  return engine::ByteReader(frame.substr(index)).Read<int32_t>();
}

}  // namespace

std::string PackageData(const std::string& body, int32_t cmdId, int32_t vcd) {
  engine::OptionalText enciphered;
  if (vcd == pz::framework::kEncipheredMode) {
    enciphered = pz::framework::LuaZipHelper::Inst().PCXClientEncryptByte(body);
    if (!enciphered) engine::Fail("the frame's body cannot be enciphered");
  }
  constexpr int32_t kVersion = 0;
  constexpr int32_t kExtension = 0;
  engine::ByteWriter frame;
  for (const int32_t field : {FrameLayout::kHead, cmdId, vcd, kVersion, kExtension}) frame.Write(field);
  frame.WriteCounted(enciphered ? *enciphered : body);
  return std::move(frame.bytes);
}

std::span<char> FrameReader::FreeSpace() {
  if (consumed_ > 0) {
    // An unfinished frame moves to the front, so that its own size alone decides how much room is
    // needed.
    std::memmove(_recvBuffer.data(), _recvBuffer.data() + consumed_, _recvOffset - consumed_);
    _recvOffset -= consumed_;
    consumed_ = 0;
  }
  if (_recvBuffer.size() > _recvBufferCapacity) {
    // Nothing is held: a long frame has gone, and its room goes with it.
    _recvBuffer = std::string(_recvBufferCapacity, '\0');
  }
  _recvBuffer.resize(_recvBufferCapacity);
  return std::span(_recvBuffer).subspan(_recvOffset);
}

FrameReader::Cut FrameReader::Take(size_t count) {
  _recvOffset += count;
  const std::string_view held(_recvBuffer.data() + consumed_, _recvOffset - consumed_);
  if (deciphered_.capacity() > kKeptCapacity) std::string().swap(deciphered_);
  deciphered_.clear();
  bool deciphering = false;
  // Plain frames at the start of `held` that have not been copied to `deciphered_`.
  size_t plain = 0;
  Cut cut;

  std::string_view rest = held;
  while (rest.size() >= MSG_HEAD_BYTE_LEN) {
    if (FieldAt(rest, MSG_HEAD_INDEX) != kHead) {
      cut.fault = Fault::WrongHead;
      break;
    }
    const int32_t length = FieldAt(rest, MSG_LEN_INDEX);
    if (length < 0 || length > maxLength_) {
      cut = {.fault = Fault::BadFrame, .reason = fmt::format("a frame cannot have {} bytes", length)};
      break;
    }
    // Added as size_t: the longest possible length plus 24 would overflow an int32_t.
    const size_t frameSize = MSG_HEAD_BYTE_LEN + static_cast<size_t>(length);
    // With 10240 bytes held of a frame of 30024, the capacity becomes 20480, and 40960 once those
    // are full too. Only the number changes here, since a resize would invalidate `held`.
    if (rest.size() < frameSize) {
      // The buffer grows with what has arrived, never to what a header announces: a header alone costs nothing.
      while (_recvBufferCapacity < frameSize && _recvBufferCapacity < 2 * rest.size()) _recvBufferCapacity *= 2;
      break;
    }
    const std::string_view frame = rest.substr(0, frameSize);
    if (FieldAt(frame, MSG_VCD_INDEX) != pz::framework::kEncipheredMode) {
      if (deciphering) {
        deciphered_ += frame;
      } else {
        plain += frameSize;
      }
    } else {
      const engine::OptionalText body =
          pz::framework::LuaZipHelper::Inst().Decipher(frame.substr(MSG_DTAT_INDEX), static_cast<size_t>(maxLength_));
      if (!body) {
        cut = {.fault = Fault::BadFrame, .reason = "the frame's body cannot be deciphered"};
        break;
      }
      // At the first enciphered frame the plain ones before it are copied, once; later frames are
      // appended behind it.
      if (!std::exchange(deciphering, true)) deciphered_.assign(held.substr(0, plain));
      // Keeps the first 20 bytes, the body mode among them, and writes the length anew, as the
      // plain body may differ in size.
      engine::ByteWriter header{std::string(frame.substr(0, MSG_LEN_INDEX))};
      header.WriteCounted(*body);
      deciphered_ += header.bytes;
    }
    rest.remove_prefix(frameSize);
  }

  // A partial or bad frame is not consumed; `rest` begins with it.
  consumed_ = _recvOffset - rest.size();
  if (rest.empty() && _recvBufferCapacity > kKeptCapacity) _recvBufferCapacity = kFirstCapacity;
  cut.packed = deciphering ? std::string_view(deciphered_) : held.substr(0, plain);
  return cut;
}

size_t FrameQueue::HeldLimit() {
  constexpr int64_t kDefault = 4 << 20;
  const int64_t limit = engine::Environment::Current().Integer("socketHeldBytes", kDefault);
  if (limit <= 0) engine::Fail("setting \"socketHeldBytes\" is out of range");
  return static_cast<size_t>(limit);
}

bool FrameQueue::Put(std::string_view packed) {
  if (!packed.empty()) {
    {
      // Set under the lock, the flag keeps the taker off `incoming_`, so the copy itself can run
      // unlocked.
      const std::lock_guard lock(mutex_);
      copying_ = true;
    }
    incoming_ += packed;
  }
  const std::lock_guard lock(mutex_);
  copying_ = false;
  // While older frames wait in `ready_`, the new ones stay in `incoming_`, which keeps the order.
  if (ready_.empty()) ready_.swap(incoming_);
  const size_t put = put_.load(std::memory_order_relaxed) + packed.size();
  put_.store(put, std::memory_order_release);
  const bool room = put - taken_.load(std::memory_order_acquire) < limit_;
  if (!room) full_ = true;
  return room;
}

engine::Ref<CmdBuffer> FrameQueue::Take(bool* room) {
  if (next_ == outgoing_.size()) {
    // The drained buffer is emptied first, because a swap below hands it to the putter's side.
    next_ = 0;
    if (outgoing_.capacity() > KeptCapacity()) {
      std::string().swap(outgoing_);
    } else {
      outgoing_.clear();
    }
    const std::lock_guard lock(mutex_);
    // With `ready_` empty and no copy under way, `incoming_` is taken directly. Its frames would
    // otherwise wait for another Put, which a full queue does not get.
    if (!ready_.empty()) {
      outgoing_.swap(ready_);
    } else if (!copying_) {
      outgoing_.swap(incoming_);
    }
    // `room` is not written on this path, so the caller sets it beforehand.
    if (outgoing_.empty()) return nullptr;
  }
  const std::string_view frame = std::string_view(outgoing_).substr(next_);
  const auto length = static_cast<size_t>(FieldAt(frame, MSG_LEN_INDEX));
  next_ += MSG_HEAD_BYTE_LEN + length;
  const size_t taken = taken_.load(std::memory_order_relaxed) + MSG_HEAD_BYTE_LEN + length;
  taken_.store(taken, std::memory_order_release);
  // The Put that fills the queue sets `full_` under the lock before its frames can reach the taker, so at the latest
  // the last of them finds it set.
  bool hasRoom = false;
  if (full_.load(std::memory_order_relaxed)) {
    const std::lock_guard lock(mutex_);
    // With a limit of 4194304 bytes, room is told at 2097152 or less, and once, as `full_` is then
    // cleared. The gap spares the putter a stop and a start at every frame near the limit.
    hasRoom = put_.load(std::memory_order_relaxed) - taken <= limit_ / 2;
    if (hasRoom) full_ = false;
  }
  if (room) *room = hasRoom;
  return CmdBuffer::Whole(static_cast<uint32_t>(FieldAt(frame, MSG_CMD_ID_INDEX)), FieldAt(frame, MSG_VCD_INDEX),
                          FieldAt(frame, MSG_VERSION_INDEX), FieldAt(frame, MSG_EXT_INDEX),
                          frame.substr(MSG_DTAT_INDEX, length));
}

size_t FrameQueue::Held() const {
  // Taken first: what has been taken has been put.
  const size_t taken = taken_.load(std::memory_order_acquire);
  return put_.load(std::memory_order_acquire) - taken;
}

bool FrameQueue::IsFull() const { return full_; }

size_t FrameQueue::Capacity() const {
  const std::lock_guard lock(mutex_);
  return outgoing_.capacity() + ready_.capacity() + incoming_.capacity();
}

// The default limit of 4194304 gives 8388608; a limit of 100000 gives the least, 1048576.
size_t FrameQueue::KeptCapacity() const {
  constexpr size_t kLeast = size_t{1} << 20;
  // A buffer doubles as it fills, so one that has held up to the limit may have twice its room.
  return std::max(kLeast, 2 * limit_);
}
