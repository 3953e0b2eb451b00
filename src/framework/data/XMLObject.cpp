/*
 * Reads and writes a small XML dialect in which two blanks separate attributes. XMLObject::Load
 * finds the root element and passes the trimmed text between its tags to XMLNode::Load, which cuts
 * it into child elements with ReadElements and their attribute text into pairs with
 * ReadAttributes. ToXml goes the other way and writes the spacing that these readers expect, so
 * the two sides must change together. Both loaders finish parsing before they attach anything, so
 * a failure leaves the object as it was. Nodes and properties are held twice, in a list that keeps
 * their order and in a pool for look-up by name.
 */
#include "framework/data/XMLObject.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

using engine::Fail;

struct Pair {
  std::string key;
  std::string value;
};

/// Pieces split at two blanks, each split at its first "="; a quoted value loses its quotes.
std::vector<Pair> ReadAttributes(std::string_view text) {
  std::vector<Pair> pairs;
  for (const std::string& piece : engine::Split(text, "  ")) {
    // A longer run of blanks, or blanks at either end, can leave pieces with nothing in them; they
    // are no error.
    if (engine::Trim(piece).empty()) continue;
    // The first "=" divides the pair, so a value may hold more of them: a = "x=y" gives the key a
    // and the value x=y.
    const size_t equals = piece.find('=');
    if (equals == std::string::npos) Fail("the XML attribute \"{}\" has no \"=\"", piece);
    std::string value = engine::Trim(std::string_view(piece).substr(equals + 1));
    // Drops the first and last character, taken to be the quotes: "ab" with its quotes has 4
    // characters and keeps the middle 2. Two quotes alone leave an empty value.
    value = value.size() > 2 ? value.substr(1, value.size() - 2) : "";
    pairs.push_back({engine::Trim(std::string_view(piece).substr(0, equals)), std::move(value)});
  }
  return pairs;
}

struct Element {
  std::string name;
  std::string attributes;
  std::string value;
};

/// The child elements of a content, up to the first closing tag of an element that is not open.
std::vector<Element> ReadElements(std::string_view text) {
  std::vector<Element> elements;
  enum class Scan { Between, Name, OpenTag, Value, ClosingName } scan = Scan::Between;
  Element element;
  std::string closing;
  size_t attributesStart = 0;
  size_t valueStart = 0;
  size_t closingStart = 0;
  bool hasAttributes = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool closes = c == '<' && i + 1 < text.size() && text[i + 1] == '/';
    // Tested ahead of the switch, so a closing tag ends whatever state the scan is in. While a
    // closing name is being read the test is off, or the name would start over.
    if (closes && scan != Scan::ClosingName) {
      scan = Scan::ClosingName;
      closing.clear();
      closingStart = i;
      continue;
    }
    switch (scan) {
      case Scan::Between:
        // Text between elements is passed over, such as the line breaks and indents that ToXml
        // writes.
        if (c == '<') scan = Scan::Name;
        break;
      case Scan::Name:
        if (c == ' ') {
          scan = Scan::OpenTag;
          attributesStart = i + 1;
        } else if (c == '>') {
          scan = Scan::Value;
          valueStart = i + 1;
          hasAttributes = false;
        } else if (c != '<' && c != '/') {
          element.name += c;
        }
        break;
      case Scan::OpenTag:
        if (c == '>') {
          element.attributes = text.substr(attributesStart, i - attributesStart);
          // Blanks alone count as no attributes. The failure itself waits until the closing tag
          // has been matched.
          hasAttributes = !engine::Trim(element.attributes).empty();
          scan = Scan::Value;
          valueStart = i + 1;
        }
        break;
      case Scan::Value:
        break;
      case Scan::ClosingName:
        if (c != '>') {
          if (c != '<' && c != '/') closing += c;
          break;
        }
        // A closing tag that does not match ends the reading without an error and drops the
        // element in progress. The second test covers a nameless closing tag, which would
        // otherwise equal the name of an element not yet begun.
        if (closing != element.name || element.name.empty()) return elements;
        // The value runs from just after the opening tag to the "<" of the closing tag: with
        // valueStart 12 and closingStart 14 it is the 2 characters at 12 and 13.
        element.value = text.substr(valueStart, closingStart - valueStart);
        if (!hasAttributes) Fail("the XML element \"{}\" has no attributes", element.name);
        // Reached, for example, when an element holds another of its own name: the inner closing
        // tag matches first, and the value then contains the inner opening tag.
        if (element.value.find_first_of("<>") != std::string::npos) {
          Fail("the value of the XML element \"{}\" holds \"<\" or \">\"", element.name);
        }
        elements.push_back(std::move(element));
        // The name is built up by appending, so the moved-from element must be made empty before
        // the next one starts.
        element = {};
        scan = Scan::Between;
        break;
    }
  }
  return elements;
}

}  // namespace

