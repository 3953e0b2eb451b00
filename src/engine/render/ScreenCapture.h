#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Reads the screen: after `co_await EndOfFrame()` this frame's picture, before that the last one's. The pixels are
/// opaque, and black without a device.
class ScreenCapture {
 public:
  static void Reflect(Class<ScreenCapture>& type);

  static Bitmap Read();
  /// `area` is cut to the screen and to whole pixels.
  static Bitmap Read(Rect area);
  static Ref<Texture> ToTexture();
  /// Writes the picture at the end of this frame: as JPEG when `path` ends in ".jpg" or ".jpeg", else as PNG.
  /// A failure is logged.
  static void ToFile(std::string path);
};

}  // namespace engine
