// Raw LZMA streams, as archives of the framework hold them: five bytes of properties, eight of size, the stream.
#include <cstring>

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "engine/base/Lzma.h"
#include "engine/base/Stream.h"
#include "fuzz/Seeds.h"

// Splits the input into properties, a claimed size and the stream, then decodes while counting the
// output and keeping none of it. An input too short for both headers is dropped, so the fixed
// offsets below stay in bounds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < engine::Lzma::kPropertiesSize + 8) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  int64_t wanted;
  std::memcpy(&wanted, data + engine::Lzma::kPropertiesSize, 8);
  // Keeps the low 20 bits, so the decoder is never asked for 1 MiB or more; a claimed -1 becomes
  // 1048575.
  wanted &= (int64_t{1} << 20) - 1;
  try {
    const engine::Lzma coder(bytes.substr(0, engine::Lzma::kPropertiesSize));
    engine::MemoryStream input{std::string(bytes.substr(engine::Lzma::kPropertiesSize + 8))};
    size_t got = 0;
    coder.Decode(input, wanted, [&](std::string_view piece) { got += piece.size(); });
  } catch (const engine::Error&) {
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  const std::string plain = "a sample of text that the archive holds, a sample of text that repeats";
  const engine::Lzma coder;
  engine::MemoryStream input{plain};
  std::string stream;
  coder.Encode(input, [&](std::string_view piece) { stream += piece; });
  engine::ByteWriter size;
  // Written as int64_t because the entry point copies exactly eight bytes between properties and
  // stream.
  size.Write(static_cast<int64_t>(plain.size()));
  return {coder.Properties() + size.bytes + stream};
}
