#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace pz::framework {

/// For developers: F1 saves the screen as "screenshotN.png" in the working folder, N the first number not yet taken.
class TakeScreenshot : public engine::Component {
 public:
  static void Reflect(engine::Class<TakeScreenshot>& type);

  int screenshotCount = 0;
  /// Where the platform keeps such a file, followed by its name.
  std::string imagePath;

 private:
  void Update() override;
};

}  // namespace pz::framework
