#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analytics/HttpUtil.h"
#include "analytics/MessageSender.h"

namespace drumosdk {

// The lowest links of the chain: one batch becomes one POST whose body is the AES cipher text of the batch's JSON
// and whose URL carries "crypto=1" and an HMAC-SHA1 "sign" of that cipher text. They hold only what they were built
// with, so both workers may post at the same time.

class IHttpMessageSender {
 public:
  virtual ~IHttpMessageSender() = default;
  virtual void Send(const std::string& url, const std::string& body) = 0;
};

class IMessageEncryptor {
 public:
  virtual ~IMessageEncryptor() = default;
  /// None when it cannot encrypt, and then nothing is posted.
  virtual std::optional<std::string> Encrypt(const std::string& data) = 0;
};

class IMessageSigner {
 public:
  virtual ~IMessageSigner() = default;
  virtual std::optional<std::string> Sign(const std::string& data) = 0;
};

/// Turns a message into the UTF-8 bytes of its JSON text, or takes a text as it is.
class AdaptorHttpMessageSender final : public IMessageSender {
 public:
  AdaptorHttpMessageSender(std::string url, std::shared_ptr<IHttpMessageSender> httpSender)
      : url_(std::move(url)), httpSender_(std::move(httpSender)) {}

  void Send(const engine::Value& message) override;

 private:
  std::string url_;
  std::shared_ptr<IHttpMessageSender> httpSender_;
};

/// Changes the body and the URL, then passes both on. An empty body or URL is not sent, and is no failure.
class AbstractHttpMessageSender : public IHttpMessageSender {
 public:
  void Send(const std::string& url, const std::string& body) override;

 protected:
  virtual void DoSend(const std::string& url, const std::optional<std::string>& body) = 0;
  virtual std::optional<std::string> DoMsg(const std::string& body) = 0;
  /// Given the body as it was received.
  virtual std::string DoUrl(const std::string& url, const std::string& body) = 0;
};

class EncryptHttpMessageSender final : public AbstractHttpMessageSender {
 public:
  EncryptHttpMessageSender(std::shared_ptr<AbstractHttpMessageSender> httpSender,
                           std::shared_ptr<IMessageEncryptor> encryptor)
      : encryptor_(std::move(encryptor)), httpSender_(std::move(httpSender)) {}

 protected:
  void DoSend(const std::string& url, const std::optional<std::string>& body) override;
  std::optional<std::string> DoMsg(const std::string& body) override;
  std::string DoUrl(const std::string& url, const std::string& body) override;

 private:
  std::shared_ptr<IMessageEncryptor> encryptor_;
  std::shared_ptr<AbstractHttpMessageSender> httpSender_;
};

class SignHttpMessageSender final : public AbstractHttpMessageSender {
 public:
  SignHttpMessageSender(std::shared_ptr<IHttpMessageSender> httpSender, std::shared_ptr<IMessageSigner> signer)
      : signer_(std::move(signer)), httpSender_(std::move(httpSender)) {}

 protected:
  void DoSend(const std::string& url, const std::optional<std::string>& body) override;
  std::optional<std::string> DoMsg(const std::string& body) override { return body; }
  std::string DoUrl(const std::string& url, const std::string& body) override;

 private:
  std::shared_ptr<IMessageSigner> signer_;
  std::shared_ptr<IHttpMessageSender> httpSender_;
};

/// Posts the body and fails on anything but status 200.
class SimpleHttpMessageSender final : public IHttpMessageSender {
 public:
  static constexpr int32_t DEFAULT_HTTP_TIMEOUT = 3;

  explicit SimpleHttpMessageSender(int32_t timeoutSeconds = DEFAULT_HTTP_TIMEOUT)
      : timeout_(int64_t{timeoutSeconds} * 1000) {}

  void Send(const std::string& url, const std::string& body) override;

  /// Cuts short the posts in flight and fails all later ones, for a quit.
  void Close() { gate_.Close(); }

 private:
  int64_t timeout_;
  PostGate gate_;
};

class DefaultMessageEncryptor final : public IMessageEncryptor {
 public:
  explicit DefaultMessageEncryptor(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> Encrypt(const std::string& data) override;

 private:
  std::string key_;
};

class HmacSha1Signer final : public IMessageSigner {
 public:
  explicit HmacSha1Signer(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> Sign(const std::string& data) override;

 private:
  std::string key_;
};

}  // namespace drumosdk
