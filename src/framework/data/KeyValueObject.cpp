#include "framework/data/KeyValueObject.h"

#include "engine/reflect/Class.h"

namespace pz::framework {

void KeyValueObject::Reflect(engine::Class<KeyValueObject>& type) {
  type.Field("outPutData", &KeyValueObject::outPutData)
      .Method("Load", &KeyValueObject::Load)
      .Method("get_Item", &KeyValueObject::Item)
      .Method("set_Item", &KeyValueObject::SetItem)
      .Method("ToString", &KeyValueObject::ToString);
}

void KeyValueObject::Load(const engine::OptionalText& text) {
  if (!text) return;
  for (const std::string& piece : engine::Split(*text, "|")) {
    const std::vector<std::string> parts = engine::Split(piece, ",");
    if (parts.size() == 2) SetItem(parts[0], parts[1]);
  }
}

std::string KeyValueObject::ToString() {
  std::vector<std::string> pairs;
  keyValueData.LoopMap([&](const std::string& key, const engine::OptionalText& value) {
    pairs.push_back(key + "," + value.value_or(""));
  });
  return outPutData = engine::Join(pairs, "|\n");
}

}  // namespace pz::framework
