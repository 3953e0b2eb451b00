#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace QSDK {

/// A kind named by a text, such as a gift's or a promotion's. Replies make new kinds from their texts, so kinds are
/// equal when their texts are; the named kinds of a class are shared instances.
template <class Self>
class TextKind : public engine::Object {
 public:
  explicit TextKind(std::string value) : _value(std::move(value)) {}

  const std::string& GetValue() const { return _value; }
  const std::string& ToString() const { return _value; }
  bool Equals(const engine::Ref<Self>& other) const { return other && other->_value == _value; }

  static void ReflectKind(engine::Class<Self>& type) {
    type.template Constructor<std::string>()
        .Method("GetValue", &TextKind::GetValue)
        .Method("ToString", &TextKind::ToString)
        .Method("Equals", [](const Self& self, const engine::Ref<Self>& other) { return self.Equals(other); });
  }

 protected:
  /// The one instance of the class for this text.
  static const engine::Ref<Self>& Shared(std::string_view value) {
    auto& made = engine::Singleton<Instances>().made;
    auto found = made.find(value);
    if (found == made.end()) found = made.emplace(std::string(value), engine::New<Self>(std::string(value))).first;
    return found->second;
  }

 private:
  struct Instances {
    std::map<std::string, engine::Ref<Self>, std::less<>> made;
  };

  std::string _value;
};

}  // namespace QSDK
