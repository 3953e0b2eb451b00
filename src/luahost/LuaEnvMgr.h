#pragma once

#include <string>

#include "engine/lua/LuaState.h"

namespace pz::framework {

/// A second Lua state, apart from the game's, that runs chunks in sandbox environments. It loads no script files.
class LuaEnvMgr {
 public:
  using Table = engine::Ref<engine::LuaTable>;

  static LuaEnvMgr& Inst();

  LuaEnvMgr();

  Table Golbal() const { return state_->Globals(); }
  Table GetTable(const std::string& name) const { return Golbal()->Get<Table>(name); }
  /// A new environment that reads through to the globals.
  Table GetNewTable() const;

  void Require(const std::string& name, const Table& environment = nullptr) const;
  void Execute(std::string_view chunk, const Table& environment = nullptr) const;

 private:
  engine::Ref<engine::LuaState> state_;
};

}  // namespace pz::framework
