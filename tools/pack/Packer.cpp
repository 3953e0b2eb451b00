/*
 * Builds the installed files and the content server's files in memory from a source folder, and
 * writes such sets to disk. Packer works in stages that feed each other: the content is read and
 * converted, the plan gives each file a bundle, loading every asset records who references whom,
 * and those references become bundle dependencies. Faults gathers the errors of a stage, and the
 * checks between stages keep a later one from working on incomplete maps. Within Packer, installed
 * files go through Install, which refuses a path made twice, and the index comes last because it
 * lists the others.
 */
#include "pack/Packer.h"

#include <algorithm>
#include <set>

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/content/AssetStore.h"
#include "engine/content/FolderSource.h"
#include "engine/content/Manifest.h"
#include "engine/js/CodeFile.h"
#include "framework/data/LuaFileHelper.h"
#include "framework/data/PathManager.h"
#include "pack/BundlePlan.h"

namespace pack {
namespace {

using engine::Fail;
using pz::framework::LuaFileHelper;
using Names = std::set<std::string>;

constexpr char kPlanFile[] = "pack.json";

std::string BundlePath(const std::string& name) { return fmt::format("Bundles/{}/{}", PathManager::platform, name); }
bool IsResource(const std::string& path) { return path.starts_with(engine::kResourcesFolder); }

/// Gathers faults, so that one run reports them all.
class Faults {
 public:
  // Runs the step and turns its exception into a line, so the caller carries on. Whatever the step
  // was to fill in may then be missing until ThrowIfAny ends the run.
  template <class Step>
  void Try(Step step, const std::string& prefix = {}) {
    try {
      step();
    } catch (const std::exception& error) {
      lines_.push_back(prefix + error.what());
    }
  }

  void ThrowIfAny() const {
    if (!lines_.empty()) throw engine::Error(engine::Join(lines_, "\n"));
  }

 private:
  std::vector<std::string> lines_;
};

/// The content as it is stored, which is after its kinds' conversions.
class Content final : public engine::FileSource {
 public:
  // `entries_` and `files_` share their indices, which Read relies on. A file that fails keeps its
  // place with incomplete contents, so Run must throw before anything loads it.
  Content(const std::string& folder, Faults& faults) {
    const engine::FolderSource source(folder, "");
    entries_ = source.Entries();
    files_.resize(entries_.size());
    Names seen;
    for (size_t i = 0; i < files_.size(); ++i) {
      const auto read = [&] {
        // With "A.png" and "a.png" the second one is the fault. On a file system that ignores case
        // they would be one file.
        if (!seen.insert(engine::ToLower(entries_[i].path)).second) Fail("another file's path differs only in case");
        files_[i] = source.Read(i);
        const engine::AssetKind* kind = engine::AssetKinds::Find(files_[i].path);
        if (kind && kind->convert) files_[i].bytes = kind->convert(files_[i]);
      };
      faults.Try(read, entries_[i].path + ": ");
    }
  }

  engine::AssetFile Read(size_t index) const override { return files_[index]; }
  const std::vector<engine::AssetFile>& All() const { return files_; }

 private:
  std::vector<engine::AssetFile> files_;
};

class Packer {
 public:
  Packer(std::string source, std::string pagesFolder, std::optional<engine::SigningKey> pageKey)
      : source_(std::move(source) + "/"), pagesFolder_(std::move(pagesFolder) + "/"), pageKey_(std::move(pageKey)) {}

  // Good for one call, since it moves the result out. The plan needs only the paths, so its faults
  // are reported together with those of reading the content.
  Packed Run(const std::string& scriptKey) {
    if (!engine::FolderExists(source_)) Fail("there is no folder {}", source_);
    content_ = std::make_shared<Content>(source_ + "content", faults_);
    PlanBundles();
    faults_.ThrowIfAny();
    LoadEverything();
    faults_.ThrowIfAny();
    AddBundles();
    AddResources();
    AddLooseFiles("scripts", "LuaScripts/", scriptKey);
    AddLooseFiles("files", "", {});
    AddPages();
    faults_.ThrowIfAny();
    AddIndex();
    return std::move(packed_);
  }

