#include "net/tcp/FrameLink.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <deque>
#include <functional>
#include <thread>

#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "net/codec/LuaZipHelper.h"
#include "net/codec/PacketCipher.h"

namespace {

using asio::ip::tcp;
using Addresses = std::vector<asio::ip::address>;

/// What the setting "hostAddresses" gives for `host`; none when it does not name it. The setting is text:
/// entries apart by blanks, each a name, "=" and its addresses apart by commas, such as "a.example.net=10.0.0.1,::1".
std::optional<Addresses> ListedAddresses(const std::string& host) {
  for (const std::string& entry : engine::Split(engine::Environment::Current().Text("hostAddresses"), " ")) {
    const size_t equals = entry.find('=');
    if (entry.empty() || entry.substr(0, equals) != host) continue;
    if (equals == entry.npos) engine::Fail("setting \"hostAddresses\" gives a name without \"=\"");
    Addresses addresses;
    for (const std::string& text : engine::Split(std::string_view(entry).substr(equals + 1), ",")) {
      if (text.empty()) continue;
      std::error_code error;
      addresses.push_back(asio::ip::make_address(text, error));
      if (error) engine::Fail("setting \"hostAddresses\" holds something that is not an IP address");
    }
    return addresses;
  }
  return std::nullopt;
}

/// The one thread on which every link's sockets are used.
class IoThread {
 public:
  IoThread() {
    // Singletons end youngest first, and the thread deciphers until it is joined.
    pz::framework::LuaZipHelper::Inst();
    pz::framework::PacketCipher::Inst();
    thread_ = std::thread([this] {
      while (!context.stopped()) engine::LogFailures([this] { context.run(); });
    });
  }

  ~IoThread() {
    // Posted, so that last frames and closes go first.
    asio::post(context, [this] { context.stop(); });
    thread_.join();
  }

  asio::io_context context{1};

 private:
  asio::executor_work_guard<asio::io_context::executor_type> idle_ = asio::make_work_guard(context);
  std::thread thread_;
};

}  // namespace

/// The link's half on the I/O thread. Pending completions keep it alive.
class FrameLink::Channel : public std::enable_shared_from_this<Channel> {
 public:
  Channel(Listener& listener, std::shared_ptr<std::recursive_mutex> mutex)
      : mutex_(std::move(mutex)), listener_(&listener) {}

  /// Runs a method on the I/O thread.
  template <class Method, class... Args>
  void Post(Method method, Args... arguments) {
    asio::post(context_, std::bind_front(method, shared_from_this(), std::move(arguments)...));
  }

  /// Under the mutex.
  void ForgetListener() { listener_ = nullptr; }

  void LookUp(const std::string& host, uint16_t port) {
    resolver_.async_resolve(
        host, "", [self = shared_from_this(), port](std::error_code error, const tcp::resolver::results_type& found) {
          if (error) return void(self->Tell(&Listener::OnLookUpFailed, error.message()));
          Addresses addresses;
          for (const auto& entry : found) addresses.push_back(entry.endpoint().address());
          self->Found(addresses, port);
        });
  }

  void Found(const Addresses& addresses, uint16_t port) {
    if (addresses.empty()) {
      Tell(&Listener::OnLookUpFailed, "the host has no address");
    } else if (Tell(&Listener::OnLookedUp)) {
      Connect({addresses.front(), port});
    }
  }

  void Connect(const tcp::endpoint& endpoint) {
    std::error_code error;
    socket_.open(endpoint.protocol(), error);
    if (!error) socket_.set_option(tcp::socket::keep_alive(true), error);
    if (!error) socket_.non_blocking(true, error);
    if (error) return Connected(error);
    socket_.async_connect(endpoint, std::bind_front(&Channel::Connected, shared_from_this()));
  }

  void Send(std::string frame) {
    unsent_.push_back(std::move(frame));
    if (unsent_.size() == 1) Flush({});
  }

  void Resume() {
    if (std::exchange(paused_, false)) Receive();
  }

