/*
 * Builds a page's registry of native modules and routes numbered calls from JavaScript to them.
 * The registry wraps each module in a holder, which scans reflection data once and gives its
 * marked methods ids by position. GetInjectObj publishes the same positions to JavaScript, so a
 * later module id and method id pair indexes straight back into these vectors. On a call, the
 * holder turns trailing callback ids into Callback or Promise objects, checks the argument count
 * and invokes the method by reflection. Bad ids and arguments surface as engine errors, and
 * FormatErrorInfo can name the call that failed.
 */
#include "reacthost/runtime/ModuleManager.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Type.h"
#include "reacthost/runtime/Common.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/HostModules.h"
#include "reacthost/runtime/TimerModule.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/runtime/dev/DevModules.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/UiManagerModule.h"
#include "reacthost/views/animated/HostAnimatedModule.h"
#include "reacthost/views/widgets/ReactButton.h"
#include "reacthost/views/widgets/ReactImage.h"
#include "reacthost/views/widgets/ReactInputField.h"
#include "reacthost/views/widgets/ReactPicker.h"
#include "reacthost/views/widgets/ReactPrefabTmp.h"
#include "reacthost/views/widgets/ReactScrollView.h"
#include "reacthost/views/widgets/ReactSlider.h"
#include "reacthost/views/widgets/ReactText.h"
#include "reacthost/views/widgets/ReactToggle.h"
#include "reacthost/views/widgets/ReactTouchableWithoutFeedback.h"
#include "reacthost/views/widgets/ReactVideo.h"
#include "reacthost/views/widgets/ReactViewShot.h"
#include "reacthost/views/widgets/ReactViewWithOtherParent.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::ValueList;

// Matches the exact class by the address of its ClassInfo, so a parameter typed as a subclass or a
// base of it does not count.
bool IsRefTo(const engine::Parameter& parameter, const engine::ClassInfo& type) {
  return parameter.type->kind == engine::TypeKind::Ref && &parameter.type->GetClass() == &type;
}

// The value of "ReactMethod" may be something other than a map; only a map whose "isPromise" is
// the boolean true counts.
bool MarkedAsPromise(const Value& mark) {
  const Value* isPromise = mark.IsMap() ? mark.Find("isPromise") : nullptr;
  return isPromise && isPromise->IsBool() && isPromise->AsBool();
}

// Tests the kind, not the value: a number held in another kind is refused even when it is whole.
int32_t CallbackId(const Value& id) {
  if (id.GetKind() != Value::Kind::Int32) engine::Fail("a callback id must be a whole number, not {}", id.ToString());
  return id.AsInt();
}

}  // namespace

// Classifies the methods once, so that invoke only has to look an id up in the sets.
ModuleHolder::ModuleHolder(engine::Ref<SimpleHostModule> module) : moduleInner(std::move(module)) {
  const engine::ClassInfo* type = engine::ClassOf(*moduleInner);
  if (!type) engine::Fail("native module {} is not registered", moduleInner->GetName());
  const engine::ClassInfo& promise = engine::ClassOf<Promise>();
  const engine::ClassInfo& callback = engine::ClassOf<Callback>();
  // The class's own methods first, then those of its bases.
  for (auto level = type->lineage.rbegin(); level != type->lineage.rend(); ++level) {
    // A marked method in a base class that repeats a name already taken by a derived class ends in
    // the error below, because both would share one entry in methodsCache.
    for (const auto& method : (*level)->ownMethods) {
      const Value* mark = method->attributes.IsMap() ? method->attributes.Find("ReactMethod") : nullptr;
      // Static methods are left out because invoke calls on the module instance. Skipped methods
      // use up no id, so ids stay dense.
      if (!mark || method->isStatic) continue;
      if (methodsCache.contains(method->name))
        engine::Fail("native module {} has two methods named {}", moduleInner->GetName(), method->name);
      // The id is the size before the push below: the first accepted method gets 0, the next 1.
      // The sets filled in between rely on that push following in the same pass.
      const auto id = static_cast<int32_t>(methods.size());
      const auto parameters = method->signature->parameters;
      // The mark wins over the signature, so a method marked this way takes two ids whatever its
      // last parameter is.
      if (MarkedAsPromise(*mark)) {
        promiseMethods.insert(id);
      } else if (!parameters.empty()) {
        if (IsRefTo(parameters.back(), promise)) {
          promiseMethods.insert(id);
        } else if (IsRefTo(parameters.back(), callback)) {
          callbackLastFirstMethods.insert(id);
          // Reached only when the last parameter is a Callback, so this set is a subset of
          // callbackLastFirstMethods. A Callback followed by some other last parameter is not
          // converted.
          if (parameters.size() >= 2 && IsRefTo(parameters[parameters.size() - 2], callback))
            callbackLastSecondMethods.insert(id);
        }
      }
      methods.push_back(method->name);
      methodsCache.emplace(method->name, method.get());
    }
  }
}

