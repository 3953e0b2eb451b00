#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/BundleFile.h"

namespace engine {

/// The part of loading one file that any thread can do. Whoever comes first does it.
struct Decoding {
  Decoding(std::shared_ptr<const FileSource> source, size_t index) : source(std::move(source)), index(index) {}

  /// Returns when it has been done, here or elsewhere.
  void Run();

  const std::shared_ptr<const FileSource> source;
  const size_t index;
  std::mutex mutex;
  std::atomic<bool> done{false};
  AssetFile file;
  Value json;
  Ref<Object> decoded;
  std::optional<std::string> error;
};

/// The assets made from a set of files: a bundle, the built-in resources, or the folder that the packer checks.
/// References lead into the store itself, then into the open bundles, then into the built-in resources.
/// For the content layer and the packer.
class AssetStore final : public Object {
 public:
  /// The files that may have the wanted asset, in the order of trying.
  using Candidates = std::vector<size_t>;

  /// Lets the references of other stores lead into this one, until it is closed.
  static Ref<AssetStore> Open(std::shared_ptr<const FileSource> source);
  static AssetStore& BuiltInResources();
  /// The last one opened first.
  static std::vector<Ref<AssetStore>> AllOpen();
  /// See Resources::UnloadUnusedAssets.
  static void ReleaseUnused();

  explicit AssetStore(std::shared_ptr<const FileSource> source);

  const std::vector<FileSource::Entry>& Entries() const { return source_->Entries(); }
  /// The files with this path or short name, in any case.
  Candidates Named(std::string_view name) const;

  /// The main asset of a file. Throws with the file's path and the reason.
  Ref<Object> Load(size_t index);
  /// The first asset that is a `type`. These two log their failures.
  Ref<Object> LoadFirst(const Candidates& files, const ClassInfo& type);
  std::vector<Ref<Object>> LoadAll(const Candidates& files, const ClassInfo& type);
  /// Starts decoding these files and all that they refer to, on other threads. Loading uses the results for as long
  /// as the caller holds them.
  std::vector<std::shared_ptr<Decoding>> DecodeAhead(const Candidates& files);

  void Close(bool destroyAssets);

  /// Told of each reference that is followed: (the referring file, the file referred to). It may refuse by throwing.
  Action<const std::string&, const std::string&> onReference;

 private:
  class Loader;
  class Collector;
  struct Shared;

  struct NamedAsset {
    std::string name;
    Ref<Object> asset;
  };
  /// The main asset first.
  using Assets = std::vector<NamedAsset>;

  struct File {
    Assets assets;
    std::weak_ptr<Decoding> ahead;
    bool loading = false;

    /// A file of which anything has been destroyed is loaded anew.
    bool IsLoaded() const;
  };

  struct Location {
    Ref<AssetStore> store;
    size_t index = 0;
  };

  std::optional<Location> Locate(const std::string& path);
  const Assets& AssetsOf(size_t index);
  Assets Create(size_t index);
  static bool IsTemplate(const NamedAsset& named);
  static bool HasTemplate(const Assets& assets);
  static void Abandon(Assets assets);

  std::shared_ptr<const FileSource> source_;
  std::vector<File> files_;
  struct NamedFile {
    std::string name;
    size_t index;

    std::string_view Key() const { return name; }
  };
  /// By lower-case path and by lower-case short name: one sorted array, since most stores hold a file or two and
  /// thousands of them may be open.
  std::vector<NamedFile> names_;
};

}  // namespace engine
