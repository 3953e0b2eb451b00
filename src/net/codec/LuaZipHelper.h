#pragma once

#include "engine/base/Text.h"
#include "framework/util/SingleInst.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// The body mode in which HTTP bodies and chat frames go through gzip and the packet cipher. All others behave alike.
constexpr int32_t kEncipheredMode = 2;

/// Packs and unpacks payloads, on any thread. A codec gives none when its input is missing or a step fails.
class LuaZipHelper : public SingleInst<LuaZipHelper> {
 public:
  using OptionalText = engine::OptionalText;

  static void Reflect(engine::Class<LuaZipHelper>& type);

  void Init() override {}

  /// gzip, XXTEA under `key`, Base64; and back.
  OptionalText GzipCompressAndEncrypt(const OptionalText& content, const OptionalText& key) const;
  OptionalText GzipDecompressAndDecrypt(const OptionalText& content, const OptionalText& key) const;

  /// Keys the packet cipher of the whole client.
  bool PcxClientSdkInit(const OptionalText& configuration) const;
  /// gzip, then the packet cipher; and back.
  OptionalText PCXClientEncryptByte(const OptionalText& bytes) const;
  OptionalText PCXClientDecryptByte(const OptionalText& bytes) const;
  /// PCXClientEncryptByte, for text.
  OptionalText PCXClientEncrypt(const OptionalText& text) const { return PCXClientEncryptByte(text); }
  /// PCXClientDecryptByte, for text: what is not UTF-8 comes back as U+FFFD.
  OptionalText PCXClientDecrypt(const OptionalText& bytes) const;
  /// PCXClientDecryptByte for what a peer sends: none, rather than more than `largest` bytes, however far the body
  /// would inflate.
  OptionalText Decipher(std::string_view bytes, size_t largest) const;

  /// Without white space at the ends, and without blanks, tabs and line breaks inside.
  static std::string TrimSdkCfgText(std::string_view text);
  /// The first `count` bytes in upper-case hexadecimal.
  static OptionalText BytesHexString(std::string_view bytes, size_t count);
};

}  // namespace pz::framework
