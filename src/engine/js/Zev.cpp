#include "engine/js/Zev.h"

#include <quickjs.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Signature.h"
#include "engine/base/Singleton.h"
#include "engine/base/Value.h"
#include "engine/js/CodeFile.h"

namespace zev {
namespace {

/// Deep enough for any page's props; deeper values, and cyclic ones, fail their delivery.
constexpr int kMaxDepth = engine::Value::kMaxDepth;
/// Elements and entries in one delivered value: far beyond any page's props, and short of what would stall the host
/// or exhaust its memory (an array's length alone can claim four billion).
constexpr uint32_t kMaxElements = uint32_t{1} << 21;
/// Bytes of text in one delivered value, keys included: one string of the page's may stand in many places.
constexpr size_t kMaxTextBytes = size_t{1} << 26;
/// Enough for a React tree some hundreds deep; the engine's default allows about 400 calls.
constexpr size_t kStackBytes = 2'000'000;
constexpr const char* kWrapperKey = "__$$NativeObjectID__";
/// A page that allocates without end meets an error of its own instead of taking the process down.
constexpr size_t kMemoryBytes = size_t{512} << 20;
/// Kept functions that a runtime may hold at once.
constexpr size_t kMostKept = size_t{1} << 20;
/// A page that loops without end is interrupted when one call from the host has run this long.
constexpr double kCallSeconds = 10;
/// The setting with the public key of the game's packer, which code files must be signed with.
constexpr const char* kPublicKeySetting = "pagePublicKey";

struct DataCallbacks {
  NativeStartAppSideI startI = nullptr;
  NativeStartAppSideB startB = nullptr;
  NativeStartAppSideNull startNull = nullptr;
  NativeStartAppSideD startD = nullptr;
  NativeStartAppSideStr startStr = nullptr;
  NativeStartAppSideArray startArray = nullptr;
  NativeStartAppSideMap startMap = nullptr;
  NativeStartEndSharp end = nullptr;
  NativeArrayAddI addI = nullptr;
  NativeArrayAddB addB = nullptr;
  NativeArrayAddNull addNull = nullptr;
  NativeArrayAddD addD = nullptr;
  NativeArrayAddStr addStr = nullptr;
  NativeCreateArrayFromArray arrayInArray = nullptr;
  NativeCreateMapFromArray mapInArray = nullptr;
  NativeMapPutI putI = nullptr;
  NativeMapPutB putB = nullptr;
  NativeMapPutNull putNull = nullptr;
  NativeMapPutD putD = nullptr;
  NativeMapPutStr putStr = nullptr;
  NativeCreateArrayFromMap arrayInMap = nullptr;
  NativeCreateMapFromMap mapInMap = nullptr;

  bool Complete() const { return startI && startArray && startMap && end && arrayInArray && mapInMap && putI; }
};

/// The library's state. The registrations live as long as the client; a runtime lives from InitRuntime to
/// FreeRuntime. Ids of kept functions are never reused, so that a delegate of an earlier page cannot reach a
/// function of a later one.
struct Library {
  ~Library() { DropRuntime(); }

  void DropRuntime();
  void Log(const std::string& message) const {
    if (log) log(message.c_str());
  }

  LogDelegate log = nullptr;
  CallNativeModule call = nullptr;
  DataCallbacks data;

  JSRuntime* runtime = nullptr;
  JSContext* context = nullptr;
  JSClassID wrapperClass = 0;
  InvokeNativeMetaData invoke = nullptr;
  ReleaseNativeObject release = nullptr;

