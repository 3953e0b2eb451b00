#pragma once

#include <SDL.h>

#include "engine/base/Math.h"

namespace engine {

/// What the window and the screen keep for one client; the window closes with it.
struct WindowState {
  static WindowState& Get();

  WindowState() = default;
  WindowState(const WindowState&) = delete;
  ~WindowState() { Close(); }

  /// Throws one line when the environment's output cannot be had.
  void Open();
  void Close();
  void Resize(Vector2Int size, bool fullScreen);
  /// From window points, top left first, to picture pixels from the bottom left.
  Vector2 ToPicture(float x, float y) const;

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdl = false;
  bool video = false;
  bool textInput = false;
  bool fullScreen = false;
  Vector2Int picture{1280, 720};
};

}  // namespace engine
