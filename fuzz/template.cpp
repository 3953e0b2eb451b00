// Templates, scenes and data assets as a bundle brings them: JSON that names registered classes and sets their
// fields. The first byte picks the kind. A loaded template is also instantiated, which sets every field and wakes
// every component, and then destroyed within a frame of a client that has no devices.
#include <unistd.h>

#include <filesystem>

#include "app/Client.h"
#include "app/Modules.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/Seeds.h"

namespace {

constexpr std::string_view kPaths[] = {"ui/Panel.prefab", "scenes/Field.scene.json", "data/Shake.data.json"};

void StartClient() {
  // Held to the end of the process, as the game's one client is.
  static const app::Client* const client = [] {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("vesk-fuzz-template-" + std::to_string(getpid()));
    std::filesystem::create_directories(work / "data");
    std::filesystem::create_directories(work / "persistent");
    engine::Log::SetSink([](const engine::LogEntry&) {});
    app::RegisterAllTypes();
    engine::Environment environment;
    environment.readOnlyFolder = (work / "data").string();
    environment.persistentFolder = (work / "persistent").string();
    return new app::Client(environment);
  }();
  (void)client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StartClient();
  const std::string_view path = kPaths[data[0] % std::size(kPaths)];
  const engine::Ref<engine::Bundle> bundle = engine::Bundle::LoadFromMemory(engine::BundleFile::Write(
      "fuzz",
      {{{.path = std::string(path), .bytes = std::string(reinterpret_cast<const char*>(data + 1), size - 1)}}}));
  try {
    const engine::Ref<engine::Object> asset = bundle->Load(engine::AssetName(path));
    if (const auto original = engine::Cast<engine::SceneObject>(asset); original && data[0] % 3 == 0) {
      engine::Destroy(engine::Instantiate(*original));
    }
  } catch (const engine::Error&) {
  }
  bundle->Unload(true);
  engine::FrameLoop::Step(0.02);
  return 0;
}

std::vector<std::string> MakeSeeds() {
  const auto seed = [](char kind, std::string text) { return kind + text; };
  return {
      seed(0,
           R"({"layer": "UI", "components": {"RectTransform": {"sizeDelta": [200, 40]}, "Image": {"color": "#ffd866"}},
                  "children": [{"name": "label", "position": [0, 8, 0], "components": {"Text": {"text": "Hello"}}},
                               {"name": "icon", "active": false, "scale": 2, "components": {"Button": {}}}]})"),
      seed(0, R"({"components": {"Animator": {}, "BoxCollider": {"size": [1, 2, 1]}},
                  "children": [{"name": "a", "components": {"Light": {"intensity": 2}}}]})"),
      seed(1, R"({"objects": [{"name": "Scene", "children": [{"name": "Ground"}]}, {"name": "Camera",
                  "components": {"Camera": {"fieldOfView": 50}}}]})"),
      seed(2, R"({"class": "ShakeCurve", "fields": {"strength": 0.4}})"),
  };
}
