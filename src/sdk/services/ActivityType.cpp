#include "sdk/services/ActivityType.h"

namespace QSDK {

void ActivityType::Reflect(engine::Class<ActivityType>& type) {
  ReflectKind(type);
  type.StaticProperty("First", &ActivityType::First)
      .StaticProperty("Limit", &ActivityType::Limit)
      .StaticProperty("Combo", &ActivityType::Combo);
}

}  // namespace QSDK
