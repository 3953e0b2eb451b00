/*
 * Keeps one connection going and queues events that tell what becomes of it. Update checks the
 * timeouts and starts planned reconnects, a worker sends heartbeats, and the link calls back from
 * its I/O thread. They share their state under one mutex, which has to be recursive because
 * methods that hold it call each other. Disconnect drops a link and plans a retry; after too many
 * failures the event for another address is queued instead. Received frames wait in a queue that
 * outlives the link.
 */
#include "net/tcp/SocketTcp.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/log/Log.h"
#include "net/http/HttpRequest.h"

using engine::Clock;
using engine::Log;

namespace {

constexpr double kHeartbeatPollSeconds = 1;

// `since` is in seconds: from 10.0 to 10.5, 500 milliseconds have passed.
bool HasPassed(int milliseconds, double since) { return (Clock::Steady() - since) * 1000 >= milliseconds; }

// The text may stand anywhere in the host. Without one of the three, the host must be an IP
// address, or FrameLink's constructor throws.
bool IsHostName(std::string_view host) {
  return engine::Contains(host, ".com") || engine::Contains(host, ".net") || engine::Contains(host, ".cn");
}

template <class T>
std::optional<T> PopFront(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}

}  // namespace

SocketTcp::SocketTcp() : heartbeat_([this](engine::Worker::Control& control) { DoHeart(control); }) {}

SocketTcp::~SocketTcp() {
  const Lock lock(*mutex_);
  DropLink();
}

void SocketTcp::Connect(const std::string& host, int32_t port) {
  const Lock lock(*mutex_);
  if (link_) return Log::Warning(_isGetHostAddresses ? "解析地址中。。。" : "重复连接");
  _host = host;
  _port = port;
  _lastConnectTime = _lastRecvTime = _lastSendTime = Clock::Steady();
  try {
    const bool isName = IsHostName(host);
    link_.emplace(host, isName ? FrameLink::HostKind::Name : FrameLink::HostKind::Address, port,
                  static_cast<Listener&>(*this), mutex_);
    // OnLookedUp clears this flag, but cannot run before this line, as it needs the mutex held
    // here. Until it runs the state is not CONNECTING, so Disconnect can still end a look-up.
    _isGetHostAddresses = isName;
    if (!isName) _socketState = SocketState::CONNECTING;
  } catch (const std::exception& error) {
    AskForAnotherAddress();
    Log::Error("Parse connect address failed. address = {}, port = {}, exception = {}", host, port, error.what());
  }
}

void SocketTcp::SendMsg(const engine::OptionalText& bytes, int32_t cmdId) {
  const Lock lock(*mutex_);
  if (!connected_) {
    _socketState = SocketState::FAILED;
    if (cmdId != _heartbeatCmdId) _socketEventQueue.push_back({SocketEventType::SENDDATAFAILED});
    return Log::Warning("SocketTcp SendMsg tcp server not connected!");
  }
  _lastSendTime = Clock::Steady();
  if (!bytes) return Log::Warning("SocketTcp SendMsg data is null !");
  try {
    // `connected_` implies a link, since DropLink clears both.
    link_->Send(PackageData(*bytes, cmdId, pz::framework::HttpRequest::Inst().vcd));
  } catch (const std::exception& error) {
    _socketState = SocketState::FAILED;
    Log::Warning("SocketTcp SendMsg Exception : {}", error.what());
  }
}

void SocketTcp::SetHeartbeatByte(const engine::OptionalText& bytes, int32_t cmdId) {
  if (!bytes) return;
  const Lock lock(*mutex_);
  _heartbeatByte = bytes;
  _heartbeatCmdId = cmdId;
}

void SocketTcp::Update() {
  const Lock lock(*mutex_);
  if (_heartbeatByte) CheckRecvTimeout();
  CheckConnectTimeout();
  CheckReconnect();
}

engine::Ref<CmdBuffer> SocketTcp::popReceviedCmdBuffer() {
  bool room = false;
  // Taken without the mutex, so one thread at a time may call this.
  engine::Ref<CmdBuffer> frame = _receviedCmdBufferQueue.Take(&room);
  if (room) {
    const Lock lock(*mutex_);
    if (link_) link_->Resume();
  }
  return frame;
}

std::optional<SocketEvent> SocketTcp::popSocketEvent() {
  const Lock lock(*mutex_);
  return PopFront(_socketEventQueue);
}

void SocketTcp::Disconnect() {
  const Lock lock(*mutex_);
  // A connect under way is left to finish. If it takes too long, its callback disconnects through
  // FailIfLate.
  if (_socketState == SocketState::CONNECTING) {
    return Log::Info("<color=red>SocketTcp SocketState.CONNECTING, do not Disconnect </color>");
  }
  // No link and a planned retry mean that this loss already has its event.
  const bool alreadyReported = !link_ && _nextReconnectTime;
  if (alreadyReported) return;
  DropLink();
  _socketState = SocketState::DISCONNECT;
  _socketEventQueue.push_back({SocketEventType::DISCONNECT});
  _lastConnectTime.reset();
  // In seconds, like the clock, whereas the times given to HasPassed are in milliseconds.
  _nextReconnectTime = Clock::Steady() + RECONNECT_TIME_INTERVAL;
  Log::Info("<color=red>SocketTcp Disconnect . </color>");
}

void SocketTcp::Close() {
  const Lock lock(*mutex_);
  if (std::exchange(closed_, true)) return;
  // Leaves CONNECTING first, because Disconnect refuses to act in that state. The retry that
  // Disconnect plans is cancelled right after it.
  _socketState = SocketState::DISCONNECT;
  Disconnect();
  _nextReconnectTime.reset();
  // The worker takes the same mutex, so waiting for its end here could deadlock.
  heartbeat_.RequestStop();
}

