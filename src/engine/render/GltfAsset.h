#pragma once

namespace engine {

/// Lets content hold glTF 2.0 models, ".gltf" or ".glb", which become templates with their meshes, materials and
/// images as further assets.
void AddModelAssetKinds();

}  // namespace engine
