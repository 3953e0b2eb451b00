#include "sdk/services/ShareData.h"

#include "engine/base/Error.h"
#include "engine/base/Regex.h"
#include "sdk/services/ShareKinds.h"

namespace QSDK {
namespace {

using engine::Register;

std::optional<std::string> ShareData::*TextField(SharePart part) {
  switch (part) {
    case SharePart::Title:
      return &ShareData::Title;
    case SharePart::Description:
      return &ShareData::Description;
    case SharePart::WebPageUrl:
      return &ShareData::WebPageUrl;
    case SharePart::ImagePath:
      return &ShareData::ImagePath;
    case SharePart::ImageUrl:
      return &ShareData::ImageUrl;
    case SharePart::ImageCode:
      return &ShareData::ImageCode;
    case SharePart::VideoPath:
      return &ShareData::VideoPath;
    case SharePart::VideoUrl:
      return &ShareData::VideoUrl;
    case SharePart::CreltHashtag:
      return &ShareData::CreltHashtag;
    case SharePart::CreltExtraJson:
      return &ShareData::CreltExtraJson;
    case SharePart::WeiboSgName:
      return &ShareData::WeiboSgName;
    case SharePart::WeiboSecName:
      return &ShareData::WeiboSecName;
    case SharePart::WeiboExtParam:
      return &ShareData::WeiboExtParam;
    case SharePart::ImagePathOrUrl:
    case SharePart::VideoPathOrUrl:
    case SharePart::UseCreltAnchor:
      break;
  }
  throw engine::Error("a share part without a text field of its own");
}

}  // namespace

std::string NameOf(ShareSource source) {
  switch (source) {
#define QSDK_SHARE_SOURCE_NAME(name, value) \
  case ShareSource::name:                   \
    return #name;
    QSDK_SHARE_SOURCES(QSDK_SHARE_SOURCE_NAME)
#undef QSDK_SHARE_SOURCE_NAME
  }
  return std::to_string(static_cast<int32_t>(source));
}

bool ShareData::IsUrl(std::string_view text) {
  static const engine::Regex kAddress("https*://");
  return kAddress.IsMatch(text);
}

void ShareData::Reflect(engine::Class<ShareData>& type) {
  type.Field("Title", &ShareData::Title)
      .Field("Description", &ShareData::Description)
      .Field("WebPageUrl", &ShareData::WebPageUrl)
      .Field("ImagePath", &ShareData::ImagePath)
      .Field("ImageUrl", &ShareData::ImageUrl)
      .Field("ImageCode", &ShareData::ImageCode)
      .Field("VideoPath", &ShareData::VideoPath)
      .Field("VideoUrl", &ShareData::VideoUrl)
      .Field("CreltHashtag", &ShareData::CreltHashtag)
      .Field("CreltExtraJson", &ShareData::CreltExtraJson)
      .Field("WeiboSgName", &ShareData::WeiboSgName)
      .Field("WeiboSecName", &ShareData::WeiboSecName)
      .Field("WeiboExtParam", &ShareData::WeiboExtParam)
      .Field("ShareType", &ShareData::ShareType)
      .Field("ShareSource", &ShareData::ShareSource)
      .Static("IsUrl", &ShareData::IsUrl);
}

void ShareSilentlyData::Reflect(engine::Class<ShareSilentlyData>& type) {
  type.Field("UseCreltAnchor", &ShareSilentlyData::UseCreltAnchor);
}

namespace detail {

void Place(ShareData& data, SharePart part, const std::optional<std::string>& text) {
  if (part == SharePart::ImagePathOrUrl || part == SharePart::VideoPathOrUrl) {
    const bool image = part == SharePart::ImagePathOrUrl;
    const bool address = ShareData::IsUrl(*text);
    (data.*TextField(image ? (address ? SharePart::ImageUrl : SharePart::ImagePath)
                           : (address ? SharePart::VideoUrl : SharePart::VideoPath))) = text;
    return;
  }
  data.*TextField(part) = text;
}

void Place(ShareSilentlyData& data, SharePart, bool flag) { data.UseCreltAnchor = flag; }

}  // namespace detail

void RegisterShareKinds() {
  engine::RegisterEnum<ShareType>("QSDK.ShareType", {{"Text", ShareType::Text},
                                                     {"Link", ShareType::Link},
                                                     {"Image", ShareType::Image},
                                                     {"Video", ShareType::Video},
                                                     {"ImageAndText", ShareType::ImageAndText},
                                                     {"SuperGroup", ShareType::SuperGroup}});
  engine::RegisterEnum<ShareSource>("QSDK.ShareSource", {
#define QSDK_SHARE_SOURCE_ENTRY(name, value) {#name, ShareSource::name},
                                                            QSDK_SHARE_SOURCES(QSDK_SHARE_SOURCE_ENTRY)
#undef QSDK_SHARE_SOURCE_ENTRY
                                                        });
  Register<ShareData, engine::Record>("QSDK.ShareData");
  Register<ShareSilentlyData, ShareData>("QSDK.ShareSilentlyData");

  Register<PanelShare::Text, ShareData>("QSDK.PanelShare+Text");
  Register<PanelShare::Link, ShareData>("QSDK.PanelShare+Link");
  Register<PanelShare::Image, ShareData>("QSDK.PanelShare+Image");
  Register<PanelShare::Video, ShareData>("QSDK.PanelShare+Video");
  Register<PanelShare::ImageAndText, ShareData>("QSDK.PanelShare+ImageAndText");
  Register<PanelShare::SuperGroup, ShareData>("QSDK.PanelShare+SuperGroup");
  Register<SystemShare::Text, ShareData>("QSDK.SystemShare+Text");
  Register<SystemShare::Link, ShareData>("QSDK.SystemShare+Link");
  Register<SystemShare::Image, ShareData>("QSDK.SystemShare+Image");
  Register<SystemShare::Video, ShareData>("QSDK.SystemShare+Video");
  Register<SaveImageShare::Image, ShareData>("QSDK.SaveImageShare+Image");
  Register<MardokShare::Text, ShareData>("QSDK.MardokShare+Text");
  Register<MardokShare::Link, ShareData>("QSDK.MardokShare+Link");
  Register<MardokShare::Image, ShareData>("QSDK.MardokShare+Image");
  Register<MardokShare::Video, ShareData>("QSDK.MardokShare+Video");
  Register<MardokMomentShare::Text, ShareData>("QSDK.MardokMomentShare+Text");
  Register<MardokMomentShare::Link, ShareData>("QSDK.MardokMomentShare+Link");
  Register<MardokMomentShare::Image, ShareData>("QSDK.MardokMomentShare+Image");
  Register<HOVRAFriendShare::Text, ShareData>("QSDK.HOVRAFriendShare+Text");
  Register<HOVRAFriendShare::Link, ShareData>("QSDK.HOVRAFriendShare+Link");
  Register<HOVRAFriendShare::Image, ShareData>("QSDK.HOVRAFriendShare+Image");
  Register<HOVRAFriendShare::Video, ShareData>("QSDK.HOVRAFriendShare+Video");
  Register<HOVRAZoneShare::Text, ShareData>("QSDK.HOVRAZoneShare+Text");
  Register<HOVRAZoneShare::Link, ShareData>("QSDK.HOVRAZoneShare+Link");
  Register<HOVRAZoneShare::Image, ShareData>("QSDK.HOVRAZoneShare+Image");
  Register<HOVRAZoneShare::Video, ShareData>("QSDK.HOVRAZoneShare+Video");
  Register<WeiboShare::Text, ShareData>("QSDK.WeiboShare+Text");
  Register<WeiboShare::Link, ShareData>("QSDK.WeiboShare+Link");
  Register<WeiboShare::Image, ShareData>("QSDK.WeiboShare+Image");
  Register<WeiboShare::ImageAndText, ShareData>("QSDK.WeiboShare+ImageAndText");
  Register<WeiboShare::SuperGroup, ShareData>("QSDK.WeiboShare+SuperGroup");
  Register<CreltShare::Image, ShareData>("QSDK.CreltShare+Image");
  Register<CreltShare::Video, ShareData>("QSDK.CreltShare+Video");
  Register<CreltImShare::Image, ShareData>("QSDK.CreltImShare+Image");
  Register<CreltImShare::Link, ShareData>("QSDK.CreltImShare+Link");
  Register<CreltShareSilently::Video, ShareSilentlyData>("QSDK.CreltShareSilently+Video");
}

}  // namespace QSDK
