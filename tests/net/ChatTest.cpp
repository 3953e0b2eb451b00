/*
 * Tests the chat connection from its byte frames up to its Lua interface, against peers on this
 * machine. Headers are built by hand here, so the client is held to a written layout and not to
 * its own encoder. The framing tests drive a FrameReader and a FrameQueue directly; the chat tests
 * connect through Lua and gather frames and events in tables. Two kinds of waiting are mixed: Step
 * moves the game's clock for time-outs, retries and heartbeats, while WaitUntil polls for what the
 * socket's threads do. A test therefore waits for an event before it moves the clock on.
 */
#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "engine/base/Aes.h"
#include "engine/base/Bytes.h"
#include "engine/base/Digest.h"
#include "engine/base/Gzip.h"
#include "net/codec/LuaZipHelper.h"
#include "net/http/HttpRequest.h"
#include "net/message/BlockingSocket.h"
#include "net/tcp/SocketTcp.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace {

using namespace std::literals;
using pz::framework::BlockingSocket;
using pz::framework::LuaZipHelper;
using test::Connection;
using test::TcpPeer;
using testing::ElementsAre;

// A header is 24 bytes: four fixed ones, then the command at 4, the mode at 8, two more fields at
// 12 and 16 and the body's length at 20. The length is passed separately, so a test can announce
// one that no body matches.
std::string Header(int32_t command, int32_t length, int32_t mode = 1) {
  engine::ByteWriter header{"\x56\x34\x30\x11"};
  for (const int32_t field : {command, mode, 0, 0, length}) header.Write(field);
  return header.bytes;
}

std::string Frame(int32_t command, const std::string& body, int32_t mode = 1) {
  return Header(command, static_cast<int32_t>(body.size()), mode) + body;
}

// Keeps the connection open without answering until the other side closes it, as a silent server
// would.
void Stall(Connection& connection) { connection.WaitForClose(); }

// Sends every frame back with its header untouched, so a test also sees the mode its frame was
// sent in. The loop ends when no whole header arrives any more.
void Echo(Connection& connection) {
  while (const auto header = connection.Receive(24)) {
    const auto length = engine::ByteReader(std::string_view(*header).substr(20)).Read<uint32_t>();
    connection.Send(*header + connection.Receive(length).value_or(""));
  }
}

/// Feeds the bytes in pieces as large as the reader takes, and queues what it cuts, until a fault.
FrameReader::Fault Feed(FrameReader& reader, std::string_view bytes, FrameQueue& queue) {
  // The loop relies on the reader having free space after every Take; an empty span would copy
  // nothing and the bytes would never run out.
  while (!bytes.empty()) {
    const std::span<char> space = reader.FreeSpace();
    const size_t count = bytes.copy(space.data(), space.size());
    bytes.remove_prefix(count);
    const FrameReader::Cut cut = reader.Take(count);
    // Frames cut before a fault are queued first, so the good ones ahead of a bad one still
    // arrive.
    queue.Put(cut.packed);
    if (cut.fault != FrameReader::Fault::None) return cut.fault;
  }
  return FrameReader::Fault::None;
}

std::vector<engine::Ref<CmdBuffer>> Drain(FrameQueue& queue) {
  std::vector<engine::Ref<CmdBuffer>> frames;
  while (auto frame = queue.Take()) frames.push_back(std::move(frame));
  return frames;
}

// Compresses first and enciphers second, as enciphered bytes no longer compress. The key is the
// SHA-256 of the passphrase, whose 32 bytes are what AES-256 needs, and a test must give the
// client the same passphrase.
std::string Seal(std::string_view text) {
  const std::string key = engine::Digest::Of(engine::Digest::Sha256, "secret");
  return engine::Aes256GcmSeal(engine::GzipCompress(text), key);
}

using Framing = test::ClientTest;

