#pragma once

namespace engine {

/// Lets content hold images, shaders, materials and glTF models.
void AddRenderAssetKinds();

}  // namespace engine
