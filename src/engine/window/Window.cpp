/*
 * Owns the SDL window and GL ES context and translates between SDL and the engine. Opening fills
 * the shared WindowState step by step, and closing undoes the steps that were reached. Once per
 * frame the event pump turns SDL events into Input injections, a new picture size, or a request to
 * quit. SDL measures from the top left in window units while the picture is measured from the
 * bottom left in pixels, so positions are converted on the way in and the caret on the way out.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Application.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "engine/window/WindowState.h"

namespace engine {
namespace {

std::string SdlError() {
  std::string message = SDL_GetError();
  return message.empty() ? "no reason given" : message;
}

// SDL scancodes follow the USB usage numbers that Key uses, so a cast is enough. Codes from 240 up
// are refused, because Key places its mouse and joystick buttons there.
Key KeyOf(SDL_Scancode code) {
  const int usage = static_cast<int>(code);
  return usage > 0 && usage < static_cast<int>(Key::Mouse0) ? static_cast<Key>(usage) : Key::None;
}

// SDL counts the middle button as 2 and the right one as 3, whereas Input has right as 1 and
// middle as 2. Other buttons give -1, which Poll drops.
int ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

WindowState& WindowState::Get() { return Singleton<WindowState>(); }

void WindowState::Open() {
  const Environment& environment = Environment::Current();
  picture = {environment.width, environment.height};
  // Without output SDL is never started: the picture has its size, but window and context stay
  // null and the other functions must cope with that.
  if (environment.output == Output::None) return;
  const bool headless = environment.output == Output::Headless;

  // Everything goes through EGL, so that GL ES is reached the same way on and off screen.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Input itself lets the first finger act as the mouse. If SDL also made mouse events from
  // touches, or touches from the mouse, one action would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Otherwise SDL would catch SIGINT and SIGTERM and turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The reason is copied before Close, whose SDL calls could replace it. Fail throws, so the steps
  // below may rely on everything before them having succeeded.
  const auto fail = [&](std::string_view what) {
    const std::string reason = SdlError();
    Close();
    if (headless) Fail("cannot draw off screen ({}: {}); --no-render runs without a graphics device", what, reason);
    Fail("cannot open a window ({}: {}); --headless draws off screen without a display", what, reason);
  };
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) fail("events");
  // Set only after success, here and for video below, so that Close shuts down just what was
  // started.
  sdl = true;
  const char* driver = headless ? "offscreen" : nullptr;
  // A driver named in SDL_VIDEODRIVER is left for SDL to pick up through the null pointer.
  // Otherwise X11 wins when both displays are set, and an empty variable counts as unset.
  if (!headless && !std::getenv("SDL_VIDEODRIVER")) {
    // Asked for by name, so that a missing display fails at once, without the other backends' probing and noise.
    if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) {
      driver = "x11";
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
      driver = "wayland";
    } else {
      // Stored as SDL's own error, so that fail reports it like any other reason.
      SDL_SetError("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
      fail("video");
    }
  }
  if (SDL_VideoInit(driver) != 0) fail("video");
  video = true;
  const std::string chosen = SDL_GetCurrentVideoDriver();
  // Without a display SDL may settle on a driver that shows nothing.
  if (!headless && (chosen == "offscreen" || chosen == "dummy" || chosen == "evdev")) {
    SDL_SetError("there is no display");
    fail("video");
  }

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const std::string title = environment.Text("title", "vesk");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture.x, picture.y, flags);
  if (!window) fail("window");
  context = SDL_GL_CreateContext(window);
  if (!context) fail("GL ES 3.0 context");
  if (SDL_GL_MakeCurrent(window, context) != 0) fail("GL ES 3.0 context");
  // Swaps do not wait for the display's refresh.
  SDL_GL_SetSwapInterval(0);
  if (!headless) {
    int width = 0, height = 0;
    // On a high-density display the drawable has more pixels than the window has units: a window
    // of 960x540 at a scale of 2 gives a picture of 1920x1080. Off screen the requested size
    // stands.
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width > 0 && height > 0) picture = {width, height};
  }
}

// Takes things down in the reverse of the order in which Open made them, the context before its
// window and the video driver before the events. Each handle and flag is reset, so it may run
// after a partial Open and a second call does nothing.
void WindowState::Close() {
  if (context) SDL_GL_DeleteContext(context);
  context = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (textInput) SDL_StopTextInput();
  textInput = false;
  if (video) SDL_VideoQuit();
  video = false;
  if (sdl) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  sdl = false;
}

void WindowState::Resize(Vector2Int size, bool full) {
  // Recorded even when there is no window, so Screen reports the new size with every kind of
  // output.
  picture = size;
  fullScreen = full;
  if (window) {
    // Desktop full screen keeps the display's mode, so the window's size may differ from the
    // picture's. On the way back, full screen is left before the size is set.
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) SDL_SetWindowSize(window, size.x, size.y);
  }
}

Vector2 WindowState::ToPicture(float x, float y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // With no usable window size there is nothing to scale by, so only the y axis is turned over.
  if (width < 1 || height < 1) return {x, static_cast<float>(picture.y) - y};
  const float scaleX = static_cast<float>(picture.x) / width;
  const float scaleY = static_cast<float>(picture.y) / height;
  // With a window of 800x600 and a picture of 1600x1200, the point (100, 150) becomes (100 * 2,
  // (600 - 150) * 2) = (200, 900).
  return {x * scaleX, (static_cast<float>(height) - y) * scaleY};
}

bool Window::HasGraphics() { return WindowState::Get().context != nullptr; }

Vector2Int Window::DrawableSize() {
  const WindowState& state = WindowState::Get();
  if (!state.window || Environment::Current().output == Output::Headless) return state.picture;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(state.window, &width, &height);
  // At least 1 on each side, so callers can divide by it.
  return {std::max(width, 1), std::max(height, 1)};
}

void Window::Swap() {
  WindowState& state = WindowState::Get();
  if (state.window && state.context) SDL_GL_SwapWindow(state.window);
}

void Window::Poll() {
  WindowState& state = WindowState::Get();
  if (!state.sdl) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Application::Quit(0);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // In full screen the picture keeps the size asked for and does not follow the window.
            if (!state.fullScreen && Environment::Current().output == Output::Window) {
              state.picture = DrawableSize();
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Input::InjectFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::InjectFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            Input::InjectPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            Input::InjectPause(false);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // SDL repeats the key-down event while a key is held, and the repeats are passed on as
        // further presses.
        if (const Key key = KeyOf(event.key.keysym.scancode); key != Key::None)
          Input::InjectKey(key, event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        Input::InjectText(event.text.text);
        break;
      case SDL_TEXTEDITING:
        Input::InjectComposition(event.edit.text);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          Input::InjectMouseMove(
              state.ToPicture(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        if (const int button = ButtonOf(event.button.button); button >= 0) {
          // The move goes first because injections take effect in order: the press then happens
          // where the event says, even if no motion event came before it.
          Input::InjectMouseMove(
              state.ToPicture(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
          Input::InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_MOUSEWHEEL: {
        // With a flipped wheel SDL reports the opposite sign, so -0.5 notches become 0.5 again.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::InjectScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY} * sign);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int width = 0, height = 0;
        SDL_GetWindowSize(state.window, &width, &height);
        // Finger positions run from 0 to 1 across the window, so they are first brought to window
        // units: 0.25 in a window 800 wide is 200.
        const Vector2 position =
            state.ToPicture(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        Input::InjectTouch(static_cast<int>(event.tfinger.fingerId), phase, position);
        break;
      }
      default:
        break;
    }
  }
}

void Window::SetTextInput(bool active, Rect caret) {
  WindowState& state = WindowState::Get();
  if (!state.window) return;
  if (active) {
    int width = 0, height = 0;
    SDL_GetWindowSize(state.window, &width, &height);
    const float scaleX = static_cast<float>(width) / std::max(state.picture.x, 1);
    const float scaleY = static_cast<float>(height) / std::max(state.picture.y, 1);
    // The reverse of ToPicture. SDL wants the top edge, hence caret.y + caret.height: with a
    // picture of 1600x1200 in a window of 800x600, a caret at (200, 900) of 4x40 becomes x 100, y
    // 600 - 940 * 0.5 = 130, size 2x20. Thin carets are kept at least 1 wide.
    SDL_Rect rect{TruncateToInt(caret.x * scaleX), TruncateToInt(height - (caret.y + caret.height) * scaleY),
                  std::max(TruncateToInt(caret.width * scaleX), 1), std::max(TruncateToInt(caret.height * scaleY), 1)};
    SDL_SetTextInputRect(&rect);
    // A repeated call while input is active only moves the rectangle.
    if (!state.textInput) SDL_StartTextInput();
  } else if (state.textInput) {
    SDL_StopTextInput();
  }
  state.textInput = active;
}

std::string Window::SystemClipboard() {
  if (!WindowState::Get().video || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL hands over an allocated copy that the caller must release with SDL_free, which accepts
  // null too.
  SDL_free(text);
  return result;
}

bool Window::SetSystemClipboard(const std::string& text) {
  return WindowState::Get().video && SDL_SetClipboardText(text.c_str()) == 0;
}

void Window::OpenUrl(const std::string& url) {
  if (Environment::Current().output != Output::Window) return;
  // Only web addresses go to the system, so that a script cannot have it run a file.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::Warning("only http and https addresses are opened, not \"{}\"", url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("the address could not be opened: {}", SdlError());
}

}  // namespace engine
