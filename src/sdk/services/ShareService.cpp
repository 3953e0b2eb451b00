#include "sdk/services/ShareService.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/reflect/Convert.h"
#include "sdk/client/GLog.h"
#include "sdk/services/InnerTools.h"
#include "sdk/services/ShareKinds.h"

namespace QSDK {

using engine::Ref;
using RXSDK::GLog;

namespace {

template <class K, class M>
int32_t Lookup(const M& table, K key, std::string_view what) {
  const auto found = table.find(key);
  if (found == table.end()) throw engine::Error(fmt::format("no client {} for {}", what, static_cast<int32_t>(key)));
  return found->second;
}

std::string Described(const ShareData& data) {
  return engine::WriteJson(engine::ToTree(Ref<engine::Object>(const_cast<ShareData*>(&data))));
}

}  // namespace

void IShareService::Reflect(engine::Class<IShareService>& type) {
  type.Property("ShareSilentlyEnabled", &IShareService::ShareSilentlyEnabled)
      .Method("Share", &IShareService::Share)
      .Method("ShareSilently", &IShareService::ShareSilently);
}

ShareService::ShareService()
    : _sdk(RXSDK::RXShareMgr::instance().sSDK()),
      _shareTypeDictionary{{ShareType::Text, 0},  {ShareType::Link, 3},         {ShareType::Image, 1},
                           {ShareType::Video, 4}, {ShareType::ImageAndText, 5}, {ShareType::SuperGroup, 6}},
      _shareSourceDictionary{{ShareSource::Panel, 0},    {ShareSource::HOVRAFriend, 2},  {ShareSource::HOVRAZone, 1},
                             {ShareSource::Mardok, 3},   {ShareSource::MardokMoment, 4}, {ShareSource::Crelt, 6},
                             {ShareSource::CreltIm, 16}, {ShareSource::Weibo, 5},        {ShareSource::SaveImage, 18},
                             {ShareSource::System, 15},  {ShareSource::WeiboSg, 19}},
      _returnSourceDictionary{{"HOVRA", ShareSource::HOVRAFriend}, {"HOVRAZONE", ShareSource::HOVRAZone},
                              {"MARDOK", ShareSource::Mardok},     {"MARDOK_TIMELINE", ShareSource::MardokMoment},
                              {"QUIMBO", ShareSource::Crelt},      {"QUIMBO_IM", ShareSource::CreltIm},
                              {"WEIBO", ShareSource::Weibo},       {"IMAGE_SHARE", ShareSource::SaveImage},
                              {"SYSTEM", ShareSource::System}} {}

bool ShareService::ShareSilentlyEnabled() {
  const bool enabled = _sdk->SdkShareBehindEnable();
  GLog::LogInfoFormat("ShareSilentlyEnabled:{0}", {enabled ? "True" : "False"});
  return enabled;
}

void ShareService::Share(const Ref<ShareData>& data, ShareDelegate callback) {
  _shareCallback = std::move(callback);
  _sdk->SdkSetNeedUsePanel(data->ShareSource == ShareSource::Panel);
  GLog::LogInfoFormat("Share ,ShareData:{0}", {Described(*data)});
  const RXSDK::Text& thumbnail = data->ImageUrl && !data->ImageUrl->empty() ? data->ImageUrl : data->ImagePath;
  const int32_t contentType = Lookup(_shareTypeDictionary, data->ShareType, "content type");
  const int32_t shareSource = Lookup(_shareSourceDictionary, data->ShareSource, "share source");
  _sdk->SdkShareContent(data->Title, data->Description, data->ImagePath, thumbnail, data->ImageUrl, data->WebPageUrl,
                        data->VideoUrl, data->VideoPath, contentType, shareSource,
                        {this, &ShareService::HandleShareCallback}, std::nullopt, data->CreltHashtag,
                        data->CreltExtraJson, data->WeiboSgName, data->WeiboSecName, data->WeiboExtParam,
                        data->ImageCode);
}

void ShareService::ShareSilently(const Ref<ShareSilentlyData>& data, ShareDelegate callback) {
  _shareCallback = std::move(callback);
  GLog::LogInfoFormat("ShareSilently ,ShareData:{0}", {Described(*data)});
  _sdk->SdkShareContentBehind(data->VideoUrl, data->VideoPath, {this, &ShareService::HandleShareCallback}, data->Title,
                              data->CreltHashtag, data->CreltExtraJson, data->UseCreltAnchor);
}

void ShareService::HandleShareCallback(const Ref<RXSDK::RXShareResult>& result) {
  if (!_shareCallback) {
    GLog::LogWarning("ShareCallback is null");
    return;
  }
  try {
    const Ref<Result> converted = ShareInnerTools::ConvertShareError(*result);
    const auto found = _returnSourceDictionary.find(result->channel);
    const ShareSource channel = found == _returnSourceDictionary.end() ? ShareSource::Panel : found->second;
    GLog::LogInfoFormat("Perform ShareCallback, channel:{0}, Result===={1}", {NameOf(channel), converted->ToString()});
    _shareCallback(converted, channel);
  } catch (const std::exception& error) {
    GLog::LogException(error);
  }
}

Ref<Result> ShareInnerTools::ConvertShareError(const RXSDK::RXShareResult& result) {
  return engine::New<Result>(result.code, result.extraErrorCode, 0, result.message, result.extraErrorMessage,
                             result.additionalInfo);
}

void ShareInnerTools::Reflect(engine::Class<ShareInnerTools>& type) {
  type.Static("ConvertShareError", &ShareInnerTools::ConvertShareError);
}

void RegisterShareTypes() {
  using engine::Register;
  RegisterShareKinds();
  Register<IShareService, IService>("QSDK.IShareService").Interface();
  Register<ShareService, IShareService>("QSDK.ShareService");
  Register<ShareInnerTools>("QSDK.ShareInnerTools");
}

}  // namespace QSDK
