/*
 * Registers the wind zone's mode, strength and radius by name for the reflection system.
 */
#include "engine/anim/WindZone.h"

#include "engine/reflect/Class.h"

namespace engine {

void WindZone::Reflect(Class<WindZone>& type) {
  type.Field("mode", &WindZone::mode).Field("windMain", &WindZone::windMain).Field("radius", &WindZone::radius);
}

}  // namespace engine
