#pragma once

#include <atomic>
#include <map>

#include "engine/base/Text.h"
#include "engine/scene/Component.h"

namespace pz::framework {

class HttpRequestMessage;

enum class ErrorCode { Server_Not_Open = 500 };

struct ErrorHandler {
  /// The text to show for a request's error text.
  static std::string Handler(const std::string& error);
};

/// The client's HTTP service, for the main thread. It never retries. See docs/wire-formats.md.
///
/// A request answers once, in a later frame; one that is malformed (method, Base64 body, headers) is logged and never
/// answers. Time-outs are cut to whole seconds. Sending throws until the service has been started.
class HttpRequest : public engine::Object {
 public:
  using OptionalText = engine::OptionalText;
  /// (ok, data, messageTag, response code). After a failure `data` is "is_http_error", "is_network_error" or
  /// "is_http_request_time_out"; for SendMsg2 it is none.
  using Reply = engine::Action<bool, const OptionalText&, const OptionalText&, int64_t>;

  static void Reflect(engine::Class<HttpRequest>& type);
  static HttpRequest& Inst();

  HttpRequest();
  ~HttpRequest() override;

  /// Requests run on `component` and end with it. `serverUrl` is the base of the form messages.
  void StartHttpEngine(engine::Handle<engine::Component> component, const OptionalText& serverUrl);
  const std::string& ServerUrl() const { return _serverUrl; }

  /// "GET", answered with text, or "POST", whose body and answer go by the body mode.
  void SendMsg(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
               const OptionalText& type, float timeout, const Reply& backCallBack);
  /// A "POST" with more headers, given as a JSON object of strings. The answer is text in every mode.
  void SendMsgHasHeader(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
                        const OptionalText& type, float timeout, const OptionalText& header, const Reply& backCallBack);
  /// A "POST" of bytes, answered with bytes.
  void SendMsg2(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
                const OptionalText& type, float timeout, const Reply& backCallBack);

  /// Makes one instance of every registered class that derives directly from HttpRequestMessage.
  void RegisterMessage();
  engine::Ref<HttpRequestMessage> GetMessage(const engine::ClassInfo& type) const;
  void SendHttpMessage(HttpRequestMessage& message) { StartCor(message); }
  void StartCor(HttpRequestMessage& message);
  /// Abandons the message's latest request, unless its reply is being delivered.
  void StopCor(HttpRequestMessage& message);

  /// The body mode. Any thread may read it.
  std::atomic<int32_t> vcd = 1;

 private:
  enum class Kind { Get, Post, PostHasHeader, PostBytes };
  struct Call;

  void Start(Call call);
  engine::Routine Run(Call call);
  OptionalText EncodeBody(const Call& call) const;
  OptionalText DecodeReply(Kind kind, std::string bytes) const;
  engine::Component& Host() const;

  std::string defaultServerUrl;
  std::string _serverUrl;
  engine::Handle<engine::Component> mRequestObj;
  std::map<const engine::ClassInfo*, engine::Ref<HttpRequestMessage>> msgPool;
};

}  // namespace pz::framework
