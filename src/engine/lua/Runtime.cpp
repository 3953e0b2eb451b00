#include "engine/lua/Runtime.h"

#include <fmt/format.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

// The address sanitiser sees into the state's heap only where it is told what is free.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace engine::lua {
namespace {

int StackDepth(lua_State* thread) {
  lua_Debug frame;
  int low = 0;
  int high = 1;
  while (lua_getstack(thread, high, &frame)) low = std::exchange(high, high * 2);
  while (low < high) {
    const int middle = (low + high) / 2;
    lua_getstack(thread, middle, &frame) ? low = middle + 1 : high = middle;
  }
  return low;
}

/// Every frame from `first` on. Only the middle of a runaway recursion is left out.
std::string Trace(lua_State* thread, int first) {
  constexpr int kInnermost = 400;
  constexpr int kOutermost = 100;
  const int depth = StackDepth(thread);
  std::string trace = "stack traceback:";
  for (int level = first; level < depth; ++level) {
    if (level == kInnermost && depth > kInnermost + kOutermost) {
      trace += fmt::format("\n\t... ({} more)", depth - kOutermost - level);
      level = depth - kOutermost;
    }
    lua_Debug frame;
    lua_getstack(thread, level, &frame);
    lua_getinfo(thread, "Slnt", &frame);
    const bool isHost = *frame.what == 'C';
    if (isHost && !frame.name) continue;
    trace += isHost ? "\n\t[host]: in " : fmt::format("\n\t{}:{}: in ", frame.short_src, frame.currentline);
    trace += frame.name           ? fmt::format("function '{}'", frame.name)
             : *frame.what == 'm' ? "main chunk"
                                  : fmt::format("function <{}:{}>", frame.short_src, frame.linedefined);
    if (frame.istailcall) trace += "\n\t(tail calls)";
  }
  return trace;
}

std::string MessageAt(lua_State* thread, int index) {
  return lua_type(thread, index) == LUA_TSTRING ? std::string(TextAt(thread, index))
                                                : fmt::format("(an error of type {})", luaL_typename(thread, index));
}

struct ProtectedCall {
  void (*body)(lua_State*, void*);
  void* context;
};

int RunProtected(lua_State* thread) {
  const ProtectedCall call = *static_cast<ProtectedCall*>(lua_touserdata(thread, 1));
  lua_settop(thread, 0);
  call.body(thread, call.context);
  return 0;
}

int Panic(lua_State* thread) {
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(thread, -1));
  return 0;
}

}  // namespace

// Scripts that walk many objects read their proxies and the proxies' own tables, scattered over the C heap among the
// objects themselves; with small pages each step then tends to miss the address cache as well as the data cache. So
// the state's small blocks, which are most of what it holds, lie together in chunks of their own, by classes of 16
// bytes: of 256 KB while the heap is small, and past 4 MB of 2 MB, which the system may back with huge pages. Lua hands
// back a block with its size, so a block needs no header; a free block heads its class's list. The chunks go back only
// with the state.
Runtime::Heap::~Heap() {
  for (const auto& [chunk, size] : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(chunk, size);
    std::free(chunk);
  }
}

void* Runtime::Heap::Take(size_t size) {
  const size_t index = ClassOf(size);
  const size_t rounded = (index + 1) * kGrain;
  void* block = free_[index];
  if (block) {
    ASAN_UNPOISON_MEMORY_REGION(block, rounded);
    free_[index] = *static_cast<void**>(block);
    return block;
  }
  if (static_cast<size_t>(end_ - next_) < rounded) {
    // A huge page pays only in a large heap: in a small one it would be memory that nothing uses.
    const bool huge = chunkBytes_ >= kSmallChunksUpTo;
    const size_t size = huge ? kHugeChunk : kSmallChunk;
    void* chunk = std::aligned_alloc(huge ? kHugeChunk : kPage, size);
    if (!chunk) return nullptr;
    try {
      chunks_.emplace_back(chunk, size);
    } catch (const std::bad_alloc&) {
      std::free(chunk);
      return nullptr;
    }
    if (huge) madvise(chunk, size, MADV_HUGEPAGE);
    ASAN_POISON_MEMORY_REGION(chunk, size);
    chunkBytes_ += size;
    next_ = static_cast<char*>(chunk);
    end_ = next_ + size;
  }
  block = next_;
  next_ += rounded;
  ASAN_UNPOISON_MEMORY_REGION(block, rounded);
  return block;
}

