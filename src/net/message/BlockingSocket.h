#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pz::framework {

struct EndPoint {
  /// Throws unless `address` is a dotted IPv4 address and `port` is in range.
  static EndPoint Parse(const std::string& address, int32_t port);
  /// "127.0.0.1:80".
  std::string ToString() const;

  /// In network byte order.
  uint32_t address = 0;
  uint16_t port = 0;
};

/// An IPv4 TCP socket whose calls block, and throw when they fail. Any thread may call Shutdown to end them; the
/// descriptor is closed only with the object, so that no thread can be left using a recycled one.
class BlockingSocket {
 public:
  BlockingSocket();
  /// Takes over an open descriptor.
  explicit BlockingSocket(int descriptor);
  BlockingSocket(const BlockingSocket&) = delete;
  ~BlockingSocket();

  void Listen(const EndPoint& local, int backlog);
  /// Null once the socket has been shut down.
  std::shared_ptr<BlockingSocket> Accept();
  void Connect(const EndPoint& remote);
  /// How many bytes have arrived; 0 at the end of the stream.
  size_t Receive(std::span<char> buffer);
  /// Fails when the peer takes nothing for five seconds.
  void Send(std::string_view bytes);
  void Shutdown();
  /// Receive fails when nothing arrives for so long; 0 waits for ever, as at first.
  void SetReceiveTimeout(double seconds);

  EndPoint LocalEndPoint() const;
  EndPoint RemoteEndPoint() const;

 private:
  int descriptor_;
};

}  // namespace pz::framework
