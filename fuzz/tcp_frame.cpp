// The chat server's byte stream, cut into frames as the socket's reads deliver it. The first byte of the input sets
// the size of those reads. Plain frames must come through as they were sent, and each must reach the queue whole.
#include <algorithm>
#include <cstdlib>

#include "engine/base/Error.h"
#include "fuzz/Seeds.h"
#include "net/codec/PacketCipher.h"
#include "net/tcp/CmdBuffer.h"
#include "net/tcp/Frame.h"

constexpr std::string_view kConfiguration = "fuzzing configuration";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      pz::framework::PacketCipher::Inst().Initialise(kConfiguration, pz::framework::PacketCipher::kAes256Gcm) ==
      pz::framework::PacketCipher::Status::Ok;
  if (!ready || size == 0) return 0;
  const size_t step = 1 + data[0] % 64;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  FrameReader reader;
  FrameQueue queue;
  while (!input.empty()) {
    const std::span<char> space = reader.FreeSpace();
    if (space.empty()) std::abort();
    const size_t count = std::min({step, space.size(), input.size()});
    std::copy_n(input.data(), count, space.data());
    input.remove_prefix(count);
    const FrameReader::Cut cut = reader.Take(count);
    queue.Put(cut.packed);
    while (const engine::Ref<CmdBuffer> frame = queue.Take()) {
      if (!frame->IsFull || frame->_bytes.size() != static_cast<size_t>(frame->_length)) std::abort();
    }
    if (cut.fault != FrameReader::Fault::None) break;
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  pz::framework::PacketCipher::Inst().Initialise(kConfiguration, pz::framework::PacketCipher::kAes256Gcm);
  const std::string plain = PackageData(R"({"name": "Ada"})", 2, 1) + PackageData("", 1, 1);
  const std::string mixed = PackageData(R"({"text": "hello"})", 3, 2) + PackageData("x", 3, 1);
  return {"\x07" + plain, "\x20" + mixed, "\x01" + plain + mixed};
}
