/*
 * Keeps message names and share codes in macro lists, so that one entry feeds several
 * declarations. A list takes a macro X and applies it to its pairs: here that yields the string
 * constants and enumerators, and in ModuleNames.cpp the reflected names. The list macros therefore
 * stay defined after this header, while the small helper macros are undefined once used.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/reflect/Class.h"

// The messages of the optional modules, and the share targets and share error codes, which travel as plain numbers.

// clang-format off
#define RX_PUSH_METHOD_NAME(X) \
  X(Init, "registerPush") \
  X(LocalPushRemoveIdentifier, "localPushRemoveIdentifier") \
  X(LocalPushRemoveAllIdentifier, "localPushRemoveAllIdentifier") \
  X(LocalPushTimingRepeatMonth, "localPushTimingRepeatMonth") \
  X(LocalPushTimingRepeatWeek, "localPushTimingRepeatWeek") \
  X(LocalPushTimingRepeatDay, "localPushTimingRepeatDay") \
  X(LocalPushTimingOnce, "localPushTimingOnce") \
  X(LocalPushCountdownRepeat, "localPushCountdownRepeat") \
  X(LocalPushCountdownOnce, "localPushCountdownOnce") \
  X(AreNotificationEnabled, "areNotificationEnabled") \
  X(EnableNotification, "enableNotification")

// The first item of a pair is the C++ and reflected name, the second the message text, and the two
// may differ: ShowPraiseView stands for "requestShowRatingView". Renaming the first breaks code
// that uses the constant; changing the second changes the message itself.
#define RX_RATING_METHOD_NAME(X) \
  X(Init, "registerRating") \
  X(SetRatingAppId, "requestSetRatingAppId") \
  X(ShowPraiseView, "requestShowRatingView") \
  X(CPUIFeedbackClick, "customViewFeedback") \
  X(CPUICancelClick, "customViewCancel") \
  X(CPUIGoodPraiseClick, "customViewPraise")

// The SDK's own rating panel reports its feedback button; or the game is to show a rating panel of its own.
#define RX_RATING_EVENT_NAME(X) \
  X(FeedbackClickEvent, "requestFeedbackBtnClickResult") \
  X(ShowCPUIEvent, "requestCPAPPRateUIShowEvent")

// Init occurs in several lists with different texts, here "registerDebugSdk". That works because
// each list is expanded inside a struct of its own.
#define RX_HELVARIN_METHOD_NAME(X) \
  X(Show, "showHelvarin") \
  X(Hide, "hideHelvarin") \
  X(Init, "registerDebugSdk")

// All lines but the last need the closing backslash, so an entry added at the end means adding one
// to the line before it. A // comment between entries would swallow the rest of the list, since
// lines are joined before comments are removed.
#define RX_UPGRADE_METHOD_NAME(X) \
  X(Init, "registerUpgrade") \
  X(CheckUpgrade, "checkUpgrade") \
  X(CheckUpgradeV2, "checkUpgradeV2") \
  X(StartCustomUpgrade, "startCustomUpgrade") \
  X(StartCustomUpgradeV2, "startCustomUpgradeV2") \
  X(CancelCustomUpgrade, "cancelCustomUpgrade") \
  X(QueryUpgradeInfoForOwnRule, "queryUpgradeInfoForOwnRule") \
  X(StartUpgradeForOwnRule, "startUpgradeForOwnRule") \
  X(StartUpgradeForOwnRuleV2, "startUpgradeForOwnRuleV2") \
  X(ContinueExecution, "continueExecution") \
  X(CancelExecution, "cancelExecution") \
  X(RestartApp, "restartApp") \
  X(OverwriteInstallApk, "overwriteInstallApk")

// The initialising entry is called SDKInit here, not Init as in the lists above.
#define RX_SDK_SHARE_METHOD_NAME(X) \
  X(SDKInit, "registerShare") \
  X(SDKNeedUsePanel, "requestNeedUsePanel") \
  X(SDKShareContent, "requestShareContent") \
  X(SDKShareContentBehind, "requestShareContentBehindWithStatus") \
  X(SDKShareSupportAutoRotate, "requestShareAutoRotate") \
  X(SDKShareSupportOrientation, "requestShareOrientation") \
  X(SDKShareBehindEnable, "requestShareBehindEnable")

// The three texts share the beginning "requestShareContent", so they can be told apart only by
// comparing them whole.
#define RX_SDK_SHARE_RESULT_NAME(X) \
  X(SDKShareContentResult, "requestShareContentResult") \
  X(SDKShareContentBehindResult, "requestShareContentBehindResult") \
  X(SDKShareContentBehindStatusResult, "requestShareContentBehindStatus")
// clang-format on

#define RX_NAME_CONSTANT(name, value) static constexpr std::string_view name = value;

namespace RXSDK {

// The constants are static constexpr and thus implicitly inline, so many source files can include
// this header without a separate definition. They view string literals, which live as long as the
// program.
struct PushMethodName {
  static void Reflect(engine::Class<PushMethodName>& type);
  // The first entry expands to static constexpr std::string_view Init = "registerPush"; with its
  // own semicolon, which is why none follows the list.
  RX_PUSH_METHOD_NAME(RX_NAME_CONSTANT)
};

struct RatingMethodName {
  static void Reflect(engine::Class<RatingMethodName>& type);
  RX_RATING_METHOD_NAME(RX_NAME_CONSTANT)
};

struct RatingEventName {
  static void Reflect(engine::Class<RatingEventName>& type);
  RX_RATING_EVENT_NAME(RX_NAME_CONSTANT)
};

struct HelvarinMethodName {
  static void Reflect(engine::Class<HelvarinMethodName>& type);
  RX_HELVARIN_METHOD_NAME(RX_NAME_CONSTANT)
};

// Holds requests only. The names of the upgrade events, such as "ownRuleUpgradeEvent", are
// constants of BaseUpgradeSDK.
struct UpgradeMethodName {
  static void Reflect(engine::Class<UpgradeMethodName>& type);
  RX_UPGRADE_METHOD_NAME(RX_NAME_CONSTANT)
};

struct SDKShareMethodName {
  static void Reflect(engine::Class<SDKShareMethodName>& type);
  RX_SDK_SHARE_METHOD_NAME(RX_NAME_CONSTANT)
};

// Kept apart from SDKShareMethodName: these name results to listen for, not requests to send. A
// listener stays until another of the same name replaces it, so distinct texts let the results
// have listeners side by side.
struct SDKShareResultName {
  static void Reflect(engine::Class<SDKShareResultName>& type);
  RX_SDK_SHARE_RESULT_NAME(RX_NAME_CONSTANT)
};

#undef RX_NAME_CONSTANT

// clang-format off
#define RX_SHARE_SOURCES(X) \
  X(RXUGShareSourceNone, 0) X(RXUGShareSourceHOVRAZone, 1) X(RXUGShareSourceHOVRAFriend, 2) \
  X(RXUGShareSourceMardokFriend, 3) X(RXUGShareSourceMardokTimeLine, 4) X(RXUGShareSourceWeibo, 5) \
  X(RXUGShareSourceCrelt, 6) X(RXUGShareSourceFacebook, 7) X(RXUGShareSourceMessenger, 8) \
  X(RXUGShareSourceInstagram, 9) X(RXUGShareSourceWhatsApp, 10) X(RXUGShareSourceLine, 11) \
  X(RXUGShareSourceKakao, 12) X(RXUGShareSourceZarnet, 13) X(RXUGShareSourceTwitter, 14) \
  X(RXUGShareSourceSystem, 15) X(RXUGShareSourceCreltIM, 16) X(RXUGShareSourceVK, 17) \
  X(RXUGShareSourceImageShare, 18) X(RXUGShareSourceWeiboSuperGroup, 19)

// Codes run from 1001 to 1043 without a gap, with -1 standing apart. No entry has the value 0, so
// a value-initialised RXShareErrorType matches none of the names.
#define RX_SHARE_ERRORS(X) \
  X(RXShareErrorTypeNotSupportApp, -1) X(RXShareErrorTypeAppNotInstalled, 1001) \
  X(RXShareErrorTypeAppNotSupportAPI, 1002) X(RXShareErrorTypeAppNotSupportShareType, 1003) \
  X(RXShareErrorTypeInvalidContent, 1004) X(RXShareErrorTypeNoTitle, 1005) X(RXShareErrorTypeNoWebPageURL, 1006) \
  X(RXShareErrorTypeNoImage, 1007) X(RXShareErrorTypeNoVideo, 1008) X(RXShareErrorTypeUserCancel, 1009) \
  X(RXShareErrorTypeNoValidItemInPanel, 1010) X(RXShareErrorTypeExceedMaxVideoSize, 1011) \
  X(RXShareErrorTypeExceedMaxImageSize, 1012) X(RXShareErrorTypeExceedMaxTitleSize, 1013) \
  X(RXShareErrorTypeExceedMaxDescSize, 1014) X(RXShareErrorTypeExceedMaxWebPageURLSize, 1015) \
  X(RXShareErrorTypeExceedMaxFileSize, 1016) X(RXShareErrorTypeOther, 1017) X(RXShareErrorTypeDataNull, 1018) \
  X(RXShareErrorTypeContextNull, 1019) X(RXShareErrorTypeIconNull, 1020) X(RXShareErrorTypeImageError, 1021) \
  X(RXShareErrorTypeImageNull, 1022) X(RXShareErrorTypeFilePathNull, 1023) X(RXShareErrorTypeFileNameNull, 1024) \
  X(RXShareErrorTypeNotSupportH5, 1025) X(RXShareErrorTypeNotSupporttwTW, 1026) \
  X(RXShareErrorTypeNotSupportText, 1027) X(RXShareErrorTypeNotSupportImage, 1028) \
  X(RXShareErrorTypeNotSupportVideo, 1029) X(RXShareErrorTypeNotSupportFile, 1030) \
  X(RXShareErrorTypeLocalImagePathError, 1031) X(RXShareErrorTypeNotSupportImageUrl, 1032) \
  X(RXShareErrorTypeNotSupportAppVersion, 1033) X(RXShareErrorTypeNotAppInit, 1034) \
  X(RXShareErrorTypeImageFetchFailed, 1035) X(RXShareErrorTypeVideoTitleEmpty, 1036) \
  X(RXShareErrorTypeTargetUrlEmpty, 1037) X(RXShareErrorTypeVideoFetchFailed, 1038) \
  X(RXShareErrorTypeBehindAuthError, 1039) X(RXShareErrorTypeBehindCreateVideo, 1040) \
  X(RXShareErrorTypeBehindUploadVideo, 1041) X(RXShareErrorTypeNotFelmoraChannel, 1042) \
  X(RXShareErrorTypeNotQuimboLogin, 1043)
// clang-format on

#define RX_ENUMERATOR(name, value) name = value,
// Values are written out in the list, so reordering entries does not renumber them. The fixed
// int32_t base lets a number outside the list, say 20, be cast to the type without undefined
// behaviour; a switch over it still needs a default.
enum class RXUGShareSource : int32_t { RX_SHARE_SOURCES(RX_ENUMERATOR) };
enum class RXShareErrorType : int32_t { RX_SHARE_ERRORS(RX_ENUMERATOR) };
#undef RX_ENUMERATOR

/// Registers the name lists and the two enumerations.
void RegisterModuleNames();

}  // namespace RXSDK
