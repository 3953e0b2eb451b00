// Gzip streams: enciphered bodies, script files and downloads. The limit keeps a small input from asking for much.
#include "engine/base/Gzip.h"
#include "engine/base/Error.h"
#include "fuzz/Seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    engine::GzipDecompress({reinterpret_cast<const char*>(data), size}, size_t{1} << 22);
  } catch (const engine::Error&) {
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  return {engine::GzipCompress("return { level = 3, name = \"hub\" }"), engine::GzipCompress(std::string(3000, 'a')),
          engine::GzipCompress("")};
}
