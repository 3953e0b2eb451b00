/*
 * Wraps the POSIX socket calls so that a failure becomes an exception carrying the system's error
 * text. Calls that hand back a count or a descriptor go through Check, and those that a signal can
 * break off while they wait for a client or for data go through Uninterrupted first. EndPoint
 * converts between text, numbers and the sockaddr_in that the system wants.
 */
#include "net/message/BlockingSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/base/Error.h"

namespace pz::framework {
namespace {

constexpr timeval kSendTimeout{.tv_sec = 5};

template <class Result>
Result Check(Result result, std::string_view action) {
  if (result < 0) engine::Fail("cannot {}: {}", action, std::system_category().message(errno));
  return result;
}

// Repeats a call that a signal broke off before it did anything. errno is read only after a
// negative result, since a successful call need not reset it.
template <class Call>
auto Uninterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

int CallWith(int (*call)(int, const sockaddr*, socklen_t), int descriptor, const EndPoint& endPoint) {
  // Only the port is converted here, because EndPoint keeps its address in network byte order
  // already but its port in the host's.
  const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(endPoint.port), .sin_addr = {endPoint.address}};
  return call(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

EndPoint AskFor(int (*call)(int, sockaddr*, socklen_t*), int descriptor) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  Check(call(descriptor, reinterpret_cast<sockaddr*>(&address), &size), "read the socket's address");
  return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

}  // namespace

EndPoint EndPoint::Parse(const std::string& address, int32_t port) {
  in_addr parsed{};
  if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) engine::Fail("\"{}\" is not an IPv4 address", address);
  // Checked before the cast, which would wrap: 65536 would become port 0, and -1 would become
  // 65535.
  if (!std::in_range<uint16_t>(port)) engine::Fail("port {} is out of range", port);
  return {parsed.s_addr, static_cast<uint16_t>(port)};
}

std::string EndPoint::ToString() const {
  char text[INET_ADDRSTRLEN];
  return fmt::format("{}:{}", inet_ntop(AF_INET, &address, text, sizeof text), port);
}

BlockingSocket::BlockingSocket()
    : BlockingSocket(Check(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "open a socket")) {}

// The default constructor and Accept both come through here, so accepted sockets get the send
// limit too.
BlockingSocket::BlockingSocket(int descriptor) : descriptor_(descriptor) {
  setsockopt(descriptor_, SOL_SOCKET, SO_SNDTIMEO, &kSendTimeout, sizeof kSendTimeout);
}

BlockingSocket::~BlockingSocket() { close(descriptor_); }

void BlockingSocket::Listen(const EndPoint& local, int backlog) {
  const int on = 1;
  // Has to come before bind to have an effect. It lets a restarted server take its port again
  // while old connections still linger in TIME_WAIT.
  setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  Check(CallWith(&bind, descriptor_, local), "bind");
  Check(listen(descriptor_, backlog), "listen");
}

std::shared_ptr<BlockingSocket> BlockingSocket::Accept() {
  const int accepted = Uninterrupted([&] { return accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC); });
  // Linux reports EINVAL when the listening socket has been shut down, so this is the normal end
  // and not a failure. The test relies on errno being untouched since accept4.
  if (accepted < 0 && errno == EINVAL) return nullptr;
  return std::make_shared<BlockingSocket>(Check(accepted, "accept"));
}

void BlockingSocket::Connect(const EndPoint& remote) { Check(CallWith(&connect, descriptor_, remote), "connect"); }

size_t BlockingSocket::Receive(std::span<char> buffer) {
  const ssize_t count = Uninterrupted([&] { return recv(descriptor_, buffer.data(), buffer.size(), 0); });
  return static_cast<size_t>(Check(count, "receive"));
}

void BlockingSocket::Send(std::string_view bytes) {
  // The system may take only part of the bytes: if 100 of 132 go out, the view shrinks to the last
  // 32 and the loop sends those. The send limit therefore applies to each call, not to the whole
  // message.
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error that Check throws; by
    // default SIGPIPE would end the process.
    const ssize_t count = Uninterrupted([&] { return send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    bytes.remove_prefix(static_cast<size_t>(Check(count, "send")));
  }
}

// Wakes a thread that is blocked in Receive or Accept on this socket. The result is ignored, so
// calling it again, or on a socket that was never connected, does not throw.
void BlockingSocket::Shutdown() { shutdown(descriptor_, SHUT_RDWR); }

void BlockingSocket::SetReceiveTimeout(double seconds) {
  // Splits the seconds for timeval: 1.5 becomes 1 second and 500000 microseconds.
  const auto whole = static_cast<time_t>(seconds);
  const timeval timeout{.tv_sec = whole,
                        .tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(whole)) * 1e6)};
  setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

EndPoint BlockingSocket::LocalEndPoint() const { return AskFor(&getsockname, descriptor_); }
EndPoint BlockingSocket::RemoteEndPoint() const { return AskFor(&getpeername, descriptor_); }

}  // namespace pz::framework
