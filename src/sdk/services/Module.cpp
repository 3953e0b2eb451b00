/*
 * Registers the typed SDK's classes, enumerations and constants for scripts, with
 * RegisterServiceTypes as the one way in. It first connects the client layer's profiling hooks,
 * then registers the frame types that the services build on, then runs each service's own
 * registration function, and ends with the facades. A service's types reach scripts only through
 * its call here, so a new service needs both its header and its call added.
 */
#include "sdk/services/Module.h"

#include "engine/reflect/Class.h"
#include "sdk/client/Operations.h"
#include "sdk/services/ComponentManager.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/ExceptionInfo.h"
#include "sdk/services/Facades.h"
#include "sdk/services/GameSDK.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/QSDKProfilerTools.h"
#include "sdk/services/Result.h"
#include "sdk/services/ServiceProvider.h"
#include "sdk/services/Versions.h"

// The services' own headers.
#include "sdk/services/ABTestService.h"
#include "sdk/services/AccountVornikastService.h"
#include "sdk/services/AntiAddictionService.h"
#include "sdk/services/AppService.h"
#include "sdk/services/BulletinService.h"
#include "sdk/services/CdKeyService.h"
#include "sdk/services/ChannelService.h"
#include "sdk/services/CloudGameService.h"
#include "sdk/services/ComplianceService.h"
#include "sdk/services/DeepLinkService.h"
#include "sdk/services/GPMMonitorService.h"
#include "sdk/services/HelvarinService.h"
#include "sdk/services/IDiagnosisService.h"
#include "sdk/services/InstallPopupService.h"
#include "sdk/services/LocationService.h"
#include "sdk/services/PayService.h"
#include "sdk/services/PrivacyService.h"
#include "sdk/services/ProtocolService.h"
#include "sdk/services/PushService.h"
#include "sdk/services/RatingService.h"
#include "sdk/services/ReactNativeService.h"
#include "sdk/services/RealNameService.h"
#include "sdk/services/ReportService.h"
#include "sdk/services/RoleService.h"
#include "sdk/services/ShareService.h"
#include "sdk/services/SystemService.h"
#include "sdk/services/UpgradeService.h"
#include "sdk/services/WebviewService.h"

namespace QSDK {
namespace {

using engine::Register;

void RegisterFrameTypes() {
  // The entry macro turns each item of the QSDK_SERVICE_TYPES list into a name and its enumerator:
  // Account becomes {"Account", ServiceType::Account}. The item's number is not used, as the
  // enumerator already carries it. A type added to that list therefore shows up here by itself,
  // and the macro is undefined right after use so that it cannot reach other code.
  engine::RegisterEnum<ServiceType>("QSDK.ServiceType", {
#define QSDK_SERVICE_ENTRY(name, value) {#name, ServiceType::name},
                                                            QSDK_SERVICE_TYPES(QSDK_SERVICE_ENTRY)
#undef QSDK_SERVICE_ENTRY
                                                        });
  // The service registrations name this interface as their base, so it is registered before any of
  // them runs.
  Register<IService>("QSDK.IService").Interface();
  Register<IServiceProvider>("QSDK.IServiceProvider").Interface().Method("GetService", &IServiceProvider::GetService);
  // Scripts cannot make a provider of their own; C++ code such as LoginRecord reaches the shared
  // one through Instance().
  Register<ServiceProvider>("QSDK.ServiceProvider").NotConstructible();
  Register<IQSDK>("QSDK.IQSDK").Interface().Method("Initialize", &IQSDK::Initialize);
  Register<QSDKInner, IQSDK>("QSDK.QSDKInner").NotConstructible();
  Register<GameSDK>("QSDK.GameSDK");
  Register<Result, engine::Record>("QSDK.Result");
  Register<ErrorCode>("QSDK.ErrorCode");
  // Captures are added by With, a C++ template that scripts cannot call, so a closure made by a
  // script would have no use.
  Register<Closure>("QSDK.Closure").NotConstructible();
  Register<InnerTools>("QSDK.InnerTools");
  Register<QSDKProfilerTools>("QSDK.QSDKProfilerTools");
  Register<ExceptionInfo, engine::Record>("QSDK.ExceptionInfo");
  Register<VersionCode>("QSDK.VersionCode");
  Register<PluginName>("QSDK.PluginName");
  RegisterComponentName();
  Register<ComponentInfo, engine::Record>("QSDK.ComponentInfo");
  Register<ComponentManager>("QSDK.ComponentManager");
}

}  // namespace

// The hooks are set before any registration, and a repeated call would simply set them again to
// the same functions.
void RegisterServiceTypes() {
  // The client layer's operations open their profiling samples through the services' profiler tools.
  RXSDK::ProfilerHooks::BeginSample = [](const std::string& tag) { QSDKProfilerTools::BeginSample(tag); };
  // Closes what BeginSample opened, so the two hooks have to be set as a pair. Neither lambda
  // captures anything, so both stay valid for as long as the program runs.
  RXSDK::ProfilerHooks::EndSample = [] { QSDKProfilerTools::EndSample(); };
  // Has to stay ahead of the service registrations below, which use IService as a base and Result
  // in their callbacks.
  RegisterFrameTypes();

  // Account, compliance and consent.
  RegisterRealNameTypes();
  RegisterAntiAddictionTypes();
  RegisterAccountTypes();
  RegisterPrivacyTypes();
  RegisterProtocolTypes();
  RegisterInstallPopupTypes();
  RegisterComplianceTypes();

  // Payment, gift codes, cloud games, roles, the channel, the system, push and upgrades.
  RegisterCdKeyTypes();
  RegisterChannelTypes();
  RegisterCloudGameTypes();
  RegisterPayTypes();
  RegisterPushTypes();
  RegisterRoleTypes();
  RegisterSystemTypes();
  RegisterUpgradeTypes();

  // Bulletins, share, rating, deep links, the app, reports, location, experiments, the activity box, the
  // performance monitor and the web view.
  RegisterABTestTypes();
  RegisterAppTypes();
  RegisterBulletinTypes();
  RegisterDeepLinkTypes();
  RegisterGPMMonitorTypes();
  RegisterHelvarinTypes();
  RegisterLocationTypes();
  RegisterRatingTypes();
  RegisterReactNativeTypes();
  RegisterReportTypes();
  RegisterShareTypes();
  RegisterWebviewTypes();

  // Areas without a service here.
  Register<IDiagnosisService, IService>("QSDK.IDiagnosisService").Interface();

  // Comes last, so that whatever service type a facade names is registered by then.
  RegisterFacades();
}

}  // namespace QSDK