bool SocketTcp::IsConnected() const {
  const Lock lock(*mutex_);
  return connected_;
}

SocketState SocketTcp::State() const {
  const Lock lock(*mutex_);
  return _socketState;
}

void SocketTcp::OnLookUpFailed(const std::string& reason) {
  Log::Warning("SocketTcp GetHostAddresses Exception : " + reason);
  AskForAnotherAddress();
}

void SocketTcp::OnLookedUp() {
  _isGetHostAddresses = false;
  _socketState = SocketState::CONNECTING;
}

void SocketTcp::OnConnectFailed(const std::string& reason) {
  if (FailIfLate()) return;
  Log::Warning("SocketTcp ConnectCallback Exception : " + reason);
  // Without this the state would still be CONNECTING, and Disconnect would do nothing.
  _socketState = SocketState::FAILED;
  Disconnect();
  ++_recvTimeOutTimes;
}

void SocketTcp::OnConnected() {
  if (FailIfLate()) return;
  connected_ = true;
  _socketState = SocketState::CONNECTED;
  // Queued before `_isReconnect` is cleared, which decides the kind of event.
  _socketEventQueue.push_back({_isReconnect ? SocketEventType::RECONNECTED : SocketEventType::CONNECTED});
  _lastConnectTime.reset();
  _isReconnect = false;
  _reconnectTryTimes = 0;
}

bool SocketTcp::OnReceived(std::string_view packed) {
  // Bytes that complete no frame still count as a sign of life.
  _lastRecvTime = Clock::Steady();
  return _receviedCmdBufferQueue.Put(packed);
}

void SocketTcp::OnSendFailed(const std::string& reason) {
  Log::Warning("SocketTcp SendCallBack Exception : " + reason);
  _socketState = SocketState::FAILED;
  // The link itself stays, so reading goes on, and its end leads to Disconnect.
  connected_ = false;
}

void SocketTcp::OnEnded() {
  Log::Warning("SocketTcp RecvCallBack error !");
  Disconnect();
}

void SocketTcp::OnWrongHead() {
  Log::Warning("SocketTcp msg head error !");
  Disconnect();
}

void SocketTcp::OnBadFrame(const std::string& reason) {
  Log::Warning("SocketTcp RecvCallBack Exception : " + reason);
  // No Disconnect here: FAILED stops the heartbeats, and the reconnect is left to
  // CheckRecvTimeout, which Update calls once heartbeat bytes are set.
  _socketState = SocketState::FAILED;
}

void SocketTcp::DoHeart(engine::Worker::Control& control) {
  while (control.Sleep(kHeartbeatPollSeconds)) CheckSendHeartbeat();
}

void SocketTcp::CheckSendHeartbeat() {
  const Lock lock(*mutex_);
  if (!connected_ || _socketState != SocketState::CONNECTED || !_heartbeatByte) return;
  // SendMsg renews `_lastSendTime`, so heartbeats only fill the gaps between other messages.
  if (HasPassed(HEARTBEAT_CHECK_TIME, _lastSendTime)) SendMsg(_heartbeatByte, _heartbeatCmdId);
}

void SocketTcp::CheckRecvTimeout() {
  // While the frames wait for the game the silence is the client's own.
  if (_receviedCmdBufferQueue.IsFull()) _lastRecvTime = Clock::Steady();
  if (!HasSocket() || _socketState == SocketState::CONNECTING || !HasPassed(RECV_CHECT_TIME, _lastRecvTime)) return;
  Log::Info("<color=red>SocketTcp CheckRecvTimeout 15s, _socket.Connected </color>: {}", connected_ ? "True" : "False");
  // Counts towards another address in TryReconnect; a successful connect does not reset it.
  ++_recvTimeOutTimes;
  Disconnect();
}

void SocketTcp::CheckConnectTimeout() {
  if (!_lastConnectTime || !HasPassed(CONNECT_CHECT_TIME, *_lastConnectTime)) return;
  // Tells FailIfLate that the time is up, since the Disconnect below does nothing while the state
  // is CONNECTING.
  _lastConnectTime.reset();
  Log::Info("<color=red>SocketTcp Check connect 10s timeout, current time</color> : " + pz::framework::Log::GetTime());
  Disconnect();
}

void SocketTcp::CheckReconnect() {
  if (!_nextReconnectTime || Clock::Steady() < *_nextReconnectTime) return;
  _nextReconnectTime.reset();
  TryReconnect();
}

void SocketTcp::TryReconnect() {
  // A call to Connect may have opened a link while the retry was pending.
  if (link_) return;
  _isReconnect = true;
  // If the limit were 3, the fourth try without a connect in between would ask for another
  // address.
  if (++_reconnectTryTimes > MAX_RECONNECT_TIMES || _recvTimeOutTimes > MAX_RECONNECT_TIMES) {
    _reconnectTryTimes = _recvTimeOutTimes = 0;
    AskForAnotherAddress();
  } else {
    Connect(_host, _port);
  }
  Log::Info("<color=red>SocketTcp TryReconnect ! , current time : </color>" + pz::framework::Log::GetTime());
}

bool SocketTcp::FailIfLate() {
  if (_lastConnectTime) return false;
  Log::Info("<color=red>SocketTcp connect callback but already timeout. </color>");
  _socketState = SocketState::FAILED;
  Disconnect();
  return true;
}

void SocketTcp::AskForAnotherAddress() {
  DropLink();
  _socketState = SocketState::CHANGEADDRESS;
  _socketEventQueue.push_back({SocketEventType::CHANGEDADDRESSED});
}

// The caller holds the mutex and sets the new state itself. Once the link is gone, none of its
// callbacks can come.
void SocketTcp::DropLink() {
  link_.reset();
  _isGetHostAddresses = connected_ = false;
}
