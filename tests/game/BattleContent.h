#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "assets/LoaderUpdate.h"
#include "engine/reflect/Class.h"
#include "support/Bundles.h"
#include "support/ClientTest.h"

namespace vesk::figures {

/// Runs the loader's scheduler each frame, as the launch does once the scripts have started.
class LoaderTick : public engine::Component {
  void Update() override { pz::framework::LoaderUpdate::Inst().Update(); }
};

/// A booted client whose content is `bundles`, written by Begin, with the loader ticking.
class BattleContent : public ::test::ClientTest {
 protected:
  void Begin() {
    RegisterOnce([] { engine::Register<LoaderTick, engine::Component>("test.LoaderTick"); });
    bundles.Write(data, persistent);
    Boot();
    engine::SceneObject::Create("loader").AddComponent<LoaderTick>();
    ClearLog();
  }

  /// Steps frames, giving the threads that read bundles a moment in each; false after many.
  bool StepUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 5000 && !condition(); ++frame) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  ::test::BundleSet bundles;
};

}  // namespace vesk::figures
