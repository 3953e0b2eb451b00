#pragma once

#include "sdk/services/TextKind.h"

namespace QSDK {

/// The kind of a product's promotion.
class ActivityType : public TextKind<ActivityType> {
 public:
  static void Reflect(engine::Class<ActivityType>& type);

  using TextKind::TextKind;

  static const engine::Ref<ActivityType>& First() { return Shared("First"); }
  static const engine::Ref<ActivityType>& Limit() { return Shared("Limit"); }
  static const engine::Ref<ActivityType>& Combo() { return Shared("combo"); }
};

}  // namespace QSDK
