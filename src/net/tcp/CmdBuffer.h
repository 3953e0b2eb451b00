#pragma once

#include <string>
#include <string_view>

#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
}

/// One received frame, as scripts see it.
class CmdBuffer : public engine::Object {
 public:
  static void Reflect(engine::Class<CmdBuffer>& type);
  /// The longest body that is accepted: the setting "maxFrameBytes".
  static int32_t MaxLength();

  /// A frame that waits for `length` bytes of body.
  CmdBuffer(uint32_t cmdId, int32_t length);
  /// A frame that has arrived whole, its body deciphered when `vcd` is the enciphered mode.
  static engine::Ref<CmdBuffer> Whole(uint32_t cmdId, int32_t vcd, int32_t version, int32_t ext,
                                      std::string_view plainBody);

  /// Adds to the body. The bytes that complete it also decipher it, in the enciphered mode.
  /// Throws, and changes nothing, when they do not fit or the body cannot be deciphered.
  void InjectBytes(std::string_view bytes);

  uint32_t _cmdId;
  int32_t _length;
  int32_t vcd = 0;
  int32_t version = 0;
  int32_t ext = 0;
  std::string _bytes;
  bool IsFull = false;
  int32_t _missLen;

 private:
  size_t _cur_len = 0;
};
