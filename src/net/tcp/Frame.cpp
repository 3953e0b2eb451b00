#include "net/tcp/Frame.h"

#include "engine/base/Bytes.h"
#include "net/codec/LuaZipHelper.h"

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

bool FrameReader::Take(size_t count, Frames& frames) {
  std::string_view held(_recvBuffer.data(), _recvOffset + count);
  const auto field = [&](size_t index) { return engine::ByteReader(held.substr(index)).Read<int32_t>(); };
  size_t capacity = _recvBuffer.size();

  while (held.size() >= MSG_HEAD_BYTE_LEN) {
    if (field(MSG_HEAD_INDEX) != kHead) return false;
    const int32_t length = field(MSG_LEN_INDEX);
    if (length < 0 || length > maxLength_) engine::Fail("a frame cannot have {} bytes", length);
    const size_t frameSize = MSG_HEAD_BYTE_LEN + static_cast<size_t>(length);
    if (held.size() < frameSize) {
      while (capacity < frameSize) capacity *= 2;
      break;
    }
    auto frame = engine::New<CmdBuffer>(static_cast<uint32_t>(field(MSG_CMD_ID_INDEX)), length);
    frame->vcd = field(MSG_VCD_INDEX);
    frame->version = field(MSG_VERSION_INDEX);
    frame->ext = field(MSG_EXT_INDEX);
    frame->InjectBytes(held.substr(MSG_DTAT_INDEX, static_cast<size_t>(length)));
    frames.push_back(std::move(frame));
    held.remove_prefix(frameSize);
  }

  if (held.data() != _recvBuffer.data()) std::memmove(_recvBuffer.data(), held.data(), held.size());
  _recvOffset = held.size();
  _recvBuffer.resize(capacity);
  return true;
}
