#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/SceneObject.h"
#include "reacthost/runtime/SimpleHostModule.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

class Promise;
class HeldMessages;
class SimpleWebSocket;
class PageSession;

/// "DevSettings": `reload` restarts the page's JavaScript one frame later, as the panel's "Reload" does.
class DevSettingsModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<DevSettingsModule>& type);
  static constexpr const char* NAME = "DevSettings";

  explicit DevSettingsModule(PageSession* page = nullptr) : zevContext(page) {}
  std::string GetName() const override { return NAME; }

  void reload();

 private:
  PageSession* zevContext;
};

/// "LogBox": shows and hides the page's second root, the application "LogBox".
class LogBoxModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<LogBoxModule>& type);
  static constexpr const char* NAME = "LogBox";
  static constexpr const char* LogRootName = "LogBox";

  explicit LogBoxModule(PageSession* page = nullptr) : zevContext(page) {}
  std::string GetName() const override { return NAME; }

  void show();
  void hide();

 private:
  PageSession* zevContext;
  /// Remembered by the first hide.
  engine::Handle<engine::SceneObject> logBoxGo;
};

/// "SourceCode": no methods; the constant "scriptURL" names the page's bundle on the development server.
class SourceCodeModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<SourceCodeModule>& type);
  static constexpr const char* NAME = "SourceCode";

  explicit SourceCodeModule(PageSession* page = nullptr) : zevContext(page) {}
  std::string GetName() const override { return NAME; }
  engine::Value GetConstants() const override;

 private:
  PageSession* zevContext;
};

/// "Networking": the page's HTTP requests, GET and POST, each in a routine of its own, with the request events of
/// the page's networking library. Only "http://" and "https://" addresses are fetched.
class NetworkingModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<NetworkingModule>& type);
  static constexpr const char* NAME = "Networking";

  std::string GetName() const override { return NAME; }

  void sendRequest(const std::string& method, const std::string& url, int32_t requestId, const engine::Value& headers,
                   const engine::Value& data, const std::string& responseType, bool useIncrementalUpdates,
                   int32_t timeoutAsDouble, bool withCredentials);
  void abortRequest(int32_t requestId);
  void addListener(const std::string& eventName);
  void removeListeners(double count);
  /// Never answered.
  void clearCookies(engine::Ref<Promise> promise);
};

/// "WebSocketModule": the page's WebSockets over the host's own client. Each connection's reader only queues what
/// arrives; the events reach the page in the page's frame, on the main thread. Destroy closes every connection and
/// joins its reader.
class WebSocketModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<WebSocketModule>& type);
  static constexpr const char* NAME = "WebSocketModule";

  WebSocketModule();
  ~WebSocketModule() override;
  std::string GetName() const override { return NAME; }
  void Destroy() override;

  /// Blocks until the handshake is done; throws when it fails, and the id then stays free.
  void connect(const std::string& url, const engine::Value& protocols, const engine::Value& options, int32_t socketID);
  void send(const std::string& message, int32_t socketID);
  /// An empty text message.
  void ping(int32_t socketID);
  void close(int32_t code, const std::string& reason, int32_t socketID);
  void sendBinary(const std::string& base64String, double forSocketID);
  void addListener(const std::string& eventName);
  void removeListeners(double count);

  size_t ConnectionCount() const { return webSocketConnections.size(); }

 private:
  struct Pending {
    int32_t id;
    bool closed;
    std::string text;
    /// Where the text is released once it has been taken.
    std::shared_ptr<HeldMessages> held;
  };
  class Emitter;

  SimpleWebSocket& Find(int32_t socketID) const;
  /// Sends what the readers queued, in order; runs once a frame.
  void Flush();

  std::map<int32_t, std::shared_ptr<SimpleWebSocket>> webSocketConnections;
  std::mutex pendingLock;
  std::deque<Pending> pending;
  engine::Ref<IFrameListener> emitter;
  bool destroyed = false;
};

}  // namespace reacthost
