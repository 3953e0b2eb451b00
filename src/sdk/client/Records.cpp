/*
 * Turns the SDK's reply records into readable text, reads a few reply values that arrive in more
 * than one form, and registers the record types with the engine's reflection. Most ToString
 * methods hand their own labels and values to CallbackResult::Braced, which puts code and message
 * in front. Role data is driven by two tables that pair a key with a member pointer, and both the
 * JSON export and the registration walk those tables. RegisterRecordTypes sets out enums first,
 * then plain records, then the replies that derive from CallbackResult. RX_FIELD takes a field's
 * key from the member's spelling, so renaming a member also changes the key it is read under.
 */
#include "sdk/client/Records.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "sdk/client/RecordField.h"
#include "sdk/client/SdkUtil.h"

namespace RXSDK {
namespace {

using engine::Register;

// The capitalised words are for the ToString texts only. ReplyFlag lower-cases its input before it
// compares, so it would still read "True" as true.
std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// Gives the enumerator's own name for the log text of RealNameAuthRet. The switch has no default
// label, which lets a compiler's switch warning point out a level that was added without a case.
std::string NameOf(RealNameAuthLevel level) {
  switch (level) {
    case RealNameAuthLevel::RealNameAuthLevelDefault:
      return "RealNameAuthLevelDefault";
    case RealNameAuthLevel::RealNameAuthLevelLow:
      return "RealNameAuthLevelLow";
    case RealNameAuthLevel::RealNameAuthLevelMedium:
      return "RealNameAuthLevelMedium";
    case RealNameAuthLevel::RealNameAuthLevelHigh:
      return "RealNameAuthLevelHigh";
  }
  // Reached by a number that matches no enumerator, for instance one read from a reply. The number
  // itself is printed, so an unknown level stays visible in the text instead of being shown as one
  // of the known names.
  return std::to_string(static_cast<int32_t>(level));
}

// The general form for a result, with both pairs of code and message and the additional info. It
// does not look at code, so a successful result is printed under the QSDKError heading as well.
std::string CallbackResult::ToString() const {
  // Each optional text goes through value_or, so a missing one prints as nothing between its label
  // and the next comma. The placeholders are filled by position: a label added to the format needs
  // its argument at the same place in the list.
  return fmt::format(
      "QSDKError[ code = {}, message = {}, extraErrorCode = {}, extraErrorMessage = {}, addtionalInfo = {}]", code,
      message.value_or(""), extraErrorCode, extraErrorMessage.value_or(""), additionalInfo.value_or(""));
}

// Builds the short form that the derived replies share: code, message, then the caller's entries
// in the order given. Code 0, message "ok" and one entry isExit with "True" give {code=0,
// message='ok', isExit='True'}. The extra error code, extra message and additional info are not
// part of this form.
std::string CallbackResult::Braced(std::initializer_list<std::pair<std::string_view, Text>> entries) const {
  // In a format string a doubled brace stands for one literal brace, so this writes a single "{"
  // before code.
  std::string text = fmt::format("{{code={}, message='{}'", code, message.value_or(""));
  // Values are put between quotes as they are, with no escaping. A value that holds a quote or a
  // comma makes the text ambiguous, so it suits reading and not parsing. A missing value prints as
  // ''.
  for (const auto& [label, value] : entries) text += fmt::format(", {}='{}'", label, value.value_or(""));
  // This brace is joined on as plain text and does not pass through format, so it is written once
  // and not doubled.
  return text + "}";
}

// The label is jsonData although the member, and with it the registered key, is jsonObj. The
// labels of these texts are chosen by hand and need not match the keys of a reply.
std::string FriendChainSDKResultRet::ToString() const { return Braced({{"jsonData", engine::WriteJson(jsonObj)}}); }

std::string RealNameAuthRet::ToString() const {
  return Braced({{"RealNameAuthLevel", NameOf(authLevel)},
                 {"age", std::to_string(age)},
                 {"anti_addiction_tips", anti_addiction_tips}});
}

// Only the flag and the age are printed. The record also has identityNumber and realName, and they
// stay out of this text, so printing the result does not spread a player's identity into whatever
// receives it.
std::string RealNameResultRet::ToString() const {
  return Braced({{"has_realname", Flag(hasRealName)}, {"age", std::to_string(age)}});
}

// Reads a yes or no that may come as a boolean, a number or a text. True, 1, "1", -1 and " TRUE "
// give true; false, 0, "0", null and an empty text give false. Anything that is neither a whole
// number nor the word true counts as false, so there is no way to tell a bad value from a plain
// no.
bool ReplyFlag(const Value& value) {
  // A text is taken as it stands, because writing it as JSON would wrap it in quotes and neither
  // test below would match. Other kinds go through JSON, which turns a boolean into the bare word
  // true or false and a number into its digits.
  const std::string text = value.IsText() ? value.AsText() : engine::WriteJson(value);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number counts only if it fills the whole text. With "1.5" parsing stops at the point, so
  // end is not the end of the text and the word test decides, giving false. A number too large for
  // int32_t reports an error and takes the same path.
  if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number != 0;
  // Trimming and lower-casing serve the word test alone; the number test above has already seen
  // the text unchanged.
  return engine::ToLower(engine::Trim(text)) == "true";
}

// Changes the reply in place so that hasRealName is a real boolean whichever form it came in: a
// map with hasRealName "1" ends up with hasRealName true. To have an effect on the record it must
// run before the record is read from the reply.
void RealNameResultRet::Normalise(Value& reply) {
  // A reply that is not a map, or a map without the key, is left exactly as it came. No false is
  // put in for a missing flag.
  if (!reply.IsMap()) return;
  const Value* found = reply.Find("hasRealName");
  if (!found) return;
  // The flag is worked out before the entry is removed, because found points at the value in the
  // reply and must not be used once Remove has run.
  const bool flag = ReplyFlag(*found);
  // The new value is set only when Remove reports success, so the boolean takes the place of the
  // old entry and is never added beside one that could not be removed.
  if (reply.Remove("hasRealName")) reply.Set("hasRealName", flag);
}

std::string EmulatorResult::ToString() const {
  return Braced({{"isEmulator", Flag(isEmulator)}, {"EmulatorBrand", emulatorBrand}});
}

std::string ExitResult::ToString() const { return Braced({{"isExit", Flag(isExit)}}); }

std::string OnExitResult::ToString() const { return Braced({{"hasDialog", Flag(hasDialog)}}); }

// Unlike its neighbours this text has neither code nor message, and the data is not quoted. A
// failed result therefore looks the same here as a successful one with the same data.
std::string OnWebViewCustomParamResult::ToString() const { return "{data=" + data.value_or("") + "}"; }

std::string ProtocolAddressResult::ToString() const {
  return Braced({{"userAgreementUrl", userAgreementUrl}, {"privacyPolicy", privacyPolicy}});
}

std::string BindIndependentResult::ToString() const { return Braced({{"type", std::to_string(type)}}); }

// Shares the label jsonData with FriendChainSDKResultRet, while the registered key of this member
// is extraData.
std::string ChannelGeneralCallbackResult::ToString() const {
  return Braced({{"jsonData", engine::WriteJson(extraData)}});
}

// Prints the place alone. The model also has a code and a message of its own, and they are not in
// this text; LocationResult takes them over.
std::string RXLocationModel::ToString() const {
  // Labels and arguments pair up by position, in an order that differs from the registration of
  // the same fields. Swapping two arguments of the same type would still compile and would print a
  // value under the wrong label.
  return fmt::format(
      "{{country= {}, countryCode= {}, administrativeArea= {}, city= {}, administrativeAreaAsci= {}, cityAsci= {}, "
      "district= {}, countryAsci= {}, districtAsci= {}, latitude= {}, longitude= {}, cityGeoNameId= {}, "
      "countryGeoNameId= {}, districtGeoNameId= {}, administrativeAreaGeoNameId= {}, isDisputed= {}}}",
      country, countryCode, administrativeArea, city, administrativeAreaAsci, cityAsci, district, countryAsci,
      districtAsci, latitude, longitude, cityGeoNameId, countryGeoNameId, districtGeoNameId,
      administrativeAreaGeoNameId, Flag(isDisputed));
}

// A null model is replaced by a new, default one, so Location is set after construction and the
// body can read through it without a check.
LocationResult::LocationResult(const Ref<RXLocationModel>& model)
    : Location(model ? model : engine::New<RXLocationModel>()) {
  // The outcome of a location reply sits among the model's own fields, so it is copied up to the
  // base. Code that looks at the result as a CallbackResult then sees the right code and message.
  // This is a copy made once: a later change to the model does not reach the result.
  code = Location->code;
  message = Location->message;
}

// The reply is flat, with country, latitude, code and message side by side. It is therefore read
// as an RXLocationModel and then wrapped, instead of being read as a LocationResult, whose
// registered field would expect the place under the key Location.
Ref<LocationResult> LocationResult::FromReply(const Value& reply) {
  return engine::New<LocationResult>(SdkUtil::ReadRecord<RXLocationModel>(reply));
}

namespace {

using TextField = std::optional<std::string> CpUploadInfo::*;
using ListField = TextList CpUploadInfo::*;

// One row per text of the role data. createUserInfoJson and RegisterRecordTypes both walk this
// table, so a new row reaches the JSON and the reflected type together, and a member without a row
// reaches neither through these loops. The keys follow the members' spelling, which is why
// serverId and serverName have a capital among lower-case keys.
constexpr std::pair<std::string_view, TextField> kRoleTexts[] = {
    {"type", &CpUploadInfo::type},
    {"zoneid", &CpUploadInfo::zoneid},
    {"zonename", &CpUploadInfo::zonename},
    {"roleid", &CpUploadInfo::roleid},
    {"rolename", &CpUploadInfo::rolename},
    {"professionid", &CpUploadInfo::professionid},
    {"profession", &CpUploadInfo::profession},
    {"gender", &CpUploadInfo::gender},
    {"professionroleid", &CpUploadInfo::professionroleid},
    {"professionrolename", &CpUploadInfo::professionrolename},
    {"rolelevel", &CpUploadInfo::rolelevel},
    {"power", &CpUploadInfo::power},
    {"vip", &CpUploadInfo::vip},
    {"balance", &CpUploadInfo::balance},
    {"partyid", &CpUploadInfo::partyid},
    {"partyname", &CpUploadInfo::partyname},
    {"partyroleid", &CpUploadInfo::partyroleid},
    {"partyrolename", &CpUploadInfo::partyrolename},
    {"friendlist", &CpUploadInfo::friendlist},
    {"ranking", &CpUploadInfo::ranking},
    {"chapter", &CpUploadInfo::chapter},
    {"serverId", &CpUploadInfo::serverId},
    {"serverName", &CpUploadInfo::serverName},
};

// Lists have a table of their own because a pointer to a TextList member is a different type from
// a pointer to an optional text, and because they are written differently: as JSON text and not as
// a plain value.
constexpr std::pair<std::string_view, ListField> kRoleLists[] = {
    {"balanceids", &CpUploadInfo::balanceids},
    {"balancenames", &CpUploadInfo::balancenames},
    {"balancenums", &CpUploadInfo::balancenums},
    {"roleids", &CpUploadInfo::roleids},
    {"intimacys", &CpUploadInfo::intimacys},
    {"nexusids", &CpUploadInfo::nexusids},
    {"nexusnames", &CpUploadInfo::nexusnames},
    {"listids", &CpUploadInfo::listids},
    {"listnames", &CpUploadInfo::listnames},
    {"nums", &CpUploadInfo::nums},
    {"coins", &CpUploadInfo::coins},
    {"costs", &CpUploadInfo::costs},
};

/// A list the game left out reads as an empty one.
const std::vector<std::string>& getNoneNullValue(const TextList& list) {
  // The empty list is static because the function returns a reference; a local one would be gone
  // before the caller could loop over it.
  static const std::vector<std::string> kNone;
  // When the list is present the reference leads into the caller's CpUploadInfo, so it must not be
  // kept longer than that object.
  return list ? *list : kNone;
}

/// The role data object of the role reports: the texts, then each list as JSON array text.
Value createUserInfoJson(const CpUploadInfo& info) {
  // The Value is const and is still filled through Set, as the lists below are through Add, so
  // const here guards the variable and not its contents.
  const Value object = Value::Map();
  // Each key of the table is set, also for a text the game left out; no row is skipped.
  for (const auto& [key, field] : kRoleTexts) object.Set(key, info.*field);
  for (const auto& [key, field] : kRoleLists) {
    const Value list = Value::List();
    for (const std::string& text : getNoneNullValue(info.*field)) list.Add(text);
    // The list goes in as a text and not as a nested array. Coins of "5" and "7" become the text
    // ["5","7"], and a list that was left out becomes the text []. When the whole object is
    // written as JSON, the quotes inside that text are escaped, so a reader has to parse the field
    // a second time.
    object.Set(key, engine::WriteJson(list));
  }
  return object;
}

}  // namespace

// The public way to the file's own helper. It returns a Value, so a caller that needs text still
// has to write it as JSON.
Value CpUploadInfo::ToJson() const { return createUserInfoJson(*this); }

// Tells the reflection about the enums, records and replies of this part of the SDK.
// CallbackResult is registered ahead of the types that name it as their parent, and keeping new
// replies below it keeps that order. A member that is not listed here is not known to the
// reflection under any key.
void RegisterRecordTypes() {
  // The strings repeat the enumerators letter for letter, mixed case included: RXUserTypeGoogle
  // but RXUsertypeApple. They are typed by hand, so renaming an enumerator does not change its
  // string, and evening out the case of a string would change the registered name.
  engine::RegisterEnum<RXUserType>("RXSDK.RXUserType", {{"RXUserTypeNone", RXUserType::RXUserTypeNone},
                                                        {"RXUserTypeGuest", RXUserType::RXUserTypeGuest},
                                                        {"RXUserTypePhone", RXUserType::RXUserTypePhone},
                                                        {"RXUserTypeFM", RXUserType::RXUserTypeFM},
                                                        {"RXUserTypeCrelt", RXUserType::RXUserTypeCrelt},
                                                        {"RXUserTypeGoogle", RXUserType::RXUserTypeGoogle},
                                                        {"RXUserTypeFacebook", RXUserType::RXUserTypeFacebook},
                                                        {"RXUserTypeTwitter", RXUserType::RXUserTypeTwitter},
                                                        {"RXUserTypeLine", RXUserType::RXUserTypeLine},
                                                        {"RXUserTypeKakaoTalk", RXUserType::RXUserTypeKakaoTalk},
                                                        {"RXUserTypeVK", RXUserType::RXUserTypeVK},
                                                        {"RXUsertypeApple", RXUserType::RXUsertypeApple},
                                                        {"RXUserTypeDemvale", RXUserType::RXUserTypeDemvale},
                                                        {"RXUsertypePlovo", RXUserType::RXUsertypePlovo},
                                                        {"RXUserTypeZarnet", RXUserType::RXUserTypeZarnet},
                                                        {"RXUsertypeTapTap", RXUserType::RXUsertypeTapTap},
                                                        {"RXUsertypeEmail", RXUserType::RXUsertypeEmail},
                                                        {"RXUserTypeGooglePlay", RXUserType::RXUserTypeGooglePlay},
                                                        {"RXUsertypePassword", RXUserType::RXUsertypePassword}});
  // The same four levels have their names in NameOf. A new level belongs in both places, since
  // NameOf prints a bare number for a level it has no case for.
  engine::RegisterEnum<RealNameAuthLevel>("RXSDK.RealNameAuthLevel",
                                          {{"RealNameAuthLevelDefault", RealNameAuthLevel::RealNameAuthLevelDefault},
                                           {"RealNameAuthLevelLow", RealNameAuthLevel::RealNameAuthLevelLow},
                                           {"RealNameAuthLevelMedium", RealNameAuthLevel::RealNameAuthLevelMedium},
                                           {"RealNameAuthLevelHigh", RealNameAuthLevel::RealNameAuthLevelHigh}});
  engine::RegisterEnum<RXShareBehindStatus>("RXSDK.RXShareBehindStatus",
                                            {{"BeforeQuimboAuthRenew", RXShareBehindStatus::BeforeQuimboAuthRenew},
                                             {"BeforeFormalShare", RXShareBehindStatus::BeforeFormalShare}});
  engine::RegisterEnum<RXShareContentType>(
      "RXSDK.RXShareContentType",
      {{"RXShareContentTypeText", RXShareContentType::RXShareContentTypeText},
       {"RXShareContentTypeImage", RXShareContentType::RXShareContentTypeImage},
       {"RXShareContentTypeWebPage", RXShareContentType::RXShareContentTypeWebPage},
       {"RXShareContentTypeVideo", RXShareContentType::RXShareContentTypeVideo},
       {"RXShareContentTypeImageAndText", RXShareContentType::RXShareContentTypeImageAndText},
       {"RXShareContentTypeSuperGroup", RXShareContentType::RXShareContentTypeSuperGroup}});
  engine::RegisterEnum<RXDevLogLevel>("RXSDK.RXDevLogLevel",
                                      {{"RXDevLogLevelWarn", RXDevLogLevel::RXDevLogLevelWarn},
                                       {"RXDevLogLevelError", RXDevLogLevel::RXDevLogLevelError},
                                       {"RXDevLogLevelException", RXDevLogLevel::RXDevLogLevelException},
                                       {"RXDevLogLevelAssert", RXDevLogLevel::RXDevLogLevelAssert},
                                       {"RXDevLogLevelProcessInfo", RXDevLogLevel::RXDevLogLevelProcessInfo}});
  engine::RegisterEnum<PhoneOptType>(
      "RXSDK.PhoneOptType",
      {{"None", PhoneOptType::None}, {"LoginOrBind", PhoneOptType::LoginOrBind}, {"Unbind", PhoneOptType::Unbind}});

  // The two constructors differ in the last text, which carries the additional info. Each RX_FIELD
  // expands to a .Field call with its own leading dot, so the fields follow one another without
  // punctuation and one semicolon ends the chain. Formatting is switched off around them because
  // the formatter cannot see that they form a chain.
  Register<CallbackResult, engine::Record>("RXSDK.CallbackResult")
      .Constructor<int32_t, std::string, int32_t, std::string>()
      .Constructor<int32_t, std::string, int32_t, std::string, std::string>()
      // clang-format off
      RX_FIELD(CallbackResult, code) RX_FIELD(CallbackResult, message) RX_FIELD(CallbackResult, extraErrorCode)
      RX_FIELD(CallbackResult, extraErrorMessage) RX_FIELD(CallbackResult, additionalInfo)
      // clang-format on
      .Method("IsSuccess", &CallbackResult::IsSuccess)
      .Method("ToString", &CallbackResult::ToString);

  // clang-format off
  Register<RXConnectInfo, engine::Record>("RXSDK.RXConnectInfo")
      RX_FIELD(RXConnectInfo, puid) RX_FIELD(RXConnectInfo, user_type) RX_FIELD(RXConnectInfo, nickname)
      RX_FIELD(RXConnectInfo, avatar_url);
  // The key here is userType, while RXConnectInfo above uses user_type. Each follows the spelling
  // of its member, so the two cannot be brought into line without changing what is read.
  Register<RXUserInfo, engine::Record>("RXSDK.RXUserInfo")
      RX_FIELD(RXUserInfo, userType) RX_FIELD(RXUserInfo, isGuest) RX_FIELD(RXUserInfo, userId)
      RX_FIELD(RXUserInfo, channel) RX_FIELD(RXUserInfo, channelId) RX_FIELD(RXUserInfo, connectInfos)
      RX_FIELD(RXUserInfo, conflictUserId) RX_FIELD(RXUserInfo, loginTime) RX_FIELD(RXUserInfo, accountCode)
      RX_FIELD(RXUserInfo, cancelLogoff);
  // A plain record in spite of its Ret ending: its parent is Record, so it has no code or message
  // from CallbackResult. LoginWithPoorNetworkResultRet registers the same three fields as a reply.
  Register<LoginResultFullRet, engine::Record>("RXSDK.LoginResultFullRet")
      RX_FIELD(LoginResultFullRet, token) RX_FIELD(LoginResultFullRet, sdkOpenId)
      RX_FIELD(LoginResultFullRet, userInfo);
  Register<RXImageItem, engine::Record>("RXSDK.RXImageItem")
      RX_FIELD(RXImageItem, imageLink) RX_FIELD(RXImageItem, imageJumpLink) RX_FIELD(RXImageItem, imageInfoJson);
  Register<RXBulletinItem, engine::Record>("RXSDK.RXBulletinItem")
      RX_FIELD(RXBulletinItem, bID) RX_FIELD(RXBulletinItem, language) RX_FIELD(RXBulletinItem, scene)
      RX_FIELD(RXBulletinItem, title) RX_FIELD(RXBulletinItem, content) RX_FIELD(RXBulletinItem, targetURL)
      RX_FIELD(RXBulletinItem, priority) RX_FIELD(RXBulletinItem, imageURL) RX_FIELD(RXBulletinItem, encoding)
      RX_FIELD(RXBulletinItem, buttonText) RX_FIELD(RXBulletinItem, startTime) RX_FIELD(RXBulletinItem, expireTime)
      RX_FIELD(RXBulletinItem, frequency) RX_FIELD(RXBulletinItem, times) RX_FIELD(RXBulletinItem, tab)
      RX_FIELD(RXBulletinItem, imageInfoJson) RX_FIELD(RXBulletinItem, imageList) RX_FIELD(RXBulletinItem, tabLabel)
      RX_FIELD(RXBulletinItem, badgeSwitch) RX_FIELD(RXBulletinItem, extra);
  Register<RXBulletin, engine::Record>("RXSDK.RXBulletin")
      RX_FIELD(RXBulletin, bulletinItems) RX_FIELD(RXBulletin, totalPage) RX_FIELD(RXBulletin, currentPage)
      RX_FIELD(RXBulletin, pageSize) RX_FIELD(RXBulletin, filters);
  Register<RXProductActivity, engine::Record>("RXSDK.RXProductActivity")
      RX_FIELD(RXProductActivity, activityId) RX_FIELD(RXProductActivity, activityType)
      RX_FIELD(RXProductActivity, giftType) RX_FIELD(RXProductActivity, startTime) RX_FIELD(RXProductActivity, endTime)
      RX_FIELD(RXProductActivity, version) RX_FIELD(RXProductActivity, active) RX_FIELD(RXProductActivity, coinNumber)
      RX_FIELD(RXProductActivity, itemId) RX_FIELD(RXProductActivity, itemNumber) RX_FIELD(RXProductActivity, desc);
  Register<RXProductModel, engine::Record>("RXSDK.RXProductModel")
      RX_FIELD(RXProductModel, appid) RX_FIELD(RXProductModel, productId) RX_FIELD(RXProductModel, productName)
      RX_FIELD(RXProductModel, price) RX_FIELD(RXProductModel, priceDesc) RX_FIELD(RXProductModel, currencyType)
      RX_FIELD(RXProductModel, status) RX_FIELD(RXProductModel, createTime) RX_FIELD(RXProductModel, updateTime)
      RX_FIELD(RXProductModel, goodsType) RX_FIELD(RXProductModel, extra) RX_FIELD(RXProductModel, activities)
      RX_FIELD(RXProductModel, activityJSONStringForCreateOrder);
  Register<RXProductAccumulationDetail, engine::Record>("RXSDK.RXProductAccumulationDetail")
      RX_FIELD(RXProductAccumulationDetail, coinNumber) RX_FIELD(RXProductAccumulationDetail, itemId)
      RX_FIELD(RXProductAccumulationDetail, itemNumber) RX_FIELD(RXProductAccumulationDetail, levelNumber);
  Register<RXProductAccumulation, engine::Record>("RXSDK.RXProductAccumulation")
      RX_FIELD(RXProductAccumulation, currentSum) RX_FIELD(RXProductAccumulation, version)
      RX_FIELD(RXProductAccumulation, giftType) RX_FIELD(RXProductAccumulation, startTime)
      RX_FIELD(RXProductAccumulation, endTime) RX_FIELD(RXProductAccumulation, accId)
      RX_FIELD(RXProductAccumulation, details) RX_FIELD(RXProductAccumulation, desc);
  Register<RXRequestProductsModel, engine::Record>("RXSDK.RXRequestProductsModel")
      RX_FIELD(RXRequestProductsModel, products) RX_FIELD(RXRequestProductsModel, accumulations);
  // code and message are listed here because the model's parent is Record and not CallbackResult.
  // Without these two fields a location reply would lose its outcome, as the LocationResult
  // constructor copies it from the model.
  Register<RXLocationModel, engine::Record>("RXSDK.RXLocationModel")
      RX_FIELD(RXLocationModel, country) RX_FIELD(RXLocationModel, countryAsci) RX_FIELD(RXLocationModel, countryCode)
      RX_FIELD(RXLocationModel, administrativeArea) RX_FIELD(RXLocationModel, administrativeAreaAsci)
      RX_FIELD(RXLocationModel, city) RX_FIELD(RXLocationModel, cityAsci) RX_FIELD(RXLocationModel, district)
      RX_FIELD(RXLocationModel, districtAsci) RX_FIELD(RXLocationModel, latitude) RX_FIELD(RXLocationModel, longitude)
      RX_FIELD(RXLocationModel, countryGeoNameId) RX_FIELD(RXLocationModel, administrativeAreaGeoNameId)
      RX_FIELD(RXLocationModel, cityGeoNameId) RX_FIELD(RXLocationModel, districtGeoNameId)
      RX_FIELD(RXLocationModel, isDisputed) RX_FIELD(RXLocationModel, code) RX_FIELD(RXLocationModel, message)
      .Method("ToString", &RXLocationModel::ToString);
  Register<RXServerTagModel, engine::Record>("RXSDK.RXServerTagModel")
      RX_FIELD(RXServerTagModel, tagName) RX_FIELD(RXServerTagModel, tagValue);
  Register<RXServerModel, engine::Record>("RXSDK.RXServerModel")
      RX_FIELD(RXServerModel, serverId) RX_FIELD(RXServerModel, serverName) RX_FIELD(RXServerModel, serverType)
      RX_FIELD(RXServerModel, serverEntry) RX_FIELD(RXServerModel, opStatus) RX_FIELD(RXServerModel, realServerId)
      RX_FIELD(RXServerModel, isMerged) RX_FIELD(RXServerModel, onlineLoad) RX_FIELD(RXServerModel, extraInfo)
      RX_FIELD(RXServerModel, tags) RX_FIELD(RXServerModel, openTimestamp) RX_FIELD(RXServerModel, extraKV)
      RX_FIELD(RXServerModel, pingAddr) RX_FIELD(RXServerModel, time);
  Register<RXZoneModel, engine::Record>("RXSDK.RXZoneModel")
      RX_FIELD(RXZoneModel, zoneName) RX_FIELD(RXZoneModel, zoneId) RX_FIELD(RXZoneModel, channelId)
      RX_FIELD(RXZoneModel, extraInfo) RX_FIELD(RXZoneModel, extraKV) RX_FIELD(RXZoneModel, servers);
  Register<RXRoleModel, engine::Record>("RXSDK.RXRoleModel")
      RX_FIELD(RXRoleModel, roleId) RX_FIELD(RXRoleModel, roleName) RX_FIELD(RXRoleModel, roleLevel)
      RX_FIELD(RXRoleModel, realServerId) RX_FIELD(RXRoleModel, serverName) RX_FIELD(RXRoleModel, loginTime)
      RX_FIELD(RXRoleModel, avatarUrl) RX_FIELD(RXRoleModel, job) RX_FIELD(RXRoleModel, extra);
  Register<RXServerAndRoleModel, engine::Record>("RXSDK.RXServerAndRoleModel")
      RX_FIELD(RXServerAndRoleModel, zones) RX_FIELD(RXServerAndRoleModel, roles);
  Register<FileInfoWrapper, engine::Record>("RXSDK.FileInfoWrapper")
      RX_FIELD(FileInfoWrapper, md5) RX_FIELD(FileInfoWrapper, crc32) RX_FIELD(FileInfoWrapper, downloadUrl)
      RX_FIELD(FileInfoWrapper, backupDownloadUrl) RX_FIELD(FileInfoWrapper, fileLength);
  Register<PatchInfoWrapper, engine::Record>("RXSDK.PatchInfoWrapper")
      RX_FIELD(PatchInfoWrapper, patchType) RX_FIELD(PatchInfoWrapper, fileInfoWrapper)
      RX_FIELD(PatchInfoWrapper, packageName) RX_FIELD(PatchInfoWrapper, baseApkVersionCode)
      RX_FIELD(PatchInfoWrapper, baseApkVersionName) RX_FIELD(PatchInfoWrapper, baseApkIdentity)
      RX_FIELD(PatchInfoWrapper, newApkVersionCode) RX_FIELD(PatchInfoWrapper, newApkVersionName)
      RX_FIELD(PatchInfoWrapper, newApkIdentity);
  Register<ApkInfoWrapper, engine::Record>("RXSDK.ApkInfoWrapper")
      RX_FIELD(ApkInfoWrapper, fileInfoWrapper) RX_FIELD(ApkInfoWrapper, packageName)
      RX_FIELD(ApkInfoWrapper, versionCode) RX_FIELD(ApkInfoWrapper, versionName) RX_FIELD(ApkInfoWrapper, apkIdentity);
  Register<UpgradeInfoWrapper, engine::Record>("RXSDK.UpgradeInfoWrapper")
      RX_FIELD(UpgradeInfoWrapper, patchInfoWrapper) RX_FIELD(UpgradeInfoWrapper, apkInfoWrapper)
      RX_FIELD(UpgradeInfoWrapper, upgradeType) RX_FIELD(UpgradeInfoWrapper, effectiveMode)
      RX_FIELD(UpgradeInfoWrapper, customRule) RX_FIELD(UpgradeInfoWrapper, showPreDownloadNotifyDialog)
      RX_FIELD(UpgradeInfoWrapper, needUploadEntryInfo);

  // From here on the parent is CallbackResult, and each type lists just the fields it adds; code,
  // message and the extra error fields are registered once, with the parent.
  Register<LoginResultRet, CallbackResult>("RXSDK.LoginResultRet")
      RX_FIELD(LoginResultRet, token) RX_FIELD(LoginResultRet, userInfo);
  Register<ResetGuestResult, CallbackResult>("RXSDK.ResetGuestResult") RX_FIELD(ResetGuestResult, needLogout);
  Register<BindLoginResultRet, CallbackResult>("RXSDK.BindLoginResultRet")
      RX_FIELD(BindLoginResultRet, token) RX_FIELD(BindLoginResultRet, userInfo) RX_FIELD(BindLoginResultRet, bindType)
      RX_FIELD(BindLoginResultRet, bindStatus);
  Register<LoginWithPoorNetworkResultRet, CallbackResult>("RXSDK.LoginWithPoorNetworkResultRet")
      RX_FIELD(LoginWithPoorNetworkResultRet, token) RX_FIELD(LoginWithPoorNetworkResultRet, sdkOpenId)
      RX_FIELD(LoginWithPoorNetworkResultRet, userInfo);
  Register<HasOpenFriendChainPermissionResultRet, CallbackResult>("RXSDK.HasOpenFriendChainPermissionResultRet")
      RX_FIELD(HasOpenFriendChainPermissionResultRet, havePermission);
  Register<FriendChainSDKResultRet, CallbackResult>("RXSDK.FriendChainSDKResultRet")
      RX_FIELD(FriendChainSDKResultRet, jsonObj);
  Register<RealNameAuthRet, CallbackResult>("RXSDK.RealNameAuthRet")
      RX_FIELD(RealNameAuthRet, authLevel) RX_FIELD(RealNameAuthRet, age) RX_FIELD(RealNameAuthRet, anti_addiction_tips);
  // RealNameResultRet::Normalise looks for the literal key hasRealName, while the key here comes
  // from the member's name. Renaming the member would leave Normalise working on the old key.
  Register<RealNameResultRet, CallbackResult>("RXSDK.RealNameResultRet")
      RX_FIELD(RealNameResultRet, hasRealName) RX_FIELD(RealNameResultRet, age)
      RX_FIELD(RealNameResultRet, identityNumber) RX_FIELD(RealNameResultRet, realName);
  Register<EmulatorResult, CallbackResult>("RXSDK.EmulatorResult")
      RX_FIELD(EmulatorResult, isEmulator) RX_FIELD(EmulatorResult, emulatorBrand);
  Register<VerifiedResult, CallbackResult>("RXSDK.VerifiedResult")
      RX_FIELD(VerifiedResult, isVerified) RX_FIELD(VerifiedResult, needParentVerify);
  Register<ExitResult, CallbackResult>("RXSDK.ExitResult") RX_FIELD(ExitResult, isExit);
  Register<OnExitResult, CallbackResult>("RXSDK.OnExitResult") RX_FIELD(OnExitResult, hasDialog);
  Register<OnWebViewCustomParamResult, CallbackResult>("RXSDK.OnWebViewCustomParamResult")
      RX_FIELD(OnWebViewCustomParamResult, data);
  Register<BulletinRet, CallbackResult>("RXSDK.BulletinRet") RX_FIELD(BulletinRet, bulletin);
  Register<PayRequestProductResult, CallbackResult>("RXSDK.PayRequestProductResult")
      RX_FIELD(PayRequestProductResult, product);
  Register<PayBuyProductResult, CallbackResult>("RXSDK.PayBuyProductResult")
      RX_FIELD(PayBuyProductResult, orderId) RX_FIELD(PayBuyProductResult, productId);
  Register<ProtocolAddressResult, CallbackResult>("RXSDK.ProtocolAddressResult")
      RX_FIELD(ProtocolAddressResult, userAgreementUrl) RX_FIELD(ProtocolAddressResult, privacyPolicy);
  // The constructor that takes a model is registered too, so a result made through reflection with
  // a model gets the same null handling and the same copied code and message as one made by
  // FromReply.
  Register<LocationResult, CallbackResult>("RXSDK.LocationResult")
      .Constructor<const Ref<RXLocationModel>&>() RX_FIELD(LocationResult, Location);
  Register<ZonesListResult, CallbackResult>("RXSDK.ZonesListResult") RX_FIELD(ZonesListResult, zoneList);
  Register<RolesListResult, CallbackResult>("RXSDK.RolesListResult") RX_FIELD(RolesListResult, roleList);
  Register<ServersAndRolesResult, CallbackResult>("RXSDK.ServersAndRolesResult")
      RX_FIELD(ServersAndRolesResult, serverAndRole);
  Register<PingServersResult, CallbackResult>("RXSDK.PingServersResult")
      RX_FIELD(PingServersResult, server) RX_FIELD(PingServersResult, finish);
  Register<PermissionRequestResult, CallbackResult>("RXSDK.PermissionRequestResult")
      RX_FIELD(PermissionRequestResult, isAllGranted) RX_FIELD(PermissionRequestResult, permissions)
      RX_FIELD(PermissionRequestResult, grantResults);
  Register<PrivacyResult, CallbackResult>("RXSDK.PrivacyResult")
      RX_FIELD(PrivacyResult, isNeedVerify) RX_FIELD(PrivacyResult, verifyResult);
  Register<RXShowPrivacyResult, CallbackResult>("RXSDK.RXShowPrivacyResult") RX_FIELD(RXShowPrivacyResult, hasAgree);
  Register<BindIndependentResult, CallbackResult>("RXSDK.BindIndependentResult") RX_FIELD(BindIndependentResult, type);
  Register<BatteryInfoCallbackResult, CallbackResult>("RXSDK.BatteryInfoCallbackResult")
      RX_FIELD(BatteryInfoCallbackResult, status);
  Register<HeadsetInfoCallbackResult, CallbackResult>("RXSDK.HeadsetInfoCallbackResult")
      RX_FIELD(HeadsetInfoCallbackResult, status);
  Register<ChannelGeneralCallbackResult, CallbackResult>("RXSDK.ChannelGeneralCallbackResult")
      RX_FIELD(ChannelGeneralCallbackResult, extraData);
  Register<QRCodeAuthResult, CallbackResult>("RXSDK.QRCodeAuthResult") RX_FIELD(QRCodeAuthResult, status);
  // InitResultRet and LogoutRet carry success, errorCode and errorMessage next to the inherited
  // code and message. These are separate fields with separate keys, and nothing here copies one
  // set to the other.
  Register<InitResultRet, CallbackResult>("RXSDK.InitResultRet")
      RX_FIELD(InitResultRet, success) RX_FIELD(InitResultRet, errorCode) RX_FIELD(InitResultRet, errorMessage);
  Register<LogoutRet, CallbackResult>("RXSDK.LogoutRet")
      RX_FIELD(LogoutRet, success) RX_FIELD(LogoutRet, errorCode) RX_FIELD(LogoutRet, errorMessage);
  Register<LocalPushResult, CallbackResult>("RXSDK.LocalPushResult") RX_FIELD(LocalPushResult, identifier);
  Register<RXShareResult, CallbackResult>("RXSDK.RXShareResult") RX_FIELD(RXShareResult, channel);
  Register<RXShareBehindStatusResult, CallbackResult>("RXSDK.RXShareBehindStatusResult")
      RX_FIELD(RXShareBehindStatusResult, status);
  Register<CheckUpgradeResult, CallbackResult>("RXSDK.CheckUpgradeResult")
      RX_FIELD(CheckUpgradeResult, needUpgrade) RX_FIELD(CheckUpgradeResult, channelId) RX_FIELD(CheckUpgradeResult, url)
      RX_FIELD(CheckUpgradeResult, backUrl) RX_FIELD(CheckUpgradeResult, urlType) RX_FIELD(CheckUpgradeResult, text)
      RX_FIELD(CheckUpgradeResult, minVersion) RX_FIELD(CheckUpgradeResult, maxVersion)
      RX_FIELD(CheckUpgradeResult, targetVersion) RX_FIELD(CheckUpgradeResult, isForceUpgrade)
      RX_FIELD(CheckUpgradeResult, forceUpdateType) RX_FIELD(CheckUpgradeResult, isPreload)
      RX_FIELD(CheckUpgradeResult, netStatus);
  Register<DownloadUpdateResult, CallbackResult>("RXSDK.DownloadUpdateResult")
      RX_FIELD(DownloadUpdateResult, downloadStatus) RX_FIELD(DownloadUpdateResult, curBytes)
      RX_FIELD(DownloadUpdateResult, totalBytes);
  Register<QueryUpgradeInfoResult, CallbackResult>("RXSDK.QueryUpgradeInfoResult")
      RX_FIELD(QueryUpgradeInfoResult, needUpgrade) RX_FIELD(QueryUpgradeInfoResult, upgradeInfoWrapper);
  Register<StartUpgradeInfoResult, CallbackResult>("RXSDK.StartUpgradeInfoResult")
      RX_FIELD(StartUpgradeInfoResult, lifeCycle) RX_FIELD(StartUpgradeInfoResult, isWifi)
      RX_FIELD(StartUpgradeInfoResult, downloadLengthInBytes) RX_FIELD(StartUpgradeInfoResult, newApkVersionCode)
      RX_FIELD(StartUpgradeInfoResult, apkPath) RX_FIELD(StartUpgradeInfoResult, downloadedFilePath)
      RX_FIELD(StartUpgradeInfoResult, newApkPath);
  Register<ContinueExecutionResult, CallbackResult>("RXSDK.ContinueExecutionResult")
      RX_FIELD(ContinueExecutionResult, status) RX_FIELD(ContinueExecutionResult, eventType)
      RX_FIELD(ContinueExecutionResult, initialProgress) RX_FIELD(ContinueExecutionResult, progress)
      RX_FIELD(ContinueExecutionResult, endCode) RX_FIELD(ContinueExecutionResult, endMessage);
  // These three replies have no fields to add, but each is still registered under its own name.
  // OpenUrlResultRet, invitationPreBindRet and the QueryConfigValueResultRet below also serve as
  // reply types of the page operations in ReactNativeSDK.h.
  Register<OpenUrlResultRet, CallbackResult>("RXSDK.OpenUrlResultRet");
  Register<SetOrientationResultRet, CallbackResult>("RXSDK.SetOrientationResultRet");
  Register<invitationPreBindRet, CallbackResult>("RXSDK.invitationPreBindRet");
  Register<QueryConfigValueResultRet, CallbackResult>("RXSDK.QueryConfigValueResultRet")
      RX_FIELD(QueryConfigValueResultRet, values);
  // clang-format on
  auto role = Register<CpUploadInfo, engine::Record>("RXSDK.CpUploadInfo");
  // The fields come from the tables and need loops, so the registration is held in a variable
  // instead of being one chain. Here a list is registered as the TextList it is; only ToJson turns
  // it into JSON text, so the two views of the same key differ in type.
  for (const auto& [key, field] : kRoleLists) role.Field(key, field);
  for (const auto& [key, field] : kRoleTexts) role.Field(key, field);
  role.Method("ToJson", &CpUploadInfo::ToJson);
  // Registered without a parent and with constants in place of fields. The values are taken from
  // ChannelMethod itself, so a changed value follows by itself and only the names are repeated.
  Register<ChannelMethod>("RXSDK.ChannelMethod")
      .Constant("QSDK_API_SWITCH_LOGIN", ChannelMethod::QSDK_API_SWITCH_LOGIN)
      .Constant("QSDK_API_USER_CENTER", ChannelMethod::QSDK_API_USER_CENTER)
      .Constant("QSDK_API_SETTING_PASSWORD", ChannelMethod::QSDK_API_SETTING_PASSWORD)
      .Constant("QSDK_API_REAL_NAME_VERIFY", ChannelMethod::QSDK_API_REAL_NAME_VERIFY)
      .Constant("QSDK_API_IS_VERIFY", ChannelMethod::QSDK_API_IS_VERIFY)
      .Constant("QSDK_API_CHECK_REALNAME_RESULT", ChannelMethod::QSDK_API_CHECK_REALNAME_RESULT);
}

}  // namespace RXSDK
