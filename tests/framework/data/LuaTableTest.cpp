/*
 * Tests the reader of Lua table text and the language tables. Prase turns a text into a tree of
 * nodes that GetTable walks by key, and LuaPrase feeds it from script files; whatever the reader
 * cannot take must end in an engine error. The language tests share the LanguageController
 * singleton: Init loads the table file of a mode, GetString looks texts up and writes gaps back to
 * that file, and setting LanMode tells the listeners.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/FileHelper.h"
#include "framework/data/LanguageController.h"
#include "framework/data/LuaPrase.h"
#include "framework/data/Mangled.h"
#include "framework/events/EventHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::New;
using testing::ElementsAre;
using testing::HasSubstr;
using LuaTable = test::ClientTest;
using Language = test::ClientTest;

TEST_F(LuaTable, ReadsNumbersTextsAndTablesAlsoWithoutATrailingComma) {
  const auto root = New<LuaTablePrase>();
  root->name = "Root";
  // The text mixes tabs, line ends and spaces, and puts a comma and an equals sign inside a
  // string, where they must not split anything. The number key 4 is looked up as the text "4".
  root->Prase("{\t[\"hp\"] = 10,\r\n [\"name\"] = \"Sir, = Knight\", [\"pos\"] = {1, 2, 3,},\n [4] = -2.5 }");
  EXPECT_EQ(root->GetTable("hp")->Float_Value, 10);
  EXPECT_EQ(root->GetTable("hp")->name, "");
  EXPECT_EQ(root->GetTable("name")->Value, "Sir, = Knight");
  // Text nodes share the name of their parent plus "_stringVa", tables take their key instead, as
  // in "Root_pos", and number nodes stay unnamed.
  EXPECT_EQ(root->GetTable("name")->name, "Root_stringVa");
  EXPECT_EQ(root->GetTable("pos")->name, "Root_pos");
  EXPECT_THAT(root->GetTable("pos")->numberlist, ElementsAre(1, 2, 3));
  EXPECT_EQ(root->GetTable("4")->Float_Value, -2.5f);

  const std::pair<const char*, std::vector<float>> lists[] = {
      {"{1, 2, 3}", {1, 2, 3}},          {"{ 7 }", {7}}, {"{-1,0.5,}", {-1, 0.5f}},
      {"{1e-05, -2E2}", {1e-05f, -200}}, {"{}", {}},     {"{ }", {}}};
  for (const auto& [text, numbers] : lists) {
    LuaTablePrase list;
    list.Prase(text);
    EXPECT_EQ(list.numberlist, numbers) << text;
    // Besides numberlist, a bare list leaves one node that holds its last number, 3 for {1, 2, 3}.
    // An empty list has no such node, so the lookup is skipped.
    EXPECT_EQ(numbers.empty() ? 0 : list.GetTable("")->Float_Value, numbers.empty() ? 0 : numbers.back()) << text;
  }
}

TEST_F(LuaTable, RefusesWhatIsOutsideItsGrammar) {
  // Each text breaks one rule and is paired with a part of the message it must cause. "inf" and
  // "nan" are refused although common number readers accept them.
  const std::pair<const char*, const char*> cases[] = {
      {"{[\"a\"] = true,}", "\"true\" is no number"},
      {"{a = 1,}", "is not bracketed"},
      {"{[\"a\"] 1,}", "has no \"=\""},
      {"{[\"a\" = 1,}", "is not closed"},
      {"{[\"a\"] = \"open,}", "is not closed"},
      {"{[\"a\"] = {1, 2,}", "does not close its brace"},
      {"{1, x}", "\"x\" is no number"},
      {"{1, inf,}", "\"inf\" is no number"},
      {"{[\"a\"] = nan,}", "\"nan\" is no number"},
  };
  for (const auto& [text, expected] : cases) {
    LuaTablePrase node;
    EXPECT_THAT(test::ErrorOf([&] { node.Prase(text); }), HasSubstr(expected)) << text;
  }
  // Deep tables are read up to the limit and refused at once beyond it, closed or not.
  const auto nested = [](int depth, bool closed) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{[1] = ";
    text += "\"core\"";
    for (int i = 0; closed && i < depth; ++i) text += ",}";
    return text;
  };
  LuaTablePrase node;
  node.Prase(nested(200, true));
  const LuaTablePrase* inner = &node;
  // The root is the first table, so 199 steps down lead to the 200th, which holds the text itself.
  for (int i = 1; i < 200; ++i) inner = inner->GetTable("1").Get();
  EXPECT_EQ(inner->GetTable("1")->Value, "core");
  for (const bool closed : {true, false}) {
    EXPECT_THAT(test::ErrorOf([&] { LuaTablePrase().Prase(nested(200000, closed)); }),
                HasSubstr("nests tables more than 200 deep"));
  }
  // A lone closing brace is logged rather than refused.
  node.Prase("}");
  EXPECT_EQ(Logged("   [ } ]"), 1);

  const std::string text = R"({["a"] = 1, ["b"] = "two", ["c"] = {3, 4}, ["d"] = {["e"] = "f",},})";
  // Seed 3, 6 changed bytes in each copy and 300 copies, after all the prefixes.
  std::vector<std::string> inputs = test::Mangled(text, 3, 6, 300);
  for (const std::string& input : inputs) {
    try {
      // Reading may succeed or throw engine::Error; an exception of another type escapes the catch
      // and fails the test.
      LuaTablePrase().Prase(input);
    } catch (const engine::Error&) {
    }
  }
}

TEST_F(LuaTable, LoadsFilesThatReturnATable) {
  data.Write("LuaScripts/Config.lua", "return {\n  [\"speed\"] = 4,\n  [\"names\"] = {[1] = \"a\", [2] = \"b\"}\n}\n");
  data.Write("LuaScripts/Empty.lua", "");
  // A missing file also drops the table read before it and logs an error, while an empty file
  // still gives a table. PraseLuaOutTable fills the node it is handed and names it "Root" too.
  Lua(R"(
    local LuaPrase, LuaTablePrase = Host.LuaPrase, Host.LuaTablePrase
    LuaPrase.PraseLua("Config")
    local root = LuaPrase.GetTable()
    assert(root.name == "Root" and root:GetTable("speed").Float_Value == 4)
    assert(root:GetTable("names"):GetTable("2").Value == "b" and root:GetTable("names").name == "Root_names")
    LuaPrase.PraseLua("Missing")
    assert(LuaPrase.GetTable() == nil)
    LuaPrase.PraseLua("Empty")
    assert(LuaPrase.GetTable() ~= nil and LuaPrase.luaContent == "")
    local into = LuaTablePrase()
    LuaPrase.PraseLuaOutTable(into, "Config")
    assert(into.name == "Root" and into:GetTable("speed") ~= nil))");
  EXPECT_EQ(TakeError("LuaScripts/Missing.lua 没有找到"), 1);
}

TEST_F(Language, CollectsMissingTextsInItsTableFile) {
  LanguageController& language = LanguageController::Inst();
  // In the Chinese mode the key itself is the text, so no table file is needed and none appears.
  EXPECT_EQ(language.GetString("你好"), "你好");
  EXPECT_FALSE(FileHelper::CheckFile(LanguageController::TablePath(LanguageMode::English)));

  language.Init(LanguageMode::English);
  EXPECT_EQ(data.Read("Project/Resources/Language/language_English.txt"), "");
  // Entries are split by "|" and a line break, key and text by a comma. The second key has no text
  // yet.
  data.Write("Project/Resources/Language/language_English.txt", "你好,Hello|\n再见,");
  language.Init(LanguageMode::English);
  EXPECT_EQ(language.GetString("你好"), "Hello");
  // The first request reports the gap and stores "Null" for the key, in memory and in the file, so
  // the second one finds that word.
  EXPECT_EQ(language.GetString("再见"), "没有这个字段");
  EXPECT_EQ(language.GetString("再见"), "Null");
  EXPECT_EQ(data.Read("Project/Resources/Language/language_English.txt"), "你好,Hello|\n再见,Null");
  EXPECT_EQ(language.lastMode, LanguageMode::Chinese) << "Init announces nothing";
}

TEST_F(Language, AnnouncesOnlyAChangeOfMode) {
  // Choosing the current mode again, Chinese at first and English at the end, tells nobody. The
  // one real change reaches the handler before the event listener, which makes two entries.
  Lua(R"(
    heard = {}
    Host.pz.framework.EventCenter.AddEventListener("languageChange", function(_, mode) heard[#heard + 1] = mode end)
    local language, LanguageMode = Host.LanguageController.Inst, Host.LanguageMode
    language.ChangeCallBackHandler:Add(function(mode) heard[#heard + 1] = "handler" .. mode end)
    language.LanMode = LanguageMode.Chinese
    language.LanMode = LanguageMode.English
    language.LanMode = LanguageMode.English
    assert(#heard == 2 and heard[1] == "handler1" and heard[2] == 1.0, #heard))");
  EXPECT_EQ(Logged("发送语言改变的事件English"), 1);
}

TEST_F(Language, AnItemListensWhileEnabled) {
  engine::SceneObject& label = engine::SceneObject::Create("Label");
  LanguageItem& item = label.AddComponent<LanguageItem>();
  EXPECT_EQ(Logged(" 语言item 下组件中没有找到 Text组件"), 1);
  // The item subscribes even though it found no text component to fill.
  EXPECT_FALSE(LanguageController::Inst().ChangeCallBackHandler.IsEmpty());
  item.SetEnabled(false);
  EXPECT_TRUE(LanguageController::Inst().ChangeCallBackHandler.IsEmpty());
}

TEST_F(Language, AnUnwritableTableIsLoggedAndTheTextStillMissing) {
  LanguageController& language = LanguageController::Inst();
  language.Init(LanguageMode::English);
  language.languagePath = data / "Project";  // a folder: it cannot be written as a file
  // Storing the gap fails here, but the failure ends up in the log and not with the caller.
  EXPECT_EQ(language.GetString("x"), "没有这个字段");
  EXPECT_EQ(TakeError(""), 1);
}

}  // namespace
}  // namespace pz::framework
