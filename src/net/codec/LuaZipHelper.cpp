/*
 * Implements the payload codecs: gzip with XXTEA and Base64 for text under a caller's key, and
 * gzip with the shared PacketCipher for bodies and frames. Packing compresses first and enciphers
 * second, because enciphered bytes hardly compress; unpacking runs the steps in reverse. The
 * codecs run inside Guarded, so a step that throws a standard exception ends as none, like one
 * that returns none. PcxClientSdkInit must succeed once before the packet cipher methods give
 * anything.
 */
#include "net/codec/LuaZipHelper.h"

#include "engine/base/Encoding.h"
#include "engine/base/Gzip.h"
#include "engine/base/Log.h"
#include "engine/base/Xxtea.h"
#include "engine/reflect/Class.h"
#include "framework/data/GZipHelper.h"
#include "net/codec/PacketCipher.h"

namespace pz::framework {
namespace {

using engine::OptionalText;

/// How much longer than its input the packet cipher's output may be.
constexpr size_t kCipherAllowance = 64;

// The span goes in with the full capacity and comes back cut to the bytes written, starting at the
// front of the buffer, so resizing the buffer to it keeps exactly the output. For 100 bytes of
// gzip the capacity is 164; if the cipher writes 130, the result has 130. A status other than Ok
// becomes none without a log entry.
OptionalText RunCipher(decltype(&PacketCipher::Encrypt) direction, std::string_view input, size_t capacity) {
  std::string buffer(capacity, '\0');
  std::span<char> output = buffer;
  if ((PacketCipher::Inst().*direction)(input, output) != PacketCipher::Status::Ok) return std::nullopt;
  buffer.resize(output.size());
  return buffer;
}

// None stays none, so a failed step is not mistaken for empty text.
OptionalText AsText(const OptionalText& bytes) { return bytes ? OptionalText(engine::RepairUtf8(*bytes)) : bytes; }

OptionalText Refuse(std::string reason) {
  engine::Log::Info(std::move(reason));
  return std::nullopt;
}

/// What `codec` gives, or none when it throws.
template <class Codec>
OptionalText Guarded(Codec codec) {
  // The codec returns by value, so nothing it built outlives the call when it throws.
  try {
    return codec();
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }
}

}  // namespace

void LuaZipHelper::Reflect(engine::Class<LuaZipHelper>& type) {
  type.StaticProperty("Inst", &LuaZipHelper::Inst)
      .Method("Init", &LuaZipHelper::Init)
      .Method("GzipCompressAndEncrypt", &LuaZipHelper::GzipCompressAndEncrypt)
      .Method("GzipDecompressAndDecrypt", &LuaZipHelper::GzipDecompressAndDecrypt)
      .Method("PcxClientSdkInit", &LuaZipHelper::PcxClientSdkInit)
      .Method("PCXClientEncrypt", &LuaZipHelper::PCXClientEncrypt)
      .Method("PCXClientEncryptByte", &LuaZipHelper::PCXClientEncryptByte)
      .Method("PCXClientDecrypt", &LuaZipHelper::PCXClientDecrypt)
      .Method("PCXClientDecryptByte", &LuaZipHelper::PCXClientDecryptByte);
}

OptionalText LuaZipHelper::GzipCompressAndEncrypt(const OptionalText& content, const OptionalText& key) const {
  if (!content || !key) return std::nullopt;
  return Guarded([&]() -> OptionalText {
    const OptionalText zipped = GZipHelper::GzipCompress(*content);
    if (!zipped) return std::nullopt;
    // XXTEA gives arbitrary bytes; Base64 turns them into plain text that can be stored or sent as
    // a string.
    return engine::ToBase64(engine::XxteaEncrypt(*zipped, *key));
  });
}

OptionalText LuaZipHelper::GzipDecompressAndDecrypt(const OptionalText& content, const OptionalText& key) const {
  if (!content || !key) return std::nullopt;
  return Guarded([&]() -> OptionalText {
    const OptionalText enciphered = engine::FromBase64(*content);
    if (!enciphered) return Refuse("the enciphered text is not Base64");
    const OptionalText zipped = engine::XxteaDecrypt(*enciphered, *key);
    if (!zipped) return Refuse("the text was not enciphered under this key");
    return AsText(GZipHelper::GzipDecompress(*zipped));
  });
}

bool LuaZipHelper::PcxClientSdkInit(const OptionalText& configuration) const {
  // Missing text is treated as empty, which the cipher refuses, so the method returns false and an
  // earlier key stays. White space is removed before hashing: "ab" and "a b" followed by a line
  // break give the same key.
  const auto status =
      PacketCipher::Inst().Initialise(TrimSdkCfgText(configuration.value_or("")), PacketCipher::kAes256Gcm);
  if (status != PacketCipher::Status::Ok) {
    engine::Log::Error("[Debug] PcxClientSdkInit retCode:{}", static_cast<int32_t>(status));
    return false;
  }
  engine::Log::Info("[Debug] PcxClientSdkInit ok");
  return true;
}

OptionalText LuaZipHelper::PCXClientEncryptByte(const OptionalText& bytes) const {
  if (!bytes) return std::nullopt;
  return Guarded([&] {
    const OptionalText zipped = GZipHelper::GzipCompress(*bytes);
    return zipped ? RunCipher(&PacketCipher::Encrypt, *zipped, zipped->size() + kCipherAllowance) : std::nullopt;
  });
}

OptionalText LuaZipHelper::PCXClientDecryptByte(const OptionalText& bytes) const {
  if (!bytes) return std::nullopt;
  return Guarded([&] {
    // The plain bytes of AES-GCM are never longer than the sealed input, so the input's size is
    // capacity enough.
    const OptionalText zipped = RunCipher(&PacketCipher::Decrypt, *bytes, bytes->size());
    return zipped ? GZipHelper::GzipDecompress(*zipped) : std::nullopt;
  });
}

OptionalText LuaZipHelper::Decipher(std::string_view bytes, size_t largest) const {
  return Guarded([&] {
    // The limit bears on the inflated bytes, not on this step, whose output cannot exceed the
    // input's size.
    const OptionalText zipped = RunCipher(&PacketCipher::Decrypt, bytes, bytes.size());
    return zipped ? OptionalText(engine::GzipDecompress(*zipped, largest)) : std::nullopt;
  });
}

OptionalText LuaZipHelper::PCXClientDecrypt(const OptionalText& bytes) const {
  return AsText(PCXClientDecryptByte(bytes));
}

std::string LuaZipHelper::TrimSdkCfgText(std::string_view text) {
  std::string trimmed = engine::Trim(text);
  // Trim deals with the ends; this removes the four listed characters from the inside and leaves
  // other ones in place.
  std::erase_if(trimmed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return trimmed;
}

OptionalText LuaZipHelper::BytesHexString(std::string_view bytes, size_t count) {
  // Asking for more bytes than there are gives none instead of a shorter text. The bytes 0A FF
  // with a count of 2 give "0AFF", with a count of 1 "0A".
  if (count > bytes.size()) return std::nullopt;
  return engine::ToUpper(engine::ToHex(bytes.substr(0, count)));
}

}  // namespace pz::framework
