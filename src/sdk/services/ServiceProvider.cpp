#include "sdk/services/ServiceProvider.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {
namespace {

/// The two services whose making is not reported.
bool IsReported(std::string_view key) { return key != "Agreement" && key != "Privacy"; }

}  // namespace

Ref<IService> MobileServiceProvider::GetService(ServiceType service, std::string_view moduleName) {
  return GetService(NameOf(service), moduleName);
}

Ref<IService> MobileServiceProvider::GetService(std::string_view serviceName, std::string_view moduleName) {
  const std::lock_guard lock(_thisLock);
  const std::string key = std::string(serviceName) + std::string(moduleName);
  if (const auto found = _serviceProviderMap.find(key); found != _serviceProviderMap.end()) return found->second;
  const engine::ClassInfo* type = InnerTools::GetQSDKType("QSDK." + key + "Service");
  if (!type) return nullptr;
  const Ref<engine::Object> made = type->Create();
  const Ref<IService> service(dynamic_cast<IService*>(made.Get()));
  if (!service) return nullptr;
  _serviceProviderMap.emplace(key, service);
  if (IsReported(key)) InnerTools::SdkMonitorEvent("qsdk_host_service_init", Value::Map({{"service_name", key}}));
  return service;
}

ServiceProvider& ServiceProvider::Instance() { return engine::Singleton<ServiceProvider>(); }

ServiceProvider::ServiceProvider() : _serviceProvider(engine::New<MobileServiceProvider>()) {}

Ref<IService> ServiceProvider::GetService(ServiceType service, std::string_view moduleName) const {
  if (!_serviceProvider) return nullptr;
  return _serviceProvider->GetService(service, moduleName);
}

void ServiceProvider::Reflect(engine::Class<ServiceProvider>& type) {
  type.StaticProperty("Instance", [] { return Ref<ServiceProvider>(&Instance()); })
      .Method("GetService", &ServiceProvider::GetService);
}

}  // namespace QSDK
