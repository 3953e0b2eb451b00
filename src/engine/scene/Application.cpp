/*
 * Answers questions about the running client from the environment's settings and from one shared
 * state, and passes focus, pause and quit on to the world's components. Quitting takes two steps:
 * Quit only records an exit code, and AnnounceQuit later tells the components and the handlers of
 * Quitting.
 */
#include "engine/scene/Application.h"

#include "engine/base/Environment.h"
#include "engine/base/File.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct ApplicationState {
  // Atomic because other threads may ask IsPlaying while AnnounceQuit changes it.
  std::atomic<bool> playing{true};
  bool announced = false;
  bool focused = true;
  bool paused = false;
  // Empty until a quit is requested, which keeps "no request" apart from a request with code 0.
  std::optional<int> exitCode;
  Event<const std::string&> urlOpened;
  Event<> quitting;
};

ApplicationState& State() { return Singleton<ApplicationState>(); }

}  // namespace

void Application::Reflect(Class<Application>& type) {
  type.StaticProperty("readOnlyFolder", &Application::ReadOnlyFolder)
      .StaticProperty("persistentFolder", &Application::PersistentFolder)
      .StaticProperty("dataFolder", &Application::DataFolder)
      .StaticProperty("cacheFolder", &Application::CacheFolder)
      .StaticProperty("platform", &Application::GetPlatform)
      .StaticProperty("isEditor", &Application::IsEditor)
      .StaticProperty("identifier", &Application::Identifier)
      .StaticProperty("version", &Application::Version)
      .StaticProperty("engineVersion", &Application::EngineVersion)
      .StaticProperty("isPlaying", &Application::IsPlaying)
      .StaticProperty("isFocused", &Application::IsFocused)
      .StaticField("targetFrameRate", &Application::targetFrameRate)
      .StaticField("sleepTimeout", &Application::sleepTimeout)
      .StaticField("reportsPerformance", &Application::reportsPerformance)
      .Static("GetSetting", [](std::string_view key) { return Environment::Current().settings[key].DeepCopy(); })
      .Static("Quit", &Application::Quit)
      .Defaults({0})
      .Static("OpenUrl", &Application::OpenUrl);
}

const std::string& Application::ReadOnlyFolder() { return Environment::Current().readOnlyFolder; }
const std::string& Application::PersistentFolder() { return Environment::Current().persistentFolder; }

std::string Application::CacheFolder() {
  const std::string folder = PersistentFolder() + "/Temp";
  // Runs on each call, so a folder that was deleted in the meantime is made again.
  CreateFolder(folder);
  return folder;
}

// PlatformName looks at the "editor" flag first, so the flag wins over the setting "platform". A
// name that matches none of those below gives Other.
Platform Application::GetPlatform() {
  const std::string name = PlatformName();
  if (name == "Android") return Platform::Android;
  if (name == "iOS") return Platform::iOS;
  if (name == "Web") return Platform::Web;
  return name == "Editor" ? Platform::Editor : Platform::Other;
}

std::string Application::PlatformName() {
  return Environment::Current().Flag("editor") ? "Editor" : Environment::Current().Text("platform", "Android");
}

bool Application::IsEditor() { return GetPlatform() == Platform::Editor; }
std::string Application::Identifier() { return Environment::Current().Text("identifier", "com.vesk.game"); }
std::string Application::Version() { return Environment::Current().Text("version", "1.0.0"); }
std::string Application::EngineVersion() { return VESK_VERSION; }

bool Application::IsPlaying() { return State().playing; }
bool Application::IsFocused() { return State().focused; }
std::optional<int> Application::RequestedExitCode() { return State().exitCode; }
Event<const std::string&>& Application::UrlOpened() { return State().urlOpened; }
Event<>& Application::Quitting() { return State().quitting; }

void Application::Quit(int exitCode) {
  // The first request wins: Quit(3) followed by Quit(0) leaves 3.
  if (!State().exitCode) State().exitCode = exitCode;
}

// Only the log line is cut at the "?"; the handlers get the full address. Without a "?" find
// returns npos, and substr then keeps the whole text.
void Application::OpenUrl(const std::string& url) {
  // The query may hold a token.
  Log::Info("Opening {}", url.substr(0, url.find('?')));
  State().urlOpened(url);
}

void Application::SetFocused(bool focused) {
  // The new value is stored before the components hear of it, so IsFocused is already right in
  // their callbacks, and a repeated value sends nothing.
  if (std::exchange(State().focused, focused) != focused) World::Get().SendFocus(focused);
}

void Application::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) != paused) World::Get().SendPause(paused);
}

void Application::AnnounceQuit() {
  // Set before anything is called, so a callback that gets back here does not announce the quit
  // twice.
  if (std::exchange(State().announced, true)) return;
  World::Get().SendQuit();
  // Handlers are called one by one through LogFailures, so that a failure in one does not keep the
  // next from running.
  for (const CallbackBase& handler : State().quitting.Handlers()) LogFailures(Action<>(handler));
  // Comes last, so components and handlers still see IsPlaying as true while they shut down.
  State().playing = false;
}

}  // namespace engine
