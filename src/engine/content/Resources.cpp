/*
 * Turns resource paths into indices of entries in the built-in AssetStore and lets that store load
 * them. FilesAt looks for a file and FilesBelow searches a folder; both leave scene files out, and
 * the loading functions pass their results on.
 */
#include "engine/content/Resources.h"

#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/content/AssetStore.h"
#include "engine/content/FolderSource.h"
#include "engine/content/Templates.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

AssetStore& Store() { return AssetStore::BuiltInResources(); }

// The store finds files by short name, and the folder is compared afterwards: for
// "UI/Splash/Splash" it looks for "Splash" and keeps the files that lie directly in UI/Splash
// below the resources folder.
AssetStore::Candidates FilesAt(std::string_view path) {
  const std::string folder = ParentFolder(kResourcesFolder + std::string(path));
  AssetStore::Candidates files = Store().Named(FileName(path));
  std::erase_if(files, [&](size_t index) {
    const std::string& candidate = Store().Entries()[index].path;
    return IsSceneFile(candidate) || !EqualsIgnoreCase(ParentFolder(candidate), folder);
  });
  return files;
}

AssetStore::Candidates FilesBelow(std::string_view path) {
  std::string folder = ToLower(kResourcesFolder + std::string(path));
  // Without the slash at the end, "UI" would also match files in a folder "UIOld".
  if (!folder.ends_with('/')) folder += '/';
  AssetStore::Candidates files;
  for (size_t i = 0; i < Store().Entries().size(); ++i) {
    const std::string& candidate = Store().Entries()[i].path;
    if (ToLower(candidate).starts_with(folder) && AssetKinds::Find(candidate) && !IsSceneFile(candidate))
      files.push_back(i);
  }
  return files;
}

}  // namespace

void Resources::Reflect(Class<Resources>& type) {
  type.Static("Load", [](std::string_view path, const ClassInfo& wanted) { return Load(path, wanted); })
      .Defaults({"engine.Object"})
      .Static("LoadAsync", &Resources::LoadAsync)
      .Defaults({"engine.Object"})
      .Static("LoadAll", [](std::string_view path, const ClassInfo& wanted) { return LoadAll(path, wanted); })
      .Defaults({"engine.Object"})
      .Static("GetBuiltIn", &Resources::GetBuiltIn)
      .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
}

Ref<Object> Resources::Load(std::string_view path, const ClassInfo& type) {
  return Store().LoadFirst(FilesAt(path), type);
}

Ref<AssetRequest> Resources::LoadAsync(std::string_view path, const ClassInfo& type) {
  const AssetStore::Candidates files = FilesAt(path);
  // The function runs later, so the indices are copied into it; `type` is held by reference and
  // must outlive the request.
  return AssetRequest::Start(Store().DecodeAhead(files), [files, &type] { return Store().LoadFirst(files, type); });
}

std::vector<Ref<Object>> Resources::LoadAll(std::string_view path, const ClassInfo& type) {
  AssetStore::Candidates files = FilesAt(path);
  // A file at the path wins; the folder of that name is searched when there is none.
  if (files.empty()) files = FilesBelow(path);
  // Started for the whole list before the first load, and held until LoadAll has returned.
  const auto decodings = Store().DecodeAhead(files);
  return Store().LoadAll(files, type);
}

Ref<Object> Resources::GetBuiltIn(std::string_view name) { return AssetKinds::GetBuiltIn(name); }

void Resources::UnloadUnusedAssets() { AssetStore::ReleaseUnused(); }

}  // namespace engine
