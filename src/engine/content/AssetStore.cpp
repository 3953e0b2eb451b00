/*
 * Turns the files of a source into assets, keeps them per file, and releases them again. A load
 * goes through AssetsOf, which calls Create when the file is not loaded; Create runs the Decoding,
 * then lets the file's kind build the assets through a Loader, whose Resolve comes back to
 * AssetsOf for each reference. DecodeAhead starts the decoding on background threads beforehand.
 * All open stores share one index from path to store, which lets references cross from one store
 * to another. ReleaseUnused drops plain assets by ownership and templates by a search for their
 * users.
 */
#include "engine/content/AssetStore.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <unordered_set>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/OpenList.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Singleton.h"
#include "engine/base/SlotMap.h"
#include "engine/base/Text.h"
#include "engine/base/Worker.h"
#include "engine/content/FolderSource.h"
#include "engine/content/Reachable.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Application.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr std::string_view kBuiltInPrefix = "builtin:";

const AssetKind& KindOf(const std::string& path) {
  const AssetKind* kind = AssetKinds::Find(path);
  if (!kind) Fail("no kind of asset has this suffix");
  return *kind;
}

/// `asset` when it is a `wanted`; a template also stands for the components of its root.
Ref<Object> AsWanted(const Ref<Object>& asset, const ClassInfo& wanted) {
  // Null passes through, so callers test the result alone.
  if (!asset || wanted.IsInstance(*asset)) return asset;
  const Ref<SceneObject> root = Cast<SceneObject>(asset);
  return root && wanted.IsObject() ? root->FindComponent(wanted).Get() : nullptr;
}

}  // namespace

void Decoding::Run() {
  // A background job and the loading thread may both call this. The second waits here, then finds
  // the work done and returns.
  const std::lock_guard lock(mutex);
  if (done) return;
  try {
    file = source->Read(index);
    const AssetKind& kind = KindOf(file.path);
    if (kind.isJson) json = ParseJson(file.bytes);
    if (kind.decode) decoded = kind.decode(file);
  } catch (const std::exception& failure) {
    // Kept as text for Create to throw, since a background thread has no caller to receive it.
    error = failure.what();
  }
  // Set last, because AssetRequest reads it without the mutex and takes it to mean that the
  // results are complete.
  done = true;
}

namespace {

/// The open stores that have a file, in the order of opening. Nearly always there is one, which needs no allocation.
class FileHolders {
 public:
  bool empty() const { return !latest_; }
  AssetStore& Latest() const { return *latest_; }

  void Add(AssetStore* store) {
    if (latest_) earlier_.push_back(latest_);
    latest_ = store;
  }
  // If A and then B hold a file, closing B makes A the latest again, while closing A leaves B in
  // place.
  void Remove(const AssetStore* store) {
    if (latest_ != store) {
      std::erase(earlier_, store);
    } else if (earlier_.empty()) {
      latest_ = nullptr;
    } else {
      latest_ = earlier_.back();
      earlier_.pop_back();
    }
  }

 private:
  AssetStore* latest_ = nullptr;
  std::vector<AssetStore*> earlier_;
};

}  // namespace

struct AssetStore::Shared {
  OpenList<AssetStore> open;
  /// By lower-case path. A flat map, since thousands of bundles may be open and a node per file would be cold by the
  /// time its bundle closes.
  SlotMap<std::string, FileHolders> holders;
  Ref<AssetStore> resources;
  /// Files with a template that no store has any more. A template does not end with its last Ref, as other assets do.
  std::vector<Assets> abandoned;
};

class AssetStore::Loader final : public AssetLoad {
 public:
  // Moves the contents out of the decoding, so a decoding serves one load only.
  Loader(AssetStore& store, Decoding& decoding)
      : AssetLoad(std::move(decoding.file), std::move(decoding.json), std::move(decoding.decoded)),
        store_(store),
        path_(File().path) {}

