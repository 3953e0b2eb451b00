/*
 * Sends the client's HTTP requests as routines on a host component and reports the outcome through
 * a callback. The SendMsg variants check the method and pack their arguments into a Call; Start
 * hands it to Run, which encodes the body, sends, waits and decodes the reply. The body mode vcd
 * decides how bodies, and the replies to plain POSTs, are coded. StartHttpEngine must come first,
 * as it sets the host and fills the pool of form messages, which send themselves through StartCor.
 */
#include "net/http/HttpRequest.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Encoding.h"
#include "engine/base/Environment.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/web/WebRequest.h"
#include "framework/log/Log.h"
#include "net/codec/LuaZipHelper.h"
#include "net/http/HttpRequestMessage.h"
#include "net/http/TimeoutAsyncOperation.h"

namespace pz::framework {
namespace {

using engine::OptionalText;

constexpr const char* kHttpError = "is_http_error";
constexpr const char* kNetworkError = "is_network_error";
constexpr const char* kTimeOut = "is_http_request_time_out";

// The prefix is joined without a separator, so the texts passed in begin with a space.
void Warn(const std::string& text) { Log::LogWarn("pz.framework.HttpRequest" + text); }

// The comparison is exact: "post" or a missing type is logged and refused, and the caller then
// sends nothing and the callback never runs.
bool RequirePost(const OptionalText& type) {
  if (type != "POST") engine::Log::Error("当前Type没有类型" + type.value_or(""));
  return type == "POST";
}

// Cuts instead of rounding: 2.9 gives 2, and 0.5, negative values and NaN give 0. The cap keeps
// the cast defined for huge or infinite values and leaves room for the later multiplication by
// 1000.
int64_t WholeSeconds(float timeout) {
  constexpr float kLongest = 1e9f;
  return timeout >= 1 ? static_cast<int64_t>(std::min(timeout, kLongest)) : 0;
}

/// The messages leave the text out, as it may hold a token.
void SetHeaders(engine::WebHeaders& headers, const std::string& json) {
  engine::Value pairs;
  try {
    pairs = engine::ParseJson(json);
  } catch (const engine::Error&) {
    engine::Fail("the request headers are not JSON");
  }
  if (!pairs.IsMap()) engine::Fail("the request headers are not a JSON object");
  for (const auto& pair : pairs.AsMap()) {
    if (!pair.second.IsText()) engine::Fail("the request header {} is not a string", pair.first);
    // Header names do not depend on case, so an earlier entry is removed first: "content-type" in
    // the JSON replaces the "Content-Type" set by Run instead of being sent beside it.
    std::erase_if(headers, [&](const auto& header) { return engine::EqualsIgnoreCase(header.first, pair.first); });
    headers.emplace_back(pair.first, pair.second.AsText());
  }
}

}  // namespace

// All that a request needs, held by value, because the routine goes on after the arguments of
// SendMsg are gone. The reply may be empty; the outcome is then dropped.
struct HttpRequest::Call {
  void Succeed(const OptionalText& data, int64_t code) const {
    if (reply) reply(true, data, tag, code);
  }

  void Fail(const char* errorTag, int64_t code) const {
    // Callers of SendMsg2 expect bytes, so they get none instead of a tag that could pass for
    // data.
    if (reply) reply(false, kind == Kind::PostBytes ? OptionalText() : errorTag, tag, code);
  }

  void WarnAndFail(std::string_view reason, const char* errorTag, int64_t code) const {
    Warn(fmt::format(" 发生错误 {} ; code : {}", reason, code));
    Fail(errorTag, code);
  }

