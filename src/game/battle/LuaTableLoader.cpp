/*
 * Bridges the battle code to the Lua scripts through the state owned by the Lua host. Creating the
 * single instance picks up three global tables; LoadTable then runs a small require chunk for each
 * new path and keeps the table it finds, and the getters call into the managers picked up at the
 * start.
 */
#include "game/battle/LuaTableLoader.h"

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "luahost/LuaManager.h"

namespace vesk {
namespace {

// Fails without a state, whereas ReadManagers returns quietly. The reference points into the
// host's environment and does not keep it alive.
engine::LuaState& HostState() {
  const auto host = pz::framework::LuaManager::Existing();
  if (!host || !host->GetLuaEnv()) engine::Fail("the Lua host has no state");
  return *host->GetLuaEnv();
}

// The text becomes a Lua variable name, so it must be non-empty, consist of ASCII letters, digits
// and underscores, and not begin with a digit.
bool IsName(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (const char c : text) {
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

void LuaTableLoader::Reflect(engine::Class<LuaTableLoader>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &LuaTableLoader::Inst)
      .Field("UserDataManager", &LuaTableLoader::UserDataManager)
      .Field("ConfigManager", &LuaTableLoader::ConfigManager)
      .Field("BattleUIConfig", &LuaTableLoader::BattleUIConfig)
      .Method("LoadTable", &LuaTableLoader::LoadTable)
      .Method("getCurStage", &LuaTableLoader::getCurStage)
      .Method("getCfgByName", &LuaTableLoader::getCfgByName);
}

LuaTableLoader& LuaTableLoader::Inst() { return engine::Singleton<LuaTableLoader, &LuaTableLoader::ReadManagers>(); }

// Runs as the instance is created, so the host and the three globals should exist before the first
// Inst(). Without a host the tables stay null, and the getters fail when called.
void LuaTableLoader::ReadManagers() {
  const auto host = pz::framework::LuaManager::Existing();
  if (!host || !host->GetLuaEnv()) return;
  const engine::Ref<engine::LuaTable> globals = host->GetLuaEnv()->Globals();
  UserDataManager = globals->Get<engine::Ref<engine::LuaTable>>("UserDataManager");
  ConfigManager = globals->Get<engine::Ref<engine::LuaTable>>("ConfigManager");
  BattleUIConfig = globals->Get<engine::Ref<engine::LuaTable>>("BattleUIConfig");
}

engine::Ref<engine::LuaTable> LuaTableLoader::LoadTable(const std::string& path) {
  if (const auto cached = tablePool.find(path); cached != tablePool.end()) return cached->second;
  // Without a dot, rfind gives npos, and npos + 1 is 0, so the whole path is the name;
  // "battle.role" gives "role".
  const std::string name = path.substr(path.rfind('.') + 1);
  // The path goes into the chunk's text, so it may hold nothing that would make it other code.
  if (!IsName(name) || path.find_first_of("'\\\n\r") != std::string::npos) {
    engine::Fail("'{}' is not a module path", path);
  }
  engine::LuaState& state = HostState();
  // The chunk assigns a global named after the last part. Paths that share that part overwrite
  // each other's global, but the pool keeps each table under its full path.
  state.DoString(name + " = require '" + path + "'", "chunk");
  auto table = state.Globals()->Get<engine::Ref<engine::LuaTable>>(name);
  tablePool[path] = table;
  return table;
}

int LuaTableLoader::getCurStage() {
  if (!UserDataManager) engine::Fail("the script data manager 'UserDataManager' is missing");
  return UserDataManager->CallMethod<int>("getCurStage");
}

engine::Ref<engine::LuaTable> LuaTableLoader::getCfgByName(const std::string& name) {
  if (!ConfigManager) engine::Fail("the script data manager 'ConfigManager' is missing");
  return ConfigManager->CallMethod<engine::Ref<engine::LuaTable>>("getCurStage", name);
}

}  // namespace vesk
