#pragma once

#include <string>
#include <vector>

#include "engine/content/AssetKind.h"
#include "engine/content/Hash128.h"
#include "engine/scene/Asset.h"

namespace engine {

/// The list of a game's bundles. It is the one asset of a bundle of its own.
class Manifest : public Asset {
 public:
  static void Reflect(Class<Manifest>& type);
  static AssetKind Kind();

  static constexpr char kAssetName[] = "AssetBundleManifest";

  struct Entry {
    std::string name;
    Hash128 hash;
    /// Direct and indirect ones.
    std::vector<std::string> dependencies;
  };

  /// The bytes of the bundle `bundleName` that holds a manifest of these entries.
  static std::string WriteBundle(std::string_view bundleName, const std::vector<Entry>& entries);

  /// A loaded manifest has plain file names, each once, and dependencies that form no cycle.
  std::vector<Entry> entries;
};

}  // namespace engine
