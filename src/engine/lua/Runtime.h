#pragma once

#include <array>
#include <deque>
#include <lua.hpp>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/reflect/ClassInfo.h"

// Internal to engine/lua.
//
// Lua is built as C++, so its errors are exceptions too, of a type of its own. Host exceptions must never reach
// Lua's frames, which would swallow them: every C function is Guarded. Lua errors must never reach the host: every
// use of the API from outside goes through Runtime::Protect.

namespace engine::lua {

/// The methods behind one name.
struct Overloads {
  const ClassInfo* owner;
  std::vector<const MethodInfo*> methods;
};

/// What a state shares with the references into it, which may outlive it.
class Runtime final : public Object {
 public:
  Runtime();
  ~Runtime() override;

  static Runtime& Of(lua_State* thread) { return **static_cast<Runtime**>(lua_getextraspace(thread)); }

  bool IsOpen() const { return main_ != nullptr; }
  bool IsRunning() const { return depth_ > 0; }
  lua_State* MainThread() const { return main_; }
  /// Closes the state now, or as soon as no script is running.
  void Close();

  /// Runs `body(lua_State*)` on an empty stack and turns a Lua error into an Error with the trace.
  template <class Body>
  void Protect(Body body) {
    ProtectErased([](lua_State* thread, void* context) { (*static_cast<Body*>(context))(thread); }, &body);
  }

  void ReleaseSlot(int slot);
  void ReleaseDeferredSlots();

  /// Keeps the trace of an error that is about to be raised again further out, for when the host catches it.
  void CarryTrace(std::string message, std::string trace);

  std::vector<LuaState::Loader> loaders;
  /// Closures point into this.
  std::deque<Overloads> overloads;
  /// For objects whose own class is not registered.
  std::unordered_map<std::type_index, const ClassInfo*> nearestClasses;
  /// The registry slot of the weak table from instance id to proxy.
  int proxies = LUA_NOREF;
  /// The methods of the float callers that find their method without an upvalue, by shape and slot; see Classes.cpp.
  static constexpr int kFloatShapes = 8;
  static constexpr int kFloatSlots = 16;
  std::array<std::array<const MethodInfo*, kFloatSlots>, kFloatShapes> floatMethods{};
  std::array<int, kFloatShapes> floatMethodCounts{};
  /// Float properties that scripts have read, by the address of their name's text and the class; see Classes.cpp.
  struct CachedProperty {
    const char* name = nullptr;
    const ClassInfo* owner = nullptr;
    const FieldInfo* field = nullptr;
  };
  static constexpr size_t kCachedProperties = 256;
  std::array<CachedProperty, kCachedProperties> floatProperties{};

 private:
  /// The memory of the state. Small blocks come from chunks of their own, in huge pages once the heap is large; see
  /// Runtime.cpp. Larger ones come from the C heap.
  class Heap {
   public:
    Heap() = default;
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
    ~Heap();

    /// Lua's allocation function, with the heap as its data.
    static void* Reallocate(void* heap, void* block, size_t oldSize, size_t newSize);

   private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargestSmall = 512;
    static constexpr size_t kPage = 4096;
    static constexpr size_t kSmallChunk = size_t{256} << 10;
    static constexpr size_t kHugeChunk = size_t{2} << 20;
    /// The chunks' bytes after which chunks are huge.
    static constexpr size_t kSmallChunksUpTo = size_t{4} << 20;

    static size_t ClassOf(size_t size) { return (size - 1) / kGrain; }
    void* Take(size_t size);
    void Give(void* block, size_t size);

    std::array<void*, kLargestSmall / kGrain> free_{};
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<std::pair<void*, size_t>> chunks_;
    size_t chunkBytes_ = 0;
  };

  void ProtectErased(void (*body)(lua_State*, void*), void* context);
  static int AddTrace(lua_State* thread);
  friend int ResumeWrapped(lua_State* thread);

  std::string TakeCarriedTrace(const std::string& message);

  Heap heap_;
  lua_State* main_;
  const std::thread::id thread_ = std::this_thread::get_id();
  int depth_ = 0;
  bool closeRequested_ = false;
  std::string carriedMessage_;
  std::string carriedTrace_;
  std::mutex deferredMutex_;
  std::vector<int> deferredSlots_;
};

/// Pushes the message under which `error` becomes a Lua error. `member` names what failed, or is null.
void PushError(lua_State* thread, const std::exception& error, const MemberInfo* member = nullptr);

template <int (*Function)(lua_State*)>
int Guarded(lua_State* thread) {
  try {
    return Function(thread);
  } catch (const std::exception& error) {
    PushError(thread, error);
  }
  return lua_error(thread);
}

inline void PushText(lua_State* thread, std::string_view text) { lua_pushlstring(thread, text.data(), text.size()); }

/// The string at `index`, which must be one.
inline std::string_view TextAt(lua_State* thread, int index) {
  size_t size = 0;
  const char* text = lua_tolstring(thread, index, &size);
  return {text, size};
}

/// The body of a function made by `coroutine.wrap`; unlike the standard one it keeps the coroutine's trace.
int ResumeWrapped(lua_State* thread);

void OpenStandardLibraries(lua_State* thread);
void OpenHost(lua_State* thread);
int OpenJson(lua_State* thread);
int OpenBit(lua_State* thread);
int OpenFixMath64(lua_State* thread);
int OpenFixMath32(lua_State* thread);

}  // namespace engine::lua
