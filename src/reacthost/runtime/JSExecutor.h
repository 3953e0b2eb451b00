#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Value.h"

namespace reacthost {

/// The bytecode file cannot be read (engine result -1).
class CodeFileLoadException : public engine::Error {
 public:
  CodeFileLoadException() : Error("CodeFileLoadException") {}
};
/// The file is not valid code for this engine (-2).
class CodeFileFormatException : public engine::Error {
 public:
  CodeFileFormatException() : Error("CodeFileFormatException") {}
};
/// The script threw while it was evaluated (-3).
class CodeFileEvalException : public engine::Error {
 public:
  CodeFileEvalException() : Error("CodeFileEvalException") {}
};

/// The page host's one way into JavaScript. Making an executor starts a fresh engine runtime, so each page begins
/// in an empty world; Destroy frees it with every value, wrapper and kept function. Main thread only. Executors are
/// shared objects: a call keeps its executor alive even when the page closes under it.
class JSExecutor : public engine::Object {
 public:
  /// Loads and runs a "code" file; throws one of the three exceptions above.
  virtual void LoadApplicationScript(const std::string& uri) = 0;
  virtual void CallFunction(const std::string& moduleName, const std::string& methodName,
                            const engine::ValueList& args) = 0;
  virtual void InvokeCallback(int32_t callID, const engine::ValueList& args) = 0;
  virtual void SetGlobalVariable(const std::string& propertyName, const engine::ValueMap& json) = 0;
  /// A call into JavaScript is running.
  virtual bool inBatchNow() const = 0;
  virtual void Destroy() = 0;
};

/// The engine executors' shared part: runtime, script loading and globals. Once destroyed, an executor never enters
/// the engine again: by then the runtime may be the next page's.
class EngineExecutor : public JSExecutor {
 public:
  EngineExecutor();

  void LoadApplicationScript(const std::string& uri) override;
  void SetGlobalVariable(const std::string& propertyName, const engine::ValueMap& json) override;
  void Destroy() override;

 protected:
  bool destroyed = false;
};

/// Enters JavaScript at once, also when asked during a running call.
class QuickJSExecutor final : public EngineExecutor {
 public:
  void CallFunction(const std::string& moduleName, const std::string& methodName,
                    const engine::ValueList& args) override;
  void InvokeCallback(int32_t callID, const engine::ValueList& args) override;
  bool inBatchNow() const override;
};

/// One deferred call into JavaScript.
class IJsAction : public engine::Object {
 public:
  virtual void Do() = 0;
};

class CallFunctionAction final : public IJsAction {
 public:
  CallFunctionAction(std::string module, std::string method, engine::ValueList arguments)
      : moduleName(std::move(module)), methodName(std::move(method)), args(std::move(arguments)) {}
  void Do() override;

  const std::string moduleName;
  const std::string methodName;
  const engine::ValueList args;
};

class InvokeCallbackAction final : public IJsAction {
 public:
  InvokeCallbackAction(int32_t id, engine::ValueList arguments) : callID(id), args(std::move(arguments)) {}
  void Do() override;

  const int32_t callID;
  const engine::ValueList args;
};

/// The default executor. A call asked for while one runs (by a native module that the running call reached) waits
/// in a queue and runs right after it, in the order asked; a close asked for anywhere in the chain stops the queue
/// and tears the page down after the call that asked. Calls from other threads are dropped.
class ExperimentalQuickJSExecutor final : public EngineExecutor {
 public:
  ExperimentalQuickJSExecutor() : mainThread(std::this_thread::get_id()) {}

  void CallFunction(const std::string& moduleName, const std::string& methodName,
                    const engine::ValueList& args) override;
  void InvokeCallback(int32_t callID, const engine::ValueList& args) override;
  bool inBatchNow() const override;
  void DoAction(engine::Ref<IJsAction> action);

 private:
  std::deque<engine::Ref<IJsAction>> jsActions;
  engine::Ref<IJsAction> currentAction;
  const std::thread::id mainThread;
};

}  // namespace reacthost
