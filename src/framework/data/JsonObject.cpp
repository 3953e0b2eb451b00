/*
 * Reads the framework's JSON text into a tree of nodes and writes the tree back. Parse checks the
 * raw text, drops white space outside quotes and passes the rest to ParseJsonObject, which cuts it
 * into views and calls itself for objects within arrays. Each finished member enters the tree
 * through SetItem. ToJson walks the nodes with Write, telling each its place, since that decides
 * how an empty node is written.
 */
#include "framework/data/JsonObject.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

using engine::New;

std::string WithoutWhiteSpace(std::string_view text) {
  std::string kept;
  bool quoted = false;
  for (const char c : engine::Trim(text)) {
    if (c == '"') quoted = !quoted;
    if (quoted || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) kept += c;
  }
  return kept;
}

// An empty text must not reach substr, which throws when it starts past the end.
std::string_view WithoutEnds(std::string_view text) { return text.size() < 2 ? "" : text.substr(1, text.size() - 2); }

/// Splits at each `separator` outside quotes and brackets. Braces protect a comma, but not a colon.
std::vector<std::string_view> SplitOutside(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // An empty text gives no pieces rather than one empty piece, so "{}" has no members and "[]" no
  // elements.
  if (text.empty()) return pieces;
  bool quoted = false;
  int64_t brackets = 0;
  int64_t braces = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    brackets += (c == '[') - (c == ']');
    braces += (c == '{') - (c == '}');
    // Cut at commas, "a":"1","b":[{"c":"2"},{"d":"3"}] gives two pieces: the comma between the two
    // objects is met with brackets at 1 and stays.
    if (c == separator && brackets == 0 && (braces == 0 || separator == ':')) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

/// How deep objects and arrays nest, quoted texts aside, as SplitOutside counts quotes.
int64_t Nesting(std::string_view text) {
  bool quoted = false;
  int64_t depth = 0;
  int64_t deepest = 0;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
    if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

bool BeginsAnObject(std::string_view text) {
  if (text.starts_with('{')) return true;
  Log::LogError(text.empty() ? "Json格式错误, json字符串是空字符串" : "Json解析错误, Json需要包含在{ }里面");
  return false;
}

}  // namespace

void JsonObject::Reflect(engine::Class<JsonObject>& type) {
  type.Constructor<std::string_view>()
      .Field("Key", &JsonObject::Key)
      .Field("Value", &JsonObject::Value)
      .Field("mArray", &JsonObject::mArray)
      .Method("Parse", &JsonObject::Parse)
      .Method("ToJson", &JsonObject::ToJson)
      .Method("get_Item", &JsonObject::Item)
      .Method("set_Item", &JsonObject::SetItem)
      .Method("AddJsonObject", engine::Overload<const std::string&, JsonObject&>(&JsonObject::AddJsonObject))
      .Method("AddJsonObject", engine::Overload<const std::string&, std::string>(&JsonObject::AddJsonObject))
      .Method("AddArrayJsonObject", &JsonObject::AddArrayJsonObject)
      .Method("Clear", &JsonObject::Clear);
}

JsonObject::JsonObject(std::string_view text) {
  // Nodes are made without text all through this code; parsing that would log the empty-text error
  // each time.
  if (!text.empty()) Parse(text);
}

void JsonObject::Parse(std::string_view text) {
  if (!BeginsAnObject(text)) return;
  // Each level reads the text below it again: a limit keeps a deep text from costing its length times its depth.
  if (Nesting(text) > engine::Value::kMaxDepth) {
    Log::LogError(fmt::format("the JSON text nests deeper than {} levels and is not read", engine::Value::kMaxDepth));
    return;
  }
  // The stripped copy is a temporary that lives until this call returns. The views cut from it
  // need no more, because Key and Value take copies.
  ParseJsonObject(WithoutWhiteSpace(text));
}

void JsonObject::ParseJsonObject(std::string_view text) {
  engine::CheckStackRoom();
  for (const std::string_view member : SplitOutside(WithoutEnds(text), ',')) {
    const std::vector<std::string_view> parts = SplitOutside(member, ':');
    if (parts.empty()) continue;
    const std::string_view value = parts.size() > 1 ? parts[1] : "";
    const auto node = New<JsonObject>();
    if (value.starts_with('[')) {
      for (const std::string_view piece : SplitOutside(WithoutEnds(value), ',')) {
        // The element is added before its text is checked, so a piece that is no object still
        // holds its position: [{"a":"1"},5] gives two elements, the second one empty.
        JsonObject& element = *node->mArray.emplace_back(New<JsonObject>());
        if (BeginsAnObject(piece)) element.ParseJsonObject(piece);
      }
    } else {
      // The outer characters go unseen: "125" in quotes is stored as 125, but a bare 125 as 2.
      node->Value = WithoutEnds(value);
    }
    SetItem(std::string(WithoutEnds(parts[0])), *node);
  }
}

std::string JsonObject::ToJson() const {
  std::string text;
  Write(text, Place::Root);
  return text;
}

void JsonObject::Write(std::string& text, Place place) const {
  engine::CheckStackRoom();
  const std::string label = '"' + Key + "\":";
  const bool isEmpty = Value.empty() && jsonTree.Count() == 0 && mArray.empty();
  const size_t start = text.size();
  // A text wins over members. A node with nothing in it is written as "key":"" when a member, as
  // {} when an element, and not at all when it is the root.
  if (!Value.empty() || (isEmpty && place == Place::Member)) {
    text += label + '"' + Value + '"';
  } else if (jsonTree.Count() > 0 || (isEmpty && place == Place::Element)) {
    if (place == Place::Member) text += label;
    text += '{';
    for (const char* separator = ""; const std::string& name : jsonTree.GetKeys()) {
      text += std::exchange(separator, ",");
      Item(name)->Write(text, Place::Member);
    }
    text += '}';
  }
  if (mArray.empty()) return;
  // The length at entry shows whether this node has written anything yet; only then does a comma
  // go before its array.
  text += (text.size() > start ? "," : "") + label + '[';
  for (const char* separator = ""; const engine::Ref<JsonObject>& element : mArray) {
    text += std::exchange(separator, ",");
    element->Write(text, Place::Element);
  }
  text += ']';
}

void JsonObject::SetItem(const std::string& name, JsonObject& node) {
  // Write takes the label from Key, not from the dictionary, so both must carry the same name.
  node.Key = name;
  jsonTree.Set(name, node);
}

void JsonObject::AddJsonObject(const std::string& name, JsonObject& node) {
  Item(name) ? Log::LogError("Json中已经有这个节点了") : SetItem(name, node);
}

void JsonObject::AddJsonObject(const std::string& name, std::string value) {
  const auto leaf = New<JsonObject>();
  leaf->Value = std::move(value);
  AddJsonObject(name, *leaf);
}

void JsonObject::AddArrayJsonObject(const std::string& name, JsonObject& node) {
  if (!Item(name)) SetItem(name, *New<JsonObject>());
  Item(name)->mArray.emplace_back(node);
}

// Key and Value stay, so a node keeps its name in its parent.
void JsonObject::Clear() {
  jsonTree.Clear();
  mArray.clear();
}

}  // namespace pz::framework