void XMLProperty::Reflect(engine::Class<XMLProperty>& type) {
  type.Constructor<std::string, std::string>().Field("Key", &XMLProperty::Key).Field("Value", &XMLProperty::Value);
}

void XMLNode::Reflect(engine::Class<XMLNode>& type) {
  type.Constructor<std::string, std::string>()
      .Field("Name", &XMLNode::Name)
      .Field("Value", &XMLNode::Value)
      .Field("Count", &XMLNode::Count)
      .ReadOnly()
      .Method("AddProperty", &XMLNode::AddProperty)
      .Method("GetProperty", &XMLNode::GetProperty)
      .Method("AddNode", &XMLNode::AddNode)
      .Method("GetNode", engine::Overload<const std::string&>(&XMLNode::GetNode))
      .Method("GetNode", engine::Overload<int32_t>(&XMLNode::GetNode))
      .Method("GetNodes", &XMLNode::GetNodes)
      .Method("GetPropertys", &XMLNode::GetPropertys)
      .Method("Load", &XMLNode::Load)
      .Method("ToXml", &XMLNode::ToXml);
}

void XMLNode::AddProperty(const std::string& key, const std::string& value) {
  const auto property = engine::New<XMLProperty>(key, value);
  // ToXml walks this list, so a key added twice is written twice, although GetProperty finds just
  // the later one.
  propertys.push_back(property);
  propertyPool.Set(key, property);
}

XMLNode& XMLNode::AddNode(const std::string& name, const std::string& value) {
  const auto node = engine::New<XMLNode>(name, value);
  nodes.push_back(node);
  // The look-up by index checks its bounds against Count, so Count has to follow the list whenever
  // it grows.
  Count = static_cast<int32_t>(nodes.size());
  if (Nodes* named = nodePool.Find(name)) {
    named->push_back(node);
  } else {
    nodePool.Set(name, {node});
  }
  return *node;
}

std::optional<XMLNode::Nodes> XMLNode::GetNode(const std::string& name) const {
  // A name never added gives no list at all rather than an empty one. A name that is found gives a
  // copy of the list, whose nodes are shared with this one.
  if (!nodePool.ContainsKey(name)) return std::nullopt;
  return nodePool.Get(name);
}

engine::Ref<XMLNode> XMLNode::GetNode(int32_t index) const {
  return index < 0 || index >= Count ? nullptr : nodes[index];
}

void XMLNode::Load(std::string_view text) {
  // A single "<" anywhere selects element reading. Empty text takes this branch and adds nothing.
  if (text.find('<') == std::string_view::npos) {
    for (const Pair& pair : ReadAttributes(text)) AddProperty(pair.key, pair.value);
    return;
  }
  // Children are collected here first, so a bad attribute in the third element does not leave the
  // first two attached.
  std::vector<std::pair<Element, std::vector<Pair>>> read;
  for (Element& element : ReadElements(text)) {
    std::vector<Pair> pairs = ReadAttributes(element.attributes);
    read.emplace_back(std::move(element), std::move(pairs));
  }
  for (const auto& [element, pairs] : read) {
    Log::LogInfo(" Key [" + element.name + "] Content [" + element.attributes + "] Value [" + element.value + " ]");
    XMLNode& node = AddNode(element.name, element.value);
    for (const Pair& pair : pairs) node.AddProperty(pair.key, pair.value);
  }
}

