#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/reflect/Class.h"
#include "sdk/services/IService.h"

namespace QSDK {

/// The registry of services. A service is made the first time its key (type name, then module: "Role",
/// "AccountVornikast") is asked for, from the registered class "QSDK." + key + "Service", and kept for the life of
/// the client; its making is reported to the SDK's monitoring. A key without a class gives none and is tried again
/// next time.
///
/// Any thread may ask: one lock, which the asking thread may take again, covers the lookup and the making, so
/// that a service's constructor may ask for other services.
class MobileServiceProvider final : public IServiceProvider {
 public:
  Ref<IService> GetService(ServiceType service, std::string_view moduleName) override;
  Ref<IService> GetService(std::string_view serviceName, std::string_view moduleName);

 private:
  std::recursive_mutex _thisLock;
  /// Owns the services; an entry is never removed or replaced.
  std::map<std::string, Ref<IService>, std::less<>> _serviceProviderMap;
};

/// The client's one provider, through which the facades reach the services.
class ServiceProvider : public engine::Object {
 public:
  static void Reflect(engine::Class<ServiceProvider>& type);

  static ServiceProvider& Instance();

  ServiceProvider();
  /// None when the provider has none.
  Ref<IService> GetService(ServiceType service, std::string_view moduleName) const;

  Ref<IServiceProvider> _serviceProvider;
};

}  // namespace QSDK