  Ref<Object> Resolve(std::string_view reference, const ClassInfo& wanted) override {
    if (reference.starts_with(kBuiltInPrefix)) {
      return Found(AsWanted(AssetKinds::GetBuiltIn(reference.substr(kBuiltInPrefix.size())), wanted), reference,
                   wanted);
    }
    const size_t mark = reference.find('#');
    // Without a "#", `mark` is npos and the whole reference is the path.
    const Location location = Follow(reference.substr(0, mark));
    // Loads the other file if need be, so references recurse from here.
    const Assets& candidates = location.store->AssetsOf(location.index);
    Ref<Object> found;
    for (size_t i = 0; i < candidates.size() && !found; ++i) {
      // A match in name but not in class does not end the search; a later asset may still fit.
      if (mark == reference.npos || candidates[i].name == reference.substr(mark + 1))
        found = AsWanted(candidates[i].asset, wanted);
    }
    return Found(found, reference, wanted);
  }

  std::string ReadFile(std::string_view reference) override {
    const Location location = Follow(reference);
    // Read from the source anew on each call; nothing is cached here.
    return location.store->source_->Read(location.index).bytes;
  }

  void AddSubAsset(std::string name, Ref<Object> asset) override {
    assets.push_back({std::move(name), std::move(asset)});
  }

  /// The first place is the main asset's.
  Assets assets{1};

 private:
  static Ref<Object> Found(Ref<Object> asset, std::string_view reference, const ClassInfo& wanted) {
    if (!asset) Fail("\"{}\" names no {}", reference, wanted.name);
    return asset;
  }

  Location Follow(std::string_view reference) {
    std::string path(reference);
    if (reference.starts_with("./") || reference.starts_with("../"))
      path = (std::filesystem::path(ParentFolder(path_)) / path).lexically_normal();
    const std::optional<Location> location = store_.Locate(path);
    if (!location) Fail("the file \"{}\" is missing, or its bundle is not loaded", path);
    // Reports the path as the entry spells it, which may differ in case from the reference.
    if (store_.onReference) store_.onReference(path_, location->store->Entries()[location->index].path);
    return *location;
  }

  AssetStore& store_;
  // A copy, since the kind may move the contents of File() away while references are still to be
  // resolved.
  const std::string path_;
};

Ref<AssetStore> AssetStore::Open(std::shared_ptr<const FileSource> source) {
  const auto store = New<AssetStore>(std::move(source));
  Shared& shared = Singleton<Shared>();
  shared.open.Add(store);
  // A store opened later goes in front of earlier ones that hold the same path.
  for (const auto& entry : store->Entries()) shared.holders[ToLower(entry.path)].Add(store.Get());
  return store;
}

AssetStore& AssetStore::BuiltInResources() {
  Ref<AssetStore>& resources = Singleton<Shared>().resources;
  // Created on first need. It is not put among the open stores or the holders, so Locate and the
  // Collector name it separately.
  if (!resources)
    resources = New<AssetStore>(std::make_shared<FolderSource>(Application::DataFolder(), kResourcesFolder));
  return *resources;
}

std::vector<Ref<AssetStore>> AssetStore::AllOpen() {
  std::vector<Ref<AssetStore>> stores = Singleton<Shared>().open.All();
  std::ranges::reverse(stores);
  return stores;
}

AssetStore::AssetStore(std::shared_ptr<const FileSource> source)
    : source_(std::move(source)), files_(Entries().size()) {
  names_.reserve(2 * files_.size());
  for (size_t i = 0; i < files_.size(); ++i) {
    std::string path = ToLower(Entries()[i].path);
    std::string name = AssetName(path);
    // "UI/Icon.png" is listed as "icon" and as "ui/icon.png". A file in the root without a suffix
    // has the same name twice and is listed once.
    if (name != path) names_.push_back({std::move(name), i});
    names_.push_back({std::move(path), i});
  }
  // By name, and for one name in the order of the files.
  std::ranges::sort(names_, {}, [](const NamedFile& named) { return std::tie(named.name, named.index); });
}

