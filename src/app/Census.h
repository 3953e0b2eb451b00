#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// What a client leaves behind in its process, counted after each round of a repeated play, so that a leak shows as
/// a figure that grows from round to round.
struct Census {
  /// Live engine objects, loaded bundles, the process's threads and open files, counted once a client is gone.
  int64_t objects = 0;
  int64_t bundles = 0;
  int64_t threads = 0;
  int64_t files = 0;
  /// The bytes that the scripts' heaps hold after a full collection, counted at the end of a round while the client
  /// still stands: Lua's, and the page engine's, whose runtime the last page may have taken with it: then what that
  /// runtime held when it was freed.
  int64_t luaBytes = 0;
  int64_t javaScriptBytes = 0;
  /// The process's resident memory once the client is gone; shown, not compared, as the allocator keeps what it
  /// once had.
  int64_t residentBytes = 0;

  /// Counts the script heaps of the running client. Main thread.
  void CountScriptHeaps();
  /// Counts what the process holds: objects, bundles, threads and open files. Main thread.
  void CountProcess();

  /// One line, such as "1234 objects, 0 bundles, 6 threads, 14 files, Lua 812 KB, JavaScript 0 KB, resident 60 MB".
  std::string Describe() const;
  /// Each figure that is larger in `later` than here, as "threads 6 to 7"; empty when none is. A heap counts as
  /// grown only beyond `heapSlackBytes`, which covers what a collection leaves by chance.
  std::vector<std::string> Growth(const Census& later, int64_t heapSlackBytes) const;
};

/// How many entries a folder of /proc lists, such as "/proc/self/task"; -1 when it cannot be read.
int64_t CountEntries(const std::string& folder);

}  // namespace app
