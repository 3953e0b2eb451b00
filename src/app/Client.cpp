#include "app/Client.h"

#include "app/LuaGameLaunch.h"
#include "app/Modules.h"
#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/web/WebRequest.h"

namespace app {
namespace {

void TearDown() {
  engine::FrameLoop::DestroyAllObjects();
  engine::Log::MessageReceived().Clear();
  engine::Registry::ResetStatics();
  engine::DestroySingletons();
  // What the threads posted before they were joined may hold the last references to objects that use singletons.
  engine::MainThread::Claim();
  engine::DestroySingletons();
  // The connections that the web thread keeps for later requests lead to this client's servers.
  engine::WebRequest::CloseIdleConnections();
}

void ApplySettings(engine::Component& boot) {
  const engine::Value& settings = engine::Environment::Current().settings;
  for (const auto& field : engine::ClassOf<LuaGameLaunch>().ownFields) {
    const engine::Value* setting = settings.Find(field->name);
    if (!setting || !field->isStored) continue;
    try {
      field->Set(engine::Ref<engine::Object>(boot), *setting);
    } catch (const engine::Error& error) {
      engine::Fail("setting \"{}\": {}", field->name, error.what());
    }
  }
}

}  // namespace

Client::Client(engine::Environment environment) {
  engine::MainThread::Claim();
  RegisterAllTypes();
  engine::Environment::Set(std::move(environment));
  try {
    // Reading a setting checks its kind, which is better found wrong now than in some later frame.
    engine::Application::PlatformName();
    InstallAll();
  } catch (const std::exception&) {
    TearDown();
    throw;
  }
}

Client::~Client() {
  engine::Application::AnnounceQuit();
  TearDown();
}

void Client::Boot() {
  // The camera of the interface, which the launch sets up and under which it shows the splash.
  engine::SceneObject::Create("UICamera");
  engine::SceneObject::Create("Boot").AddComponent(engine::ClassOf<LuaGameLaunch>(), &ApplySettings);
}

}  // namespace app
