/*
 * Answers questions about the picture and the display, and changes the picture's size, by way of
 * the one shared WindowState. Nothing is cached here, so an answer reflects the state at the time
 * of the call.
 */
#include "engine/window/Screen.h"

#include <SDL.h>

#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/window/WindowState.h"

namespace engine {

namespace {
constexpr float kUnknownDpi = 96;
}

Vector2Int Screen::Size() { return WindowState::Get().picture; }

float Screen::Dpi() {
  const double setting = Environment::Current().Number("dpi", 0);
  if (setting > 0) return static_cast<float>(setting);
  const WindowState& state = WindowState::Get();
  if (!state.window) return kUnknownDpi;
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(state.window);
  // Written as !(dpi > 0) so that NaN is turned away along with zero and negative values.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return kUnknownDpi;
  return dpi;
}

Vector2Int Screen::CurrentResolution() {
  const WindowState& state = WindowState::Get();
  if (!state.window || state.fullScreen || Environment::Current().output != Output::Window) return state.picture;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(state.window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return state.picture;
  return {mode.w, mode.h};
}

bool Screen::IsFullScreen() { return WindowState::Get().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Checked before anything changes, so a refused size leaves the picture as it was: 8192x1
  // passes, 8193x1 and 0x600 throw.
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
    Fail("a screen of {}x{} pixels is not possible (sides of 1 to {})", width, height, kLargestSide);
  WindowState::Get().Resize({width, height}, fullScreen);
}

void Screen::Reflect(Class<Screen>& type) {
  // A function pointer carries no default arguments, so the false for fullScreen is given again
  // here.
  type.StaticProperty("width", &Screen::Width)
      .StaticProperty("height", &Screen::Height)
      .StaticProperty("dpi", &Screen::Dpi)
      .StaticProperty("currentResolution", &Screen::CurrentResolution)
      .StaticProperty("fullScreen", &Screen::IsFullScreen, &Screen::SetFullScreen)
      .Static("SetResolution", &Screen::SetResolution)
      .Defaults({false});
}

}  // namespace engine
