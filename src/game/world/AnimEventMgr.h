#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace vesk {

/// Relays the events of a scene's camera animation: `ScreenBlack`, and `AnimOver`, which then deactivates the object.
class AnimEventMgr : public engine::Component {
 public:
  static void Reflect(engine::Class<AnimEventMgr>& type);

  void ScreenBlack();
  void AnimOver();

  engine::Action<> screenBlack;
  engine::Action<> animOver;
};

}  // namespace vesk
