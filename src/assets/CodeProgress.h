#pragma once

#include <cstdint>

#include "engine/base/Callback.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// Takes (fileSize, processSize).
using ProgressDelegate = engine::Action<int64_t, int64_t>;

/// A sink for a coder's progress. Scripts make and call it; the client's own extraction needs none.
class CodeProgress : public engine::Object {
 public:
  static void Reflect(engine::Class<CodeProgress>& type);

  explicit CodeProgress(ProgressDelegate progress = nullptr) : m_ProgressDelegate(std::move(progress)) {}

  /// Logs the two sizes and `totalSize`.
  void SetProgress(int64_t inSize, int64_t outSize) const;
  /// Calls the delegate, when there is one.
  void SetProgressPercent(int64_t fileSize, int64_t processSize) const;

  int64_t totalSize = 0;
  ProgressDelegate m_ProgressDelegate;
};

}  // namespace pz::framework