  std::unordered_map<int64_t, JSValue> handles;
  int64_t nextHandle = 1;
  std::unordered_map<int32_t, JSValue> kept;
  int32_t nextCallId = 1;
  int32_t nextKey = 1;
  std::string stringified;
  /// Wrappers collected since the host last heard; reported when the running entry point returns.
  std::vector<int32_t> collected;
  /// Promises rejected with no handler yet, with their reasons; the page hears of those still unhandled once the
  /// promise jobs have run.
  std::vector<std::pair<JSValue, JSValue>> unhandled;
  /// Entry points on the stack.
  int depth = 0;
  /// Deliveries in progress. A getter or proxy of the page may run inside one, and a request that it made would
  /// start another delivery in the middle of the first.
  int delivering = 0;
  /// When the outermost of them began, on the steady clock.
  double entryStart = 0;
  bool freeAfterwards = false;
  bool freeing = false;
  int64_t freedHeapBytes = 0;
};

Library& Lib() { return engine::Singleton<Library>(); }

/// The class of wrappers. The engine numbers classes for the whole process, and each new number widens the class table
/// of every later runtime, so one number serves every runtime of every client that the process builds.
JSClassID WrapperClassId() {
  static const JSClassID id = [] {
    JSClassID fresh = 0;
    return JS_NewClassID(&fresh);
  }();
  return id;
}

void Library::DropRuntime() {
  if (!runtime) return;
  freeing = true;
  for (auto& [handle, value] : handles) JS_FreeValue(context, value);
  for (auto& [id, function] : kept) JS_FreeValue(context, function);
  for (auto& [promise, reason] : unhandled) {
    JS_FreeValue(context, promise);
    JS_FreeValue(context, reason);
  }
  unhandled.clear();
  handles.clear();
  kept.clear();
  JS_RunGC(runtime);
  JSMemoryUsage usage{};
  JS_ComputeMemoryUsage(runtime, &usage);
  freedHeapBytes = usage.memory_used_size;
  JS_FreeContext(context);
  JS_FreeRuntime(runtime);
  runtime = nullptr;
  context = nullptr;
  invoke = nullptr;
  release = nullptr;
  collected.clear();
  freeing = false;
}

int64_t Keep(JSValue value) {
  Library& lib = Lib();
  const int64_t handle = lib.nextHandle++;
  lib.handles.emplace(handle, value);
  return handle;
}

/// Takes a handle out of the table; undefined when it is unknown or already consumed.
JSValue Take(int64_t handle) {
  Library& lib = Lib();
  const auto found = lib.handles.find(handle);
  if (found == lib.handles.end()) {
    if (lib.runtime) lib.Log("zev: value handle " + std::to_string(handle) + " is unknown or already used");
    return JS_UNDEFINED;
  }
  const JSValue value = found->second;
  lib.handles.erase(found);
  return value;
}

/// The value of a handle that must still be there, without consuming it.
JSValue* Peek(int64_t handle) {
  const auto found = Lib().handles.find(handle);
  return found == Lib().handles.end() ? nullptr : &found->second;
}

std::string TextOf(JSContext* context, JSValueConst value) {
  const char* text = JS_ToCString(context, value);
  std::string result = text ? text : "";
  JS_FreeCString(context, text);
  return result;
}

/// The 32 bytes of the packer's public key; none when the setting is absent or holds anything else.
std::optional<std::string> PackerKey() {
  std::string text;
  try {
    text = engine::Environment::Current().Text(kPublicKeySetting);
  } catch (const engine::Error&) {
    return std::nullopt;
  }
  std::optional<std::string> key = engine::FromHex(text);
  if (!key || key->size() != engine::SigningKey::kPublicKeySize) return std::nullopt;
  return key;
}

/// Logs the pending exception of `context` and clears it.
void LogException(JSContext* context, const char* where) {
  JSValue exception = JS_GetException(context);
  std::string message = std::string("zev: uncaught in ") + where + ": " + TextOf(context, exception);
  JSValue stack = JS_GetPropertyStr(context, exception, "stack");
  if (JS_IsString(stack)) message += "\n" + TextOf(context, stack);
  JS_FreeValue(context, stack);
  JS_FreeValue(context, exception);
  Lib().Log(message);
}

int32_t WrapperId(JSValueConst value) {
  const Library& lib = Lib();
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(JS_GetOpaque(value, lib.wrapperClass)));
}

/// Hands one JavaScript value to the host through the data callbacks.
class Delivery {
 public:
  explicit Delivery(JSContext* context) : context_(context), data_(Lib().data) {}

  /// False when the value was nested too deeply (or cyclic) or was too large: the key then holds null, which no
  /// reader accepts.
  bool Deliver(int32_t key, JSValueConst value) {
    Library& lib = Lib();
    ++lib.delivering;
    const engine::ScopeExit done([&] { --lib.delivering; });
    switch (KindOf(value)) {
      case Kind::Array:
        data_.startArray(key);
        FillArray(0, value, 1);
        data_.end();
        break;
      case Kind::Map:
        data_.startMap(key);
        FillMap(0, value, 1);
        data_.end();
        break;
      case Kind::Wrapper:
        data_.startMap(key);
        data_.putI(0, kWrapperKey, WrapperId(value));
        data_.end();
        break;
      case Kind::Null:
        data_.startNull(key);
        break;
      case Kind::Bool:
        data_.startB(key, JS_ToBool(context_, value));
        break;
      case Kind::Int:
        data_.startI(key, integer_);
        break;
      case Kind::Double:
        data_.startD(key, number_);
        break;
      case Kind::Text:
        if (const PageText text(context_, value); AffordText(text.size)) data_.startStr(key, text.text);
        break;
    }
    if (failed_) {
      data_.startNull(key);
      Lib().Log(tooLarge_
                    ? "zev: a value of more than " + std::to_string(kMaxElements) + " elements or " +
                          std::to_string(kMaxTextBytes) + " bytes of text was not delivered"
                    : "zev: a value nested deeper than " + std::to_string(kMaxDepth) + " levels was not delivered");
    }
    return !failed_;
  }

 private:
  enum class Kind { Null, Bool, Int, Double, Text, Array, Map, Wrapper };

