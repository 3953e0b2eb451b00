#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "reacthost/runtime/JSExecutor.h"
#include "reacthost/runtime/TimerModule.h"
#include "reacthost/runtime/ZevHost.h"

namespace test {

/// A page host that records what the page asks of it and answers the little that a page needs: the timing
/// module, storage answered through promises, fatal exceptions that close the page, and a frame driver that a
/// test steps by hand. Installs itself for its lifetime.
class RecordingHost final : public reacthost::ZevHost {
 public:
  struct Call {
    /// "UIManager.createView", or "batch end".
    std::string name;
    engine::Value args;
  };

  RecordingHost();
  ~RecordingHost() override;

  /// Makes the executor and the modules, and injects the bridge configuration.
  void Open(bool experimental = true);
  /// Loads a script file compiled to a code file in `folder`.
  void Load(const std::string& folder, const std::string& scriptFile);
  /// Loads a script given as text.
  void LoadSource(const std::string& folder, std::string_view source);
  /// A page bridge without React: it logs each call into the page as "Module.method [args]" or "callback ID
  /// [args]", and queues nothing unless `onCall(module, method, args)`, a function that the script defines, does.
  static constexpr std::string_view kLoggingBridge = R"(
    let queue = [[], [], []];
    const flush = () => { if (!queue[0].length) return null; const q = queue; queue = [[], [], []]; return q; };
    globalThis.send = (module, method, args) => { queue[0].push(module); queue[1].push(method); queue[2].push(args); };
    globalThis.__fbBatchedBridge = {
      callFunctionReturnFlushedQueue(module, method, args) {
        log(`${module}.${method} ${JSON.stringify(args)}`);
        if (globalThis.onCall) onCall(module, method, args);
        return flush();
      },
      invokeCallbackAndReturnFlushedQueue(id, args) { log(`callback ${id} ${JSON.stringify(args)}`); return flush(); },
      flushedQueue: flush,
    };
  )";
  void RunApplication(const engine::Value& props = {});
  /// One frame of the driver: delayed answers, then the frame listeners, then the idle listeners.
  void Frame();

  /// The recorded calls of one name.
  std::vector<engine::ValueList> CallsOf(std::string_view name) const;
  /// The tag of the view created with the prop "nativeID" = id; 0 when none.
  int32_t TagOf(std::string_view nativeId) const;
  /// Whether an updateView set the raw text `text`.
  bool TextShown(std::string_view text) const;

  // ZevHost
  void CallNativeModule(int32_t moduleId, int32_t methodId, const engine::Value& args) override;
  bool HasOpened() const override { return open && !closeFlag; }
  void CloseIfNecessary() override;
  void CallJSFunction(const std::string& moduleName, const std::string& methodName,
                      const engine::ValueList& args) override;
  void InvokeJSCallback(int32_t callID, const engine::ValueList& args) override;
  bool AfterOneFrame(engine::Action<> action) override;
  void AddFrameListener(engine::Ref<reacthost::IFrameListener> listener) override;
  void AddFrameIdleListener(engine::Ref<reacthost::IFrameIdleListener> listener) override;
  void Log(std::string_view text) override { logs.emplace_back(text); }

  std::vector<Call> calls;
  std::vector<std::string> logs;
  /// Runs for each module call after it has been recorded; the default serves Timing, AsyncStorage and
  /// ExceptionsManager.
  std::function<void(const std::string& name, const engine::ValueList& args)> serve;
  engine::Ref<reacthost::JSExecutor> executor;
  engine::Ref<reacthost::TimerModule> timing;
  bool open = false;
  bool closeFlag = false;
  int closes = 0;

 private:
  void Serve(const std::string& name, const engine::ValueList& args);

  std::vector<engine::Ref<reacthost::IFrameListener>> listeners_;
  std::vector<engine::Ref<reacthost::IFrameIdleListener>> idleListeners_;
  std::vector<engine::Action<>> nextFrame_;
};

}  // namespace test
