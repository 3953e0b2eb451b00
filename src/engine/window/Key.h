#pragma once

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
/// Keys by their place on the keyboard. The numbers are USB usage codes.
enum class Key {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
  Return, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
  Semicolon = 51, Quote, BackQuote, Comma, Period, Slash, CapsLock,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
  KeypadEnter = 88,
  LeftControl = 224, LeftShift, LeftAlt, LeftMeta, RightControl, RightShift, RightAlt, RightMeta,
  Mouse0 = 240, Mouse1, Mouse2,
  JoystickButton0 = 248, JoystickButton1, JoystickButton2, JoystickButton3,
};
// clang-format on

inline constexpr int kKeyCount = 256;

/// Case and blanks do not count: "down", "left shift", "F1".
std::optional<Key> FindKey(std::string_view name);

void RegisterKeys();

}  // namespace engine