  Kind KindOf(JSValueConst value) {
    const int tag = JS_VALUE_GET_TAG(value);
    if (tag == JS_TAG_INT) {
      integer_ = JS_VALUE_GET_INT(value);
      return Kind::Int;
    }
    if (JS_TAG_IS_FLOAT64(tag)) {
      number_ = JS_VALUE_GET_FLOAT64(value);
      if (std::trunc(number_) == number_ && number_ >= INT32_MIN && number_ <= INT32_MAX) {
        integer_ = static_cast<int32_t>(number_);
        return Kind::Int;
      }
      return Kind::Double;
    }
    if (tag == JS_TAG_BOOL) return Kind::Bool;
    if (tag == JS_TAG_STRING) return Kind::Text;
    if (tag != JS_TAG_OBJECT || JS_IsFunction(context_, value)) return Kind::Null;
    if (JS_IsArray(context_, value) > 0) return Kind::Array;
    if (WrapperId(value) != 0) return Kind::Wrapper;
    return Kind::Map;
  }

  void FillArray(int32_t container, JSValueConst array, int depth) {
    uint32_t length = 0;
    JSValue lengthValue = JS_GetPropertyStr(context_, array, "length");
    JS_ToUint32(context_, &length, lengthValue);
    JS_FreeValue(context_, lengthValue);
    if (!Afford(length)) return;
    for (uint32_t i = 0; i < length && !failed_; ++i) {
      JSValue element = Get(JS_GetPropertyUint32(context_, array, i));
      switch (KindOf(element)) {
        case Kind::Null:
          data_.addNull(container);
          break;
        case Kind::Bool:
          data_.addB(container, JS_ToBool(context_, element));
          break;
        case Kind::Int:
          data_.addI(container, integer_);
          break;
        case Kind::Double:
          data_.addD(container, number_);
          break;
        case Kind::Text:
          if (const PageText text(context_, element); AffordText(text.size)) data_.addStr(container, text.text);
          break;
        case Kind::Array:
          if (Deeper(depth)) FillArray(data_.arrayInArray(container), element, depth + 1);
          break;
        case Kind::Map:
          if (Deeper(depth)) FillMap(data_.mapInArray(container), element, depth + 1);
          break;
        case Kind::Wrapper: {
          const int32_t id = WrapperId(element);
          data_.putI(data_.mapInArray(container), kWrapperKey, id);
          break;
        }
      }
      JS_FreeValue(context_, element);
    }
  }

  void FillMap(int32_t container, JSValueConst object, int depth) {
    JSPropertyEnum* names = nullptr;
    uint32_t count = 0;
    if (JS_GetOwnPropertyNames(context_, &names, &count, object, JS_GPN_STRING_MASK | JS_GPN_ENUM_ONLY) < 0) {
      JS_FreeValue(context_, JS_GetException(context_));
      return;
    }
    Afford(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (!failed_) {
        const char* key = JS_AtomToCString(context_, names[i].atom);
        AffordText(key ? std::strlen(key) : 0);
        JSValue value = Get(JS_GetProperty(context_, object, names[i].atom));
        switch (KindOf(value)) {
          case Kind::Null:
            data_.putNull(container, key);
            break;
          case Kind::Bool:
            data_.putB(container, key, JS_ToBool(context_, value));
            break;
          case Kind::Int:
            data_.putI(container, key, integer_);
            break;
          case Kind::Double:
            data_.putD(container, key, number_);
            break;
          case Kind::Text:
            if (const PageText text(context_, value); AffordText(text.size)) data_.putStr(container, key, text.text);
            break;
          case Kind::Array:
            if (Deeper(depth)) FillArray(data_.arrayInMap(container, key), value, depth + 1);
            break;
          case Kind::Map:
            if (Deeper(depth)) FillMap(data_.mapInMap(container, key), value, depth + 1);
            break;
          case Kind::Wrapper: {
            const int32_t id = WrapperId(value);
            data_.putI(data_.mapInMap(container, key), kWrapperKey, id);
            break;
          }
        }
        JS_FreeValue(context_, value);
        JS_FreeCString(context_, key);
      }
      JS_FreeAtom(context_, names[i].atom);
    }
    js_free(context_, names);
  }

  /// A getter that throws gives null.
  JSValue Get(JSValue value) {
    if (!JS_IsException(value)) return value;
    JS_FreeValue(context_, JS_GetException(context_));
    return JS_NULL;
  }

  /// A string of the page's as the engine holds it, without a copy where it can.
  struct PageText {
    PageText(JSContext* owner, JSValueConst value) : context(owner), text(JS_ToCStringLen(owner, &size, value)) {}
    PageText(const PageText&) = delete;
    ~PageText() { JS_FreeCString(context, text); }
    JSContext* context;
    size_t size = 0;
    const char* text;
  };

  /// Counts a text of `size` bytes against the limit of one delivery.
  bool AffordText(size_t size) {
    if (size > kMaxTextBytes - textBytes_) {
      failed_ = tooLarge_ = true;
    } else {
      textBytes_ += size;
    }
    return !failed_;
  }

  /// Counts `count` more elements against the limit of one delivery.
  bool Afford(uint32_t count) {
    if (count > kMaxElements - elements_) {
      failed_ = tooLarge_ = true;
    } else {
      elements_ += count;
    }
    return !failed_;
  }

