#pragma once

#include <optional>
#include <string>

#include "engine/lua/LuaState.h"
#include "framework/util/ComponentSingleton.h"

namespace pz::framework {

class LuaUpdater;

/// Owns the game's Lua state: starts the scripts, keeps the state in order, and tells them of focus and quit.
class LuaManager : public ComponentSingleton<LuaManager> {
 public:
  static void Reflect(engine::Class<LuaManager>& type);

  static constexpr const char* luaScriptsFolder = "LuaScripts";
  static constexpr const char* commonMainScriptName = "Main";
  static constexpr int luaGCFrameStep = 7200;

  /// The source of module `a.b` from "LuaScripts/a/b.lua"; the name becomes "a/b".
  static std::optional<std::string> CustomLoader(std::string& name);

  void Init() override { InitLuaEnv(); }
  /// A failure, such as being called by a script, is logged and leaves the state as it is.
  void Dispose() override;

  /// Runs the entry module and binds the per-frame functions. A failure of the module is logged.
  void OnInit();
  bool HasGameStart() const { return hasGameStart_; }
  /// None after Dispose.
  engine::Ref<engine::LuaState> GetLuaEnv() const { return luaEnv; }

  void LoadScript(const std::string& name);
  /// Runs a chunk and logs its failure.
  void SafeDoString(std::string_view chunk);
  void LuaFullGc();

 private:
  void InitLuaEnv();

  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  engine::Ref<engine::LuaState> luaEnv;
  engine::Handle<LuaUpdater> luaUpdater;
  bool hasGameStart_ = false;
};

}  // namespace pz::framework
