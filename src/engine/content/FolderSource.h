#pragma once

#include <string>

#include "engine/content/BundleFile.h"

namespace engine {

/// Holds the built-in resources, in the content and in the data folder alike.
inline constexpr char kResourcesFolder[] = "Resources/";
inline constexpr char kSidecarSuffix[] = ".meta";

/// The loose files below `root` + "/" + `folder`, sorted, with their sidecars. Paths start at `root`, and hidden files
/// are left out.
class FolderSource : public FileSource {
 public:
  FolderSource(std::string root, const std::string& folder);

  AssetFile Read(size_t index) const override;

 private:
  std::string root_;
};

}  // namespace engine