  bool Deeper(int depth) {
    if (depth >= kMaxDepth) failed_ = true;
    return !failed_;
  }

  JSContext* context_;
  const DataCallbacks& data_;
  /// The delivery failed: too deep, or too large when tooLarge_ is set too.
  bool failed_ = false;
  bool tooLarge_ = false;
  uint32_t elements_ = 0;
  size_t textBytes_ = 0;
  int32_t integer_ = 0;
  double number_ = 0;
};

int32_t NextKey() {
  Library& lib = Lib();
  if (lib.nextKey == INT32_MAX) lib.nextKey = 1;
  return lib.nextKey++;
}

/// Counts an entry point on the stack. The outermost one sets the stack's top for the engine's overflow check,
/// reports collected wrappers on the way out and frees a runtime that was freed meanwhile.
class Entry {
 public:
  Entry() : lib_(Lib()) {
    if (lib_.depth++ > 0) return;
    lib_.entryStart = engine::Clock::Steady();
    if (lib_.runtime) JS_UpdateStackTop(lib_.runtime);
  }
  Entry(const Entry&) = delete;
  ~Entry() {
    if (--lib_.depth > 0) return;
    while (!lib_.collected.empty() && lib_.release && !lib_.freeAfterwards) {
      std::vector<int32_t> ids = std::move(lib_.collected);
      lib_.collected.clear();
      for (const int32_t id : ids) lib_.release(id);
    }
    if (std::exchange(lib_.freeAfterwards, false)) lib_.DropRuntime();
  }

