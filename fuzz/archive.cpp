// Downloaded archives: the framework's container of LZMA records, extracted into a folder, and zip files, read entry
// by entry. The first byte picks the kind. Every name must stay inside the folder; damage must be an error.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Zip.h"
#include "framework/util/RecordContainer.h"
#include "fuzz/Seeds.h"

namespace {

// The process id keeps fuzzers that run side by side out of each other's folders.
const std::filesystem::path& Work() {
  static const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("vesk-fuzz-archive-" + std::to_string(getpid()));
  return work;
}

void ReadZip(const std::string& path, const std::string& folder) {
  engine::ZipReader zip(path);
  for (int64_t index = 0; index < zip.EntryCount(); ++index) {
    const std::string name = zip.EntryName(index);
    // Called for its check alone: a name that leads out of the folder must end the read here,
    // since nothing is written to disk.
    engine::Confine(folder, name);
    size_t total = 0;
    zip.ReadEntry(index, [&](std::string_view piece) {
      total += piece.size();
      // Stops at 16 MiB for each entry, so a small input that unpacks to a huge size can't use up
      // the run's time.
      if (total > (size_t{1} << 24)) engine::Fail("enough of this entry");
    });
  }
}

/// A zip file whose entries are stored as they are.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  engine::ByteWriter zip;
  engine::ByteWriter directory;
  for (const auto& [name, bytes] : entries) {
    // Taken before the header is written, because the directory must point at the header's start.
    // In the seed below the first entry takes 30 + 16 + 9 bytes, so the second starts at 55.
    const auto offset = static_cast<uint32_t>(zip.bytes.size());
    const auto size = static_cast<uint32_t>(bytes.size());
    const auto nameSize = static_cast<uint16_t>(name.size());
    zip.Write(uint32_t{0x04034b50});
    for (const uint16_t field : {20, 0, 0, 0, 0}) zip.Write(field);
    // The size appears twice, as packed and as unpacked size, which are equal for stored data.
    for (const uint32_t field : {engine::Crc32(bytes), size, size}) zip.Write(field);
    zip.Write(nameSize);
    zip.Write(uint16_t{0});
    zip.bytes += name + bytes;
    directory.Write(uint32_t{0x02014b50});
    for (const uint16_t field : {20, 20, 0, 0, 0, 0}) directory.Write(field);
    for (const uint32_t field : {engine::Crc32(bytes), size, size}) directory.Write(field);
    for (const uint16_t field : {nameSize, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint16_t{0}}) directory.Write(field);
    directory.Write(uint32_t{0});
    directory.Write(offset);
    directory.bytes += name;
  }
  // Must be read before the directory is appended: it is where the directory starts, 97 in the
  // seed below.
  const auto directoryOffset = static_cast<uint32_t>(zip.bytes.size());
  zip.bytes += directory.bytes;
  zip.Write(uint32_t{0x06054b50});
  const auto count = static_cast<uint16_t>(entries.size());
  // The count is given for this disk and for the whole archive, which are the same here.
  for (const uint16_t field : {uint16_t{0}, uint16_t{0}, count, count}) zip.Write(field);
  zip.Write(static_cast<uint32_t>(directory.bytes.size()));
  zip.Write(directoryOffset);
  zip.Write(uint16_t{0});
  return zip.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is needed to pick the kind, so empty input has nothing to test.
  if (size == 0) return 0;
  const std::filesystem::path& work = Work();
  // Clears what the last input left, so that each result depends on its own input alone and the
  // check at the end sees no old files.
  std::filesystem::remove_all(work);
  const std::filesystem::path folder = work / "persistent";
  std::filesystem::create_directories(folder);
  const std::string path = (work / "package").string();
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before it is read.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    if (data[0] % 2 == 0) {
      pz::framework::ExtractRecordContainer(path, folder.string());
    } else {
      ReadZip(path, folder.string());
    }
  } catch (const engine::Error&) {
  }
  // Nothing may land beside the folder.
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    // Only the package and the folder belong here; any other entry means that a name escaped, and
    // the abort makes the fuzzer report it.
    if (entry.path() != folder && entry.path() != path) std::abort();
  }
  return 0;
}

std::vector<std::string> MakeSeeds() {
  const std::filesystem::path source = Work() / "source";
  std::filesystem::create_directories(source / "scripts");
  std::ofstream(source / "scripts" / "Main.lua") << "return { version = 2 }\n";
  std::ofstream(source / "notes.txt") << std::string(500, 'n');
  const std::string container = (Work() / "seed.7z").string();
  pz::framework::WriteRecordContainer(container, source.string(), {"scripts/Main.lua", "notes.txt"});
  std::string bytes = engine::ReadFile(container);
  // The container's bytes are already in memory, so the sources and the file can go.
  std::filesystem::remove_all(Work());
  // The leading byte matches the choice made for each input: 0 is even and picks the container, 1
  // picks the zip file.
  return {'\0' + bytes, '\1' + StoredZip({{"scripts/Main.lua", "return {}"}, {"res/a.txt", "abc"}})};
}