TEST_F(Framing, FramesSurviveEverySplitAndGrowTheBufferByDoubling) {
  ASSERT_TRUE(LuaZipHelper::Inst().PcxClientSdkInit("secret"));
  // Three kinds in one stream: a mode that leaves the body as it is, an empty body, and a sealed
  // one.
  std::string stream = Frame(-2, "first", 7) + Frame(2, "") + Frame(3, Seal("third"), 2);
  // Bytes 12 and 16 are the low bytes of the first header's two zero fields, and come back as
  // version 5 and ext 6.
  stream[12] = 5;
  stream[16] = 6;
  FrameReader reader;
  FrameQueue queue;
  // Each round cuts the stream at another byte, inside headers and bodies alike. The reader and
  // queue are kept throughout, so anything left over from one round would spoil the next.
  for (size_t cut = 0; cut < stream.size(); ++cut) {
    ASSERT_EQ(Feed(reader, stream.substr(0, cut), queue), FrameReader::Fault::None);
    ASSERT_EQ(Feed(reader, stream.substr(cut), queue), FrameReader::Fault::None);
    const auto frames = Drain(queue);
    ASSERT_EQ(frames.size(), 3u) << cut;
    // The command was written as -2 and is read back unsigned, hence 0xfffffffe.
    const CmdBuffer& first = *frames[0];
    EXPECT_EQ(std::tie(first._cmdId, first.vcd, first.version, first.ext, first._bytes, first._length),
              std::tuple(0xfffffffe, 7, 5, 6, "first", 5));
    EXPECT_TRUE(frames[1]->IsFull);
    EXPECT_EQ(frames[1]->_bytes, "");
    const CmdBuffer& third = *frames[2];
    // The length is that of the opened text, 5, not that of the longer sealed body.
    EXPECT_EQ(std::tie(third._cmdId, third.vcd, third._bytes, third._length, third._missLen, third.IsFull),
              std::tuple(3u, 2, "third", 5, 0, true));
  }
  ASSERT_EQ(Feed(reader, Frame(1, std::string(30000, 'x')), queue), FrameReader::Fault::None);
  // The frame has 30024 bytes, too many for 20480, so doubling stops at 40960. All of it is free
  // again once the frame is cut.
  EXPECT_EQ(reader.FreeSpace().size(), 40960u);
  EXPECT_EQ(Drain(queue).at(0)->_bytes, std::string(30000, 'x'));
}

TEST_F(Framing, ImpossibleLengthsAreRefusedBeforeAnythingIsAllocated) {
  environment.settings.Set("maxFrameBytes", 20000);
  Restart();
  // The lengths cover both signs and the first one over the limit. INT32_MAX would also overflow
  // 32 bits if the header's 24 were added to it.
  for (const int32_t length : {-1, INT32_MIN, INT32_MAX, 20001}) {
    FrameReader reader;
    FrameQueue queue;
    // A good frame goes ahead of the bad header and must still come out.
    EXPECT_EQ(Feed(reader, Frame(7, "before") + Header(1, length), queue), FrameReader::Fault::BadFrame) << length;
    EXPECT_EQ(Drain(queue).at(0)->_bytes, "before");
    EXPECT_LE(reader.FreeSpace().size(), 10240u);
  }
}

TEST_F(Framing, TheBufferGrowsWithWhatArrivesNotWithWhatAHeaderAnnounces) {
  FrameReader reader;
  FrameQueue queue;
  const std::string body(200000, 'y');
  const std::string frame = Frame(4, body);
  // The header announces 60 MiB, which the reader accepts, but 100 bytes follow, and the buffer
  // must stay at the size for those.
  const std::string announced = Header(1, 60 << 20) + std::string(100, 'x');
  ASSERT_EQ(Feed(reader, announced, queue), FrameReader::Fault::None);
  EXPECT_LE(reader.FreeSpace().size(), 10240u);
  // A frame that does arrive grows the buffer until it fits.
  FrameReader second;
  for (size_t at = 0; at < frame.size(); at += 1000) {
    ASSERT_EQ(Feed(second, std::string_view(frame).substr(at, 1000), queue), FrameReader::Fault::None);
    // The room may be four times what has arrived, or 10240 if that is more. After the first 1000
    // bytes the bound is 10240, and after 10000 it is 40000.
    EXPECT_LE(second.FreeSpace().size(), std::max<size_t>(4 * (at + 1000), 10240u)) << at;
  }
  EXPECT_EQ(Drain(queue).at(0)->_bytes, body);
  // Once a long frame has gone, its room goes too.
  const std::string longer(3 << 20, 'z');
  ASSERT_EQ(Feed(second, Frame(5, longer) + Frame(6, "after"), queue), FrameReader::Fault::None);
  EXPECT_LE(second.FreeSpace().size(), 10240u);
  EXPECT_EQ(Drain(queue).at(1)->_bytes, "after");
}

