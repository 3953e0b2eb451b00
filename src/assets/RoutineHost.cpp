/*
 * Keeps one component as the host for routines; a later Set replaces the earlier host, and Start
 * uses the current one.
 */
#include "assets/RoutineHost.h"

#include <vector>

#include "engine/base/Singleton.h"
#include "engine/scene/Component.h"

namespace pz::framework {
namespace {

struct Hosting {
  engine::Handle<engine::Component> host;
};

}  // namespace

void RoutineHost::Set(engine::Component& host) { engine::Singleton<Hosting>().host = host; }

engine::RoutineHandle RoutineHost::Start(engine::Routine routine) {
  const engine::Handle<engine::Component> host = engine::Singleton<Hosting>().host;
  // Without a live host the caller gets an empty handle.
  return host ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle();
}

}  // namespace pz::framework