 private:
  struct Bundle {
    std::vector<engine::BundleFile::Member> members;
    /// Each bundle that it uses directly, with a reference that shows why.
    std::map<std::string, std::string> uses;
    // Unset until DependenciesOf has finished with this bundle; then it holds the direct and the
    // indirect ones.
    std::optional<Names> dependencies;
  };

  void PlanBundles() {
    std::vector<std::string> paths;
    for (const auto& entry : content_->Entries()) {
      // Resources are installed as plain files, so no bundle has to claim them.
      if (!IsResource(entry.path)) paths.push_back(entry.path);
    }
    const std::optional<std::string> text = engine::TryReadFile(source_ + kPlanFile);
    // A missing plan reads as an empty one, so each bundled file is then reported as being in no
    // bundle.
    faults_.Try([&] { plan_.emplace(engine::ParseJson(text.value_or("{}")), paths); }, std::string(kPlanFile) + ": ");
    if (!plan_) return;
    for (const std::string& path : paths) faults_.Try([&] { bundleOf_[path] = plan_->BundleOf(path); });
  }

  /// A file of no known kind passes when another includes it.
  void LoadEverything() {
    const auto store = engine::New<engine::AssetStore>(content_);
    const engine::ScopeExit close([&] { store->Close(true); });
    Names included;
    store->onReference = [&](const std::string& from, const std::string& to) {
      // AddBundles passes over resources, so a dependency that started at one would be recorded
      // nowhere.
      if (IsResource(from) && !IsResource(to)) Fail("a built-in resource cannot use the bundled file {}", to);
      references_[from].insert(to);
      included.insert(to);
    };
    // Files of known kinds go first, so that `included` is filled before the others are judged. In
    // the second round a file that something referenced is skipped; one that nothing referenced is
    // loaded, and what that throws becomes a fault.
    for (const bool ofKnownKind : {true, false}) {
      for (size_t i = 0; i < content_->Entries().size(); ++i) {
        const std::string& path = content_->Entries()[i].path;
        if (ofKnownKind != (engine::AssetKinds::Find(path) != nullptr)) continue;
        if (ofKnownKind || !included.contains(path)) faults_.Try([&] { store->Load(i); });
      }
    }
  }

  // Needs `bundleOf_` and `references_` complete. The first loop must finish before the second, as
  // a bundle's uses are known only when all its members have been seen.
  void AddBundles() {
    for (const engine::AssetFile& file : content_->All()) {
      if (IsResource(file.path)) continue;
      const std::string& name = bundleOf_[file.path];
      const Names& references = references_[file.path];
      bundles_[name].members.push_back({file, {references.begin(), references.end()}});
      for (const std::string& used : references) {
        // References to resources or within the bundle need no dependency. `try_emplace` keeps the
        // first reason found for each used bundle, which is enough for a message.
        if (!IsResource(used) && bundleOf_[used] != name)
          bundles_[name].uses.try_emplace(bundleOf_[used], fmt::format("{} uses {}", file.path, used));
      }
    }
    std::vector<engine::Manifest::Entry> manifest;
    for (const auto& [name, bundle] : bundles_) {
      std::vector<Step> trail;
      const Names& dependencies = DependenciesOf(name, trail);
      const std::string bytes = engine::BundleFile::Write(name, bundle.members);
      if (const std::optional<std::string> page = PageOfBundle(name)) {
        // A page loads its bundle by itself, without the manifest: it must hold all that it uses.
        if (!bundle.uses.empty()) Fail("{}: a page's bundle cannot use another: {}", name, bundle.uses.begin()->second);
        pageBundles_[*page] = bytes;
        continue;
      }
      // The hash is taken of the bytes exactly as they are stored, so it must follow the writing
      // of the bundle.
      manifest.push_back({name, engine::Hash128::Of(bytes), {dependencies.begin(), dependencies.end()}});
      AddBundleFile(name, bytes, !plan_->IsRemote(name));
    }
    // The manifest is a bundle too, named after the platform. It is installed whatever the remote
    // patterns say.
    AddBundleFile(PathManager::platform, engine::Manifest::WriteBundle(PathManager::platform, manifest), true);
  }

  /// A bundle, and why the search went on from it.
  using Step = std::pair<std::string, std::string>;

