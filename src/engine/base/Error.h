#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

/// Every failure that a caller can catch. One that began in a script carries the script's stack trace.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, std::string stack = {});

  const std::string& Stack() const { return stack_; }

 private:
  std::string stack_;
};

/// The script trace of `error`; empty for a failure of the host alone.
std::string StackOf(const std::exception& error);

[[noreturn]] void FailWith(fmt::string_view format, fmt::format_args arguments);

/// Throws an Error with a formatted message.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... arguments) {
  FailWith(format, fmt::make_format_args(arguments...));
}

/// Element `index` of a container, or an Error. Use it for every index that comes from outside.
template <class Container>
decltype(auto) At(Container& container, int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= std::size(container)) {
    Fail("index {} is out of range (count {})", index, std::size(container));
  }
  return container[static_cast<size_t>(index)];
}

/// Throws when the calling thread is close to the end of its stack. Call it where outside input decides how deep
/// a recursion goes.
void CheckStackRoom();

}  // namespace engine
