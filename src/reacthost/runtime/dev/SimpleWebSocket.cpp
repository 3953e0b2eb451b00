#include "reacthost/runtime/dev/SimpleWebSocket.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "net/message/BlockingSocket.h"
#include "net/tcp/Frame.h"

namespace reacthost {
namespace {

constexpr std::string_view kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
/// Header names are compared whatever their case.
constexpr std::string_view kAcceptHeader = "Sec-WebSocket-Accept";
constexpr size_t kLargestHandshake = 1024;
/// What a frame's payload first reads before it grows.
constexpr size_t kFirstRead = 64 << 10;
/// A server that accepts the connection but never answers does not hold the caller for ever.
constexpr double kHandshakeSeconds = 10;

enum OpCode : int32_t { kContinuation = 0, kText = 1, kBinary = 2, kClose = 8, kPing = 9, kPong = 10 };

/// A client frame: FIN and opcode, the masked length, a fresh mask and the masked payload.
void AppendFrame(std::string& out, int32_t opCode, bool fin, std::string_view payload) {
  out += static_cast<char>((fin ? 0x80 : 0) | opCode);
  out += static_cast<char>(0x80 | payload.size());
  const std::string mask = engine::RandomBytes(4);
  out += mask;
  for (size_t i = 0; i < payload.size(); ++i) out += static_cast<char>(payload[i] ^ mask[i % 4]);
}

std::string ControlFrame(int32_t opCode, std::string_view payload = {}) {
  std::string frame;
  AppendFrame(frame, opCode, true, payload.substr(0, SimpleWebSocket::kFragment));
  return frame;
}

/// The close frame for a protocol error (1002) or a message too big (1009).
std::string CloseWithStatus(uint16_t status) {
  const char code[] = {static_cast<char>(status >> 8), static_cast<char>(status & 0xff)};
  return ControlFrame(kClose, std::string_view(code, 2));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

/// The status line says 101 and the accept header carries the key's digest.
bool Accepted(const std::string& answer, const std::string& key) {
  if (!answer.starts_with("HTTP/1.1 101")) return false;
  const std::string expected = engine::ToBase64(engine::Digest::Of(engine::Digest::Sha1, key + std::string(kGuid)));
  size_t start = answer.find("\r\n");
  while (start != std::string::npos && start + 2 < answer.size()) {
    const size_t end = answer.find("\r\n", start + 2);
    const std::string line = answer.substr(start + 2, end - start - 2);
    const size_t colon = line.find(':');
    if (colon != std::string::npos && Lower(engine::Trim(line.substr(0, colon))) == Lower(kAcceptHeader))
      return engine::Trim(line.substr(colon + 1)) == expected;
    start = end;
  }
  return false;
}

}  // namespace

void HeldMessages::Release(size_t bytes) {
  const std::lock_guard guard(lock_);
  held_ -= std::min(bytes, held_);
  if (held_ < limit_) room_.notify_all();
}

size_t HeldMessages::Held() const {
  const std::lock_guard guard(lock_);
  return held_;
}

void HeldMessages::Hold(size_t bytes) {
  const std::lock_guard guard(lock_);
  held_ += bytes;
}

bool HeldMessages::WaitForRoom() {
  std::unique_lock guard(lock_);
  room_.wait(guard, [this] { return held_ < limit_ || closed_; });
  return !closed_;
}

void HeldMessages::Close() {
  const std::lock_guard guard(lock_);
  closed_ = true;
  room_.notify_all();
}

template <class... A>
void SimpleWebSocket::Listeners<A...>::Emit(const A&... args) {
  const std::lock_guard guard(lock);
  for (const engine::Action<A...>& handler : handlers) {
    try {
      handler(args...);
    } catch (const std::exception& error) {
      engine::Log::Error("ReactHost: a WebSocket handler failed: {}", error.what());
    }
  }
}

SimpleWebSocket::SimpleWebSocket() = default;

SimpleWebSocket::~SimpleWebSocket() {
  Close();
  if (messageLoopThread.joinable()) {
    if (messageLoopThread.get_id() == std::this_thread::get_id()) {
      messageLoopThread.detach();
    } else {
      messageLoopThread.join();
    }
  }
}

std::shared_ptr<HeldMessages> SimpleWebSocket::HoldMessages() {
  if (!held) held = std::make_shared<HeldMessages>(FrameQueue::HeldLimit());
  return held;
}

void SimpleWebSocket::OnMessage(engine::Action<const std::string&> handler) {
  const std::lock_guard guard(messageListeners.lock);
  messageListeners.handlers.push_back(std::move(handler));
}

void SimpleWebSocket::OnClose(engine::Action<> handler) {
  const std::lock_guard guard(closeListeners.lock);
  closeListeners.handlers.push_back(std::move(handler));
}

void SimpleWebSocket::OnOpen(engine::Action<> handler) {
  const std::lock_guard guard(openListeners.lock);
  openListeners.handlers.push_back(std::move(handler));
}

void SimpleWebSocket::Connect(const std::string& url) {
  constexpr std::string_view scheme = "ws://";
  // There is no TLS here: "wss://" fails as an address that cannot be reached does.
  if (url.starts_with("wss://") || !url.starts_with(scheme)) throw engine::Error("socket connect error");
  const std::string rest = url.substr(scheme.size());
  const size_t colon = rest.find(':');
  if (colon == std::string::npos) throw engine::Error("socket connect error");
  const size_t slash = rest.find('/', colon);
  const std::string digits = rest.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
  int32_t port = -1;
  if (!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos)
    port = std::stoi(digits);
  Connect(rest.substr(0, colon), port, slash == std::string::npos ? "/" : rest.substr(slash));
}

void SimpleWebSocket::Connect(const std::string& address, int32_t port, const std::string& path) {
  if (state_ != State::Idle) engine::Fail("the WebSocket has been connected before");
  if (path.find_first_of("\r\n ") != std::string::npos) throw engine::Error("socket connect error");
  auto connection = std::make_shared<pz::framework::BlockingSocket>();
  try {
    connection->Connect(pz::framework::EndPoint::Parse(address, port));
  } catch (const engine::Error& error) {
    engine::Log::Info("ReactHost: WebSocket connect to {}:{} failed: {}", address, port, error.what());
    throw engine::Error("socket connect error");
  }
  const std::string key = engine::ToBase64(engine::RandomBytes(16));
  std::string answer;
  try {
    connection->Send(
        fmt::format("GET {} HTTP/1.1\r\nHost:{}:{}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: {}\r\nSec-WebSocket-Version:13\r\n\r\n",
                    path, address, port, key));
    connection->SetReceiveTimeout(kHandshakeSeconds);
    while (!answer.ends_with("\r\n\r\n")) {
      if (answer.size() >= kLargestHandshake) throw engine::Error("the handshake answer is too long");
      char byte = 0;
      if (connection->Receive({&byte, 1}) == 0) throw engine::Error("the server closed the connection");
      answer += byte;
    }
    connection->SetReceiveTimeout(0);
  } catch (const engine::Error& error) {
    engine::Log::Info("ReactHost: WebSocket handshake with {}:{} failed: {}", address, port, error.what());
    throw engine::Error("invalid socket");
  }
  if (!Accepted(answer, key)) {
    engine::Log::Info("ReactHost: WebSocket handshake with {}:{} refused: {}", address, port,
                      answer.substr(0, answer.find('\r')));
    throw engine::Error("invalid socket");
  }
  socket = std::move(connection);
  state_ = State::Open;
  openListeners.Emit();
  // An open handler may have closed it already.
  if (state_ == State::Open) messageLoopThread = std::thread([this] { HandleSocketData(); });
}

std::string SimpleWebSocket::EncodeMessage(std::string_view text) {
  std::string bytes;
  const size_t count = text.size() / kFragment;
  for (size_t i = 0; i <= count; ++i) {
    AppendFrame(bytes, i == 0 ? kText : kContinuation, i == count, text.substr(i * kFragment, kFragment));
  }
  return bytes;
}

void SimpleWebSocket::Send(std::string_view text) {
  if (state_ != State::Open) engine::Fail("the WebSocket is not open");
  Write(EncodeMessage(text));
}

void SimpleWebSocket::Write(std::string_view bytes) {
  const std::lock_guard guard(writeLock);
  socket->Send(bytes);
}

void SimpleWebSocket::Close() {
  {
    const std::lock_guard guard(closeLock);
    if (state_ != State::Open) return;
    state_ = State::Closed;
  }
  try {
    Write(ControlFrame(kClose));
  } catch (const engine::Error&) {
    // The server has gone already.
  }
  socket->Shutdown();
  if (held) held->Close();
  if (messageLoopThread.joinable() && messageLoopThread.get_id() != std::this_thread::get_id())
    messageLoopThread.join();
  closeListeners.Emit();
}

void SimpleWebSocket::EndFromReader(std::string_view closeFrame) {
  {
    const std::lock_guard guard(closeLock);
    if (state_ != State::Open) return;
    state_ = State::Closed;
  }
  if (!closeFrame.empty()) {
    try {
      Write(closeFrame);
    } catch (const engine::Error&) {
    }
  }
  socket->Shutdown();
  closeListeners.Emit();
}

bool SimpleWebSocket::ReadExactly(char* bytes, size_t count) {
  while (count > 0) {
    size_t got = 0;
    try {
      got = socket->Receive({bytes, count});
    } catch (const engine::Error&) {
      return false;
    }
    if (got == 0) return false;
    bytes += got;
    count -= got;
  }
  return true;
}

bool SimpleWebSocket::ReadFrame(WebSocketFrame& frame) {
  unsigned char head[2];
  if (!ReadExactly(reinterpret_cast<char*>(head), 2)) return false;
  frame.isEndFrame = (head[0] & 0x80) != 0;
  frame.opCode = head[0] & 0x0f;
  uint64_t length = head[1] & 0x7f;
  if (length >= 126) {
    unsigned char extended[8];
    const size_t size = length == 126 ? 2 : 8;
    if (!ReadExactly(reinterpret_cast<char*>(extended), size)) return false;
    length = 0;
    for (size_t i = 0; i < size; ++i) length = (length << 8) | extended[i];
  }
  std::string mask;
  if (head[1] & 0x80) {
    // Server frames are never masked; taking one anyway costs nothing.
    mask.resize(4);
    if (!ReadExactly(mask.data(), 4)) return false;
  }
  if (length > largestMessage) {
    frame.payloads.clear();
    frame.opCode = -1;
    return true;
  }
  // The payload grows as it arrives, at most doubling, so that a header alone allocates little.
  frame.payloads.clear();
  while (frame.payloads.size() < length) {
    const size_t at = frame.payloads.size();
    const size_t part = std::min(static_cast<size_t>(length) - at, std::max(kFirstRead, at));
    frame.payloads.resize(at + part);
    if (!ReadExactly(frame.payloads.data() + at, part)) return false;
  }
  if (!mask.empty()) {
    for (size_t i = 0; i < frame.payloads.size(); ++i) frame.payloads[i] ^= mask[i % 4];
  }
  return true;
}

void SimpleWebSocket::HandleSocketData() {
  std::string message;
  int32_t messageOpCode = -1;
  WebSocketFrame frame;
  while (state_ == State::Open) {
    if (!ReadFrame(frame)) return EndFromReader({});
    if (frame.opCode == -1) return EndFromReader(CloseWithStatus(1009));
    const bool control = (frame.opCode & 0x8) != 0;
    if (control) {
      if (!frame.isEndFrame || frame.payloads.size() > kFragment) return EndFromReader(CloseWithStatus(1002));
      if (frame.opCode == kClose) return EndFromReader(ControlFrame(kClose, frame.payloads.substr(0, 2)));
      if (frame.opCode == kPing) {
        try {
          Write(ControlFrame(kPong, frame.payloads));
        } catch (const engine::Error&) {
          return EndFromReader({});
        }
      } else if (frame.opCode != kPong) {
        engine::Log::Info("ReactHost: message format not support");
      }
      continue;
    }
    // A data frame: the first of a message names its kind, the others continue it.
    if ((frame.opCode == kContinuation) == (messageOpCode == -1)) return EndFromReader(CloseWithStatus(1002));
    if (frame.opCode != kContinuation) messageOpCode = frame.opCode;
    if (message.size() + frame.payloads.size() > largestMessage) return EndFromReader(CloseWithStatus(1009));
    message += frame.payloads;
    if (!frame.isEndFrame) continue;
    if (messageOpCode == kText) {
      const std::string text = engine::RepairUtf8(message);
      if (held) held->Hold(text.size());
      messageListeners.Emit(text);
      if (held && !held->WaitForRoom()) return;
    } else if (messageOpCode == kBinary) {
      engine::Log::Info("ReactHost: EmitBuffer len:{}", message.size());
    } else {
      engine::Log::Info("ReactHost: message format not support");
    }
    message.clear();
    messageOpCode = -1;
  }
}

}  // namespace reacthost
