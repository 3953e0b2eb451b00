#pragma once

#include <optional>
#include <string>

#include "analytics/DrumoSDKConfig.h"
#include "engine/base/Value.h"

namespace drumosdk {

/// Makes one batch out of a list of messages.
class IBatchMessageBuilder {
 public:
  virtual ~IBatchMessageBuilder() = default;
  virtual engine::Value BuildBatchMessage(engine::ValueList messages) = 0;
};

/// {"head": the app's and the device's identity, "content": the messages}. The head is made at the first batch and
/// kept; only its batch id and time change. One thread at a time.
class BatchMessageBuilder final : public IBatchMessageBuilder {
 public:
  BatchMessageBuilder(std::string version, DrumoSDKConfig config)
      : version_(std::move(version)), config_(std::move(config)) {}

  engine::Value BuildBatchMessage(engine::ValueList messages) override;

 private:
  std::string version_;
  DrumoSDKConfig config_;
  std::optional<engine::ValueMap> head_;
};

/// Hands the list back as it is.
class DefaultBatchMessageBuilder final : public IBatchMessageBuilder {
 public:
  engine::Value BuildBatchMessage(engine::ValueList messages) override { return engine::Value(std::move(messages)); }
};

/// The local time as "yyyy-MM-dd HH:mm:ss.fff".
std::string LocalTimestamp();

}  // namespace drumosdk
