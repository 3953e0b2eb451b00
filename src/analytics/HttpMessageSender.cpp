#include "analytics/HttpMessageSender.h"

#include "analytics/JsonUtil.h"
#include "engine/base/Error.h"

namespace drumosdk {

void AdaptorHttpMessageSender::Send(const engine::Value& message) {
  const std::optional<std::string> text = message.IsText() ? message.AsText() : JsonUtil::ToJson(message);
  if (!text) engine::Fail("the message has no text");
  httpSender_->Send(url_, *text);
}

void AbstractHttpMessageSender::Send(const std::string& url, const std::string& body) {
  if (body.empty() || url.empty()) return;
  const std::optional<std::string> newBody = DoMsg(body);
  DoSend(DoUrl(url, body), newBody);
}

void EncryptHttpMessageSender::DoSend(const std::string& url, const std::optional<std::string>& body) {
  if (body && !body->empty()) httpSender_->Send(url, *body);
}

std::optional<std::string> EncryptHttpMessageSender::DoMsg(const std::string& body) {
  if (body.empty()) return body;
  return encryptor_->Encrypt(body);
}

std::string EncryptHttpMessageSender::DoUrl(const std::string& url, const std::string&) {
  return UrlUtil::AddUrlParam(url, "crypto", "1");
}

void SignHttpMessageSender::DoSend(const std::string& url, const std::optional<std::string>& body) {
  httpSender_->Send(url, body.value_or(""));
}

std::string SignHttpMessageSender::DoUrl(const std::string& url, const std::string& body) {
  return UrlUtil::AddUrlParam(url, "sign", signer_->Sign(body).value_or(""));
}

void SimpleHttpMessageSender::Send(const std::string& url, const std::string& body) {
  HttpUtil::Post(url, body, timeout_, &gate_);
}

std::optional<std::string> DefaultMessageEncryptor::Encrypt(const std::string& data) {
  if (key_.empty()) return std::nullopt;
  return EncryptUtil::Encrypt(data, key_);
}

std::optional<std::string> HmacSha1Signer::Sign(const std::string& data) {
  return HmacSha1Util::HmacSHA1Encrypt(data, key_);
}

}  // namespace drumosdk