void Runtime::Heap::Give(void* block, size_t size) {
  const size_t index = ClassOf(size);
  *static_cast<void**>(block) = free_[index];
  free_[index] = block;
  ASAN_POISON_MEMORY_REGION(block, (index + 1) * kGrain);
}

void* Runtime::Heap::Reallocate(void* heap, void* block, size_t oldSize, size_t newSize) {
  auto& self = *static_cast<Heap*>(heap);
  // Without a block, Lua passes the kind of object instead of a size.
  const bool wasSmall = block && oldSize <= kLargestSmall;
  const auto release = [&] { wasSmall ? self.Give(block, oldSize) : std::free(block); };
  if (newSize == 0) {
    if (block) release();
    return nullptr;
  }
  if (newSize > kLargestSmall && !wasSmall) return std::realloc(block, newSize);
  if (wasSmall && newSize <= kLargestSmall && ClassOf(oldSize) == ClassOf(newSize)) return block;
  void* moved = newSize <= kLargestSmall ? self.Take(newSize) : std::malloc(newSize);
  // Lua counts on shrinking to succeed, so the block stays where it is. Lua then frees it with its new size, as a block
  // of the smaller class, which it is large enough to be: a large block was larger than any small class. Shrinking a
  // large block in the C heap instead would leave it smaller than the class that it is later given back to.
  if (!moved && newSize < oldSize) return block;
  if (!moved || !block) return moved;
  std::memcpy(moved, block, std::min(oldSize, newSize));
  release();
  return moved;
}

Runtime::Runtime() : main_(lua_newstate(&Heap::Reallocate, &heap_)) {
  if (!main_) Fail("there is no memory for a Lua state");
  lua_atpanic(main_, Panic);
  *static_cast<Runtime**>(lua_getextraspace(main_)) = this;
}

Runtime::~Runtime() { Close(); }

void Runtime::Close() {
  closeRequested_ = true;
  if (!main_ || depth_ > 0) return;
  // The finalisers that run now must find the state closed.
  lua_close(std::exchange(main_, nullptr));
  loaders.clear();
}

void Runtime::CarryTrace(std::string message, std::string trace) {
  carriedMessage_ = std::move(message);
  carriedTrace_ = std::move(trace);
}

std::string Runtime::TakeCarriedTrace(const std::string& message) {
  const std::string trace = std::exchange(carriedTrace_, {});
  return message == carriedMessage_ ? trace : std::string();
}

/// The message handler: turns the error into {message, trace} while the stack still stands.
int Runtime::AddTrace(lua_State* thread) {
  Runtime& runtime = Of(thread);
  const std::string carried = runtime.TakeCarriedTrace(MessageAt(thread, 1));
  if (!luaL_callmeta(thread, 1, "__tostring")) lua_pushvalue(thread, 1);
  if (lua_type(thread, -1) == LUA_TNUMBER) lua_tostring(thread, -1);
  const std::string message = MessageAt(thread, -1);
  // A trace that was taken further in on this same thread already holds these frames.
  std::string trace = Trace(thread, 1);
  const size_t secondLine = trace.find('\n', trace.find('\n') + 1);
  const bool isCovered = !carried.empty() && (secondLine == trace.npos || carried.ends_with(trace.substr(secondLine)));
  trace = isCovered ? carried : carried.empty() ? trace : carried + "\n" + trace;

  lua_createtable(thread, 2, 0);
  PushText(thread, message);
  lua_rawseti(thread, -2, 1);
  PushText(thread, trace);
  lua_rawseti(thread, -2, 2);
  return 1;
}