 private:
  Library& lib_;
};

void TrackRejection(JSContext* context, JSValueConst promise, JSValueConst reason, JS_BOOL isHandled, void* opaque) {
  auto& unhandled = static_cast<Library*>(opaque)->unhandled;
  if (!isHandled) {
    unhandled.emplace_back(JS_DupValue(context, promise), JS_DupValue(context, reason));
    return;
  }
  for (auto entry = unhandled.begin(); entry != unhandled.end(); ++entry) {
    if (JS_VALUE_GET_PTR(entry->first) == JS_VALUE_GET_PTR(promise)) {
      JS_FreeValue(context, entry->first);
      JS_FreeValue(context, entry->second);
      unhandled.erase(entry);
      return;
    }
  }
}

/// Hands each rejection that no handler took to the page's `onunhandledrejection({reason, promise})`, as a browser
/// does; without one it is logged.
void ReportRejections() {
  Library& lib = Lib();
  JSContext* context = lib.context;
  while (!lib.unhandled.empty() && lib.runtime && !lib.freeAfterwards) {
    auto [promise, reason] = lib.unhandled.front();
    lib.unhandled.erase(lib.unhandled.begin());
    JSValue global = JS_GetGlobalObject(context);
    JSValue handler = JS_GetPropertyStr(context, global, "onunhandledrejection");
    if (JS_IsFunction(context, handler)) {
      JSValue event = JS_NewObject(context);
      JS_DefinePropertyValueStr(context, event, "reason", reason, JS_PROP_C_W_E);
      JS_DefinePropertyValueStr(context, event, "promise", promise, JS_PROP_C_W_E);
      JSValue result = JS_Call(context, handler, global, 1, &event);
      if (JS_IsException(result)) LogException(context, "onunhandledrejection");
      JS_FreeValue(context, result);
      JS_FreeValue(context, event);
    } else {
      lib.Log("zev: a promise was rejected and nothing handled it: " + TextOf(context, reason));
      JS_FreeValue(context, reason);
      JS_FreeValue(context, promise);
    }
    JS_FreeValue(context, handler);
    JS_FreeValue(context, global);
  }
}

void RunJobs() {
  Library& lib = Lib();
  JSContext* context = nullptr;
  while (lib.runtime && !lib.freeAfterwards) {
    const int status = JS_ExecutePendingJob(lib.runtime, &context);
    if (status < 0) LogException(context, "a promise job");
    if (status != 0) continue;
    // A handler may run jobs of its own.
    if (lib.unhandled.empty()) break;
    ReportRejections();
  }
}

/// Calls `__fbBatchedBridge[method](arguments...)`; the result, or null after logging what it threw.
JSValue CallBridge(const char* method, int count, JSValueConst* arguments) {
  JSContext* context = Lib().context;
  JSValue global = JS_GetGlobalObject(context);
  JSValue bridge = JS_GetPropertyStr(context, global, "__fbBatchedBridge");
  JS_FreeValue(context, global);
  JSValue function = JS_GetPropertyStr(context, bridge, method);
  JSValue result = JS_NULL;
  if (JS_IsFunction(context, function)) {
    result = JS_Call(context, function, bridge, count, arguments);
    if (JS_IsException(result)) {
      LogException(context, method);
      result = JS_NULL;
    }
  } else if (!JS_IsUndefined(bridge)) {
    Lib().Log(std::string("zev: the page's bridge has no ") + method);
  }
  JS_FreeValue(context, function);
  JS_FreeValue(context, bridge);
  return result;
}

uint32_t LengthOf(JSContext* context, JSValueConst array) {
  uint32_t length = 0;
  JSValue value = JS_GetPropertyStr(context, array, "length");
  JS_ToUint32(context, &length, value);
  JS_FreeValue(context, value);
  return length;
}

/// Delivers each call of a queue [moduleIds, methodIds, argLists]; how many went out.
int DispatchQueue(JSValueConst queue) {
  Library& lib = Lib();
  JSContext* context = lib.context;
  if (JS_IsArray(context, queue) <= 0) return 0;
  JSValue modules = JS_GetPropertyUint32(context, queue, 0);
  JSValue methods = JS_GetPropertyUint32(context, queue, 1);
  JSValue arguments = JS_GetPropertyUint32(context, queue, 2);
  uint32_t count = JS_IsArray(context, modules) > 0 ? LengthOf(context, modules) : 0;
  if (count > kMaxElements) {
    lib.Log("zev: a queue of " + std::to_string(count) + " calls was not delivered");
    count = 0;
  }
  int sent = 0;
  for (uint32_t i = 0; i < count && lib.runtime && !lib.freeAfterwards; ++i) {
    int32_t module = -1;
    int32_t method = -1;
    JSValue moduleId = JS_GetPropertyUint32(context, modules, i);
    JSValue methodId = JS_GetPropertyUint32(context, methods, i);
    JS_ToInt32(context, &module, moduleId);
    JS_ToInt32(context, &method, methodId);
    JSValue list = JS_GetPropertyUint32(context, arguments, i);
    const int32_t key = NextKey();
    Delivery(context).Deliver(key, JS_IsArray(context, list) > 0 ? list : JS_NULL);
    JS_FreeValue(context, list);
    JS_FreeValue(context, moduleId);
    JS_FreeValue(context, methodId);
    if (lib.call) lib.call(module, method, key);
    ++sent;
  }
  JS_FreeValue(context, modules);
  JS_FreeValue(context, methods);
  JS_FreeValue(context, arguments);
  return sent;
}

/// Runs promise jobs and delivers the page's queued calls until none is left; then ends the batch.
void Drain(JSValue queue) {
  Library& lib = Lib();
  int sent = 0;
  while (lib.runtime && !lib.freeAfterwards) {
    sent += DispatchQueue(queue);
    JS_FreeValue(lib.context, queue);
    queue = JS_NULL;
    RunJobs();
    if (!lib.runtime || lib.freeAfterwards) break;
    queue = CallBridge("flushedQueue", 0, nullptr);
    if (JS_IsArray(lib.context, queue) <= 0 || LengthOf(lib.context, queue) == 0) break;
    JSValue modules = JS_GetPropertyUint32(lib.context, queue, 0);
    const bool empty = JS_IsArray(lib.context, modules) <= 0 || LengthOf(lib.context, modules) == 0;
    JS_FreeValue(lib.context, modules);
    if (empty) break;
  }
  if (lib.runtime) JS_FreeValue(lib.context, queue);
  if (sent > 0 && lib.call && lib.runtime && !lib.freeAfterwards) lib.call(-1, -1, 0);
}

/// The arguments of a handle as a JavaScript array; an unknown handle gives an empty one.
JSValue ArgumentsOf(int64_t handle) {
  JSContext* context = Lib().context;
  JSValue array = Take(handle);
  if (JS_IsArray(context, array) > 0) return array;
  JS_FreeValue(context, array);
  return JS_NewArray(context);
}

// The three globals that every page gets.

JSValue GlobalLog(JSContext* context, JSValueConst, int count, JSValueConst* arguments) {
  if (count > 0) Lib().Log(TextOf(context, arguments[0]));
  return JS_UNDEFINED;
}

JSValue GlobalReflect(JSContext* context, JSValueConst, int count, JSValueConst* arguments) {
  Library& lib = Lib();
  if (!lib.invoke) return JS_ThrowTypeError(context, "reflection is not available on this page");
  if (lib.delivering > 0) return JS_ThrowTypeError(context, "reflect cannot be called while a value is handed over");
  const int32_t key = NextKey();
  // A request that cannot be delivered arrives as null, which the host answers with its failure.
  Delivery(context).Deliver(key, count > 0 ? arguments[0] : JS_NULL);
  const int64_t handle = lib.invoke(key);
  if (!lib.runtime || lib.context != context) return JS_UNDEFINED;
  JSValue answer = Take(handle);
  if (JS_IsArray(context, answer) <= 0) {
    JS_FreeValue(context, answer);
    return JS_ThrowTypeError(context, "reflection gave no answer");
  }
  return answer;
}

JSValue GlobalKeep(JSContext* context, JSValueConst, int count, JSValueConst* arguments) {
  if (count < 1 || !JS_IsFunction(context, arguments[0])) return JS_ThrowTypeError(context, "keep needs a function");
  Library& lib = Lib();
  // The table is the host's memory, which the runtime's limit does not cover; ids are never used twice.
  if (lib.kept.size() >= kMostKept || lib.nextCallId == INT32_MAX) {
    return JS_ThrowRangeError(context, "keep: too many kept functions");
  }
  const int32_t id = lib.nextCallId++;
  lib.kept.emplace(id, JS_DupValue(context, arguments[0]));
  return JS_NewInt32(context, id);
}

int Interrupt(JSRuntime*, void* opaque) {
  const auto* lib = static_cast<const Library*>(opaque);
  return lib->depth > 0 && engine::Clock::Steady() - lib->entryStart > kCallSeconds;
}

void FinaliseWrapper(JSRuntime* runtime, JSValue value) {
  auto* lib = static_cast<Library*>(JS_GetRuntimeOpaque(runtime));
  const int32_t id = static_cast<int32_t>(reinterpret_cast<intptr_t>(JS_GetOpaque(value, lib->wrapperClass)));
  if (!lib->freeing && id != 0) lib->collected.push_back(id);
}

/// The outcome of defining an element. Elements are defined, never assigned: an assignment would run a setter that
/// the page put on a prototype, outside any entry point, and the key "__proto__" would replace the prototype.
void Defined(JSContext* context, int result) {
  if (result < 0) JS_FreeValue(context, JS_GetException(context));
}

void PutArray(int64_t arr, uint32_t index, JSValue value) {
  Library& lib = Lib();
  JSValue* array = lib.runtime ? Peek(arr) : nullptr;
  if (!array) {
    if (lib.runtime) JS_FreeValue(lib.context, value);
    return;
  }
  Defined(lib.context, JS_DefinePropertyValueUint32(lib.context, *array, index, value, JS_PROP_C_W_E));
}

void PutObject(int64_t obj, const char* key, JSValue value) {
  Library& lib = Lib();
  JSValue* object = lib.runtime && key ? Peek(obj) : nullptr;
  if (!object) {
    if (lib.runtime) JS_FreeValue(lib.context, value);
    return;
  }
  Defined(lib.context, JS_DefinePropertyValueStr(lib.context, *object, key, value, JS_PROP_C_W_E));
}

/// A number as the engine keeps it: an int32 when it is one exactly. The engine's own helper casts out of range.
JSValue Number(double number) {
  if (number >= INT32_MIN && number <= INT32_MAX && std::trunc(number) == number &&
      !(number == 0 && std::signbit(number))) {
    return JS_NewInt32(nullptr, static_cast<int32_t>(number));
  }
  return __JS_NewFloat64(nullptr, number);
}

JSValue Text(const char* text) { return text ? JS_NewString(Lib().context, text) : JS_NULL; }

}  // namespace

