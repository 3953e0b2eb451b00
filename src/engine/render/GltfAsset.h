#pragma once

#include "engine/base/Object.h"

namespace engine {

class AssetLoad;

/// Lets content hold glTF 2.0 models, ".gltf" or ".glb", which become templates with their meshes, materials and
/// images as further assets.
void AddModelAssetKinds();

/// Makes the template of a model file, as those kinds do: for a kind above that reads more of the same file.
Ref<Object> CreateModelAsset(AssetLoad& load);

}  // namespace engine
