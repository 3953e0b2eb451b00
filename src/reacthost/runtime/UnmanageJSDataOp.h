#pragma once

#include <cstdint>

#include "engine/base/Value.h"
#include "engine/js/Zev.h"

namespace reacthost {

/// Moves dynamic values across the JavaScript engine. From JavaScript, the engine calls the data callbacks below,
/// which assemble the value in a process-wide store under its delivery key until a reader takes it out. To
/// JavaScript, the builders make engine arrays and objects element by element. Main thread only.
///
/// Whole numbers that fit arrive as Int32, other numbers as Double; maps keep the order of their keys. A delivery
/// that names a container it did not make, or puts into a container of the other kind, is spoiled: its reader
/// fails rather than returning a value with parts missing.
class UnmanageJSDataOp {
 public:
  /// The list delivered under `outKey`, which leaves the store; null, with a log line, when there is none.
  /// Throws when the value there is of another kind or the delivery was spoiled.
  static engine::Value GetAppSideArrayList(int32_t outKey);
  /// The same for a map.
  static engine::Value GetAppSideMap(int32_t outKey);

  /// A new engine array (its handle) with the list's elements. Null, booleans, Int32, Float, Double, text, lists
  /// and maps convert; other kinds (Int64 among them) are logged and leave their index unset.
  static int64_t GeneJSArray(const engine::ValueList& list);
  /// A new engine object with the map's entries, in its order; unsupported kinds are logged and left out.
  static int64_t GeneJSObject(const engine::ValueMap& map);

  // The data callbacks, in the order in which the engine takes them.
  static void NativeStartAppSideIFromJsSide(int32_t outKey, int32_t val);
  static void NativeStartAppSideBFromJsSide(int32_t outKey, int32_t val);
  static void NativeStartAppSideNullFromJsSide(int32_t outKey);
  static void NativeStartAppSideDFromJsSide(int32_t outKey, double val);
  static void NativeStartAppSideStrFromJsSide(int32_t outKey, const char* val);
  static void NativeStartAppSideArrayFromJsSide(int32_t outKey);
  static void NativeStartAppSideMapFromJsSide(int32_t outKey);
  static void NativeStartEndSharpFromJsSide();
  static void NativeArrayAddIFromJsSide(int32_t outKey, int32_t val);
  static void NativeArrayAddBFromJsSide(int32_t outKey, int32_t val);
  static void NativeArrayAddNullFromJsSide(int32_t outKey);
  static void NativeArrayAddDFromJsSide(int32_t outKey, double val);
  static void NativeArrayAddStrFromJsSide(int32_t outKey, const char* val);
  static int32_t NativeCreateArrayFromArrayFromJsSide(int32_t outKey);
  static int32_t NativeCreateMapFromArrayFromJsSide(int32_t outKey);
  static void NativeMapPutIFromJsSide(int32_t outKey, const char* key, int32_t val);
  static void NativeMapPutBFromJsSide(int32_t outKey, const char* key, int32_t val);
  static void NativeMapPutNullFromJsSide(int32_t outKey, const char* key);
  static void NativeMapPutDFromJsSide(int32_t outKey, const char* key, double val);
  static void NativeMapPutStrFromJsSide(int32_t outKey, const char* key, const char* val);
  static int32_t NativeCreateArrayFromMapFromJsSide(int32_t outKey, const char* key);
  static int32_t NativeCreateMapFromMapFromJsSide(int32_t outKey, const char* key);
};

/// JSON text through the engine, for the developer executor. Init makes the runtime that the functions work in;
/// each developer executor calls it when it is made and Destroy when it goes, so that a production page's runtime
/// never serves, nor is freed by, the JSON functions.
class JSONUtil {
 public:
  static constexpr int32_t JSONObjKey = zev::kJsonKey;

  static void Init();
  static void Destroy();
  /// Null, with a log line, for text that is not JSON; throws when the text holds the other kind.
  static engine::Value ParseList(const std::string& jsonStr);
  static engine::Value ParseMap(const std::string& jsonStr);
  static std::string StringifyList(const engine::ValueList& list);
  static std::string StringifyMap(const engine::ValueMap& map);
};

}  // namespace reacthost
