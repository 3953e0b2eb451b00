/*
 * Runs a page's JavaScript in a remote debugger by sending numbered JSON requests over a WebSocket
 * and turning the replies into native-module calls. The executor's calls only queue a send action
 * and a reply action; once a frame, the listener's Do handles at most one reply and then sends the
 * request whose turn has come. Raw text passes from the reader thread to the frame through a
 * locked queue and is parsed in the frame. Ids are answered strictly in order, so an unanswered
 * request holds back those with higher ids.
 */
#include "reacthost/runtime/dev/WebSocketJSExecutor.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Routine.h"
#include "engine/web/WebRequest.h"
#include "reacthost/runtime/PageSession.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/UnmanageJSDataOp.h"
#include "reacthost/runtime/dev/DebugPanel.h"
#include "reacthost/runtime/dev/SimpleWebSocket.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;
using engine::ValueMap;

/// What is logged of a relay message, which may hold a whole bundle.
constexpr size_t kLoggedBytes = 1024;

/// A reply of the relay: its id and its result as a list (empty for none, null or "null"). None for a message that
/// is no reply.
std::optional<std::pair<int32_t, ValueList>> ParseReply(const std::string& message) {
  Util::Log(fmt::format("JSDebuggerWebSocketClient OnMessage msg - {}", engine::Excerpt(message, kLoggedBytes)));
  Value map;
  try {
    map = JSONUtil::ParseMap(message);
  } catch (const std::exception& error) {
    Util::Log(fmt::format("the relay's message is no JSON object: {}", error.what()));
    return std::nullopt;
  }
  const Value* id = map.IsMap() ? map.Find("replyID") : nullptr;
  if (!id || id->GetKind() != Value::Kind::Int32) return std::nullopt;
  ValueList result;
  const Value* text = map.Find("result");
  // The result is JSON text inside the JSON message, so it is parsed a second time:
  // {"replyID":3,"result":"[[1],[0],[[]]]"} gives id 3 and a list of three lists.
  if (text && text->IsText() && text->AsText() != "null") {
    try {
      const Value list = JSONUtil::ParseList(text->AsText());
      if (list.IsList()) result = list.AsList();
    } catch (const std::exception& error) {
      // A result that cannot be parsed still counts as an empty reply; without one the request
      // would stay awaited and the later ones would never go out.
      Util::Log(fmt::format("the result of reply {} is no list: {}", id->AsInt(), error.what()));
    }
  }
  return std::pair{id->AsInt(), std::move(result)};
}

}  // namespace

// WebSocketActionIFrameListener

int32_t WebSocketActionIFrameListener::TakeId() {
  const std::lock_guard guard(lock);
  return reqId++;
}

void WebSocketActionIFrameListener::AddAction(int32_t id, Send send, Reply reply) {
  const std::lock_guard guard(lock);
  // The current id is exempt so that the prepare request can be registered again while its
  // previous send still waits.
  if (reqActions.contains(id) && id != currentReqId) {
    Util::Log(fmt::format("req has invoked with id:{}", id));
    return;
  }
  reqActions[id] = std::move(send);
  if (reply) {
    resActions[id] = std::move(reply);
  } else {
    // Drops the action of an earlier registration, which would otherwise run for this request's
    // reply.
    resActions.erase(id);
  }
}

// Both steps are written out here under one lock, because the mutex is not recursive and calling
// TakeId would lock it twice.
int32_t WebSocketActionIFrameListener::Queue(Send send, Reply reply) {
  const std::lock_guard guard(lock);
  const int32_t id = reqId++;
  reqActions[id] = std::move(send);
  if (reply) resActions[id] = std::move(reply);
  return id;
}

void WebSocketActionIFrameListener::Received(std::string text) {
  const std::lock_guard guard(lock);
  received.push_back(std::move(text));
}

int32_t WebSocketActionIFrameListener::CurrentReqId() const {
  const std::lock_guard guard(lock);
  return currentReqId;
}

std::optional<std::pair<int32_t, ValueList>> WebSocketActionIFrameListener::NextReply() {
  while (true) {
    std::string text;
    {
      const std::lock_guard guard(lock);
      // While no request is in flight the messages stay queued and still count as held, so the
      // reader may have to wait.
      if (received.empty() || !inFlight) return std::nullopt;
      text = std::move(received.front());
      received.pop_front();
    }
    // Each message is released as it leaves the queue, also one that is dropped below; otherwise
    // the held count would creep up to the limit and stop the reader.
    if (held) held->Release(text.size());
    std::optional<std::pair<int32_t, ValueList>> reply = ParseReply(text);
    // Notices carry no id, and a second answer to a request sent twice comes after its first: neither holds up the
    // reply that is awaited.
    if (!reply) continue;
    const std::lock_guard guard(lock);
    // The lock was let go for parsing, yet inFlight still has a value: only Do sets or clears it,
    // and Do is the caller.
    if (reply->first == *inFlight) return reply;
    Util::Log(fmt::format("drop the reply {}, which is not awaited", reply->first));
  }
}

