/*
 * Turns a stored method name and an optional argument into an event handler. The constructor looks
 * the method up on the target's class, and Invoke sends the call by name each time.
 */
#include "engine/reflect/StoredBinding.h"

#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Convert.h"

namespace engine {

StoredBinding::StoredBinding(const Signature& signature, Handle<Object> target, std::string method,
                             std::optional<Value> argument)
    : signature_(signature), target_(target), method_(std::move(method)), argument_(std::move(argument)) {
  // Uses the members, since the method parameter has been moved from.
  const ClassInfo* info = ClassOf(*target_);
  if (!info || info->FindMethods(method_).empty()) Fail("{} has no method \"{}\"", ClassNameOf(*target_), method_);
}

void StoredBinding::Invoke(void* const* arguments, void*) {
  std::optional<Value> argument = argument_;
  // A fixed argument wins over the event's; without either, TrySend gets an empty one.
  if (!argument && !signature_.parameters.empty()) argument = ToValue(*signature_.parameters[0].type, arguments[0]);
  if (!TrySend(*target_, method_, argument))
    Fail("{}.{} does not take the event's argument", ClassNameOf(*target_), method_);
}

Ref<StoredBinding> StoredBinding::WithTarget(Handle<Object> target) const {
  // Copying skips the constructor's lookup, so a new target that cannot take the call fails only
  // in Invoke.
  auto copy = New<StoredBinding>(*this);
  copy->target_ = target;
  return copy;
}

}  // namespace engine