AssetStore::Candidates AssetStore::Named(std::string_view name) const {
  const std::string wanted = ToLower(name);
  // The binary search relies on the constructor's sorting, and on both sides being in lower case.
  const auto [first, last] = std::ranges::equal_range(names_, std::string_view(wanted), {}, &NamedFile::Key);
  Candidates files;
  files.reserve(static_cast<size_t>(last - first));
  for (auto named = first; named != last; ++named) files.push_back(named->index);
  return files;
}

std::optional<AssetStore::Location> AssetStore::Locate(const std::string& path) {
  const auto in = [&](AssetStore& store) -> std::optional<Location> {
    for (const size_t index : store.Named(path)) {
      // Named also finds files by their bare name, so "icon" would give "ui/icon.png"; only a
      // whole path counts here.
      if (EqualsIgnoreCase(store.Entries()[index].path, path)) return Location{store, index};
    }
    return std::nullopt;
  };
  if (auto own = in(*this)) return own;
  // What the packer checks has to stand on its own.
  if (onReference) return std::nullopt;
  const FileHolders* holders = Singleton<Shared>().holders.Find(ToLower(path));
  // The store's own files come first, then the latest open store that has the path, and the
  // resources only when no open store has it.
  return in(holders ? holders->Latest() : BuiltInResources());
}

// One asset that has been dropped is enough for the whole file to count as not loaded and to be
// made again.
bool AssetStore::File::IsLoaded() const {
  return !assets.empty() && std::ranges::all_of(assets, [](const NamedAsset& named) { return bool(named.asset); });
}

const AssetStore::Assets& AssetStore::AssetsOf(size_t index) {
  File& file = files_[index];
  if (file.IsLoaded()) return file.assets;
  try {
    if (IsDestroyed()) Fail("its bundle has been unloaded");
    // Still set when file A refers to B and B back to A, which would otherwise recurse without
    // end.
    if (file.loading) Fail("the references lead in a circle");
    CheckStackRoom();
    file.loading = true;
    // Cleared on failure as well, so that a later attempt is not mistaken for a circle.
    const ScopeExit loaded([&] { file.loading = false; });
    // Create finishes before the old assets are replaced, so they stay in place when it throws.
    Abandon(std::exchange(file.assets, Create(index)));
  } catch (const std::exception& error) {
    // Each level puts its own path in front, so the message leads from the file first asked for to
    // the one that failed.
    throw Error(fmt::format("{}: {}", Entries()[index].path, error.what()), StackOf(error));
  }
  return file.assets;
}

AssetStore::Assets AssetStore::Create(size_t index) {
  // Taken out of the file, because the Loader below empties the decoding and a second load must
  // not find it.
  std::shared_ptr<Decoding> decoding = std::exchange(files_[index].ahead, {}).lock();
  if (!decoding) decoding = std::make_shared<Decoding>(source_, index);
  // Returns at once if a background thread has finished, waits if one is at it, and otherwise does
  // the work here.
  decoding->Run();
  if (decoding->error) throw Error(*decoding->error);

  Loader loader(*this, *decoding);
  try {
    const Ref<Object> main = KindOf(Entries()[index].path).create(loader);
    if (!main) Fail("it holds no asset");
    loader.assets[0] = {AssetName(Entries()[index].path), main};
  } catch (const std::exception&) {
    // Letting go of the list would not end the scene objects made before the failure.
    for (const NamedAsset& named : loader.assets) DestroyImmediate(Cast<SceneObject>(named.asset));
    throw;
  }
  for (const auto& [name, object] : loader.assets) {
    // A name that the kind has set itself is kept.
    if (const Ref<Asset> asset = Cast<Asset>(object); asset && asset->name.empty()) asset->name = name;
  }
  return std::move(loader.assets);
}