int32_t TTTT() { return 48; }

void InitAppSideDelegate(LogDelegate log) { Lib().log = log; }

void InitCallNativeModule(CallNativeModule call) { Lib().call = call; }

void InitUnmanagedJSDataMethod(NativeStartAppSideI startI, NativeStartAppSideB startB, NativeStartAppSideNull startNull,
                               NativeStartAppSideD startD, NativeStartAppSideStr startStr,
                               NativeStartAppSideArray startArray, NativeStartAppSideMap startMap,
                               NativeStartEndSharp end, NativeArrayAddI addI, NativeArrayAddB addB,
                               NativeArrayAddNull addNull, NativeArrayAddD addD, NativeArrayAddStr addStr,
                               NativeCreateArrayFromArray arrayInArray, NativeCreateMapFromArray mapInArray,
                               NativeMapPutI putI, NativeMapPutB putB, NativeMapPutNull putNull, NativeMapPutD putD,
                               NativeMapPutStr putStr, NativeCreateArrayFromMap arrayInMap,
                               NativeCreateMapFromMap mapInMap) {
  Lib().data = {startI, startB,  startNull, startD, startStr,   startArray,   startMap,   end,
                addI,   addB,    addNull,   addD,   addStr,     arrayInArray, mapInArray, putI,
                putB,   putNull, putD,      putStr, arrayInMap, mapInMap};
}

int32_t InitRuntime() {
  Library& lib = Lib();
  if (lib.depth > 0) {
    lib.Log("zev: InitRuntime while JavaScript runs is refused");
    return -1;
  }
  lib.DropRuntime();
  lib.runtime = JS_NewRuntime();
  JS_SetRuntimeOpaque(lib.runtime, &lib);
  JS_SetMaxStackSize(lib.runtime, kStackBytes);
  JS_SetMemoryLimit(lib.runtime, kMemoryBytes);
  JS_SetInterruptHandler(lib.runtime, Interrupt, &lib);
  JS_SetHostPromiseRejectionTracker(lib.runtime, TrackRejection, &lib);
  lib.context = JS_NewContext(lib.runtime);
  lib.wrapperClass = WrapperClassId();
  const JSClassDef wrapper{.class_name = "NativeObject", .finalizer = FinaliseWrapper};
  JS_NewClass(lib.runtime, lib.wrapperClass, &wrapper);

  JSValue global = JS_GetGlobalObject(lib.context);
  JS_SetPropertyStr(lib.context, global, "log", JS_NewCFunction(lib.context, GlobalLog, "log", 1));
  JS_SetPropertyStr(lib.context, global, "reflect", JS_NewCFunction(lib.context, GlobalReflect, "reflect", 1));
  JS_SetPropertyStr(lib.context, global, "keep", JS_NewCFunction(lib.context, GlobalKeep, "keep", 1));
  JS_FreeValue(lib.context, global);
  return 0;
}

