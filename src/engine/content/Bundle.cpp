#include "engine/content/Bundle.h"

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/OpenList.h"
#include "engine/base/Singleton.h"
#include "engine/content/AssetStore.h"
#include "engine/content/Templates.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

struct OpenBundles {
  OpenList<Bundle> list;
};

template <class Read>
Ref<Bundle> OpenOrLog(std::string_view what, Read read) {
  try {
    return Bundle::Open(read());
  } catch (const Error& error) {
    Log::Error("cannot open the bundle {}: {}", what, error.what());
    return nullptr;
  }
}

AssetStore::Candidates FilesOf(const AssetStore& store, bool scenes) {
  AssetStore::Candidates files;
  for (size_t i = 0; i < store.Entries().size(); ++i) {
    if (IsSceneFile(store.Entries()[i].path) == scenes) files.push_back(i);
  }
  return files;
}

std::vector<std::string> PathsOf(const AssetStore& store, bool scenes) {
  std::vector<std::string> paths;
  for (const size_t index : FilesOf(store, scenes)) paths.push_back(store.Entries()[index].path);
  return paths;
}

AssetStore::Candidates AssetsNamed(const AssetStore& store, std::string_view name) {
  AssetStore::Candidates files = store.Named(name);
  std::erase_if(files, [&](size_t index) { return IsSceneFile(store.Entries()[index].path); });
  return files;
}

}  // namespace

void Bundle::Reflect(Class<Bundle>& type) {
  type.Static("LoadFromFile", &Bundle::LoadFromFile)
      .Static("LoadFromMemory", &Bundle::LoadFromMemory)
      .Static("AllLoaded", &Bundle::AllLoaded)
      .Static("UnloadAll", &Bundle::UnloadAll)
      .Property("name", &Bundle::Name)
      .Method("AssetPaths", &Bundle::AssetPaths)
      .Method("ScenePaths", &Bundle::ScenePaths)
      .Method("Contains", &Bundle::Contains)
      .Method("Load",
              [](Bundle& self, std::string_view name, const ClassInfo& wanted) { return self.Load(name, wanted); })
      .Defaults({"engine.Object"})
      .Method("LoadAsync", &Bundle::LoadAsync)
      .Defaults({"engine.Object"})
      .Method("LoadAll", [](Bundle& self, const ClassInfo& wanted) { return self.LoadAll(wanted); })
      .Defaults({"engine.Object"})
      .Method("Unload", &Bundle::Unload);
}

Ref<Bundle> Bundle::LoadFromFile(const std::string& path) {
  if (FileExists(path)) return OpenOrLog(path, [&] { return BundleFile::Open(path); });
  Log::Warning("there is no bundle {}", path);
  return nullptr;
}

Ref<Bundle> Bundle::LoadFromMemory(std::string bytes) {
  return OpenOrLog("in memory", [&] { return BundleFile::FromBytes(std::move(bytes)); });
}

Ref<Bundle> Bundle::Open(std::shared_ptr<const BundleFile> file) {
  const auto bundle = Ref<Bundle>::Adopt(new Bundle(std::move(file)));
  Singleton<OpenBundles>().list.Add(bundle);
  return bundle;
}

std::vector<Ref<Bundle>> Bundle::AllLoaded() { return Singleton<OpenBundles>().list.All(); }

void Bundle::UnloadAll(bool destroyAssets) {
  for (const Ref<Bundle>& bundle : AllLoaded()) bundle->Unload(destroyAssets);
}

Bundle::Bundle(std::shared_ptr<const BundleFile> file)
    : name_(file->Name()), store_(AssetStore::Open(std::move(file))) {}

Bundle::~Bundle() = default;

AssetStore& Bundle::Store() const {
  if (!store_) Fail("the bundle {} has been unloaded", name_);
  return *store_;
}

std::vector<std::string> Bundle::AssetPaths() const { return PathsOf(Store(), false); }
std::vector<std::string> Bundle::ScenePaths() const { return PathsOf(Store(), true); }
bool Bundle::Contains(std::string_view name) const { return !AssetsNamed(Store(), name).empty(); }

Ref<Object> Bundle::Load(std::string_view name, const ClassInfo& type) {
  return Store().LoadFirst(AssetsNamed(Store(), name), type);
}

Ref<AssetRequest> Bundle::LoadAsync(std::string_view name, const ClassInfo& type) {
  const AssetStore::Candidates files = AssetsNamed(Store(), name);
  // An unload that comes between is no error: the request ends with none.
  return AssetRequest::Start(Store().DecodeAhead(files), [store = store_, files, &type] {
    return store ? store->LoadFirst(files, type) : nullptr;
  });
}

std::vector<Ref<Object>> Bundle::LoadAll(const ClassInfo& type) {
  const AssetStore::Candidates files = FilesOf(Store(), false);
  const auto decodings = Store().DecodeAhead(files);
  return Store().LoadAll(files, type);
}

void Bundle::Unload(bool destroyAssets) {
  if (IsDestroyed()) return;
  const Ref<Bundle> alive = this;
  MarkDestroyed();
  Singleton<OpenBundles>().list.Remove(*this);
  std::exchange(store_, nullptr)->Close(destroyAssets);
}

}  // namespace engine
