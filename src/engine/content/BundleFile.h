#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Stream.h"
#include "engine/content/AssetKind.h"

namespace engine {

/// A list of content files and a way to read them, which any thread may use.
class FileSource {
 public:
  struct Entry {
    std::string path;
    /// The files that loading this one needs, as far as they are known; they are decoded ahead with it.
    std::vector<std::string> references;
  };

  virtual ~FileSource() = default;

  const std::vector<Entry>& Entries() const { return entries_; }
  /// Throws when the file cannot be read or is corrupt.
  virtual AssetFile Read(size_t index) const = 0;

 protected:
  std::vector<Entry> entries_;
};

/// The bundle format; see docs/content-formats.md. Replacing the file on disk does not disturb one that is open.
class BundleFile final : public FileSource {
 public:
  struct Member {
    AssetFile file;
    std::vector<std::string> references = {};
  };

  /// The same bytes for the same input.
  static std::string Write(std::string_view name, const std::vector<Member>& members);
  /// These read and check the index, and throw when the file is missing, cut off or no bundle.
  static std::shared_ptr<BundleFile> Open(const std::string& path);
  static std::shared_ptr<BundleFile> FromBytes(std::string bytes);

  explicit BundleFile(Ref<Stream> stream);

  const std::string& Name() const { return name_; }
  AssetFile Read(size_t index) const override;

 private:
  struct Extent {
    std::string settings;
    int64_t offset;
    uint32_t storedSize;
    uint32_t size;
    uint32_t checksum;
  };

  std::string name_;
  std::vector<Extent> extents_;
  mutable std::mutex mutex_;
  Ref<Stream> stream_;
};

}  // namespace engine
