/*
 * Two benchmarks of the network layer against peers on the local machine. The first has a peer
 * stream small frames on request and compares a socket that cuts and queues them with a bare loop
 * that only reads the bytes. The second leaves 50 HTTP requests unanswered and looks for the
 * slowest frame meanwhile.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "net/http/HttpRequest.h"
#include "net/message/BlockingSocket.h"
#include "net/tcp/SocketTcp.h"
#include "support/Bench.h"
#include "support/Peer.h"

using namespace std::chrono_literals;

BENCH(net, frames) {
  constexpr int kFramesPerBlock = 64;
  constexpr int kBlocks = 2000;
  constexpr int kFrames = kFramesPerBlock * kBlocks;
  // Where the scheduler puts the three threads moves both figures by half: the fastest of many runs is steady.
  constexpr int kRuns = 21;
  const bench::Client client;
  const std::string request = PackageData("", 1, 1);
  std::string block;
  for (int i = 0; i < kFramesPerBlock; ++i) block += PackageData(std::string(1024, 'x'), i, 1);
  const test::TcpPeer peer([&](test::Connection& connection) {
    // One request is answered with 2,000 blocks of 64 frames, 128,000 frames in all, and the
    // connection stays open for the next run. Requests are told apart by length alone, so the
    // packet that SendMsg sends must be as long as this one.
    while (connection.Receive(request.size())) {
      for (int i = 0; i < kBlocks; ++i) connection.Send(block);
    }
  });

  SocketTcp socket;
  socket.Connect("127.0.0.1", peer.Port());
  while (!socket.IsConnected()) std::this_thread::yield();
  pz::framework::BlockingSocket bare;
  bare.Connect(pz::framework::EndPoint::Parse("127.0.0.1", peer.Port()));

  const bench::Pair seconds = bench::TimeBoth(
      [&] {
        socket.SendMsg("", 1);
        // Each wake-up empties the queue, and the run ends only when all 128,000 frames have been
        // taken, so none is left over for the next run.
        for (int taken = 0; taken < kFrames;) {
          std::this_thread::sleep_for(100us);
          while (socket.popReceviedCmdBuffer()) ++taken;
        }
      },
      [&] {
        // As much as the socket's own buffer holds.
        char buffer[10240];
        bare.Send(request);
        for (size_t left = block.size() * kBlocks; left > 0;) left -= bare.Receive(buffer);
      },
      kRuns);
  // Times are turned into rates, so higher is better: the socket may take up to twice as long as
  // the bare loop.
  bench::Report("1 KB frames cut, queued and taken", {kFrames / seconds.figure, kFrames / seconds.baseline}, "frames/s",
                "a bare read loop", bench::AtLeast(0.5));
}

BENCH(net, stalled) {
  constexpr int kRequests = 50;
  constexpr int kFrames = 1000;
  constexpr double kFrameSeconds = 1.0 / 60;
  const test::HttpPeer peer([](const test::HttpRequest&, test::Connection& connection) { connection.WaitForClose(); });
  const bench::Client client;
  auto& http = pz::framework::HttpRequest::Inst();
  http.StartHttpEngine(engine::SceneObject::Create("Host").GetTransform(), "");
  int answers = 0;
  const auto count = [&](auto&&...) { ++answers; };
  for (int i = 0; i < kRequests; ++i) http.SendMsg(peer.Url(), "stalled", "", "POST", 600, count);
  // Waits up to about two seconds for the requests to reach the peer, so that the frames below run
  // while they hang.
  for (int i = 0; i < 2000 && std::ssize(peer.Requests()) < kRequests; ++i) std::this_thread::sleep_for(1ms);

  double longest = 0;
  for (int i = 0; i < kFrames; ++i) {
    // The maximum is kept rather than the mean, since one blocked frame would vanish in an average
    // over 1,000.
    longest = std::max(longest, bench::Time([] { engine::FrameLoop::Step(kFrameSeconds); }, 1));
  }
  bench::Report("longest frame with 50 stalled requests", {longest, kFrameSeconds}, "s", "a frame at 60 Hz",
                bench::AtMost(0.05));
  // Zero when all 50 arrived and none was answered. With 49 arrived and 2 callbacks run it gives 2
  // + 50 - 49 = 3.
  bench::ReportCount("requests that were not stalled", answers + kRequests - std::ssize(peer.Requests()));
}
