#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class LuaState;
}

namespace pz::framework {

/// Calls the functions of the scripts' table `GameMain` in each phase of a frame. An error in one is logged and then
/// handed to `GameMain.luaExceptionError`.
class LuaUpdater : public engine::Component {
 public:
  static void Reflect(engine::Class<LuaUpdater>& type);

  void OnInit(engine::LuaState& state) { Restart(state); }
  /// Fetches the functions; later changes to the table are not seen. Without the table the old ones stay.
  void Restart(engine::LuaState& state);
  void OnDispose();

 private:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override { OnDispose(); }

  template <class... Args>
  void Call(const engine::Action<Args...>& function, Args... arguments);

  engine::Action<float, float> luaUpdate;
  engine::Action<float, float> luaLateUpdate;
  engine::Action<float> luaFixedUpdate;
  engine::Action<std::string, std::string> luaExceptionError;
};

}  // namespace pz::framework