std::string XMLNode::ToXml() const {
  std::string xml = "<" + Name;
  for (const engine::Ref<XMLProperty>& property : propertys) {
    // The first of the two blanks ends the element name in ReadElements; the second stays in the
    // attribute text and is trimmed from the key.
    xml += "  " + property->Key + " = \"" + property->Value + "\"";
  }
  xml += ">";
  // A node with children writes them in place of its Value.
  if (nodes.empty()) {
    xml += Value;
  } else {
    xml += "\n";
    for (const engine::Ref<XMLNode>& node : nodes) xml += "  " + node->ToXml() + "\n";
  }
  return xml + "</" + Name + ">";
}

void XMLObject::Reflect(engine::Class<XMLObject>& type) {
  type.Field("Encoding", &XMLObject::Encoding)
      .Field("xmlHead", &XMLObject::xmlHead)
      .Static("GetEncodingStr", &XMLObject::GetEncodingStr)
      .Method("AddNode", &XMLObject::AddNode)
      .Method("GetNode", &XMLObject::GetNode)
      .Method("GetNodes", &XMLObject::GetNodes)
      .Method("Load", &XMLObject::Load)
      .Method("ToXml", &XMLObject::ToXml);
}

XMLObject::XMLObject()
    : xmlHead("<?xml version=\"1.0\" encoding=\"" + GetEncodingStr(static_cast<int32_t>(Encoding)) + "\"?>") {}

std::string XMLObject::GetEncodingStr(int32_t encoding) {
  switch (encoding) {
    case 1:
      return "ISO_-8859-1";
    case 2:
      return "GBK";
    case 3:
      return "UTF-16";
    // Covers 0 as well as numbers outside the enum.
    default:
      return "UTF-8";
  }
}

XMLNode& XMLObject::AddNode(const std::string& name, const std::string& value) {
  const auto node = engine::New<XMLNode>(name, value);
  nodes.push_back(node);
  nodePool.Set(name, node);
  return *node;
}

void XMLObject::Load(std::string_view text) {
  if (!engine::Trim(text).starts_with("<?")) Fail("the XML document has no header");
  enum class Reading { Nothing, Root, Closing } reading = Reading::Nothing;
  std::string root;
  std::string closing;
  bool rootRead = false;
  size_t tags = 0;
  size_t contentStart = std::string_view::npos;
  size_t contentEnd = std::string_view::npos;
  size_t closingStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') ++tags;
    // The header holds the first "<", so nothing counts until the second one, not even the
    // header's own ">".
    if (tags < 2) continue;  // The header.
    if (c == '<') {
      const bool closes = i + 1 < text.size() && text[i + 1] == '/';
      if (reading == Reading::Nothing && !closes && !rootRead) reading = Reading::Root;
      if (reading == Reading::Nothing && closes) {
        reading = Reading::Closing;
        closingStart = i;
      }
    } else if (c == '>') {
      if (reading == Reading::Root) {
        rootRead = true;
        contentStart = i + 1;
      } else if (reading == Reading::Closing && closing == root) {
        // Each match overwrites the last, so the final closing tag of that name wins. A child
        // named like the root therefore does not cut the content short.
        contentEnd = closingStart;
      }
      closing.clear();
      reading = Reading::Nothing;
    } else if (c != '/' && reading == Reading::Root) {
      // Collects everything up to ">", attributes included. A root with attributes therefore never
      // equals its closing name, and the document is refused below.
      root += c;
    } else if (c != '/' && reading == Reading::Closing) {
      closing += c;
    }
  }
  if (root.empty()) Fail("the XML document has no root element");
  // The second test catches a nameless closing tag ahead of the root: it equals the still empty
  // root name and sets an end that lies before the start.
  if (contentEnd == std::string_view::npos || contentEnd < contentStart) {
    Fail("the XML document does not close its root element \"{}\"", root);
  }
  const std::string content = engine::Trim(text.substr(contentStart, contentEnd - contentStart));
  Log::LogInfo(" Key [" + root + "] Content [" + content + "]");
  const auto node = engine::New<XMLNode>(root, "");
  // Runs before the node is attached, so an error in the content adds no root. Content without "<"
  // is read as attributes of the root.
  node->Load(content);
  nodes.push_back(node);
  nodePool.Set(root, node);
}

std::string XMLObject::ToXml() const {
  std::string xml = xmlHead + "\n";
  // Top elements follow each other with no break between them, while Load takes the first opening
  // tag as the one root.
  for (const engine::Ref<XMLNode>& node : nodes) xml += node->ToXml();
  return xml;
}

}  // namespace pz::framework
