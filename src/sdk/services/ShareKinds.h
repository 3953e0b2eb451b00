#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Class.h"
#include "sdk/services/ShareData.h"

// The share kinds: one record class per (target, kind), whose constructor fills the fields of that kind and fixes
// its type and source. Each is a row, ShareKind<base, type, source, parts...>, whose parts are its constructor's
// arguments in order. A path-or-URL part goes to the URL field when it holds a web address (ShareData::IsUrl), else
// to the path field.

namespace QSDK {

/// What one constructor argument of a share kind fills.
enum class SharePart {
  Title,
  Description,
  WebPageUrl,
  ImagePath,
  ImageUrl,
  ImagePathOrUrl,
  ImageCode,
  VideoPath,
  VideoUrl,
  VideoPathOrUrl,
  CreltHashtag,
  CreltExtraJson,
  WeiboSgName,
  WeiboSecName,
  WeiboExtParam,
  UseCreltAnchor,
};

namespace detail {

/// The argument's type: a text that may be none; a path-or-URL, which must be given; the anchor flag.
template <SharePart P>
struct PartValue {
  using type = std::optional<std::string>;
};
template <>
struct PartValue<SharePart::ImagePathOrUrl> {
  using type = std::string;
};
template <>
struct PartValue<SharePart::VideoPathOrUrl> {
  using type = std::string;
};
template <>
struct PartValue<SharePart::UseCreltAnchor> {
  using type = bool;
};

void Place(ShareData& data, SharePart part, const std::optional<std::string>& text);
void Place(ShareSilentlyData& data, SharePart part, bool flag);

}  // namespace detail

template <class Base, ShareType Type, ShareSource Source, SharePart... Parts>
class ShareKind final : public Base {
 public:
  static void Reflect(engine::Class<ShareKind>& type) {
    type.template Constructor<typename detail::PartValue<Parts>::type...>();
  }

