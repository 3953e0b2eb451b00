#include "reacthost/runtime/dev/DevModules.h"

#include <fmt/format.h>

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Routine.h"
#include "engine/web/WebRequest.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/SimpleWebSocket.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;

void Emit(const std::string& eventName, Value argument) {
  if (ZevHost* host = ZevHost::Current())
    host->CallJSFunction(ZevMainCore::HostEventEmitterModuleName, ZevMainCore::HostEventEmitterMethodName,
                         {eventName, std::move(argument)});
}

engine::Routine ReqSend(std::string url, int32_t requestId, Value headers, engine::WebRequestOptions options,
                        int32_t size) {
  co_await engine::NextFrame();
  if (headers.IsList()) {
    for (const Value& pair : headers.AsList()) {
      if (!pair.IsList() || pair.AsList().size() < 2) continue;
      const Value& name = pair.AsList()[0];
      const Value& value = pair.AsList()[1];
      if (!name.IsText() || name.AsText().empty()) continue;
      options.headers.emplace_back(name.AsText(), value.IsText() ? value.AsText() : value.ToString());
    }
  }
  engine::Ref<engine::WebRequest> request;
  std::string refused;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    // The engine's requests also read local files, which a page is not to reach this way.
    refused = "only http and https addresses are fetched";
  } else {
    try {
      request = engine::WebRequest::Send(options);
    } catch (const std::exception& error) {
      refused = error.what();
    }
  }
  Emit("didSendNetworkData", Value::List({requestId, size, size}));
  if (!request) {
    Emit("didReceiveNetworkResponse", Value::List({requestId, 0, Value::Map(), url}));
    Emit("didCompleteNetworkResponse", Value::List({requestId, refused}));
    co_return;
  }
  co_await request;
  Value responseHeaders = Value::Map();
  for (const auto& [name, value] : request->ResponseHeaders()) responseHeaders.Set(name, value);
  Emit("didReceiveNetworkResponse", Value::List({requestId, request->Status(), responseHeaders, url}));
  if (request->IsNetworkError() || request->IsHttpError()) {
    std::string text = request->ErrorText();
    if (text.empty()) text = fmt::format("HTTP status {}", request->Status());
    Emit("didCompleteNetworkResponse", Value::List({requestId, text}));
    co_return;
  }
  Emit("didReceiveNetworkData", Value::List({requestId, engine::RepairUtf8(request->Body())}));
  Emit("didCompleteNetworkResponse", Value::List({requestId}));
}

}  // namespace

// DevSettingsModule

void DevSettingsModule::Reflect(engine::Class<DevSettingsModule>& type) {
  type.NotConstructible().Method("reload", &DevSettingsModule::reload).With("ReactMethod");
}

void DevSettingsModule::reload() {
  PageSession* page = zevContext;
  if (ZevHost* host = ZevHost::Current()) {
    host->AfterOneFrame([page] {
      if (page && ZevMainCore::Instance() == page && page->GetDebugPanel()) page->GetDebugPanel()->ReloadHandle();
    });
  }
}

// LogBoxModule

void LogBoxModule::Reflect(engine::Class<LogBoxModule>& type) {
  type.NotConstructible()
      .Method("show", &LogBoxModule::show)
      .With("ReactMethod")
      .Method("hide", &LogBoxModule::hide)
      .With("ReactMethod");
}

void LogBoxModule::show() {
  if (logBoxGo) {
    logBoxGo->SetActive(true);
    return;
  }
  PageSession* page = zevContext;
  if (ZevHost* host = ZevHost::Current()) {
    host->AfterOneFrame([page] {
      if (page && ZevMainCore::Instance() == page) page->RunApplication(LogRootName, "");
    });
  }
}

void LogBoxModule::hide() {
  const engine::Handle<engine::SceneObject> found = engine::SceneObject::Find(LogRootName);
  if (!found) return;
  if (!logBoxGo) logBoxGo = found;
  logBoxGo->SetActive(false);
}

// SourceCodeModule

void SourceCodeModule::Reflect(engine::Class<SourceCodeModule>& type) { type.NotConstructible(); }

Value SourceCodeModule::GetConstants() const {
  const std::string ip = ZevMainCore::GetDebugIp();
  const int32_t port = ZevMainCore::GetDebugPort();
  return Value::Map(
      {{"scriptURL",
        fmt::format("http://{}:{}/"
                    "index.bundle?platform=android&dev=true&minify=false&app=com.{}&modulesOnly=false&runModule=true",
                    ip, port, ZevMainCore::DebugAppId())}});
}

// NetworkingModule

void NetworkingModule::Reflect(engine::Class<NetworkingModule>& type) {
  type.NotConstructible()
      .Method("sendRequest", &NetworkingModule::sendRequest)
      .With("ReactMethod")
      .Method("abortRequest", &NetworkingModule::abortRequest)
      .With("ReactMethod")
      .Method("addListener", &NetworkingModule::addListener)
      .With("ReactMethod")
      .Method("removeListeners", &NetworkingModule::removeListeners)
      .With("ReactMethod")
      .Method("clearCookies", &NetworkingModule::clearCookies)
      .With("ReactMethod");
}

