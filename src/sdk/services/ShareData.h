#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"

namespace QSDK {

/// What is shared.
enum class ShareType : int32_t { Text = 1, Link = 2, Image = 3, Video = 4, ImageAndText = 5, SuperGroup = 6 };

// Where a share goes, X(name, value); `Panel` lets the user choose.
#define QSDK_SHARE_SOURCES(X) \
  X(Panel, 0)                 \
  X(HOVRAFriend, 1)           \
  X(HOVRAZone, 2)             \
  X(Mardok, 3)                \
  X(MardokMoment, 4)          \
  X(Crelt, 5)                 \
  X(CreltIm, 6)               \
  X(Weibo, 7)                 \
  X(SaveImage, 17)            \
  X(System, 18)               \
  X(WeiboSg, 19)

enum class ShareSource : int32_t {
#define QSDK_SHARE_SOURCE(name, value) name = value,
  QSDK_SHARE_SOURCES(QSDK_SHARE_SOURCE)
#undef QSDK_SHARE_SOURCE
};

/// The enumerator's name; its number when it has none.
std::string NameOf(ShareSource source);

/// What one share sends. The share kinds (ShareKinds.h) fill it for each target; a field that a kind leaves out is
/// none.
class ShareData : public engine::Record {
 public:
  static void Reflect(engine::Class<ShareData>& type);

  /// Whether the text holds a web address anywhere in it ("http://" or "https://"), not only at its start.
  static bool IsUrl(std::string_view text);

  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::optional<std::string> WebPageUrl;
  std::optional<std::string> ImagePath;
  std::optional<std::string> ImageUrl;
  std::optional<std::string> ImageCode;
  std::optional<std::string> VideoPath;
  std::optional<std::string> VideoUrl;
  std::optional<std::string> CreltHashtag;
  std::optional<std::string> CreltExtraJson;
  std::optional<std::string> WeiboSgName;
  std::optional<std::string> WeiboSecName;
  std::optional<std::string> WeiboExtParam;
  /// A record that no kind made has neither a type nor a source, and sharing it fails.
  QSDK::ShareType ShareType{};
  QSDK::ShareSource ShareSource{};
};

/// A share to the short-video app without its screens.
class ShareSilentlyData : public ShareData {
 public:
  static void Reflect(engine::Class<ShareSilentlyData>& type);

  bool UseCreltAnchor = false;
};

}  // namespace QSDK
