#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace engine {
class SceneObject;
class Texture;
struct TextGenerationSettings;
}  // namespace engine

namespace reacthost {

/// Helpers that the page's views share.
class HostUtils {
 public:
  /// 1970-01-01 00:00:00 with no time zone, in ticks of the clock's local date and time.
  static constexpr int64_t DateTimeStart = engine::DateTime::kUnixEpochTicks;

  /// Whole milliseconds of local wall-clock time since 1970; only differences of it are meaningful.
  static int64_t GetTimeStamp();
  /// 0xAARRGGBB, each byte divided by 255. Only the low 32 bits count, so a negative int32 with the same bits is
  /// the same colour.
  static engine::Color GetColor(int64_t color);
  /// Folds the font props into `settings` and returns the other props, with the finished settings added under
  /// "textGenerationSettings". `dirty` is set when a prop that changes the text's size was present. A "bestFit"
  /// that is not a boolean, or a "fontStyle" or "fontFamily" that is not a string, throws.
  static engine::ValueMap FontStyleHelp(bool& dirty, const engine::ValueMap& fontProps,
                                        engine::TextGenerationSettings& settings);
  /// Finds the component class named `classPath`, takes the object's component of it or adds one, and sets the
  /// fields or properties named in `props`. An unknown class does nothing; an entry the class lacks is skipped; a
  /// value that does not fit throws.
  static void AddOrUpdateComponentScript(engine::SceneObject& object, const std::string& classPath,
                                         const engine::ValueMap& props);
  /// The texture's pixels as PNG bytes.
  static std::string ConvertTex2DToByte(engine::Texture& texture);
};

}  // namespace reacthost
