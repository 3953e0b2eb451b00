#include "engine/base/Error.h"

#include <pthread.h>

namespace engine {
namespace {

/// A quarter of the stack stays free: Lua may nest 200 C calls between two checks.
uintptr_t FindStackLimit() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* lowest = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &lowest, &size);
  pthread_attr_destroy(&attributes);
  constexpr size_t kMostUsed = size_t{8} << 20;  // An unlimited stack reports all of the free address space.
  const size_t usable = size < kMostUsed ? size : kMostUsed;
  return reinterpret_cast<uintptr_t>(lowest) + (size - usable) + usable / 4;
}

/// The lowest address that the thread's frames may reach, found by its first check. Constant until then, so that a
/// check reads it without the guard of a thread variable that is made on first use.
thread_local constinit uintptr_t stackLimit = UINTPTR_MAX;

}  // namespace

Error::Error(const std::string& message, std::string stack) : std::runtime_error(message), stack_(std::move(stack)) {}

std::string StackOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Error*>(&error);
  return own ? own->Stack() : std::string();
}

void FailWith(fmt::string_view format, fmt::format_args arguments) { throw Error(fmt::vformat(format, arguments)); }

[[gnu::noinline, gnu::cold]] static void CheckStackRoomSlowly(uintptr_t frame) {
  if (stackLimit == UINTPTR_MAX) stackLimit = FindStackLimit();
  if (frame < stackLimit) throw Error("stack overflow");
}

void CheckStackRoom() {
  const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (frame < stackLimit) CheckStackRoomSlowly(frame);
}

}  // namespace engine
