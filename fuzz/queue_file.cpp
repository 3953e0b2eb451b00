// The analytics queue's files, as a crash or a damaged disk may leave them: the two start positions of the chain of
// data files, the read position of the first, and that file's records. The input is the three positions, eight
// bytes each, then the data file. Draining the queue must end, and a record queued after that must come out.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analytics/FileQueue.h"
#include "engine/base/Bytes.h"
#include "engine/base/Error.h"
#include "fuzz/Seeds.h"

namespace {

void Put(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Position(int64_t value) {
  engine::ByteWriter writer;
  writer.Write(value);
  return writer.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 24) return 0;
  static const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("vesk-fuzz-queue-" + std::to_string(getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work / "index");
  std::filesystem::create_directories(work / "data");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::ByteReader reader(bytes);
  const auto readStart = reader.Read<int64_t>();
  reader.Read<int64_t>();
  Put(work / "index" / "read_file_start_pos", bytes.substr(0, 8));
  Put(work / "index" / "write_file_start_pos", bytes.substr(8, 8));
  Put(work / "index" / ("read_pos_" + std::to_string(readStart)), bytes.substr(16, 8));
  Put(work / "data" / std::to_string(readStart), bytes.substr(24));

  drumosdk::MultiFileQueue queue(work.string(), 64);
  for (int taken = 0; queue.Dequeue(); ++taken) {
    if (taken > 100000) std::abort();
  }
  queue.Enqueue("after");
  std::optional<std::string> record;
  for (int taken = 0; (record = queue.Dequeue()) && *record != "after"; ++taken) {
    if (taken > 100000) std::abort();
  }
  if (record != "after") std::abort();
  return 0;
}

std::vector<std::string> MakeSeeds() {
  std::string records;
  for (std::string_view record : {"{\"msgType\": \"device.connect\"}", "second", "third record"}) {
    engine::ByteWriter writer;
    writer.WriteCounted(record);
    records += writer.bytes;
  }
  return {Position(0) + Position(0) + Position(0) + records, Position(0) + Position(70) + Position(4) + records,
          Position(100) + Position(100) + Position(0)};
}
