/*
 * Registers the content classes under their names, ties file suffixes to the functions that create
 * assets, and hooks finished requests into the frame's input phase. The creators for text and data
 * assets are defined here; those for templates, scenes and manifests come from elsewhere.
 */
#include "engine/content/Module.h"

#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Manifest.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/content/Scenes.h"
#include "engine/content/Templates.h"
#include "engine/content/TextAsset.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

Ref<Object> CreateTextAsset(AssetLoad& load) {
  const auto asset = New<TextAsset>();
  // The bytes are moved out of the load, not copied, so nothing may read them from there
  // afterwards.
  asset->bytes = std::move(load.File().bytes);
  return asset;
}

Ref<Object> CreateDataAsset(AssetLoad& load) {
  const Value& json = load.Json();
  for (const auto& entry : json.AsMap()) {
    // A misspelt key fails here by name instead of being ignored.
    if (entry.first != "class" && entry.first != "fields") Fail("{}: a data asset has no such key", entry.first);
  }
  const std::string name = json["class"].ToString();
  const ClassInfo* type = Registry::FindLoosely(name);
  // The class name comes from the file, so the class must exist, derive from Asset and be
  // constructible before Create is called.
  if (!type || !type->IsA(ClassOf<Asset>()) || !type->isConstructible)
    Fail("class: there is no asset class \"{}\"", name);
  const Ref<Object> asset = type->Create();
  if (const Value* fields = json.Find("fields")) AssignFields(*asset, *fields, load.Rules());
  // OnLoaded comes after the fields are assigned, so that it sees their values. Assets that are no
  // DataAsset skip it.
  if (const Ref<DataAsset> data = Cast<DataAsset>(asset)) data->OnLoaded();
  return asset;
}

}  // namespace

void RegisterContentTypes() {
  Register<Hash128>("engine.Hash128");
  Register<TextAsset, Asset>("engine.TextAsset");
  Register<DataAsset, Asset>("engine.DataAsset");
  Register<Manifest, Asset>("engine.Manifest");
  Register<AssetRequest>("engine.AssetRequest");
  Register<Bundle>("engine.Bundle");
  Register<BundleRequest>("engine.BundleRequest");
  Register<DownloadCache>("engine.DownloadCache");
  Register<Resources>("engine.Resources");
  Register<Scenes>("engine.Scenes");
  Register<Preferences>("engine.Preferences");

  AssetKinds::Add({.suffix = ".prefab", .isJson = true, .create = &CreateTemplateAsset});
  AssetKinds::Add({.suffix = kSceneSuffix, .isJson = true, .create = &CreateSceneAsset});
  AssetKinds::Add({.suffix = ".data.json", .isJson = true, .create = &CreateDataAsset});
  AssetKinds::Add(Manifest::Kind());
  // `isJson` is left out even for ".json": CreateTextAsset takes the bytes as they are.
  for (const char* suffix : {".txt", ".json", ".xml", ".csv", ".lua", ".js", ".bin", ".bytes"})
    AssetKinds::Add({.suffix = suffix, .create = &CreateTextAsset});
}

void InstallContent() { FrameLoop::Add(Phase::Input, &AssetRequest::FinishReady); }

}  // namespace engine
