#pragma once

#include <map>
#include <string>

#include "engine/lua/LuaState.h"

namespace engine {
template <class T>
class Class;
}

namespace vesk {

/// Loads the battle's Lua data modules once each, and reaches the scripts' data managers.
class LuaTableLoader : public engine::Object {
 public:
  static void Reflect(engine::Class<LuaTableLoader>& type);
  /// Reads the managers' globals when it is first made.
  static LuaTableLoader& Inst();

  /// `name = require 'path'`, where name is the path's last part; the table stays cached under the path.
  engine::Ref<engine::LuaTable> LoadTable(const std::string& path);
  int getCurStage();
  engine::Ref<engine::LuaTable> getCfgByName(const std::string& name);

  engine::Ref<engine::LuaTable> UserDataManager;
  engine::Ref<engine::LuaTable> ConfigManager;
  engine::Ref<engine::LuaTable> BattleUIConfig;
  std::map<std::string, engine::Ref<engine::LuaTable>> tablePool;

 private:
  void ReadManagers();
};

}  // namespace vesk