void WebSocketActionIFrameListener::Do() {
  if (std::optional<std::pair<int32_t, ValueList>> reply = NextReply()) {
    Reply action;
    {
      const std::lock_guard guard(lock);
      if (const auto found = resActions.find(reply->first); found != resActions.end()) {
        action = std::move(found->second);
        resActions.erase(found);
      }
      // A reply to request 4 makes 5 the current id, which the second half of this call can send
      // in the same frame.
      currentReqId = reply->first + 1;
      inFlight.reset();
    }
    // Runs without the lock, since a reply action may lead to a new Queue call, which takes it.
    if (action) action(reply->second);
  }
  Send send;
  int32_t id = 0;
  {
    const std::lock_guard guard(lock);
    // Looks only for the current id, whether or not it is already in flight. That lets a request
    // registered again under the same id go out again before its answer comes.
    const auto found = reqActions.find(currentReqId);
    if (found == reqActions.end()) return;
    id = currentReqId;
    send = std::move(found->second);
    reqActions.erase(found);
    inFlight = id;
  }
  send(id);
}

// WebSocketJSExecutor

WebSocketJSExecutor::WebSocketJSExecutor(std::string debugIp, int32_t debugPort, PageSession* page)
    : ip(std::move(debugIp)), port(debugPort), context(page) {
  // The JSON functions work in a runtime of this executor's own, freed with it.
  JSONUtil::Init();
  actionIFrame = engine::New<WebSocketActionIFrameListener>();
  webSocket = std::make_unique<SimpleWebSocket>();
  // The reader only hands the text over; it is parsed, and acted on, in the page's frame.
  WebSocketActionIFrameListener* listener = actionIFrame.Get();
  // Must precede Connect, which starts the reader: from its first message on, each one has to be
  // counted and released.
  listener->ReleaseTo(webSocket->HoldMessages());
  webSocket->OnMessage([listener](const std::string& message) { listener->Received(message); });
  webSocket->OnClose([] { engine::Log::Info("ReactHost: webSocket OnClose..."); });
  StaticCommonScript::AddFrameListener(actionIFrame);
  try {
    webSocket->Connect(fmt::format("ws://{}:{}/debugger-proxy?role=client", ip, port));
  } catch (const std::exception& error) {
    if (DebugPanel* panel = context ? context->GetDebugPanel() : nullptr)
      panel->ShowError(fmt::format("Connect to {}:{} error\n{}\n{}", ip, port, error.what(), engine::StackOf(error)));
    Util::LogAndReport(fmt::format("Connect to {}:{} error: {}", ip, port, Util::StackText(error)));
    // Nothing will go out: the calls of the page host are not even queued.
    connectFailed = true;
    return;
  }
  const std::string launch = fmt::format("http://{}:{}/launch-js-devtools", ip, port);
  // The address is a parameter, not a capture: the coroutine's frame keeps its own copy, while the
  // lambda object is gone once this statement ends.
  StaticCommonScript::StaticStartCoroutine([](std::string url) -> engine::Routine {
    engine::Log::Info("OpenBrowser:{}", url);
    const engine::Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
    co_await request;
  }(launch));
  StaticCommonScript::StaticStartCoroutine(PrepareJSRuntime());
}

WebSocketJSExecutor::~WebSocketJSExecutor() {
  // The reader goes before the listener that it hands messages to.
  webSocket.reset();
}

bool WebSocketJSExecutor::IsConnected() const { return webSocket && webSocket->IsOpen(); }

engine::Routine WebSocketJSExecutor::PrepareJSRuntime() {
  // Keeps the executor alive while the coroutine is suspended, as the loop reads its members after
  // each wait.
  const engine::Ref<JSExecutor> self(this);
  // Taken once, before the loop, so that an answer to whichever attempt arrives first completes
  // the same request.
  const int32_t id = actionIFrame->TakeId();
  Util::Log("PrepareJSRuntime...");
  // Until the debugger has attached to the relay, nobody answers: ask again every 0.2 s under the same id.
  while (!prepared && !destroyed) {
    actionIFrame->AddAction(
        id, [this](int32_t request) { SendRequest(kPrepare, request, {}); },
        [this](const ValueList&) { prepared = true; });
    co_await engine::Seconds(0.2f);
  }
}

void WebSocketJSExecutor::SendRequest(const std::string& method, int32_t id, ValueMap fields) {
  // A close during the frame's reply has freed the JSON runtime and the connection.
  if (destroyed) return;
  ValueMap message = Value::Map({{"method", method}, {"id", id}}).AsMap();
  // Fields are added beside "method" and "id", and one of the same name would replace it.
  for (auto& [key, value] : fields) message[key] = std::move(value);
  webSocket->Send(JSONUtil::StringifyMap(message));
}

