#pragma once

#include <cstdint>

namespace test {

/// A disk that has filled up, made by the kernel: while this lives, no file of the process grows past `room` bytes. A
/// write that would take one further writes what fits and then fails ("File too large"), as a write to a full disk
/// writes what fits and then fails; a file that already reaches `room` takes no byte at its end. Reading, renaming and
/// deleting still work, and space returns when this ends or on Free.
///
/// The limit holds for every thread of the process, so work that a background thread does meets it too.
class FullDisk {
 public:
  explicit FullDisk(int64_t room = 0);
  FullDisk(const FullDisk&) = delete;
  ~FullDisk() { Free(); }

  void Free();

 private:
  bool full_ = false;
  uint64_t limit_ = 0;
  void (*signal_)(int) = nullptr;
};

}  // namespace test
