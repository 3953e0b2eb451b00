#pragma once

#include <memory>
#include <mutex>

#include "engine/base/Singleton.h"
#include "engine/reflect/ClassInfo.h"

namespace RXSDK {

void LogSingletonCreation(const char* typeName);

/// The client layer's lazily made singletons, which are objects: T is made once, on first use from any thread. When its
/// constructor fails the failure reaches the caller and the next use tries again.
template <class T>
class ServiceSingleton {
 public:
  static T& instance() {
    Slot& slot = engine::Singleton<Slot>();
    if (T* made = slot.instance.load(std::memory_order_acquire)) return *made;
    const std::lock_guard lock(slot.lock);
    if (!slot.owned) {
      LogSingletonCreation(typeid(T).name());
      slot.owned = engine::Ref<T>::Adopt(new T());
      slot.instance.store(slot.owned.Get(), std::memory_order_release);
    }
    return *slot.owned;
  }

  /// The instance when it has been made, else null.
  static T* Existing() {
    Slot* slot = engine::ExistingSingleton<Slot>();
    return slot ? slot->instance.load(std::memory_order_acquire) : nullptr;
  }

 protected:
  ServiceSingleton() = default;

 private:
  struct Slot {
    std::mutex lock;
    engine::Ref<T> owned;
    std::atomic<T*> instance{nullptr};
  };
};

}  // namespace RXSDK
