/*
 * Gives each kind of SDK reply a typed shape: a shared base with the outcome code and messages,
 * derived results that add their own payload, and plain records that the payloads point to through
 * Ref. RegisterRecordTypes supplies the field lists, so it has to run before the registry can fill
 * a record. A member added here but not registered stays at its default when a reply is read. Some
 * replies need a step of their own: RealNameResultRet::Normalise adjusts the reply first, and
 * LocationResult::FromReply wraps a place. Users of a result test IsSuccess before reading the
 * payload, as payload defaults look like ordinary values.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

// The records that the Android side's replies become, and the plain records nested in them. Each record's field list
// is its registration in Records.cpp: the wire key and the member, in order, base fields first. The registry reads
// replies into them (SdkUtil::ToObject), writes them back to JSON and shows them to scripts.

namespace RXSDK {

using engine::Ref;
using engine::Value;

// The numbers have gaps: 12 and 18 are unused, and 19 is followed by 100. They therefore can't
// serve as array indexes or be looped over. The fixed int32_t base lets a number with no
// enumerator be held without undefined behaviour, so a switch over this type needs a default
// branch.
enum class RXUserType : int32_t {
  RXUserTypeNone = 0,
  RXUserTypeGuest = 1,
  RXUserTypePhone = 2,
  RXUserTypeFM = 3,
  RXUserTypeCrelt = 4,
  RXUserTypeGoogle = 5,
  RXUserTypeFacebook = 6,
  RXUserTypeTwitter = 7,
  RXUserTypeLine = 8,
  RXUserTypeKakaoTalk = 9,
  RXUserTypeVK = 10,
  RXUsertypeApple = 11,
  RXUserTypeDemvale = 13,
  RXUsertypePlovo = 14,
  RXUserTypeZarnet = 15,
  RXUsertypeTapTap = 16,
  RXUsertypeEmail = 17,
  RXUserTypeGooglePlay = 19,
  RXUsertypePassword = 100,
};

// NameOf turns a level into text: 1 gives "RealNameAuthLevelLow", while 7, which has no
// enumerator, gives "7".
enum class RealNameAuthLevel : int32_t {
  RealNameAuthLevelDefault = 0,
  RealNameAuthLevelLow = 1,
  RealNameAuthLevelMedium = 2,
  RealNameAuthLevelHigh = 3,
};

// No enumerator is 0, so a zeroed variable of this type holds neither status. A record with such a
// member has to name its starting value.
enum class RXShareBehindStatus : int32_t { BeforeQuimboAuthRenew = 1001, BeforeFormalShare = 1002 };

// The value 2 is not used, so the numbers don't run on from image to web page.
enum class RXShareContentType : int32_t {
  RXShareContentTypeText = 0,
  RXShareContentTypeImage = 1,
  RXShareContentTypeWebPage = 3,
  RXShareContentTypeVideo = 4,
  RXShareContentTypeImageAndText = 5,
  RXShareContentTypeSuperGroup = 6,
};

// The numbers are not a scale of severity. A test such as level >= RXDevLogLevelError also lets
// through RXDevLogLevelProcessInfo, because 4 is greater than 1.
enum class RXDevLogLevel : int32_t {
  RXDevLogLevelWarn = 0,
  RXDevLogLevelError = 1,
  RXDevLogLevelException = 2,
  RXDevLogLevelAssert = 3,
  RXDevLogLevelProcessInfo = 4,
};

enum class PhoneOptType : int32_t { None = 0, LoginOrBind = 1, Unbind = 2 };

/// A text that tells none from empty: none is JSON null on the wire and nil in Lua.
using Text = std::optional<std::string>;
/// A list of texts that tells none from empty.
using TextList = std::optional<std::vector<std::string>>;

/// The enumerator's name; its number when it has none.
std::string NameOf(RealNameAuthLevel level);

/// A flag as the Android side may send it: a whole number is true when not 0, and anything else, as text, when it
/// reads "true" in any letter case with white space around it.
bool ReplyFlag(const Value& value);

/// The base of every reply record: 0 is success, anything else the Android side's or the bridge's code.
class CallbackResult : public engine::Record {
 public:
  // Leaves code at 0, so a result built this way already answers true to IsSuccess before a reply
  // has been read into it. All three texts start as none.
  CallbackResult() = default;
  // The texts are taken by value and moved in, so a caller that passes temporaries pays for no
  // extra copy. Leaving out additionalInfo stores a text, whereas the default constructor leaves
  // it none, and the two differ on the wire.
  CallbackResult(int32_t code, Text message, int32_t extraErrorCode, Text extraErrorMessage, Text additionalInfo = "")
      : code(code),
        message(std::move(message)),
        extraErrorCode(extraErrorCode),
        extraErrorMessage(std::move(extraErrorMessage)),
        additionalInfo(std::move(additionalInfo)) {}

  // Looks at code alone. With code 0 and extraErrorCode 5 the answer is still true, so the extra
  // pair has to be checked separately where it matters.
  bool IsSuccess() const { return code == 0; }
  // Virtual, so a result held as a CallbackResult still prints through its derived version; a
  // derived type without an override uses this one. Overrides can build their text with Braced:
  // code 0, message "ok" and the entry age with "18" give "{code=0, message='ok', age='18'}".
  virtual std::string ToString() const;

  int32_t code = 0;
  Text message;
  int32_t extraErrorCode = 0;
  Text extraErrorMessage;
  Text additionalInfo;

 protected:
  /// "{code=.., message='..'" with ", label='value'" per entry, and "}".
  std::string Braced(std::initializer_list<std::pair<std::string_view, Text>> entries) const;
};

// Plain records nested in replies.

class RXConnectInfo : public engine::Record {
 public:
  int64_t puid = 0;
  RXUserType user_type = RXUserType::RXUserTypeNone;
  Text nickname;
  Text avatar_url;
};

class RXUserInfo : public engine::Record {
 public:
  // Kept apart from isGuest, and nothing in this record holds the two in step, so code that sets
  // one by hand must set the other too.
  RXUserType userType = RXUserType::RXUserTypeNone;
  bool isGuest = false;
  Text userId;
  Text channel;
  Text channelId;
  // A plain vector has no none state, unlike TextList, so an empty list doesn't tell whether the
  // reply left the key out.
  std::vector<Ref<RXConnectInfo>> connectInfos;
  Text conflictUserId;
  Text loginTime;
  Text accountCode;
  bool cancelLogoff = false;
};

/// The login record of a synchronous question; it has no code.
class LoginResultFullRet : public engine::Record {
 public:
  Text token;
  Text sdkOpenId;
  // Nothing in this record creates the user, and there is no IsSuccess to ask, so test this
  // reference before following it.
  Ref<RXUserInfo> userInfo;
};

class RXImageItem : public engine::Record {
 public:
  Text imageLink;
  Text imageJumpLink;
  Text imageInfoJson;
};

// Numbers and flags here have no none state. A priority or expireTime of 0 may have been sent or
// may be the default, whereas the texts can show that nothing was given.
class RXBulletinItem : public engine::Record {
 public:
  Text bID;
  Text language;
  int32_t scene = 0;
  Text title;
  Text content;
  Text targetURL;
  int32_t priority = 0;
  Text imageURL;
  Text encoding;
  Text buttonText;
  int64_t startTime = 0;
  int64_t expireTime = 0;
  int32_t frequency = 0;
  int32_t times = 0;
  Text tab;
  Text imageInfoJson;
  std::vector<Ref<RXImageItem>> imageList;
  Text tabLabel;
  bool badgeSwitch = false;
  Text extra;
};

class RXBulletin : public engine::Record {
 public:
  std::vector<Ref<RXBulletinItem>> bulletinItems;
  int32_t totalPage = 0;
  int32_t currentPage = 0;
  int32_t pageSize = 0;
  // Left as an untyped Value because no record describes its shape, so check what kind it holds
  // before reading from it.
  Value filters;
};

class RXProductActivity : public engine::Record {
 public:
  int64_t activityId = 0;
  Text activityType;
  Text giftType;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int32_t version = 0;
  bool active = false;
  int32_t coinNumber = 0;
  Text itemId;
  int32_t itemNumber = 0;
  Text desc;
};

class RXProductModel : public engine::Record {
 public:
  Text appid;
  Text productId;
  Text productName;
  // A whole number with no currency of its own; read it together with currencyType.
  int64_t price = 0;
  Text priceDesc;
  Text currencyType;
  int32_t status = 0;
  int64_t createTime = 0;
  int64_t updateTime = 0;
  int32_t goodsType = 0;
  Text extra;
  std::vector<Ref<RXProductActivity>> activities;
  // Text held beside the parsed activities. Changing that list does not change this string, so the
  // two can drift apart if a record is edited.
  Text activityJSONStringForCreateOrder;
};

class RXProductAccumulationDetail : public engine::Record {
 public:
  int32_t coinNumber = 0;
  Text itemId;
  int32_t itemNumber = 0;
  int32_t levelNumber = 0;
};

class RXProductAccumulation : public engine::Record {
 public:
  int64_t currentSum = 0;
  int32_t version = 0;
  Text giftType;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int64_t accId = 0;
  std::vector<Ref<RXProductAccumulationDetail>> details;
  Text desc;
};

class RXRequestProductsModel : public engine::Record {
 public:
  std::vector<Ref<RXProductModel>> products;
  std::vector<Ref<RXProductAccumulation>> accumulations;
};

/// A place, with a code of its own.
class RXLocationModel : public engine::Record {
 public:
  // Not an override: this record doesn't derive from CallbackResult, and its outcome fields are
  // its own.
  std::string ToString() const;

  // The texts of a place are plain strings, so an empty one stands for both empty and not given.
  std::string country;
  std::string countryAsci;
  std::string countryCode;
  std::string administrativeArea;
  std::string administrativeAreaAsci;
  std::string city;
  std::string cityAsci;
  std::string district;
  std::string districtAsci;
  // Latitude 0 with longitude 0 is a real point on the globe, so the coordinates alone can't show
  // whether a place was found.
  double latitude = 0;
  double longitude = 0;
  int64_t countryGeoNameId = 0;
  int64_t administrativeAreaGeoNameId = 0;
  int64_t cityGeoNameId = 0;
  int64_t districtGeoNameId = 0;
  bool isDisputed = false;
  // LocationResult takes this and message as its own outcome. The default 0 is the value that
  // CallbackResult::IsSuccess counts as success.
  int32_t code = 0;
  std::string message;
};

class RXServerTagModel : public engine::Record {
 public:
  Text tagName;
  int32_t tagValue = 0;
};

class RXServerModel : public engine::Record {
 public:
  int32_t serverId = 0;
  Text serverName;
  int32_t serverType = 0;
  Text serverEntry;
  int32_t opStatus = 0;
  // The only server number that RXRoleModel also carries, so a role is matched to its server by
  // this field and not by serverId.
  int32_t realServerId = 0;
  bool isMerged = false;
  int32_t onlineLoad = 0;
  Text extraInfo;
  std::vector<Ref<RXServerTagModel>> tags;
  int32_t openTimestamp = 0;
  // A std::map holds one value per key and iterates in key order, so the order in which pairs were
  // sent is not kept.
  std::map<std::string, std::string> extraKV;
  Text pingAddr;
  int32_t time = 0;
};

class RXZoneModel : public engine::Record {
 public:
  Text zoneName;
  int32_t zoneId = 0;
  Text channelId;
  Text extraInfo;
  std::map<std::string, std::string> extraKV;
  std::vector<Ref<RXServerModel>> servers;
};

class RXRoleModel : public engine::Record {
 public:
  Text roleId;
  Text roleName;
  Text roleLevel;
  int32_t realServerId = 0;
  Text serverName;
  int64_t loginTime = 0;
  Text avatarUrl;
  Text job;
  Text extra;
};

class RXServerAndRoleModel : public engine::Record {
 public:
  std::vector<Ref<RXZoneModel>> zones;
  std::vector<Ref<RXRoleModel>> roles;
};

class FileInfoWrapper : public engine::Record {
 public:
  Text md5;
  Text crc32;
  Text downloadUrl;
  std::vector<std::string> backupDownloadUrl;
  // 64 bits wide, so a file over 2147483647 bytes still fits.
  int64_t fileLength = 0;
};

// Describes two packages: the base that the patch starts from and the new one it leads to. A patch
// fits just the base it was made from, so the base fields are what to compare with the installed
// package.
class PatchInfoWrapper : public engine::Record {
 public:
  int32_t patchType = 0;
  Ref<FileInfoWrapper> fileInfoWrapper;
  Text packageName;
  int32_t baseApkVersionCode = 0;
  Text baseApkVersionName;
  Text baseApkIdentity;
  int32_t newApkVersionCode = 0;
  Text newApkVersionName;
  Text newApkIdentity;
};

class ApkInfoWrapper : public engine::Record {
 public:
  Ref<FileInfoWrapper> fileInfoWrapper;
  Text packageName;
  int32_t versionCode = 0;
  Text versionName;
  Text apkIdentity;
};

// Has room for both a patch and a whole package, and nothing in the type makes them exclude each
// other. Test each reference before use.
class UpgradeInfoWrapper : public engine::Record {
 public:
  Ref<PatchInfoWrapper> patchInfoWrapper;
  Ref<ApkInfoWrapper> apkInfoWrapper;
  int32_t upgradeType = 0;
  int32_t effectiveMode = 0;
  Text customRule;
  bool showPreDownloadNotifyDialog = false;
  bool needUploadEntryInfo = false;
};

// Records derived from CallbackResult.

class LoginResultRet : public CallbackResult {
 public:
  Text token;
  Ref<RXUserInfo> userInfo;
};

class ResetGuestResult : public CallbackResult {
 public:
  bool needLogout = false;
};

class BindLoginResultRet : public CallbackResult {
 public:
  Text token;
  Ref<RXUserInfo> userInfo;
  int32_t bindType = 0;
  int32_t bindStatus = 0;
};

// Carries the same payload as LoginResultFullRet, but with an outcome code. LoginResultRet differs
// from both in having no sdkOpenId.
class LoginWithPoorNetworkResultRet : public CallbackResult {
 public:
  Text token;
  Text sdkOpenId;
  Ref<RXUserInfo> userInfo;
};

class HasOpenFriendChainPermissionResultRet : public CallbackResult {
 public:
  // Starts false, so after a failed call it reads the same as a real refusal. Check IsSuccess
  // first.
  bool havePermission = false;
};

class FriendChainSDKResultRet : public CallbackResult {
 public:
  std::string ToString() const override;
  Value jsonObj;
};

class RealNameAuthRet : public CallbackResult {
 public:
  std::string ToString() const override;
  RealNameAuthLevel authLevel = RealNameAuthLevel::RealNameAuthLevelDefault;
  // 0 is also the starting value, so it can't be taken as a known age.
  int32_t age = 0;
  Text anti_addiction_tips;
};

class RealNameResultRet : public CallbackResult {
 public:
  std::string ToString() const override;
  /// Makes "hasRealName" a boolean: a whole number is true when not 0, a text true when it reads as true.
  static void Normalise(Value& reply);

  // Run Normalise on the reply before reading it into the record, since the key may arrive as a
  // number or a text and this member is a bool. A 1 or "true" becomes true and a 0 becomes false.
  // Normalise changes the Value it is given.
  bool hasRealName = false;
  int32_t age = 0;
  Text identityNumber;
  Text realName;
};

class EmulatorResult : public CallbackResult {
 public:
  std::string ToString() const override;
  bool isEmulator = false;
  Text emulatorBrand;
};

class VerifiedResult : public CallbackResult {
 public:
  bool isVerified = false;
  bool needParentVerify = false;
};

class ExitResult : public CallbackResult {
 public:
  std::string ToString() const override;
  bool isExit = false;
};

class OnExitResult : public CallbackResult {
 public:
  std::string ToString() const override;
  bool hasDialog = false;
};

class OnWebViewCustomParamResult : public CallbackResult {
 public:
  std::string ToString() const override;
  Text data;
};

class BulletinRet : public CallbackResult {
 public:
  Ref<RXBulletin> bulletin;
};

class PayRequestProductResult : public CallbackResult {
 public:
  Ref<RXRequestProductsModel> product;
};

class PayBuyProductResult : public CallbackResult {
 public:
  Text orderId;
  Text productId;
};

class ProtocolAddressResult : public CallbackResult {
 public:
  std::string ToString() const override;
  Text userAgreementUrl;
  Text privacyPolicy;
};

/// Built from a place, whose code and message it takes; never read from a reply directly.
class LocationResult : public CallbackResult {
 public:
  // Delegates with a null model, so both constructors go through the same code and Location is set
  // either way.
  LocationResult() : LocationResult(nullptr) {}
  /// Without a model it makes a default one: a location result always has one.
  explicit LocationResult(const Ref<RXLocationModel>& model);
  /// The reply read as a place, wrapped.
  static Ref<LocationResult> FromReply(const Value& reply);

  // The code and message are members of the result itself, so putting another place here later
  // leaves them as they were. The field is public, and assigning null to it breaks the rule that a
  // place is present.
  Ref<RXLocationModel> Location;
};

class ZonesListResult : public CallbackResult {
 public:
  std::vector<Ref<RXZoneModel>> zoneList;
};

class RolesListResult : public CallbackResult {
 public:
  std::vector<Ref<RXRoleModel>> roleList;
};

class ServersAndRolesResult : public CallbackResult {
 public:
  Ref<RXServerAndRoleModel> serverAndRole;
};

// Holds a single server, so reporting on several takes several results. The finish flag is
// separate from code, and IsSuccess says nothing about it.
class PingServersResult : public CallbackResult {
 public:
  Ref<RXServerModel> server;
  bool finish = false;
};

class PermissionRequestResult : public CallbackResult {
 public:
  bool isAllGranted = false;
  std::vector<std::string> permissions;
  // Pairs by position with permissions, in the manner of Android's permission callback, where 0 is
  // granted and -1 is denied: {A, B} with {0, -1} means B was refused. Nothing here keeps the two
  // lists equally long, so compare their sizes before indexing.
  std::vector<int32_t> grantResults;
};

class PrivacyResult : public CallbackResult {
 public:
  bool isNeedVerify = false;
  // Starts false, so false by itself doesn't separate a failed check from one that wasn't needed.
  // Read it along with isNeedVerify.
  bool verifyResult = false;
};

class RXShowPrivacyResult : public CallbackResult {
 public:
  bool hasAgree = false;
};

class BindIndependentResult : public CallbackResult {
 public:
  std::string ToString() const override;
  int32_t type = 0;
};

class BatteryInfoCallbackResult : public CallbackResult {
 public:
  bool status = false;
};

class HeadsetInfoCallbackResult : public CallbackResult {
 public:
  bool status = false;
};

class ChannelGeneralCallbackResult : public CallbackResult {
 public:
  std::string ToString() const override;
  Value extraData;
};

class QRCodeAuthResult : public CallbackResult {
 public:
  // Separate from code: IsSuccess can be true whatever number stands here.
  int32_t status = 0;
};

// Carries a second set of outcome fields beside the inherited ones. IsSuccess reads just the
// inherited code, so a default-built result answers true there while success is 0. Decide which
// set a check is meant to use.
class InitResultRet : public CallbackResult {
 public:
  int32_t success = 0;
  int32_t errorCode = 0;
  Text errorMessage;
};

// Has the same doubled outcome fields as InitResultRet, and IsSuccess likewise ignores success and
// errorCode.
class LogoutRet : public CallbackResult {
 public:
  int32_t success = 0;
  int32_t errorCode = 0;
  Text errorMessage;
};

class LocalPushResult : public CallbackResult {
 public:
  Text identifier;
};

class RXShareResult : public CallbackResult {
 public:
  Text channel;
};

class RXShareBehindStatusResult : public CallbackResult {
 public:
  // Starts at the first enumerator, 1001, so an unfilled result looks the same as one that was
  // sent 1001.
  RXShareBehindStatus status = RXShareBehindStatus::BeforeQuimboAuthRenew;
};

class CheckUpgradeResult : public CallbackResult {
 public:
  bool needUpgrade = false;
  Text channelId;
  Text url;
  Text backUrl;
  int32_t urlType = 0;
  Text text;
  // The versions are texts, and comparing them as strings goes wrong: "10.0" sorts before "9.0".
  // Split them into numbers before comparing.
  Text minVersion;
  Text maxVersion;
  Text targetVersion;
  bool isForceUpgrade = false;
  int32_t forceUpdateType = 0;
  bool isPreload = false;
  int32_t netStatus = 0;
};

class DownloadUpdateResult : public CallbackResult {
 public:
  int32_t downloadStatus = 0;
  int64_t curBytes = 0;
  // Starts at 0, so guard the division when working out progress. Multiply first in whole numbers:
  // 50 of 200 bytes is 50 * 100 / 200 = 25, while 50 / 200 * 100 gives 0.
  int64_t totalBytes = 0;
};

class QueryUpgradeInfoResult : public CallbackResult {
 public:
  bool needUpgrade = false;
  // Test this reference as well as needUpgrade, as nothing in the type ties the two together.
  Ref<UpgradeInfoWrapper> upgradeInfoWrapper;
};

class StartUpgradeInfoResult : public CallbackResult {
 public:
  int32_t lifeCycle = 0;
  bool isWifi = false;
  int64_t downloadLengthInBytes = 0;
  int32_t newApkVersionCode = 0;
  Text apkPath;
  Text downloadedFilePath;
  Text newApkPath;
};

class ContinueExecutionResult : public CallbackResult {
 public:
  int32_t status = 0;
  int32_t eventType = 0;
  float initialProgress = 0;
  float progress = 0;
  // Separate from the inherited code. Its starting 0 can't show by itself that the run has ended.
  int32_t endCode = 0;
  Text endMessage;
};

// This type and the next two add no fields, but each remains a type of its own, so they can be
// registered and handled separately.
class OpenUrlResultRet : public CallbackResult {};
class SetOrientationResultRet : public CallbackResult {};
class invitationPreBindRet : public CallbackResult {};

class QueryConfigValueResultRet : public CallbackResult {
 public:
  Text values;
};

/// The role data of the four role reports. A text the game leaves out is none, and null on the wire.
class CpUploadInfo : public engine::Record {
 public:
  /// The report's object: the texts, null for none, then each list as JSON array text, "[]" for an empty one or none.
  Value ToJson() const;

  // ToJson writes these after the texts, although they are declared first. Each goes out as one
  // string and not as a nested array: the ids 1 and 2 become the text ["1","2"]. None and empty
  // both become "[]", so the difference that TextList keeps is lost there.
  TextList balanceids, balancenames, balancenums, roleids, intimacys, nexusids, nexusnames, listids, listnames, nums,
      coins, costs;
  // Quantities such as rolelevel, power and balance are texts too, so a number has to be converted
  // before it is stored.
  Text type, zoneid, zonename, roleid, rolename, professionid, profession, gender, professionroleid, professionrolename,
      rolelevel, power, vip, balance, partyid, partyname, partyroleid, partyrolename, friendlist, ranking, chapter,
      serverId, serverName;
};

/// Names of channel interfaces.
struct ChannelMethod {
  // These are views of string literals, which live as long as the program, so they can be stored
  // freely. A constant can be renamed with its uses, but the quoted text is the interface's name
  // and must stay letter for letter.
  static constexpr std::string_view QSDK_API_SWITCH_LOGIN = "qsdk_api_switch_login";
  static constexpr std::string_view QSDK_API_USER_CENTER = "qsdk_api_open_user_center";
  static constexpr std::string_view QSDK_API_SETTING_PASSWORD = "qsdk_api_set_password";
  static constexpr std::string_view QSDK_API_REAL_NAME_VERIFY = "qsdk_api_real_name_verfiy";
  static constexpr std::string_view QSDK_API_IS_VERIFY = "qsdk_api_is_verify";
  static constexpr std::string_view QSDK_API_CHECK_REALNAME_RESULT = "qsdk_api_check_realname_result";
};

/// Registers the enumerations and records, each with its field list.
void RegisterRecordTypes();

}  // namespace RXSDK
