#pragma once

#include <cstdint>

/// "zev": the JavaScript engine of pages behind a flat interface of plain functions.
///
/// Contract, for every entry point:
/// - Main thread only, one call at a time; the host's callbacks run synchronously inside the entry point that calls
///   them, and may enter the library again (a nested call).
/// - Texts are UTF-8 and NUL-terminated; a null text is a null pointer. Texts passed to callbacks are valid only
///   while the callback runs. Booleans are int32 (0 false).
/// - A value handle names one value inside the library. Each handle is consumed exactly once: put into a container,
///   or passed to CallFunction, InvokeCallback, SetGlobalVariable, ReflectionJsFuncCall or StringifyJSON, or returned
///   from the reflection callback. An unknown or consumed handle is ignored. FreeRuntime invalidates them all.
/// - Process-wide registrations (log, module call, data callbacks) outlive runtimes; the reflection callbacks belong
///   to the runtime that was current when they were registered.
/// - The value builders define own properties: no setter of the page runs, and "__proto__" is a key like any other.
///   While a value is handed to the host, the page's reflect throws. A value nested deeper than 200 levels, cyclic or
///   holding more than 2^21 elements and entries or 64 MB of text in all is handed over as null, and a queue of more
///   calls than that is dropped, each with a log line. A runtime keeps at most 2^20 functions at once.
/// - At most one runtime exists. Before each entry point returns, pending promise jobs have run and the page's queued
///   module calls have been delivered, followed by the end-of-batch call (-1, -1) when any went out.
/// - No exception leaves the library, and no JavaScript error reaches the host except through the page's own calls;
///   uncaught ones go to the log callback. A runtime may hold 512 MB, and a call from the host that runs longer
///   than 10 s on the steady clock is interrupted with an error that the page cannot catch.
namespace zev {

using LogDelegate = void (*)(const char* message);
using CallNativeModule = void (*)(int32_t moduleId, int32_t methodId, int32_t index);

using NativeStartAppSideI = void (*)(int32_t outKey, int32_t val);
using NativeStartAppSideB = void (*)(int32_t outKey, int32_t val);
using NativeStartAppSideNull = void (*)(int32_t outKey);
using NativeStartAppSideD = void (*)(int32_t outKey, double val);
using NativeStartAppSideStr = void (*)(int32_t outKey, const char* val);
using NativeStartAppSideArray = void (*)(int32_t outKey);
using NativeStartAppSideMap = void (*)(int32_t outKey);
using NativeStartEndSharp = void (*)();
using NativeArrayAddI = void (*)(int32_t container, int32_t val);
using NativeArrayAddB = void (*)(int32_t container, int32_t val);
using NativeArrayAddNull = void (*)(int32_t container);
using NativeArrayAddD = void (*)(int32_t container, double val);
using NativeArrayAddStr = void (*)(int32_t container, const char* val);
using NativeCreateArrayFromArray = int32_t (*)(int32_t container);
using NativeCreateMapFromArray = int32_t (*)(int32_t container);
using NativeMapPutI = void (*)(int32_t container, const char* key, int32_t val);
using NativeMapPutB = void (*)(int32_t container, const char* key, int32_t val);
using NativeMapPutNull = void (*)(int32_t container, const char* key);
using NativeMapPutD = void (*)(int32_t container, const char* key, double val);
using NativeMapPutStr = void (*)(int32_t container, const char* key, const char* val);
using NativeCreateArrayFromMap = int32_t (*)(int32_t container, const char* key);
using NativeCreateMapFromMap = int32_t (*)(int32_t container, const char* key);

using InvokeNativeMetaData = int64_t (*)(int32_t dataIndex);
using ReleaseNativeObject = void (*)(int32_t noId);

/// The key under which the host's own JSON parsing receives its value; the library never chooses it.
constexpr int32_t kJsonKey = -1000086;

/// 48 when the library works.
int32_t TTTT();
void InitAppSideDelegate(LogDelegate log);
void InitCallNativeModule(CallNativeModule call);
void InitUnmanagedJSDataMethod(NativeStartAppSideI startI, NativeStartAppSideB startB, NativeStartAppSideNull startNull,
                               NativeStartAppSideD startD, NativeStartAppSideStr startStr,
                               NativeStartAppSideArray startArray, NativeStartAppSideMap startMap,
                               NativeStartEndSharp end, NativeArrayAddI addI, NativeArrayAddB addB,
                               NativeArrayAddNull addNull, NativeArrayAddD addD, NativeArrayAddStr addStr,
                               NativeCreateArrayFromArray arrayInArray, NativeCreateMapFromArray mapInArray,
                               NativeMapPutI putI, NativeMapPutB putB, NativeMapPutNull putNull, NativeMapPutD putD,
                               NativeMapPutStr putStr, NativeCreateArrayFromMap arrayInMap,
                               NativeCreateMapFromMap mapInMap);

/// A fresh runtime and context with the globals log, reflect and keep. Frees a runtime that is still there.
int32_t InitRuntime();
/// Destroys the runtime with all its values, wrappers and kept functions; no release is reported for them.
void FreeRuntime();
/// The bytes that the runtime's values and code take once a full collection has run, by the engine's own count, which
/// unlike the allocator's does not vary with where the blocks fell; 0 without a runtime. While JavaScript runs it
/// collects nothing and gives what is held at that moment.
int64_t HeapBytes();
/// What the last runtime held when it was freed, once the host's handles were let go and a full collection had run:
/// what a page leaves in its runtime. 0 before the first is freed.
int64_t FreedHeapBytes();
/// Loads a "code" file and evaluates it: -1 unreadable, -2 not valid code for this engine, -3 it threw, 0 done.
/// Valid code is signed by the game's packer, whose public key is the setting "pagePublicKey" (64 hexadecimal digits);
/// without that setting every file is -2. No byte of a file reaches the engine before its signature is checked.
int32_t LoadApplicationScriptBytecode(const char* uri);

/// Runs `__fbBatchedBridge.callFunctionReturnFlushedQueue(moduleName, methodName, args)` and delivers its calls.
void CallFunction(const char* moduleName, const char* methodName, int64_t args);
/// Runs `__fbBatchedBridge.invokeCallbackAndReturnFlushedQueue(callID, args)` and delivers its calls.
void InvokeCallback(int32_t callID, int64_t args);
void SetGlobalVariable(const char* name, int64_t value);

int64_t CreateJSArray();
void PutJSArrayNULL(int64_t arr, uint32_t index);
void PutJSArrayI(int64_t arr, uint32_t index, int32_t val);
void PutJSArrayB(int64_t arr, uint32_t index, int32_t val);
void PutJSArrayD(int64_t arr, uint32_t index, double val);
void PutJSArrayStr(int64_t arr, uint32_t index, const char* val);
void PutJSArrayList(int64_t arr, uint32_t index, int64_t val);
void PutJSArrayObj(int64_t arr, uint32_t index, int64_t val);
/// The element becomes an Error named "ReflectionError" with `msg` as its message: the failure answer of reflection.
void PutJSArrayEXCEPTION(int64_t arr, uint32_t index, const char* msg);

int64_t CreateJSObject();
void PutJSObjectNULL(int64_t obj, const char* key);
void PutJSObjectI(int64_t obj, const char* key, int32_t val);
void PutJSObjectB(int64_t obj, const char* key, int32_t val);
void PutJSObjectD(int64_t obj, const char* key, double val);
void PutJSObjectStr(int64_t obj, const char* key, const char* val);
void PutJSObjectList(int64_t obj, const char* key, int64_t val);
void PutJSObjectObj(int64_t obj, const char* key, int64_t val);

/// Parses the text and delivers the value under `outKey` before returning; text that is not JSON delivers nothing.
void ParseJSON(int32_t outKey, const char* jsonEncodedValue);
/// The JSON text of the value, owned by the library and valid until the next call; null without a runtime.
const char* StringifyJSON(int64_t value);

/// A wrapper standing for host object `noId`. When JavaScript hands it back it arrives as the map
/// {"__$$NativeObjectID__": noId}; when it is collected the release callback gets `noId`.
int64_t CreateNativeObject(int32_t noId);
void InitCSReflection(InvokeNativeMetaData invoke, ReleaseNativeObject release);
/// Calls the kept function `callId` with the array's elements; an id that this runtime did not issue is ignored.
void ReflectionJsFuncCall(int32_t callId, int64_t args);
void ReflectionJsFuncRelease(int32_t callId);

}  // namespace zev