TEST_F(Framing, TheQueueSaysOnceWhenItFillsAndOnceWhenItHasRoomAndGivesALongFramesRoomBack) {
  const std::string frame = Frame(1, std::string(100, 'f'));
  FrameQueue queue(10 * frame.size());
  for (int put = 1; put <= 10; ++put) {
    // False means that the queue is now full, not that the frame was refused: after the tenth put
    // all ten are held.
    ASSERT_EQ(queue.Put(frame), put < 10) << put;
    ASSERT_EQ(queue.Held(), put * frame.size());
  }
  EXPECT_TRUE(queue.IsFull());
  for (int taken = 1; taken <= 10; ++taken) {
    bool room = false;
    ASSERT_TRUE(queue.Take(&room));
    // Half the limit is held after the fifth.
    EXPECT_EQ(room, taken == 5) << taken;
    // The full state lasts until half the limit is reached. With four taken, 744 of 1240 bytes are
    // held and the queue still counts as full.
    EXPECT_EQ(queue.IsFull(), taken < 5) << taken;
    EXPECT_EQ(queue.Held(), (10 - taken) * frame.size());
  }
  EXPECT_FALSE(queue.Take());

  const std::string longer = Frame(2, std::string(3 << 20, 'l'));
  // A single frame far above the limit is still accepted, since it could never be delivered
  // otherwise; the queue merely reports itself full.
  EXPECT_FALSE(queue.Put(longer));
  bool room = false;
  EXPECT_EQ(queue.Take(&room)->_bytes.size(), size_t{3} << 20);
  EXPECT_TRUE(room);
  EXPECT_FALSE(queue.Take());
  // Taking the frame must also release its 3 MiB of storage, not just mark it as empty.
  EXPECT_LE(queue.Capacity(), size_t{1} << 20);
  EXPECT_TRUE(queue.Put(frame));
  EXPECT_EQ(queue.Take()->_cmdId, 1u);
}

TEST_F(Framing, FramesPutOnOneThreadAreTakenOnAnotherInOrderAndWithinTheLimit) {
  constexpr size_t kLimit = 64 << 10;
  constexpr int kFrames = 3000;
  FrameQueue queue(kLimit);
  std::atomic<bool> room = false;
  size_t largestPut = 0;
  std::vector<std::string> puts;
  for (int first = 0; first < kFrames;) {
    std::string packed;
    // Batches hold one to five frames, because the size is worked out from the first index before
    // it moves. Body lengths run from 0 to 2999, so empty ones are covered too.
    for (const int last = std::min(kFrames, first + 1 + first % 5); first < last; ++first) {
      packed += Frame(first, std::string(first * 37 % 3000, static_cast<char>('a' + first % 26)));
    }
    largestPut = std::max(largestPut, packed.size());
    puts.push_back(std::move(packed));
  }
  std::atomic<bool> stop = false;
  std::thread putter([&] {
    for (const std::string& packed : puts) {
      // After a false the batch is already in, and the next one waits for the taker's word that
      // there is room.
      if (queue.Put(packed)) continue;
      while (!room.exchange(false) && !stop) std::this_thread::yield();
    }
  });
  size_t most = 0;
  int index = 0;
  // A frame that never reaches the taker ends the wait, not the test run.
  for (const auto until = std::chrono::steady_clock::now() + 20s;
       index < kFrames && std::chrono::steady_clock::now() < until;) {
    most = std::max(most, queue.Held());
    bool hasRoom = false;
    const engine::Ref<CmdBuffer> frame = queue.Take(&hasRoom);
    // The flag stays up until the putter takes it down, so room reported before the putter starts
    // to wait is not missed.
    if (hasRoom) room = true;
    if (!frame) continue;
    // The body is worked out again from the index, so a lost, repeated or swapped frame ends the
    // loop with the index too low.
    const std::string body(index * 37 % 3000, static_cast<char>('a' + index % 26));
    if (frame->_cmdId != static_cast<uint32_t>(index) || frame->_bytes != body) break;
    ++index;
  }
  // If the taker gave up early, the putter may be waiting for room that nobody will report. This
  // must come before the join.
  stop = true;
  putter.join();
  EXPECT_EQ(index, kFrames);
  EXPECT_FALSE(queue.Take());
  EXPECT_EQ(queue.Held(), 0u);
  // The put that fills the queue goes in whole, so the most held is the limit and one batch more.
  EXPECT_LE(most, kLimit + largestPut);
}

