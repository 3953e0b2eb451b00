#pragma once

#include <deque>
#include <optional>

#include "engine/base/Text.h"
#include "engine/base/Worker.h"
#include "net/tcp/FrameLink.h"

enum class SocketState { CONNECTING, FAILED, CONNECTED, DISCONNECT, CHANGEADDRESS };
enum class SocketEventType { CONNECTED, RECONNECTED, DISCONNECT, SENDDATAFAILED, CHANGEDADDRESSED };

struct SocketEvent {
  SocketEventType _type;
  bool _errorFlag = false;
};

/// Keeps one connection to a message server: connects with a time-out, queues frames and events, sends a heartbeat,
/// notices silence, reconnects a few times and then asks for another address.
///
/// Call it on the main thread. Failures are logged, never thrown. Times are those of the steady clock.
class SocketTcp final : public FrameLayout, FrameLink::Listener {
 public:
  // In milliseconds.
  static constexpr int CONNECT_CHECT_TIME = 10000;
  static constexpr int RECV_CHECT_TIME = 15000;
  static constexpr int HEARTBEAT_CHECK_TIME = 10000;

  static constexpr int MAX_RECONNECT_TIMES = 3;
  /// In seconds.
  static constexpr double RECONNECT_TIME_INTERVAL = 5.0;

  SocketTcp();
  ~SocketTcp();

  /// Only a host that contains ".com", ".net" or ".cn" is looked up; any other must be an IP address.
  void Connect(const std::string& host, int32_t port);
  void SendMsg(const engine::OptionalText& bytes, int32_t cmdId);
  /// Turns the heartbeat on, and with it the time-out for silence. None changes nothing.
  void SetHeartbeatByte(const engine::OptionalText& bytes, int32_t cmdId);
  /// Once per frame: time-outs and reconnects.
  void Update();

  /// The oldest frame received, or none. The frames not yet popped take at most about the setting "socketHeldBytes":
  /// beyond it the socket reads no more until they have been taken down to half of it.
  engine::Ref<CmdBuffer> popReceviedCmdBuffer();
  /// The bytes of the frames not yet popped. Any thread.
  size_t HeldBytes() const { return _receviedCmdBufferQueue.Held(); }
  std::optional<SocketEvent> popSocketEvent();

  /// Closes the connection and plans a reconnect. Refused while connecting.
  void Disconnect();
  /// Ends everything for good, in any state. Once is enough.
  void Close();

  bool IsConnected() const;
  SocketState State() const;

 private:
  using Lock = std::lock_guard<std::recursive_mutex>;

  void OnLookUpFailed(const std::string& reason) override;
  void OnLookedUp() override;
  void OnConnectFailed(const std::string& reason) override;
  void OnConnected() override;
  bool OnReceived(std::string_view packed) override;
  void OnSendFailed(const std::string& reason) override;
  void OnEnded() override;
  void OnWrongHead() override;
  void OnBadFrame(const std::string& reason) override;

  void DoHeart(engine::Worker::Control& control);
  void CheckSendHeartbeat();
  void CheckRecvTimeout();
  void CheckConnectTimeout();
  void CheckReconnect();
  void TryReconnect();

  /// Fails the attempt when the connect time-out has already given it up.
  bool FailIfLate();
  void AskForAnotherAddress();
  void DropLink();
  bool HasSocket() const { return link_ && !_isGetHostAddresses; }

  /// Guards all but the frames. Recursive, because a log entry may run a script that comes back here.
  const std::shared_ptr<std::recursive_mutex> mutex_ = std::make_shared<std::recursive_mutex>();
  std::optional<FrameLink> link_;
  bool _isGetHostAddresses = false;
  bool connected_ = false;
  SocketState _socketState = SocketState::CONNECTING;
  std::deque<SocketEvent> _socketEventQueue;
  std::string _host;
  int32_t _port = 0;

  /// None while no attempt is being timed.
  std::optional<double> _lastConnectTime;
  double _lastRecvTime = 0;
  double _lastSendTime = 0;
  std::optional<double> _nextReconnectTime;
  /// Since the last successful connect.
  int _reconnectTryTimes = 0;
  /// Silences and failed connects since the last change of address.
  int _recvTimeOutTimes = 0;
  bool _isReconnect = false;
  bool closed_ = false;

  engine::OptionalText _heartbeatByte;
  int32_t _heartbeatCmdId = -1;

  FrameQueue _receviedCmdBufferQueue;

  /// A thread of its own, so that a long frame does not cost the connection. Last, to be joined first.
  engine::Worker heartbeat_;
};
