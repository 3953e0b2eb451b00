#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/base/Worker.h"
#include "net/message/BlockingSocket.h"

namespace pz::framework {

/// One client of the local server, with a thread that takes each received block for one message.
class ClientConnect {
 public:
  using Receiver = engine::Action<const ClientConnect&, std::string_view>;

  explicit ClientConnect(std::shared_ptr<BlockingSocket> socket);
  /// Cuts the connection and joins the thread.
  ~ClientConnect();

  /// Starts the thread, so that no block can arrive before its receiver. One that throws ends the connection.
  void Listen(Receiver receiveComplete);
  /// Blocks.
  void SendMessage(std::string_view bytes) const { clientSocket->Send(bytes); }
  bool IsConnected() const { return clientConnecting; }

  const std::shared_ptr<BlockingSocket> clientSocket;
  const EndPoint clientAddress;

 private:
  void ReceiveAll(const Receiver& receiveComplete);

  std::atomic<bool> clientConnecting = true;
  std::optional<engine::Worker> mClientListener;
};

/// Keeps the clients and hands their blocks to the messages of MsgManager. Any thread may use it.
///
/// It keeps at most `kMostClients` connected clients, each with a thread; one more is cut as it arrives.
class ServerManager {
 public:
  static constexpr size_t kMostClients = 64;

  static ServerManager& Inst();

  ServerManager();

  void AddClient(std::shared_ptr<BlockingSocket> socket);
  void AddClient(std::unique_ptr<ClientConnect> client);

  /// Throws on a type that is not registered and on a message that is cut off.
  static void FromClientMessage(const ClientConnect& client, std::string_view bytes);

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<ClientConnect>> mClients;
};

/// A small TCP server for byte messages. It accepts clients from Start until its own end, which they outlive.
class ServerConnect {
 public:
  /// Listens and registers the messages. Port 0 takes a free one.
  ServerConnect(const std::string& address, int32_t port);
  ~ServerConnect();

  void Start();
  EndPoint LocalEndPoint() const { return serverSocket->LocalEndPoint(); }

 private:
  void AcceptAll(engine::Worker::Control& control);

  const std::shared_ptr<BlockingSocket> serverSocket = std::make_shared<BlockingSocket>();
  std::optional<engine::Worker> listenClientThread;
};

}  // namespace pz::framework
