/*
 * Maps layer names to numbers and masks through one table of 32 names, filled when it is first
 * asked for. NameToLayer does the searching, and both forms of GetMask build on it.
 */
#include "engine/scene/Layers.h"

#include <algorithm>
#include <array>

#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

struct LayerNames {
  LayerNames() {
    const Value& configured = Environment::Current().settings["layers"];
    if (configured.IsNull()) return;
    // A configured list replaces the built-in names as a whole; places beyond its end stay empty.
    names = {};
    for (int layer = 0; const Value& name : configured.AsList()) At(names, layer++) = name.AsText();
  }

  std::array<std::string, 32> names{"Default", "", "Ignore Raycast", "",     "",       "UI",
                                    "",        "", "scene",          "hero", "effect", "tirgger"};
};

}  // namespace

void Layers::Reflect(Class<Layers>& type) {
  type.Static("NameToLayer", &Layers::NameToLayer)
      .Static("LayerToName", &Layers::LayerToName)
      .Static("GetMask", [](const Rest& names) {
        int32_t mask = 0;
        for (const Value& name : names.values) mask |= GetMask({name.AsText()});
        return mask;
      });
}

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Singleton<LayerNames>().names;
  const auto found = std::ranges::find(names, name);
  // Unnamed layers are stored as empty strings, so an empty name must be refused here or it would
  // find the first of them. Of equal names the lowest number wins.
  return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Singleton<LayerNames>().names[static_cast<size_t>(layer)] : "";
}

int32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (const std::string_view name : names) {
    // With the built-in names, "hero" (9) and "effect" (10) give 512 + 1024 = 1536.
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

}  // namespace engine
