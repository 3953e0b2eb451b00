/*
 * Keeps the bridge's pending requests and routes what the Android side sends. Call files a request
 * under an id; HandleMsgFromNative parses a message and, by its Source, either settles such a
 * request or treats it as a call, a subscription or an event. Take and Sweep both remove a request
 * under the lock before a delegate is called, so whichever finds it first finishes it. Requests
 * time out only through Sweep, which StartTimer's worker repeats until StopTimer.
 */
#include "sdk/bridge/BridgeCore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Worker.h"
#include "engine/reflect/ClassInfo.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Loom.h"
#include "sdk/bridge/Transports.h"

namespace SparlinkLib {
namespace {

using engine::Ref;

// Lets find take a string_view without building a std::string. That needs both this is_transparent
// mark and the transparent std::equal_to<> in ByName; the hashes agree because the standard gives
// equal text the same hash in both types.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class T>
using ByName = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// The lock covers callbacks alone. maxTimeoutTime is atomic because Sweep reads it on the timer
// thread while setCallBackTimeout may write it. The other members are used without a lock, so
// reach them from the main thread only.
struct CoreState {
  std::mutex lock;
  std::unordered_map<int64_t, Ref<BridgeCallBack>> callbacks;
  ByName<Ref<BridgeCallBack>> events;
  ByName<Ref<IBridgeAPI>> apis;
  ByName<Ref<BridgeAPI>> delegates;
  std::vector<std::string> localEvents;
  std::vector<std::string> remoteEvents;
  std::atomic<int64_t> maxTimeoutTime{BridgeCore::TIMEOUT_TIME};
  // Stays the last member: members are destroyed in reverse order, so the worker goes before the
  // tables that its sweep reads.
  std::unique_ptr<engine::Worker> timer;
};

CoreState& State() { return engine::Singleton<CoreState>(); }

bool Has(const std::vector<std::string>& list, std::string_view name) {
  return std::ranges::find(list, name) != list.end();
}

std::string ClassName(const BridgeCallBack& callBack) {
  const engine::ClassInfo* info = engine::ClassOf(callBack);
  return info ? info->name : typeid(callBack).name();
}

void DeliverTimeout(const Ref<BridgeCallBack>& callBack) {
  if (callBack->OnTimeout) return callBack->OnTimeout();
  if (LogUtils::IsDebug()) LogUtils::D("Callback onTimeout is null, type: ", ClassName(*callBack));
}

/// Takes the pending request out, or gives null when it has gone.
Ref<BridgeCallBack> Take(int64_t callbackId) {
  CoreState& state = State();
  // Finding and erasing under one lock decides who settles the request: a reply that comes after
  // Sweep has removed the id gets null and calls no delegate. The lock ends with this method, so
  // the delegate may itself use Call.
  const std::lock_guard lock(state.lock);
  const auto found = state.callbacks.find(callbackId);
  if (found == state.callbacks.end()) return nullptr;
  Ref<BridgeCallBack> callBack = std::move(found->second);
  state.callbacks.erase(found);
  return callBack;
}

// Logs a reply delegate's exception instead of passing it on. API and listener calls do not go
// through here, so their exceptions leave HandleNativeCall.
template <class F>
void CallDelegate(F call) {
  try {
    call();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string(error.what()) + "\n" + engine::StackOf(error));
  }
}

}  // namespace

void BridgeCore::Reflect(engine::Class<BridgeCore>& type) {
  type.Constant("TIMEOUT_TIME", TIMEOUT_TIME)
      .Constant("TYPE_CALL", TYPE_CALL)
      .Constant("TYPE_LISTEN", TYPE_LISTEN)
      .Constant("TYPE_UNLISTEN", TYPE_UNLISTEN)
      .Constant("TYPE_EVENT", TYPE_EVENT)
      .Constant("SOURCE_HOST", SOURCE_HOST)
      .Constant("SOURCE_NATIVE", SOURCE_NATIVE)
      .Constant("SOURCE_WEBGL", SOURCE_WEBGL)
      .Constant("SUCCESS", SUCCESS)
      .Constant("ERROR_UNSUPPORT", ERROR_UNSUPPORT)
      .Constant("ERROR_NOT_SUPPORT_SYNC", ERROR_NOT_SUPPORT_SYNC)
      .Constant("ERROR_LACK_PARAM", ERROR_LACK_PARAM)
      .Constant("ERROR_NOT_SUPPORT_ASYN", ERROR_NOT_SUPPORT_ASYN)
      .StaticProperty("IsTimerStarted", &IsTimerStarted)
      .StaticProperty("MaxTimeoutTime", &MaxTimeoutTime)
      .Static("setCallBackTimeout", &setCallBackTimeout)
      .Static("RegisterEvent", &RegisterEvent)
      .Static("SendEvent", &SendEvent)
      .Static("Call", [](std::string_view target, const Value& param, const Ref<BridgeCallBack>& callBack,
                         int64_t timeout) { return Call(target, param, callBack, timeout); })
      .Defaults({int64_t{0}})
      .Static("Listen", &Listen)
      .Static("UnListen", &UnListen)
      .Static("InvokeMockEvent", &InvokeMockEvent)
      .Static("HandleMsgFromNative", &HandleMsgFromNative);
}

