#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <string>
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

/// A client whose analytics go to a scripted collector on loopback, which checks each batch's signature, opens it
/// and keeps its text when it answers 200.
class Analytics : public ::test::ClientTest {
 protected:
  enum class Answer { Accept, Refuse, Stall };

  Analytics() {
    environment.settings.Set("analyticsUrl", peer.Url());
    environment.settings.Set("analyticsSalt", kSalt);
  }
  // The client goes first, while the collector can still take what it sends.
  ~Analytics() override { Stop(); }

  DrumoSDKConfig Config(std::string appId = "demo") const {
    DrumoSDKConfig config(std::make_shared<DrumoSDKEnvironment>(persistent.Path(), "android"));
    config.AppId = std::move(appId);
    config.AppVersion = "1.0.0";
    config.Channel = "test";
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
  std::vector<engine::Value> Batches() const {
    std::vector<engine::Value> batches;
    for (const std::string& text : Texts()) batches.push_back(engine::ParseJson(text));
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
  /// Lets the workers' check interval pass, then waits for `count` messages in all.
  std::vector<engine::Value> AwaitMessages(size_t count, double seconds = 1) {
    clock.Advance(seconds);
    EXPECT_TRUE(WaitUntil([&] { return Messages().size() >= count; })) << Messages().size();
    return Messages();
  }
  /// Waits for `count` messages in all while the clock moves on, a second every few milliseconds, for what depends
  /// on two workers meeting.
  std::vector<engine::Value> Drain(size_t count) {
    int polls = 0;
    EXPECT_TRUE(WaitUntil([&] {
      if (++polls % 20 == 0) clock.Advance(1);
      return Messages().size() >= count;
    })) << Messages().size();
    return Messages();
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

  ::test::HttpPeer peer{[this](const ::test::HttpRequest& request, ::test::Connection& connection) {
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
    {
      const std::lock_guard lock(mutex);
      texts.push_back(*text);
    }
    connection.Send(::test::HttpAnswer(200, "ok"));
  }};
};

}  // namespace drumosdk::test
