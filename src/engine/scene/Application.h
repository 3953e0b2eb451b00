#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"

namespace engine {

template <class T>
class Class;

enum class Platform { Android, iOS, Web, Editor, Other };

/// The running client as a whole. What comes from the settings may be read from any thread.
class Application {
 public:
  static void Reflect(Class<Application>& type);

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;

  /// Folders have no trailing "/".
  static const std::string& ReadOnlyFolder();
  static const std::string& PersistentFolder();
  /// The application's own folder; in a desktop build, the read-only one.
  static const std::string& DataFolder() { return ReadOnlyFolder(); }
  /// For files that may be lost, under the persistent folder. Created when asked for.
  static std::string CacheFolder();

  /// The setting "platform" ("Android", the default, "iOS", "Web" or another name), or Editor under "editor".
  static Platform GetPlatform();
  static std::string PlatformName();
  static bool IsEditor();
  /// The settings "identifier" and "version".
  static std::string Identifier();
  static std::string Version();
  static std::string EngineVersion();

  /// True until the quit has been announced. Any thread may ask.
  static bool IsPlaying();
  static bool IsFocused();
  /// Ends the client after this frame.
  static void Quit(int exitCode = 0);
  static std::optional<int> RequestedExitCode();

  /// Logs the address and raises UrlOpened, on which the window hands it to the system.
  static void OpenUrl(const std::string& url);
  static Event<const std::string&>& UrlOpened();

  // For the window, and for tests: tell the components.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  /// Sends OnApplicationQuit to the components and then raises Quitting, once.
  static void AnnounceQuit();
  static Event<>& Quitting();

  /// Frames per second; 0 or less means 60.
  static inline int targetFrameRate = -1;
  /// Seconds until the screen may sleep, or one of the two constants.
  static inline int sleepTimeout = kSystemSleep;
  /// Whether a summary of frame times is logged at the end.
  static inline bool reportsPerformance = true;
};

}  // namespace engine