void FreeRuntime() {
  Library& lib = Lib();
  if (lib.depth > 0) {
    lib.freeAfterwards = true;
  } else {
    lib.DropRuntime();
  }
}

int64_t HeapBytes() {
  Library& lib = Lib();
  if (!lib.runtime) return 0;
  if (lib.depth == 0) JS_RunGC(lib.runtime);
  JSMemoryUsage usage{};
  JS_ComputeMemoryUsage(lib.runtime, &usage);
  return usage.memory_used_size;
}

int64_t FreedHeapBytes() { return Lib().freedHeapBytes; }

int32_t LoadApplicationScriptBytecode(const char* uri) {
  Library& lib = Lib();
  if (!lib.runtime || lib.freeAfterwards || !uri) return -1;
  const std::optional<std::string> file = engine::TryReadFile(uri);
  if (!file) return -1;
  const std::optional<std::string> publicKey = PackerKey();
  if (!publicKey) {
    lib.Log(std::string("zev: the setting ") + kPublicKeySetting +
            " is missing or is not 64 hexadecimal digits, so no code file is accepted");
    return -2;
  }
  const std::optional<std::string_view> payload = engine::CodeFile::Payload(*file, *publicKey);
  if (!payload) return -2;
  const Entry entry;
  JSValue function = JS_ReadObject(lib.context, reinterpret_cast<const uint8_t*>(payload->data()), payload->size(),
                                   JS_READ_OBJ_BYTECODE);
  if (JS_IsException(function)) {
    JS_FreeValue(lib.context, JS_GetException(lib.context));
    return -2;
  }
  if (JS_VALUE_GET_TAG(function) != JS_TAG_FUNCTION_BYTECODE) {
    JS_FreeValue(lib.context, function);
    return -2;
  }
  JSValue result = JS_EvalFunction(lib.context, function);
  if (JS_IsException(result)) {
    LogException(lib.context, uri);
    return -3;
  }
  JS_FreeValue(lib.context, result);
  RunJobs();
  return 0;
}

void CallFunction(const char* moduleName, const char* methodName, int64_t args) {
  Library& lib = Lib();
  if (!lib.runtime || lib.freeAfterwards) return;
  const Entry entry;
  JSValue arguments[] = {Text(moduleName), Text(methodName), ArgumentsOf(args)};
  JSValue queue = CallBridge("callFunctionReturnFlushedQueue", 3, arguments);
  for (JSValue& argument : arguments) JS_FreeValue(lib.context, argument);
  Drain(queue);
}

void InvokeCallback(int32_t callID, int64_t args) {
  Library& lib = Lib();
  if (!lib.runtime || lib.freeAfterwards) return;
  const Entry entry;
  JSValue arguments[] = {JS_NewInt32(lib.context, callID), ArgumentsOf(args)};
  JSValue queue = CallBridge("invokeCallbackAndReturnFlushedQueue", 2, arguments);
  for (JSValue& argument : arguments) JS_FreeValue(lib.context, argument);
  Drain(queue);
}

void SetGlobalVariable(const char* name, int64_t value) {
  Library& lib = Lib();
  JSValue taken = Take(value);
  if (!lib.runtime) return;
  if (!name) return JS_FreeValue(lib.context, taken);
  // A setter of the page's may run.
  const Entry entry;
  JSValue global = JS_GetGlobalObject(lib.context);
  JS_SetPropertyStr(lib.context, global, name, taken);
  JS_FreeValue(lib.context, global);
}

int64_t CreateJSArray() { return Lib().runtime ? Keep(JS_NewArray(Lib().context)) : 0; }

void PutJSArrayNULL(int64_t arr, uint32_t index) { PutArray(arr, index, JS_NULL); }
void PutJSArrayI(int64_t arr, uint32_t index, int32_t val) { PutArray(arr, index, JS_NewInt32(nullptr, val)); }
void PutJSArrayB(int64_t arr, uint32_t index, int32_t val) { PutArray(arr, index, JS_NewBool(nullptr, val != 0)); }
void PutJSArrayD(int64_t arr, uint32_t index, double val) { PutArray(arr, index, Number(val)); }
void PutJSArrayStr(int64_t arr, uint32_t index, const char* val) {
  if (Lib().runtime) PutArray(arr, index, Text(val));
}
void PutJSArrayList(int64_t arr, uint32_t index, int64_t val) { PutArray(arr, index, Take(val)); }
void PutJSArrayObj(int64_t arr, uint32_t index, int64_t val) { PutArray(arr, index, Take(val)); }

