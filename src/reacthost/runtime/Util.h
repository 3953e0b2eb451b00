#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace reacthost {

/// A parsed page URL: a 6-character scheme prefix, the app id, "://rhpage?" and the query items "rctModule" (the
/// page's name and folder) and "rctModuleParams" (raw text for the page).
struct BundleInfo {
  std::string Url;
  std::optional<std::string> ModuleName;
  std::optional<std::string> Paramz;
  std::string FilePathPrefix;
  std::string appId;
  std::string gameId;
};

/// The host's log lines and URL parsing.
struct Util {
  static constexpr const char* ZevLog = "ReactHost: ";
  /// The log switch, for the running client: off at start; a page switches it.
  static bool& logFlag();

  static void Log(std::string_view text);
  static void LogError(std::string_view text);
  /// Log, and the telemetry log whatever the switch says.
  static void LogAndReport(std::string_view text);
  /// Throws when the URL has no app id, no "rctModule", or a module name that leaves the package folder.
  static BundleInfo ParseUrlToBundleInfo(const std::string& url);
  /// `name` under `folder` (the working folder when empty); throws when it is absolute or leads out of it.
  static std::string Inside(const std::string& folder, const std::string& name);
  /// The error's text, and its stack on the next line when it has one.
  static std::string StackText(const std::exception& error);
};

/// Time since it was made, on the steady clock, for the host's duration reports.
class Stopwatch {
 public:
  Stopwatch();
  int64_t Milliseconds() const;
  /// In units of 100 ns.
  int64_t Ticks() const;

 private:
  double start_;
};

}  // namespace reacthost
