#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/window/Key.h"

namespace engine {

template <class T>
class Class;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  /// Since the frame before, which lies `deltaTime` unscaled seconds back.
  Vector2 deltaPosition;
  float deltaTime = 0;
};

/// One step of typing: a key that went down or repeated, or, with Key::None, text that was entered.
struct Keystroke {
  Key key = Key::None;
  std::string text;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

/// What the player does in this frame. Positions are Screen pixels. Main thread only.
///
/// The state changes only at the start of a frame. A press and a release of a mouse button or a finger never fall into
/// one frame: what follows the first waits for the next. The first finger also acts as the mouse and its button 0, so
/// code that handles touches should ignore the mouse while there are any.
class Input {
 public:
  static void Reflect(Class<Input>& type);

  /// Held; pressed in this frame; released in this frame.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool AnyKey();
  static bool AnyKeyDown();

  /// "Fire1", "Fire2", "Fire3", "Jump", "Submit" or "Cancel". Another name throws.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  /// "Horizontal" and "Vertical" ease between -1 and 1; "Mouse X", "Mouse Y" and "Mouse ScrollWheel" are a tenth of
  /// this frame's pixels or notches. Another name throws.
  static float GetAxis(std::string_view name);
  /// Without the easing.
  static float GetAxisRaw(std::string_view name);

  /// 0 is the left button, 1 the right and 2 the middle one; another number throws.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  /// In notches; y is positive away from the player.
  static Vector2 MouseScrollDelta();

  /// In the order in which they began. One that ends is listed for a last frame.
  static std::span<const Touch> Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  static Touch GetTouch(int index);

  /// In g along the screen's axes; both are zero unless `gyroEnabled`.
  static Vector3 Gravity();
  static Vector3 UserAcceleration();

  /// This frame's typing, in order.
  static std::span<const Keystroke> Keystrokes();
  /// The text among it.
  static std::string InputString();
  /// What the input method is still composing.
  static const std::string& Composition();
  /// Calls up the input method or on-screen keyboard beside `caret`. Call it again when the caret moves.
  static void StartTextInput(Rect caret);
  static void StopTextInput();

  /// The system's with a window, else the client's own.
  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  // The window reports through these, and tests and scripts may too. They take effect in order, from the next frame.

  static void InjectKey(Key key, bool down);
  static void InjectMouseMove(Vector2 position);
  static void InjectMouseButton(int button, bool down);
  /// A move, a press and a release, which take two frames.
  static void InjectClick(Vector2 position, int button = 0);
  static void InjectScroll(Vector2 notches);
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  /// Also ends the composition.
  static void InjectText(std::string text);
  static void InjectComposition(std::string text);
  static void InjectMotion(Vector3 gravity, Vector3 userAcceleration = {});
  /// Losing the focus lets go of all keys, buttons and fingers.
  static void InjectFocus(bool focused);
  static void InjectPause(bool paused);

  /// Takes in what was injected. Runs at the start of each frame.
  static void BeginFrame();

  /// When off, further fingers are ignored while one is down.
  static inline bool multiTouchEnabled = true;
  static inline bool gyroEnabled = false;
};

}  // namespace engine
