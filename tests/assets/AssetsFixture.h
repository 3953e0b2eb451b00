#pragma once

#include <functional>
#include <memory>

#include "assets/LoaderUpdate.h"
#include "engine/scene/Component.h"
#include "support/Bundles.h"
#include "support/ClientTest.h"

namespace pz::framework {

/// Ticks the loader and hosts the services' routines, as the boot component does once the scripts run.
class LoaderTicker : public engine::Component {
 private:
  void Update() override { LoaderUpdate::Inst().Update(); }
};

/// A client whose content is `bundles`, written by Begin.
class AssetsTest : public test::ClientTest {
 protected:
  void SetUp() override;

  /// Writes the content, serves the server's part and starts ticking the loader. Without `serve`, the content server
  /// is at an address where nothing answers.
  void Begin(bool serve = true);
  /// Steps frames until the condition holds, giving other threads a moment in each; false after many.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);

  test::BundleSet bundles;
  std::unique_ptr<test::HttpPeer> server;
};

}  // namespace pz::framework
