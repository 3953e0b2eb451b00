/*
 * Runs the local server with one thread that accepts and one for each client. ServerConnect passes
 * accepted sockets to ServerManager, whose clients read blocks and give them to FromClientMessage,
 * which picks the message by the type at the front and binds it with the client's socket for
 * replies. Threads end by having their socket shut down, which wakes the blocked call.
 */
#include "net/message/Server.h"

#include "engine/base/Bytes.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "net/message/MsgManager.h"

namespace pz::framework {
namespace {

constexpr int kBacklog = 10;
constexpr size_t kLongestBlock = 1024;
// Keeps a failure that persists from turning the accept loop into a busy one.
constexpr double kSecondsAfterFailedAccept = 0.1;

}  // namespace

ClientConnect::ClientConnect(std::shared_ptr<BlockingSocket> socket)
    : clientSocket(std::move(socket)), clientAddress(clientSocket->RemoteEndPoint()) {}

// The body runs before the members are destroyed, so Receive is already waking when the worker is
// joined; otherwise the join could wait for as long as the peer stays silent. The worker is
// declared last and goes first, while the socket and the flag that its thread uses still exist.
ClientConnect::~ClientConnect() { clientSocket->Shutdown(); }

void ClientConnect::Listen(Receiver receiveComplete) {
  if (mClientListener) engine::Fail("the client is being listened to already");
  mClientListener.emplace([this, receiveComplete](engine::Worker::Control&) { ReceiveAll(receiveComplete); });
}

void ClientConnect::ReceiveAll(const Receiver& receiveComplete) {
  try {
    char fromBuffer[kLongestBlock];
    while (const size_t count = clientSocket->Receive(fromBuffer)) {
      // The view points into `fromBuffer`, which the next Receive overwrites, so a receiver must
      // copy what it wants to keep.
      if (receiveComplete) receiveComplete(*this, {fromBuffer, count});
    }
  } catch (const std::exception& error) {
    engine::Log::Info(error.what());
  }
  clientSocket->Shutdown();
  engine::Log::Info("客户端断开连接");
  // Comes last because AddClient may destroy this object once it sees the flag; the destructor
  // then joins a thread that has nothing left to do.
  clientConnecting = false;
}

ServerManager& ServerManager::Inst() { return engine::Singleton<ServerManager>(); }

// Singletons end youngest first, and the clients' threads use the messages until they are joined.
ServerManager::ServerManager() { MsgManager::Inst(); }

void ServerManager::AddClient(std::shared_ptr<BlockingSocket> socket) {
  auto client = std::make_unique<ClientConnect>(std::move(socket));
  engine::Log::Info("接收客户端{}连接到服务器", client->clientAddress.ToString());
  AddClient(std::move(client));
}

void ServerManager::AddClient(std::unique_ptr<ClientConnect> client) {
  const std::lock_guard lock(mutex_);
  // Clients that have ended are removed only here, when another arrives, and before the count, so
  // that they take no place from it.
  std::erase_if(mClients, [](const auto& known) { return !known->IsConnected(); });
  if (mClients.size() >= kMostClients) {
    // Cut at once, before its thread starts: a peer that opens connections without end costs no thread for each.
    engine::Log::Info("the server has {} clients already and refuses {}", mClients.size(),
                      client->clientAddress.ToString());
    return;
  }
  client->Listen(&FromClientMessage);
  mClients.push_back(std::move(client));
}

void ServerManager::FromClientMessage(const ClientConnect& client, std::string_view bytes) {
  const auto type = engine::ByteReader(bytes).Read<int32_t>();
  const engine::Ref<MsgBase> message = MsgManager::Inst().GetMsg(type);
  if (!message) engine::Fail("no message has the type {}", type);
  message->BindFrom(client.clientSocket, std::string(bytes));
}

ServerConnect::ServerConnect(const std::string& address, int32_t port) {
  // Comes before Register, so that a bad address or an occupied port throws while the registered
  // messages are still the former ones.
  serverSocket->Listen(EndPoint::Parse(address, port), kBacklog);
  MsgManager::Inst().Register(serverSocket);
  engine::Log::Info("服务器开始监听 [ ip = {}] -- [ port = {}]", address, port);
}

// Makes Accept return null, which ends AcceptAll before the worker, the last member, is joined.
ServerConnect::~ServerConnect() { serverSocket->Shutdown(); }

void ServerConnect::Start() {
  if (listenClientThread) return;
  listenClientThread.emplace([this](engine::Worker::Control& control) { AcceptAll(control); });
  engine::Log::Info("服务器启动");
}

void ServerConnect::AcceptAll(engine::Worker::Control& control) {
  do {
    // The try block sits inside the loop so that an exception leads to a pause and another
    // attempt. Only a null socket, or Sleep returning false, ends the thread.
    try {
      while (auto socket = serverSocket->Accept()) ServerManager::Inst().AddClient(std::move(socket));
      return;
    } catch (const std::exception& error) {
      // A client that has gone already, or a shortage of descriptors, must not end the server.
      engine::Log::Info(error.what());
    }
  } while (control.Sleep(kSecondsAfterFailedAccept));
}

}  // namespace pz::framework
