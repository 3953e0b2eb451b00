#include "net/tcp/Frame.h"

#include "engine/base/Bytes.h"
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

bool FrameReader::Take(size_t count, std::string& packed) {
  std::string_view held(_recvBuffer.data(), _recvOffset + count);
  size_t capacity = _recvBuffer.size();

  while (held.size() >= MSG_HEAD_BYTE_LEN) {
    if (FieldAt(held, MSG_HEAD_INDEX) != kHead) return false;
    const int32_t length = FieldAt(held, MSG_LEN_INDEX);
    if (length < 0 || length > maxLength_) engine::Fail("a frame cannot have {} bytes", length);
    const size_t frameSize = MSG_HEAD_BYTE_LEN + static_cast<size_t>(length);
    if (held.size() < frameSize) {
      while (capacity < frameSize) capacity *= 2;
      break;
    }
    const std::string_view frame = held.substr(0, frameSize);
    if (FieldAt(frame, MSG_VCD_INDEX) != pz::framework::kEncipheredMode) {
      packed += frame;
    } else {
      const engine::OptionalText body =
          pz::framework::LuaZipHelper::Inst().PCXClientDecryptByte(std::string(frame.substr(MSG_DTAT_INDEX)));
      if (!body || body->size() > static_cast<size_t>(maxLength_))
        engine::Fail("the frame's body cannot be deciphered");
      engine::ByteWriter header{std::string(frame.substr(0, MSG_LEN_INDEX))};
      header.WriteCounted(*body);
      packed += header.bytes;
    }
    held.remove_prefix(frameSize);
  }

  if (held.data() != _recvBuffer.data()) std::memmove(_recvBuffer.data(), held.data(), held.size());
  _recvOffset = held.size();
  _recvBuffer.resize(capacity);
  return true;
}

void FrameQueue::Put(std::string_view packed) {
  if (packed.empty()) return;
  const std::lock_guard lock(mutex_);
  incoming_ += packed;
}

engine::Ref<CmdBuffer> FrameQueue::Take() {
  if (taken_ == outgoing_.size()) {
    taken_ = 0;
    if (outgoing_.capacity() > kKeptCapacity) {
      outgoing_ = {};
    } else {
      outgoing_.clear();
    }
    const std::lock_guard lock(mutex_);
    outgoing_.swap(incoming_);
    if (outgoing_.empty()) return nullptr;
  }
  const std::string_view frame = std::string_view(outgoing_).substr(taken_);
  const auto length = static_cast<size_t>(FieldAt(frame, MSG_LEN_INDEX));
  taken_ += MSG_HEAD_BYTE_LEN + length;
  return CmdBuffer::Whole(static_cast<uint32_t>(FieldAt(frame, MSG_CMD_ID_INDEX)), FieldAt(frame, MSG_VCD_INDEX),
                          FieldAt(frame, MSG_VERSION_INDEX), FieldAt(frame, MSG_EXT_INDEX),
                          frame.substr(MSG_DTAT_INDEX, length));
}