Value ModuleHolder::GetConstants() const {
  Value constants = moduleInner->GetConstants();
  return constants.IsNull() ? Value::Map() : constants;
}

// Takes the list by value because it rewrites the tail in place; the caller's arguments stay as
// they were.
void ModuleHolder::invoke(int32_t methodId, ValueList argsFinal) {
  if (methodId < 0 || static_cast<size_t>(methodId) >= methods.size())
    engine::Fail("module {} has no method {}", GetName(), methodId);
  // Goes from id to name to MethodInfo. The lookup cannot miss, since the constructor fills
  // methods and methodsCache together.
  const engine::MethodInfo& method = *methodsCache.find(methods[static_cast<size_t>(methodId)])->second;
  // Must run before the tail is indexed: with fewer arguments than ids, the subtraction from the
  // unsigned size would wrap around.
  const auto last = [&](size_t count) {
    if (argsFinal.size() < count)
      engine::Fail("{}.{} wants {} callback ids, got {} arguments", GetName(), method.name, count, argsFinal.size());
  };
  if (promiseMethods.contains(methodId)) {
    last(2);
    const int32_t resolve = CallbackId(argsFinal[argsFinal.size() - 2]);
    const int32_t reject = CallbackId(argsFinal.back());
    // Two ids shrink to one Promise. For a method taking a key and a Promise, ["k", 11, 12] is cut
    // to ["k"] and becomes ["k", Promise(11, 12)], two arguments for two parameters.
    argsFinal.resize(argsFinal.size() - 2);
    argsFinal.emplace_back(engine::New<Promise>(engine::New<Callback>(resolve), engine::New<Callback>(reject)));
  } else if (callbackLastFirstMethods.contains(methodId)) {
    const size_t count = callbackLastSecondMethods.contains(methodId) ? 2 : 1;
    last(count);
    // Callbacks replace their ids one for one, so the length is unchanged: with four arguments and
    // a count of 2, indexes 2 and 3 are converted.
    for (size_t i = argsFinal.size() - count; i < argsFinal.size(); ++i)
      argsFinal[i] = Value(engine::New<Callback>(CallbackId(argsFinal[i])));
  }
  // Counted after the conversion, so a Promise counts as one argument here although JavaScript
  // sent two ids for it.
  if (argsFinal.size() < method.FewestArguments() || argsFinal.size() > method.MostArguments())
    engine::Fail("{}.{} takes {} arguments, got {}", GetName(), method.name, method.MostArguments(), argsFinal.size());
  method.Call(Value(moduleInner), argsFinal);
}

// The ModuleManager constructor hands this list to the UI manager module, which becomes module 0.
std::vector<engine::Ref<ViewManager>> MainPackage::CreateViewManagers() {
  return {engine::New<ReactViewManager>(),
          engine::New<ReactImageManager>(),
          engine::New<ReactTextManager>(),
          engine::New<ReactRawTextManager>(),
          engine::New<ReactButtonManager>(),
          engine::New<ReactScrollViewManager>(),
          engine::New<ReactScrollViewContentManager>(),
          engine::New<ReactInputFieldManager>(),
          engine::New<ReactPrefabTmpManager>(),
          engine::New<ReactTouchableWithoutFeedbackManager>(),
          engine::New<ExperimentalReactRichTextManager>(),
          engine::New<ReactPickerManager>(),
          engine::New<ReactViewShotManager>(),
          engine::New<ReactVideoManager>(),
          engine::New<ReactSliderManager>(),
          engine::New<ReactSliderFillManager>(),
          engine::New<ReactSliderHandlerManager>(),
          engine::New<ReactToggleManager>(),
          engine::New<ReactViewWithOtherParentManager>(),
          engine::New<ReactImageScreenShotManager>()};
}

// The order sets the module ids, counted from 1 because the UI manager holds 0: Common is 1,
// DeviceInfoModule 3 and GameUIEffect 7. An insertion in the middle shifts every later id.
std::vector<engine::Ref<SimpleHostModule>> MainPackage::CreateNativeModules(PageSession* context) {
  std::vector<engine::Ref<SimpleHostModule>> modules{
      engine::New<Common>(),           engine::New<TimerModule>(),
      engine::New<DeviceInfoModule>(), engine::New<ExceptionsManagerModule>(context),
      engine::New<AsyncStorage>(),     engine::New<HostAnimatedModule>(context),
      engine::New<GameUIEffect>(),
  };
  // A developer page's JavaScript runs in a debugger and reaches the network and its tools through these.
  if (context && context->GetDebugPanel()) {
    // These take ids 8 to 12. Being appended last, they leave the ids of the modules above the
    // same on both kinds of page.
    modules.push_back(engine::New<WebSocketModule>());
    modules.push_back(engine::New<LogBoxModule>(context));
    modules.push_back(engine::New<NetworkingModule>());
    modules.push_back(engine::New<SourceCodeModule>(context));
    modules.push_back(engine::New<DevSettingsModule>(context));
  }
  return modules;
}

