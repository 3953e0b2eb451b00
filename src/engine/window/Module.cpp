/*
 * Registers the window layer's types for reflection and, as a separate step, opens the window and
 * ties it to the frame loop and to URL requests.
 */
#include "engine/window/Module.h"

#include "engine/reflect/Class.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/window/Input.h"
#include "engine/window/Key.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"
#include "engine/window/WindowState.h"

namespace engine {

void RegisterWindowTypes() {
  RegisterKeys();
  RegisterEnum<TouchPhase>("engine.TouchPhase", {{"Began", TouchPhase::Began},
                                                 {"Moved", TouchPhase::Moved},
                                                 {"Stationary", TouchPhase::Stationary},
                                                 {"Ended", TouchPhase::Ended},
                                                 {"Canceled", TouchPhase::Canceled}});
  Register<Touch>("engine.Touch")
      .Field("fingerId", &Touch::fingerId)
      .Field("phase", &Touch::phase)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition)
      .Field("deltaTime", &Touch::deltaTime);
  Register<Input>("engine.Input");
  Register<Screen>("engine.Screen");
}

void InstallWindow() {
  // Open comes first: if it throws, neither the frame callback nor the URL handler has been added.
  WindowState::Get().Open();
  // Poll injects the system's events and BeginFrame then takes them in. The other way round, they
  // would wait a frame longer.
  FrameLoop::Add(Phase::Input, [] {
    Window::Poll();
    Input::BeginFrame();
  });
  Application::UrlOpened().Add(&Window::OpenUrl);
}

}  // namespace engine
