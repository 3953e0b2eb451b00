/*
 * Plays the app's side of the page bridge for tests: it gives the page a table of native modules,
 * logs the calls that come back and answers a few of them itself. Open, Load and RunApplication
 * start a page in that order. Its calls arrive in CallNativeModule as a pair of indices, are
 * logged by name and then go to serve, which a test may replace. Closing takes two steps:
 * closeFlag asks for it, and CloseIfNecessary carries it out.
 */
#include "reacthost/RecordingHost.h"

#include "engine/base/File.h"
#include "reacthost/runtime/CSReflection.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/ZevNative.h"
#include "support/PageCode.h"

namespace test {
namespace {

using engine::Value;
using engine::ValueList;

struct ModuleConfig {
  const char* name;
  std::vector<std::string> methods;
  // Positions in methods, not names: UIManager's 9 is dispatchViewManagerCommandAsync, the last of
  // its ten.
  std::vector<int> promises;
};

const std::vector<ModuleConfig>& Modules() {
  // The page calls a module by its position here and a method by its position in the module's
  // list, so both orders count. The entries without methods hold their places: without Common,
  // Timing would move from 2 to 1.
  static const std::vector<ModuleConfig> modules = {
      {"UIManager",
       {"createView", "updateView", "manageChildren", "setChildren", "measure", "measureInWindow", "measureLayout",
        "showPopupMenu", "dispatchViewManagerCommand", "dispatchViewManagerCommandAsync"},
       {9}},
      {"Common", {}, {}},
      {"Timing", {"createTimer", "deleteTimer", "setSendIdleEvents"}, {}},
      {"DeviceInfo", {}, {}},
      {"ExceptionsManager",
       {"reportFatalException", "reportSoftException", "updateExceptionMessage", "dismissRedbox"},
       {}},
      {"AsyncStorage", {"getItem", "setItem", "removeItem", "clear"}, {0, 1, 2, 3}},
  };
  return modules;
}

engine::ValueMap BridgeConfig() {
  ValueList entries;
  for (const ModuleConfig& module : Modules()) {
    ValueList methods(module.methods.begin(), module.methods.end());
    ValueList promises(module.promises.begin(), module.promises.end());
    // The bridge reads an entry by position: name, constants, methods, promise methods,
    // synchronous methods.
    entries.push_back(Value::List({module.name, Value::Map(), Value(methods), Value(promises), Value::List()}));
  }
  return Value::Map({{"remoteModuleConfig", Value(entries)}}).AsMap();
}

}  // namespace

RecordingHost::RecordingHost() {
  ZevHost::Use(this);
  reacthost::ZevNative::Init();
  // Captures this, so the host has to stay at its address. A test can keep this function and wrap
  // it to serve some calls differently.
  serve = [this](const std::string& name, const ValueList& args) { Serve(name, args); };
}

RecordingHost::~RecordingHost() {
  // Closes a page that is still open while this host is still the current one; after an earlier
  // close the call returns at once.
  closeFlag = true;
  CloseIfNecessary();
  ZevHost::Use(nullptr);
}

void RecordingHost::Open(bool experimental) {
  if (experimental) {
    executor = engine::New<reacthost::ExperimentalQuickJSExecutor>();
  } else {
    executor = engine::New<reacthost::QuickJSExecutor>();
  }
  open = true;
  // A flag left from the last close would shut the new page at the next check.
  closeFlag = false;
  timing = engine::New<reacthost::TimerModule>();
  // Has to be set before a script is loaded, since the page's bridge reads this global as it
  // starts.
  executor->SetGlobalVariable("__fbBatchedBridgeConfig", BridgeConfig());
}

void RecordingHost::Load(const std::string& folder, const std::string& scriptFile) {
  const std::string code = folder + "/code";
  engine::WriteFile(code, test::PageCode(engine::ReadFile(scriptFile), scriptFile));
  executor->LoadApplicationScript(code);
}

void RecordingHost::LoadSource(const std::string& folder, std::string_view source) {
  const std::string code = folder + "/code";
  engine::WriteFile(code, test::PageCode(source, "page.js"));
  executor->LoadApplicationScript(code);
}

void RecordingHost::RunApplication(const Value& props) {
  CallJSFunction("AppRegistry", "runApplication",
                 {"WexApp", Value::Map({{"initialProps", Value::Map({{"props", props}})}, {"rootTag", 1}})});
}

void RecordingHost::Frame() {
  // The list is taken out first, so an action that calls AfterOneFrame queues for the next frame
  // and does not change the list being walked.
  for (auto& action : std::exchange(nextFrame_, {})) action();
  // Walks a copy, because a listener may add another or bring about a close, which clears the
  // list.
  for (const auto& listener : std::vector(listeners_)) listener->Do();
  for (const auto& listener : std::vector(idleListeners_)) listener->Do();
}

std::vector<ValueList> RecordingHost::CallsOf(std::string_view name) const {
  std::vector<ValueList> found;
  for (const Call& call : calls) {
    if (call.name == name) found.push_back(call.args.IsList() ? call.args.AsList() : ValueList());
  }
  return found;
}

int32_t RecordingHost::TagOf(std::string_view nativeId) const {
  for (const ValueList& args : CallsOf("UIManager.createView")) {
    const Value* id = args.at(3).Find("nativeID");
    // The first match in the log wins, and a view deleted since is still found.
    if (id && id->IsText() && id->AsText() == nativeId) return args[0].AsInt();
  }
  return 0;
}

bool RecordingHost::TextShown(std::string_view text) const {
  for (const auto& name : {"UIManager.createView", "UIManager.updateView"}) {
    for (const ValueList& args : CallsOf(name)) {
      // The props are the last argument of both calls, whatever comes before them.
      const Value* shown = args.back().Find("text");
      if (shown && shown->IsText() && shown->AsText() == text) return true;
    }
  }
  return false;
}

void RecordingHost::CallNativeModule(int32_t moduleId, int32_t methodId, const Value& args) {
  if (!HasOpened()) return;
  if (moduleId == -1 && methodId == -1) {
    // Both ids at -1 mark the end of a batch and name no method.
    calls.push_back({"batch end", {}});
    return;
  }
  const ModuleConfig& module = Modules().at(static_cast<size_t>(moduleId));
  // Ids 2 and 0 give "Timing.createTimer". An id outside the table makes at() throw.
  const std::string name = std::string(module.name) + "." + module.methods.at(static_cast<size_t>(methodId));
  // Logged before it is served, so calls that the serving brings about come later in the log.
  calls.push_back({name, args});
  if (!args.IsList()) {
    // As the page host does with a call that fails: the page closes at the end of the batch.
    closeFlag = true;
    return;
  }
  serve(name, args.AsList());
}

void RecordingHost::Serve(const std::string& name, const ValueList& args) {
  if (name == "Timing.createTimer") {
    timing->createTimer(args.at(0).AsInt(), args.at(1).AsInt(), args.at(2).AsDouble(), args.at(3).AsBool());
  } else if (name == "Timing.deleteTimer") {
    timing->deleteTimer(args.at(0).AsInt());
  } else if (name == "Timing.setSendIdleEvents") {
    timing->setSendIdleEvents(args.at(0).AsBool());
  } else if (name == "ExceptionsManager.reportFatalException") {
    // Just the flag: the page's script is still running this call, so its executor cannot be
    // destroyed here.
    closeFlag = true;
  } else if (name == "AsyncStorage.getItem") {
    // The two callback ids follow the page's own arguments and so are counted from the end: in
    // ("greeting", 5, 6) they are 5 and 6.
    const auto promise =
        engine::New<reacthost::Promise>(engine::New<reacthost::Callback>(args.at(args.size() - 2).AsInt()),
                                        engine::New<reacthost::Callback>(args.at(args.size() - 1).AsInt()));
    if (args.at(0).AsText() == "greeting") {
      promise->Resolve("hello");
    } else {
      promise->Reject("no such key");
    }
  }
}

void RecordingHost::CloseIfNecessary() {
  // A second call finds open false and returns, so closes goes up once for each Open.
  if (!open || !closeFlag) return;
  open = false;
  ++closes;
  listeners_.clear();
  idleListeners_.clear();
  nextFrame_.clear();
  timing = nullptr;
  if (executor) executor->Destroy();
  executor = nullptr;
  // Lets go of the game objects held for the page, so that ObjectCount is 0 after a close.
  reacthost::CSReflection::ClearReflectionEnv();
}

void RecordingHost::CallJSFunction(const std::string& moduleName, const std::string& methodName,
                                   const ValueList& args) {
  // Events sent after a close are dropped here without an error.
  if (HasOpened() && executor) executor->CallFunction(moduleName, methodName, args);
}

void RecordingHost::InvokeJSCallback(int32_t callID, const ValueList& args) {
  if (HasOpened() && executor) executor->InvokeCallback(callID, args);
}

bool RecordingHost::AfterOneFrame(engine::Action<> action) {
  nextFrame_.push_back(std::move(action));
  return true;
}

void RecordingHost::AddFrameListener(engine::Ref<reacthost::IFrameListener> listener) {
  listeners_.push_back(std::move(listener));
}

void RecordingHost::AddFrameIdleListener(engine::Ref<reacthost::IFrameIdleListener> listener) {
  idleListeners_.push_back(std::move(listener));
}

}  // namespace test
