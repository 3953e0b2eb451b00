#include "engine/base/Singleton.h"

#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace engine {
namespace {

struct Made {
  detail::SingletonSlot* slot;
  void (*destroy)(void*);
};

std::recursive_mutex mutex;

/// Never destroyed, so that a process may end without tearing its client down.
std::vector<Made>& All() {
  static auto* all = new std::vector<Made>;
  return *all;
}

std::optional<Made> TakeYoungest() {
  const std::lock_guard lock(mutex);
  if (All().empty()) return std::nullopt;
  const Made youngest = All().back();
  All().pop_back();
  return youngest;
}

}  // namespace

void* detail::MakeSingleton(SingletonSlot& slot, void* (*create)(), void (*initialise)(void*), void (*destroy)(void*)) {
  const std::lock_guard lock(mutex);
  if (slot.made) return slot.made;
  if (slot.constructing) Fail("a singleton's constructor asked for the singleton itself");
  {
    slot.constructing = true;
    const ScopeExit constructed([&] { slot.constructing = false; });
    slot.made = create();
  }
  All().push_back({&slot, destroy});
  const ScopeExit publish([&] { slot.ready.store(slot.made, std::memory_order_release); });
  initialise(slot.made);
  return slot.made;
}

void DestroySingletons() {
  // No lock is held around a destructor: it may join a thread that is asking for another singleton.
  while (const std::optional<Made> made = TakeYoungest()) {
    made->destroy(made->slot->made);
    const std::lock_guard lock(mutex);
    made->slot->ready = nullptr;
    made->slot->made = nullptr;
  }
}

}  // namespace engine