  // The callers fill these fields by position in braces, so their order must not change. The
  // header comes last because most kinds leave it out.
  Kind kind;
  std::string url;
  OptionalText tag;
  std::string args;
  float timeout;
  Reply reply;
  std::string header;
};

std::string ErrorHandler::Handler(const std::string& error) {
  // Looks for the digits 500 anywhere in the text; other texts come back unchanged.
  const bool notOpen = engine::Contains(error, std::to_string(static_cast<int>(ErrorCode::Server_Not_Open)));
  return notOpen ? "远程服务器没有开启" : error;
}

void HttpRequest::Reflect(engine::Class<HttpRequest>& type) {
  type.NotConstructible()
      .StaticProperty("Inst", &HttpRequest::Inst)
      .Property("ServerUrl", &HttpRequest::ServerUrl)
      .Property(
          "vcd", [](const HttpRequest& self) { return self.vcd.load(); },
          [](HttpRequest& self, int32_t mode) { self.vcd = mode; })
      .Method("StartHttpEngine", &HttpRequest::StartHttpEngine)
      .Method("SendMsg", &HttpRequest::SendMsg)
      .Method("SendMsgHasHeader", &HttpRequest::SendMsgHasHeader)
      .Method("SendMsg2", &HttpRequest::SendMsg2)
      .Method("SendHttpMessage", &HttpRequest::SendHttpMessage)
      .Method("StartCor", &HttpRequest::StartCor)
      .Method("StopCor", &HttpRequest::StopCor);
}

HttpRequest& HttpRequest::Inst() { return engine::Singleton<HttpRequest>(); }

// The host name comes from the environment setting, read once on construction.
HttpRequest::HttpRequest()
    : defaultServerUrl(fmt::format("http://{}:8080/VasGameHttpServer",
                                   engine::Environment::Current().Text("httpTestHost", "localhost"))) {}

// Defined here, where HttpRequestMessage is a complete type, since msgPool holds references to it.
HttpRequest::~HttpRequest() = default;

void HttpRequest::StartHttpEngine(engine::Handle<engine::Component> component, const OptionalText& serverUrl) {
  // Without a component nothing changes, so a service started earlier keeps its host and address.
  if (!component) return Log::LogInfo(" Http Engine 启动失败 需要首先设置 mRequestObj ");
  _serverUrl = serverUrl && !serverUrl->empty() ? *serverUrl : defaultServerUrl;
  mRequestObj = component;
  // Runs at each start, so starting again replaces the pooled messages with new instances.
  RegisterMessage();
}

engine::Component& HttpRequest::Host() const {
  if (!mRequestObj) engine::Fail("the HTTP service has not been started");
  return *mRequestObj;
}

void HttpRequest::SendMsg(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
                          const OptionalText& type, float timeout, const Reply& backCallBack) {
  // A GET ignores the arguments. With a missing or empty address it starts nothing, and no answer
  // comes.
  if (type == "GET") {
    if (url && !url->empty()) Start({Kind::Get, *url, messageTag, "", timeout, backCallBack});
  } else if (RequirePost(type)) {
    Start({Kind::Post, url.value_or(""), messageTag, args.value_or(""), timeout, backCallBack});
  }
}

void HttpRequest::SendMsgHasHeader(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
                                   const OptionalText& type, float timeout, const OptionalText& header,
                                   const Reply& backCallBack) {
  if (!RequirePost(type)) return;
  Start({Kind::PostHasHeader, url.value_or(""), messageTag, args.value_or(""), timeout, backCallBack,
         header.value_or("")});
}

void HttpRequest::SendMsg2(const OptionalText& url, const OptionalText& messageTag, const OptionalText& args,
                           const OptionalText& type, float timeout, const Reply& backCallBack) {
  if (!RequirePost(type)) return;
  Start({Kind::PostBytes, url.value_or(""), messageTag, args.value_or(""), timeout, backCallBack});
}

// Host is evaluated before the routine is made, so an unstarted service throws in the sender's own
// call.
void HttpRequest::Start(Call call) { Host().StartRoutine(Run(std::move(call))); }

engine::Routine HttpRequest::Run(Call call) {
  const int64_t seconds = WholeSeconds(call.timeout);
  engine::WebRequestOptions options{.url = call.url, .timeoutSeconds = static_cast<double>(seconds)};
  if (call.kind != Kind::Get) {
    options.method = "POST";
    options.headers.emplace_back("Content-Type",
                                 call.kind == Kind::PostBytes ? "application/octet-stream" : "application/json");
  }
  // Comes after the default headers, so that the caller's can replace them.
  if (call.kind == Kind::PostHasHeader) SetHeaders(options.headers, call.header);

  // Stays null when the body could not be enciphered. That case is reported after the frame wait
  // below, so that it too answers in a later frame.
  engine::Ref<TimeoutAsyncOperation> watch;
  if (OptionalText body = EncodeBody(call)) {
    options.body = std::move(*body);
    watch = engine::New<TimeoutAsyncOperation>(engine::WebRequest::Send(options), seconds * 1000);
  }
  // Never answer inside the call: a script that sends again on failure would recurse without end.
  co_await engine::NextFrame();
  if (!watch) co_return call.WarnAndFail("the body cannot be enciphered", kNetworkError, 0);

  co_await watch;
  // Tested before the request's own result, so a timed-out call is reported as such, with code 0
  // because there is no response to take one from.
  if (watch->isTimeout) {
    Warn(fmt::format(" {} 请求超时 {}", options.method, call.tag.value_or("")));
    co_return call.Fail(kTimeOut, 0);
  }
  engine::WebRequest& request = *watch->asyncOperation;
  if (!request.Succeeded()) {
    // Tells a reply with an HTTP error status from a failure to get one, and passes on the status
    // either way.
    call.WarnAndFail(request.ErrorText(), request.IsHttpError() ? kHttpError : kNetworkError, request.Status());
  } else if (const OptionalText data = DecodeReply(call.kind, request.TakeBody())) {
    call.Succeed(data, request.Status());
  } else {
    call.WarnAndFail("the reply cannot be deciphered", kNetworkError, request.Status());
  }
}

// Bytes and empty bodies go out as they are. In the enciphered mode the text itself is compressed
// and enciphered; in the other modes it is Base64 to be decoded, so "aGk=" is sent as the two
// bytes "hi". A cipher failure returns none, which Run answers with a network error, while bad
// Base64 throws and ends the request unanswered.
OptionalText HttpRequest::EncodeBody(const Call& call) const {
  if (call.kind == Kind::PostBytes || call.args.empty()) return call.args;
  if (vcd == kEncipheredMode) return LuaZipHelper::Inst().PCXClientEncrypt(call.args);
  OptionalText bytes = engine::FromBase64(call.args);
  if (!bytes) engine::Fail("the body of request \"{}\" is not Base64", call.tag.value_or(""));
  return bytes;
}

// Undoes the coding by kind: raw bytes for PostBytes, text for GET and for POST with headers, and
// for a plain POST Base64 or, in the enciphered mode, deciphered text. The mode is read anew here,
// so a change of vcd while a request is under way applies to its reply.
OptionalText HttpRequest::DecodeReply(Kind kind, std::string bytes) const {
  if (kind == Kind::PostBytes) return bytes;
  if (kind != Kind::Post) return engine::RepairUtf8(bytes);
  if (vcd != kEncipheredMode) return engine::ToBase64(bytes);
  // The inflated reply is held to the same limit as a body received directly, so a small packet
  // cannot expand past it.
  const OptionalText plain = LuaZipHelper::Inst().Decipher(bytes, engine::WebRequest::LargestBody());
  return plain ? OptionalText(engine::RepairUtf8(*plain)) : std::nullopt;
}

void HttpRequest::RegisterMessage() {
  for (const engine::ClassInfo* type : engine::Registry::DirectSubclasses(engine::ClassOf<HttpRequestMessage>())) {
    // Classes that cannot be instantiated, such as abstract ones, are passed over.
    if (!type->create) continue;
    const auto message = engine::Cast<HttpRequestMessage>(type->Create());
    // The message sets up its data before it enters the pool, so GetMessage hands out prepared
    // ones.
    message->ResgisterDatas();
    msgPool[type] = message;
  }
}

// Looks up the exact class; one that is not pooled, or a call before the service starts, gives
// null.
engine::Ref<HttpRequestMessage> HttpRequest::GetMessage(const engine::ClassInfo& type) const {
  const auto found = msgPool.find(&type);
  return found == msgPool.end() ? nullptr : found->second;
}

// Throws before the service is started, as Host does. StopCor needs no host.
void HttpRequest::StartCor(HttpRequestMessage& message) { message.SendOn(Host(), _serverUrl); }
void HttpRequest::StopCor(HttpRequestMessage& message) { message.StopSending(); }

}  // namespace pz::framework
