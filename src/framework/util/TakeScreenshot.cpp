/*
 * Acts on the frame in which F1 goes down: it picks a free file name, hands it to the screen
 * capture, then sets imagePath according to the platform.
 */
#include "framework/util/TakeScreenshot.h"

#include "engine/base/File.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/window/Input.h"

namespace pz::framework {

void TakeScreenshot::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::F1)) return;
  std::string name;
  // The counter is raised before the test, so it stays on the number used and the next press goes
  // on from there. With the counter at 0 and screenshot1.png present, the second pass yields
  // screenshot2.png and leaves 2.
  do {
    name = "screenshot" + std::to_string(++screenshotCount) + ".png";
  } while (engine::FileExists(name));
  engine::ScreenCapture::ToFile(name);
  using engine::Application;
  switch (Application::GetPlatform()) {
    case engine::Platform::Android:
    case engine::Platform::iOS:
      imagePath = Application::PersistentFolder() + name;
      break;
    case engine::Platform::Editor: {
      std::string folder = Application::DataFolder();
      if (folder.ends_with("/Assets")) folder.resize(folder.size() - 7);
      imagePath = folder + name;
      break;
    }
    default:
      imagePath += name;
      break;
  }
}

void TakeScreenshot::Reflect(engine::Class<TakeScreenshot>& type) {
  type.Field("screenshotCount", &TakeScreenshot::screenshotCount).Field("imagePath", &TakeScreenshot::imagePath);
}

}  // namespace pz::framework
