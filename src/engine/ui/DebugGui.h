#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class Class;

/// Immediate-mode windows for the client's debugging tools, drawn over everything else. Main thread only.
///
/// Lay the windows out in a handler of OnGui, which is raised once a frame while it has handlers; the calls below work
/// only there. Positions are screen pixels from the upper left corner. A handler that fails, or leaves a window open,
/// is logged and the window closed, so that the next frame starts clean.
class DebugGui {
 public:
  static void Reflect(Class<DebugGui>& type);

  static Event<>& OnGui();

  /// A window that the player can drag and shrink; `area` is where it first appears. False while it is folded,
  /// but End must follow in any case.
  static bool Begin(const std::string& title, Rect area);
  static void End();
  static bool Button(const std::string& label);
  /// A button whose label is drawn in `textColor`.
  static bool ColorButton(const std::string& label, Color textColor);
  /// The toggle's new state.
  static bool Toggle(const std::string& label, bool on);
  static void Label(const std::string& text);
  static void ColorLabel(const std::string& text, Color textColor);
  /// The field's text after this frame's typing.
  static std::string TextField(const std::string& label, const std::string& text);
  static void SameLine();
  /// A region of that height whose content scrolls; EndScrollView must follow.
  static void BeginScrollView(const std::string& id, float height);
  static void EndScrollView();
  /// Keeps a scroll view at its end while new lines arrive.
  static void ScrollToBottom();

  /// Whether a pointer there is over a window, or dragging one, so that the game should leave it alone.
  static bool WantsPointer(Vector2 screenPoint);

  /// Lays out a frame of windows and prepares its drawing. The UI runs this before rendering.
  static void Frame();
};

}  // namespace engine
