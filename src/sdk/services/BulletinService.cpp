/*
 * Queues each bulletin request on the main thread, parses the caller's extra-info text, passes the
 * request to the client layer and turns the reply into the service's own records before calling
 * back. Conversion runs from bulletin to item to image. Each level answers null for null input,
 * which lets the level above leave that entry out. The Reflect functions give fields and methods
 * their registered names, and RegisterBulletinTypes enters the types themselves.
 */
#include "sdk/services/BulletinService.h"

#include "engine/base/Json.h"
#include "sdk/bridge/Loom.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/ErrorCode.h"
#include "sdk/services/InnerTools.h"

namespace QSDK {

using engine::Ref;

namespace {

// The target record comes first and the source second, here and in kItem.
constexpr Conversion kImage = Converts<ImageItem, RXSDK::RXImageItem>();
// Missing images are left out of the list, which the conversion would fill with default ones.
constexpr Rename kItemRenames[] = {{"ImageList", ""}};
// With the image list left out here, ConvertGMBulletinItem has to fill it by hand.
constexpr Conversion kItem = Converts<BulletinItem, RXSDK::RXBulletinItem>(kItemRenames);

}  // namespace

void BulletinConfig::Reflect(engine::Class<BulletinConfig>& type) {
  type.Constructor<int32_t>()
      .Field("Language", &BulletinConfig::Language)
      .Field("Region", &BulletinConfig::Region)
      .Field("Scene", &BulletinConfig::Scene)
      .Field("ServerId", &BulletinConfig::ServerId)
      .Field("OpenId", &BulletinConfig::OpenId)
      .Field("ZoneId", &BulletinConfig::ZoneId)
      .Field("RoleId", &BulletinConfig::RoleId)
      .Field("ExtraInfo", &BulletinConfig::ExtraInfo);
}

void ImageItem::Reflect(engine::Class<ImageItem>& type) {
  type.Field("imageLink", &ImageItem::imageLink)
      .Field("imageJumpLink", &ImageItem::imageJumpLink)
      .Field("imageInfoJson", &ImageItem::imageInfoJson);
}

void BulletinItem::Reflect(engine::Class<BulletinItem>& type) {
  type.Field("BID", &BulletinItem::BID)
      .Field("Language", &BulletinItem::Language)
      .Field("Scene", &BulletinItem::Scene)
      .Field("Title", &BulletinItem::Title)
      .Field("Content", &BulletinItem::Content)
      .Field("TargetURL", &BulletinItem::TargetURL)
      .Field("Priority", &BulletinItem::Priority)
      .Field("ImageURL", &BulletinItem::ImageURL)
      .Field("Encoding", &BulletinItem::Encoding)
      .Field("ButtonText", &BulletinItem::ButtonText)
      .Field("StartTime", &BulletinItem::StartTime)
      .Field("ExpireTime", &BulletinItem::ExpireTime)
      .Field("Times", &BulletinItem::Times)
      .Field("Tab", &BulletinItem::Tab)
      .Field("ImageInfoJson", &BulletinItem::ImageInfoJson)
      .Field("ImageList", &BulletinItem::ImageList)
      .Field("TabLabel", &BulletinItem::TabLabel)
      .Field("BadgeSwitch", &BulletinItem::BadgeSwitch)
      .Field("Extra", &BulletinItem::Extra);
}

void BulletinInfo::Reflect(engine::Class<BulletinInfo>& type) {
  type.Field("BulletinItems", &BulletinInfo::BulletinItems)
      .Field("TotalPage", &BulletinInfo::TotalPage)
      .Field("CurrentPage", &BulletinInfo::CurrentPage)
      .Field("PageSize", &BulletinInfo::PageSize)
      .Field("Filters", &BulletinInfo::Filters);
}

// The method is listed on the interface alone; BulletinService declares no Reflect of its own and
// is registered with this type as its base.
void IBulletinService::Reflect(engine::Class<IBulletinService>& type) {
  type.Method("FetchBulletins", &IBulletinService::FetchBulletins);
}

void BulletinService::FetchBulletins(const Ref<BulletinConfig>& config, FetchBulletinsDelegate callback) {
  // Also from the main thread the work waits for the queue's next pass, so the answer never comes before this returns.
  SparlinkLib::Loom::QueueOnMainThread([config, callback] {
    // Stays a default value when the config has no ExtraInfo. A text that is present but empty
    // still goes to the parser.
    engine::Value extraInfo;
    if (config->ExtraInfo) {
      try {
        extraInfo = engine::ParseJson(*config->ExtraInfo);
      } catch (const std::exception&) {
        // A text that does not parse, such as a lone "{", ends the request here: the caller gets
        // BulletinInvalidJsonString with a null info, and the client layer is never asked.
        if (callback)
          callback(engine::New<Result>(ErrorCode::BulletinInvalidJsonString, "extraInfo invalid json string", ""),
                   nullptr);
        return;
      }
    }
    RXSDK::RXSDKMgr::instance().SDK->SdkGetBulletins(
        config->OpenId, config->Language, config->Region, config->Scene,
        [callback](const Ref<RXSDK::BulletinRet>& reply) {
          // The request goes out even without a callback; its reply is then dropped before
          // anything is converted.
          if (!callback) return;
          // A reply without a bulletin still delivers its result, paired with a null info, so a
          // callback has to check the second argument.
          callback(InnerTools::ConvertToResult(*reply), BulletinInnerTools::ConvertGMBulletin(reply->bulletin));
        },
        config->ServerId, config->ZoneId, config->RoleId, extraInfo);
  });
}

// An empty item list still gives an info, with the page numbers set and no items in it.
Ref<BulletinInfo> BulletinInnerTools::ConvertGMBulletin(const Ref<RXSDK::RXBulletin>& bulletin) {
  if (!bulletin) return nullptr;
  auto info = engine::New<BulletinInfo>();
  for (const Ref<RXSDK::RXBulletinItem>& item : bulletin->bulletinItems) {
    // Null items are skipped and the order of the others is kept: three items with a null second
    // one give two. The list can therefore be shorter than the one received.
    if (Ref<BulletinItem> converted = ConvertGMBulletinItem(item)) info->BulletinItems.push_back(std::move(converted));
  }
  info->TotalPage = bulletin->totalPage;
  info->CurrentPage = bulletin->currentPage;
  info->PageSize = bulletin->pageSize;
  // A null value leaves Filters at its default instead of storing the JSON text for null.
  if (!bulletin->filters.IsNull()) info->Filters = engine::WriteJson(bulletin->filters);
  return info;
}

Ref<BulletinItem> BulletinInnerTools::ConvertGMBulletinItem(const Ref<RXSDK::RXBulletinItem>& item) {
  if (!item) return nullptr;
  const Ref<BulletinItem> converted = QSDK::Convert<BulletinItem>(kItem, item);
  // The list is still empty at this point because kItem skips it. If kItem converted it as well,
  // these images would be added after the ones already there.
  for (const Ref<RXSDK::RXImageItem>& image : item->imageList) {
    if (Ref<ImageItem> convertedImage = ConvertGMImageItem(image)) converted->ImageList.push_back(convertedImage);
  }
  return converted;
}

Ref<ImageItem> BulletinInnerTools::ConvertGMImageItem(const Ref<RXSDK::RXImageItem>& image) {
  // Null is answered before Convert is reached, so a missing image is skipped by the caller and
  // does not become a default record.
  if (!image) return nullptr;
  return QSDK::Convert<ImageItem>(kImage, image);
}

void BulletinInnerTools::Reflect(engine::Class<BulletinInnerTools>& type) {
  type.Static("ConvertGMBulletin", &BulletinInnerTools::ConvertGMBulletin)
      .Static("ConvertGMBulletinItem", &BulletinInnerTools::ConvertGMBulletinItem)
      .Static("ConvertGMImageItem", &BulletinInnerTools::ConvertGMImageItem);
}

// IBulletinService is registered before BulletinService, which names it as its base.
void RegisterBulletinTypes() {
  using engine::Register;
  Register<BulletinConfig, engine::Record>("QSDK.BulletinConfig");
  Register<ImageItem, engine::Record>("QSDK.ImageItem");
  Register<BulletinItem, engine::Record>("QSDK.BulletinItem");
  Register<BulletinInfo, engine::Record>("QSDK.BulletinInfo");
  Register<IBulletinService, IService>("QSDK.IBulletinService").Interface();
  Register<BulletinService, IBulletinService>("QSDK.BulletinService");
  Register<BulletinInnerTools>("QSDK.BulletinInnerTools");
}

}  // namespace QSDK
