// Enciphered script files as the script loader reads them: the block cipher's length word, then the gzip stream.
#include "engine/base/Error.h"
#include "engine/base/Gzip.h"
#include "engine/base/Xxtea.h"
#include "fuzz/Seeds.h"

constexpr std::string_view kKey = "fuzzing-key-0123";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto plain = engine::XxteaDecrypt(bytes, kKey);
  if (!plain) return 0;
  try {
    engine::GzipDecompress(*plain, size_t{1} << 22);
  } catch (const engine::Error&) {
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  return {
      engine::XxteaEncrypt(engine::GzipCompress("local M = {}\nfunction M.Start() print('hi') end\nreturn M\n"), kKey),
      engine::XxteaEncrypt("not gzip", kKey)};
}
