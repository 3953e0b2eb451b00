#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "framework/util/PZDictionary.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A node of the framework's own JSON tree: an object whose members are texts or arrays of such objects.
///
/// This is not general JSON, and stored files rely on the difference: nothing is escaped, and every value loses its
/// first and last character, quoted or not, so numbers must be quoted. Malformed text is logged, never thrown.
class JsonObject : public engine::Object {
 public:
  static void Reflect(engine::Class<JsonObject>& type);

  explicit JsonObject(std::string_view text = {});

  /// Adds the text's members to this node. A member without a colon gets an empty value.
  void Parse(std::string_view text);
  std::string ToJson() const;

  /// The member, or none.
  engine::Ref<JsonObject> Item(const std::string& name) const { return jsonTree.Get(name); }
  /// A member that is replaced keeps its place.
  void SetItem(const std::string& name, JsonObject& node);
  /// Logs an error and changes nothing when the name is present.
  void AddJsonObject(const std::string& name, JsonObject& node);
  void AddJsonObject(const std::string& name, std::string value);
  /// Appends to the array member `name`, which is made when missing.
  void AddArrayJsonObject(const std::string& name, JsonObject& node);
  void Clear();

  /// The name under which the node hangs in its parent; empty for a root and for array elements.
  std::string Key;
  std::string Value;
  PZDictionary<std::string, engine::Ref<JsonObject>> jsonTree;
  std::vector<engine::Ref<JsonObject>> mArray;

 private:
  enum class Place { Root, Member, Element };

  /// `text` has no white space outside its quotes.
  void ParseJsonObject(std::string_view text);
  void Write(std::string& text, Place place) const;
};

}  // namespace pz::framework