TEST_F(Framing, ScriptsCannotInjectPastTheRealBuffer) {
  // Two of four bytes are in and two are missing, so the three in the next line are one too many.
  Lua("buffer = Host.CmdBuffer(1, 4) buffer:InjectBytes('ab')");
  EXPECT_NE(LuaError("buffer:InjectBytes('cde')"), "");
  // Raising the length from a script makes no room: the check goes by the size the buffer was made
  // with.
  EXPECT_NE(LuaError("buffer._length = 99 buffer:InjectBytes('cde')"), "");
  EXPECT_NE(LuaError("Host.CmdBuffer(1, -1)"), "");
  Lua(R"(assert(buffer._missLen == 2 and not buffer.IsFull)
         buffer._length = 4 buffer:InjectBytes('cd') assert(buffer.IsFull and buffer._bytes == 'abcd'))");
  // Emptying the text does not reopen a full buffer either.
  EXPECT_NE(LuaError("buffer._bytes = '' buffer:InjectBytes('e')"), "");
}

/// A port whose backlog is full, so that a connect to it hangs.
struct JammedPort {
  JammedPort() {
    // Port 0 lets the system choose a free one, and LocalEndPoint tells which. The listener must
    // be up before the filler takes the one waiting place.
    listener.Listen(pz::framework::EndPoint::Parse("127.0.0.1", 0), 0);
    filler.Connect(listener.LocalEndPoint());
  }

  int Port() const { return listener.LocalEndPoint().port; }

  BlockingSocket listener;
  BlockingSocket filler;
};

