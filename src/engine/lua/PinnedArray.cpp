#include "engine/lua/PinnedArray.h"

#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/lua/Runtime.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

// The private layout of a Lua 5.3 table, several times faster to read than the API. It is checked once against a
// table of known content; where it differs, and for slots outside the array part, the API is used.
struct RawSlot {
  union {
    double number;
    int64_t integer;
  };
  int tag;
};

struct RawTable {
  void* next;
  uint8_t tag, marked, flags, hashSize;
  unsigned arraySize;
  RawSlot* array;
};

constexpr int kFloatTag = 3;
constexpr int kIntegerTag = 19;

bool CheckLayout() {
  lua_State* thread = luaL_newstate();
  if (!thread) return false;
  lua_createtable(thread, 2, 0);
  lua_pushnumber(thread, 1.5);
  lua_rawseti(thread, 1, 1);
  lua_pushinteger(thread, -7);
  lua_rawseti(thread, 1, 2);
  const auto& table = *static_cast<const RawTable*>(lua_topointer(thread, 1));
  const bool matches = table.tag == LUA_TTABLE && table.arraySize == 2 && table.array[0].tag == kFloatTag &&
                       table.array[0].number == 1.5 && table.array[1].tag == kIntegerTag &&
                       table.array[1].integer == -7;
  lua_close(thread);
  return matches;
}

RawSlot* SlotOf(const void* direct, int64_t index) {
  const auto* table = static_cast<const RawTable*>(direct);
  return table && static_cast<uint64_t>(index) - 1 < table->arraySize ? &table->array[index - 1] : nullptr;
}

}  // namespace

void PinnedArray::Reflect(Class<PinnedArray>& type) {
  type.Property("isBound", &PinnedArray::IsBound)
      .Method("ReadDouble", &PinnedArray::ReadDouble)
      .Method("ReadInt", &PinnedArray::ReadInt)
      .Method("WriteInt", &PinnedArray::WriteInt);
}

void PinnedArray::Bind(Ref<LuaTable> table) {
  static const bool kLayoutMatches = CheckLayout();
  direct_ = table && kLayoutMatches ? table->GetReference().Identity() : nullptr;
  runtime_ = table ? &table->GetReference().GetRuntime() : nullptr;
  table_ = std::move(table);
}

bool PinnedArray::IsBound() const { return runtime_ && runtime_->IsOpen(); }

std::optional<double> PinnedArray::TryRead(int64_t index) const {
  if (!IsBound()) return std::nullopt;
  if (const RawSlot* slot = SlotOf(direct_, index)) {
    if (slot->tag == kFloatTag) return slot->number;
    return slot->tag == kIntegerTag ? std::optional(static_cast<double>(slot->integer)) : std::nullopt;
  }
  lua_State* thread = table_->GetReference().GetRuntime().MainThread();
  if (index < 1 || !lua_checkstack(thread, 2)) return std::nullopt;
  table_->GetReference().Push(thread);
  const auto number =
      lua_rawgeti(thread, -1, index) == LUA_TNUMBER ? std::optional(lua_tonumber(thread, -1)) : std::nullopt;
  lua_pop(thread, 2);
  return number;
}

bool PinnedArray::TryReadRange(int64_t first, std::span<double> out) const {
  if (!IsBound()) return false;
  // The common case, all slots in the array part, with one bounds check.
  if (const auto* table = static_cast<const RawTable*>(direct_);
      table && first >= 1 && static_cast<uint64_t>(first - 1) + out.size() <= table->arraySize) {
    const RawSlot* slot = table->array + (first - 1);
    for (size_t i = 0; i < out.size(); ++i) {
      if (slot[i].tag == kFloatTag) {
        out[i] = slot[i].number;
      } else if (slot[i].tag == kIntegerTag) {
        out[i] = static_cast<double>(slot[i].integer);
      } else {
        return false;
      }
    }
    return true;
  }
  return TryReadEach(first, out);
}

// Apart from the common case, which then needs no registers saved: views read their tables this way every frame.
bool PinnedArray::TryReadEach(int64_t first, std::span<double> out) const {
  for (size_t i = 0; i < out.size(); ++i) {
    const int64_t index = first + static_cast<int64_t>(i);
    const RawSlot* slot = SlotOf(direct_, index);
    if (slot && slot->tag == kFloatTag) {
      out[i] = slot->number;
    } else if (slot && slot->tag == kIntegerTag) {
      out[i] = static_cast<double>(slot->integer);
    } else if (const std::optional<double> number = slot ? std::nullopt : TryRead(index)) {
      out[i] = *number;
    } else {
      return false;
    }
  }
  return true;
}

double PinnedArray::ReadDouble(int64_t index) const {
  const std::optional<double> number = TryRead(index);
  if (!number) Fail("the pinned array has no number at index {}", index);
  return *number;
}

int32_t PinnedArray::ReadInt(int64_t index) const { return TruncateToInt(ReadDouble(index)); }

// Only a slot that holds a number is written, so the table neither grows nor needs the collector's attention.
void PinnedArray::WriteInt(int64_t index, int64_t value) {
  ReadDouble(index);
  if (RawSlot* slot = SlotOf(direct_, index)) {
    slot->integer = value;
    slot->tag = kIntegerTag;
    return;
  }
  lua_State* thread = table_->GetReference().GetRuntime().MainThread();
  table_->GetReference().Push(thread);
  lua_pushinteger(thread, value);
  lua_rawseti(thread, -2, index);
  lua_pop(thread, 1);
}

}  // namespace engine
