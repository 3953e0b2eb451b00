#pragma once

#include <memory>
#include <vector>

#include "engine/base/Value.h"

namespace drumosdk {

class DrumoSDK;

/// One link of the chain that takes a message from the core to the server. A message is an attribute map, a batch of
/// them, or its text.
class IMessageSender {
 public:
  virtual ~IMessageSender() = default;
  virtual void Send(const engine::Value& message) = 0;
};

/// A link that can hold back what it would post.
class IQuietableMessageSender : public IMessageSender {
 public:
  virtual void Quiet() = 0;
  virtual void EndQuiet() = 0;
};

/// The top of the chain: passes messages on, and quiet mode to the links that hold back.
class QuietableProxyMessageSender final : public IQuietableMessageSender {
 public:
  QuietableProxyMessageSender(std::shared_ptr<IMessageSender> messageSender,
                              std::vector<std::shared_ptr<IQuietableMessageSender>> quietableSenders)
      : messageSender_(std::move(messageSender)), quietableSenders_(std::move(quietableSenders)) {}

  void Quiet() override {
    for (const auto& sender : quietableSenders_) sender->Quiet();
  }
  void EndQuiet() override {
    for (const auto& sender : quietableSenders_) sender->EndQuiet();
  }
  void Send(const engine::Value& message) override { messageSender_->Send(message); }

  const std::vector<std::shared_ptr<IQuietableMessageSender>>& QuietableSenders() const { return quietableSenders_; }

 private:
  std::shared_ptr<IMessageSender> messageSender_;
  std::vector<std::shared_ptr<IQuietableMessageSender>> quietableSenders_;
};

/// Stamps each message, on the sending thread, with its id, time, account, session and role.
class AttachCommonAttributesSender final : public IMessageSender {
 public:
  AttachCommonAttributesSender(std::shared_ptr<IMessageSender> messageSender, DrumoSDK& sdk)
      : messageSender_(std::move(messageSender)), sdk_(sdk) {}

  void Send(const engine::Value& message) override;

 private:
  void putCommonAttributes(const engine::Value& message);

  std::shared_ptr<IMessageSender> messageSender_;
  DrumoSDK& sdk_;
};

}  // namespace drumosdk