Ref<Object> AssetStore::Load(size_t index) { return AssetsOf(index).front().asset; }

// Files after the first match are not loaded. A file that fails is logged by LoadAll and passed
// over.
Ref<Object> AssetStore::LoadFirst(const Candidates& files, const ClassInfo& type) {
  for (const size_t index : files) {
    if (const std::vector<Ref<Object>> assets = LoadAll({index}, type); !assets.empty()) return assets.front();
  }
  return nullptr;
}

std::vector<Ref<Object>> AssetStore::LoadAll(const Candidates& files, const ClassInfo& type) {
  // Loading runs code of the asset kinds, which could drop the last other Ref to this store.
  const Ref<AssetStore> alive = this;
  std::vector<Ref<Object>> assets;
  for (const size_t index : files) {
    try {
      for (const NamedAsset& named : AssetsOf(index)) {
        if (Ref<Object> asset = AsWanted(named.asset, type)) assets.push_back(std::move(asset));
      }
    } catch (const Error& error) {
      // A failure costs this file only; the others are still loaded. Load, in contrast, lets the
      // error through.
      Log::Error("cannot load {}", error.what());
    }
  }
  return assets;
}

std::vector<std::shared_ptr<Decoding>> AssetStore::DecodeAhead(const Candidates& files) {
  std::vector<Location> pending;
  for (const size_t index : files) pending.push_back({this, index});
  std::unordered_set<const File*> seen;
  std::vector<std::shared_ptr<Decoding>> decodings;
  // The list grows while it is walked, as each file adds those it refers to; hence the index
  // instead of an iterator.
  for (size_t next = 0; next < pending.size(); ++next) {
    // A copy, since push_back below may move the elements.
    const auto [store, index] = pending[next];
    File& file = store->files_[index];
    // Each file is taken once, which also ends circles of references.
    if (file.IsLoaded() || !seen.insert(&file).second) continue;
    std::shared_ptr<Decoding> decoding = file.ahead.lock();
    if (!decoding) {
      // The file keeps only a weak pointer; the returned list is what keeps the decoding alive.
      file.ahead = decoding = std::make_shared<Decoding>(store->source_, index);
      RunInBackground([wanted = file.ahead] {
        // When everyone who wanted the decoding has let go before the job's turn, nothing is read.
        if (const auto job = wanted.lock()) job->Run();
      });
    }
    decodings.push_back(std::move(decoding));
    for (const std::string& path : store->Entries()[index].references) {
      if (auto location = store->Locate(path)) pending.push_back(std::move(*location));
    }
  }
  return decodings;
}

bool AssetStore::IsTemplate(const NamedAsset& named) {
  return named.asset && dynamic_cast<SceneObject*>(named.asset.Get());
}
bool AssetStore::HasTemplate(const Assets& assets) { return std::ranges::any_of(assets, &IsTemplate); }

void AssetStore::Abandon(Assets assets) {
  // Other assets are let go here with the parameter; a list with a template is kept until
  // ReleaseUnused finds it unused.
  if (HasTemplate(assets)) Singleton<Shared>().abandoned.push_back(std::move(assets));
}

void AssetStore::Close(bool destroyAssets) {
  // Leaving the list of open stores may drop the last other Ref.
  const Ref<AssetStore> alive = this;
  // Comes first, so that AssetsOf refuses new loads while the assets are being taken down.
  MarkDestroyed();
  Shared& shared = Singleton<Shared>();
  // False for a store that is not in the list, such as one closed before, whose paths are then
  // left alone.
  if (shared.open.Remove(*this)) {
    for (const auto& entry : Entries()) {
      const std::string path = ToLower(entry.path);
      if (FileHolders* holders = shared.holders.Find(path)) {
        holders->Remove(this);
        // An entry without holders has to go: Locate calls Latest on whatever it finds, and turns
        // to the resources only when it finds nothing.
        if (holders->empty()) shared.holders.erase(path);
      }
    }
  }
  for (File& file : files_) {
    // The file's list is emptied first, so code that runs during the destruction does not find
    // these assets in it.
    Assets assets = std::exchange(file.assets, {});
    if (destroyAssets) {
      for (const NamedAsset& named : assets) {
        if (Cast<Asset>(named.asset) || IsTemplate(named)) DestroyImmediate(named.asset);
      }
    } else {
      Abandon(std::move(assets));
    }
  }
}

