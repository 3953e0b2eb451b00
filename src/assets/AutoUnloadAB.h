#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace pz::framework {

/// Releases one reference of a bundle when its object is destroyed.
class AutoUnloadAB : public engine::Component {
 public:
  static void Reflect(engine::Class<AutoUnloadAB>& type);

  std::string bundleName;
  /// Only a value that is set after waking counts.
  float delayTime = 0;

 private:
  void Awake() override { delayTime = 0; }
  void OnDestroy() override;
};

}  // namespace pz::framework
