#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// One accepted connection. Its calls block, and fail once either side has closed.
class Connection {
 public:
  explicit Connection(int socket) : socket_(socket) {}

  bool Send(std::string_view bytes);
  std::optional<std::string> Receive(size_t count);
  /// Up to and including `delimiter`.
  std::optional<std::string> ReceiveUntil(std::string_view delimiter);
  /// Stalls until the client or the peer closes the connection.
  void WaitForClose();

 private:
  bool Fill();

  int socket_;
  std::string buffer_;
};

/// A scripted TCP server on loopback. `serve` runs on a thread for each connection, which is closed when it returns.
class TcpPeer {
 public:
  /// Port 0 takes a free one.
  explicit TcpPeer(std::function<void(Connection&)> serve, int port = 0);
  /// Cuts all connections and joins their threads.
  ~TcpPeer();

  int Port() const;
  int ConnectionCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct HttpRequest {
  std::string method;
  /// With its query.
  std::string path;
  /// By lower-case name.
  std::map<std::string, std::string> headers;
  std::string body;
};

/// The bytes of a complete answer. `headers` are whole lines, each ending in CR LF.
std::string HttpAnswer(int status, std::string_view body = "", std::string_view headers = "");

/// A scripted HTTP server that takes one request per connection. `serve` sends what it likes: an HttpAnswer, part of
/// one, or nothing.
class HttpPeer {
 public:
  explicit HttpPeer(std::function<void(const HttpRequest&, Connection&)> serve, int port = 0);
  ~HttpPeer();

  int Port() const { return peer_->Port(); }
  std::string Url(std::string_view path = "") const;
  /// Those that have arrived so far.
  std::vector<HttpRequest> Requests() const;

 private:
  struct Log;
  std::unique_ptr<Log> log_;
  std::unique_ptr<TcpPeer> peer_;
};

}  // namespace test
