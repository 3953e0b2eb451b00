#include "framework/data/KeyValueObject.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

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
  // A large table grows once instead of doubling its way up.
  keyValueData.Reserve(std::count(text->begin(), text->end(), '|') + 1);
  // Pieces are looked at in place: a table file is read whole, and copying it twice over cost as much as the table.
  std::optional<std::string_view> rest = *text;
  keyValueData.SetEach([&]() -> std::optional<std::pair<std::string_view, engine::OptionalText>> {
    while (rest) {
      const size_t bar = rest->find('|');
      const std::string_view piece = rest->substr(0, bar);
      if (bar == std::string_view::npos) {
        rest.reset();
      } else {
        rest->remove_prefix(bar + 1);
      }
      const size_t comma = piece.find(',');
      if (comma != std::string_view::npos && piece.find(',', comma + 1) == std::string_view::npos) {
        return std::pair(piece.substr(0, comma), std::string(piece.substr(comma + 1)));
      }
    }
    return std::nullopt;
  });
}

std::string KeyValueObject::ToString() {
  std::vector<std::string> pairs;
  keyValueData.LoopMap([&](const std::string& key, const engine::OptionalText& value) {
    pairs.push_back(key + "," + value.value_or(""));
  });
  return outPutData = engine::Join(pairs, "|\n");
}

}  // namespace pz::framework
