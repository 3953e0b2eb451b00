#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace drumosdk {

/// Lets a quit cut short the posts in flight, and refuses new ones after it. Any thread may use it.
class PostGate {
 public:
  PostGate();
  ~PostGate();

  /// Aborts what is in flight; every later post fails at once.
  void Close();

 private:
  friend class HttpUtil;
  struct State;
  std::unique_ptr<State> state_;
};

class HttpUtil {
 public:
  /// Posts `data` with the batch's content type and waits at most `timeoutMilliseconds` for the answer. Anything
  /// but status 200 throws, as does a failure of the network.
  static void Post(const std::string& url, std::string_view data, int64_t timeoutMilliseconds,
                   PostGate* gate = nullptr);
};

/// AES-128-ECB with PKCS #7 padding, keyed with the first 16 bytes of a key text.
class EncryptUtil {
 public:
  static constexpr int AES_KEY_LENGTH = 128;

  /// The UTF-8 bytes of `key`, cut to 16 or padded with zeros.
  static std::string GetSecretKey(std::string_view key);
  static std::string Encrypt(std::string_view data, std::string_view key);
  /// None when the data is not a whole cipher text under that key.
  static std::optional<std::string> Decrypt(std::string_view data, std::string_view key);
};

class HmacSha1Util {
 public:
  /// The HMAC-SHA1 of `data` under the bytes of `key`, as 40 lower-case hexadecimal digits.
  static std::string HmacSHA1Encrypt(std::string_view data, std::string_view key);
};

class TextUtil {
 public:
  static std::string ByteToHexString(std::string_view bytes);
};

class UrlUtil {
 public:
  /// Appends key=value with the separator that the URL calls for; a URL without a "/" is taken to be percent-encoded
  /// itself. Nothing is encoded, and an empty part leaves the URL as it is.
  static std::string AddUrlParam(const std::string& url, std::string_view key, std::string_view value);
};

}  // namespace drumosdk