  explicit ShareKind(const typename detail::PartValue<Parts>::type&... arguments) {
    this->ShareType = Type;
    this->ShareSource = Source;
    (detail::Place(*this, Parts, arguments), ...);
  }
};

namespace kinds {

using P = SharePart;
using T = ShareType;
using S = ShareSource;

template <T Type, S Source, P... Parts>
using Kind = ShareKind<ShareData, Type, Source, Parts...>;

// The four kinds that the social apps' friend chats and feeds share.
template <S Source>
struct SocialShare {
  using Text = Kind<T::Text, Source, P::Title>;
  using Link = Kind<T::Link, Source, P::Title, P::Description, P::WebPageUrl, P::ImagePathOrUrl>;
  using Image = Kind<T::Image, Source, P::ImagePathOrUrl, P::ImageCode>;
  using Video = Kind<T::Video, Source, P::VideoPathOrUrl>;
};

}  // namespace kinds

/// The publisher's share panel, where the user picks the target.
struct PanelShare {
  using Text = kinds::Kind<ShareType::Text, ShareSource::Panel, SharePart::Title>;
  using Link = kinds::Kind<ShareType::Link, ShareSource::Panel, SharePart::Title, SharePart::Description,
                           SharePart::WebPageUrl, SharePart::ImagePath, SharePart::ImageUrl>;
  using Image = kinds::Kind<ShareType::Image, ShareSource::Panel, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
  using Video =
      kinds::Kind<ShareType::Video, ShareSource::Panel, SharePart::Title, SharePart::Description, SharePart::ImagePath,
                  SharePart::VideoPath, SharePart::VideoUrl, SharePart::CreltHashtag, SharePart::CreltExtraJson>;
  using ImageAndText = kinds::Kind<ShareType::ImageAndText, ShareSource::Panel, SharePart::ImagePathOrUrl,
                                   SharePart::Title, SharePart::ImageCode>;
  using SuperGroup =
      kinds::Kind<ShareType::SuperGroup, ShareSource::Panel, SharePart::Title, SharePart::ImagePathOrUrl,
                  SharePart::WeiboSgName, SharePart::WeiboSecName, SharePart::WeiboExtParam, SharePart::ImageCode>;
};

/// The system's share sheet.
struct SystemShare {
  using Text = kinds::Kind<ShareType::Text, ShareSource::System, SharePart::Title>;
  using Link = kinds::Kind<ShareType::Link, ShareSource::System, SharePart::Title, SharePart::Description,
                           SharePart::WebPageUrl, SharePart::ImagePath, SharePart::ImageUrl>;
  using Image = kinds::Kind<ShareType::Image, ShareSource::System, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
  using Video = kinds::Kind<ShareType::Video, ShareSource::System, SharePart::VideoPath, SharePart::VideoUrl,
                            SharePart::CreltHashtag, SharePart::CreltExtraJson>;
};

/// The photo album.
struct SaveImageShare {
  using Image = kinds::Kind<ShareType::Image, ShareSource::SaveImage, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
};

struct MardokShare : kinds::SocialShare<ShareSource::Mardok> {};
struct HOVRAFriendShare : kinds::SocialShare<ShareSource::HOVRAFriend> {};
struct HOVRAZoneShare : kinds::SocialShare<ShareSource::HOVRAZone> {};

/// Mardok's moments feed: a link there has no description, and there are no videos.
struct MardokMomentShare {
  using Text = kinds::Kind<ShareType::Text, ShareSource::MardokMoment, SharePart::Title>;
  using Link = kinds::Kind<ShareType::Link, ShareSource::MardokMoment, SharePart::Title, SharePart::WebPageUrl,
                           SharePart::ImagePathOrUrl>;
  using Image =
      kinds::Kind<ShareType::Image, ShareSource::MardokMoment, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
};

/// Weibo; a super-group post goes to the super group rather than the feed.
struct WeiboShare {
  using Text = kinds::Kind<ShareType::Text, ShareSource::Weibo, SharePart::Title>;
  using Link = kinds::Kind<ShareType::Link, ShareSource::Weibo, SharePart::Title, SharePart::Description,
                           SharePart::WebPageUrl, SharePart::ImagePathOrUrl>;
  using Image = kinds::Kind<ShareType::Image, ShareSource::Weibo, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
  using ImageAndText = kinds::Kind<ShareType::ImageAndText, ShareSource::Weibo, SharePart::ImagePathOrUrl,
                                   SharePart::Title, SharePart::ImageCode>;
  using SuperGroup =
      kinds::Kind<ShareType::SuperGroup, ShareSource::WeiboSg, SharePart::Title, SharePart::ImagePathOrUrl,
                  SharePart::WeiboSgName, SharePart::WeiboSecName, SharePart::WeiboExtParam, SharePart::ImageCode>;
};

/// The short-video app's public posts.
struct CreltShare {
  using Image = kinds::Kind<ShareType::Image, ShareSource::Crelt, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
  using Video = kinds::Kind<ShareType::Video, ShareSource::Crelt, SharePart::VideoPathOrUrl, SharePart::CreltHashtag,
                            SharePart::CreltExtraJson>;
};

/// The short-video app's private messages; a link's image is always an address.
struct CreltImShare {
  using Image = kinds::Kind<ShareType::Image, ShareSource::CreltIm, SharePart::ImagePathOrUrl, SharePart::ImageCode>;
  using Link = kinds::Kind<ShareType::Link, ShareSource::CreltIm, SharePart::Title, SharePart::Description,
                           SharePart::WebPageUrl, SharePart::ImageUrl>;
};

/// A post to the short-video app without its screens (ShareService::ShareSilently).
struct CreltShareSilently {
  using Video =
      ShareKind<ShareSilentlyData, ShareType::Video, ShareSource::Crelt, SharePart::Title, SharePart::VideoPathOrUrl,
                SharePart::CreltHashtag, SharePart::UseCreltAnchor, SharePart::CreltExtraJson>;
};

/// Registers the share records and every kind, as "QSDK.MardokShare+Image" and so on.
void RegisterShareKinds();

}  // namespace QSDK