void BridgeCore::StartTimer() {
  CoreState& state = State();
  if (state.timer) return;
  constexpr double kPeriodSeconds = 1.0;
  state.timer = std::make_unique<engine::Worker>([](engine::Worker::Control& control) {
    while (control.Sleep(kPeriodSeconds)) Sweep();
  });
  LogUtils::D("Start Timer");
}

// Leaves the pending requests in the table. Their age runs on, so the first sweep after a restart
// removes those that have passed their limit meanwhile.
void BridgeCore::StopTimer() { State().timer.reset(); }

bool BridgeCore::IsTimerStarted() { return static_cast<bool>(State().timer); }

void BridgeCore::Sweep() {
  CoreState& state = State();
  try {
    const std::lock_guard lock(state.lock);
    const double now = engine::Clock::Steady();
    // Read afresh on each pass, so a new default also governs requests already waiting without a
    // time-out of their own.
    const int64_t defaultLimit = state.maxTimeoutTime;
    for (auto entry = state.callbacks.begin(); entry != state.callbacks.end();) {
      const Ref<BridgeCallBack>& callBack = entry->second;
      const int64_t limit = callBack->TimeoutTime > 0 ? callBack->TimeoutTime : defaultLimit;
      // Whole milliseconds, the remainder dropped; through whole microseconds, so that binary fractions of a
      // second do not fall just short.
      const auto elapsed = std::llround((now - callBack->addedSeconds_) * 1e6) / 1000;
      // A request goes only when its age exceeds the limit. With 10000, an age of 10.0004 s is
      // 10000400 microseconds, cut to 10000 ms, and stays; 10.001 s gives 10001 and goes.
      if (elapsed <= limit) {
        ++entry;
        continue;
      }
      // callBack refers into the entry about to be erased, so the record and the id are taken out
      // first and callBack is not used again.
      Ref<BridgeCallBack> timedOut = std::move(entry->second);
      const int64_t id = entry->first;
      entry = state.callbacks.erase(entry);
      if (LogUtils::IsDebug()) LogUtils::D("Remove timeout callback:" + std::to_string(id));
      // Queued, not called, because this may be the timer thread and the lock is held. The
      // lambda's own reference keeps the request alive until the main thread runs it.
      Loom::QueueOnMainThread([timedOut] { DeliverTimeout(timedOut); });
    }
  } catch (const std::exception& error) {
    LogUtils::D(error.what());
  }
}

int64_t BridgeCore::MaxTimeoutTime() { return State().maxTimeoutTime; }

void BridgeCore::setCallBackTimeout(int64_t time) {
  if (time <= 0) return LogUtils::E("timeout must > 0");
  State().maxTimeoutTime = time;
}

// The first registration of a name stays; a later one is ignored without a warning. The same name
// may also be in the delegates table, but HandleNativeCall looks in this one first.
void BridgeCore::RegisterAPI(std::string_view name, const Ref<IBridgeAPI>& api) {
  if (name.empty() || !api) return LogUtils::W("RegisterAPI:param can't be null.");
  State().apis.try_emplace(std::string(name), api);
}

void BridgeCore::RegisterAPI(std::string_view name, const Ref<BridgeAPI>& api) {
  if (name.empty() || !api) return LogUtils::W("RegisterAPI:param can't be null.");
  State().delegates.try_emplace(std::string(name), api);
}

void BridgeCore::RegisterEvent(std::string_view target) {
  if (target.empty()) return LogUtils::W("RegisterEvent:target can't be null.");
  std::vector<std::string>& events = State().localEvents;
  if (!Has(events, target)) events.emplace_back(target);
}

