/*
 * Offers scripts one chat connection at a time and passes its results back to them. Calls go
 * straight to the SocketTcp, while frames and events wait in its queues until Update takes them
 * out and calls the script's actions.
 */
#include "net/tcp/ChatClient.h"

#include "engine/base/Log.h"
#include "net/tcp/SocketTcp.h"

namespace {

/// By SocketEventType.
constexpr const char* kEventTexts[] = {"connect_success", "reconnect_success", "disconnect", "send_data_failed",
                                       "change_address"};

}  // namespace

void ChatClient::Reflect(engine::Class<ChatClient>& type) {
  ReflectSingleton(type)
      .Method("RegisterLuaChatMgr", &ChatClient::RegisterLuaChatMgr)
      .Method("Connect", &ChatClient::Connect)
      .Method("SendMsg", &ChatClient::SendMsg)
      .Method("SetHeartbeatByte", &ChatClient::SetHeartbeatByte)
      .Method("CloseChatSocket", &ChatClient::CloseChatSocket);
}

void ChatClient::Connect(const engine::OptionalText& host, int32_t port,
                         engine::Action<const std::string&> eventAction) {
  // An existing socket is kept even if its connection is lost; CloseChatSocket has to come before
  // another Connect.
  if (_socketTcp) return engine::Log::Warning("Socket链接已存在");
  _eventAction = std::move(eventAction);
  // The local copy keeps the socket alive for the whole call even if `_socketTcp` is cleared
  // meanwhile.
  const auto socket = _socketTcp = std::make_shared<SocketTcp>();
  socket->Connect(host.value_or(""), port);
}

void ChatClient::SendMsg(const engine::OptionalText& bytes, int64_t cmdId) {
  const auto socket = _socketTcp;
  if (!socket) return engine::Log::Warning("未连接聊天服务器");
  socket->SendMsg(bytes, static_cast<int32_t>(cmdId));
}

void ChatClient::SetHeartbeatByte(const engine::OptionalText& bytes, int64_t cmdId) {
  if (_socketTcp) _socketTcp->SetHeartbeatByte(bytes, static_cast<int32_t>(cmdId));
}

void ChatClient::CloseChatSocket() {
  // The move empties `_socketTcp` before Close runs, so code that Close may lead to already finds
  // no connection.
  if (const auto socket = std::move(_socketTcp)) socket->Close();
}

void ChatClient::Update() {
  if (const auto socket = _socketTcp) socket->Update();
  // Each step may run a script that closes or replaces the socket.
  if (_socketTcp && _action) {
    // At most one frame is taken in each Update, and none before `_action` is set, so the others
    // stay queued.
    if (const auto frame = _socketTcp->popReceviedCmdBuffer()) _action(*frame);
  }
  if (_socketTcp && _eventAction) {
    // The event's number is the index, so kEventTexts must keep the order of SocketEventType.
    if (const auto event = _socketTcp->popSocketEvent()) _eventAction(kEventTexts[static_cast<int>(event->_type)]);
  }
}

void ChatClient::OnApplicationQuit() {
  if (const auto socket = _socketTcp) socket->Close();
}
