#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/scene/Routine.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {

class HeldMessages;
class SimpleWebSocket;
class PageSession;

/// Paces the developer executor's requests: once a frame it consumes at most one reply and sends at most one
/// request, in id order. A request goes out only when the one before it has been answered.
///
/// Any thread may register actions and hand over raw messages; Do runs on the main thread, which parses the
/// messages there and runs every action there.
class WebSocketActionIFrameListener final : public IFrameListener {
 public:
  using Send = engine::Action<int32_t>;
  using Reply = engine::Action<const engine::ValueList&>;

  /// The next id.
  int32_t TakeId();
  /// Registers the send and reply actions of `id`, replacing earlier ones; a second registration of an id whose
  /// send is still waiting is dropped unless the id is the current one.
  void AddAction(int32_t id, Send send, Reply reply);
  /// TakeId and AddAction as one step.
  int32_t Queue(Send send, Reply reply);
  /// A message as it came from the relay, on any thread.
  void Received(std::string text);
  /// Releases each message to `messages` as it takes it. Before the first message.
  void ReleaseTo(std::shared_ptr<HeldMessages> messages) { held = std::move(messages); }
  void Do() override;

  int32_t CurrentReqId() const;

 private:
  /// The next reply for the request in flight, taken from the received messages; none when nothing fits yet.
  std::optional<std::pair<int32_t, engine::ValueList>> NextReply();

  mutable std::mutex lock;
  std::map<int32_t, Send> reqActions;
  std::map<int32_t, Reply> resActions;
  int32_t reqId = 0;
  int32_t currentReqId = 0;
  /// The request sent and not yet answered.
  std::optional<int32_t> inFlight;
  std::deque<std::string> received;
  std::shared_ptr<HeldMessages> held;
};

/// The executor of developer pages: the page's JavaScript runs in a debugger behind the development server's relay,
/// and every call into it becomes a request over the relay. The replies carry the native-module calls that the
/// page queued, which reach the page host as the engine executors' do.
class WebSocketJSExecutor final : public JSExecutor {
 public:
  static constexpr const char* kPrepare = "prepareJSRuntime";

  /// Connects to the relay at ip:port and starts preparing the debugger's runtime. A failed connect shows on the
  /// page's developer panel and leaves an executor that sends nothing.
  WebSocketJSExecutor(std::string ip, int32_t port, PageSession* context);
  ~WebSocketJSExecutor() override;

  /// Asks the debugger to run the bundle at `uri`, with the stored bridge configuration.
  void LoadApplicationScript(const std::string& uri) override;
  void CallFunction(const std::string& moduleName, const std::string& methodName,
                    const engine::ValueList& args) override;
  void InvokeCallback(int32_t callID, const engine::ValueList& args) override;
  /// Keeps only "__fbBatchedBridgeConfig", as JSON text.
  void SetGlobalVariable(const std::string& propertyName, const engine::ValueMap& json) override;
  bool inBatchNow() const override { return false; }
  /// Closes the connection and leaves the page's frame.
  void Destroy() override;

  bool IsPrepared() const { return prepared; }
  bool IsConnected() const;

 private:
  void OnMessage(const std::string& message);
  void CallNativeModules(const engine::ValueList& result);
  void SendRequest(const std::string& method, int32_t id, engine::ValueMap fields);
  engine::Routine PrepareJSRuntime();

  std::string ip;
  int32_t port;
  PageSession* context;
  std::unique_ptr<SimpleWebSocket> webSocket;
  std::string fbBatchedBridgeConfig;
  engine::Ref<WebSocketActionIFrameListener> actionIFrame;
  bool prepared = false;
  bool connectFailed = false;
  bool destroyed = false;
};

}  // namespace reacthost
