#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Text.h"
#include "framework/util/HashMap.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// A table of text pairs, stored as "key,value|key,value". Nothing is trimmed or escaped.
class KeyValueObject : public engine::Object {
 public:
  static void Reflect(engine::Class<KeyValueObject>& type);

  /// Adds the text's pairs. A piece without exactly one comma is passed over.
  void Load(const engine::OptionalText& text);
  engine::OptionalText Item(const std::string& key) const { return keyValueData.Get(key); }
  void SetItem(const std::string& key, engine::OptionalText value) { keyValueData.Set(key, std::move(value)); }
  /// A line feed follows each "|", so the text reads back only with its lines joined.
  std::string ToString();

  HashMap<std::string, engine::OptionalText> keyValueData;
  /// What ToString gave last.
  std::string outPutData;
};

}  // namespace pz::framework