bool BridgeCore::SendEvent(std::string_view target, const Value&) {
  if (target.empty()) {
    LogUtils::W("RegisterAPI:param null.");
    return false;
  }
  const CoreState& state = State();
  if (Has(state.localEvents, target) && Has(state.remoteEvents, target)) return true;
  LogUtils::W("LoalEventMap & RemoteEventMap is emtpy.");
  return false;
}

int64_t BridgeCore::Call(std::string_view target, const Value&, const Ref<BridgeCallBack>& callBack, int64_t timeout) {
  if (target.empty()) {
    LogUtils::W("Call:target can't be null.");
    return 0;
  }
  if (!callBack) engine::Fail("BridgeCore.Call: a request needs a callback record");
  callBack->TimeoutTime = timeout;
  // A starting value only: the loop below steps past ids still pending, so with 500 and 501
  // waiting, 500 becomes 502. Without it, emplace would keep the older request and drop the new
  // one.
  int64_t id = MsgUtils::GetCallBackId();
  CoreState& state = State();
  const std::lock_guard lock(state.lock);
  while (state.callbacks.contains(id)) ++id;
  // Both times are set before the insertion, so Sweep cannot meet a new request whose
  // addedSeconds_ is still 0 and which would look long overdue.
  callBack->AddTime = MsgUtils::GetCallBackId();
  callBack->addedSeconds_ = engine::Clock::Steady();
  state.callbacks.emplace(id, callBack);
  return id;
}

// Answers from mock inside this call: no request is filed, so there is no id and no time-out.
void BridgeCore::CallMock(std::string_view target, const Value&, const Value& mock,
                          const Ref<BridgeCallBack>& callBack) {
  if (target.empty()) return LogUtils::W("CallMock:target can't be null.");
  if (callBack && !mock.IsNull() && callBack->OnSuccess) callBack->OnSuccess(mock);
}

// There is one listener per target. overOld replaces the present one; without it the present one
// stays and callBack is not registered.
void BridgeCore::Listen(std::string_view target, bool overOld, const Ref<BridgeCallBack>& callBack) {
  if (target.empty()) return LogUtils::W("Listen:target can't be null.");
  if (!callBack) return;
  auto& events = State().events;
  if (overOld) {
    events.insert_or_assign(std::string(target), callBack);
  } else {
    events.try_emplace(std::string(target), callBack);
  }
}

void BridgeCore::ListenMock(std::string_view target, const Value& mock, const Ref<BridgeCallBack>& callBack) {
  if (target.empty()) return LogUtils::W("ListenMock:target can't be null.");
  if (callBack && !mock.IsNull() && callBack->OnSuccess) callBack->OnSuccess(mock);
}

void BridgeCore::UnListen(std::string_view target) {
  if (target.empty()) return LogUtils::W("UnListen:target can't be null.");
  auto& events = State().events;
  if (const auto found = events.find(target); found != events.end()) events.erase(found);
}

void BridgeCore::InvokeMockEvent(std::string_view target, const Value& data) {
  const Ref<BridgeCallBack> listener = Listener(target);
  if (listener && listener->OnSuccess) listener->OnSuccess(data);
}

// Returns a reference of its own, so a listener that calls UnListen for its target from OnSuccess
// is not destroyed while it runs.
Ref<BridgeCallBack> BridgeCore::Listener(std::string_view target) {
  const auto& events = State().events;
  const auto found = events.find(target);
  return found == events.end() ? nullptr : found->second;
}

void BridgeCore::HandleMsgFromNative(std::string_view json) {
  if (LogUtils::IsDebug()) LogUtils::D("HandleMsgFromNative:" + MsgUtils::Masked(json));
  const Ref<BridgeMsg> msg = MsgUtils::ParseMsg(json);
  // SOURCE_HOST marks the answer to a request made by the game; the other two sources start
  // something themselves. A message with another Source is dropped.
  if (msg->Source == SOURCE_HOST) {
    HandleNativeCallBack(*msg);
  } else if (msg->Source == SOURCE_NATIVE || msg->Source == SOURCE_WEBGL) {
    HandleNativeCall(msg);
  }
}