class Chat : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The three globals are shared by the tests: the client itself, the frames received and the
    // events reported, in the order they came.
    Lua(R"(chat, frames, events = Host.ChatClient.Instance, {}, {}
           chat:RegisterLuaChatMgr(function(frame) frames[#frames + 1] = frame end))");
  }

  void Connect(int port, std::string_view host = "127.0.0.1") {
    Lua(fmt::format("chat:Connect('{}', {}, function(event) events[#events + 1] = event end)", host, port));
  }

  bool Eventually(const std::string& condition) {
    return WaitUntil([&] { return Lua<bool>("return " + condition); });
  }

  // Takes the oldest event off the list, so repeated calls read them in order. It gives an empty
  // string if none comes in time, which then fails the caller's comparison.
  std::string NextEvent() {
    return Eventually("#events > 0") ? Lua<std::string>("return table.remove(events, 1)") : "";
  }

  /// Lets the time pass, and gives the events that are left.
  std::string EventsAfter(int seconds) {
    // The time passes in steps of one second, so that whatever is due on the way gets its own
    // frame. The events are listed but not removed.
    Step(seconds, 1);
    return Lua<std::string>("return table.concat(events, ' ')");
  }
};

TEST_F(Chat, SendsExactFramesAndCarriesAMegabyteInBothModes) {
  std::promise<std::string> first;
  const TcpPeer peer([&](Connection& connection) {
    // Takes exactly the first frame, 24 bytes of header and 2 of body, before the echo begins.
    // That frame is therefore never sent back.
    first.set_value(connection.Receive(26).value_or(""));
    Echo(connection);
  });
  Connect(peer.Port());
  ASSERT_EQ(NextEvent(), "connect_success");
  Lua("chat:SendMsg('hi', 0xfffffffe)");
  // Numbers go out with the lowest byte first. The s suffix keeps the zero bytes, at which a plain
  // literal would end.
  EXPECT_EQ(first.get_future().get(), "\x56\x34\x30\x11\xfe\xff\xff\xff\1\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0hi"s);

  // Packing 131072 words of eight bytes makes 1 MiB. Eight copies go in plain mode, and the ninth
  // after the passphrase is set and the mode is changed to 2.
  Lua(R"(local words = {} for i = 1, 1 << 17 do words[i] = ("i8"):pack(i * i * 2654435761) end
         big = table.concat(words)
         for i = 1, 8 do chat:SendMsg(big, i) end
         Host.pz.framework.LuaZipHelper.Inst:PcxClientSdkInit('secret')
         Host.pz.framework.HttpRequest.Inst.vcd = 2
         chat:SendMsg(big, 9))");
  ASSERT_TRUE(Eventually("#frames == 9"));
  Lua(R"(for i, frame in ipairs(frames) do
           assert(frame._cmdId == i and frame._bytes == big and frame._length == 1 << 20)
           assert(frame.vcd == (i == 9 and 2 or 1))
         end)");
}

TEST_F(Chat, AFloodWaitsInThePeerWhileTheGameTakesItsFramesAndNoneIsLost) {
  constexpr size_t kLimit = 4 << 20;
  constexpr size_t kBody = 1 << 20;
  // Far more than the system's buffers hold on both ends together.
  constexpr int kFrames = 48;
  environment.settings.Set("socketHeldBytes", int64_t{kLimit});
  Restart();
  std::atomic<int> sent = 0;
  const TcpPeer peer([&](Connection& connection) {
    // The count rises after a send has gone through, so a peer blocked by a client that stopped
    // reading stands still at its number.
    while (sent < kFrames && connection.Send(Frame(sent, std::string(kBody, static_cast<char>('a' + sent % 26))))) {
      ++sent;
    }
    connection.WaitForClose();
  });
  // The socket is used without the chat client, so that no frame leaves it until the test takes
  // one.
  SocketTcp socket;
  size_t most = 0;
  // Every look at the held bytes also updates the highest amount seen.
  const auto held = [&] {
    most = std::max(most, socket.HeldBytes());
    return socket.HeldBytes();
  };
  socket.Connect("127.0.0.1", peer.Port());
  // Silence is counted once a heartbeat is set, so without this the pause below would prove
  // nothing.
  socket.SetHeartbeatByte("beat", 9);
  ASSERT_TRUE(WaitUntil([&] { return held() >= kLimit; }));
  // Time enough for a reader without a bound to take all: the peer writes in a few milliseconds what a bounded one
  // leaves it holding for ever. A bounded reader passes however long this lasts.
  for (const auto until = std::chrono::steady_clock::now() + 300ms; sent < kFrames;) {
    if (std::chrono::steady_clock::now() > until) break;
    std::this_thread::yield();
  }
  // The limit is 4 MiB, and one read may complete up to two frames beyond it: 6291504 bytes in
  // all.
  EXPECT_LE(held(), kLimit + 2 * (kBody + 24));
  EXPECT_LT(sent, kFrames);
  EXPECT_EQ(socket.popSocketEvent()->_type, SocketEventType::CONNECTED);
  // The pause is the client's, so it is no silence of the server's.
  for (int second = 0; second < 20; ++second) {
    // Twenty seconds is longer than the fifteen of silence that break a connection elsewhere in
    // these tests.
    clock.Advance(1);
    socket.Update();
  }
  EXPECT_FALSE(socket.popSocketEvent());

  for (int index = 0; index < kFrames; ++index) {
    // Lets the socket get ahead of the game, as far as it may.
    ASSERT_TRUE(WaitUntil([&] { return held() > kLimit / 2 || sent == kFrames; }));
    engine::Ref<CmdBuffer> frame;
    // The comma samples the held bytes before each try to take a frame.
    ASSERT_TRUE(WaitUntil([&] { return held(), (frame = socket.popReceviedCmdBuffer()) != nullptr; }));
    ASSERT_EQ(frame->_cmdId, static_cast<uint32_t>(index));
    ASSERT_EQ(frame->_bytes, std::string(kBody, static_cast<char>('a' + index % 26)));
  }
  EXPECT_FALSE(socket.popReceviedCmdBuffer());
  EXPECT_EQ(socket.HeldBytes(), 0u);
  // Beyond the limit by at most the frames that one read completes.
  EXPECT_LE(most, kLimit + 2 * (kBody + 24)) << most;
  EXPECT_FALSE(socket.popSocketEvent());
}

TEST_F(Chat, JoinedAndSplitFramesWaitForTheirReceiverAndArriveOnePerTick) {
  const TcpPeer peer([](Connection& connection) {
    // Two frames go in one write, and the next goes byte by byte. The peer then returns, which
    // closes the connection.
    connection.Send(Frame(1, "a") + Frame(2, "b"));
    for (const char byte : Frame(3, "c")) connection.Send({&byte, 1});
  });
  // With no receiver the frames must wait, even after the connection they came over has ended.
  Lua("chat:RegisterLuaChatMgr(nil)");
  Connect(peer.Port());
  EXPECT_EQ(NextEvent(), "connect_success");
  EXPECT_EQ(NextEvent(), "disconnect");
  // The receiver closes the socket from within its own call at the second frame, so the third is
  // dropped and the text stays "ab".
  Lua(R"(seen = '' chat:RegisterLuaChatMgr(function(frame)
           seen = seen .. frame._bytes
           if seen == 'ab' then chat:CloseChatSocket() end
         end))");
  for (const char* seen : {"a", "ab", "ab"}) {
    Step();
    EXPECT_EQ(Lua<std::string>("return seen"), seen);
  }
}

