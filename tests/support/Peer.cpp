/*
 * Scripted servers on loopback for tests of network code. TcpPeer accepts on one thread and runs
 * `serve` on a further thread for each connection; HttpPeer builds on it by reading and recording
 * one request before it calls its own `serve`. Connection keeps bytes read too far in a buffer, so
 * the receiving calls can be mixed freely. Destruction closes the listener first, then cuts the
 * connections and joins their threads, so `serve` must return once its connection fails.
 */
#include "support/Peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace test {

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t count = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return true;
}

bool Connection::Fill() {
  char piece[65536];
  const ssize_t count = recv(socket_, piece, sizeof piece, 0);
  if (count > 0) buffer_.append(piece, static_cast<size_t>(count));
  return count > 0;
}

// What arrived beyond `count` stays buffered for the next call. A count of 0 returns an empty
// string without reading, so it cannot block.
std::optional<std::string> Connection::Receive(size_t count) {
  while (buffer_.size() < count) {
    if (!Fill()) return std::nullopt;
  }
  std::string bytes = buffer_.substr(0, count);
  buffer_.erase(0, count);
  return bytes;
}

std::optional<std::string> Connection::ReceiveUntil(std::string_view delimiter) {
  while (!engine::Contains(buffer_, delimiter)) {
    if (!Fill()) return std::nullopt;
  }
  // Receive finds all it needs in the buffer: a 4-byte delimiter at offset 5 takes 9 bytes.
  return Receive(buffer_.find(delimiter) + delimiter.size());
}

void Connection::WaitForClose() {
  while (Fill()) buffer_.clear();
}

struct TcpPeer::State {
  void Accept() {
    // Ends when accept4 fails, which the destructor brings about by shutting the listener down.
    for (int accepted; (accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      const int on = 1;
      setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      const std::lock_guard lock(mutex);
      // Entered before its thread starts, so Serve finds the socket there to erase.
      open.insert(accepted);
      threads.emplace_back([this, accepted] { Serve(accepted); });
    }
  }

  void Serve(int accepted) {
    Connection connection(accepted);
    serve(connection);
    // Erasing and closing under one lock keeps the destructor from shutting down a descriptor
    // number that has been closed and perhaps reused.
    const std::lock_guard lock(mutex);
    open.erase(accepted);
    close(accepted);
  }

  std::function<void(Connection&)> serve;
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  std::thread acceptor;
  std::mutex mutex;
  std::set<int> open;
  // Finished threads stay here until the destructor joins them, so the size counts every
  // connection accepted so far, not just the open ones.
  std::vector<std::thread> threads;
};

TcpPeer::TcpPeer(std::function<void(Connection&)> serve, int port) : state_(std::make_unique<State>()) {
  const int on = 1;
  // Lets a test bind a fixed port again while old connections on it are still in TIME_WAIT.
  setsockopt(state_->listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  if (bind(state_->listener, generic, size) != 0 || listen(state_->listener, SOMAXCONN) != 0)
    engine::Fail("cannot listen on port {}", port);
  // For port 0 this reads back the port that the kernel chose.
  getsockname(state_->listener, generic, &size);
  state_->port = ntohs(address.sin_port);
  state_->serve = std::move(serve);
  // Started last, because the threads read `serve` without a lock.
  state_->acceptor = std::thread([this] { state_->Accept(); });
}

TcpPeer::~TcpPeer() {
  shutdown(state_->listener, SHUT_RDWR);
  // After this join nothing can add to `open` or `threads`.
  state_->acceptor.join();
  close(state_->listener);
  std::unique_lock lock(state_->mutex);
  for (const int accepted : state_->open) shutdown(accepted, SHUT_RDWR);
  // Serve needs the mutex to finish, so joining with it held would deadlock.
  lock.unlock();
  for (std::thread& thread : state_->threads) thread.join();
}

int TcpPeer::Port() const { return state_->port; }

int TcpPeer::ConnectionCount() const {
  const std::lock_guard lock(state_->mutex);
  return static_cast<int>(state_->threads.size());
}

std::string HttpAnswer(int status, std::string_view body, std::string_view headers) {
  return fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                     headers, body);
}

struct HttpPeer::Log {
  std::mutex mutex;
  std::vector<HttpRequest> requests;
};

namespace {

std::optional<HttpRequest> ReceiveRequest(Connection& connection) {
  const std::optional<std::string> head = connection.ReceiveUntil("\r\n\r\n");
  if (!head) return std::nullopt;
  const std::vector<std::string> lines = engine::SplitLines(*head);
  const std::vector<std::string> words = engine::Split(lines[0], " ");
  if (words.size() < 2) return std::nullopt;
  HttpRequest request{words[0], words[1]};
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const size_t colon = lines[i].find(':');
    // Names are lower-cased here, so lookups such as "content-length" work however the client
    // spells them.
    request.headers[engine::ToLower(lines[i].substr(0, colon))] = engine::Trim(lines[i].substr(colon + 1));
  }
  const auto length = request.headers.find("content-length");
  // A request without a Content-Length has an empty body; waiting for more would stall.
  std::optional<std::string> body =
      connection.Receive(length == request.headers.end() ? 0 : std::stoul(length->second));
  if (!body) return std::nullopt;
  request.body = std::move(*body);
  return request;
}

}  // namespace

HttpPeer::HttpPeer(std::function<void(const HttpRequest&, Connection&)> serve, int port)
    : log_(std::make_unique<Log>()) {
  const auto serveOne = [this, serve = std::move(serve)](Connection& connection) {
    const std::optional<HttpRequest> request = ReceiveRequest(connection);
    if (!request) return;
    std::unique_lock lock(log_->mutex);
    // Recorded before `serve` answers, so a client that has its answer finds the request in
    // Requests. The lock is released first, as `serve` may block for long.
    log_->requests.push_back(*request);
    lock.unlock();
    serve(*request, connection);
  };
  peer_ = std::make_unique<TcpPeer>(serveOne, port);
}

// Members go in reverse order: `peer_` joins its threads before the log that they write to is
// freed.
HttpPeer::~HttpPeer() = default;

std::string HttpPeer::Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", Port(), path); }

std::vector<HttpRequest> HttpPeer::Requests() const {
  const std::lock_guard lock(log_->mutex);
  return log_->requests;
}

}  // namespace test
