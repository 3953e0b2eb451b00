/*
 * Manages the lifetime of counted objects and the slots that show whether an object is still
 * alive. An object gets a slot on first request; the slot carries its id until destruction zeroes
 * it and returns it to a shared pool. Slots are reused but not freed, so a pointer to one stays
 * readable after its object is gone.
 */
#include "engine/base/Object.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/base/Error.h"

namespace engine {
namespace {

struct SlotPool {
  std::mutex mutex;
  std::deque<detail::Slot> slots;
  std::vector<detail::Slot*> free;
};

/// Never destroyed: handles in static storage may be tested until the process ends.
SlotPool& Pool() {
  static auto* pool = new SlotPool;
  return *pool;
}

void FreeSlot(detail::Slot* slot) {
  if (!slot) return;
  // Ids start at 1, so 0 matches no object. It is stored before the slot is pooled, or it could
  // wipe out the id of the next owner.
  slot->id.store(0, std::memory_order_release);
  const std::lock_guard lock(Pool().mutex);
  Pool().free.push_back(slot);
}

std::atomic<int64_t> created{0};
std::atomic<int64_t> deleted{0};

}  // namespace

void detail::FailOnNone(bool destroyed) {
  throw Error(destroyed ? "the object has been destroyed" : "the object reference is none");
}

Object::Object() : id_(created.fetch_add(1, std::memory_order_relaxed) + 1) {}

Object::~Object() {
  FreeSlot(slot_.load(std::memory_order_acquire));
  deleted.fetch_add(1, std::memory_order_relaxed);
}

int64_t Object::LiveCount() { return created - deleted; }

void Object::Release() const {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Destructors must find handles to this object dead, and must be able to take a passing Ref to it.
  auto* self = const_cast<Object*>(this);
  self->MarkDestroyed();
  references_.store(1, std::memory_order_relaxed);
  delete self;
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  // Taking the pointer out of slot_ keeps the destructor from freeing the slot a second time.
  if (slot_.load(std::memory_order_acquire)) FreeSlot(slot_.exchange(nullptr));
}

const detail::Slot* Object::EnsureSlot() const {
  SlotPool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  // Tested under the lock, so two threads cannot each give this object a slot.
  if (detail::Slot* existing = slot_.load()) return existing;
  // A deque leaves its elements in place when it grows at the end, so pointers to earlier slots
  // stay valid.
  if (pool.free.empty()) pool.free.push_back(&pool.slots.emplace_back());
  detail::Slot* slot = pool.free.back();
  pool.free.pop_back();
  slot->object = const_cast<Object*>(this);
  slot->id.store(id_, std::memory_order_release);
  slot_.store(slot, std::memory_order_release);
  return slot;
}

}  // namespace engine