TEST_F(Chat, AFrameCutOffWithItsConnectionDoesNotSpillIntoTheNext) {
  std::atomic<int> connections = 0;
  const TcpPeer peer([&](Connection& connection) {
    // The cut applies to the second frame alone: its header and four of its seven body bytes
    // arrive. Returning closes the connection in the middle of that body.
    if (++connections == 1) return void(connection.Send(Frame(1, "a") + Frame(2, "cut off").substr(0, 28)));
    connection.Send(Frame(3, "c"));
    connection.WaitForClose();
  });
  Connect(peer.Port());
  EXPECT_EQ(NextEvent(), "connect_success");
  EXPECT_EQ(NextEvent(), "disconnect");
  // A retry comes five seconds after the disconnect.
  Step(1, 5);
  EXPECT_EQ(NextEvent(), "reconnect_success");
  ASSERT_TRUE(Eventually("#frames == 2"));
  // If the four stray bytes had been kept, the new connection's header would have been read out of
  // place.
  Lua("assert(frames[1]._bytes == 'a' and frames[2]._cmdId == 3 and frames[2]._bytes == 'c')");
}

TEST_F(Chat, AKilledServerGivesThreeRetriesAndThenAChangeOfAddress) {
  // The peer is optional so that it can be destroyed in the middle of the test, which stands for
  // the server's death.
  std::optional<TcpPeer> peer(std::in_place, Stall);
  Connect(peer->Port());
  ASSERT_EQ(NextEvent(), "connect_success");
  peer.reset();
  // The first disconnect is the server's end and the other three are failed retries. At 4.5 s the
  // next retry must not have started, and at 5 s it does. After the fourth disconnect a request
  // for another address takes its place.
  for (int retries = 0; retries <= 3; ++retries) {
    ASSERT_EQ(NextEvent(), "disconnect");
    Step(1, 4.5);
    EXPECT_EQ(Logged("TryReconnect"), retries);
    Step(1, 0.5);
  }
  EXPECT_EQ(NextEvent(), "change_address");
  EXPECT_EQ(Logged("ConnectCallback Exception"), 3);
  EXPECT_EQ(EventsAfter(60), "");

  Lua("chat:SendMsg('x', -1) chat:SendMsg('x', 1)");
  // Two messages are sent without a connection, and one event comes of them.
  EXPECT_EQ(EventsAfter(2), "send_data_failed");
}

TEST_F(Chat, HeartbeatsKeepAnIdleConnectionAlive) {
  const TcpPeer peer(Echo);
  Connect(peer.Port());
  ASSERT_EQ(NextEvent(), "connect_success");
  // The second call, with no bytes, must leave the first heartbeat in force, as the frame checked
  // at the end shows.
  Lua("chat:SetHeartbeatByte('beat', 9) chat:SetHeartbeatByte(nil, 8)");
  Step(1, 9);
  // A message sent after nine seconds starts the wait for the heartbeat afresh, so the first beat
  // is due ten seconds from here.
  Lua("chat:SendMsg('postpones', 1)");
  ASSERT_TRUE(Eventually("#frames == 1"));
  const double postponed = engine::Clock::Steady();
  for (int beats = 1; beats <= 3; ++beats) {
    Step(1, 8.5);
    // The heartbeat's thread sleeps on the same clock, and may begin a sleep just after a step.
    double waited = 8.5;
    ASSERT_TRUE(WaitUntil([&] {
      if (Lua<int>("return #frames") > beats) return true;
      // The clock creeps on by 2 ms a try until the beat comes. It stops at 14.5 s, short of the
      // 15 at which silence would break the connection.
      if (waited < 14.5) clock.Advance(0.002), waited += 0.002;
      return false;
    }));
    // The lower bound grows by ten seconds a beat, so a beat sent early fails here.
    EXPECT_GE(engine::Clock::Steady() - postponed, 10.0 * beats);
  }
  Lua("assert(frames[4]._bytes == 'beat' and frames[4]._cmdId == 9 and #events == 0)");
}

TEST_F(Chat, SilenceCountsOnlyWithAHeartbeatAndFourSilencesChangeTheAddress) {
  const TcpPeer peer(Stall);
  // A heartbeat set before there is a connection has no effect, so the minute of silence below
  // passes without an event.
  Lua("chat:SetHeartbeatByte('too early', 9)");
  Connect(peer.Port());
  ASSERT_EQ(NextEvent(), "connect_success");
  EXPECT_EQ(EventsAfter(60), "");
  Lua("chat:SetHeartbeatByte('beat', 9)");
  for (int silences = 1; silences <= 4; ++silences) {
    // In the first round the silence is long overdue. In later rounds this is the fifteenth
    // second, after the fourteen at the end of the loop.
    Step(1, 1);
    // The event is taken without waiting, so it must be there after this one step.
    EXPECT_EQ(Lua<std::string>("return table.remove(events) or ''"), "disconnect");
    Step(1, 5);
    // The peer accepts each new connection, yet the silences still add up, and the fourth asks for
    // another address.
    ASSERT_EQ(NextEvent(), silences < 4 ? "reconnect_success" : "change_address");
    EXPECT_EQ(EventsAfter(14), "");
  }
}

