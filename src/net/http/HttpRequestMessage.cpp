/*
 * Posts a message as a form and hands the outcome to its subclass. SendOn makes the typed fields,
 * copies them into `from` as pairs of name and text, and starts the Send routine, which builds the
 * body from `from`, waits for the answer and ends in ReceiveFromServer, whether the request
 * succeeded or failed.
 */
#include "net/http/HttpRequestMessage.h"

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/log/Log.h"

namespace pz::framework {

void HttpRequestMessage::Reflect(engine::Class<HttpRequestMessage>& type) {
  type.Field("messageKey", &HttpRequestMessage::messageKey).Static("isSuccess", &HttpRequestMessage::isSuccess);
}

bool HttpRequestMessage::isSuccess(const HttpReceiveData& received) {
  // The error is tested as well, because a failed request sets only `error` and leaves the
  // receiveData of an earlier reply in place.
  return received.error.empty() && received.receiveData == "ok";
}

void HttpRequestMessage::ResgisterDatas() { allDatas = MakeNetFields(*this); }

void HttpRequestMessage::GetFrom() {
  // Without this, sending the same message again would post the earlier fields a second time.
  from.clear();
  for (const auto& field : allDatas) from.emplace_back(field->dataName, field->Text());
}

void HttpRequestMessage::GetReceiveData(const engine::WebRequest& request) {
  data->dataBytes = request.Body();
  data->receiveData = engine::RepairUtf8(request.Body());
  data->error = request.ErrorText();
}

void HttpRequestMessage::SendOn(engine::Component& host, const std::string& baseUrl) {
  ResgisterDatas();
  GetFrom();
  sending_ = host.StartRoutine(Send(this, baseUrl + "/" + messageKey));
}

// The parameters are taken by value so that the coroutine's frame holds them; a reference to the
// URL that SendOn builds would not outlive that call.
engine::Routine HttpRequestMessage::Send(engine::Ref<HttpRequestMessage> message, std::string url) {
  engine::WebRequestOptions options{.url = std::move(url), .method = "POST", .body = engine::FormBody(message->from)};
  options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  const auto request = engine::WebRequest::Send(std::move(options));
  co_await engine::NextFrame();
  co_await request;

  const std::string name = engine::ClassNameOf(*message);
  if (request->Succeeded()) {
    Log::LogInfo(name + " 接收到消息 ");
    message->GetReceiveData(*request);
  } else {
    Log::LogError(name + " 发生错误 " + request->ErrorText());
    message->data->error = request->ErrorText();
  }
  message->ReceiveFromServer(*message->data);
}

}  // namespace pz::framework