// One pass over all loaded assets. It holds pointers into the stores' files and the abandoned
// lists, so neither may grow or shrink while it is in use.
class AssetStore::Collector {
 public:
  Collector() {
    Shared& shared = Singleton<Shared>();
    stores_ = AllOpen();
    if (shared.resources) stores_.push_back(shared.resources);
    for (const Ref<AssetStore>& store : stores_) {
      for (File& file : store->files_) {
        if (!file.assets.empty()) loaded_.push_back(&file.assets);
      }
    }
    for (Assets& assets : shared.abandoned) loaded_.push_back(&assets);
  }

  /// Lets go of every asset at once, and takes back those that have another owner.
  void DropUnownedAssets() {
    std::vector<std::pair<NamedAsset*, Handle<Object>>> watched;
    for (Assets* assets : loaded_) {
      // The search in DestroyUnusedTemplates decides on these files as a whole.
      if (HasTemplate(*assets)) continue;
      for (NamedAsset& named : *assets) watched.emplace_back(&named, named.asset);
    }
    // All are let go before any is taken back. A texture held only by a sprite that nobody owns
    // goes along with it, whereas testing one asset at a time could still see the sprite's Ref.
    for (const auto& entry : watched) entry.first->asset = nullptr;
    for (const auto& [named, handle] : watched) named->asset = handle.Get();
  }

  /// Templates are mostly held by Handle, so their users have to be searched for. Says whether any was unused.
  bool DestroyUnusedTemplates() {
    // The scene's list of templates, and the store.
    constexpr int kOwnersOfUnusedTemplate = 2;
    Reachable reachable;
    for (const Handle<SceneObject>& root : SceneObject::Roots()) reachable.Add(*root);
    for (const Assets* assets : loaded_) {
      const bool hasTemplate = HasTemplate(*assets);
      for (const NamedAsset& named : *assets) {
        const bool held = IsTemplate(named) && named.asset->ReferenceCount() > kOwnersOfUnusedTemplate;
        // The search starts from templates held elsewhere and from plain assets that outlived
        // DropUnownedAssets, which therefore have another owner. Plain assets beside a template do
        // not count as a start.
        if (named.asset && (held || !hasTemplate)) reachable.Add(*named.asset);
      }
    }
    const auto isReached = [&](const NamedAsset& named) { return named.asset && reachable.Contains(*named.asset); };
    bool found = false;
    for (Assets* assets : loaded_) {
      // One reached asset keeps all assets of its file.
      if (!HasTemplate(*assets) || std::ranges::any_of(*assets, isReached)) continue;
      for (const NamedAsset& named : std::exchange(*assets, {})) DestroyImmediate(Cast<SceneObject>(named.asset));
      found = true;
    }
    return found;
  }

 private:
  std::vector<Ref<AssetStore>> stores_;
  std::vector<Assets*> loaded_;
};

void AssetStore::ReleaseUnused() {
  Collector collector;
  // A destroyed template may have held the last Ref to a material, which only the next round can
  // drop. Every repetition has emptied at least one list with a template, so the loop ends when
  // none is left to destroy.
  do {
    collector.DropUnownedAssets();
  } while (collector.DestroyUnusedTemplates());
  // Emptied lists are removed only now, since the collector pointed at them during the rounds.
  std::erase_if(Singleton<Shared>().abandoned, [](const Assets& assets) { return !HasTemplate(assets); });
}

}  // namespace engine
