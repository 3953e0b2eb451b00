#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "framework/util/HashMap.h"

namespace engine {
template <class T>
class Class;
}

/// A node of a table literal read from Lua source text without running it.
///
/// The grammar: a table is either a list of numbers, {1, 2.5, 3}, or entries of a bracketed key, "=", and a number, a
/// quoted text or a table, each followed by a comma: {["name"] = "Knight", [3] = 10, ["pos"] = {1, 2}}. Anything
/// else (true, nil, bare keys) throws.
class LuaTablePrase : public engine::Object {
 public:
  static void Reflect(engine::Class<LuaTablePrase>& type);

  /// Parses a table text, braces included, into this node. A text too short to hold the braces is written to the
  /// console and parsed as nothing. A text whose tables nest deeper than engine::Value::kMaxDepth throws at once.
  void Prase(std::string_view text);

  engine::Ref<LuaTablePrase> GetTable(const std::string& key) const { return tables.Get(key); }

  std::string name;
  HashMap<std::string, engine::Ref<LuaTablePrase>> tables;
  std::string Value;
  float Float_Value = 0;
  std::vector<float> numberlist;

  static constexpr std::string_view keyCodes = "[]{}\"= ,";

 private:
  /// Prase without the check of the nesting, which the outermost table has done for all of them.
  void PraseTable(std::string_view text);
  void PraseNumbers(std::string_view text);
  void PraseEntries(std::string_view text);
  void AddNumber(const std::string& key, std::string_view number);
};

/// Finds Lua files that return one table literal and reads them into nodes.
class LuaPrase {
 public:
  static void Reflect(engine::Class<LuaPrase>& type);

  /// The installed scripts' folder, ending in "/".
  static std::string PraseLuaPath();
  static void PraseLua(const std::string& tableName) { PraseLua(PraseLuaPath(), tableName); }
  /// Reads folder + table name + ".lua" into a new root; a missing file is written to the console and gives none.
  static void PraseLua(const std::string& folder, const std::string& tableName);
  /// Reads the installed table file into `node`, which becomes a root.
  static void PraseLuaOutTable(LuaTablePrase& node, const std::string& tableName);
  static engine::Ref<LuaTablePrase> GetTable() { return luaTable; }

  static inline std::string luaContent;
  static inline engine::Ref<LuaTablePrase> luaTable;

 private:
  /// Reads stem + ".lua".
  static bool ReadInto(LuaTablePrase& node, const std::string& stem);
};
