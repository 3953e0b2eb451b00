/*
 * Runs web requests against small peers inside the test and checks what both sides saw. A test
 * gives the peer a handler that answers, stalls or breaks off, sends a request, and reads the
 * outcome from the finished request: status, body, error text and whether it failed as a network
 * error. Handlers run beside the test, so values they share with it are atomic or are read after a
 * wait. Time limits follow the fixture's clock, which the test moves itself. Settings such as the
 * body limit or the certificate file are followed by a Restart before they are relied on.
 */
#include "engine/web/WebRequest.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"
#include "support/Peer.h"
#include "support/Process.h"

namespace engine {
namespace {

using test::Connection;
using test::HttpAnswer;
using test::HttpPeer;
using test::HttpRequest;

using Web = test::ClientTest;

// Blocks until the request is done, so it suits peers that answer or break off. With a silent peer
// and no time limit it would not return.
Ref<WebRequest> Perform(WebRequestOptions options, WebRequest::Sink sink = nullptr) {
  const auto request = WebRequest::Send(std::move(options), std::move(sink));
  request->Wait();
  return request;
}

// Takes the request but never answers, holding the connection open until the client closes it.
void Stall(const HttpRequest&, Connection& connection) { connection.WaitForClose(); }

TEST_F(Web, SendsWhatItIsGivenAndReportsTheAnswer) {
  const HttpPeer peer(
      [](const HttpRequest& request, Connection& c) { c.Send(HttpAnswer(201, request.body, "X-Reply: yes\r\n")); });
  // The length is given because the body holds a zero byte; without it the string would end after
  // "a". The peer sends the body back, so both directions must carry the byte.
  const std::string body("a\0b", 3);
  const auto request =
      Perform({.url = peer.Url("/p?q=1"), .method = "POST", .headers = {{"Content-Type", "x/y"}}, .body = body});
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Body(), body);
  // Looked up in another case than the peer sent, since header names do not depend on case.
  EXPECT_EQ(request->ResponseHeader("x-reply"), "yes");
  EXPECT_EQ(peer.Requests().at(0).path, "/p?q=1");
  EXPECT_EQ(peer.Requests().at(0).headers.at("content-type"), "x/y");
  // A line break inside a value would add a header of its own, so Send throws instead of passing
  // it on.
  EXPECT_THROW(WebRequest::Send({.url = peer.Url(), .headers = {{"A", "b\r\nC: d"}}}), Error);
}

TEST_F(Web, ClosesTheConnectionsKeptForLaterRequestsWhenAsked) {
  std::atomic<int> closed = 0;
  const HttpPeer peer([&](const HttpRequest&, Connection& c) {
    // HTTP/1.1 without "Connection: close" leaves the connection open, and the length of 4 tells
    // the client where the body ends. The handler then counts the moment the client lets go.
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nkept");
    c.WaitForClose();
    ++closed;
  });
  EXPECT_EQ(Perform({.url = peer.Url()})->Body(), "kept");
  EXPECT_EQ(closed, 0) << "the connection is kept for a later request";
  WebRequest::CloseIdleConnections();
  EXPECT_TRUE(WaitUntil([&] { return closed == 1; }));
  // Later requests take new connections.
  EXPECT_EQ(Perform({.url = peer.Url()})->Body(), "kept");
  WebRequest::CloseIdleConnections();
  EXPECT_TRUE(WaitUntil([&] { return closed == 2; }));
}

TEST_F(Web, TellsHttpErrorsFromNetworkErrors) {
  const std::string secret = data.Write("secret", "local");
  // An HTTP status such as 404 is an answer, not a network error. Network errors here are the
  // redirect to a local file, which keeps status 302, an answer cut off after its status, and an
  // empty one, which leaves status 0. A redirect that is not followed is reported as the plain
  // 302.
  const struct {
    std::string answer;
    bool follow;
    int status;
    bool isNetworkError;
  } cases[] = {
      {HttpAnswer(404, "gone"), true, 404, false},
      {HttpAnswer(302, "", "Location: /target\r\n"), true, 200, false},
      {HttpAnswer(302, "", "Location: /target\r\n"), false, 302, false},
      {HttpAnswer(302, "", "Location: file://" + secret + "\r\n"), true, 302, true},
      {HttpAnswer(200, "0123456789").substr(0, 62), true, 200, true},
      {"", true, 0, true},
  };
  for (const auto& row : cases) {
    const HttpPeer peer([&](const HttpRequest& request, Connection& c) {
      c.Send(request.path == "/target" ? HttpAnswer(200) : row.answer);
    });
    const auto request = Perform({.url = peer.Url("/"), .followRedirects = row.follow});
    EXPECT_EQ(request->Status(), row.status) << row.answer;
    EXPECT_EQ(request->IsNetworkError(), row.isNetworkError) << row.answer;
    EXPECT_NE(request->Body(), "local");
  }
}

TEST_F(Web, TimesOutOnTheSteadyClockAndAbortsFromAnyThread) {
  const HttpPeer peer(Stall);
  const auto limited = WebRequest::Send({.url = peer.Url(), .timeoutSeconds = 1000});
  const auto stalled = WebRequest::Send({.url = peer.Url(), .stallSeconds = 1000});
  const auto endless = WebRequest::Get(peer.Url());
  // The clock must not move before the three requests have reached the peer, so that the limits
  // run out on requests under way.
  ASSERT_TRUE(WaitUntil([&] { return peer.Requests().size() == 3; }));
  EXPECT_FALSE(limited->IsDone());
  // The comma makes each poll push the clock 1000 s further, until both limited requests have
  // noticed.
  ASSERT_TRUE(WaitUntil([&] { return clock.Advance(1000), limited->IsDone() && stalled->IsDone(); }));
  EXPECT_TRUE(limited->IsTimedOut() && stalled->IsTimedOut() && !endless->IsDone());

  // The waiter may enter Wait before or after the Abort; the join returns only if Wait comes back
  // in either case.
  std::thread waiter([&] { endless->Wait(); });
  endless->Abort();
  waiter.join();
  EXPECT_TRUE(endless->IsNetworkError() && !endless->IsTimedOut());
}

TEST_F(Web, StreamsALargeBodyInBoundedPiecesUntilTheSinkRefuses) {
  const std::string body(20 << 20, 'x');
  const HttpPeer peer([&](const HttpRequest&, Connection& c) { c.Send(HttpAnswer(206, body)); });
  size_t total = 0;
  const auto whole = Perform({.url = peer.Url()}, [&](const WebRequest& request, std::string_view piece) {
    total += piece.size();
    // A piece may have at most 200 KiB, and the status and length must be known by the time the
    // first one arrives. Returning false would end the request.
    return request.Status() == 206 && request.ContentLength() == 20 << 20 && piece.size() <= 204800;
  });
  EXPECT_TRUE(whole->Succeeded() && whole->Body().empty());
  EXPECT_EQ(total, body.size());

  int calls = 0;
  // The sink accepts the first piece and refuses the second. The count staying at 2 shows that it
  // is not called again after refusing.
  EXPECT_TRUE(
      Perform({.url = peer.Url()}, [&](const WebRequest&, std::string_view) { return ++calls < 2; })->IsNetworkError());
  EXPECT_EQ(calls, 2);
}

TEST_F(Web, ABodyKeptInMemoryIsRefusedPastItsLimit) {
  environment.settings.Set("httpBodyBytes", 1 << 20);
  // The client is started anew so that the limit of 1 MiB applies.
  Restart();
  const std::string piece(65536, 'x');
  // Without a length the body would end only when the connection closes, and this one goes on
  // until Send fails because the client has hung up.
  const auto endless = [&](const HttpRequest&, Connection& c) {
    if (!c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
    while (c.Send(piece)) {
    }
  };
  // Sends only a few bytes of the 10,000,000,000 it announces, then waits. The refusal therefore
  // has to come from the header, as the limit itself is never reached.
  const auto announced = [](const HttpRequest&, Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 10000000000\r\n\r\nfirst bytes");
    c.WaitForClose();
  };
  const auto fits = [](const HttpRequest&, Connection& c) { c.Send(HttpAnswer(200, std::string(1 << 20, 'y'))); };
  const struct {
    const char* what;
    std::function<void(const HttpRequest&, Connection&)> serve;
    // 0 leaves the limit to the setting; another value replaces it for this request. A body of
    // exactly the limit is accepted.
    size_t largest;
    bool refused;
  } cases[] = {
      {"an endless body", endless, 0, true},
      {"an endless body under a limit of its own", endless, 100000, true},
      {"a size announced beyond the limit", announced, 0, true},
      {"a body of the limit", fits, 0, false},
      {"a body beyond a limit of its own", fits, 100000, true},
  };
  for (const auto& row : cases) {
    const HttpPeer peer(row.serve);
    const auto request = Perform({.url = peer.Url(), .largestBody = row.largest});
    EXPECT_EQ(request->IsNetworkError(), row.refused) << row.what;
    EXPECT_LE(request->Body().size(), row.largest ? row.largest : 1 << 20) << row.what;
    if (row.refused) {
      EXPECT_EQ(request->ErrorText(), fmt::format("the body is larger than the {} bytes that a reply may hold",
                                                  row.largest ? row.largest : 1 << 20))
          << row.what;
    }
  }
  // A body streamed to a sink is not held, and has no such limit.
  const HttpPeer peer(fits);
  size_t streamed = 0;
  const auto request =
      Perform({.url = peer.Url(), .largestBody = 1000}, [&](const WebRequest&, std::string_view piece) {
        streamed += piece.size();
        return true;
      });
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(streamed, size_t{1} << 20);
}

// The address is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle once the routine is suspended.
Routine Fetch(std::string url) { co_await WebRequest::Get(url); }

TEST_F(Web, ARequestEndsWithTheRoutineThatAwaitsIt) {
  // Declared before the peer, and so destroyed after it, because the peer's handler writes to it.
  std::atomic<bool> closed = false;
  const HttpPeer peer([&](const HttpRequest&, Connection& c) { c.WaitForClose(), closed = true; });
  const RoutineHandle routine = SceneObject::Create().AddComponent<Component>().StartRoutine(Fetch(peer.Url()));
  // Stopping before the peer has the request would not show that a running one is closed.
  ASSERT_TRUE(WaitUntil([&] { return !peer.Requests().empty(); }));
  routine.Stop();
  EXPECT_TRUE(WaitUntil([&] { return closed.load(); }));
}

TEST_F(Web, ReadsLocalFiles) {
  const std::string path = data.Write("a b.txt", "local");
  for (const std::string& url : {path, "file://" + path, "file://" + ReplaceAll(path, " ", "%20")})
    EXPECT_EQ(Perform({.url = url})->Body(), "local");
  EXPECT_TRUE(Perform({.url = path + "x"})->IsNetworkError());
}

TEST_F(Web, HttpsChecksThePeerAndItsName) {
  const std::string key = data / "key.pem", certificate = data / "certificate.pem";
  ASSERT_EQ(test::Process({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                           "-subj", "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                           certificate})
                .Wait(),
            0);
  // Port 0 lets the system choose a free port. The server prints it once it listens, so reading
  // that line also waits for the server to be ready.
  test::Process server({"node", "-e", R"(
    const [key, cert] = process.argv.slice(1).map((path) => require('fs').readFileSync(path));
    const server = require('https').createServer({key, cert}, (_, response) => response.end('safe'));
    server.listen(0, '127.0.0.1', () => console.log(`${server.address().port}`));)",
                        key, certificate});
  const std::string port = server.ReadLine().value();

  EXPECT_TRUE(Perform({.url = "https://127.0.0.1:" + port})->IsNetworkError()) << "nobody vouches for the peer";
  environment.settings = Value::Map({{"caFile", certificate}});
  Restart();
  EXPECT_EQ(Perform({.url = "https://127.0.0.1:" + port})->Body(), "safe");
  // The same server and a certificate now accepted, but "localhost" is not a name it carries, so
  // the name check alone fails.
  EXPECT_THAT(Perform({.url = "https://localhost:" + port})->ErrorText(), testing::HasSubstr("name"));
}

}  // namespace
}  // namespace engine
