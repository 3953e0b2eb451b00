#pragma once

#include "engine/scene/Routine.h"

namespace pz::framework {

/// The component that runs the routines of services, which outlive any screen. The boot component sets itself.
class RoutineHost {
 public:
  static void Set(engine::Component& host);
  /// Without a host the routine never runs.
  static engine::RoutineHandle Start(engine::Routine routine);
};

}  // namespace pz::framework
