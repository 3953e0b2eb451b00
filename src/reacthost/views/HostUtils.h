#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace reacthost {

/// Helpers that the page's views share.
class HostUtils {
 public:
  /// Whole milliseconds of local wall-clock time since 1970; only differences of it are meaningful.
  static int64_t GetTimeStamp();
  /// 0xAARRGGBB, each byte divided by 255. Only the low 32 bits count, so a negative int32 with the same bits is
  /// the same colour.
  static engine::Color GetColor(int64_t color);
  /// Finds the component class named `classPath`, takes the object's component of it or adds one, and sets the
  /// fields or properties named in `props`. An unknown class does nothing; an entry the class lacks is skipped; a
  /// value that does not fit throws.
  static void AddOrUpdateComponentScript(engine::SceneObject& object, const std::string& classPath,
                                         const engine::ValueMap& props);
  /// The texture's pixels as PNG bytes.
  static std::string ConvertTex2DToByte(engine::Texture& texture);
};

}  // namespace reacthost
