#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/DSDK.h"
#include "analytics/HttpUtil.h"
#include "engine/base/File.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace drumosdk::test {

inline constexpr std::string_view kSalt = "00112233445566778899aabbccddeeff";

/// The keys of a map, in order.
inline std::vector<std::string> Keys(const engine::Value& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map.AsMap()) keys.push_back(key);
  return keys;
}

/// The `skip`-th message of a type.
inline engine::Value Find(const std::vector<engine::Value>& messages, std::string_view type, int skip = 0) {
  for (const engine::Value& message : messages) {
    if (message["msgType"] == engine::Value(type) && skip-- == 0) return message;
  }
  ADD_FAILURE() << "no " << type;
  return engine::Value::Map();
}

/// A client whose analytics go to a scripted collector on loopback, which checks each batch's signature, opens it
/// and keeps its text when it answers 200.
class Analytics : public ::test::ClientTest {
 protected:
  /// Stall keeps the connection open until the client gives up; Hold answers once the answer is another.
  enum class Answer { Accept, Refuse, Stall, Hold };
  static constexpr int32_t kLongTimeoutSeconds = 1'000'000;

  Analytics() {
    environment.settings.Set("analyticsUrl", peer.Url());
    environment.settings.Set("analyticsSalt", kSalt);
  }
  // The client goes first, while the collector can still take what it sends; then held answers are let go.
  ~Analytics() override {
    Stop();
    answer = Answer::Accept;
  }

  DrumoSDKConfig Config(std::string appId = "demo") const {
    DrumoSDKConfig config(std::make_shared<DrumoSDKEnvironment>(persistent.Path(), "android"));
    config.AppId = std::move(appId);
    config.AppVersion = "1.0.0";
    config.Channel = "test";
    // The waits move the stepped clock on while posts are on their way, which must not time them out.
    config.HttpTimeoutSeconds = kLongTimeoutSeconds;
    return config;
  }

  /// Initialises with batches of `batchSize`.
  void Init(int32_t batchSize = 1) {
    DrumoSDKConfig config = Config();
    config.BatchSize = batchSize;
    DSDK::InitDrumoSDK(config);
    ASSERT_TRUE(DrumoSDK::IsInited());
  }

  /// The texts of the batches that were taken.
  std::vector<std::string> Texts() const {
    const std::lock_guard lock(mutex);
    return texts;
  }
  /// The batches that were taken, each read once as it arrived: the waits ask for them on every poll.
  std::vector<engine::Value> Batches() const {
    const std::lock_guard lock(mutex);
    return batches;
  }
  /// Every message taken so far, in order.
  std::vector<engine::Value> Messages() const {
    std::vector<engine::Value> messages;
    for (const engine::Value& batch : Batches()) {
      for (const engine::Value& message : batch["content"].AsList()) messages.push_back(message);
    }
    return messages;
  }
  /// Waits for `condition` while the clock moves on a second whenever the collector has had nothing new for 10 ms of
  /// real time. The workers sleep on the stepped clock, and one may have gone to sleep just before what it is to
  /// handle arrived. While posts come in the clock stands still, so that a slow machine does not see it race ahead;
  /// the pace is set by real time, not by the count of polls, so that a slow poll does not hold the clock back.
  [[nodiscard]] bool WaitStepping(const std::function<bool()>& condition) {
    constexpr auto kIdle = std::chrono::milliseconds(10);
    int posts = Posts();
    auto quietSince = std::chrono::steady_clock::now();
    return WaitUntil([&] {
      const auto now = std::chrono::steady_clock::now();
      if (const int count = Posts(); count != posts) {
        posts = count;
        quietSince = now;
      } else if (now - quietSince >= kIdle) {
        quietSince = now;
        clock.Advance(1);
      }
      return condition();
    });
  }
  /// Lets `seconds` pass, then waits for `count` messages in all.
  std::vector<engine::Value> AwaitMessages(size_t count, double seconds = 1) {
    clock.Advance(seconds);
    EXPECT_TRUE(WaitStepping([&] { return Messages().size() >= count; })) << Messages().size();
    return Messages();
  }
  /// Reports a custom event and waits for it; other messages may still be on their way.
  engine::Value Reported(const std::string& id) {
    DSDK::OnEvent(id, std::nullopt);
    std::optional<engine::Value> found;
    EXPECT_TRUE(WaitStepping([&] {
      for (const engine::Value& message : Messages()) {
        if (message["EventId"] == engine::Value(id)) found = message;
      }
      return found.has_value();
    })) << id;
    return found.value_or(engine::Value::Map());
  }
  int Posts() const { return static_cast<int>(peer.Requests().size()); }

  std::string StoreFolder() const { return persistent / "drumosdk-cs/demo"; }
  std::vector<std::string> StoredFiles() const {
    return engine::FolderExists(StoreFolder()) ? engine::ListFiles(StoreFolder()) : std::vector<std::string>{};
  }

  std::atomic<Answer> answer{Answer::Accept};
  std::atomic<int> refusedSignatures{0};
  mutable std::mutex mutex;
  std::vector<std::string> texts;
  std::vector<engine::Value> batches;

  ::test::HttpPeer peer{[this](const ::test::HttpRequest& request, ::test::Connection& connection) {
    while (answer == Answer::Hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (answer == Answer::Stall) return connection.WaitForClose();
    if (answer == Answer::Refuse) {
      connection.Send(::test::HttpAnswer(500));
      return;
    }
    const std::string key = DrumoSDK::BuildKey("demo", kSalt);
    const bool signedWell = engine::Contains(request.path, "&sign=" + HmacSha1Util::HmacSHA1Encrypt(request.body, key));
    const std::optional<std::string> text = EncryptUtil::Decrypt(request.body, key);
    if (!signedWell || !text || !request.path.starts_with("/bisdk/batchpush?appId=demo&crypto=1&sign=")) {
      ++refusedSignatures;
      connection.Send(::test::HttpAnswer(403));
      return;
    }
    engine::Value batch = engine::ParseJson(*text);
    {
      const std::lock_guard lock(mutex);
      texts.push_back(*text);
      batches.push_back(std::move(batch));
    }
    connection.Send(::test::HttpAnswer(200, "ok"));
  }};
};

}  // namespace drumosdk::test
