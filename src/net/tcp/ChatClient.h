#pragma once

#include <memory>

#include "engine/base/Text.h"
#include "framework/util/ComponentSingleton.h"

class CmdBuffer;
class SocketTcp;

/// The chat connection of the scripts. In every frame they get at most one received frame and then one event; both
/// wait while they have no receiver.
class ChatClient : public pz::framework::ComponentSingleton<ChatClient> {
 public:
  static void Reflect(engine::Class<ChatClient>& type);

  void RegisterLuaChatMgr(engine::Action<CmdBuffer&> action) { _action = std::move(action); }
  /// Refused until the earlier socket has been closed. The events are "connect_success", "reconnect_success",
  /// "disconnect", "send_data_failed" and "change_address".
  void Connect(const engine::OptionalText& host, int32_t port, engine::Action<const std::string&> eventAction);
  /// A command id may be given signed or unsigned: its low 32 bits count.
  void SendMsg(const engine::OptionalText& bytes, int64_t cmdId);
  /// Belongs to the socket, so set it after each Connect.
  void SetHeartbeatByte(const engine::OptionalText& bytes, int64_t cmdId);
  /// Drops the socket in any state, with all that it has queued or planned.
  void CloseChatSocket();

 private:
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override { CloseChatSocket(); }

  /// Shared with the calls into it, during which a script that listens to the log may close it.
  std::shared_ptr<SocketTcp> _socketTcp;
  engine::Action<CmdBuffer&> _action;
  engine::Action<const std::string&> _eventAction;
};
