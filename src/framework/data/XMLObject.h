#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "framework/util/HashMap.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

enum class XMLEncoding { UTF_8 = 0, ISO_8859_1 = 1, GBK = 2, UTF_16 = 3 };

class XMLProperty : public engine::Object {
 public:
  static void Reflect(engine::Class<XMLProperty>& type);

  XMLProperty(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}

  const std::string Key;
  const std::string Value;
};

/// An element of the framework's own two-level XML: attributes, a text value, and child elements that carry
/// attributes and a value but no children of their own. Nothing is escaped, so a value holds no "<" or ">" and no
/// two blanks in a row.
class XMLNode : public engine::Object {
 public:
  using Nodes = std::vector<engine::Ref<XMLNode>>;

  static void Reflect(engine::Class<XMLNode>& type);

  XMLNode(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}

  /// A later property of the same key wins the look-up; both stay listed.
  void AddProperty(const std::string& key, const std::string& value);
  engine::Ref<XMLProperty> GetProperty(const std::string& key) const { return propertyPool.Get(key); }
  XMLNode& AddNode(const std::string& name, const std::string& value);
  /// The children of that name, or none.
  std::optional<Nodes> GetNode(const std::string& name) const;
  /// None outside 0 to Count - 1.
  engine::Ref<XMLNode> GetNode(int32_t index) const;
  const Nodes& GetNodes() const { return nodes; }
  const std::vector<engine::Ref<XMLProperty>>& GetPropertys() const { return propertys; }

  /// Reads an element's content: attribute text when it holds no "<", else a list of child elements. Reading stops
  /// at a closing tag of an element that is not open. Text outside the written form throws, and adds nothing.
  void Load(std::string_view text);
  std::string ToXml() const;

  const std::string Name;
  const std::string Value;
  int32_t Count = 0;

 private:
  std::vector<engine::Ref<XMLProperty>> propertys;
  HashMap<std::string, engine::Ref<XMLProperty>> propertyPool;
  Nodes nodes;
  HashMap<std::string, Nodes> nodePool;
};

/// A document: a header line and top elements.
class XMLObject : public engine::Object {
 public:
  static void Reflect(engine::Class<XMLObject>& type);

  XMLObject();

  static std::string GetEncodingStr(int32_t encoding);

  XMLNode& AddNode(const std::string& name, const std::string& value);
  /// The top element of that name added last, or none.
  engine::Ref<XMLNode> GetNode(const std::string& name) const { return nodePool.Get(name); }
  const XMLNode::Nodes& GetNodes() const { return nodes; }

  /// Reads a document written by ToXml: a header, then one root element without attributes. A document without
  /// either, or without the root's closing tag, throws and adds nothing.
  void Load(std::string_view text);
  std::string ToXml() const;

  /// Only for documents made afterwards: the header is written once, by the constructor.
  XMLEncoding Encoding = XMLEncoding::UTF_8;
  const std::string xmlHead;

 private:
  XMLNode::Nodes nodes;
  HashMap<std::string, engine::Ref<XMLNode>> nodePool;
};

}  // namespace pz::framework