void NetworkingModule::sendRequest(const std::string& method, const std::string& url, int32_t requestId,
                                   const Value& headers, const Value& data, const std::string& responseType,
                                   bool useIncrementalUpdates, int32_t timeoutAsDouble, bool withCredentials) {
  (void)responseType, (void)useIncrementalUpdates, (void)timeoutAsDouble, (void)withCredentials;
  std::string upper = method;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  engine::WebRequestOptions options{.url = url, .method = upper};
  int32_t size = 1;
  if (upper == "POST") {
    const Value* body = data.IsMap() ? data.Find("string") : nullptr;
    options.body = body && body->IsText() ? body->AsText() : std::string();
    size = static_cast<int32_t>(options.body.size());
  } else if (upper != "GET") {
    return;
  }
  StaticCommonScript::StaticStartCoroutine(ReqSend(url, requestId, headers, std::move(options), size));
}

void NetworkingModule::abortRequest(int32_t requestId) { (void)requestId; }
void NetworkingModule::addListener(const std::string& eventName) { (void)eventName; }
void NetworkingModule::removeListeners(double count) { (void)count; }
void NetworkingModule::clearCookies(engine::Ref<Promise> promise) { (void)promise; }

// WebSocketModule

class WebSocketModule::Emitter final : public IFrameListener {
 public:
  explicit Emitter(WebSocketModule* module) : owner(module) {}
  void Do() override {
    if (owner) owner->Flush();
  }
  WebSocketModule* owner;
};

void WebSocketModule::Reflect(engine::Class<WebSocketModule>& type) {
  type.NotConstructible()
      .Method("connect", &WebSocketModule::connect)
      .With("ReactMethod")
      .Method("send", &WebSocketModule::send)
      .With("ReactMethod")
      .Method("ping", &WebSocketModule::ping)
      .With("ReactMethod")
      .Method("close", &WebSocketModule::close)
      .With("ReactMethod")
      .Method("sendBinary", &WebSocketModule::sendBinary)
      .With("ReactMethod")
      .Method("addListener", &WebSocketModule::addListener)
      .With("ReactMethod")
      .Method("removeListeners", &WebSocketModule::removeListeners)
      .With("ReactMethod");
}

WebSocketModule::WebSocketModule() : emitter(engine::New<Emitter>(this)) {
  if (ZevHost* host = ZevHost::Current()) host->AddFrameListener(emitter);
}

WebSocketModule::~WebSocketModule() { Destroy(); }

void WebSocketModule::Destroy() {
  if (std::exchange(destroyed, true)) return;
  static_cast<Emitter&>(*emitter).owner = nullptr;
  // Each close joins its reader, so nothing is queued after this.
  for (auto& [id, socket] : std::exchange(webSocketConnections, {})) socket->Close();
  const std::lock_guard guard(pendingLock);
  pending.clear();
}

void WebSocketModule::connect(const std::string& url, const Value& protocols, const Value& options, int32_t socketID) {
  (void)protocols, (void)options;
  if (destroyed || webSocketConnections.contains(socketID)) return;
  auto socket = std::make_shared<SimpleWebSocket>();
  socket->OnMessage([this, socketID, held = socket->HoldMessages()](const std::string& message) {
    const std::lock_guard guard(pendingLock);
    pending.push_back({socketID, false, message, held});
  });
  socket->OnClose([this, socketID] {
    const std::lock_guard guard(pendingLock);
    pending.push_back({socketID, true, {}, nullptr});
  });
  socket->Connect(url);
  // Open once the handshake is done, on this thread; a failed connect throws before and leaves the id free.
  webSocketConnections[socketID] = std::move(socket);
  Emit("websocketOpen", Value::Map({{"id", socketID}, {"protocol", ""}}));
}

SimpleWebSocket& WebSocketModule::Find(int32_t socketID) const {
  const auto found = webSocketConnections.find(socketID);
  if (found == webSocketConnections.end() || !found->second) engine::Fail("there is no WebSocket {}", socketID);
  return *found->second;
}

void WebSocketModule::send(const std::string& message, int32_t socketID) { Find(socketID).Send(message); }

void WebSocketModule::ping(int32_t socketID) { Find(socketID).Send(""); }

void WebSocketModule::close(int32_t code, const std::string& reason, int32_t socketID) {
  (void)code, (void)reason;
  const auto found = webSocketConnections.find(socketID);
  if (found == webSocketConnections.end()) engine::Fail("there is no WebSocket {}", socketID);
  const std::shared_ptr<SimpleWebSocket> socket = std::move(found->second);
  webSocketConnections.erase(found);
  if (socket) socket->Close();
}

void WebSocketModule::sendBinary(const std::string& base64String, double forSocketID) {
  (void)base64String, (void)forSocketID;
}
void WebSocketModule::addListener(const std::string& eventName) { (void)eventName; }
void WebSocketModule::removeListeners(double count) { (void)count; }

void WebSocketModule::Flush() {
  std::deque<Pending> taken;
  {
    const std::lock_guard guard(pendingLock);
    taken.swap(pending);
  }
  for (Pending& event : taken) {
    if (event.held) event.held->Release(event.text.size());
    if (event.closed) {
      Emit("websocketClosed", Value::Map({{"id", event.id}, {"code", -1}, {"reason", "TODO"}}));
    } else {
      Emit("websocketMessage", Value::Map({{"id", event.id}, {"type", "text"}, {"data", std::move(event.text)}}));
    }
  }
}

}  // namespace reacthost
