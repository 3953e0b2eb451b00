/*
 * Finds a scene file by name, copies its objects and puts them in place of the present ones. Load
 * and LoadAsync both look the file up at once and end in Enter, which replaces nothing until the
 * copy has succeeded. The active name and the event live in one shared SceneState.
 */
#include "engine/content/Scenes.h"

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/content/AssetStore.h"
#include "engine/content/Templates.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct SceneState {
  std::string activeName;
  Event<const std::string&> loaded;
};

// No store means that the scene was not found. The Ref holds the store while an asynchronous load
// waits.
struct SceneFile {
  Ref<AssetStore> store;
  size_t index = 0;
};

SceneFile FindScene(std::string_view name) {
  std::vector<Ref<AssetStore>> stores = AssetStore::AllOpen();
  stores.emplace_back(AssetStore::BuiltInResources());
  for (const Ref<AssetStore>& store : stores) {
    for (const size_t index : store->Named(name)) {
      if (IsSceneFile(store->Entries()[index].path)) return {store, index};
    }
  }
  return {};
}

bool Enter(std::string_view name, const SceneFile& file) {
  Ref<SceneObject> holder;
  try {
    if (!file.store) Fail("no loaded bundle and no built-in resource has it");
    // The roots are copied together, below their inactive holder, so that references between them lead into the copy.
    holder = Instantiate(*Cast<SceneObject>(file.store->Load(file.index)));
  } catch (const Error& error) {
    Log::Error("cannot load the scene {}: {}", name, error.what());
    return false;
  }
  const std::vector<Handle<Transform>> roots = holder->GetTransform().Children();
  for (const Handle<SceneObject>& old : SceneObject::Roots()) {
    // The new holder may be among the roots and must be spared. A handle can be empty by now if
    // destroying an earlier root took its object too.
    if (old && old.Get() != holder.Get() && !old->IsKeptAcrossScenes()) DestroyImmediate(old);
  }
  SceneState& state = Singleton<SceneState>();
  // Set before the roots leave the inactive holder, so that objects waking below already find the
  // new name.
  state.activeName = AssetName(file.store->Entries()[file.index].path);
  for (const Handle<Transform>& root : roots) {
    if (root) root->SetParent(nullptr, false);
  }
  DestroyImmediate(holder);
  // Handlers get a copy: one that loads another scene changes `activeName`, and the rest still see
  // this name.
  LogFailures([&] { state.loaded(std::string(state.activeName)); });
  return true;
}

}  // namespace

void Scenes::Reflect(Class<Scenes>& type) {
  type.Static("Load", &Scenes::Load)
      .Static("LoadAsync", &Scenes::LoadAsync)
      .StaticProperty("activeName", &Scenes::ActiveName)
      .StaticProperty("loaded", &Scenes::Loaded);
}

bool Scenes::Load(std::string_view name) { return Enter(name, FindScene(name)); }

Ref<AssetRequest> Scenes::LoadAsync(std::string_view name) {
  const SceneFile file = FindScene(name);
  // A scene that was not found still makes a request, with nothing to decode; Enter logs the
  // failure when it runs.
  return AssetRequest::Start(
      file.store ? file.store->DecodeAhead({file.index}) : std::vector<std::shared_ptr<Decoding>>(),
      [name = std::string(name), file] {
        Enter(name, file);
        return Ref<Object>();
      });
}

std::string Scenes::ActiveName() { return Singleton<SceneState>().activeName; }
Event<const std::string&>& Scenes::Loaded() { return Singleton<SceneState>().loaded; }

}  // namespace engine
