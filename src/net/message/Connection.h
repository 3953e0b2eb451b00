#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "net/message/BlockingSocket.h"

namespace pz::framework {

/// The buffer and the completion of one asynchronous socket operation.
struct SocketAsyncEventArgs : engine::Object {
  using Completion = engine::Event<engine::Object&, SocketAsyncEventArgs&>;

  std::string buffer;
  /// The part of the buffer that the operation uses.
  size_t offset = 0;
  size_t count = 0;
  /// Raised with the source of the operation and this object.
  Completion completed;
};

class SocketAsyncEventArgsPool {
 public:
  static constexpr size_t bufferLength = 1024;

  /// A pooled or a new object, with `wComplete` attached.
  engine::Ref<SocketAsyncEventArgs> Pop();
  void Push(SocketAsyncEventArgs& arguments);

  SocketAsyncEventArgs::Completion wComplete;

 private:
  std::vector<engine::Ref<SocketAsyncEventArgs>> pools;
};

/// The base of a transport for byte messages.
class Connection : public engine::Object {
 public:
  Connection(const std::string& address, int32_t port);

  const std::shared_ptr<BlockingSocket>& wSocket() const { return m_socket; }
  const EndPoint& wLocalIp() const { return m_localIp; }
  const std::optional<EndPoint>& wRemoteIp() const { return m_remoteIp; }
  int32_t wPort() const { return m_localIp.port; }

  virtual void Start() = 0;
  virtual void Accept() = 0;
  virtual void Connect() = 0;
  virtual void Receive() = 0;
  virtual void Send() = 0;
  virtual void OnAsyncEventComplete(engine::Object& source, SocketAsyncEventArgs& arguments) = 0;
  virtual void AcceptAsync() = 0;
  virtual void ConnectAsync() = 0;
  virtual void ReceiveAsync() = 0;
  virtual void SendAsync() = 0;
  virtual void Close() = 0;

 protected:
  std::shared_ptr<BlockingSocket> m_socket;
  EndPoint m_localIp;
  std::optional<EndPoint> m_remoteIp;
  SocketAsyncEventArgsPool m_async_pool;
};

/// Owns a TCP socket and refuses every operation but Start; a subclass overrides those that it supports.
class TcpConnection : public Connection {
 public:
  TcpConnection(const std::string& address, int32_t port);

  void Start() override {}
  void Accept() override { Refuse(); }
  void Connect() override { Refuse(); }
  void Receive() override { Refuse(); }
  void Send() override { Refuse(); }
  void OnAsyncEventComplete(engine::Object&, SocketAsyncEventArgs&) override { Refuse(); }
  void AcceptAsync() override { Refuse(); }
  void ConnectAsync() override { Refuse(); }
  void ReceiveAsync() override { Refuse(); }
  void SendAsync() override { Refuse(); }
  void Close() override { Refuse(); }

 private:
  [[noreturn]] static void Refuse();
};

class UDPConnection {};

}  // namespace pz::framework
