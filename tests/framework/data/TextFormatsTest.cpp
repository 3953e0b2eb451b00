/*
 * Sends texts through a JSON-like tree and a table of comma pairs and compares what they write
 * back. The expected strings record how these parsers read odd input, which differs from standard
 * JSON. Problems show up as logged errors: TakeError counts those that contain a fragment and
 * takes them away, so a count covers what was logged since the last one. Deep, damaged and
 * self-containing trees check that the work ends in a result or an error.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "framework/data/JsonObject.h"
#include "framework/data/KeyValueObject.h"
#include "framework/data/Mangled.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::New;
using JsonTree = test::ClientTest;
using KeyValueText = test::ClientTest;

TEST_F(JsonTree, ReadsItsOwnGrammar) {
  // An unquoted value loses its first and last character: 100 is read as "0", true as "ru" and 1
  // as nothing. A repeated key keeps its first place but takes the last value. An empty array, or
  // an empty object at the top, is written as an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"{ \"b\" : \"1\",\r\n\t\"a\":\"x, y: [z} \" }\n", R"({"b":"1","a":"x, y: [z} "})"},
      {R"({"one":1,"hundred":100,"flag":true})", R"({"one":"","hundred":"0","flag":"ru"})"},
      {R"({"a":"1","b":"2","a":"3"})", R"({"a":"3","b":"2"})"},
      {R"({"rows":[{"x":"1","in":[{"y":"2"}]},{}],"z":"3"})", R"({"rows":[{"x":"1","in":[{"y":"2"}]},{}],"z":"3"})"},
      {R"({"a":,"b",,"c":"1":"2","d":[]})", R"({"a":"","b":"","c":"1","d":""})"},
      {"{}", ""},
      {"{", ""},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(New<JsonObject>(text)->ToJson(), written) << text;
}

TEST_F(JsonTree, LogsWhatIsNoObjectAndKeepsWhatItHas) {
  const auto tree = New<JsonObject>(R"({"texts":["a","b"]})");
  // Both array elements are bare strings, so each logs once and stays behind as an empty object.
  EXPECT_EQ(TakeError("Json需要包含在{ }里面"), 2);
  tree->Parse(R"( {"a":"1"})");
  EXPECT_EQ(TakeError("Json需要包含在{ }里面"), 1);
  tree->Parse("");
  EXPECT_EQ(TakeError("json字符串是空字符串"), 1);
  // Neither failed Parse touched the tree that the constructor had built.
  EXPECT_EQ(tree->ToJson(), R"({"texts":[{},{}]})");
}

TEST_F(JsonTree, IsBuiltByScripts) {
  EXPECT_EQ(Lua<std::string>(R"(
    local JsonObject = Host.pz.framework.JsonObject
    local tree = JsonObject()
    tree:AddJsonObject("name", "first")
    tree:AddJsonObject("name", "second")
    tree:AddJsonObject("inner", JsonObject('{"a":"1"}'))
    tree:AddArrayJsonObject("rows", JsonObject('{"b":"2"}'))
    assert(tree:get_Item("inner").Key == "inner" and tree:get_Item("absent") == nil)
    return tree:ToJson())"),
            R"({"name":"first","inner":{"a":"1"},"rows":[{"b":"2"}]})");
  // Adding a name twice keeps the first value and logs, unlike parsing, where the last value wins.
  EXPECT_EQ(TakeError("Json中已经有这个节点了"), 1);
}

TEST_F(JsonTree, DeepCutOffAndBinaryTextGiveATreeOrAClearError) {
  // Within the limit a deep tree is read; beyond it, at once, nothing. An unclosed text counts the same.
  const auto nested = [](int depth, bool closed) {
    std::string text;
    // Depth 100 makes 100 objects and 99 arrays, which is 199 levels and just within the limit of
    // 200.
    for (int i = 1; i < depth; ++i) text += R"({"a":[)";
    text += R"({"a":"x"})";
    for (int i = 1; closed && i < depth; ++i) text += "]}";
    return text;
  };
  // An object and its array are two levels.
  EXPECT_EQ(New<JsonObject>(nested(100, true))->ToJson(), nested(100, true));
  for (const bool closed : {true, false}) {
    EXPECT_EQ(New<JsonObject>(nested(200000, closed))->ToJson(), "") << closed;
    EXPECT_EQ(TakeError("nests deeper than 200 levels"), 1);
  }
  const std::string text = R"({"a":"1","b":[{"c":"2"},{"d":[{}]}],"e":"x"})";
  std::vector<std::string> inputs = test::Mangled(text, 5, 6, 300);
  // Nothing is compared here; the loop passes as long as neither reading nor writing throws or
  // crashes.
  for (const std::string& input : inputs) {
    const auto tree = New<JsonObject>();
    tree->Parse(input);
    tree->ToJson();
  }
  // How many errors are logged depends on the damage, so they are taken without checking the
  // count.
  TakeError("Json");
}

TEST_F(JsonTree, ATreeThatHoldsItselfFailsToWrite) {
  const auto tree = New<JsonObject>();
  tree->SetItem("self", *tree);
  EXPECT_NE(test::ErrorOf([&] { tree->ToJson(); }), "");
  // Undoes the ring that the tree forms with itself.
  tree->Clear();
}

TEST_F(KeyValueText, KeepsPiecesWithOneCommaInTheOrderOfTheirKeys) {
  const auto table = New<KeyValueObject>();
  table->Load(std::nullopt);
  EXPECT_EQ(table->ToString(), "");
  // Only "b,1", " a ," and "b,2" have exactly one comma. The second b replaces the value but not
  // the place, and the spaces around a stay part of its key.
  table->Load("b,1||plain|x,y,z| a ,|b,2");
  EXPECT_EQ(table->Item("x"), std::nullopt);
  EXPECT_EQ(table->ToString(), "b,2|\n a ,");
  EXPECT_EQ(table->outPutData, "b,2|\n a ,");
}

TEST_F(KeyValueText, ALargeTableKeepsTheFirstPlaceAndTheLastValueOfEachKey) {
  std::string text;
  // These two model the expected table while the text is built: order lists a key at its first
  // good piece, values holds the latest value.
  std::vector<std::string> order;
  std::map<std::string, std::string> values;
  for (int i = 0; i < 5000; ++i) {
    // Every seventh piece is bad; keys come back soon after and long after.
    const std::string key = "key " + std::to_string(i % 3 == 0 ? i / 3 : i);
    const std::string value = "value " + std::to_string(i);
    text += i % 7 == 0 ? key + "," + value + ",x|" : key + "," + value + "|";
    if (i % 7 == 0) continue;
    if (values.emplace(key, value).second) {
      order.push_back(key);
    } else {
      values[key] = value;
    }
  }
  std::vector<std::string> pairs;
  for (const std::string& key : order) pairs.push_back(key + "," + values[key]);
  const auto table = New<KeyValueObject>();
  table->Load(text);
  EXPECT_EQ(table->ToString(), engine::Join(pairs, "|\n"));
  // Key 2 is written at i = 2 and again at i = 6, as 6 / 3 = 2. Key 0 comes only from i = 0, a bad
  // piece, so it is absent.
  EXPECT_EQ(table->Item("key 2"), "value 6");
  EXPECT_EQ(table->Item("key 0"), std::nullopt);
}

}  // namespace
}  // namespace pz::framework
