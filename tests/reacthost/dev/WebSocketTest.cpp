/*
 * Runs SimpleWebSocket, and the WebSocketModule on top of it, against a peer in the same process
 * that speaks the protocol byte by byte. Helpers build server frames, unmask the client's and
 * answer the handshake, so a test can also send what a proper server would not. The peer's code
 * and the socket's handlers may run on other threads, so both report into Heard, which a test
 * waits on before it compares. The flood tests set a limit on held bytes and check that the sender
 * stalls and no message is lost. The module tests use EventHost, whose frames the test itself
 * turns.
 */
#include "reacthost/runtime/dev/SimpleWebSocket.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <thread>

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/runtime/dev/DevModules.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace reacthost {
namespace {

using testing::ElementsAre;

// One frame with its payload already unmasked. Opcodes used here are 0 for a continuation, 1 text,
// 2 binary, 8 close, 9 ping and 10 pong.
struct Frame {
  bool fin;
  int opCode;
  std::string payload;
  bool masked;
};

/// A frame as a server sends it: unmasked, in the shortest length form unless `longForm`.
std::string ServerFrame(int opCode, bool fin, std::string_view payload, bool longForm = false) {
  // The top bit marks the last frame of a message and the low four bits hold the opcode, so a
  // whole text message starts with 0x81.
  std::string frame(1, static_cast<char>((fin ? 0x80 : 0) | opCode));
  const uint64_t size = payload.size();
  if (size < 126 && !longForm) {
    frame += static_cast<char>(size);
  } else if (size < 65536 && !longForm) {
    // 126 announces a 16-bit length, high byte first: 300 goes out as 126, 1, 44, since 1 * 256 +
    // 44 = 300.
    frame += static_cast<char>(126);
    frame += static_cast<char>(size >> 8);
    frame += static_cast<char>(size & 0xff);
  } else {
    // 127 announces a 64-bit length, high byte first: the last three of the eight bytes for 70000
    // are 01 11 70 in hex. `longForm` comes here for short payloads too.
    frame += static_cast<char>(127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((size >> shift) & 0xff);
  }
  return frame + std::string(payload);
}

/// Reads one frame of the client, unmasking it.
std::optional<Frame> ReadFrame(test::Connection& connection) {
  const std::optional<std::string> head = connection.Receive(2);
  if (!head) return std::nullopt;
  Frame frame{((*head)[0] & 0x80) != 0, (*head)[0] & 0x0f, {}, ((*head)[1] & 0x80) != 0};
  // The seven bits are taken as the length itself. That holds for this client because its frames
  // carry at most 125 bytes; 126 and 127 would announce a longer length field, which is not read
  // here.
  const size_t size = static_cast<unsigned char>((*head)[1]) & 0x7f;
  const std::optional<std::string> mask = frame.masked ? connection.Receive(4) : std::string(4, '\0');
  const std::optional<std::string> payload = connection.Receive(size);
  // The connection ended inside the frame.
  if (!mask || !payload) return std::nullopt;
  // Each payload byte is XORed with one of the four key bytes in turn, so byte 5 uses key byte 1.
  for (size_t i = 0; i < payload->size(); ++i) frame.payload += static_cast<char>((*payload)[i] ^ (*mask)[i % 4]);
  return frame;
}

// Splits a buffer of whole client frames. They have to be masked and at most 125 bytes long: the
// payload is looked for at offset 6, after two header bytes and four key bytes, and a cut frame
// would be read past its end.
std::vector<Frame> Decode(std::string bytes) {
  std::vector<Frame> frames;
  while (!bytes.empty()) {
    const size_t size = static_cast<unsigned char>(bytes[1]) & 0x7f;
    Frame frame{(bytes[0] & 0x80) != 0, bytes[0] & 0x0f, {}, (bytes[1] & 0x80) != 0};
    for (size_t i = 0; i < size; ++i) frame.payload += static_cast<char>(bytes[6 + i] ^ bytes[2 + i % 4]);
    frames.push_back(frame);
    bytes.erase(0, 6 + size);
  }
  return frames;
}

/// The accept header's value for a key.
std::string Accept(const std::string& key) {
  // The key is hashed as the base64 text that was sent, not as the bytes it encodes, and the raw
  // digest is encoded rather than its hex form.
  return engine::ToBase64(engine::Digest::Of(engine::Digest::Sha1, key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"));
}

/// Answers the opening handshake; `answer` replaces the right one.
bool Handshake(test::Connection& connection, std::optional<std::string> answer = std::nullopt) {
  const std::optional<std::string> request = connection.ReceiveUntil("\r\n\r\n");
  if (!request) return false;
  // 19 is the length of the header's name with its colon and space, so `start` is at the key's
  // first character.
  const size_t start = request->find("Sec-WebSocket-Key: ") + 19;
  const std::string key = request->substr(start, request->find("\r\n", start) - start);
  // The accept header's name is in lower case here, while another test writes it with capitals:
  // the client has to match it in either form.
  return connection.Send(
      answer.value_or("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                      "Connection: Upgrade\r\nsec-websocket-accept: " +
                      Accept(key) + "\r\n\r\n"));
}

/// What the client heard, from whichever thread told it.
class Heard {
 public:
  void Add(std::string what) {
    const std::lock_guard guard(lock_);
    items_.push_back(std::move(what));
    changed_.notify_all();
  }
  /// Once there are `count` items, or after ten real seconds.
  std::vector<std::string> Wait(size_t count) {
    std::unique_lock guard(lock_);
    // A timeout is not reported apart: the list comes back as it is, and the caller's comparison
    // fails and shows it. `Wait(0)` returns at once, and the list may hold more than `count`
    // items.
    changed_.wait_for(guard, std::chrono::seconds(10), [&] { return items_.size() >= count; });
    return items_;
  }

 private:
  // Guards items_, which is why Wait returns a copy and not a reference.
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> items_;
};

class WebSocketTest : public test::ClientTest {
 protected:
  void Listen(SimpleWebSocket& socket) { Listen(socket, heard); }
  static void Listen(SimpleWebSocket& socket, Heard& into) {
    socket.OnOpen([&into] { into.Add("open"); });
    socket.OnMessage([&into](const std::string& text) {
      // Long texts are cut to their first letter and their length, so 126 times "a" reads "a x126"
      // in a failure.
      into.Add(text.size() > 20 ? text.substr(0, 1) + " x" + std::to_string(text.size()) : text);
    });
    socket.OnClose([&into] { into.Add("closed"); });
  }
  std::string Url(const test::TcpPeer& peer) const { return "ws://127.0.0.1:" + std::to_string(peer.Port()) + "/x"; }

  // Members of the fixture, so they outlive the sockets and peers that a test body makes and whose
  // callbacks refer to them.
  Heard heard;
  Heard peerSaw;
};

TEST_F(WebSocketTest, MessagesGoOutInMaskedFragmentsOf125Bytes) {
  const auto shape = [](size_t size) {
    std::vector<std::string> frames;
    for (const Frame& frame : Decode(SimpleWebSocket::EncodeMessage(std::string(size, 'm')))) {
      EXPECT_TRUE(frame.masked);
      EXPECT_EQ(frame.payload, std::string(frame.payload.size(), 'm'));
      // Writes a frame as opcode, "F" if it is the last, and size: "1125" is opcode 1 with 125
      // bytes, "0F50" a final continuation with 50.
      frames.push_back(std::to_string(frame.opCode) + (frame.fin ? "F" : "") + std::to_string(frame.payload.size()));
    }
    return frames;
  };
  EXPECT_THAT(shape(300), ElementsAre("1125", "0125", "0F50"));
  EXPECT_THAT(shape(250), ElementsAre("1125", "0125", "0F0")) << "a multiple of 125 ends with an empty last frame";
  EXPECT_THAT(shape(0), ElementsAre("1F0"));
  EXPECT_THAT(shape(7), ElementsAre("1F7"));
  EXPECT_NE(SimpleWebSocket::EncodeMessage("same"), SimpleWebSocket::EncodeMessage("same")) << "fresh masks";
}

TEST_F(WebSocketTest, ShakesHandsSendsAndReadsEveryLengthFormWithPingsBetweenFragments) {
  ASSERT_EQ(Accept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=") << "the example of the standard";
  test::TcpPeer peer([this](test::Connection& connection) {
    const std::optional<std::string> request = connection.ReceiveUntil("\r\n\r\n");
    peerSaw.Add(request->substr(0, request->find("\r\n")));
    // The client writes its headers without a space after the colon, except for the key, which the
    // search below expects with one.
    peerSaw.Add(engine::Contains(*request, "Host:127.0.0.1:") && engine::Contains(*request, "Sec-WebSocket-Version:13")
                    ? "headers"
                    : *request);
    const size_t start = request->find("Sec-WebSocket-Key: ") + 19;
    const std::string key = request->substr(start, request->find("\r\n", start) - start);
    peerSaw.Add(engine::FromBase64(key).value_or("").size() == 16 ? "key" : key);
    connection.Send("HTTP/1.1 101 Switching Protocols\r\nSec-WebSocket-Accept: " + Accept(key) + "\r\n\r\n");
    std::string text;
    for (std::optional<Frame> frame = ReadFrame(connection); frame;
         frame = frame->fin ? std::nullopt : ReadFrame(connection))
      text += frame->payload;
    peerSaw.Add("got " + std::to_string(text.size()));
    // 126 is the first size that needs the 16-bit length, and 70000 needs the 64-bit one. The
    // third frame has nine bytes in the 64-bit form, which the client must accept although it is
    // not the shortest.
    connection.Send(ServerFrame(1, true, std::string(126, 'a')));
    connection.Send(ServerFrame(1, true, std::string(70000, 'b')));
    connection.Send(ServerFrame(1, true, "long form", true));
    // Pieces of one message, with a ping and a pong between them, and a binary message after.
    connection.Send(ServerFrame(1, false, "abc") + ServerFrame(9, true, "p1") + ServerFrame(0, false, "def") +
                    ServerFrame(10, true, "") + ServerFrame(0, true, "ghi") + ServerFrame(2, true, "bytes"));
    // The pong has to repeat the ping's payload. It is the next frame from the client, as the test
    // sends nothing after its 300 bytes.
    const std::optional<Frame> pong = ReadFrame(connection);
    peerSaw.Add(pong ? std::to_string(pong->opCode) + " " + pong->payload : "no pong");
    // Shows that the connection goes on after the binary message.
    connection.Send(ServerFrame(1, true, "last"));
    connection.WaitForClose();
  });
  SimpleWebSocket socket;
  Listen(socket);
  socket.Connect(Url(peer));
  EXPECT_THAT(heard.Wait(1), ElementsAre("open")) << "the open handlers run inside Connect";
  socket.Send(std::string(300, 's'));
  EXPECT_THAT(peerSaw.Wait(5), ElementsAre("GET /x HTTP/1.1", "headers", "key", "got 300", "10 p1"));
  EXPECT_THAT(heard.Wait(6), ElementsAre("open", "a x126", "b x70000", "long form", "abcdefghi", "last"));
  EXPECT_EQ(Logged("EmitBuffer len:5"), 1) << "a binary message is not delivered";
  socket.Close();
  EXPECT_THAT(heard.Wait(7), ElementsAre("open", "a x126", "b x70000", "long form", "abcdefghi", "last", "closed"));
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_THROW(socket.Send("after"), engine::Error);
}

TEST_F(WebSocketTest, OversizedAndBrokenInputClosesTheConnectionOnce) {
  struct Case {
    const char* what;
    std::string bytes;
    uint16_t status;
  };
  // 1009 is the status for a message too big and 1002 the one for a protocol error. The bytes of
  // the first case contain no zero, so the conversion from a literal keeps all ten. In the second,
  // 600 bytes fit under the cap of 1000 but 1200 do not, so the cap must count the whole message
  // and not a frame.
  const Case cases[] = {
      {"a claimed 8-byte length past the cap", "\x81\x7f\x7f\xff\xff\xff\xff\xff\xff\xff", 1009},
      {"fragments that add up past the cap",
       ServerFrame(1, false, std::string(600, 'f')) + ServerFrame(0, true, std::string(600, 'g')), 1009},
      {"a continuation with no message", ServerFrame(0, true, "lost"), 1002},
      {"a new message inside a message", ServerFrame(1, false, "one") + ServerFrame(1, true, "two"), 1002},
      {"a fragmented ping", ServerFrame(9, false, "p"), 1002},
  };
  for (const Case& each : cases) {
    Heard closing;
    test::TcpPeer peer([&](test::Connection& connection) {
      Handshake(connection);
      connection.Send(each.bytes);
      const std::optional<Frame> frame = ReadFrame(connection);
      // A close payload starts with the status, high byte first: 3 * 256 + 241 = 1009.
      closing.Add(frame && frame->opCode == 8 && frame->payload.size() == 2
                      ? std::to_string(static_cast<unsigned char>(frame->payload[0]) * 256 +
                                       static_cast<unsigned char>(frame->payload[1]))
                      : "no close frame");
      connection.WaitForClose();
    });
    Heard local;
    SimpleWebSocket socket;
    socket.largestMessage = 1000;
    socket.OnMessage([&](const std::string& text) { local.Add("message " + text); });
    socket.OnClose([&] { local.Add("closed"); });
    socket.Connect(Url(peer));
    EXPECT_THAT(closing.Wait(1), ElementsAre(std::to_string(each.status))) << each.what;
    // Nothing of a refused message reaches the handler, not even the part that came before the
    // fault.
    EXPECT_THAT(local.Wait(1), ElementsAre("closed")) << each.what;
    socket.Close();
    EXPECT_THAT(local.Wait(0), ElementsAre("closed")) << each.what << ": the handlers ran once";
  }
}

TEST_F(WebSocketTest, AFrameHeaderAloneAllocatesLittleAndTheFrameStillArrivesWhole) {
  constexpr size_t kAnnounced = 12 << 20;
  const auto allocated = [] {
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so the sum is
    // needed to notice a 12 MiB buffer.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
  };
  // Holds the peer back after the first 1000 payload bytes until the measurement is done.
  std::promise<void> more;
  std::future<void> go = more.get_future();
  // Made before the count starts, as is all that the peer sends.
  const std::string frame = ServerFrame(1, true, std::string(kAnnounced, 'p'));
  // Ten bytes: two, and the 64-bit length.
  const size_t head = frame.size() - kAnnounced;
  test::TcpPeer peer([&](test::Connection& connection) {
    Handshake(connection);
    connection.Send(std::string_view(frame).substr(0, head + 1000));
    go.wait();
    connection.Send(std::string_view(frame).substr(head + 1000));
    connection.WaitForClose();
  });
  SimpleWebSocket socket;
  Listen(socket);
  const int64_t before = allocated();
  socket.Connect(Url(peer));
  // Time enough for a reader that believes the header to allocate what it announces.
  int64_t most = 0;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
       std::chrono::steady_clock::now() < until;) {
    // Keeps the highest sample, so a buffer that is allocated and soon freed again can show up
    // too.
    most = std::max(most, allocated() - before);
    std::this_thread::yield();
  }
  // The bound of 4 MiB leaves room for other allocations but lies well below the 12 MiB announced.
  // As an EXPECT, a failure still goes on to release the waiting peer.
  EXPECT_LT(most, int64_t{4 << 20});
  more.set_value();
  EXPECT_THAT(heard.Wait(2), ElementsAre("open", "p x" + std::to_string(kAnnounced)));
  socket.Close();
}

TEST_F(WebSocketTest, EndsWhenTheServerClosesOrGoesAndWhenClosedWhileReading) {
  for (const bool closeFrame : {true, false}) {
    test::TcpPeer peer([&](test::Connection& connection) {
      Handshake(connection);
      if (closeFrame) {
        // The payload is status 1000: 3 * 256 + 232.
        connection.Send(ServerFrame(8, true, "\x03\xe8"));
        const std::optional<Frame> echo = ReadFrame(connection);
        peerSaw.Add(echo && echo->opCode == 8 ? "close echoed" : "no echo");
      }
    });
    Heard local;
    SimpleWebSocket socket;
    Listen(socket, local);
    socket.Connect(Url(peer));
    // In the second round the peer's handler returns without a close frame, and the end of the
    // connection alone has to run the close handler.
    EXPECT_THAT(local.Wait(2), ElementsAre("open", "closed")) << closeFrame;
    EXPECT_FALSE(socket.IsOpen());
  }
  EXPECT_THAT(peerSaw.Wait(1), ElementsAre("close echoed"));

  // Closed from here while the reader waits: the server sees a close frame, and the handlers run once.
  Heard frames;
  test::TcpPeer peer([&](test::Connection& connection) {
    Handshake(connection);
    const std::optional<Frame> frame = ReadFrame(connection);
    frames.Add(frame ? std::to_string(frame->opCode) + (frame->masked ? " masked" : "") : "none");
    connection.WaitForClose();
  });
  {
    SimpleWebSocket socket;
    Listen(socket);
    socket.Connect(Url(peer));
    socket.Close();
    // The second Close must neither run the handler again nor fail.
    socket.Close();
    EXPECT_THAT(heard.Wait(2), ElementsAre("open", "closed"));
  }
  EXPECT_THAT(frames.Wait(1), ElementsAre("8 masked"));
}

/// Sends `count` text messages of `size` bytes, each of one letter in turn, as fast as the client takes them.
std::function<void(test::Connection&)> Flood(std::atomic<int>& sent, int count, size_t size) {
  // `sent` is captured by reference, so it has to be declared before the peer that runs this.
  return [&sent, count, size](test::Connection& connection) {
    Handshake(connection);
    // Send blocks once the buffers on both ends are full, so `sent` stops growing while the client
    // does not read. It counts messages handed over, not messages the client has delivered. The
    // letters start over after 26, so message 26 is made of "a" again.
    while (sent < count &&
           connection.Send(ServerFrame(1, true, std::string(size, static_cast<char>('a' + sent % 26))))) {
      ++sent;
    }
    connection.WaitForClose();
  };
}

TEST_F(WebSocketTest, AFloodWaitsInTheServerUntilItsMessagesAreReleasedAndNoneIsLost) {
  constexpr size_t kLimit = 4 << 20;
  constexpr size_t kMessage = 1 << 20;
  // Far more than the system's buffers hold on both ends together.
  constexpr int kMessages = 48;
  environment.settings.Set("socketHeldBytes", int64_t{kLimit});
  Restart();
  std::atomic<int> sent = 0;
  const test::TcpPeer peer(Flood(sent, kMessages, kMessage));
  SimpleWebSocket socket;
  // Taken before Connect, so that bytes are counted from the first message on.
  const std::shared_ptr<HeldMessages> held = socket.HoldMessages();
  std::mutex lock;
  std::deque<std::string> messages;
  // The handler may run on another thread than the test, so the queue is locked on both sides.
  socket.OnMessage([&](const std::string& text) {
    const std::lock_guard guard(lock);
    messages.push_back(text);
  });
  socket.Connect(Url(peer));
  size_t most = 0;
  // Samples the highest amount held as a side effect, so it is called while waiting and again
  // while draining.
  const auto holding = [&] {
    most = std::max(most, held->Held());
    return held->Held();
  };
  ASSERT_TRUE(WaitUntil([&] { return holding() >= kLimit; }));
  // Time enough for a reader without a bound to take all; a bounded one passes however long this lasts.
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300); sent < kMessages;) {
    if (std::chrono::steady_clock::now() > until) break;
    std::this_thread::yield();
  }
  // 48 MiB were on offer; some of it must still be with the peer.
  EXPECT_LT(sent, kMessages);

  for (int index = 0; index < kMessages; ++index) {
    std::string message;
    ASSERT_TRUE(WaitUntil([&] {
      holding();
      const std::lock_guard guard(lock);
      // False makes WaitUntil try again, so an empty queue is a wait and not a failure.
      if (messages.empty()) return false;
      message = std::move(messages.front());
      messages.pop_front();
      return true;
    }));
    ASSERT_EQ(message, std::string(kMessage, static_cast<char>('a' + index % 26))) << index;
    // Gives the bytes back and so lets the reader go on. Without it the amount held would stay at
    // the limit and the remaining messages would not come.
    held->Release(message.size());
  }
  EXPECT_EQ(held->Held(), 0u);
  // The reader may start on one more message while just under the limit, so up to 4 + 1 = 5 MiB
  // can be held.
  EXPECT_LE(most, kLimit + kMessage) << most;
  socket.Close();
}

TEST_F(WebSocketTest, RefusesAddressesAndHandshakesThatDoNotFit) {
  test::TcpPeer closed([](test::Connection&) {});
  const int port = closed.Port();
  // The first two addresses name a port that listens, so it is the scheme or the host name that
  // gets them refused.
  for (const std::string& url :
       {"wss://127.0.0.1:" + std::to_string(port) + "/", "ws://localhost:" + std::to_string(port),
        std::string("ws://127.0.0.1:1/nobody"), std::string("http://127.0.0.1:1/")}) {
    SimpleWebSocket socket;
    EXPECT_EQ(test::ErrorOf([&] { socket.Connect(url); }), "socket connect error") << url;
  }
  // A wrong accept value, a status other than 101, a header block of more than 1100 bytes, and an
  // answer that ends before its header block does.
  const std::string answers[] = {
      "HTTP/1.1 101 Switching Protocols\r\nSec-WebSocket-Accept: d3Jvbmc=\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 101 Switching Protocols\r\nX-Padding: " + std::string(1100, 'p') + "\r\n\r\n",
      "HTTP/1.1 101 Switching",
  };
  for (const std::string& answer : answers) {
    test::TcpPeer peer([&](test::Connection& connection) { Handshake(connection, answer); });
    SimpleWebSocket socket;
    Listen(socket);
    // The TCP connection was made here, so the error differs from the one for an address that
    // cannot be reached.
    EXPECT_EQ(test::ErrorOf([&] { socket.Connect(Url(peer)); }), "invalid socket") << answer.substr(0, 40);
    EXPECT_FALSE(socket.IsOpen());
  }
  EXPECT_TRUE(heard.Wait(0).empty()) << "no handler runs for a connection that never opened";
}

/// A page host for the WebSocket module alone: it keeps the module's frame listener and records what the page is
/// told.
class EventHost final : public ZevHost {
 public:
  // Registers itself as the current host and clears that again when destroyed, so a test makes it
  // before the module.
  EventHost() { Use(this); }
  ~EventHost() override { Use(nullptr); }
  void CallNativeModule(int32_t, int32_t, const engine::Value&) override {}
  bool HasOpened() const override { return true; }
  void CloseIfNecessary() override {}
  void CallJSFunction(const std::string&, const std::string&, const engine::ValueList& args) override {
    // Keeps the arguments alone; the two names are dropped, and each event is one JSON list.
    events.push_back(engine::WriteJson(engine::Value(args)));
  }
  void InvokeJSCallback(int32_t, const engine::ValueList&) override {}
  bool AfterOneFrame(engine::Action<>) override { return false; }
  void AddFrameListener(engine::Ref<IFrameListener> listener) override { listeners.push_back(std::move(listener)); }
  void AddFrameIdleListener(engine::Ref<IFrameIdleListener>) override {}
  void Log(std::string_view) override {}

  /// Frames until the page has been told `count` things, or `frames` frames of 10 real milliseconds have passed.
  const std::vector<std::string>& FramesUntil(size_t count, int frames = 1000) {
    // Stops as soon as the count is reached. With the default of 1000 frames, a wait that fails
    // takes about ten seconds.
    for (int frame = 0; frame < frames && events.size() < count; ++frame) {
      for (const auto& listener : listeners) listener->Do();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A reference to the live list: it grows with later frames.
    return events;
  }

  std::vector<std::string> events;
  std::vector<engine::Ref<IFrameListener>> listeners;
};

TEST_F(WebSocketTest, TheModuleKeepsOneConnectionAnIdAndTellsThePageInItsFrame) {
  // Echoes each text message; "bye" is answered with a close of the server's own.
  test::TcpPeer peer([&](test::Connection& connection) {
    Handshake(connection);
    while (const std::optional<Frame> frame = ReadFrame(connection)) {
      peerSaw.Add(std::to_string(frame->opCode) + (frame->fin ? "F " : " ") +
                  (frame->opCode == 8 ? "" : frame->payload));
      // Returning ends this connection from the peer's side, after the client's close frame has
      // been noted.
      if (frame->opCode == 8) return;
      connection.Send(frame->payload == "bye" ? ServerFrame(8, true, "\x03\xe8")
                                              : ServerFrame(1, true, "echo " + frame->payload));
    }
  });
  EventHost host;
  const engine::Ref<WebSocketModule> module = engine::New<WebSocketModule>();
  const engine::Value none = engine::Value::List();
  module->connect(Url(peer), none, none, 7);
  // The same id again: no second connection is made, and the page gets no second event.
  module->connect(Url(peer), none, none, 7);
  EXPECT_EQ(module->ConnectionCount(), 1u);
  EXPECT_THAT(host.events, ElementsAre(R"(["websocketOpen",{"id":7,"protocol":""}])")) << "told at once";

  module->ping(7);
  module->send("hi", 7);
  EXPECT_THAT(peerSaw.Wait(2), ElementsAre("1F ", "1F hi")) << "a ping is an empty text message";
  EXPECT_THAT(host.FramesUntil(3),
              ElementsAre(testing::_, R"(["websocketMessage",{"id":7,"type":"text","data":"echo "}])",
                          R"(["websocketMessage",{"id":7,"type":"text","data":"echo hi"}])"));

  // Closed by the server: the page is told, and the id stays taken.
  module->send("bye", 7);
  EXPECT_EQ(host.FramesUntil(4).back(), R"(["websocketClosed",{"id":7,"code":-1,"reason":"TODO"}])");
  // A connection that the server closed still counts, so the send below fails as "not open", while
  // id 8, which the page closed, is later unknown.
  EXPECT_EQ(module->ConnectionCount(), 1u);
  EXPECT_EQ(test::ErrorOf([&] { module->send("late", 7); }), "the WebSocket is not open");
  module->connect(Url(peer), none, none, 7);
  EXPECT_EQ(host.events.size(), 4u) << "a later connect of that id does nothing";

  // Closed by the page: a close frame goes out, the id is free, and the page is told in its next frame.
  module->connect(Url(peer), none, none, 8);
  EXPECT_EQ(module->ConnectionCount(), 2u);
  module->close(1000, "done", 8);
  EXPECT_EQ(module->ConnectionCount(), 1u);
  EXPECT_EQ(host.events.size(), 5u) << "not told inside the call";
  EXPECT_EQ(host.FramesUntil(6).back(), R"(["websocketClosed",{"id":8,"code":-1,"reason":"TODO"}])");
  EXPECT_EQ(test::ErrorOf([&] { module->ping(8); }), "there is no WebSocket 8");
  // Four connects were called, but the two repeats of id 7 never reached the peer.
  EXPECT_EQ(peer.ConnectionCount(), 2) << "one connection for each id";

  module->Destroy();
  EXPECT_EQ(module->ConnectionCount(), 0u);
  // Waits for a seventh event that must not come, and gives up after five frames.
  EXPECT_EQ(host.FramesUntil(7, 5).size(), 6u) << "nothing reaches the page after the module has gone";
  // Each connection's close frame: the answer to the server's, and the page's own.
  EXPECT_THAT(peerSaw.Wait(5), testing::UnorderedElementsAre("1F ", "1F hi", "1F bye", "8F ", "8F "));
}

TEST_F(WebSocketTest, TheModuleTakesAFloodInTheFramesOfThePageAndTellsItAll) {
  // 262144 bytes, or four messages of 65536. Forty messages are ten times that, so they can all
  // arrive only if the module releases what it has told the page.
  environment.settings.Set("socketHeldBytes", 1 << 18);
  Restart();
  constexpr int kMessages = 40;
  constexpr size_t kMessage = 1 << 16;
  std::atomic<int> sent = 0;
  const test::TcpPeer peer(Flood(sent, kMessages, kMessage));
  EventHost host;
  const engine::Ref<WebSocketModule> module = engine::New<WebSocketModule>();
  module->connect(Url(peer), engine::Value::List(), engine::Value::List(), 3);
  ASSERT_EQ(host.FramesUntil(kMessages + 1).size(), size_t{kMessages + 1});
  for (int index = 0; index < kMessages; ++index) {
    // Event 0 is the open, so message `index` is at index + 1.
    const std::string& event = host.events[index + 1];
    EXPECT_TRUE(event.find(std::string(kMessage, static_cast<char>('a' + index % 26))) != std::string::npos) << index;
  }
  module->Destroy();
}

}  // namespace
}  // namespace reacthost
