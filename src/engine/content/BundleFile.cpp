#include "engine/content/BundleFile.h"

#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/Gzip.h"
#include "engine/base/Json.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "VSKB";
constexpr uint32_t kVersion = 1;
constexpr int64_t kHeaderSize = 16;
constexpr size_t kLargestMember = size_t{1} << 30;
/// A bundle up to this size is read whole, so that thousands of small ones need no file descriptors.
constexpr int64_t kLargestInMemory = 64 * 1024;

/// Compressed, unless that saves less than a quarter and so is not worth the time that it adds to every load.
std::string StoredForm(const std::string& bytes) {
  std::string compressed = GzipCompress(bytes);
  return compressed.size() < bytes.size() - bytes.size() / 4 ? compressed : bytes;
}

}  // namespace

std::string BundleFile::Write(std::string_view name, const std::vector<Member>& members) {
  ByteWriter index;
  std::string data;
  index.WriteCounted(name);
  index.Write(static_cast<uint32_t>(members.size()));
  for (const auto& [file, references] : members) {
    if (file.bytes.size() > kLargestMember) Fail("{}: it is larger than {} bytes", file.path, kLargestMember);
    const std::string stored = StoredForm(file.bytes);
    index.WriteCounted(file.path);
    index.WriteCounted(file.settings.IsNull() ? "" : WriteJson(file.settings));
    index.Write(static_cast<uint32_t>(references.size()));
    for (const std::string& reference : references) index.WriteCounted(reference);
    index.Write(static_cast<uint32_t>(stored.size()));
    index.Write(static_cast<uint32_t>(file.bytes.size()));
    index.Write(Crc32(stored));
    data += stored;
  }
  ByteWriter header{std::string(kMagic)};
  header.Write(kVersion);
  header.Write(static_cast<uint32_t>(index.bytes.size()));
  header.Write(Crc32(index.bytes));
  return header.bytes + index.bytes + data;
}

std::shared_ptr<BundleFile> BundleFile::Open(const std::string& path) {
  const auto file = New<FileStream>(path, FileMode::Open, FileAccess::Read);
  return file->Length() <= kLargestInMemory ? FromBytes(file->ReadToEnd()) : std::make_shared<BundleFile>(file);
}

std::shared_ptr<BundleFile> BundleFile::FromBytes(std::string bytes) {
  return std::make_shared<BundleFile>(New<MemoryStream>(std::move(bytes)));
}

BundleFile::BundleFile(Ref<Stream> stream) : stream_(std::move(stream)) {
  const std::string headerBytes = stream_->Read(kHeaderSize);
  if (!headerBytes.starts_with(kMagic)) Fail("it is no bundle");
  ByteReader header(std::string_view(headerBytes).substr(kMagic.size()));
  if (const auto version = header.Read<uint32_t>(); version != kVersion) Fail("its version {} is unknown", version);
  const auto indexSize = header.Read<uint32_t>();
  const std::string indexBytes = stream_->Read(indexSize);
  if (indexBytes.size() != indexSize) Fail("it is cut off");
  if (Crc32(indexBytes) != header.Read<uint32_t>()) Fail("its index is corrupt");

  ByteReader index(indexBytes);
  name_ = index.ReadCounted();
  int64_t offset = kHeaderSize + indexSize;
  for (auto files = index.Read<uint32_t>(); files > 0; --files) {
    Entry& entry = entries_.emplace_back();
    Extent& extent = extents_.emplace_back();
    entry.path = index.ReadCounted();
    extent.settings = index.ReadCounted();
    for (auto count = index.Read<uint32_t>(); count > 0; --count) entry.references.emplace_back(index.ReadCounted());
    extent.offset = offset;
    extent.storedSize = index.Read<uint32_t>();
    extent.size = index.Read<uint32_t>();
    extent.checksum = index.Read<uint32_t>();
    if (extent.size > kLargestMember || extent.storedSize > extent.size) Fail("its index is corrupt");
    offset += extent.storedSize;
  }
  if (offset != stream_->Length()) Fail("it has {} bytes instead of {}", stream_->Length(), offset);
}

AssetFile BundleFile::Read(size_t index) const {
  const Extent& extent = extents_[index];
  AssetFile file{entries_[index].path};
  {
    const std::lock_guard lock(mutex_);
    stream_->Seek(extent.offset);
    file.bytes = stream_->Read(extent.storedSize);
  }
  if (Crc32(file.bytes) != extent.checksum) Fail("it is corrupt in the bundle {}", name_);
  if (extent.storedSize < extent.size) file.bytes = GzipDecompress(file.bytes, extent.size);
  if (!extent.settings.empty()) file.settings = ParseJson(extent.settings);
  return file;
}

}  // namespace engine
