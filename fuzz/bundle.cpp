// Bundle files, which come from the download cache and the content server: the index, then each member's bytes.
// The index's checksum is put right before reading, so that the fuzzer reaches what lies behind it.
#include <cstring>

#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"
#include "fuzz/Seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 16) {
    const auto indexSize = engine::ByteReader(std::string_view(bytes).substr(8, 4)).Read<uint32_t>();
    const uint32_t checksum = engine::Crc32(std::string_view(bytes).substr(16, indexSize));
    std::memcpy(bytes.data() + 12, &checksum, sizeof checksum);
  }
  std::shared_ptr<engine::BundleFile> bundle;
  try {
    bundle = engine::BundleFile::FromBytes(std::move(bytes));
  } catch (const engine::Error&) {
    return 0;
  }
  for (size_t index = 0; index < bundle->Entries().size(); ++index) {
    try {
      bundle->Read(index);
    } catch (const engine::Error&) {
    }
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  const engine::AssetFile icon{"ui/Icon.prefab", R"({"components": {"Image": {"sprite": "./Icon.png"}}})", {}};
  const engine::AssetFile text{"ui/Story.txt", std::string(600, 'z') + "the end", engine::ParseJson(R"({"a": 1})")};
  return {engine::BundleFile::Write("ui_hub", {{icon, {"ui/Icon.png"}}, {text}}),
          engine::BundleFile::Write("empty", {})};
}
