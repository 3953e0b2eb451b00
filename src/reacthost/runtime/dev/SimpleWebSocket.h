#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Callback.h"

namespace pz::framework {
class BlockingSocket;
}

namespace reacthost {

/// The bytes of the messages that a socket's reader has handed out and that their consumer has not yet released.
/// While they reach the limit the reader reads nothing, so that a flood waits in the server. Shared, so that a
/// consumer may release messages after the socket has gone.
class HeldMessages {
 public:
  explicit HeldMessages(size_t limit) : limit_(limit) {}

  /// Any thread.
  void Release(size_t bytes);
  size_t Held() const;

 private:
  friend class SimpleWebSocket;

  void Hold(size_t bytes);
  /// Until there is room; false when the socket closes first.
  bool WaitForRoom();
  void Close();

  const size_t limit_;
  mutable std::mutex lock_;
  std::condition_variable room_;
  size_t held_ = 0;
  bool closed_ = false;
};

/// One received frame.
struct WebSocketFrame {
  bool isEndFrame = false;
  int32_t opCode = 0;
  std::string payloads;
};

/// The host's own WebSocket client for developer pages: text messages over plain TCP to a literal IPv4 address,
/// with a reader thread per connection.
///
/// Threads: Connect, Send and Close may be called from any thread, and writes are serialised. Message handlers,
/// and the close handlers of a close that the server starts, run on the reader thread; handlers of one list run in
/// the order they were added, under that list's lock, so a handler must not add handlers. Close joins the reader,
/// unless a handler calls it from the reader itself.
///
/// Control frames between the fragments of a message are answered apart. A message larger than `largestMessage`,
/// or a frame that breaks the protocol, closes the connection as the server's close does.
class SimpleWebSocket {
 public:
  static constexpr size_t kLargestMessage = 16 << 20;
  /// Outgoing frames carry at most so many bytes, so that every one uses the short length form.
  static constexpr size_t kFragment = 125;

  SimpleWebSocket();
  SimpleWebSocket(const SimpleWebSocket&) = delete;
  /// Closes as Close does.
  ~SimpleWebSocket();

  /// "ws://" + address + ":" + port + path. Throws "socket connect error" or "invalid socket".
  void Connect(const std::string& url);
  /// Connects, shakes hands, calls the open handlers on this thread and starts the reader.
  void Connect(const std::string& address, int32_t port, const std::string& path);
  /// One text message, in fragments of 125 bytes. Throws when the connection is not open.
  void Send(std::string_view text);
  /// When open: a close frame, the socket closed, the reader joined and the close handlers called.
  void Close();
  bool IsOpen() const { return state_ == State::Open; }

  /// From now on, what the message handlers are given is held until it is released to the result, and the reader
  /// waits while the setting "socketHeldBytes" is held. Once is enough; before Connect.
  std::shared_ptr<HeldMessages> HoldMessages();

  void OnMessage(engine::Action<const std::string&> handler);
  void OnClose(engine::Action<> handler);
  void OnOpen(engine::Action<> handler);

  /// The bytes that Send writes for `text`, the masks being drawn fresh.
  static std::string EncodeMessage(std::string_view text);

  size_t largestMessage = kLargestMessage;

 private:
  enum class State { Idle, Open, Closed };
  template <class... A>
  struct Listeners {
    std::mutex lock;
    std::vector<engine::Action<A...>> handlers;
    void Emit(const A&... args);
  };

  void HandleSocketData();
  /// Reads the next frame; false at the end of the stream or when the frame breaks the rules.
  bool ReadFrame(WebSocketFrame& frame);
  bool ReadExactly(char* bytes, size_t count);
  void Write(std::string_view bytes);
  /// Ends the connection from the reader's side: once, with the handlers unless Close came first.
  void EndFromReader(std::string_view closeFrame);

  std::shared_ptr<pz::framework::BlockingSocket> socket;
  /// None unless HoldMessages has been called.
  std::shared_ptr<HeldMessages> held;
  std::thread messageLoopThread;
  std::mutex writeLock;
  std::mutex closeLock;
  std::atomic<State> state_ = State::Idle;
  Listeners<std::string> messageListeners;
  Listeners<> closeListeners;
  Listeners<> openListeners;
};

}  // namespace reacthost