TEST_F(Chat, AWrongHeadDisconnectsAndABadFrameFallsSilent) {
  // The three faults are a wrong head, a negative length, and a body marked as sealed that is not.
  for (const std::string& bad : {std::string(24, 'x'), Header(1, -1), Frame(1, "not enciphered", 2)}) {
    const TcpPeer peer([&](Connection& connection) {
      connection.Send(Frame(1, "good") + bad + Frame(2, "lost"));
      connection.WaitForClose();
    });
    ClearLog();
    Connect(peer.Port());
    ASSERT_EQ(NextEvent(), "connect_success");
    // The wrong head alone disconnects at once. The other two log an exception and stop reading,
    // so the connection must end through silence, which needs a heartbeat to count.
    if (bad[0] != 'x') {
      ASSERT_TRUE(WaitUntil([&] { return Logged("RecvCallBack Exception") == 1; }));
      Lua("chat:SetHeartbeatByte('beat', 9)");
      EXPECT_EQ(EventsAfter(14), "");
      Step(1, 1);
    }
    EXPECT_EQ(NextEvent(), "disconnect");
    EXPECT_EQ(EventsAfter(4), "");
    // The frame sent after the fault must not show up. The tables and the socket are then cleared
    // for the next round.
    Lua("assert(#frames == 1 and frames[1]._bytes == 'good') frames = {} chat:CloseChatSocket()");
  }
}

TEST_F(Chat, ABadAddressAsksForAnotherAndIsRetriedAfterTheConnectTimeOut) {
  // The last name has an empty label, so its look-up fails without a name server.
  const std::pair<const char*, int> addresses[] = {
      {"localhost", 80}, {"chat.COM", 80}, {"127.0.0.1", 65536}, {"chat..net", 80}};
  for (const auto& [host, port] : addresses) {
    // The request for another address comes at once, the disconnect after ten seconds and the
    // retry five later, which fails in the same way.
    Connect(port, host);
    EXPECT_EQ(NextEvent(), "change_address") << host;
    EXPECT_EQ(EventsAfter(9), "");
    Step(1, 1);
    EXPECT_EQ(NextEvent(), "disconnect");
    Step(1, 5);
    EXPECT_EQ(NextEvent(), "change_address");
    Lua("chat:CloseChatSocket()");
  }
  // Three of the addresses fail to parse, on two attempts each. The fourth fails in its look-up,
  // also twice.
  EXPECT_EQ(TakeError("Parse connect address failed. address = "), 6);
  EXPECT_EQ(Logged("GetHostAddresses Exception"), 2);
}

/// Names that the settings give addresses, so that no name server is asked.
class ChatByName : public Chat {
 protected:
  ChatByName() {
    // The settings are made in the constructor, ahead of SetUp. One name has two addresses, one
    // has none, and one has a value that is not an address.
    environment.settings.Set("hostAddresses", "chat.sample.net=127.0.0.1,::1  void.sample.com= bad.sample.cn=chat");
  }
};

TEST_F(ChatByName, ANameWithoutAddressesIsAFailedLookUp) {
  const TcpPeer peer(Stall);
  Connect(peer.Port(), "chat.sample.net");
  EXPECT_EQ(NextEvent(), "connect_success");
  Lua("chat:CloseChatSocket()");

  Connect(peer.Port(), "void.sample.com");
  EXPECT_EQ(NextEvent(), "change_address");
  EXPECT_EQ(Logged("SocketTcp GetHostAddresses Exception : the host has no address"), 1);
  EXPECT_EQ(EventsAfter(9), "");
  Step(1, 1);
  EXPECT_EQ(NextEvent(), "disconnect");
  Lua("chat:CloseChatSocket()");

  Connect(peer.Port(), "bad.sample.cn");
  // The look-up itself succeeds here, and the fault shows when its result is parsed.
  EXPECT_EQ(NextEvent(), "change_address");
  EXPECT_EQ(TakeError("Parse connect address failed. address = bad.sample.cn"), 1);
}

