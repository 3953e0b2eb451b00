#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {

/// The client's window, or the off-screen surface that stands in for it when headless, with its GL ES context.
/// Without a graphics device there is neither, but Screen still has a size. Main thread only.
class Window {
 public:
  /// Whether there is a current GL context to draw with.
  static bool HasGraphics();
  /// The pixels that Present shows the picture in; the picture's own size without a window.
  static Vector2Int DrawableSize();
  /// Shows what has been drawn into the default framebuffer.
  static void Swap();

  /// Reads the window's events into Input. Runs first in every frame.
  static void Poll();

  /// For Input.
  static void SetTextInput(bool active, Rect caret);
  static std::string SystemClipboard();
  static bool SetSystemClipboard(const std::string& text);
  static void OpenUrl(const std::string& url);
};

}  // namespace engine
