#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace pack {

/// What a "pack.json" says: which file goes into which bundle, and which bundles are not installed.
class BundlePlan {
 public:
  /// Throws, naming the key at fault. `paths` are the files of the content; each pattern must match one.
  BundlePlan(const engine::Value& json, const std::vector<std::string>& paths);

  /// The bundle's file name. Throws when no bundle names the file, or two name it equally closely.
  std::string BundleOf(const std::string& path) const;
  bool IsRemote(const std::string& bundle) const;

 private:
  /// A file or folder, and the bundles that name it.
  engine::SlotMap<std::string, std::vector<std::string>> claims_;
  std::vector<std::string> remote_;
};

}  // namespace pack
