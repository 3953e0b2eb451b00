/*
 * Maps each service area to a short alias that fixes an interface, a ServiceType and a module name
 * at compile time, so the lookup code is written once, in Facade. A call goes from the alias to
 * ServiceProvider, and the IService that comes back is narrowed to the area's interface. Nothing
 * is cached here: each call asks the provider again.
 */
#pragma once

#include "sdk/services/ServiceProvider.h"

namespace QSDK {

// A string literal cannot be a template argument for a pointer, so the module names are named
// arrays. Facade tells them apart by address, not by text, and `inline` gives each one address in
// the whole program, so an alias is the same type in every source file.
inline constexpr char kNoModule[] = "";
inline constexpr char kVornikastModule[] = "Vornikast";

/// How callers reach a service: `Role::Service()` asks the provider for the type and module and gives the service
/// as the area's interface, or none when the registry has no such service. Include the interface's header to use it.
template <class Interface, ServiceType kType, const char* kModule = kNoModule>
struct Facade {
  static Ref<Interface> Service() {
    const Ref<IService> service = ServiceProvider::Instance().GetService(kType, kModule);
    // dynamic_cast gives null both for a null pointer and for a service that does not implement
    // Interface, so the caller sees none in either case. For `Account`, a service that implements
    // IAccountService but not IAccountVornikastService comes back as none.
    return Ref<Interface>(dynamic_cast<Interface*>(service.Get()));
  }
};

// Forward declarations are enough for the aliases, because the body of Service() is instantiated
// only where it is used.
class IAccountVornikastService;
class IABTestService;
class IAntiAddictionService;
class IAppService;
class IBulletinService;
class ICdKeyService;
class IChannelService;
class ICloudGameService;
class IComplianceService;
class IDeepLinkService;
class IDiagnosisService;
class IGPMMonitorService;
class IHelvarinService;
class IInstallPopupService;
class ILocationService;
class IPayService;
class IPrivacyService;
class IPushService;
class IRatingService;
class IReactNativeService;
class IRealNameService;
class IReportService;
class IRoleService;
class IShareService;
class ISystemService;
class IUpgradeService;
class IWebviewService;

using Account = Facade<IAccountVornikastService, ServiceType::Account, kVornikastModule>;
using ABTest = Facade<IABTestService, ServiceType::ABTest>;
using AntiAddiction = Facade<IAntiAddictionService, ServiceType::AntiAddiction>;
using App = Facade<IAppService, ServiceType::App>;
using Bulletin = Facade<IBulletinService, ServiceType::Bulletin>;
using CdKey = Facade<ICdKeyService, ServiceType::CdKey>;
using Channel = Facade<IChannelService, ServiceType::Channel>;
using CloudGame = Facade<ICloudGameService, ServiceType::CloudGame>;
using Compliance = Facade<IComplianceService, ServiceType::Compliance>;
using DeepLink = Facade<IDeepLinkService, ServiceType::DeepLink>;
using Diagnosis = Facade<IDiagnosisService, ServiceType::Diagnosis>;
using GPMMonitor = Facade<IGPMMonitorService, ServiceType::GPMMonitor>;
using Helvarin = Facade<IHelvarinService, ServiceType::Helvarin>;
using InstallPopup = Facade<IInstallPopupService, ServiceType::InstallPopup>;
using Location = Facade<ILocationService, ServiceType::Location>;
using Pay = Facade<IPayService, ServiceType::Pay>;
using Privacy = Facade<IPrivacyService, ServiceType::Privacy>;
using Push = Facade<IPushService, ServiceType::Push>;
using Rating = Facade<IRatingService, ServiceType::Rating>;
using ReactNative = Facade<IReactNativeService, ServiceType::ReactNative>;
using RealName = Facade<IRealNameService, ServiceType::RealName>;
using Report = Facade<IReportService, ServiceType::Report>;
using Role = Facade<IRoleService, ServiceType::Role>;
using Share = Facade<IShareService, ServiceType::Share>;
using System = Facade<ISystemService, ServiceType::System>;
using Upgrade = Facade<IUpgradeService, ServiceType::Upgrade>;
using Webview = Facade<IWebviewService, ServiceType::Webview>;

/// Registers the facades for scripts, as "QSDK.Role" and so on, each with its property `Service`.
void RegisterFacades();

}  // namespace QSDK