void PutJSArrayEXCEPTION(int64_t arr, uint32_t index, const char* msg) {
  Library& lib = Lib();
  if (!lib.runtime) return;
  JSValue error = JS_NewError(lib.context);
  const int flags = JS_PROP_WRITABLE | JS_PROP_CONFIGURABLE;
  JS_DefinePropertyValueStr(lib.context, error, "name", JS_NewString(lib.context, "ReflectionError"), flags);
  JS_DefinePropertyValueStr(lib.context, error, "message", JS_NewString(lib.context, msg ? msg : ""), flags);
  PutArray(arr, index, error);
}

int64_t CreateJSObject() { return Lib().runtime ? Keep(JS_NewObject(Lib().context)) : 0; }

void PutJSObjectNULL(int64_t obj, const char* key) { PutObject(obj, key, JS_NULL); }
void PutJSObjectI(int64_t obj, const char* key, int32_t val) { PutObject(obj, key, JS_NewInt32(nullptr, val)); }
void PutJSObjectB(int64_t obj, const char* key, int32_t val) { PutObject(obj, key, JS_NewBool(nullptr, val != 0)); }
void PutJSObjectD(int64_t obj, const char* key, double val) { PutObject(obj, key, Number(val)); }
void PutJSObjectStr(int64_t obj, const char* key, const char* val) {
  if (Lib().runtime) PutObject(obj, key, Text(val));
}
void PutJSObjectList(int64_t obj, const char* key, int64_t val) { PutObject(obj, key, Take(val)); }
void PutJSObjectObj(int64_t obj, const char* key, int64_t val) { PutObject(obj, key, Take(val)); }

void ParseJSON(int32_t outKey, const char* jsonEncodedValue) {
  Library& lib = Lib();
  if (!lib.runtime || !jsonEncodedValue || !lib.data.Complete()) return;
  const Entry entry;
  const std::string text = jsonEncodedValue;
  JSValue value = JS_ParseJSON(lib.context, text.c_str(), text.size(), "<json>");
  if (JS_IsException(value)) {
    JS_FreeValue(lib.context, JS_GetException(lib.context));
    return;
  }
  Delivery(lib.context).Deliver(outKey, value);
  JS_FreeValue(lib.context, value);
}

const char* StringifyJSON(int64_t value) {
  Library& lib = Lib();
  JSValue taken = Take(value);
  if (!lib.runtime) return nullptr;
  const Entry entry;
  JSValue text = JS_JSONStringify(lib.context, taken, JS_UNDEFINED, JS_UNDEFINED);
  JS_FreeValue(lib.context, taken);
  if (JS_IsException(text)) {
    LogException(lib.context, "StringifyJSON");
    return nullptr;
  }
  lib.stringified = JS_IsString(text) ? TextOf(lib.context, text) : "null";
  JS_FreeValue(lib.context, text);
  return lib.stringified.c_str();
}

int64_t CreateNativeObject(int32_t noId) {
  Library& lib = Lib();
  if (!lib.runtime) return 0;
  JSValue wrapper = JS_NewObjectClass(lib.context, static_cast<int>(lib.wrapperClass));
  JS_SetOpaque(wrapper, reinterpret_cast<void*>(static_cast<intptr_t>(noId)));
  return Keep(wrapper);
}

void InitCSReflection(InvokeNativeMetaData invoke, ReleaseNativeObject release) {
  Library& lib = Lib();
  if (!lib.runtime) return;
  lib.invoke = invoke;
  lib.release = release;
}

void ReflectionJsFuncCall(int32_t callId, int64_t args) {
  Library& lib = Lib();
  if (!lib.runtime || lib.freeAfterwards) {
    const JSValue dropped = Take(args);
    if (lib.runtime) JS_FreeValue(lib.context, dropped);
    return;
  }
  const Entry entry;
  JSValue arguments = ArgumentsOf(args);
  const auto found = lib.kept.find(callId);
  if (found != lib.kept.end()) {
    // The call may release its own function.
    JSValue function = JS_DupValue(lib.context, found->second);
    const uint32_t count = LengthOf(lib.context, arguments);
    std::vector<JSValue> list;
    for (uint32_t i = 0; i < count; ++i) list.push_back(JS_GetPropertyUint32(lib.context, arguments, i));
    JSValue result = JS_Call(lib.context, function, JS_UNDEFINED, static_cast<int>(list.size()), list.data());
    if (JS_IsException(result)) LogException(lib.context, "a kept function");
    JS_FreeValue(lib.context, result);
    for (JSValue& element : list) JS_FreeValue(lib.context, element);
    JS_FreeValue(lib.context, function);
  }
  JS_FreeValue(lib.context, arguments);
  Drain(CallBridge("flushedQueue", 0, nullptr));
}

void ReflectionJsFuncRelease(int32_t callId) {
  Library& lib = Lib();
  const auto found = lib.kept.find(callId);
  if (!lib.runtime || found == lib.kept.end()) return;
  JSValue function = found->second;
  lib.kept.erase(found);
  JS_FreeValue(lib.context, function);
}

}  // namespace zev
