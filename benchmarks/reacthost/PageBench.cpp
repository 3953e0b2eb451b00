/*
 * Runs a grid page in the script engine against a host that only counts its calls and notes its
 * rows. It times opening the page with and without its calls crossing to the host, then a click
 * that renames one row's label, and last counts the allocations of an idle timing frame. The host,
 * registered for the whole benchmark, passes calls into the page to whichever executor is open.
 */
#include "engine/base/File.h"
#include "reacthost/QuietHost.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/TimerModule.h"
#include "reacthost/runtime/ZevNative.h"
#include "support/Bench.h"
#include "support/PageCode.h"

namespace {

using engine::Value;

/// A page host that takes every call and does nothing with it.
class IdleHost final : public bench::QuietHost {
 public:
  void CallNativeModule(int32_t module, int32_t method, const Value& args) override {
    ++calls;
    // The rows, by the native ids of createView.
    if (module == 0 && method == 0) {
      // The fourth argument holds the view's properties, and just the views with a nativeID count
      // as rows. The first argument is the view's own id, which the clicks are later sent to.
      const Value* id = args.AsList().at(3).Find("nativeID");
      if (id) rows.push_back(args.AsList()[0].AsInt());
    }
  }
  void CallJSFunction(const std::string& module, const std::string& method, const engine::ValueList& args) override {
    if (executor) executor->CallFunction(module, method, args);
  }
  void InvokeJSCallback(int32_t id, const engine::ValueList& args) override {
    if (executor) executor->InvokeCallback(id, args);
  }

  // Null between pages, which is why both forwarding methods test it first.
  engine::Ref<reacthost::JSExecutor> executor;
  int64_t calls = 0;
  std::vector<int32_t> rows;
};

// The order of entries matters: a module or method is called by its position, so UIManager and
// createView must stay first for the host's test for module 0 and method 0 to find the rows.
engine::ValueMap BridgeConfig() {
  const auto entry = [](const char* name, engine::ValueList methods) {
    return Value::List({name, Value::Map(), Value(std::move(methods)), Value::List(), Value::List()});
  };
  return Value::Map(
             {{"remoteModuleConfig",
               Value::List({entry("UIManager", {"createView", "updateView", "manageChildren", "setChildren"}),
                            entry("Common", {}), entry("Timing", {"createTimer", "deleteTimer", "setSendIdleEvents"}),
                            entry("DeviceInfo", {}), entry("ExceptionsManager", {"reportFatalException"})})}})
      .AsMap();
}

/// Loaded after the page, it keeps the page's calls from leaving the engine.
constexpr std::string_view kDropCalls = R"(
  const bridge = globalThis.__fbBatchedBridge;
  globalThis.__fbBatchedBridge = {
    callFunctionReturnFlushedQueue(m, f, a) { bridge.callFunctionReturnFlushedQueue(m, f, a); return null; },
    invokeCallbackAndReturnFlushedQueue(i, a) { bridge.invokeCallbackAndReturnFlushedQueue(i, a); return null; },
    flushedQueue() { bridge.flushedQueue(); return null; },
  };)";

}  // namespace

BENCH(reacthost, page) {
  const bench::Client client(test::TrustPageCode);
  IdleHost host;
  reacthost::ZevHost::Use(&host);
  reacthost::ZevNative::Init();
  const std::string page = client.data.Write("grid/code", test::PageCode(engine::ReadFile(VESK_GRID_PAGE), "grid.js"));
  const std::string drop = client.data.Write("drop/code", test::PageCode(kDropCalls, "drop.js"));

  const auto open = [&](bool delivered, int rows) {
    host.executor = engine::New<reacthost::ExperimentalQuickJSExecutor>();
    // The page's bridge reads this global while the script loads, so it has to be set first. The
    // dropping script comes after the page because it wraps the bridge that the page has
    // installed.
    host.executor->SetGlobalVariable("__fbBatchedBridgeConfig", BridgeConfig());
    host.executor->LoadApplicationScript(page);
    if (!delivered) host.executor->LoadApplicationScript(drop);
    host.executor->CallFunction(
        "AppRegistry", "runApplication",
        {"WexApp", Value::Map({{"initialProps", Value::Map({{"rowCount", rows}})}, {"rootTag", 1}})});
  };
  const auto close = [&] {
    host.executor->Destroy();
    host.executor = nullptr;
  };

  const bench::Pair opening = bench::TimeBoth([&] { open(true, 100), close(); }, [&] { open(false, 100), close(); });
  bench::Report("opening a 500-view page, its calls delivered", opening, "s", "its calls kept in the engine",
                bench::AtMost(2));

  const double building = bench::Time([&] { open(true, 400), close(); });
  // Every opening so far that delivered its calls has added its rows, and those pages are gone.
  // Clearing the list leaves the ids of the page opened next, and zeroing the calls after that
  // opening leaves those of the clicks alone.
  host.rows.clear();
  open(true, 400);
  host.calls = 0;
  size_t row = 0;
  // Clicks walk through the rows and start over after the last, while the row counter keeps
  // growing and so doubles as the number of clicks. After 30 clicks, 60 calls are expected and the
  // report shows 0.
  const double click = bench::Time([&] {
    host.executor->CallFunction("RCTEventEmitter", "receiveEvent",
                                {host.rows.at(row++ % host.rows.size()), "onClick", Value::Map()});
  });
  close();
  // Each click renames the label of the row clicked and ends its batch.
  bench::ReportCount("module calls per click beyond the renamed label and the batch end",
                     host.calls - 2 * static_cast<int64_t>(row));
  bench::Report("renaming one of 2,000 views by a click", {click, building}, "s", "building them", bench::AtMost(0.05));
  // A frame of an idle page's timing: a timer pending, none due.
  reacthost::TimerModule timing;
  timing.createTimer(1, 60'000, 0, false);
  reacthost::TimeFrameListener frame(timing);
  reacthost::TimeIdleFrameListener idle(timing);
  bench::ReportCount("allocations of an idle page's timing frame", bench::Allocations([&] {
                       for (int i = 0; i < 100; ++i) frame.Do(), idle.Do();
                     }));
  // The host lives on this function's stack, so it is unregistered before it goes.
  reacthost::ZevHost::Use(nullptr);
}
