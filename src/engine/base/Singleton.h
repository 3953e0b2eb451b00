#pragma once

#include <atomic>
#include <type_traits>

#include "engine/base/Object.h"

namespace engine {
namespace detail {

struct SingletonSlot {
  std::atomic<void*> ready{nullptr};
  void* made = nullptr;
  bool constructing = false;
};

template <class T>
inline SingletonSlot singletonSlot;

void* MakeSingleton(SingletonSlot& slot, void* (*create)(), void (*initialise)(void*), void (*destroy)(void*));

}  // namespace detail

/// The running client's one T, made on first use and deleted with the client. This is where static state lives, so
/// that a process can build and tear down any number of clients. Any thread may ask.
///
/// `Initialise`, a method of T, runs once after construction and may ask for the singleton again; a constructor
/// may not.
template <class T, auto Initialise = nullptr>
T& Singleton() {
  detail::SingletonSlot& slot = detail::singletonSlot<T>;
  if (void* ready = slot.ready.load(std::memory_order_acquire)) return *static_cast<T*>(ready);
  return *static_cast<T*>(detail::MakeSingleton(
      slot, []() -> void* { return new T(); },
      []([[maybe_unused]] void* made) {
        if constexpr (!std::is_null_pointer_v<decltype(Initialise)>) (static_cast<T*>(made)->*Initialise)();
      },
      [](void* made) {
        if constexpr (std::is_base_of_v<Object, T>) {
          static_cast<T*>(made)->Release();
        } else {
          delete static_cast<T*>(made);
        }
      }));
}

/// The singleton when it has been made, else null.
template <class T>
T* ExistingSingleton() {
  return static_cast<T*>(detail::singletonSlot<T>.ready.load(std::memory_order_acquire));
}

/// Deletes all singletons, the youngest first. One stays reachable while its own destructor runs.
void DestroySingletons();

}  // namespace engine
