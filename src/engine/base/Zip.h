#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"

namespace engine {

/// What one zip file may hold, for a reader that takes it from outside.
struct ZipLimits {
  int64_t entries = int64_t{1} << 16;
  /// Bytes of one entry once inflated: 1 GiB.
  int64_t entrySize = int64_t{1} << 30;
  /// Bytes of all entries once inflated: 4 GiB.
  int64_t totalSize = int64_t{4} << 30;
};

/// Reads a zip file entry by entry, holding no more of an entry than one piece. Every failure throws.
class ZipReader {
 public:
  /// An empty password means none. A file that is cut off, or holds more entries than `limits` allow, fails here,
  /// before any entry is read.
  ZipReader(const std::string& path, const std::string& password = {}, ZipLimits limits = {});
  ~ZipReader();

  int64_t EntryCount() const;
  /// In UTF-8, and otherwise as stored: confine it before using it as a path.
  std::string EntryName(int64_t index) const;
  /// Hands over the entry's bytes in pieces. Damage may show only after the last of them. An entry that would go past
  /// the limits, or past the size that the archive states for it, fails before the piece that would.
  void ReadEntry(int64_t index, const Action<std::string_view>& sink);
  /// Where in the file the latest read ended.
  int64_t BytesConsumed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