  void Close() {
    std::error_code ignored;
    resolver_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

 private:
  /// False when the link is gone, be it through this very call.
  template <class Method, class... Args>
  bool Tell(Method method, Args&&... arguments) {
    const std::lock_guard lock(*mutex_);
    if (listener_) std::invoke(method, *listener_, arguments...);
    return listener_ != nullptr;
  }

  void Connected(std::error_code error) {
    if (error) {
      Tell(&Listener::OnConnectFailed, error.message());
    } else if (Tell(&Listener::OnConnected)) {
      Receive();
    }
  }

  /// Reads what has arrived at once a few times over before it waits through the reactor, which costs more than a
  /// read of a full buffer.
  void Receive() {
    for (int read = 0; read < kReadsAtOnce; ++read) {
      const std::span<char> space = reader_.FreeSpace();
      std::error_code error;
      const size_t count = socket_.read_some(asio::buffer(space.data(), space.size()), error);
      if (error == asio::error::would_block) break;
      if (!Take(error, count) || paused_) return;
    }
    const std::span<char> space = reader_.FreeSpace();
    socket_.async_read_some(asio::buffer(space.data(), space.size()),
                            std::bind_front(&Channel::Received, shared_from_this()));
  }

  void Received(std::error_code error, size_t count) {
    if (Take(error, count) && !paused_) Receive();
  }

  /// False when reading ends. Sets `paused_` when the listener wants no more for now.
  bool Take(std::error_code error, size_t count) {
    if (error) {
      Tell(&Listener::OnEnded);
      return false;
    }
    const FrameReader::Cut cut = reader_.Take(count);
    // The frames before a bad one count.
    bool room = true;
    const bool open = Tell([&](Listener& listener) { room = listener.OnReceived(cut.packed); });
    if (cut.fault == FrameReader::Fault::BadFrame) {
      Tell(&Listener::OnBadFrame, cut.reason);
    } else if (cut.fault == FrameReader::Fault::WrongHead) {
      Tell(&Listener::OnWrongHead);
    }
    const bool goesOn = open && cut.fault == FrameReader::Fault::None;
    paused_ = goesOn && !room;
    return goesOn;
  }

  /// Writes at once what the system takes, so that a close which follows a send does not overtake it.
  void Flush(std::error_code error) {
    while (!error && !unsent_.empty()) {
      sentOfFirst_ += socket_.write_some(asio::buffer(unsent_.front()) + sentOfFirst_, error);
      if (sentOfFirst_ < unsent_.front().size()) continue;
      unsent_.pop_front();
      sentOfFirst_ = 0;
    }
    if (error == asio::error::would_block) {
      socket_.async_wait(tcp::socket::wait_write, std::bind_front(&Channel::Flush, shared_from_this()));
    } else if (error) {
      unsent_.clear();
      sentOfFirst_ = 0;
      Tell(&Listener::OnSendFailed, error.message());
    }
  }

  /// So that one busy link cannot keep the others waiting for long.
  static constexpr int kReadsAtOnce = 16;

  asio::io_context& context_ = engine::Singleton<IoThread>().context;
  tcp::resolver resolver_{context_};
  tcp::socket socket_{context_};
  FrameReader reader_;
  std::deque<std::string> unsent_;
  size_t sentOfFirst_ = 0;
  /// No read is under way, and none starts before Resume.
  bool paused_ = false;

  std::shared_ptr<std::recursive_mutex> mutex_;
  Listener* listener_;
};

FrameLink::FrameLink(const std::string& host, HostKind kind, int32_t port, Listener& listener,
                     std::shared_ptr<std::recursive_mutex> mutex)
    : channel_(std::make_shared<Channel>(listener, std::move(mutex))) {
  if (!std::in_range<uint16_t>(port)) engine::Fail("the port is out of range");
  if (host.find('\0') != host.npos) engine::Fail("the host holds a zero byte");
  if (kind == HostKind::Name) {
    if (std::optional<Addresses> listed = ListedAddresses(host)) {
      channel_->Post(&Channel::Found, std::move(*listed), static_cast<uint16_t>(port));
    } else {
      channel_->Post(&Channel::LookUp, host, static_cast<uint16_t>(port));
    }
    return;
  }
  std::error_code error;
  const asio::ip::address address = asio::ip::make_address(host, error);
  if (error) engine::Fail("the host is not an IP address");
  channel_->Post(&Channel::Connect, tcp::endpoint(address, static_cast<uint16_t>(port)));
}

FrameLink::~FrameLink() {
  channel_->ForgetListener();
  channel_->Post(&Channel::Close);
}

void FrameLink::Send(std::string frame) { channel_->Post(&Channel::Send, std::move(frame)); }

void FrameLink::Resume() { channel_->Post(&Channel::Resume); }
