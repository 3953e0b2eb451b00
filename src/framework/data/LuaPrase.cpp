/*
 * Builds a tree of nodes from the text of a Lua table literal by scanning its characters, so no
 * Lua code runs. ReadInto loads a file into the shared luaContent, cuts off its start and hands
 * the rest to Prase, which checks the nesting once and lets PraseTable choose between a list of
 * numbers and keyed entries. PraseEntries calls PraseTable again for a nested table, so the tree
 * grows by recursion. Malformed text throws through Fail, and what was parsed before that stays in
 * the node.
 */
#include "framework/data/LuaPrase.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "framework/data/FileHelper.h"

namespace {

using engine::Fail;

bool IsSeparator(char c) { return LuaTablePrase::keyCodes.find(c) != std::string_view::npos; }
bool IsBlank(char c) { return c == ' '; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

/// The index of the brace that closes the one at `open`; quoted texts are passed over.
size_t MatchingBrace(std::string_view text, size_t open) {
  int64_t depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '"') {
      // Jumps to the closing quote, which the loop then steps over, so a brace inside a text does
      // not count: in {["a"] = "}"} the last brace is the match.
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return i;
    }
  }
  Fail("the Lua table \"{}\" does not close its brace", text.substr(open, 40));
}

/// How deep the braces nest, quoted texts aside, as MatchingBrace counts them.
int64_t Nesting(std::string_view text) {
  int64_t depth = 0;
  int64_t deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (text[i] == '{') {
      // For {{1}, {2}} the depth runs 1, 2, 1, 2, 1, 0, and 2 is returned.
      deepest = std::max(deepest, ++depth);
    } else if (text[i] == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

void LuaTablePrase::Reflect(engine::Class<LuaTablePrase>& type) {
  type.Field("name", &LuaTablePrase::name)
      .Field("Value", &LuaTablePrase::Value)
      .Field("Float_Value", &LuaTablePrase::Float_Value)
      .Field("numberlist", &LuaTablePrase::numberlist)
      .Method("Prase", &LuaTablePrase::Prase)
      .Method("GetTable", &LuaTablePrase::GetTable);
}

void LuaTablePrase::Prase(std::string_view text) {
  // Each level reads the text below it again: a limit keeps a deep text from costing its length times its depth.
  if (Nesting(text) > engine::Value::kMaxDepth) {
    Fail("the Lua table \"{}\" nests tables more than {} deep", text.substr(0, 40), engine::Value::kMaxDepth);
  }
  // Nothing empties the node first, so a second parse into it adds to numberlist.
  PraseTable(text);
}

void LuaTablePrase::PraseTable(std::string_view text) {
  engine::CheckStackRoom();
  if (text.size() < 2) {
    engine::Log::Info(std::string("a table needs its two braces") + "   [ " + std::string(text) + " ]");
    return;
  }
  // Tabs and line breaks are dropped; a text without any, as a large written-out table often is, is read in place
  // instead of being copied a character at a time into a string that grows its way up to the text's size.
  const auto dropped = [](char c) { return c == '\t' || c == '\r' || c == '\n'; };
  // The outer two characters are taken to be the braces without a look at them.
  std::string_view inner = text.substr(1, text.size() - 2);
  // Declared out here because inner may point into it, as do the views handed on to nested tables,
  // until this call returns.
  std::string kept;
  if (std::any_of(inner.begin(), inner.end(), dropped)) {
    kept.reserve(inner.size());
    std::remove_copy_if(inner.begin(), inner.end(), std::back_inserter(kept), dropped);
    inner = kept;
  }
  const size_t first = SkipBlanks(inner, 0);
  if (first == inner.size()) return;
  const char lead = inner[first];
  // The first character that is not blank decides for the whole table: {-1, 2} is a list, {["a"] =
  // 1} has entries, and {true} goes to PraseEntries, which throws for want of a bracket.
  const bool isNumber = (lead >= '0' && lead <= '9') || lead == '-' || lead == '+' || lead == '.';
  isNumber ? PraseNumbers(inner) : PraseEntries(inner);
}

void LuaTablePrase::AddNumber(const std::string& key, std::string_view number) {
  // The characters are checked first, so spellings such as inf or nan throw whatever ParseFloat
  // would make of them.
  const std::optional<float> value =
      number.find_first_not_of("0123456789+-.eE") == std::string_view::npos ? engine::ParseFloat(number) : std::nullopt;
  if (!value) Fail("\"{}\" is no number of a Lua table", number);
  const auto child = engine::New<LuaTablePrase>();
  child->Float_Value = *value;
  tables.Set(key, child);
}

void LuaTablePrase::PraseNumbers(std::string_view text) {
  std::string number;
  const auto end = [&] {
    if (number.empty()) return;
    AddNumber("", number);
    numberlist.push_back(tables.Get("")->Float_Value);
    number.clear();
  };
  for (const char c : text) {
    // Must come before the separator test, since keyCodes contains the blank too: a blank is
    // skipped and does not end a number.
    if (IsBlank(c)) continue;
    if (IsSeparator(c)) {
      end();
    } else {
      number += c;
    }
  }
  end();  // The end of the text ends the last number too.
}

void LuaTablePrase::PraseEntries(std::string_view text) {
  for (size_t at = SkipBlanks(text, 0); at < text.size(); at = SkipBlanks(text, at)) {
    if (text[at] != '[') Fail("a key of a Lua table is not bracketed at \"{}\"", text.substr(at, 40));
    const size_t close = text.find(']', at);
    if (close == std::string_view::npos) Fail("a key of a Lua table is not closed at \"{}\"", text.substr(at, 40));
    std::string key(text.substr(at + 1, close - at - 1));
    // ["name"] gives name and [3] gives 3, so a number and the same digits in quotes become the
    // same key.
    if (key.find('"') != std::string::npos && key.size() >= 2) key = key.substr(1, key.size() - 2);
    at = SkipBlanks(text, close + 1);
    if (at >= text.size() || text[at] != '=') Fail("the key \"{}\" of a Lua table has no \"=\"", key);
    at = SkipBlanks(text, at + 1);
    if (at < text.size() && text[at] == '"') {
      const size_t closing = text.find('"', at + 1);
      if (closing == std::string_view::npos) Fail("the text under \"{}\" of a Lua table is not closed", key);
      const auto child = engine::New<LuaTablePrase>();
      child->name = name + "_stringVa";
      child->Value = text.substr(at + 1, closing - at - 1);
      tables.Set(key, child);
      at = closing + 1;
    } else if (at < text.size() && text[at] == '{') {
      const size_t closing = MatchingBrace(text, at);
      const auto child = engine::New<LuaTablePrase>();
      child->name = name + "_" + key;
      // Prase is bypassed because the nesting is already checked. The child needs its name by now,
      // as its own children build theirs from it: "pos" under Root is Root_pos.
      child->PraseTable(text.substr(at, closing - at + 1));
      // Reached only once the nested table is parsed, so one that throws is not attached.
      tables.Set(key, child);
      at = closing + 1;
    } else {
      std::string number;
      // Stops at the comma without consuming it. With nothing before the comma the key gets no
      // entry.
      for (; at < text.size() && text[at] != ','; ++at) {
        if (!IsSeparator(text[at])) number += text[at];
      }
      if (!number.empty()) AddNumber(key, number);
    }
    at = SkipBlanks(text, at);
    // The comma may be missing after a text or a table; a doubled one fails the bracket check of
    // the next round.
    if (at < text.size() && text[at] == ',') ++at;
  }
}

void LuaPrase::Reflect(engine::Class<LuaPrase>& type) {
  type.StaticProperty("PraseLuaPath", &LuaPrase::PraseLuaPath)
      .StaticField("luaContent", &luaContent)
      .StaticField("luaTable", &luaTable)
      .Static("PraseLua", engine::Overload<const std::string&>(&LuaPrase::PraseLua))
      .Static("PraseLua", engine::Overload<const std::string&, const std::string&>(&LuaPrase::PraseLua))
      .Static("PraseLuaOutTable", &LuaPrase::PraseLuaOutTable)
      .Static("GetTable", &LuaPrase::GetTable);
}

std::string LuaPrase::PraseLuaPath() { return engine::Application::ReadOnlyFolder() + "/LuaScripts/"; }

bool LuaPrase::ReadInto(LuaTablePrase& node, const std::string& stem) {
  const std::string path = stem + ".lua";
  if (!pz::framework::FileHelper::CheckFile(path)) {
    engine::Log::Error(stem + ".lua 没有找到");
    return false;
  }
  luaContent = pz::framework::FileHelper::GetFileFrom(path, EncodingFormat::UTF8);
  // An empty file counts as found but leaves the node as it was, name included.
  if (luaContent.empty()) return true;
  // body is a view into luaContent, which must stay unchanged until Prase returns. The min keeps
  // substr in range for a file shorter than six bytes.
  const std::string_view body = std::string_view(luaContent).substr(std::min<size_t>(6, luaContent.size()));
  node.name = "Root";
  node.Prase(engine::Trim(body));
  return true;
}

void LuaPrase::PraseLua(const std::string& folder, const std::string& tableName) {
  const auto root = engine::New<LuaTablePrase>();
  root->name = "Root";
  // Assigned after the read: a missing file clears luaTable, while a parse that throws leaves the
  // former tree in place.
  luaTable = ReadInto(*root, folder + tableName) ? root : nullptr;
}

// Overwrites the shared luaContent as PraseLua does, but leaves luaTable alone.
void LuaPrase::PraseLuaOutTable(LuaTablePrase& node, const std::string& tableName) {
  ReadInto(node, PraseLuaPath() + tableName);
}
