/*
 * Exposes the service facades to scripts under names that start with "QSDK.", each with a static
 * property `Service`. Registration hands over the address of the facade's getter and does not call
 * it here, so this function itself looks up no service. Taking that address instantiates the
 * getter, whose dynamic_cast needs the complete interface; Facades.h only forward-declares the
 * interfaces, which is why the header of each registered one is included here.
 */
#include "sdk/services/Facades.h"

#include "sdk/services/IABTestService.h"
#include "sdk/services/IAccountVornikastService.h"
#include "sdk/services/IAntiAddictionService.h"
#include "sdk/services/IAppService.h"
#include "sdk/services/IBulletinService.h"
#include "sdk/services/ICdKeyService.h"
#include "sdk/services/IChannelService.h"
#include "sdk/services/ICloudGameService.h"
#include "sdk/services/IComplianceService.h"
#include "sdk/services/IDeepLinkService.h"
#include "sdk/services/IDiagnosisService.h"
#include "sdk/services/IGPMMonitorService.h"
#include "sdk/services/IHelvarinService.h"
#include "sdk/services/IInstallPopupService.h"
#include "sdk/services/ILocationService.h"
#include "sdk/services/IPayService.h"
#include "sdk/services/IPrivacyService.h"
#include "sdk/services/IPushService.h"
#include "sdk/services/IRatingService.h"
#include "sdk/services/IReactNativeService.h"
#include "sdk/services/IRealNameService.h"
#include "sdk/services/IReportService.h"
#include "sdk/services/IRoleService.h"
#include "sdk/services/IShareService.h"
#include "sdk/services/ISystemService.h"
#include "sdk/services/IUpgradeService.h"
#include "sdk/services/IWebviewService.h"

namespace QSDK {

using engine::Register;

// Each alias is a Facade instantiation of its own, since no two share an interface or a
// ServiceType, so every line registers a distinct C++ type. A new facade needs its forward
// declaration and alias in Facades.h, its interface header above and a line here.
void RegisterFacades() {
  // The one facade here that names a module: its getter asks for the Account type together with
  // kVornikastModule, while the others pass kNoModule.
  Register<Account>("QSDK.Account").StaticProperty("Service", &Account::Service);
  Register<ABTest>("QSDK.ABTest").StaticProperty("Service", &ABTest::Service);
  Register<AntiAddiction>("QSDK.AntiAddiction").StaticProperty("Service", &AntiAddiction::Service);
  Register<App>("QSDK.App").StaticProperty("Service", &App::Service);
  Register<Bulletin>("QSDK.Bulletin").StaticProperty("Service", &Bulletin::Service);
  Register<CdKey>("QSDK.CdKey").StaticProperty("Service", &CdKey::Service);
  Register<Channel>("QSDK.Channel").StaticProperty("Service", &Channel::Service);
  Register<CloudGame>("QSDK.CloudGame").StaticProperty("Service", &CloudGame::Service);
  // No facade is registered for IProtocolService; the compliance bundle's Protocol() gives one.
  Register<Compliance>("QSDK.Compliance").StaticProperty("Service", &Compliance::Service);
  Register<DeepLink>("QSDK.DeepLink").StaticProperty("Service", &DeepLink::Service);
  Register<Diagnosis>("QSDK.Diagnosis").StaticProperty("Service", &Diagnosis::Service);
  Register<GPMMonitor>("QSDK.GPMMonitor").StaticProperty("Service", &GPMMonitor::Service);
  Register<Helvarin>("QSDK.Helvarin").StaticProperty("Service", &Helvarin::Service);
  Register<InstallPopup>("QSDK.InstallPopup").StaticProperty("Service", &InstallPopup::Service);
  Register<Location>("QSDK.Location").StaticProperty("Service", &Location::Service);
  Register<Pay>("QSDK.Pay").StaticProperty("Service", &Pay::Service);
  Register<Privacy>("QSDK.Privacy").StaticProperty("Service", &Privacy::Service);
  Register<Push>("QSDK.Push").StaticProperty("Service", &Push::Service);
  Register<Rating>("QSDK.Rating").StaticProperty("Service", &Rating::Service);
  Register<ReactNative>("QSDK.ReactNative").StaticProperty("Service", &ReactNative::Service);
  Register<RealName>("QSDK.RealName").StaticProperty("Service", &RealName::Service);
  Register<Report>("QSDK.Report").StaticProperty("Service", &Report::Service);
  Register<Role>("QSDK.Role").StaticProperty("Service", &Role::Service);
  Register<Share>("QSDK.Share").StaticProperty("Service", &Share::Service);
  Register<System>("QSDK.System").StaticProperty("Service", &System::Service);
  Register<Upgrade>("QSDK.Upgrade").StaticProperty("Service", &Upgrade::Service);
  Register<Webview>("QSDK.Webview").StaticProperty("Service", &Webview::Service);
}

}  // namespace QSDK