TEST_F(Chat, AConnectThatCompletesTooLateFails) {
  JammedPort jammed;
  Connect(jammed.Port());
  // The connect has hung for longer than the ten seconds allowed, but no event is given while it
  // is still pending.
  EXPECT_EQ(EventsAfter(11), "");
  EXPECT_EQ(Logged("do not Disconnect"), 1);
  // Accepting the filler frees the waiting place, so the hanging connect completes after its time
  // is up and must be reported as a disconnect.
  const auto filler = jammed.listener.Accept();
  EXPECT_EQ(NextEvent(), "disconnect");
  EXPECT_EQ(Logged("connect callback but already timeout"), 1);
}

TEST_F(Chat, ClosingInAnyStateLeavesNothingBehind) {
  std::atomic<int> closed = 0;
  std::atomic<int> farewells = 0;
  const TcpPeer peer([&](Connection& connection) {
    // Two frames with bodies of one byte make 50 bytes. Receiving them whole shows that messages
    // sent just before a close still go out.
    if (connection.Receive(50) == Frame(1, "a") + Frame(2, "b")) ++farewells;
    connection.WaitForClose();
    ++closed;
  });
  const JammedPort jammed;
  for (int i = 0; i < 20; ++i) {
    // Odd rounds go to the peer and even ones to the jammed port, while every fifth uses a name
    // that cannot be looked up. The close thus meets the socket looking up, connecting or just
    // connected.
    Connect(i % 2 ? peer.Port() : jammed.Port(), i % 5 ? "127.0.0.1" : "chat..net");
    Lua("chat:SetHeartbeatByte('beat', 9) chat:CloseChatSocket()");
  }
  Connect(peer.Port());
  // A second connect while the first is in use is refused with a log line, and its callback is not
  // called.
  Lua(fmt::format("chat:Connect('127.0.0.1', {}, function(event) ignored = event end)", jammed.Port()));
  EXPECT_EQ(Logged("Socket链接已存在"), 1);
  EXPECT_EQ(NextEvent(), "connect_success");
  EXPECT_TRUE(Lua<bool>("return ignored == nil"));
  Lua("chat:SendMsg('a', 1) chat:SendMsg('b', 2) chat:CloseChatSocket()");
  // Every connection the peer accepted must have ended, including those from the rounds above.
  EXPECT_TRUE(WaitUntil([&] { return farewells == 1 && closed == peer.ConnectionCount(); }));
  EXPECT_EQ(EventsAfter(30), "");

  // Quitting closes the socket, and so does the end of its component.
  Connect(jammed.Port());
  ClearLog();
  Stop();
  // The socket is closed once, even though quitting and the end of the component both ask for it.
  EXPECT_EQ(Logged("SocketTcp Disconnect ."), 1);
}

TEST_F(Chat, ALinkConnectsToTheAddressThatItLooksUp) {
  struct Recorder final : FrameLink::Listener {
    // The listener notes its calls in one list, so the test can check their order as well as their
    // number.
    void OnLookUpFailed(const std::string& reason) override { heard.push_back(reason); }
    void OnLookedUp() override { heard.push_back("found"); }
    void OnConnectFailed(const std::string& reason) override { heard.push_back(reason); }
    void OnConnected() override { heard.push_back("connected"); }
    bool OnReceived(std::string_view) override { return true; }
    void OnSendFailed(const std::string&) override {}
    void OnEnded() override { heard.push_back("ended"); }
    void OnWrongHead() override {}
    void OnBadFrame(const std::string&) override {}
    std::vector<std::string> heard;
  } recorder;
  // The peer returns at once, which closes the connection and brings about the final call.
  const TcpPeer peer([](Connection&) {});
  const auto mutex = std::make_shared<std::recursive_mutex>();
  std::unique_lock lock(*mutex);
  // The host is given as a name although it is written as an address, so the link must go through
  // its look-up first.
  const FrameLink link("127.0.0.1", FrameLink::HostKind::Name, peer.Port(), recorder, mutex);
  lock.unlock();
  EXPECT_TRUE(WaitUntil([&] {
    // The list is filled from the link's side, so it is read under the mutex that the link was
    // given.
    const std::lock_guard looking(*mutex);
    return recorder.heard.size() == 3;
  }));
  lock.lock();
  EXPECT_THAT(recorder.heard, ElementsAre("found", "connected", "ended"));
}

}  // namespace