ModuleManager::ModuleManager(PageSession* context) {
  // Has to be the first element: GetUiManagerModule looks at the front only, and the end of a
  // batch goes through it.
  allModules.emplace_back(engine::New<UiManagerModule>(MainPackage::CreateViewManagers()));
  for (engine::Ref<SimpleHostModule>& module : MainPackage::CreateNativeModules(context))
    allModules.emplace_back(std::move(module));
}

ModuleManager::ModuleManager(std::vector<engine::Ref<SimpleHostModule>> modules) {
  for (engine::Ref<SimpleHostModule>& module : modules) allModules.emplace_back(std::move(module));
}

void ModuleManager::CallNativeModule(int32_t moduleId, int32_t methodId, const ValueList& args) {
  // The sign is tested before the cast, as a negative id would turn into a huge index.
  if (moduleId < 0 || static_cast<size_t>(moduleId) >= allModules.size())
    engine::Fail("there is no native module {}", moduleId);
  allModules[static_cast<size_t>(moduleId)].invoke(methodId, args);
}

void ModuleManager::CallEndOfBatch() {
  // A registry without a UI manager in front simply has nothing to do at the end of a batch.
  if (UiManagerModule* manager = GetUiManagerModule()) manager->OnBatchComplete();
}

UiManagerModule* ModuleManager::GetUiManagerModule() const {
  if (allModules.empty()) return nullptr;
  // The cast gives null when the front module is of another type, which the constructor from a
  // given list allows.
  return dynamic_cast<UiManagerModule*>(&allModules.front().GetInnerHostModule());
}

SimpleHostModule* ModuleManager::FindModule(std::string_view name) const {
  for (const ModuleHolder& holder : allModules) {
    if (holder.GetName() == name) return &holder.GetInnerHostModule();
  }
  return nullptr;
}

// Accepts ids that CallNativeModule would reject, since it describes failed calls: a part that
// cannot be resolved stays a number. Module 99 and method 3 in a registry of eight give "99.3". A
// module id of -1 stands for the end of the batch.
std::string ModuleManager::FormatErrorInfo(int32_t moduleId, int32_t methodId) const {
  if (moduleId == -1) return "CallNativeModule Error : UIManager.OnBatchComplete";
  std::string module = std::to_string(moduleId), method = std::to_string(methodId);
  if (moduleId >= 0 && static_cast<size_t>(moduleId) < allModules.size()) {
    const ModuleHolder& holder = allModules[static_cast<size_t>(moduleId)];
    module = holder.GetName();
    if (methodId >= 0 && static_cast<size_t>(methodId) < holder.GetMethods().size())
      method = holder.GetMethods()[static_cast<size_t>(methodId)];
  }
  return fmt::format("CallNativeModule Error : {}.{} ", module, method);
}

void ModuleManager::Destroy() {
  // The flag is set before the loop, so a call made from within a module's Destroy, or a second
  // call after this one threw, returns at once.
  if (std::exchange(destroyed, true)) return;
  std::optional<engine::Error> first;
  for (ModuleHolder& holder : allModules) {
    try {
      holder.GetInnerHostModule().Destroy();
    } catch (const std::exception& error) {
      // Only the first failure is kept and thrown after the loop, once the remaining modules have
      // had their turn; later ones are dropped.
      if (!first) first.emplace(fmt::format("{}.Destroy: {}", holder.GetName(), error.what()));
    }
  }
  if (first) throw *first;
}

// An entry's position in the list is its module id, so holders must be passed in registry order.
// The promise ids index into the names of the same entry and come out ascending, being copied from
// a set.
engine::ValueMap Help::GetInjectObj(const std::vector<ModuleHolder>& holders) {
  ValueList entries;
  for (const ModuleHolder& holder : holders) {
    const auto& names = holder.GetMethods();
    const auto promises = holder.GetPromiseMethods();
    const auto sync = holder.GetSyncMethods();
    entries.push_back(
        Value::List({holder.GetName(), holder.GetConstants(), Value(ValueList(names.begin(), names.end())),
                     Value(ValueList(promises.begin(), promises.end())), Value(ValueList(sync.begin(), sync.end()))}));
  }
  return Value::Map({{"remoteModuleConfig", Value(std::move(entries))}}).AsMap();
}

}  // namespace reacthost
