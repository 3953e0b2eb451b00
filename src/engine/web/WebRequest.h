#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Callback.h"

namespace engine {

struct Transfer;

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
  /// "http://", "https://", "file://" or a bare path.
  std::string url;
  std::string method = "GET";
  WebHeaders headers;
  /// Sent with any method but GET and HEAD.
  std::string body;
  /// Limits on the steady Clock, 0 for none: for the whole request, and for a time in which nothing moves.
  double timeoutSeconds = 0;
  double stallSeconds = 0;
  /// Redirects never leave HTTP(S).
  bool followRedirects = true;
  /// The largest body of an HTTP answer kept in memory, when there is no sink; 0 for the setting "httpBodyBytes". A
  /// larger one, or one that announces more, ends the request as a network error.
  size_t largestBody = 0;
};

/// The body of an "application/x-www-form-urlencoded" request.
std::string FormBody(const WebHeaders& fields);

/// One request. It runs on a thread of the engine's own, and is aborted when its last Ref goes, so a routine that
/// `co_await`s it takes it along when it is stopped.
///
/// HTTPS checks the peer and its name against the system's certificates, or those in the file that the setting
/// "caFile" names. One thread at a time uses a request, which need not be the main one; any thread may Abort.
class WebRequest final : public Object {
 public:
  /// Takes the body piece by piece, when status and headers are known, and returns false to abort.
  /// It is called from IsDone and Wait; the transfer pauses when it falls a few megabytes behind.
  using Sink = Callback<bool(const WebRequest& request, std::string_view piece)>;
  static constexpr size_t kLargestPiece = 204800;

  /// Throws when the method or a header is malformed, which includes holding a line break.
  static Ref<WebRequest> Send(WebRequestOptions options, Sink sink = nullptr);
  static Ref<WebRequest> Get(std::string url) { return Send({.url = std::move(url)}); }
  /// The setting "httpBodyBytes": the largest body kept in memory unless a request says otherwise.
  static size_t LargestBody();
  /// Closes the connections that finished requests keep open for later ones, once no request is running, and waits
  /// up to a second for it: for the end of a client, whose servers it leaves. Any thread.
  static void CloseIdleConnections();

  WebRequest(WebRequestOptions options, Sink sink);
  ~WebRequest() override;

  /// Takes in what has arrived and says whether that was the end. What the others report changes only here.
  bool IsDone();
  /// Blocks until IsDone.
  void Wait();
  /// Ends it as a network error, unless it is done.
  void Abort();

  const std::string& Url() const;
  /// 0 until an answer has arrived; 200 for a local file.
  int Status() const { return status_; }
  /// No complete answer arrived; that includes a time-out, an abort and a missing local file.
  bool IsNetworkError() const { return !networkError_.empty(); }
  bool IsTimedOut() const { return timedOut_; }
  /// The status is 400 or more.
  bool IsHttpError() const { return status_ >= 400; }
  bool Succeeded() const { return done_ && !IsNetworkError() && !IsHttpError(); }
  /// Empty without an error.
  std::string ErrorText() const;

  const WebHeaders& ResponseHeaders() const { return headers_; }
  /// Whatever the case of `name`.
  std::optional<std::string> ResponseHeader(std::string_view name) const;
  std::optional<int64_t> ContentLength() const;
  int64_t DownloadedBytes() const { return downloaded_; }
  /// 0 to 1.
  float Progress() const;
  /// Empty when there is a sink.
  const std::string& Body() const { return body_; }
  std::string TakeBody() { return std::move(body_); }

 private:
  void ReadLocalFile();
  void Deliver(std::string bytes);

  std::shared_ptr<Transfer> transfer_;
  Sink sink_;
  WebHeaders headers_;
  std::string body_;
  std::string networkError_;
  int64_t downloaded_ = 0;
  int status_ = 0;
  bool timedOut_ = false;
  bool done_ = false;
  bool delivering_ = false;
};

}  // namespace engine
