#pragma once

#include "engine/scene/Component.h"

namespace pz::framework {

/// Lets a script tick itself on a scene object, at most once per frame, at an interval of unscaled time.
class LuaGameObjectUpdater : public engine::Component {
 public:
  static void Reflect(engine::Class<LuaGameObjectUpdater>& type);

  /// `update` gets the frame time and the unscaled frame time.
  void RegistLuaUpdate(engine::Action<float, float> update, float interval);

 private:
  void Update() override;
  void OnDestroy() override { luaUpdate = nullptr; }

  engine::Action<float, float> luaUpdate;
  float intervalTime = 0;
  float totalTime = 0;
};

}  // namespace pz::framework
