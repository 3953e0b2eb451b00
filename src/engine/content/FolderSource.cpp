#include "engine/content/FolderSource.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace engine {

FolderSource::FolderSource(std::string root, const std::string& folder) : root_(std::move(root) + "/") {
  if (!FolderExists(root_ + folder)) return;
  for (const std::string& name : ListFiles(root_ + folder, true)) {
    if (!name.ends_with(kSidecarSuffix) && !Contains("/" + name, "/.")) entries_.push_back({folder + name});
  }
}

AssetFile FolderSource::Read(size_t index) const {
  const std::string& path = entries_[index].path;
  AssetFile file{path, ReadFile(root_ + path)};
  if (const std::optional<std::string> sidecar = TryReadFile(root_ + path + kSidecarSuffix)) {
    try {
      file.settings = ParseJson(*sidecar).AsMap();
    } catch (const Error& error) {
      Fail("its {} file: {}", kSidecarSuffix, error.what());
    }
  }
  return file;
}

}  // namespace engine
