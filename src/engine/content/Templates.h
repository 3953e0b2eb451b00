#pragma once

#include <string_view>

#include "engine/content/AssetKind.h"

namespace engine {

// The loaders of templates and scenes; docs/content-formats.md has the format. Internal to the content layer.

inline constexpr char kSceneSuffix[] = ".scene.json";

bool IsSceneFile(std::string_view path);

Ref<Object> CreateTemplateAsset(AssetLoad& load);
/// A template whose inactive root holds the scene's roots.
Ref<Object> CreateSceneAsset(AssetLoad& load);

}  // namespace engine
