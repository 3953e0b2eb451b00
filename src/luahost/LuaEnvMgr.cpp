#include "luahost/LuaEnvMgr.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace pz::framework {

LuaEnvMgr& LuaEnvMgr::Inst() { return engine::Singleton<LuaEnvMgr>(); }

LuaEnvMgr::LuaEnvMgr() : state_(engine::New<engine::LuaState>()) {
  state_->AddLoader([](std::string& name) -> std::optional<std::string> {
    engine::Log::Info(" 准备加载 " + name);
    return std::nullopt;
  });
}

LuaEnvMgr::Table LuaEnvMgr::GetNewTable() const {
  const Table metatable = state_->NewTable();
  metatable->Set("__index", Golbal());
  Table table = state_->NewTable();
  table->SetMetatable(*metatable);
  return table;
}

void LuaEnvMgr::Require(const std::string& name, const Table& environment) const {
  // The name is an argument, not part of the chunk, so that a quote in it cannot run code.
  state_->Load("require(...)", "LuaScript", environment)->Call(name);
}

void LuaEnvMgr::Execute(std::string_view chunk, const Table& environment) const {
  state_->DoString(chunk, "LuaScript", environment);
}

}  // namespace pz::framework
