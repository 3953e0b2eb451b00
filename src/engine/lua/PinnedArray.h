#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/lua/LuaState.h"

namespace engine {

template <class T>
class Class;
namespace lua {
class Runtime;
}

/// Direct access to the numbers in a script's table, so that scripts and views exchange them without calls.
/// It keeps the table alive, follows it as it grows or shrinks, and never allocates. Indices start at 1.
class PinnedArray final : public Object {
 public:
  static void Reflect(Class<PinnedArray>& type);

  /// None lets the table go.
  void Bind(Ref<LuaTable> table);
  bool IsBound() const;

  /// None when nothing is bound or the slot holds no number.
  std::optional<double> TryRead(int64_t index) const;
  /// Fills `out` from the slots at `first` onwards, at the cost of one look at the table. False when a slot holds no
  /// number; `out` is then partly filled.
  bool TryReadRange(int64_t first, std::span<double> out) const;
  /// These throw where TryRead gives none.
  double ReadDouble(int64_t index) const;
  /// A fraction is cut off.
  int32_t ReadInt(int64_t index) const;
  void WriteInt(int64_t index, int64_t value);

 private:
  /// TryReadRange slot by slot, for slots outside the table's array part.
  [[gnu::noinline]] bool TryReadEach(int64_t first, std::span<double> out) const;

  Ref<LuaTable> table_;
  /// The table's own memory, when its layout is as expected.
  const void* direct_ = nullptr;
  /// The table's state, which the table keeps alive: asked on every read whether it is still open.
  const lua::Runtime* runtime_ = nullptr;
};

}  // namespace engine
