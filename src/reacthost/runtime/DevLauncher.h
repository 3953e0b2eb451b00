#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Routine;
}

namespace reacthost {

class DebugPanel;
class PageSession;

/// A developer page's URL, parsed: the development server's address and the page's parameters.
struct DebugUrlInfo {
  std::string debugIp;
  int32_t debugPort = 0;
  std::map<std::string, std::string> paramsDic;
};

/// What makes a page a developer page: the development server's address, the page's parameters and the developer
/// panel, and the runtime that runs the page's JavaScript in a debugger behind that server, with the base bundle
/// that the server serves and hot reload. It lives as long as its page.
class DevLauncher {
 public:
  /// Throws "debugUrl format error" for a URL of another shape, and on a repeated key.
  static DebugUrlInfo ParseUrl(const std::string& debugUrl);
  /// A port as the developer gives it: 8081 when empty; none when it is not a port.
  static std::optional<int32_t> ParsePort(const std::string& port);
  /// The setting "debugAppId": the app name in the development server's bundle URLs.
  static std::string DebugAppId();

  DevLauncher(PageSession& page, std::string ip, int32_t port, std::string params);
  DevLauncher(const DevLauncher&) = delete;
  ~DevLauncher();

  /// Builds the panel, starts the download of the base bundle and runs the page's JavaScript with hot reload on.
  void Start();
  /// Tears down the driver lists, modules and executor and runs the page's JavaScript again from the server; the
  /// base bundle is asked for again when none came. A failure shows on the panel.
  void Restart(bool enableHot);
  /// Destroys the panel, at the page's close.
  void Close();

  DebugPanel* Panel() const { return panel_.get(); }
  const std::string& Ip() const { return ip_; }
  int32_t Port() const { return port_; }

 private:
  /// The debugger executor, registry and bridge configuration, the bundle from the server, and the page run.
  void StartJs(bool enableHot);
  engine::Routine LoadBaseAb();

  PageSession& page_;
  std::string ip_;
  int32_t port_ = 0;
  std::string params_;
  std::unique_ptr<DebugPanel> panel_;
};

}  // namespace reacthost
