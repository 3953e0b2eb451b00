/*
 * Implements the requester's side of a web request. The constructor checks the options and hands a
 * shared Transfer to the network thread; IsDone then moves what has arrived into the request's own
 * fields and passes the body to the sink or to body_. The getters read only those fields and so
 * need no lock. Wait repeats IsDone and sleeps in between. A local file involves no other thread:
 * the first IsDone reads it completely.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/web/Transfer.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsToken(std::string_view text) {
  // Bytes above 126 fail whether char is signed or not: as negative values they are below the
  // space. "X-Id" passes, "X Id" does not.
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return c > ' ' && c < 127 && !Contains("\"(),/:;<=>?@[\\]{}", {&c, 1});
  });
}

void Validate(const WebRequestOptions& options) {
  if (!IsToken(options.method)) Fail("the HTTP method is malformed");
  for (const auto& [name, value] : options.headers) {
    if (!IsToken(name)) Fail("a header name is malformed");
    // The explicit length 3 makes the zero byte part of the set; a plain literal would end before
    // it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos)
      Fail("the header {} holds a line break", name);
  }
}

std::string LocalPath(const std::string& url) {
  if (!url.starts_with(kFileScheme)) return url;
  // Most callers join a path to the scheme without escaping it.
  const std::string path = url.substr(kFileScheme.size());
  // The literal name goes first, so an existing "a%20b.txt" is opened as it is. Only when there is
  // none does the path become "a b.txt".
  return FileExists(path) ? path : PercentDecode(path);
}

}  // namespace

std::string FormBody(const WebHeaders& fields) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields) pairs.push_back(PercentEncode(name) + "=" + PercentEncode(value));
  return Join(pairs, "&");
}

void WebRequest::CloseIdleConnections() { CloseIdleTransfers(); }

size_t WebRequest::LargestBody() {
  constexpr int64_t kDefault = 64 << 20;
  const int64_t largest = Environment::Current().Integer("httpBodyBytes", kDefault);
  // 0 is refused too, since in the options it means that this setting applies.
  if (largest <= 0) Fail("setting \"httpBodyBytes\" is out of range");
  return static_cast<size_t>(largest);
}

Ref<WebRequest> WebRequest::Send(WebRequestOptions options, Sink sink) {
  return New<WebRequest>(std::move(options), std::move(sink));
}

WebRequest::WebRequest(WebRequestOptions options, Sink sink)
    : transfer_(std::make_shared<Transfer>()), sink_(std::move(sink)) {
  Validate(options);
  transfer_->isLocal = options.url.starts_with(kFileScheme) || options.url.starts_with('/');
  transfer_->isStreamed = static_cast<bool>(sink_);
  if (options.largestBody == 0) options.largestBody = LargestBody();
  transfer_->options = std::move(options);
  transfer_->caFile = Environment::Current().Text("caFile");
  transfer_->startTime = Clock::Steady();
  // Comes last because the thread reads the options, the certificate path and the start time
  // without a lock. A malformed request has thrown before this.
  if (!transfer_->isLocal) StartTransfer(transfer_);
}

WebRequest::~WebRequest() {
  if (!done_) Abort();
}

const std::string& WebRequest::Url() const { return transfer_->options.url; }

void WebRequest::Abort() {
  // `aborted` is atomic, yet it is set under the mutex: otherwise Wait could test it, miss the
  // notification and sleep on.
  const std::lock_guard lock(transfer_->mutex);
  transfer_->aborted = true;
  transfer_->changed.notify_all();
  if (!transfer_->isLocal) WakeTransfers();
}

bool WebRequest::IsDone() {
  // A sink that calls IsDone on its own request gets the present answer and no nested delivery.
  if (done_ || delivering_) return done_;
  // The sink may drop the last Ref. Declared before the ScopeExit, this one outlives it, so
  // delivering_ is reset in a live object.
  const Ref<WebRequest> alive = this;
  delivering_ = true;
  const ScopeExit delivered([this] { delivering_ = false; });

  if (transfer_->isLocal) {
    ReadLocalFile();
    done_ = true;
  } else {
    std::unique_lock lock(transfer_->mutex);
    if (status_ == 0) {
      status_ = transfer_->status;
      headers_ = transfer_->headers;
    }
    done_ = transfer_->finished;
    networkError_ = transfer_->error;
    timedOut_ = transfer_->timedOut;
    std::string received = std::exchange(transfer_->received, {});
    // The buffer is empty now, which is the condition on which Supervise resumes the transfer.
    if (transfer_->paused) WakeTransfers();
    // The sink runs without the lock, because Abort takes it again.
    lock.unlock();
    Deliver(std::move(received));
  }
  // An abort wins even over a transfer that finished, as long as no earlier call has reported the
  // end.
  if (transfer_->aborted) {
    networkError_ = "Request aborted";
    done_ = true;
  }
  // Releases what the sink captured, which may include a Ref to this very request.
  if (done_) sink_ = nullptr;
  return done_;
}

void WebRequest::Wait() {
  // IsDone makes no progress during a delivery, so the loop below would never end.
  if (delivering_) Fail("a request's sink cannot wait for that request");
  while (!IsDone()) {
    std::unique_lock lock(transfer_->mutex);
    transfer_->changed.wait(lock,
                            [&] { return transfer_->finished || transfer_->aborted || !transfer_->received.empty(); });
  }
}

void WebRequest::ReadLocalFile() {
  try {
    FileStream file(LocalPath(Url()), FileMode::Open, FileAccess::Read);
    status_ = 200;
    headers_ = {{"Content-Length", std::to_string(file.Length())}};
    while (transfer_->options.method != "HEAD" && !transfer_->aborted) {
      // Without a sink the first round reads the whole file, and the second gets an empty piece
      // and ends the loop.
      std::string piece = transfer_->isStreamed ? file.Read(kLargestPiece) : file.ReadToEnd();
      if (piece.empty()) break;
      Deliver(std::move(piece));
    }
  } catch (const Error& error) {
    networkError_ = error.what();
  }
}

void WebRequest::Deliver(std::string bytes) {
  if (!transfer_->isStreamed) {
    downloaded_ += std::ssize(bytes);
    body_.empty() ? body_ = std::move(bytes) : body_ += bytes;
    return;
  }
  // 500000 bytes reach the sink as pieces of 204800, 204800 and 90400. An abort, also from within
  // the sink, ends the series.
  for (size_t start = 0; start < bytes.size() && !transfer_->aborted; start += kLargestPiece) {
    const std::string_view piece = std::string_view(bytes).substr(start, kLargestPiece);
    downloaded_ += std::ssize(piece);
    // Stays false when the sink fails before it answers, and that aborts the request.
    bool accepted = false;
    LogFailures([&] { accepted = sink_(*this, piece); });
    if (!accepted) Abort();
  }
}

std::string WebRequest::ErrorText() const {
  return IsNetworkError() ? networkError_ : IsHttpError() ? fmt::format("HTTP status {}", status_) : std::string();
}

// Of several headers with the same name, the first is returned.
std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  const auto found =
      std::ranges::find_if(headers_, [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
  return found == headers_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int64_t> WebRequest::ContentLength() const {
  const std::optional<int64_t> length = ParseInt64(ResponseHeader("Content-Length").value_or(""));
  // An empty optional compares as less than 0, so a missing length and a negative one both give
  // nullopt.
  return length >= 0 ? length : std::nullopt;
}

float WebRequest::Progress() const {
  // A finished request reports 1 even when no length was announced, and also for an HTTP error.
  // Before that, 50 of 200 bytes give 0.25.
  if (done_ && !IsNetworkError()) return 1;
  const int64_t length = ContentLength().value_or(0);
  return length > 0 ? std::min(1.0f, static_cast<float>(downloaded_) / static_cast<float>(length)) : 0;
}

}  // namespace engine
