// The frames that a development server sends to the WebSocket client, over a real loopback connection: the fuzzer's
// bytes follow a valid handshake answer, and then the server hangs up. Whatever they hold, the client must end the
// connection cleanly, never reading or writing out of bounds.
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "fuzz/Seeds.h"
#include "net/message/BlockingSocket.h"
#include "reacthost/runtime/dev/SimpleWebSocket.h"

namespace {

using pz::framework::BlockingSocket;

/// Reads the client's handshake and answers it as a server that accepts it.
void AcceptHandshake(BlockingSocket& peer) {
  std::string request;
  while (!request.ends_with("\r\n\r\n")) {
    char byte = 0;
    if (peer.Receive({&byte, 1}) == 0) return;
    request += byte;
  }
  constexpr std::string_view kKeyHeader = "Sec-WebSocket-Key: ";
  const size_t start = request.find(kKeyHeader) + kKeyHeader.size();
  const std::string key = request.substr(start, request.find("\r\n", start) - start);
  const std::string accept =
      engine::ToBase64(engine::Digest::Of(engine::Digest::Sha1, key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"));
  peer.Send("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
            accept + "\r\n\r\n");
}

/// A server frame: never masked, with the shortest length form.
std::string Frame(int opCode, bool fin, std::string_view payload) {
  std::string frame(1, static_cast<char>((fin ? 0x80 : 0) | opCode));
  if (payload.size() < 126) {
    frame += static_cast<char>(payload.size());
  } else {
    frame += static_cast<char>(126);
    frame += static_cast<char>(payload.size() >> 8);
    frame += static_cast<char>(payload.size() & 0xff);
  }
  return frame + std::string(payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static BlockingSocket* const listener = [] {
    engine::Log::SetSink([](const engine::LogEntry&) {});
    auto* socket = new BlockingSocket();
    socket->Listen(pz::framework::EndPoint::Parse("127.0.0.1", 0), 4);
    return socket;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::thread server([&] {
    const std::shared_ptr<BlockingSocket> peer = listener->Accept();
    try {
      AcceptHandshake(*peer);
      peer->Send(bytes);
      peer->Shutdown();
    } catch (const engine::Error&) {
      // The client may hang up first.
    }
  });

  std::mutex mutex;
  std::condition_variable changed;
  bool closed = false;
  {
    reacthost::SimpleWebSocket client;
    client.largestMessage = 1 << 16;
    client.OnMessage([](const std::string& text) {
      if (engine::RepairUtf8(text) != text) std::abort();
    });
    client.OnClose([&] {
      const std::lock_guard lock(mutex);
      closed = true;
      changed.notify_all();
    });
    try {
      client.Connect("127.0.0.1", listener->LocalEndPoint().port, "/debugger-proxy");
      std::unique_lock lock(mutex);
      if (!changed.wait_for(lock, std::chrono::seconds(5), [&] { return closed; })) std::abort();
    } catch (const engine::Error&) {
    }
  }
  server.join();
  return 0;
}

std::vector<std::string> MakeSeeds() {
  return {
      Frame(1, true, R"({"method": "executeApplicationScript", "id": 1})"),
      Frame(1, false, "hello, ") + Frame(9, true, "ping") + Frame(0, true, "world") + Frame(8, true, "\x03\xe8"),
      Frame(2, true, std::string(300, 'b')) + Frame(10, true, ""),
  };
}