void Runtime::ProtectErased(void (*body)(lua_State*, void*), void* context) {
  if (!main_) Fail("the Lua state has been disposed");
  // A host callback that reaches another thread must not run the script there.
  if (std::this_thread::get_id() != thread_) Fail("the Lua state belongs to another thread");
  CheckStackRoom();
  lua_State* thread = main_;
  if (!lua_checkstack(thread, 4)) Fail("stack overflow");
  const Ref<Runtime> alive = this;
  const int top = lua_gettop(thread);
  ++depth_;
  const ScopeExit leave([&] {
    lua_settop(thread, top);
    if (--depth_ == 0 && closeRequested_) Close();
  });

  ProtectedCall call{body, context};
  lua_pushcfunction(thread, Guarded<AddTrace>);
  lua_pushcfunction(thread, Guarded<RunProtected>);
  lua_pushlightuserdata(thread, &call);
  if (lua_pcall(thread, 1, 0, top + 1) == LUA_OK) return;
  // The handler does not run for a lack of memory, nor for an error in a finaliser or in itself.
  if (!lua_istable(thread, -1)) throw Error(MessageAt(thread, -1), "stack traceback: (lost)");
  lua_rawgeti(thread, -1, 1);
  lua_rawgeti(thread, -2, 2);
  throw Error(MessageAt(thread, -2), MessageAt(thread, -1));
}

void Runtime::ReleaseSlot(int slot) {
  if (std::this_thread::get_id() == thread_ && (!main_ || lua_checkstack(main_, 2))) {
    if (main_) luaL_unref(main_, LUA_REGISTRYINDEX, slot);
    return;
  }
  const std::lock_guard lock(deferredMutex_);
  deferredSlots_.push_back(slot);
}

void Runtime::ReleaseDeferredSlots() {
  std::unique_lock lock(deferredMutex_);
  const std::vector<int> slots = std::exchange(deferredSlots_, {});
  lock.unlock();
  for (const int slot : slots) ReleaseSlot(slot);
}

void PushError(lua_State* thread, const std::exception& error, const MemberInfo* member) {
  lua_settop(thread, 0);
  if (std::string trace = StackOf(error); !trace.empty()) {
    Runtime::Of(thread).CarryTrace(error.what(), std::move(trace));
    lua_pushstring(thread, error.what());
    return;
  }
  luaL_where(thread, 1);
  PushText(thread, member ? fmt::format("{}.{}: {}", member->owner->name, member->name, error.what()) : error.what());
  lua_concat(thread, 2);
}

int ResumeWrapped(lua_State* thread) {
  lua_State* coroutine = lua_tothread(thread, lua_upvalueindex(1));
  const int arguments = lua_gettop(thread);
  lua_Debug frame;
  if (lua_status(coroutine) != LUA_YIELD) {
    if (lua_status(coroutine) != LUA_OK || lua_gettop(coroutine) == 0)
      return luaL_error(thread, "cannot resume dead coroutine");
    if (lua_getstack(coroutine, 0, &frame)) return luaL_error(thread, "cannot resume non-suspended coroutine");
  }
  if (!lua_checkstack(coroutine, arguments)) return luaL_error(thread, "too many arguments to resume");
  lua_xmove(thread, coroutine, arguments);
  const int status = lua_resume(coroutine, thread, arguments);
  if (status == LUA_OK || status == LUA_YIELD) {
    const int results = lua_gettop(coroutine);
    luaL_checkstack(thread, results + 1, "too many results to resume");
    lua_xmove(coroutine, thread, results);
    return results;
  }
  lua_xmove(coroutine, thread, 1);
  Runtime& runtime = Runtime::Of(thread);
  const std::string message = MessageAt(thread, -1);
  const std::string inner = runtime.TakeCarriedTrace(message);
  runtime.CarryTrace(message, (inner.empty() ? "" : inner + "\n") + Trace(coroutine, 0));
  return lua_error(thread);
}

Reference::Reference(lua_State* thread, int index)
    : runtime_(Runtime::Of(thread)), identity_(lua_topointer(thread, index)) {
  luaL_checkstack(thread, 2, nullptr);
  lua_pushvalue(thread, index);
  slot_ = luaL_ref(thread, LUA_REGISTRYINDEX);
}

Reference::~Reference() { Release(); }

Runtime& Reference::GetRuntime() const { return *runtime_.Get(); }

bool Reference::IsLive() const { return slot_ != LUA_NOREF && runtime_->IsOpen(); }

void Reference::Release() {
  if (slot_ != LUA_NOREF) runtime_->ReleaseSlot(std::exchange(slot_, LUA_NOREF));
}

void Reference::Push(lua_State* thread) const {
  if (!IsLive() || &Runtime::Of(thread) != runtime_.Get()) Fail("the Lua value is gone, or belongs to another state");
  lua_rawgeti(thread, LUA_REGISTRYINDEX, slot_);
}

}  // namespace engine::lua