void WebSocketJSExecutor::LoadApplicationScript(const std::string& uri) {
  if (connectFailed) return;
  // The bridge configuration is read when the send action runs, so a SetGlobalVariable made after
  // this call but before that frame still counts. There is no reply action; the answer merely lets
  // the next request go.
  actionIFrame->Queue(
      [this, uri](int32_t id) {
        if (DebugPanel* panel = context ? context->GetDebugPanel() : nullptr) panel->ReloadJs();
        SendRequest(
            "executeApplicationScript", id,
            Value::Map({{"url", uri}, {"inject", Value::Map({{"__fbBatchedBridgeConfig", fbBatchedBridgeConfig}})}})
                .AsMap());
      },
      nullptr);
}

void WebSocketJSExecutor::CallFunction(const std::string& moduleName, const std::string& methodName,
                                       const ValueList& args) {
  if (connectFailed) return;
  // The arguments nest as one list, not flattened: module "M", method "f" and args [1, 2] become
  // ["M", "f", [1, 2]]. They are copied into the action, which may run many frames later.
  ValueList arguments{moduleName, methodName, Value(args)};
  actionIFrame->Queue(
      [this, arguments](int32_t id) {
        SendRequest("callFunctionReturnFlushedQueue", id, Value::Map({{"arguments", Value(arguments)}}).AsMap());
      },
      [this](const ValueList& result) { CallNativeModules(result); });
}

void WebSocketJSExecutor::InvokeCallback(int32_t callID, const ValueList& args) {
  if (connectFailed) return;
  // Call 7 with args ["ok"] becomes [7, ["ok"]].
  ValueList arguments{callID, Value(args)};
  actionIFrame->Queue(
      [this, arguments](int32_t id) {
        SendRequest("invokeCallbackAndReturnFlushedQueue", id, Value::Map({{"arguments", Value(arguments)}}).AsMap());
      },
      [this](const ValueList& result) { CallNativeModules(result); });
}

void WebSocketJSExecutor::SetGlobalVariable(const std::string& propertyName, const ValueMap& json) {
  if (propertyName == "__fbBatchedBridgeConfig") fbBatchedBridgeConfig = JSONUtil::StringifyMap(json);
}

// Plays back the calls that the page queued, given as parallel lists of module ids, method ids and
// arguments. [[1,2],[0,3],[[],["a"]]] calls module 1 method 0 with [], then module 2 method 3 with
// ["a"], then -1, -1 to end the batch. An empty result makes no call at all, not even the closing
// one.
void WebSocketJSExecutor::CallNativeModules(const ValueList& result) {
  if (result.empty() || destroyed) return;
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  // Holds the executor through the loop in case a native call drops the last other reference.
  const engine::Ref<JSExecutor> alive(this);
  const auto part = [&](size_t index) -> const ValueList* {
    return index < result.size() && result[index].IsList() ? &result[index].AsList() : nullptr;
  };
  const ValueList* modules = part(0);
  const ValueList* methods = part(1);
  const ValueList* arguments = part(2);
  if (!modules || !methods || !arguments) {
    Util::Log("the flushed queue is not three lists");
    return;
  }
  // Counted as an entry into JavaScript, so that a close asked for by a call waits for the end of the batch.
  const JsCallScope scope;
  for (size_t i = 0; i < modules->size(); ++i) {
    const Value moduleId = (*modules)[i];
    // A method list that is too short yields a null id, which takes the -2 branch; missing
    // arguments are passed on as null.
    const Value methodId = i < methods->size() ? (*methods)[i] : Value();
    const Value args = i < arguments->size() ? (*arguments)[i] : Value();
    if (moduleId.GetKind() != Value::Kind::Int32 || methodId.GetKind() != Value::Kind::Int32) {
      // A malformed entry is still reported to the host with its arguments, and the rest of the
      // batch goes on.
      host->CallNativeModule(-2, -2, args);
      continue;
    }
    host->CallNativeModule(moduleId.AsInt(), methodId.AsInt(), args);
  }
  host->CallNativeModule(-1, -1, Value());
}

void WebSocketJSExecutor::Destroy() {
  // The flag is set before anything is torn down, so SendRequest and CallNativeModules do nothing
  // from here on, and a second call cannot free the JSON runtime twice.
  if (std::exchange(destroyed, true)) return;
  if (webSocket) webSocket->Close();
  // Leaves the frame before the JSON runtime is freed, because Do parses replies with it.
  StaticCommonScript::RemoveFrameListener(*actionIFrame);
  JSONUtil::Destroy();
}

}  // namespace reacthost
