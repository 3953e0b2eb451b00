#pragma once

#include "engine/scene/Asset.h"

namespace engine {

/// The base of assets that are nothing but registered fields. A ".data.json" file names the class and sets them, so a
/// new one needs no loader.
class DataAsset : public Asset {
 public:
  /// The file's fields have been set. Throwing fails the load.
  virtual void OnLoaded() {}
};

}  // namespace engine