  // Searches depth first and keeps each answer, so a bundle that many others use is worked out
  // once. `trail` holds the bundles between the starting one and this one. The returned reference
  // stays valid while others are added, because a std::map does not move its elements.
  const Names& DependenciesOf(const std::string& name, std::vector<Step>& trail) {
    Bundle& bundle = bundles_[name];
    if (bundle.dependencies) return *bundle.dependencies;
    std::vector<std::string> cycle;
    // Meeting a name that is still on the trail closes a cycle. The copy starts there, so with x,
    // a, b on the trail and a met again, the message lists a and b but not x, which merely leads
    // to them.
    for (auto step = std::ranges::find(trail, name, &Step::first); step != trail.end(); ++step)
      cycle.push_back(fmt::format("{} ({})", step->first, step->second));
    if (!cycle.empty()) Fail("these bundles depend on each other in a cycle: {}", engine::Join(cycle, ", "));
    // The recursion goes as deep as the longest chain of bundles.
    engine::CheckStackRoom();
    Names all;
    for (const auto& [used, reason] : bundle.uses) {
      trail.emplace_back(name, reason);
      const Names& indirect = DependenciesOf(used, trail);
      trail.pop_back();
      all.insert(indirect.begin(), indirect.end());
      all.insert(used);
    }
    return bundle.dependencies.emplace(std::move(all));
  }

  // The server gets each bundle passed here, while a remote one is left out of the installed
  // files. The path is the same on both sides but for the leading "res/".
  void AddBundleFile(const std::string& name, const std::string& bytes, bool installed) {
    if (installed) Install(BundlePath(name), bytes);
    packed_.server["res/" + BundlePath(name)] = bytes;
  }

  void AddResources() {
    for (const engine::AssetFile& file : content_->All()) {
      if (!IsResource(file.path)) continue;
      Install(file.path, file.bytes);
      // A plain file has no room for its settings, so they are installed beside it under the
      // sidecar suffix.
      if (!file.settings.IsNull()) Install(file.path + engine::kSidecarSuffix, engine::WriteJson(file.settings));
    }
  }

  // With an empty key the bytes are installed as they are; the "files" folder is added that way,
  // straight into the root of the data folder.
  void AddLooseFiles(const std::string& from, const std::string& to, const std::string& key) {
    const engine::FolderSource folder(source_ + from, "");
    for (size_t i = 0; i < folder.Entries().size(); ++i) {
      const engine::AssetFile file = folder.Read(i);
      Install(to + file.path, key.empty() ? file.bytes : LuaFileHelper::Encode(file.bytes, key));
    }
  }

  /// The page whose assets the bundle holds: "page_NAME.assetbundle" is the page NAME's.
  static std::optional<std::string> PageOfBundle(const std::string& bundle) {
    constexpr std::string_view prefix = "page_", suffix = ".assetbundle";
    if (!bundle.starts_with(prefix) || !bundle.ends_with(suffix)) return std::nullopt;
    // For "page_shop.assetbundle" this takes 21 - 5 - 12 = 4 characters from the fifth on: "shop".
    return bundle.substr(prefix.size(), bundle.size() - prefix.size() - suffix.size());
  }

  /// Each bundled page script "pages/NAME.js" becomes the code file "NAME/code" of the pages folder, beside
  /// "NAME/zevbundles": the bundle "page_NAME", or an empty one when the page has no assets.
  void AddPages() {
    const engine::FolderSource folder(source_ + "pages", "");
    for (size_t i = 0; i < folder.Entries().size(); ++i) {
      const std::string& path = folder.Entries()[i].path;
      // Scripts in subfolders and files of other types make no page.
      if (!path.ends_with(".js") || path.find('/') != std::string::npos) continue;
      const std::string name = "pages/" + path;
      const std::string page = path.substr(0, path.size() - 3);
      // The compiler's message names the file.
      faults_.Try([&] {
        // Thrown inside the step, so each page script without a key gets its own line in the
        // report.
        if (!pageKey_) Fail("{}: page code is signed, and no private key was given for it (--page-key)", name);
        Install(pagesFolder_ + page + "/code", engine::CodeFile::Compile(folder.Read(i).bytes, name, *pageKey_));
      });
      const auto assets = pageBundles_.find(page);
      Install(pagesFolder_ + page + "/zevbundles",
              assets != pageBundles_.end() ? std::move(assets->second) : engine::BundleFile::Write("zevbundles", {}));
      // What stays in the map after this loop is the assets without a script here. An entry left
      // behind would be installed a second time below, and Install would refuse it.
      if (assets != pageBundles_.end()) pageBundles_.erase(assets);
    }
    // The assets of a page whose script comes another way.
    for (auto& [page, bytes] : pageBundles_) Install(pagesFolder_ + page + "/zevbundles", std::move(bytes));
  }

