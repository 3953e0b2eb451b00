/*
 * Builds the received frames that scripts see, piece by piece or in one go. The constructor makes
 * zeroed room for the announced length, and InjectBytes fills it until the body is complete,
 * deciphering it then if its mode asks for that. Whole is for a frame whose body is already plain.
 */
#include "net/tcp/CmdBuffer.h"

#include <limits>

#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "net/codec/LuaZipHelper.h"

void CmdBuffer::Reflect(engine::Class<CmdBuffer>& type) {
  type.Constructor([](uint32_t cmdId, int32_t length) {
        // Tested before the constructor runs, which would turn a negative length into a huge
        // size_t.
        if (length < 0 || length > MaxLength()) engine::Fail("a frame cannot have {} bytes", length);
        return engine::New<CmdBuffer>(cmdId, length);
      })
      .Field("_cmdId", &CmdBuffer::_cmdId)
      .Field("_length", &CmdBuffer::_length)
      .Field("_bytes", &CmdBuffer::_bytes)
      .Field("vcd", &CmdBuffer::vcd)
      .Field("version", &CmdBuffer::version)
      .Field("ext", &CmdBuffer::ext)
      .Field("IsFull", &CmdBuffer::IsFull)
      .ReadOnly()
      .Field("_missLen", &CmdBuffer::_missLen)
      .ReadOnly()
      .Method("InjectBytes", &CmdBuffer::InjectBytes);
}

int32_t CmdBuffer::MaxLength() {
  constexpr int64_t kDefault = 64 << 20;
  const int64_t length = engine::Environment::Current().Integer("maxFrameBytes", kDefault);
  // Tested on 64 bits, because the narrowing cast below could turn a value that is too large into
  // an acceptable one.
  if (length < 0 || length > std::numeric_limits<int32_t>::max()) {
    engine::Fail("setting \"maxFrameBytes\" is out of range");
  }
  return static_cast<int32_t>(length);
}

CmdBuffer::CmdBuffer(uint32_t cmdId, int32_t length)
    : _cmdId(cmdId), _length(length), _bytes(static_cast<size_t>(length), '\0'), _missLen(length) {}

engine::Ref<CmdBuffer> CmdBuffer::Whole(uint32_t cmdId, int32_t vcd, int32_t version, int32_t ext,
                                        std::string_view plainBody) {
  // Made with length 0, so `_missLen` is 0 from the start.
  auto frame = engine::New<CmdBuffer>(cmdId, 0);
  frame->vcd = vcd;
  frame->version = version;
  frame->ext = ext;
  frame->_bytes = plainBody;
  frame->_cur_len = plainBody.size();
  frame->_length = static_cast<int32_t>(plainBody.size());
  frame->IsFull = true;
  return frame;
}

void CmdBuffer::InjectBytes(std::string_view bytes) {
  // Scripts may have rewritten `_length` and `_bytes`, so only the buffer itself says what fits.
  const size_t end = _cur_len + bytes.size();
  if (end > _bytes.size()) engine::Fail("{} more bytes do not fit the frame", bytes.size());
  // A frame of 10 bytes given 4 and then 6 completes at 10. One of length 0 is not full until an
  // empty piece is injected.
  const bool completes = static_cast<int64_t>(end) >= _length;

  if (completes && vcd == pz::framework::kEncipheredMode) {
    // Works on a copy, so that a failure leaves the frame as it was.
    engine::OptionalText body = _bytes;
    body->replace(_cur_len, bytes.size(), bytes);
    body = pz::framework::LuaZipHelper::Inst().PCXClientDecryptByte(body);
    if (!body) engine::Fail("the frame's body cannot be deciphered");
    _bytes = std::move(*body);
    _cur_len = _bytes.size();
    _length = static_cast<int32_t>(_cur_len);
  } else {
    bytes.copy(_bytes.data() + _cur_len, bytes.size());
    _cur_len = end;
  }
  // Counts the bytes as they came, not the plain ones that `_length` may tell by now.
  _missLen = static_cast<int32_t>(int64_t{_missLen} - std::ssize(bytes));
  IsFull = IsFull || completes;
}
