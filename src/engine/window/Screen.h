#pragma once

#include "engine/base/Math.h"

namespace engine {

template <class T>
class Class;

/// The picture that the client draws, in pixels from its lower left corner. It has a size with every kind of output.
class Screen {
 public:
  static void Reflect(Class<Screen>& type);

  static constexpr int kLargestSide = 8192;

  static Vector2Int Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  /// The display's density, unless the setting "dpi" gives one; 96 when it is unknown.
  static float Dpi();
  /// The size of the display; in full screen or without a window, that of the picture.
  static Vector2Int CurrentResolution();

  static bool IsFullScreen();
  static void SetFullScreen(bool fullScreen) { SetResolution(Width(), Height(), fullScreen); }
  /// Gives the picture this size at once. A window follows it; in full screen the picture is scaled to the display.
  /// Throws unless both sides are 1 to kLargestSide.
  static void SetResolution(int width, int height, bool fullScreen = false);
};

}  // namespace engine