  // The text is complete before it is installed, so the index does not list itself.
  // WriteDataFolder reads it in the next run to learn what it may delete.
  void AddIndex() {
    std::string index;
    for (const auto& file : packed_.data) index += file.first + "\n";
    Install(LuaFileHelper::kIndexFile, index);
  }

  // Called outside of Faults::Try, a clash ends the run at once instead of joining the list.
  void Install(const std::string& path, std::string bytes) {
    if (!packed_.data.try_emplace(path, std::move(bytes)).second) Fail("{}: two sources make this file", path);
  }

  const std::string source_;
  const std::string pagesFolder_;
  const std::optional<engine::SigningKey> pageKey_;
  Faults faults_;
  std::shared_ptr<Content> content_;
  // Empty until PlanBundles has parsed the plan, and still empty after a fault in it.
  std::optional<BundlePlan> plan_;
  std::map<std::string, std::string> bundleOf_;
  // What each file uses, as seen while loading. The set drops repeats and sorts the names, so the
  // order of loading does not show in a bundle.
  std::map<std::string, Names> references_;
  std::map<std::string, Bundle> bundles_;
  /// The bundles of pages, by page name.
  std::map<std::string, std::string> pageBundles_;
  Packed packed_;
};

}  // namespace

Packed Pack(const std::string& sourceFolder, const std::string& scriptKey, const std::string& pagesFolder,
            const std::optional<engine::SigningKey>& pageKey) {
  return Packer(sourceFolder, pagesFolder, pageKey).Run(scriptKey);
}

// The parser's error is rethrown with the file's name in front. The key is returned only after its
// public half has matched the setting.
engine::SigningKey ReadPageKey(const std::string& file, const std::string& publicKeySetting) {
  const std::optional<std::string> pem = engine::TryReadFile(file);
  if (!pem) Fail("{}: the page key cannot be read", file);
  std::optional<engine::SigningKey> key;
  try {
    key = engine::SigningKey::FromPem(*pem);
  } catch (const engine::Error& error) {
    Fail("{}: {}", file, error.what());
  }
  // Code signed with a key that the client does not hold would be refused on every device.
  if (engine::FromHex(publicKeySetting) != key->PublicKey()) {
    Fail("the setting pagePublicKey is not the public key of {} (64 hexadecimal digits)", file);
  }
  return *key;
}

void WriteFiles(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    // A missing file gives no value, which differs from any contents, even empty ones, so an empty
    // file is still created. An unchanged file is left untouched.
    if (engine::TryReadFile(path) == bytes) continue;
    engine::CreateFolder(engine::ParentFolder(path));
    // Not synced: the next run mends whatever a crash leaves.
    const std::string temporary = path + ".tmp";
    // The new contents go to a temporary file beside the target, and the rename then replaces the
    // target in one step. The unnamed stream is destroyed at the end of this statement, before the
    // rename.
    engine::FileStream(temporary, engine::FileMode::Create, engine::FileAccess::Write).Write(bytes);
    engine::RenameFile(temporary, path);
  }
}

// The old index has to be read before WriteFiles replaces it. Files that it does not list are left
// in place, and with no index nothing is deleted.
void WriteDataFolder(const std::string& folder, const Files& files) {
  for (const std::string& name :
       engine::SplitLines(engine::TryReadFile(folder + "/" + LuaFileHelper::kIndexFile).value_or(""))) {
    // The index comes from disk, so a name for which Confine gives no path is passed over rather
    // than deleted.
    const std::optional<std::string> path = engine::Confine(folder, name);
    if (path && !files.contains(name)) engine::DeleteFile(*path);
  }
  WriteFiles(folder, files);
}

}  // namespace pack
