// Templates, scenes and data assets as a bundle brings them: JSON that names registered classes and sets their
// fields. The first byte picks the kind. A loaded template is also instantiated, which sets every field and wakes
// every component, and then destroyed within a frame of a client that has no devices.
#include "engine/base/Error.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/Client.h"
#include "fuzz/Seeds.h"

namespace {

constexpr std::string_view kPaths[] = {"ui/Panel.prefab", "scenes/Field.scene.json", "data/Shake.data.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  StartClient("template");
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
