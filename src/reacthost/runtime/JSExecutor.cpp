#include "reacthost/runtime/JSExecutor.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/ScopeExit.h"
#include "engine/js/Zev.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/UnmanageJSDataOp.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {
namespace {

/// Logs the ticks (100 ns) that the call took.
class Timed {
 public:
  explicit Timed(const char* line) : line_(line), start_(engine::Clock::Steady()) {}
  Timed(const Timed&) = delete;
  ~Timed() {
    const auto ticks = static_cast<int64_t>((engine::Clock::Steady() - start_) * engine::DateTime::kTicksPerSecond);
    ZevHost::LogIfAny(fmt::vformat(line_, fmt::make_format_args(ticks)));
  }

 private:
  const char* line_;
  double start_;
};

/// One call into the engine, timed for the log.
void CallEngine(const std::string& moduleName, const std::string& methodName, const engine::ValueList& args) {
  const Timed timed("wex-duration CallFunction QuickJS: {0}");
  const int64_t array = UnmanageJSDataOp::GeneJSArray(args);
  zev::CallFunction(moduleName.c_str(), methodName.c_str(), array);
}

void InvokeEngine(int32_t callID, const engine::ValueList& args) {
  const Timed timed("wex-duration InvokeCallback QuickJS: {0}");
  const int64_t array = UnmanageJSDataOp::GeneJSArray(args);
  zev::InvokeCallback(callID, array);
}

}  // namespace

EngineExecutor::EngineExecutor() {
  zev::InitRuntime();
  CSReflection::InitReflectionEnv();
}

void EngineExecutor::LoadApplicationScript(const std::string& uri) {
  const engine::Ref<JSExecutor> alive(this);
  int32_t result = 0;
  {
    const JsCallScope scope;
    result = zev::LoadApplicationScriptBytecode(uri.c_str());
  }
  if (result == -1) throw CodeFileLoadException();
  if (result == -2) throw CodeFileFormatException();
  if (result == -3) throw CodeFileEvalException();
}

void EngineExecutor::SetGlobalVariable(const std::string& propertyName, const engine::ValueMap& json) {
  zev::SetGlobalVariable(propertyName.c_str(), UnmanageJSDataOp::GeneJSObject(json));
}

void EngineExecutor::Destroy() {
  if (std::exchange(destroyed, true)) return;
  zev::FreeRuntime();
}

void QuickJSExecutor::CallFunction(const std::string& moduleName, const std::string& methodName,
                                   const engine::ValueList& args) {
  if (destroyed) return;
  const engine::Ref<JSExecutor> alive(this);
  const JsCallScope scope;
  CallEngine(moduleName, methodName, args);
}

void QuickJSExecutor::InvokeCallback(int32_t callID, const engine::ValueList& args) {
  if (destroyed) return;
  const engine::Ref<JSExecutor> alive(this);
  const JsCallScope scope;
  InvokeEngine(callID, args);
}

bool QuickJSExecutor::inBatchNow() const { return JsCallScope::Depth() > 0; }

void CallFunctionAction::Do() { CallEngine(moduleName, methodName, args); }

void InvokeCallbackAction::Do() { InvokeEngine(callID, args); }

void ExperimentalQuickJSExecutor::CallFunction(const std::string& moduleName, const std::string& methodName,
                                               const engine::ValueList& args) {
  DoAction(engine::New<CallFunctionAction>(moduleName, methodName, args));
}

void ExperimentalQuickJSExecutor::InvokeCallback(int32_t callID, const engine::ValueList& args) {
  DoAction(engine::New<InvokeCallbackAction>(callID, args));
}

bool ExperimentalQuickJSExecutor::inBatchNow() const { return currentAction || JsCallScope::Depth() > 0; }

void ExperimentalQuickJSExecutor::DoAction(engine::Ref<IJsAction> action) {
  if (std::this_thread::get_id() != mainThread) {
    ZevHost::LogIfAny("CallFunction/InvokeCallback must call in main thread!");
    return;
  }
  if (destroyed) return;
  if (currentAction) {
    jsActions.push_back(std::move(action));
    return;
  }
  const engine::Ref<JSExecutor> alive(this);
  while (action) {
    {
      // The scope ends last, once the action is no longer current: a close asked for inside it then finds no batch
      // running and takes effect.
      const JsCallScope scope;
      currentAction = action;
      const engine::ScopeExit done([this] { currentAction = nullptr; });
      action->Do();
    }
    // A close asked for in the chain has run when the outermost entry returned; inside another entry it runs when
    // that one returns. Either way the rest of the queue is dropped, also when the close has already opened the
    // next page: its runtime is not this executor's.
    ZevHost* host = ZevHost::Current();
    if (destroyed || !host || !host->HasOpened()) {
      jsActions.clear();
      return;
    }
    if (jsActions.empty()) return;
    action = std::move(jsActions.front());
    jsActions.pop_front();
  }
}

}  // namespace reacthost
