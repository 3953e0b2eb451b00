/*
 * Wraps a list of messages and a head of identity fields into one map, ready to be sent or stored.
 * The head is filled at the first batch and reused, while its id and local time are set anew per
 * call.
 */
#include "analytics/BatchMessageBuilder.h"

#include <fmt/core.h>

#include "engine/base/Clock.h"
#include "engine/base/Digest.h"

namespace drumosdk {

using engine::Value;

// Takes one clock reading, so the parts belong to the same instant, and pads with zeros: 45 ms
// gives ".045".
std::string LocalTimestamp() {
  const engine::DateTime now = engine::Clock::LocalNow();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", now.year, now.month, now.day, now.hour, now.minute,
                     now.second, now.millisecond);
}

Value BatchMessageBuilder::BuildBatchMessage(engine::ValueList messages) {
  if (!head_) {
    DrumoSDKEnvironment& env = *config_.Env();
    head_.emplace();
    engine::ValueMap& head = *head_;
    head["datasource"] = "client";
    head["msgVersion"] = "4.0";
    head["programLanguage"] = "cpp";
    head["drumoSDKVersion"] = version_;
    head["appId"] = config_.AppId;
    head["appVersion"] = config_.AppVersion;
    head["channel"] = config_.Channel;
    head["deviceId"] = env.GetDeviceId();
    head["os"] = env.OS();
    head["platform"] = env.OS();
    // Written last, so an environment attribute replaces a field above that has the same key.
    for (const auto& [key, value] : env.Attributes().AsMap()) head[key] = value;
  }
  (*head_)["batchDataId"] = engine::NewUuid();
  (*head_)["batchTimestamp"] = LocalTimestamp();
  // Each batch gets its own copy of the head, so that one that waits to be written keeps its id and time.
  return Value::Map({{"head", Value(engine::ValueMap(*head_))}, {"content", Value(std::move(messages))}});
}

}  // namespace drumosdk
