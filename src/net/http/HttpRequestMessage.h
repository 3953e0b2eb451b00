#pragma once

#include "engine/scene/Component.h"
#include "engine/web/WebRequest.h"
#include "net/message/NetData.h"

namespace pz::framework {

struct HttpReceiveData : engine::Record {
  /// The answer's body as it came.
  std::string dataBytes;
  /// The body as text: what is not UTF-8 becomes U+FFFD.
  std::string receiveData;
  std::string error;
};

/// A message that HttpRequest posts as a form: one form field for each of its typed fields (see MakeNetFields).
class HttpRequestMessage : public engine::Object {
 public:
  static void Reflect(engine::Class<HttpRequestMessage>& type);
  /// No error, and the reply is exactly "ok".
  static bool isSuccess(const HttpReceiveData& received);

  /// Makes the typed fields that the subclass has left empty. A constructor cannot know its object's class, so this
  /// runs when the service makes the message, and else before the first form is built.
  void ResgisterDatas();

  /// The path under the service's base URL.
  std::string messageKey;

 protected:
  /// Fills `from`.
  virtual void GetFrom();
  /// Fills `data` from a request that succeeded.
  virtual void GetReceiveData(const engine::WebRequest& request);
  /// The outcome, good or bad.
  virtual void ReceiveFromServer(HttpReceiveData& received) = 0;

  NetFields allDatas;
  engine::Ref<HttpReceiveData> data = engine::New<HttpReceiveData>();
  engine::WebHeaders from;

 private:
  friend class HttpRequest;

  void SendOn(engine::Component& host, const std::string& baseUrl);
  void StopSending() const { sending_.Stop(); }
  static engine::Routine Send(engine::Ref<HttpRequestMessage> message, std::string url);

  engine::RoutineHandle sending_;
};

}  // namespace pz::framework
