#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "reacthost/runtime/SimpleHostModule.h"

namespace engine {
struct MethodInfo;
}

namespace reacthost {

class UiManagerModule;
class ViewManager;
class PageSession;

/// One native module and its JavaScript method table: the position of a method in `methods` is its method id.
/// Methods are the module's registered methods marked "ReactMethod", in declaration order (the class's own before
/// inherited ones). A method whose last parameter is a Promise, or that is marked {"ReactMethod": {"isPromise":
/// true}}, takes a resolve and a reject id as its last two arguments; one whose last parameters are Callbacks takes
/// their ids in their place.
class ModuleHolder {
 public:
  /// Throws when two marked methods share a name.
  explicit ModuleHolder(engine::Ref<SimpleHostModule> module);

  std::string GetName() const { return moduleInner->GetName(); }
  /// The module's constants, or an empty map.
  engine::Value GetConstants() const;
  const std::vector<std::string>& GetMethods() const { return methods; }
  std::vector<int32_t> GetPromiseMethods() const { return {promiseMethods.begin(), promiseMethods.end()}; }
  std::vector<int32_t> GetSyncMethods() const { return syncMethods; }
  SimpleHostModule& GetInnerHostModule() const { return *moduleInner; }

  /// Calls method `methodId` with the marshalled arguments; trailing ids become Callbacks or a Promise. Throws on an
  /// id out of range, a callback id that is not a whole number, or arguments that the method does not take.
  void invoke(int32_t methodId, engine::ValueList argsFinal);

 private:
  engine::Ref<SimpleHostModule> moduleInner;
  std::vector<std::string> methods;
  std::set<int32_t> promiseMethods;
  std::set<int32_t> callbackLastFirstMethods;
  std::set<int32_t> callbackLastSecondMethods;
  std::vector<int32_t> syncMethods;
  std::map<std::string, const engine::MethodInfo*, std::less<>> methodsCache;
};

/// The fixed lists of a page: its view managers and its native modules, new ones for every page.
struct MainPackage {
  static std::vector<engine::Ref<ViewManager>> CreateViewManagers();
  /// Module ids 1 and up, in registry order; the developer modules come last, and only on a developer page.
  static std::vector<engine::Ref<SimpleHostModule>> CreateNativeModules(PageSession* context);
};

/// The page's registry of native modules, in module-id order, "UIManager" first. Lives exactly as long as its page.
class ModuleManager {
 public:
  /// The registry of MainPackage, the UI manager over its view managers first.
  explicit ModuleManager(PageSession* context);
  /// A registry of the given modules, in this order; the UI manager, when there is one, must be the first.
  explicit ModuleManager(std::vector<engine::Ref<SimpleHostModule>> modules);

  const std::vector<ModuleHolder>& GetAllModules() const { return allModules; }
  /// Throws std::out_of_range-like engine errors for unknown ids; passes the method's own errors on.
  void CallNativeModule(int32_t moduleId, int32_t methodId, const engine::ValueList& args);
  /// The end of a JavaScript batch: the UI manager's batch completion.
  void CallEndOfBatch();
  /// Module 0 when it is the UI manager, else null.
  UiManagerModule* GetUiManagerModule() const;
  /// The first module of that JavaScript name, or null.
  SimpleHostModule* FindModule(std::string_view name) const;
  std::string FormatErrorInfo(int32_t moduleId, int32_t methodId) const;
  /// Every module's Destroy, in registry order; one that throws does not keep the others alive.
  void Destroy();

 private:
  std::vector<ModuleHolder> allModules;
  bool destroyed = false;
};

struct Help {
  /// The value of "__fbBatchedBridgeConfig": {"remoteModuleConfig": [[name, constants, methods, promise ids,
  /// sync ids], ...]} in module-id order.
  static engine::ValueMap GetInjectObj(const std::vector<ModuleHolder>& holders);
};

}  // namespace reacthost
