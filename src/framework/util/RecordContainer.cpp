/*
 * Packs files into one container and unpacks them again. A container starts with the LZMA
 * properties, followed by one record per file: a counted name, a 64-bit size and the encoded
 * bytes. Reading has to follow exactly the order of writing, as nothing marks where a field
 * begins. Extraction stages each file through one StagedUpdate and commits after the last record,
 * so a failure on the way discards what was staged.
 */
#include "framework/util/RecordContainer.h"

#include <climits>

#include "engine/base/Bytes.h"
#include "engine/base/File.h"
#include "engine/base/Lzma.h"
#include "engine/base/Text.h"
#include "framework/util/StagedUpdate.h"

namespace pz::framework {
namespace {

using namespace engine;

/// 0 at the end of the container.
int32_t ReadNameLength(Stream& container) {
  const std::string bytes = container.Read(sizeof(int32_t));
  return bytes.size() < sizeof(int32_t) ? 0 : ByteReader(bytes).Read<int32_t>();
}

void ExtractRecords(Stream& container, const std::string& folder) {
  StagedUpdate update(folder);
  const Lzma coder(container.Read(Lzma::kPropertiesSize));
  for (int32_t length; (length = ReadNameLength(container)) > 0;) {
    // Checked before the read, so a damaged length cannot ask for more bytes than the container
    // has left.
    if (length > PATH_MAX || length > container.Length() - container.Position()) {
      Fail("a name of {} bytes is too long", length);
    }
    const std::string name = RepairUtf8(container.Read(length));
    const std::optional<std::string> target = update.Stage(name);
    // Stage takes a trailing slash for a folder, but a record always carries the contents of a
    // file.
    if (!target || target->ends_with('/')) Fail("the name \"{}\" is refused", name);
    const auto size = ByteReader(container.Read(sizeof(int64_t))).Read<int64_t>();
    if (size < 0) Fail("the size of \"{}\" is negative", name);

    AtomicFile file = AtomicFile::WithSuffix(*target, kExtractionSuffix);
    coder.Decode(container, size, [&](std::string_view piece) { file.Write(piece); });
    file.Commit();
  }
  update.Commit();
}

}  // namespace

void WriteRecordContainer(const std::string& path, const std::string& folder, const std::vector<std::string>& names) {
  const Lzma coder;
  AtomicFile container(path);
  container.Write(coder.Properties());
  for (const std::string& name : names) {
    FileStream file(folder + "/" + name, FileMode::Open, FileAccess::Read);
    ByteWriter header;
    header.WriteCounted(name);
    header.Write(file.Length());
    container.Write(header.bytes);
    coder.Encode(file, [&](std::string_view piece) { container.Write(piece); });
  }
  container.Commit();
}

void ExtractRecordContainer(const std::string& path, const std::string& folder) {
  FileStream container(path, FileMode::Open, FileAccess::Read);
  try {
    ExtractRecords(container, folder);
  } catch (const Error& error) {
    // The update is already destroyed here by unwinding; this just adds the container's path to
    // the message.
    Fail("cannot extract {}: {}", path, error.what());
  }
}

}  // namespace pz::framework