// A failure settles the request whatever the message's Type. A success does so only for TYPE_CALL;
// with another Type it leaves the table alone. An unknown or already settled CallbackId is
// ignored.
void BridgeCore::HandleNativeCallBack(const BridgeMsg& msg) {
  LogUtils::D("HandleNativeCallBack");
  if (msg.Code != SUCCESS) {
    const Ref<BridgeCallBack> callBack = Take(msg.CallbackId);
    if (callBack && callBack->OnFailed) CallDelegate([&] { callBack->OnFailed(msg.Code, msg.FailMsg); });
  } else if (msg.Type == TYPE_CALL) {
    const Ref<BridgeCallBack> callBack = Take(msg.CallbackId);
    if (callBack && callBack->OnSuccess) CallDelegate([&] { callBack->OnSuccess(msg.Data); });
  }
}

void BridgeCore::HandleNativeCall(const Ref<BridgeMsg>& msg) {
  LogUtils::D("HandleNativeCall");
  const std::string& target = msg->Target;
  if (target.empty()) return;
  CoreState& state = State();
  switch (msg->Type) {
    case TYPE_CALL: {
      // The context holds the request, so the answer can be built from it. A BridgeAPI delegate
      // gets a Ref and may keep it to answer after returning; OnCall gets a plain reference.
      const auto context = engine::New<SparlinkContext>(msg);
      if (const auto api = state.apis.find(target); api != state.apis.end()) {
        LogUtils::D("OnCall:", target);
        const Ref<IBridgeAPI> called = api->second;
        return called->OnCall(*context, msg->Param);
      }
      // Reached only when no IBridgeAPI has the name. An entry with an empty delegate counts as
      // missing and leads to the ERROR_UNSUPPORT answer.
      if (const auto api = state.delegates.find(target); api != state.delegates.end() && api->second->OnCallBridgeAPI) {
        LogUtils::D("OnCallBridgeAPI:", target);
        const Ref<BridgeAPI> called = api->second;
        return called->OnCallBridgeAPI(context, msg->Param);
      }
      const std::string text = "There is No Api Named[" + target + "],Are you had registered?";
      LogUtils::W(text);
      return context->CallBackFailed(ERROR_UNSUPPORT, text);
    }
    case TYPE_LISTEN:
      // Repeated listens are not counted: the name is kept once, and one TYPE_UNLISTEN removes it.
      if (!Has(state.remoteEvents, target)) state.remoteEvents.push_back(target);
      return;
    case TYPE_UNLISTEN:
      std::erase(state.remoteEvents, target);
      return;
    case TYPE_EVENT: {
      const Ref<BridgeCallBack> listener = Listener(target);
      if (listener && listener->OnSuccess) listener->OnSuccess(msg->Data);
      return;
    }
    default:
      return;
  }
}

size_t BridgeCore::PendingCount() {
  CoreState& state = State();
  const std::lock_guard lock(state.lock);
  return state.callbacks.size();
}

bool BridgeCore::IsPending(int64_t callbackId) {
  CoreState& state = State();
  const std::lock_guard lock(state.lock);
  return state.callbacks.contains(callbackId);
}

void BridgeCallBack::Reflect(engine::Class<BridgeCallBack>& type) {
  type.Field("OnSuccess", &BridgeCallBack::OnSuccess)
      .Field("OnFailed", &BridgeCallBack::OnFailed)
      .Field("OnTimeout", &BridgeCallBack::OnTimeout)
      .Field("AddTime", &BridgeCallBack::AddTime)
      .Field("TimeoutTime", &BridgeCallBack::TimeoutTime);
}

void BridgeAPI::Reflect(engine::Class<BridgeAPI>& type) { type.Field("OnCallBridgeAPI", &BridgeAPI::OnCallBridgeAPI); }

void SparlinkContext::Reflect(engine::Class<SparlinkContext>& type) {
  type.Field("Msg", &SparlinkContext::Msg)
      .Method("CallBackResult", &SparlinkContext::CallBackResult)
      .Method("CallBackFailed", &SparlinkContext::CallBackFailed);
}

void SparlinkContext::CallBackResult(const Value& data) const {
  Transports::SendAnswer(engine::WriteJson(MsgUtils::PacketSuccessBackMsg(*Msg, data)), "CallBackResult");
}

void SparlinkContext::CallBackFailed(int32_t code, std::string_view failMsg) const {
  Transports::SendAnswer(engine::WriteJson(MsgUtils::PacketFailedMsg(*Msg, code, failMsg)), "CallBackFailed");
}

}  // namespace SparlinkLib
