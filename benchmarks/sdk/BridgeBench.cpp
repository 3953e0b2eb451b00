/*
 * Times a bridge call from its registration to the handling of its reply, first against the bare
 * JSON work and then with many other requests pending. No native side takes part: each call's id
 * is put straight into a made-up reply, which is handed back to the bridge. Both benchmarks set
 * the platform while the client is configured and initialise the bridge before the first call.
 */
#include <fmt/format.h>

#include "engine/base/Json.h"
#include "sdk/CallBaseline.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/MsgUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "support/Bench.h"

namespace {

using engine::Value;
using SparlinkLib::BridgeCore;
using SparlinkLib::MsgUtils;

constexpr int kCalls = 20000;

// Built once, on first use, so the timed calls share one value and don't pay for making it.
const Value& Param() {
  static const Value param = Value::Map({{"productId", "gem_60"}, {"price", 600}, {"serverId", "s1"}});
  return param;
}

/// What the bridge does for one call: registers it, writes its message, and settles it by its reply.
void CallAndReply(const engine::Ref<SparlinkLib::BridgeCallBack>& callBack) {
  // The id ties the steps together: it goes into the message and again into the reply, by which
  // the bridge finds the pending call.
  const int64_t id = BridgeCore::Call("requestPay", Param(), callBack);
  bench::Keep(SparlinkLib::StringExt::UnicodeToUtf8(MsgUtils::PacketCallMsgV2(0, "requestPay", Param(), id)));
  BridgeCore::HandleMsgFromNative(fmt::format(
      R"({{"source":1,"type":0,"callback_id":{},"code":0,"failMsg":null,"data":{{"code":0,"orderId":"A1"}}}})", id));
}

/// Leaves `count` requests pending that nobody answers.
void Pend(int count, const engine::Ref<SparlinkLib::BridgeCallBack>& callBack) {
  for (int i = 0; i < count; ++i) BridgeCore::Call("requestNever", {}, callBack);
}

}  // namespace

BENCH(sdk, call) {
  const bench::Client client([](engine::Environment& environment) { environment.settings.Set("platform", "Editor"); });
  SparlinkLib::Sparlink::InitBridge();
  auto callBack = engine::New<SparlinkLib::BridgeCallBack>();
  const std::string reply = R"({"source":1,"type":0,"callback_id":638712345678901234,"code":0,"failMsg":null,)"
                            R"("data":{"code":0,"orderId":"A1"}})";
  const bench::Pair seconds = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) CallAndReply(callBack);
      },
      [&] { bench::WriteCallsAndParseReplies(kCalls, "requestPay", Param(), reply); });
  bench::Report("a call and its reply", {seconds.figure / kCalls, seconds.baseline / kCalls}, "s",
                "writing the call and parsing the reply", bench::AtMost(2));
  // Each call was answered at once, so the goal of zero fails if a reply didn't settle its call.
  bench::ReportCount("calls without their reply", static_cast<int64_t>(BridgeCore::PendingCount()));
}

BENCH(sdk, pending) {
  const bench::Client client([](engine::Environment& environment) { environment.settings.Set("platform", "Editor"); });
  SparlinkLib::Sparlink::InitBridge();
  auto callBack = engine::New<SparlinkLib::BridgeCallBack>();
  auto never = engine::New<SparlinkLib::BridgeCallBack>();
  Pend(10, never);
  const double few = bench::Time([&] {
    for (int i = 0; i < kCalls; ++i) CallAndReply(callBack);
  });
  // Adds 9,990 to the 10 that still wait, which makes 10,000. The timed calls settle themselves,
  // so the number stays level during each measurement.
  Pend(10000 - 10, never);
  const double many = bench::Time([&] {
    for (int i = 0; i < kCalls; ++i) CallAndReply(callBack);
  });
  // A thousand times as many pending requests may cost at most 1.3 times as much per call, which a
  // search through all of them would exceed.
  bench::Report("a call and its reply with 10,000 pending", {many / kCalls, few / kCalls}, "s", "with 10 pending",
                bench::AtMost(1.3));
}
