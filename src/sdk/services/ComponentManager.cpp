#include "sdk/services/ComponentManager.h"

#include <string_view>

#include "engine/reflect/ClassInfo.h"

namespace QSDK {
namespace {

struct Row {
  ComponentName name;
  std::string_view androidName;
  std::string_view hostName;
};

constexpr Row kComponents[] = {
    {ComponentName::Main, "", ""},
    {ComponentName::RN, "rn", "RXReactNative"},
    {ComponentName::GameLiveSDK, "gamelivesdk", ""},
    {ComponentName::RTC, "rtc", "RXRTC"},
    {ComponentName::Replay, "screenrecord", "RXReplay"},
    {ComponentName::GameRoom, "gameroom", "RXGameRoom"},
    {ComponentName::Account, "account", "RXAccount"},
    {ComponentName::Voice, "voice", "RXVoice"},
    {ComponentName::Share, "share", "RXShare"},
    {ComponentName::IM, "im", "RXIM"},
    {ComponentName::Emoticon, "emoticon", "RXEmoticon"},
    {ComponentName::VideoShare, "marketing", "RXPointsSystem"},
    {ComponentName::AppScore, "rating", "RXAppStoreStar"},
    {ComponentName::ForceUpdate, "upgrade", "RXUpgrade"},
    {ComponentName::Live, "live", "RXLive"},
    {ComponentName::Vantorr, "vantorr", "RXVantorr"},
    {ComponentName::Adjust, "adjust", "RXAdjust"},
    {ComponentName::Translate, "translate", "RXTranslate"},
    {ComponentName::Boost, "boost", ""},
    {ComponentName::Download, "download", "RXDownload"},
    {ComponentName::Ad, "ad", "RXAd"},
    {ComponentName::UDP, "udp", "RXDiagnosis"},
    {ComponentName::SSL, "agreement", "RXAgreement"},
    {ComponentName::MediaUpload, "mediaupload", "RXMediaUpload"},
    {ComponentName::Push, "push", "RXPush"},
    {ComponentName::Location, "location", "RXLocation"},
    {ComponentName::DeepLink, "deeplink", "RXDeepLink"},
    {ComponentName::QRCode, "qrcode", "RXQRCode"},
    {ComponentName::AppsFlyer, "appsflyer", "RXAppsFlyer"},
    {ComponentName::Firebase, "firebase", "RXFirebase"},
    {ComponentName::AdSorvin, "adsorvin", "RXAdSorvin"},
    {ComponentName::ASR, "asr", "RXVoice"},
    {ComponentName::Webview, "webview", ""},
    {ComponentName::CloudGame, "cloudgame", "CloudGame"},
    {ComponentName::GNA, "gna", "GNA"},
    {ComponentName::GEAS, "geas", "GEAS"},
    {ComponentName::Compliance, "compliance", "Compliance"},
};

}  // namespace

std::map<std::string, Ref<ComponentInfo>> ComponentManager::ComponentInfos() {
  const engine::ClassInfo& names = engine::ClassOf<ComponentName>();
  std::map<std::string, Ref<ComponentInfo>> infos;
  for (const Row& row : kComponents) {
    infos.emplace(names.NameOfValue(static_cast<int64_t>(row.name)),
                  engine::New<ComponentInfo>(row.name, std::string(row.androidName), std::string(row.hostName)));
  }
  return infos;
}

void ComponentInfo::Reflect(engine::Class<ComponentInfo>& type) {
  type.Constructor<ComponentName, std::string, std::string>()
      .Field("name", &ComponentInfo::name)
      .Field("androidName", &ComponentInfo::androidName)
      .Field("hostName", &ComponentInfo::hostName)
      .Field("version", &ComponentInfo::version);
}

void ComponentManager::Reflect(engine::Class<ComponentManager>& type) {
  type.StaticProperty("ComponentInfos", &ComponentManager::ComponentInfos);
}

void RegisterComponentName() {
  engine::RegisterEnum<ComponentName>("QSDK.ComponentName", {{"Main", ComponentName::Main},
                                                             {"RN", ComponentName::RN},
                                                             {"GameLiveSDK", ComponentName::GameLiveSDK},
                                                             {"RTC", ComponentName::RTC},
                                                             {"Replay", ComponentName::Replay},
                                                             {"GameRoom", ComponentName::GameRoom},
                                                             {"Account", ComponentName::Account},
                                                             {"Voice", ComponentName::Voice},
                                                             {"Share", ComponentName::Share},
                                                             {"IM", ComponentName::IM},
                                                             {"Emoticon", ComponentName::Emoticon},
                                                             {"VideoShare", ComponentName::VideoShare},
                                                             {"AppScore", ComponentName::AppScore},
                                                             {"ForceUpdate", ComponentName::ForceUpdate},
                                                             {"Live", ComponentName::Live},
                                                             {"Vantorr", ComponentName::Vantorr},
                                                             {"Adjust", ComponentName::Adjust},
                                                             {"Translate", ComponentName::Translate},
                                                             {"Boost", ComponentName::Boost},
                                                             {"Download", ComponentName::Download},
                                                             {"Ad", ComponentName::Ad},
                                                             {"UDP", ComponentName::UDP},
                                                             {"SSL", ComponentName::SSL},
                                                             {"MediaUpload", ComponentName::MediaUpload},
                                                             {"Push", ComponentName::Push},
                                                             {"Location", ComponentName::Location},
                                                             {"DeepLink", ComponentName::DeepLink},
                                                             {"QRCode", ComponentName::QRCode},
                                                             {"AppsFlyer", ComponentName::AppsFlyer},
                                                             {"Firebase", ComponentName::Firebase},
                                                             {"AdSorvin", ComponentName::AdSorvin},
                                                             {"ASR", ComponentName::ASR},
                                                             {"Webview", ComponentName::Webview},
                                                             {"CloudGame", ComponentName::CloudGame},
                                                             {"GNA", ComponentName::GNA},
                                                             {"GEAS", ComponentName::GEAS},
                                                             {"Compliance", ComponentName::Compliance},
                                                             {"AdAttribution", ComponentName::AdAttribution},
                                                             {"Pay", ComponentName::Pay}});
}

}  // namespace QSDK
