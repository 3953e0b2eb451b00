/*
 * Runs a callback's target and compares callbacks by target.
 */
#include "engine/base/Callback.h"

#include "engine/base/Error.h"

namespace engine {

void CallbackBase::Invoke(void* const* arguments, void* result) const {
  // This own reference keeps the target alive if the call replaces or drops the callback.
  const Ref<Callable> running = target_;
  if (!running.Get()) Fail("the callback is none");
  CheckStackRoom();
  if (running->IsLive()) running->Invoke(arguments, result);
}

bool operator==(const CallbackBase& a, const CallbackBase& b) {
  return a.target_ == b.target_ || (a.target_ && b.target_ && a.target_->SameTarget(*b.target_));
}

}  // namespace engine
