/*
 * Copies values over the bytes already in a buffer, which never grows; passing each returned index
 * to the next call writes values one after another.
 */
#include "framework/util/BitTools.h"

#include <algorithm>

#include "engine/base/Bytes.h"
#include "engine/base/Encoding.h"

namespace pz::framework {

size_t BitTools::Write(std::string& buffer, size_t startIndex, std::span<const std::byte> bytes) {
  // The index is compared first because the unsigned subtraction would wrap for one past the end,
  // such as index 6 in 4 bytes.
  if (startIndex > buffer.size() || bytes.size() > buffer.size() - startIndex) {
    engine::Fail("{} bytes at index {} do not fit a buffer of {}", bytes.size(), startIndex, buffer.size());
  }
  std::ranges::copy(bytes, reinterpret_cast<std::byte*>(buffer.data()) + startIndex);
  return startIndex + bytes.size();
}

size_t BitTools::Write(std::string& buffer, size_t startIndex, std::string_view text) {
  engine::ByteWriter counted;
  counted.WriteCounted(engine::EncodeText(text, engine::TextEncoding::Utf16));
  return Write(buffer, startIndex, std::as_bytes(std::span(counted.bytes)));
}

}  // namespace pz::framework
