/*
 * Keeps the installed page host and the number of nested JavaScript entries in one shared slot, so
 * that the end of the outermost entry can run the host's close check.
 */
#include "reacthost/runtime/ZevHost.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"

namespace reacthost {
namespace {

struct HostSlot {
  // Not owned: nothing here deletes it, so whoever installs a host must take it out again before
  // it dies.
  ZevHost* host = nullptr;
  int depth = 0;
};

HostSlot& Slot() { return engine::Singleton<HostSlot>(); }

}  // namespace

ZevHost* ZevHost::Current() {
  // Asked while a client's singletons go, too: it must not make the slot again.
  const HostSlot* slot = engine::ExistingSingleton<HostSlot>();
  return slot ? slot->host : nullptr;
}

void ZevHost::Use(ZevHost* host) { Slot().host = host; }

void ZevHost::LoadViewTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                              engine::Action<std::string> error, engine::Action<float> progress) {
  (void)id, (void)success, (void)error, (void)progress;
}

void ZevHost::ReleaseViewTexture(const std::string& id, engine::Ref<engine::Texture> texture) {
  (void)id, (void)texture;
}

bool ZevHost::StartPageRoutine(engine::Routine routine) {
  (void)routine;
  return false;
}

JsCallScope::JsCallScope() { ++Slot().depth; }

JsCallScope::~JsCallScope() {
  HostSlot& slot = Slot();
  // An inner scope takes the depth from 2 to 1 and leaves here; the outer one reaches 0 and goes
  // on.
  if (--slot.depth > 0 || !slot.host) return;
  // A destructor may not let an exception out: that would end the process.
  try {
    slot.host->CloseIfNecessary();
  } catch (const std::exception& error) {
    engine::Log::Error("ReactHost: closing the page failed: {}", error.what());
  }
}

int JsCallScope::Depth() { return Slot().depth; }

}  // namespace reacthost
