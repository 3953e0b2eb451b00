#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class AssetLoad;

/// One animation of a model file as the file holds it, already in the engine's axes: what a kind above needs to play
/// it on the template the file makes.
struct ModelAnimation {
  enum class Target { Position, Rotation, Scale };

  struct Channel {
    /// From the template's root down to the node, as the template names them.
    std::string path;
    Target target = Target::Position;
    /// "LINEAR", "STEP" or "CUBICSPLINE".
    std::string interpolation;
    std::vector<float> times;
    /// Three to a key for positions and scales, four for rotations; for a spline each key holds its in-tangent, its
    /// value and its out-tangent, in that order.
    std::vector<float> values;
  };

  std::string name;
  std::vector<Channel> channels;
};

/// Lets content hold glTF 2.0 models, ".gltf" or ".glb", which become templates with their meshes, materials and
/// images as further assets.
void AddModelAssetKinds();

/// Makes the template of a model file, as those kinds do, and adds the file's animations to `animations`: for a kind
/// above that plays them, so that the file is read once.
Ref<Object> CreateModelAsset(AssetLoad& load, std::vector<ModelAnimation>& animations);

}  // namespace engine
