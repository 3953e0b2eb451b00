#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"

namespace engine {

/// Reads a zip file entry by entry, holding no more of an entry than one piece. Every failure throws.
class ZipReader {
 public:
  /// An empty password means none. A file that is cut off fails here, before any entry is read.
  ZipReader(const std::string& path, const std::string& password = {});
  ~ZipReader();

  int64_t EntryCount() const;
  /// In UTF-8, and otherwise as stored: confine it before using it as a path.
  std::string EntryName(int64_t index) const;
  /// Hands over the entry's bytes in pieces. Damage may show only after the last of them.
  void ReadEntry(int64_t index, const Action<std::string_view>& sink);
  /// Where in the file the latest read ended.
  int64_t BytesConsumed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
