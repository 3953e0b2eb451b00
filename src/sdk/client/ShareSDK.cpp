#include "sdk/client/ModuleNames.h"
#include "sdk/client/Modules.h"

namespace RXSDK {
namespace {

using S = SDKShareMethodName;
using E = SDKShareResultName;
using H = RXShareCallbackHandler;

constexpr auto kNeedUsePanel = Message(S::SDKNeedUsePanel, "need");
constexpr auto kShareContent =
    Message(S::SDKShareContent, Key("title", Encode::OmitAbsentOrEmpty), Key("desc", Encode::OmitAbsentOrEmpty),
            Key("imageUrl", Encode::OmitAbsentOrEmpty), Key("webPageUrl", Encode::OmitAbsentOrEmpty),
            Key("videoUrl", Encode::OmitAbsentOrEmpty), Key("videoPath", Encode::OmitAbsentOrEmpty),
            Key("imagePath", Encode::TextOrEmpty), Key("thumbImagePath", Encode::TextOrEmpty), "contentType",
            "shareSource", Key("creltUniqueId", Encode::TextOrEmpty), Key("creltHashtag", Encode::TextOrEmpty),
            Key("creltExtraJson", Encode::TextOrEmpty), Key("weiboSgName", Encode::TextOrEmpty),
            Key("weiboSecName", Encode::TextOrEmpty), Key("weiboExtParam", Encode::TextOrEmpty),
            Key("imageCode", Encode::TextOrEmpty))
        .AsData();
constexpr auto kBehindEnable = Message(S::SDKShareBehindEnable).AsEmpty();
constexpr auto kShareBehind =
    Message(S::SDKShareContentBehind, Key("title", Encode::TextOrEmpty), Key("videoUrl", Encode::TextOrEmpty),
            Key("videoPath", Encode::TextOrEmpty), Key("creltHashtag", Encode::TextOrEmpty),
            Key("creltExtraJson", Encode::TextOrEmpty), "withAnchor")
        .AsData();

}  // namespace

void ShareSDK::Reflect(engine::Class<ShareSDK>& type) {
  type.Method("SdkSetNeedUsePanel", &ShareSDK::SdkSetNeedUsePanel)
      .Method("SdkShareContent", &ShareSDK::SdkShareContent)
      .Method("SdkShareBehindEnable", &ShareSDK::SdkShareBehindEnable)
      .Method("SdkShareContentBehind", &ShareSDK::SdkShareContentBehind);
}

ShareSDK::ShareSDK() : SdkModule(S::SDKInit) {}

void ShareSDK::SdkSetNeedUsePanel(bool need) { Send(kNeedUsePanel, need); }

void ShareSDK::SdkShareContent(const Text& title, const Text& desc, const Text& imagePath, const Text& thumbImagePath,
                               const Text& imageUrl, const Text& webPageUrl, const Text& videoUrl,
                               const Text& videoPath, int32_t contentType, int32_t shareSource,
                               On<RXShareResult> shareCallback, const Text& creltUniqueId, const Text& creltHashtag,
                               const Text& creltExtraJson, const Text& weiboSgName, const Text& weiboSecName,
                               const Text& weiboExtParam, const Text& imageCode) {
  Listen(kShareContent, std::tuple{For(E::SDKShareContentResult, H::OnShareContentCallBack, std::move(shareCallback))},
         title, desc, imageUrl, webPageUrl, videoUrl, videoPath, imagePath, thumbImagePath, contentType, shareSource,
         creltUniqueId, creltHashtag, creltExtraJson, weiboSgName, weiboSecName, weiboExtParam, imageCode);
}

bool ShareSDK::SdkShareBehindEnable() { return Sync<bool>(kBehindEnable); }

void ShareSDK::SdkShareContentBehind(const Text& videoUrl, const Text& videoPath, On<RXShareResult> callback,
                                     const Text& title, const Text& creltHashtag, const Text& creltExtraJson,
                                     bool withAnchor) {
  Listen(kShareBehind, std::tuple{For(E::SDKShareContentBehindResult, H::OnShareContentCallBack, std::move(callback))},
         title, videoUrl, videoPath, creltHashtag, creltExtraJson, withAnchor);
}

}  // namespace RXSDK
