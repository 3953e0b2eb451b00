#include "AssetsFixture.h"

#include <chrono>
#include <thread>

#include "assets/RoutineHost.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/PathManager.h"

namespace pz::framework {

void AssetsTest::SetUp() {
  ClientTest::SetUp();
  RegisterOnce([] { engine::Register<LoaderTicker, engine::Component>("test.LoaderTicker"); });
}

void AssetsTest::Begin(bool serve) {
  bundles.Write(data, persistent);
  if (serve && !server) server = test::ServeFiles(bundles.served);
  // The discard port, which is closed on a test machine.
  PathManager::online_path = serve ? server->Url() : "http://127.0.0.1:9";
  engine::SceneObject& host = engine::SceneObject::Create("Boot");
  host.KeepAcrossScenes();
  RoutineHost::Set(host.AddComponent<LoaderTicker>());
  // Times taken at the very start read as none.
  Step();
}

bool AssetsTest::StepUntil(const std::function<bool()>& condition) {
  for (int frame = 0; frame < 20000; ++frame) {
    if (condition()) return true;
    Step();
    // Each frame also moves the steady clock on, by which downloads time out: the transport needs real time too.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace pz::framework
