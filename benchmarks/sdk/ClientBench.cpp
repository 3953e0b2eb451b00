/*
 * Times a whole SDK operation, from the typed request to the record that its callback receives, on
 * a Java backend that only remembers the last message. Setup joins the parts: a request leaves its
 * message in the backend, the callback id is read out of that text, and a reply with this id goes
 * to the bridge. One benchmark compares this with plain JSON work, the other compares few with
 * many pending operations. Counters then show whether replies were lost.
 */
#include <fmt/format.h>

#include <charconv>

#include "engine/base/Json.h"
#include "engine/java/Java.h"
#include "sdk/CallBaseline.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/RXSDKMgr.h"
#include "support/Bench.h"

namespace {

using engine::Value;
using SparlinkLib::BridgeCore;

constexpr int kCalls = 20000;

/// A Java side that keeps the last message and says yes to every enable check, at no cost of its own.
class QuietJava final : public engine::JavaBackend {
 public:
  bool HasClass(std::string_view) override { return true; }
  Value CallStatic(std::string_view, std::string_view method, std::span<const Value> arguments,
                   engine::JavaType) override {
    // Answered before the message is stored, so an enable check never overwrites the request whose
    // id LastId reads.
    if (method == "handleMsgFromHostSync") return Value(R"({"code":0,"failMsg":"","value":true})");
    last = arguments[0].AsText();
    return {};
  }
  Value GetStatic(std::string_view, std::string_view, engine::JavaType) override { return {}; }
  Value Call(ObjectId, std::string_view, std::span<const Value>, engine::JavaType) override { return {}; }
  Value GetClassStatic(ObjectId, std::string_view, engine::JavaType) override { return {}; }
  std::string ClassName(ObjectId) override { return {}; }
  ObjectId CurrentActivity() override { return 0; }
  void Release(ObjectId) override {}

  /// The callback id of the last message.
  int64_t LastId() const {
    // Reads the digits right behind the key and stops at the first other character:
    // "callback_id":42, gives 42. The last message must hold the key, so a request has to come
    // first.
    constexpr std::string_view key = R"("callback_id":)";
    const size_t at = last.find(key) + key.size();
    int64_t id = 0;
    std::from_chars(last.data() + at, last.data() + last.size(), id);
    return id;
  }

  std::string last;
};

// Holds exactly one product, so each delivered reply adds one to the count in Setup.
constexpr std::string_view kData = R"({"code":0,"product":{"products":[{"productId":"gem_60","price":600}]}})";

std::string ReplyTo(int64_t id) {
  return fmt::format(R"({{"source":1,"type":0,"callback_id":{},"code":0,"failMsg":null,"data":{}}})", id, kData);
}

// The backend is put in use before the SDK is fetched, and withdrawn in the destructor's body,
// while the member still holds it. The callback captures this, so a Setup must stay where it was
// made.
struct Setup {
  Setup()
      : client([](engine::Environment& environment) { environment.settings.Set("platform", "Android"); }),
        java(engine::New<QuietJava>()) {
    engine::Java::Use(java);
    sdk = RXSDK::RXSDKMgr::instance().SDK;
  }
  ~Setup() { engine::Java::Use(nullptr); }

  /// One product request and its reply, read into its record.
  void CallAndReply() {
    ++calls;
    sdk->SdkRequestProduct("open-1", "s1", "role-7", callback);
    BridgeCore::HandleMsgFromNative(ReplyTo(java->LastId()));
  }

  bench::Client client;
  engine::Ref<QuietJava> java;
  engine::Ref<RXSDK::MainSDK> sdk;
  int64_t calls = 0;
  int64_t delivered = 0;
  RXSDK::ResultAction<RXSDK::PayRequestProductResult> callback = [this](const auto& result) {
    delivered += static_cast<int64_t>(result->product->products.size());
  };
};

}  // namespace

BENCH(sdk, operation) {
  Setup setup;
  setup.CallAndReply();
  const std::string call = setup.java->last;
  const std::string reply = ReplyTo(setup.java->LastId());
  // The message carries its param as JSON text inside JSON, hence the two parses. The baseline
  // gets the value and writes it as text again, like the real call.
  const Value param = engine::ParseJson(engine::ParseJson(call)["param"].AsText());
  const bench::Pair seconds = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) setup.CallAndReply();
      },
      [&] { bench::WriteCallsAndParseReplies(kCalls, "requestProduct", param, reply); });
  bench::Report("an operation and its reply as a record", {seconds.figure / kCalls, seconds.baseline / kCalls}, "s",
                "writing the call and parsing the reply", bench::AtMost(2));
  // Both counters include the first call made above: with 9 runs of 20,000, each should reach
  // 180,001.
  bench::ReportCount("replies not delivered as records", setup.calls - setup.delivered);
  bench::ReportCount("operations without their reply", static_cast<int64_t>(BridgeCore::PendingCount()));
}

BENCH(sdk, operation_pending) {
  Setup setup;
  const auto pend = [&](int count) {
    // These requests get no reply, so they stay pending through both measurements.
    for (int i = 0; i < count; ++i) setup.sdk->SdkResetGuest({});
  };
  pend(10);
  const double few = bench::Time([&] {
    for (int i = 0; i < kCalls; ++i) setup.CallAndReply();
  });
  pend(10000 - 10);
  const double many = bench::Time([&] {
    for (int i = 0; i < kCalls; ++i) setup.CallAndReply();
  });
  bench::Report("an operation and its reply with 10,000 pending", {many / kCalls, few / kCalls}, "s", "with 10 pending",
                bench::AtMost(1.3));
  // 10 and 9,990 were left waiting; anything above that is a timed operation that wasn't settled.
  bench::ReportCount("pending other than the 10,000", static_cast<int64_t>(BridgeCore::PendingCount()) - 10000);
}
