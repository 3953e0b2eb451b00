#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Type.h"

namespace engine {

/// An event handler that a template stores: it calls a method of an object by name, with a fixed argument or else
/// with the event's first. Unlike other handlers it is copied with its event.
class StoredBinding final : public Callable {
 public:
  /// Throws when the target has no method of that name.
  StoredBinding(const Signature& signature, Handle<Object> target, std::string method, std::optional<Value> argument);

  void Invoke(void* const* arguments, void* result) override;
  bool IsLive() const override { return static_cast<bool>(target_); }

  Handle<Object> Target() const { return target_; }
  Ref<StoredBinding> WithTarget(Handle<Object> target) const;

 private:
  const Signature& signature_;
  Handle<Object> target_;
  std::string method_;
  std::optional<Value> argument_;
};

}  // namespace engine
