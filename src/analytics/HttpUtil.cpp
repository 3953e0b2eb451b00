#include "analytics/HttpUtil.h"

#include <mutex>
#include <set>

#include "engine/base/Aes.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

namespace drumosdk {

struct PostGate::State {
  std::mutex mutex;
  bool closed = false;
  std::set<engine::WebRequest*> inFlight;
};

PostGate::PostGate() : state_(std::make_unique<State>()) {}
PostGate::~PostGate() = default;

void PostGate::Close() {
  const std::lock_guard lock(state_->mutex);
  state_->closed = true;
  for (engine::WebRequest* request : state_->inFlight) request->Abort();
}

void HttpUtil::Post(const std::string& url, std::string_view data, int64_t timeoutMilliseconds, PostGate* gate) {
  const engine::Ref<engine::WebRequest> request =
      engine::WebRequest::Send({.url = url,
                                .method = "POST",
                                .headers = {{"Content-Type", "application/json;charset=utf-8"}},
                                .body = std::string(data),
                                .timeoutSeconds = static_cast<double>(timeoutMilliseconds) / 1000.0,
                                .followRedirects = false});
  if (gate) {
    const std::lock_guard lock(gate->state_->mutex);
    if (gate->state_->closed) request->Abort();
    gate->state_->inFlight.insert(request.Get());
  }
  const engine::ScopeExit leave([&] {
    if (!gate) return;
    const std::lock_guard lock(gate->state_->mutex);
    gate->state_->inFlight.erase(request.Get());
  });
  request->Wait();
  if (request->IsNetworkError()) engine::Fail("{}", request->ErrorText());
  if (request->Status() != 200) engine::Fail("HttpStatusCode not OK.");
}

std::string EncryptUtil::GetSecretKey(std::string_view key) {
  std::string secret(key.substr(0, AES_KEY_LENGTH / 8));
  secret.resize(AES_KEY_LENGTH / 8, '\0');
  return secret;
}

std::string EncryptUtil::Encrypt(std::string_view data, std::string_view key) {
  return engine::Aes128EcbEncrypt(data, GetSecretKey(key));
}

std::optional<std::string> EncryptUtil::Decrypt(std::string_view data, std::string_view key) {
  return engine::Aes128EcbDecrypt(data, GetSecretKey(key));
}

std::string HmacSha1Util::HmacSHA1Encrypt(std::string_view data, std::string_view key) {
  return TextUtil::ByteToHexString(engine::Digest::Hmac(engine::Digest::Sha1, key, data));
}

std::string TextUtil::ByteToHexString(std::string_view bytes) { return engine::ToHex(bytes); }

std::string UrlUtil::AddUrlParam(const std::string& url, std::string_view key, std::string_view value) {
  if (url.empty() || key.empty() || value.empty()) return url;
  const bool plain = engine::Contains(url, "/");
  const std::string_view question = plain ? "?" : "%3F";
  const std::string_view equals = plain ? "=" : "%3D";
  const std::string_view separator = !engine::Contains(url, question) ? question
                                     : engine::Contains(url, equals)  ? (plain ? "&" : "%26")
                                                                      : "";
  return url + std::string(separator) + std::string(key) + std::string(equals) + std::string(value);
}

}  // namespace drumosdk
