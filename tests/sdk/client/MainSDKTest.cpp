/*
 * Checks what the SDK's operations send to the Android side and what they hand to the game. A test
 * scripts an answer with Replies or Answers, calls the operation, steps so that replies are
 * delivered, raises events with Event, and compares the messages from Sent() and the records
 * gathered in a Catch. One table drives most operations through a single loop. The tests after it
 * take up what a row cannot show: failures, time-outs, listeners replacing one another, encodings,
 * scripts and threads. Reading the messages uses them up, so tests often call Sent() just to clear
 * what came before.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/Json.h"
#include "engine/java/Java.h"
#include "engine/reflect/Convert.h"
#include "engine/scene/Application.h"
#include "sdk/bridge/BridgeCore.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/bridge/Sparlink.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/Modules.h"
#include "sdk/client/RXSDKMgr.h"
#include "sdk/services/ServiceFixture.h"
#include "support/ClientTest.h"

namespace {

using engine::Ref;
using engine::Value;
using RXSDK::CallbackResult;
using RXSDK::MainSDK;
using SparlinkLib::BridgeCore;
using testing::ElementsAre;
using testing::HasSubstr;

/// Everything that reaches the game: each delivered record as "Type JSON", in order.
struct Catch {
  std::vector<std::string> results;
  // A synchronous operation's result, kept apart from the delivered records so that the loop can
  // check that nothing was delivered as well.
  Value returned;

  template <class R>
  MainSDK::On<R> To(std::string tag = "") {
    // The callback holds a pointer to this Catch and its own copy of the tag. The Catch must
    // therefore outlive the SDK's use of the callback.
    return [this, tag](const Ref<R>& record) { Add(tag, *record); };
  }
  void Add(const std::string& tag, const engine::Object& record) {
    // Reads the record through the registered fields. The const is cast away because the Ref wants
    // a mutable object; nothing is changed.
    results.push_back(tag +
                      engine::WriteJson(engine::ToTree(Ref<engine::Object>(const_cast<engine::Object*>(&record)))));
  }
};

// Receivers that tag what they get with the operation's name.

class UserCenter final : public RXSDK::IUserCenter {
 public:
  // Refers to the test's Catch without owning it. Each method puts its own name before the record,
  // so one list shows both which method was called and with what.
  explicit UserCenter(Catch& into) : into_(into) {}
  void logoutCallback(const Ref<CallbackResult>& r) override { into_.Add("logoutCallback", *r); }
  void realNameCallback(const Ref<RXSDK::RealNameAuthRet>& r) override { into_.Add("realNameCallback", *r); }
  void bindCallback(const Ref<RXSDK::BindIndependentResult>& r) override { into_.Add("bindCallback", *r); }
  void closeCallback(const Ref<CallbackResult>& r) override { into_.Add("closeCallback", *r); }

 private:
  Catch& into_;
};

// Receives the channel's three events. Its tags are shorter than the method names, for example
// switchAccount, and the table's texts have to match the tags.
class Channel final : public RXSDK::IChannelExtraCallbackCenter {
 public:
  explicit Channel(Catch& into) : into_(into) {}
  void logoutChannelCallback(const Ref<CallbackResult>& r) override { into_.Add("logoutChannel", *r); }
  void switchAccountChannelCallback(const Ref<RXSDK::LoginResultRet>& r) override { into_.Add("switchAccount", *r); }
  void onExitChannelCallback(const Ref<RXSDK::ExitResult>& r) override { into_.Add("onExitChannel", *r); }

 private:
  Catch& into_;
};

// Receives two different events, the permission result and the privacy result, after a single
// registration.
class Permissions final : public RXSDK::IRequestPermissionCallback {
 public:
  explicit Permissions(Catch& into) : into_(into) {}
  void OnPermissionResult(const Ref<RXSDK::PermissionRequestResult>& r) override { into_.Add("permission", *r); }
  void onPrivacyResult(const Ref<RXSDK::PrivacyResult>& r) override { into_.Add("privacy", *r); }

 private:
  Catch& into_;
};

// Bundles one receiver of each kind for the table's calls. They write to the same Catch as the
// plain callbacks do.
struct Receiver {
  explicit Receiver(Catch& into)
      : userCenter(engine::New<UserCenter>(into)),
        channel(engine::New<Channel>(into)),
        permissions(engine::New<Permissions>(into)) {}
  Ref<UserCenter> userCenter;
  Ref<Channel> channel;
  Ref<Permissions> permissions;
};

// Collects failures that the client layer reports instead of throwing. Most tests want it empty;
// those with replies that do not map count its entries.
class Exceptions : public RXSDK::RXExeptionInterface {
 public:
  void onRXExceptionCallback(const RXSDK::RXExeption& failure) override { failures.push_back(failure.exception); }
  std::vector<std::string> failures;
};

class Operations : public test::ServiceTest {
 protected:
  // The base class is set up first, and then the SDK is taken from the manager. The failure
  // receiver is installed last, before the test's body runs.
  void SetUp() override {
    ServiceTest::SetUp();
    sdk = RXSDK::RXSDKMgr::instance().SDK;
    receiver = std::make_unique<Receiver>(caught);
    exceptions = engine::New<Exceptions>();
    RXSDK::RXSDKMgr::instance().exceptionCallback = exceptions;
  }

  /// What the game sent since the last look, as (target, param); a synchronous question is named as a call is.
  static std::vector<std::pair<std::string, std::string>> Sent() {
    std::vector<std::pair<std::string, std::string>> messages;
    for (const test::SentMessage& message : ServiceTest::Sent()) {
      std::string_view target = message.target;
      // The prefix has five characters. The prefixes listen: and unlisten: are left on, since the
      // tests tell registrations from requests by them.
      if (target.starts_with("sync:")) target.remove_prefix(5);
      messages.emplace_back(target, message.param);
    }
    return messages;
  }
  // Uses the messages up as Sent() does, so a later look shows just what was sent in between.
  static std::vector<std::string> Targets() {
    std::vector<std::string> targets;
    for (const auto& [target, param] : Sent()) targets.push_back(target);
    return targets;
  }

  Ref<MainSDK> sdk;
  // Declared before the receiver that refers to it, so it is destroyed after the receiver is.
  Catch caught;
  std::unique_ptr<Receiver> receiver;
  Ref<Exceptions> exceptions;
};

// Says how an operation answers, which decides what the loop scripts and checks: Send has no
// answer, Reply delivers one record, Listen delivers when an event comes, and Sync returns its
// result from the call.
enum class Shape { Send, Reply, Listen, Sync };

struct Heard {
  // The name of the event to raise. The loop also derives the expected "listen:" message from it.
  const char* message;
  const char* data;
  /// What the delivered record shows, beginning with who got it when a receiver did.
  const char* shows;
};

// One operation with what it has to send and deliver. For Reply and Sync the first entry of `sent`
// must be the request itself, because the answer is scripted under that name.
struct Row {
  const char* operation;
  Shape shape;
  // Gets the SDK, the place to catch results and the receivers. Rows for modules leave the SDK
  // unused and make their own module.
  std::function<void(MainSDK&, Catch&, const Receiver&)> call;
  /// The messages sent, each with its parameter text; a null parameter is checked by a test of its own.
  std::vector<std::pair<const char*, const char*>> sent;
  /// The reply's data, or the synchronous answer.
  const char* answer = nullptr;
  /// What the reply's record, or the synchronous result, shows.
  const char* shows = nullptr;
  // Events raised after the call, in this order. Each must deliver exactly one record, so listing
  // an event twice shows that the listener outlives the first one.
  std::vector<Heard> heard = {};
  /// The listener that the first event ends.
  const char* ends = nullptr;
};

// Brings a result into a form that can be compared as text. The full login record becomes its JSON
// text, so that a row can look for a part of it.
template <class T>
Value Returned(const T& value) {
  // The choice is made at compile time, so the branch not taken need not compile for the type at
  // hand.
  if constexpr (std::is_same_v<T, Ref<RXSDK::LoginResultFullRet>>) {
    return Value(engine::WriteJson(engine::ToTree(value)));
  } else {
    return Value(value);
  }
}

// Builds the call of a Sync row and stores its result. The expression may use `receiver`, as the
// user centre's row does; most rows do not, hence the attribute. Its commas have to lie inside
// parentheses, because the macro takes one argument.
#define RETURNS(expression) \
  [](MainSDK& s, Catch& c, [[maybe_unused]] const Receiver& receiver) { c.returned = Returned(s.expression); }

// Lets a row leave out the time-out and still give the argument that follows it.
const double kNaN = MainSDK::kNoTimeout;

/// A module made for the row, whose registration is out of the way.
template <class Module>
Ref<Module> Made() {
  // Making a module sends its registration message. Reading the probe's list here, with the result
  // thrown away, clears that message, so the row sees the operation's own messages alone.
  auto module = engine::New<Module>();
  engine::JavaClass("test.Probe").CallStatic<std::string>("sent");
  return module;
}

/// A notification with every field set.
Ref<RXSDK::LocalPushModel> Notification() {
  // The numbers differ from field to field, such as hour 3, minute 4 and second 5, so a value sent
  // under the wrong key shows up in the compared text.
  auto model = engine::New<RXSDK::LocalPushModel>();
  model->title = "T";
  model->subTitle = "S";
  model->body = "B";
  model->timeInterval = 60;
  model->year = 2027;
  model->month = 1;
  model->day = 2;
  model->hour = 3;
  model->minute = 4;
  model->second = 5;
  model->weekday = 6;
  model->week = 7;
  model->identifier = "n1";
  return model;
}

// The parameter texts are compared character by character, so they pin down the order of keys and
// the form of numbers: a time-out of 5 is written 5.0. The rows run one after another on the same
// SDK, and a listener without an `ends` entry stays registered into later rows. The order of rows
// that share an event therefore matters: the latest one takes it.
const std::vector<Row>& Table() {
  using R = RXSDK::Text;
  // Built on the first call and then kept, as the function hands out a reference to it.
  static const std::vector<Row> rows = {
      // Account and login.
      {"SdkLogin",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) {
         // The two callbacks belong to two events. Two logins, T1 and T2, both arrive, which shows
         // that the login listener stays after its first event.
         s.SdkLogin(c.To<RXSDK::LoginResultRet>("login"), c.To<CallbackResult>("closed"));
       },
       {{"requestLogin", ""}},
       nullptr,
       nullptr,
       {{"requestLoginResult", R"({"code":0,"token":"T1"})", R"(login{"code":0)"},
        {"requestLoginResult", R"({"code":0,"token":"T2"})", R"("token":"T2")"},
        {"requestLoginPanelClosedResult", R"({"code":0,"message":"closed"})",
         R"(closed{"code":0,"message":"closed")"}}},
      {"SdkAuthLoginInterface",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkAuthLoginInterface(3, c.To<RXSDK::LoginResultRet>()); },
       {{"authLoginInterface", R"({"type":3})"}},
       nullptr,
       nullptr,
       {{"authLoginInterfaceResult", R"({"code":0,"token":"A"})", R"("token":"A")"}},
       "authLoginInterfaceResult"},
      {"SdkScanQRCodeAuthLogin",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkScanQRCodeAuthLogin("q", c.To<RXSDK::QRCodeAuthResult>()); },
       {{"requestScanQRCodeLogin", R"({"token":"q"})"}},
       nullptr,
       nullptr,
       {{"scanQRCodeLoginResult", R"({"code":0,"status":2})", R"("status":2)"}}},
      {"SdkCloudGameLogin",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkCloudGameLogin(c.To<RXSDK::LoginResultRet>()); },
       {{"requestCloudGameLogin", ""}},
       nullptr,
       nullptr,
       {{"requestLoginResult", R"({"code":0,"token":"C"})", R"("token":"C")"}}},
      {"SdkCloudGameLoginV2",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkCloudGameLoginV2(c.To<RXSDK::LoginResultRet>()); },
       {{"requestCloudGameLoginV2", ""}},
       nullptr,
       nullptr,
       {{"requestLoginResult", R"({"code":0,"token":"C2"})", R"("token":"C2")"}}},
      {"SdkGuestLoginDomesticInterface",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGuestLoginDomesticInterface(c.To<RXSDK::LoginResultRet>()); },
       {{"guestLoginDomesticInterface", ""}},
       R"({"code":0,"token":"G","userInfo":{"isGuest":true,"userType":1}})",
       R"("userInfo":{"userType":1,"isGuest":true)"},
      {"SDKAutoLoginPoorNetworkInterface",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // The answer comes as the reply to this call, while the cloud logins above wait for the
         // event requestLoginResult.
         s.SDKAutoLoginPoorNetworkInterface(c.To<RXSDK::LoginWithPoorNetworkResultRet>());
       },
       {{"autoLoginWithPoorNetworkInterface", ""}},
       R"({"code":0,"sdkOpenId":"O"})",
       R"("sdkOpenId":"O")"},
      {"SdkLogoutAccount",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkLogoutAccount(c.To<CallbackResult>()); },
       {{"requestLogout", ""}, {"unlisten:requestLogoutResult", ""}},
       R"({"code":0,"message":"bye"})",
       R"("message":"bye")"},
      {"SdkLogoutAndSetTokenExpired",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkLogoutAndSetTokenExpired(c.To<CallbackResult>()); },
       {{"logoutAndSetTokenExpired", ""}},
       R"({"code":0,"message":"expired"})",
       R"("message":"expired")"},
      {"SdkResetGuest",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkResetGuest(c.To<RXSDK::ResetGuestResult>()); },
       {{"requestReleaseGuest", ""}},
       R"({"code":0,"needLogout":true})",
       R"("needLogout":true)"},
      {"SdkHasOpenFriendChainPermission",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // The platform number 2 is wrapped under the key `type`; the answer carries the
         // permission as a boolean.
         s.SdkHasOpenFriendChainPermission(2, c.To<RXSDK::HasOpenFriendChainPermissionResultRet>());
       },
       {{"hasOpenFriendChainPermission", R"({"type":2})"}},
       R"({"code":0,"havePermission":true})",
       R"("havePermission":true)"},
      {"SdkFetchFriendChainInfo",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkFetchFriendChainInfo(1, true, c.To<RXSDK::FriendChainSDKResultRet>()); },
       {{"showFriendChain", R"({"type":1,"needRoleInfo":true})"}},
       R"({"code":0,"jsonObj":{"friends":[1,2]}})",
       R"("jsonObj":{"friends":[1,2]})"},
      {"SdkShowUserCenter",
       Shape::Sync,
       RETURNS(SdkShowUserCenter(receiver.userCenter)),
       {{"requestShowUserCenter", ""}},
       "4",
       "4",
       {{"requestLogoutResult", R"({"code":0,"message":"out"})", R"(logoutCallback{"code":0,"message":"out")"},
        {"requestRealNameResult", R"({"code":0,"age":19})", R"(realNameCallback{"code":0)"},
        {"bindInUserCenterResult", R"({"code":0,"type":5})", R"(bindCallback{"code":0)"},
        {"requestManagementPanelClosedResult", R"({"code":0})", R"(closeCallback{"code":0)"}},
       "requestLogoutResult"},
      {"SdkShowIndependentBindPhone",
       Shape::Sync,
       [](MainSDK& s, Catch& c, auto&) {
         // The returned 1 is the immediate answer. Binding and closing come later as events, for
         // which both callbacks are registered first. The event's name has a small i after
         // `request`, unlike the request's name; names are matched as they stand.
         c.returned =
             s.SdkShowIndependentBindPhone(c.To<RXSDK::BindIndependentResult>("bound"), c.To<CallbackResult>("closed"));
       },
       {{"requestIndependentBindPhoneMethod", ""}},
       "1",
       "1",
       {{"requestindependentBindPhoneResult", R"({"code":0,"type":1})", R"(bound{"code":0)"},
        {"requestManagementPanelClosedResult", R"({"code":0})", R"(closed{"code":0)"}}},
      {"SdkGetLoginState", Shape::Sync, RETURNS(SdkGetLoginState()), {{"requestLoginState", ""}}, "true", "true"},
      {"SdkIsFirstLogin", Shape::Sync, RETURNS(SdkIsFirstLogin()), {{"isFirstLogin", ""}}, "true", "true"},
      {"SdkIsCloudRuntime", Shape::Sync, RETURNS(SdkIsCloudRuntime()), {{"isCloudRuntime", ""}}, "true", "true"},
      {"SdkGetSdkOpenId", Shape::Sync, RETURNS(SdkGetSdkOpenId()), {{"requestSdkOpenId", ""}}, R"("open-1")", "open-1"},
      {"SdkGetLoginResult",
       Shape::Sync,
       RETURNS(SdkGetLoginResult()),
       {{"getLoginResultSync", "{}"}},
       R"({"token":"T","sdkOpenId":"O","userInfo":{"userId":"u"}})",
       R"({"token":"T","sdkOpenId":"O","userInfo":{)"},
      {"SdkCheckHasBindPhone",
       Shape::Sync,
       RETURNS(SdkCheckHasBindPhone()),
       {{"requestCheckHasBindPhone", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindQuimBo",
       Shape::Sync,
       RETURNS(SdkCheckHasBindQuimBo()),
       {{"requestCheckHasBindQuimBo", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindFelMora",
       Shape::Sync,
       RETURNS(SdkCheckHasBindFelMora()),
       {{"requestCheckHasBindFelmora", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindApple",
       Shape::Sync,
       RETURNS(SdkCheckHasBindApple()),
       {{"requestCheckHasBindApple", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindDemvale",
       Shape::Sync,
       RETURNS(SdkCheckHasBindDemvale()),
       {{"requestCheckHasBindDemvale", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindPlovo",
       Shape::Sync,
       RETURNS(SdkCheckHasBindPlovo()),
       {{"requestCheckHasBindPlovo", ""}},
       "true",
       "true"},
      {"SdkCheckHasBindTapTap",
       Shape::Sync,
       RETURNS(SdkCheckHasBindTapTap()),
       {{"requestCheckHasBindTapTap", ""}},
       "true",
       "true"},

      // Compliance, privacy and permissions.
      {"SDKRequestPermission",
       Shape::Listen,
       [](MainSDK& s, Catch&, const Receiver& r) {
         // The list goes as a JSON array. One receiver serves two events here, so this call
         // registers two listeners before it sends its request.
         s.SDKRequestPermission({"a", "b"}, r.permissions);
       },
       {{"requestPermission", R"({"permissions":["a","b"]})"}},
       nullptr,
       nullptr,
       {{"requestPermissionsResult", R"({"code":0,"isAllGranted":true,"permissions":["a"],"grantResults":[0]})",
         R"(permission{"code":0)"},
        {"privacyResult", R"({"code":0,"isNeedVerify":true})", R"(privacy{"code":0)"}}},
      {"SDKShowPrivacy",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SDKShowPrivacy(c.To<RXSDK::RXShowPrivacyResult>()); },
       {{"requestShowPrivacy", ""}},
       nullptr,
       nullptr,
       {{"requestShowPrivacyResult", R"({"code":0,"hasAgree":true})", R"("hasAgree":true)"}}},
      {"SDKShowPrivacy with content",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SDKShowPrivacy(R("words"), c.To<RXSDK::RXShowPrivacyResult>()); },
       {{"requestShowPrivacyWithContent", R"({"content":"words"})"}},
       nullptr,
       nullptr,
       {{"requestShowPrivacyResult", R"({"code":0,"hasAgree":false})", R"("hasAgree":false)"}}},
      {"SdkCheckHasAgreePrivacy",
       Shape::Sync,
       RETURNS(SdkCheckHasAgreePrivacy()),
       {{"requestCheckHasAgreePrivacy", ""}},
       "true",
       "true"},
      {"SdkShowLicense",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkShowLicense(c.To<CallbackResult>("license")); },
       {{"requestShowLicense", ""}},
       nullptr,
       nullptr,
       {{"requestManagementPanelClosedResult", R"({"code":0})", R"(license{"code":0)"}}},
      {"SdkProtocolAddress",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkProtocolAddress(c.To<RXSDK::ProtocolAddressResult>()); },
       {{"requestProtocolAddress", ""}},
       R"({"code":0,"userAgreementUrl":"u","privacyPolicy":"p"})",
       R"("userAgreementUrl":"u","privacyPolicy":"p")"},
      {"SdkIsProtocolVersionUpdated",
       Shape::Sync,
       RETURNS(SdkIsProtocolVersionUpdated()),
       {{"checkProtocolVersion", ""}},
       "true",
       "true"},
      {"SdkRealNameAuth with a panel",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkRealNameAuth(1, c.To<RXSDK::RealNameAuthRet>()); },
       {{"requestRealNameAuth", R"({"type":1})"}},
       nullptr,
       nullptr,
       {{"requestRealNameResult", R"({"code":0,"authLevel":2,"age":30})", R"("authLevel":2,"age":30)"}}},
      {"SdkRealNameAuth without a panel",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkRealNameAuth(R("o"), R("n"), R("id"), c.To<RXSDK::RealNameAuthRet>()); },
       {{"requestRealNameAuthWithoutUI", R"({"sdkOpenId":"o","name":"n","idCardNum":"id"})"}},
       R"({"code":0,"anti_addiction_tips":"rest"})",
       R"("anti_addiction_tips":"rest")"},
      {"SdkCheckRealNameResult",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkCheckRealNameResult(c.To<RXSDK::RealNameResultRet>()); },
       {{"checkRealNameResult", ""}},
       nullptr,
       nullptr,
       {{"requestCheckRealNameResult", R"({"code":0,"hasRealName":"1","age":20})", R"("hasRealName":true,"age":20)"}},
       "requestCheckRealNameResult"},
      {"SdkDeviceIsVerifedV2",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkDeviceIsVerifedV2(c.To<RXSDK::VerifiedResult>()); },
       {{"requestIsVerifyV2", ""}},
       R"({"code":0,"isVerified":true})",
       R"("isVerified":true)"},
      {"SDKRequestAppTracking",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKRequestAppTracking(); },
       {{"qsdkRequestTrackingAuthorization", ""}}},

      // Payment, roles and the channel.
      {"SdkRequestProduct",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkRequestProduct("o", "s1", "r", c.To<RXSDK::PayRequestProductResult>()); },
       {{"requestProduct", R"({"data":{"sdkOpenId":"o","gameServerId":"s1","roleId":"r"}})"}},
       R"({"code":0,"product":{"products":[{"productId":"gem","price":600}]}})",
       R"("productId":"gem")"},
      {"SdkRequestProduct with currency",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // The extra flag adds doCurrencyAdapt as the last key. The shorter call in the row above
         // leaves the key out and does not send false.
         s.SdkRequestProduct("o", "s1", "r", true, c.To<RXSDK::PayRequestProductResult>());
       },
       {{"requestProduct", R"({"data":{"sdkOpenId":"o","gameServerId":"s1","roleId":"r","doCurrencyAdapt":true}})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkPay",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) {
         // The role's level goes as the text "12" and the VIP level as the number 3. The order's
         // result arrives as an event, so the request itself waits for no reply.
         s.SdkPay("o", "gem", "s1", "CNY", "r", "Ann", "12", 3, "x", "act", 1, c.To<RXSDK::PayBuyProductResult>());
       },
       {{"requestPay", R"({"data":{"sdkOpenId":"o","productId":"gem","serverId":"s1","currency":"CNY","roleId":"r",)"
                       R"("roleName":"Ann","roleLevel":"12","roleVipLevel":3,"extraInfo":"x","activity":"act",)"
                       R"("goodsType":1}})"}},
       nullptr,
       nullptr,
       {{"requestBuyProductResult", R"({"code":0,"orderId":"A1"})", R"("orderId":"A1")"}}},
      {"SdkCheckLeftOrder",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkCheckLeftOrder(); },
       {{"requestCheckLeftOrder", ""}}},
      {"SdkGetCDKeyInfo",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetCDKeyInfo("r", "s1", "K", c.To<CallbackResult>()); },
       {{"requestCDKey", R"({"data":{"role_id":"r","server_id":"s1","cdKey":"K"}})"}},
       R"({"code":7,"message":"used"})",
       R"({"code":7,"message":"used")"},
      {"SdkGetZonesList",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetZonesList("a", "1.0", c.To<RXSDK::ZonesListResult>(), kNaN, ""); },
       {{"requestZoneList", R"({"accessToken":"a","gameVersion":"1.0","extraInfo":""})"}},
       R"({"code":0,"zoneList":[{"zoneName":"East","zoneId":2,"extraKV":{"k":"v"}}]})",
       R"("zoneName":"East","zoneId":2)"},
      {"SdkGetZonesList with both",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetZonesList("a", "1.0", c.To<RXSDK::ZonesListResult>(), 5, "x"); },
       {{"requestZoneListWithTimeoutAndExtraInfo",
         R"({"accessToken":"a","gameVersion":"1.0","timeout":5.0,"extraInfo":"x"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetZonesList with a time-out",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetZonesList("a", "1.0", c.To<RXSDK::ZonesListResult>(), 0); },
       {{"requestZoneListWithTimeout", R"({"accessToken":"a","gameVersion":"1.0","timeout":0.0,"extraInfo":null})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetZonesList with extra information",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetZonesList("a", "1.0", c.To<RXSDK::ZonesListResult>(), kNaN, "x"); },
       {{"requestZoneListWithExtraInfo", R"({"accessToken":"a","gameVersion":"1.0","extraInfo":"x"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetRolesList",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetRolesList("a", c.To<RXSDK::RolesListResult>()); },
       {{"requestRoleList", R"({"accessToken":"a"})"}},
       R"({"code":0,"roleList":[{"roleId":"R1","loginTime":5}]})",
       R"("roleId":"R1")"},
      {"SdkGetRolesList with a time-out",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetRolesList("a", c.To<RXSDK::RolesListResult>(), -1); },
       {{"requestRoleListWithTimeout", R"({"accessToken":"a","timeout":-1.0})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetServersAndRolesList",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // With neither time-out nor extra information the plain message is used, and extraInfo is
         // still sent, as null. The row for zones with an empty extra text shows that "" also
         // keeps the plain message, but is sent as "".
         s.SdkGetServersAndRolesList("a", "1.0", c.To<RXSDK::ServersAndRolesResult>());
       },
       {{"requestServerAndRole", R"({"accessToken":"a","gameVersion":"1.0","extraInfo":null})"}},
       R"({"code":0,"serverAndRole":{"roles":[{"roleName":"Ann"}]}})",
       R"("roleName":"Ann")"},
      {"SdkGetServersAndRolesList with extra information",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // A non-empty extra text selects another message. The time-out stands before it in the
         // argument list, so the no-time-out value fills that place, and no timeout key is sent.
         s.SdkGetServersAndRolesList("a", "1.0", c.To<RXSDK::ServersAndRolesResult>(), kNaN, "x");
       },
       {{"requestServerAndRoleWithExtraInfo", R"({"accessToken":"a","gameVersion":"1.0","extraInfo":"x"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetServersAndRolesList with a time-out",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // A time-out selects its own message and is written as 2.5, with extraInfo null. What
         // counts is that the time-out is given, not its sign: the zone row sends 0 and the role
         // row -1.
         s.SdkGetServersAndRolesList("a", "1.0", c.To<RXSDK::ServersAndRolesResult>(), 2.5);
       },
       {{"requestServerAndRoleWithTimeout",
         R"({"accessToken":"a","gameVersion":"1.0","timeout":2.5,"extraInfo":null})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkGetServersAndRolesList with both",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // With both arguments given, the message's name carries both suffixes, and the whole
         // number 3 is written as 3.0.
         s.SdkGetServersAndRolesList("a", "1.0", c.To<RXSDK::ServersAndRolesResult>(), 3, "x");
       },
       {{"requestServerAndRoleWithTimeoutAndExtraInfo",
         R"({"accessToken":"a","gameVersion":"1.0","timeout":3.0,"extraInfo":"x"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkPingServerList",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkPingServerList({}, c.To<RXSDK::PingServersResult>(), 4); },
       {{"requestPingWithTimeout", R"({"servers":"[]","timeout":4.0})"}},
       nullptr,
       nullptr,
       {{"requestPingResult", R"({"code":0,"server":{"serverId":9,"time":31},"finish":false})", R"("serverId":9)"},
        {"requestPingResult", R"({"code":0,"finish":true})", R"("finish":true)"}}},
      {"StartRecyclePing",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.StartRecyclePing("h", "2"); },
       {{"requestRecyclePing", R"({"host":"h","serverType":"2"})"}}},
      {"EnterGameUpload",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.EnterGameUpload(nullptr); },
       {{"requestEnterGameUpload", nullptr}}},
      {"CreateNewRoleUpload",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.CreateNewRoleUpload(nullptr); },
       {{"requestCreateNewRoleUpload", nullptr}}},
      {"RoleLevelUpload",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.RoleLevelUpload(nullptr); },
       {{"requestRoleLevelUp", nullptr}}},
      {"RoleExitUpload",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.RoleExitUpload(nullptr); },
       {{"requestRoleExitUp", nullptr}}},
      {"RegisterAccountStatusChangedListener",
       Shape::Listen,
       [](MainSDK& s, Catch&, const Receiver& r) { s.RegisterAccountStatusChangedListener(r.channel); },
       {{"requestRegisterAccountStatusChangedListener", ""}},
       nullptr,
       nullptr,
       {{"requestChannelLogoutResult", R"({"code":0})", R"(logoutChannel{"code":0)"},
        {"requestChannelSwitchAccountResult", R"({"code":0,"token":"S"})", R"(switchAccount{"code":0)"},
        {"requestChannelExitResult", R"({"code":0,"isExit":true})", R"(onExitChannel{"code":0)"}}},
      {"SdkOnExit",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkOnExit(c.To<RXSDK::OnExitResult>()); },
       {{"requestOnExit", ""}},
       R"({"code":0,"hasDialog":true})",
       R"("hasDialog":true)"},
      {"SdkChannelGeneral",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) {
         // The caller's map is not sent as the parameter itself but one level down, under
         // generalData.
         s.SdkChannelGeneral(Value::Map({{"act", "bind"}}));
       },
       {{"channelGeneralAction", R"({"generalData":{"act":"bind"}})"}}},
      {"SdkChannelGeneralCallback",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkChannelGeneralCallback(c.To<RXSDK::ChannelGeneralCallbackResult>()); },
       {{"registerChannelGeneralCallback", ""}},
       nullptr,
       nullptr,
       {{"channelGeneralCallbackResult", R"({"code":0,"extraData":{"k":1}})", R"("extraData":{"k":1})"}},
       "channelGeneralCallbackResult"},
      {"SDKIsAvailable",
       Shape::Sync,
       RETURNS(SDKIsAvailable("pay")),
       {{"requestiIsAvailable", R"({"apiName":"pay"})"}},
       "true",
       "true"},
      {"SDKSetGameInfo",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKSetGameInfo(Value::Map({{"level", 3}})); },
       {{"setGameInfo", R"({"gameInfo":{"level":3}})"}}},
      {"SdkGetChannel", Shape::Sync, RETURNS(SdkGetChannel()), {{"getChannel", ""}}, R"("store")", "store"},
      {"SdkGetChannelOp", Shape::Sync, RETURNS(SdkGetChannelOp()), {{"getChannelOp", ""}}, R"("op")", "op"},
      {"SdkGetPayChannelOp", Shape::Sync, RETURNS(SdkGetPayChannelOp()), {{"getPayChannelOp", ""}}, R"("pay")", "pay"},

      // The device, the installation and the SDK's modes.
      {"SdkGetDeviceId", Shape::Sync, RETURNS(SdkGetDeviceId()), {{"requestDeviceId", ""}}, R"("dev-1")", "dev-1"},
      {"SdkGetInstallId", Shape::Sync, RETURNS(SdkGetInstallId()), {{"requestInstallId", ""}}, R"("i-1")", "i-1"},
      {"SdkGetAppId", Shape::Sync, RETURNS(SdkGetAppId()), {{"requestAppId", ""}}, R"("app")", "app"},
      {"SdkGetSDKVersion", Shape::Sync, RETURNS(SdkGetSDKVersion()), {{"getQSDKVersion", ""}}, R"("3.1")", "3.1"},
      {"SDKGetDownloadSource",
       Shape::Sync,
       RETURNS(SDKGetDownloadSource()),
       {{"requestDownloadSource", ""}},
       R"("store")",
       "store"},
      {"SdkGetSecureHeaders",
       Shape::Sync,
       RETURNS(SdkGetSecureHeaders()),
       {{"requestSecureHeader", ""}},
       R"({"x-sign":"s"})",
       R"({"x-sign":"s"})"},
      {"SdkFetchNetState", Shape::Sync, RETURNS(SdkFetchNetState()), {{"requestCurrentNetState", ""}}, "2", "2"},
      {"SdkBatteryRegisterReceiver",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkBatteryRegisterReceiver(c.To<RXSDK::BatteryInfoCallbackResult>()); },
       {{"batteryRegisterReceiver", ""}},
       nullptr,
       nullptr,
       {{"batteryRegisterResult", R"({"code":0,"status":true})", R"("status":true)"},
        {"batteryRegisterResult", R"({"code":0,"status":false})", R"("status":false)"}}},
      {"SdkBatteryUnregisterReceiver",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkBatteryUnregisterReceiver(); },
       {{"batteryUnregisterReciver", ""}, {"unlisten:batteryRegisterResult", ""}}},
      {"SdkIsCharging", Shape::Sync, RETURNS(SdkIsCharging()), {{"isCharging", ""}}, "true", "true"},
      {"SdkBatteryLevel", Shape::Sync, RETURNS(SdkBatteryLevel()), {{"getBatteryLevel", ""}}, "87", "87"},
      {"SdkHeadsetRegisterReceiver",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) { s.SdkHeadsetRegisterReceiver(c.To<RXSDK::HeadsetInfoCallbackResult>()); },
       {{"headsetRegisterReceiver", ""}},
       nullptr,
       nullptr,
       {{"headsetRegisterResult", R"({"code":0,"status":true})", R"("status":true)"}}},
      {"SdkHeadsetUnregisterReceiver",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkHeadsetUnregisterReceiver(); },
       {{"headsetUnregisterReciver", ""}, {"unlisten:headsetRegisterResult", ""}}},
      {"SdkIsHeadsetPlugged", Shape::Sync, RETURNS(SdkIsHeadsetPlugged()), {{"isHeadsetPlugged", ""}}, "true", "true"},
      {"SdkScreenBrightness", Shape::Sync, RETURNS(SdkScreenBrightness()), {{"getScreenBrightness", ""}}, "0.25",
       "0.25"},
      {"SdkSetScreenBrightness",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkSetScreenBrightness(0.5f); },
       {{"setScreenBrightness", R"({"brightness":0.5})"}}},
      {"SdkCurrentWindowBrightness",
       Shape::Sync,
       RETURNS(SdkCurrentWindowBrightness()),
       {{"getCurrentWindowBrightness", ""}},
       "1",
       "1"},
      {"SdkSetCurrentWindowBrightness",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkSetCurrentWindowBrightness(0.75f); },
       {{"setCurrentWindowBrightness", R"({"brightness":0.75})"}}},
      {"SdkIsScreenAnomalous", Shape::Sync, RETURNS(SdkIsScreenAnomalous()), {{"getScreenIsAnomalous", ""}}, "1", "1"},
      {"SdkDeviceIsEmulator",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkDeviceIsEmulator(c.To<RXSDK::EmulatorResult>()); },
       {{"requestIsEmulator", ""}},
       R"({"code":0,"isEmulator":true,"emulatorBrand":"Nox"})",
       R"("isEmulator":true,"emulatorBrand":"Nox")"},
      {"SdkGetLocationByIp",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkGetLocationByIp(c.To<RXSDK::LocationResult>()); },
       {{"requestGetLocationByIp", "{}"}},
       R"({"code":0,"city":"Bergen","latitude":60.4})",
       R"("city":"Bergen")"},
      {"SdkSetDebugMode",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkSetDebugMode(true); },
       {{"requestSetDebugMode", R"({"debug":true})"}}},
      {"SdksetDebug", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdksetDebug(true); },
       {{"setDebug", R"({"enable":true})"}}},
      {"SdksetRnDebug",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdksetRnDebug(false); },
       {{"setRNDebugEnable", R"({"enable":false})"}}},
      {"SdksetQTXEnable",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdksetQTXEnable(true, "qa"); },
       {{"setQTXEnable", R"({"enable":true,"qtxHeader":"qa"})"}}},
      {"SdksetSandboxEnable",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdksetSandboxEnable(true); },
       {{"setSandboxEnable", R"({"enable":true})"}}},
      {"SdkIsDebugEnable", Shape::Sync, RETURNS(SdkIsDebugEnable()), {{"SdkIsDebugEnable", ""}}, "true", "true"},
      {"SdkIsRNDebugEnable", Shape::Sync, RETURNS(SdkIsRNDebugEnable()), {{"SdkIsRNDebugEnable", ""}}, "true", "true"},
      {"SdkIsQTXEnable", Shape::Sync, RETURNS(SdkIsQTXEnable()), {{"SdkIsQTXEnable", ""}}, "true", "true"},
      {"SdkIsSandboxEnable", Shape::Sync, RETURNS(SdkIsSandboxEnable()), {{"SdkIsSandboxEnable", ""}}, "true", "true"},

      // The web view, bulletins, deep links and the floating button.
      {"SdkShowWebViewController",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // The whole page record is sent, including fields the caller left at their defaults, such
         // as -1 for height and width. With neither exit nor parameter action the plain message is
         // used and nothing is listened for.
         s.SdkShowWebViewController(engine::New<RXSDK::WebviewParameter>("T", "https://news"), {},
                                    c.To<CallbackResult>("shown"), {});
       },
       {{"requestShowWebViewController",
         R"({"data":{"title":"T","url":"https://news","fromSource":"","orientation":0,"customsize_screen":0,"x":0,)"
         R"("y":0,"height":-1,"width":-1,"horizontal_scrollbar_hidden":0,"vertical_scrollbar_hidden":0}})"}},
       R"({"code":0})",
       R"(shown{"code":0)"},
      {"SdkShowWebViewController with an exit action",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // An exit action changes the message to the one with a callback and registers for
         // requestExitResult. That listener hears later exits too, while the "shown" callback gets
         // the reply.
         s.SdkShowWebViewController("T", "u", "game", 1, c.To<CallbackResult>("exit"), c.To<CallbackResult>("shown"),
                                    {});
       },
       {{"requestShowWebViewWithCallbackController",
         R"({"data":{"title":"T","url":"u","fromSource":"game","orientation":1}})"}},
       R"({"code":0})",
       R"(shown{"code":0)",
       {{"requestExitResult", R"({"code":0,"message":"left"})", R"(exit{"code":0,"message":"left")"},
        {"requestExitResult", R"({"code":0,"message":"again"})", R"("message":"again")"}}},
      {"SdkShowWebViewController with a parameter action",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // With the parameter action alone, just its event is listened for. A reply whose data
         // holds code 3 still reaches the "shown" callback, because the request itself was
         // answered.
         s.SdkShowWebViewController("T", "u", "", 0, {}, c.To<CallbackResult>("shown"),
                                    c.To<RXSDK::OnWebViewCustomParamResult>("param"));
       },
       {{"requestShowWebViewWithCallbackController", nullptr}},
       R"({"code":3,"message":"no page"})",
       R"(shown{"code":3,"message":"no page")",
       {{"requestCustomCallbackResult", R"({"code":0,"data":"d1"})", R"(param{"code":0)"}}},
      {"SdkCloseWebView", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkCloseWebView(); },
       {{"requestCloseWebView", ""}}},
      {"SdkGetBulletins with nothing optional",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // Arguments left out drop their keys, so nothing but the scene is sent.
         s.SdkGetBulletins({}, {}, {}, 3, c.To<RXSDK::BulletinRet>(), {}, {}, {}, Value());
       },
       {{"requestBulletins", R"({"data":{"scene":3}})"}},
       R"({"code":0,"bulletin":{"totalPage":2,"bulletinItems":[{"bID":"b1","title":"Maintenance"}]}})",
       R"("bID":"b1")"},
      {"SdkGetBulletins with everything",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // The empty language is sent as "", unlike an absent one. The extra map travels as a JSON
         // text inside the JSON, hence the escaped quotes, and the keys keep the message's order,
         // not that of the arguments.
         s.SdkGetBulletins("o", "", "eu", 1, c.To<RXSDK::BulletinRet>(), "s1", "z1", "r1", Value::Map({{"k", 1}}));
       },
       {{"requestBulletins", R"({"data":{"openId":"o","serverId":"s1","zoneId":"z1","language":"","scene":1,)"
                             R"("region":"eu","extraInfo":"{\"k\":1}","roleId":"r1"}})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkRegisterDeepLink",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkRegisterDeepLink("vesk://home"); },
       {{"requestRegisterDeepLink", R"({"url":"vesk://home"})"}}},
      {"SdkShowFloatingView", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkShowFloatingView(); },
       {{"requestShowFloating", ""}}},
      {"SdkHideFloatingView", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkHideFloatingView(); },
       {{"requestHideFloating", ""}}},

      // Tracking, logs and monitoring.
      {"SdkTrackEvent without parameters",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkTrackEvent("open", Value()); },
       {{"requestTrackEvent", R"({"eventName":"open"})"}}},
      {"SdkTrackEvent",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkTrackEvent("open", Value::Map({{"from", "hub"}})); },
       {{"requestTrackEvent", R"({"eventName":"open","eventParams":{"from":"hub"}})"}}},
      {"SdkLog", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkLog(2, "line"); },
       {{"requestRXLog", R"({"level":2,"content":"line"})"}}},
      {"SdkLogException",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkLogException("E", "why", "at x", Value(), Value::Map({{"p", 1}})); },
       {{"requestRXLogException", R"({"name":"E","reason":"why","stack":"at x","params":{"p":1}})"}}},
      {"SdkLogExceptionSyn",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkLogExceptionSyn("E", "why", {}); },
       {{"requestRXLogExceptionSyn", R"({"name":"E","reason":"why","stack":null})"}}},
      {"SdkAddTags", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkAddTags({{"a", "1"}}); },
       {{"requestRXAddTags", R"({"data":{"a":"1"}})"}}},
      {"SdkAddTags with none", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkAddTags({}); }, {}},
      {"SdkAddTagsByJson",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkAddTagsByJson(R"({"k":1})"); },
       {{"requestRXAddTagsByJson", R"({"data":"{\"k\":1}"})"}}},
      {"SdkAddTagsByJson with none", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkAddTagsByJson(""); }, {}},
      {"SdkAddCustomInfo",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkAddCustomInfo({{"b", "2"}, {"c", "3"}}); },
       {{"requestRXAddCustomInfo", R"({"data":{"b":"2","c":"3"}})"}}},
      {"SdkAddCustomInfo with none", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SdkAddCustomInfo({}); }, {}},
      {"SdkAddCustomInfoByJson",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkAddCustomInfoByJson(R"({"k":1})"); },
       {{"requestRXAddCustomInfoByJson", R"({"data":"{\"k\":1}"})"}}},
      {"SdkAddCustomInfoByJson with none",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkAddCustomInfoByJson({}); },
       {}},
      {"SdkUploadFile",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) { s.SdkUploadFile("/logs/a.txt", {}, {}, Value(), c.To<CallbackResult>()); },
       {{"requestRXUploadFile", R"({"data":{"path":"/logs/a.txt","type":"","scene":"","params":""}})"}},
       R"({"code":0,"message":"uploaded"})",
       R"("message":"uploaded")"},
      {"SdkUploadFile with everything",
       Shape::Reply,
       [](MainSDK& s, Catch& c, auto&) {
         // A given map is sent as an object under params. In the row above, the left-out type and
         // scene and the missing map all go as empty texts.
         s.SdkUploadFile("/a", "log", "boot", Value::Map({{"n", 1}}), c.To<CallbackResult>());
       },
       {{"requestRXUploadFile", R"({"data":{"path":"/a","type":"log","scene":"boot","params":{"n":1}}})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SdkLogEvent",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SdkLogEvent("fps", Value::Map({{"v", 60}}), Value(), Value()); },
       {{"requestRXLogEvent", R"({"data":{"event":"fps","metric":{"v":60},"category":null,"extraValue":null}})"}}},
      {"SdkReportLogByUser",
       Shape::Listen,
       [](MainSDK& s, Catch& c, auto&) {
         // This callback takes two plain values and no record, so Catch::To does not fit and the
         // lambda writes a line of its own.
         s.SdkReportLogByUser(10, 20, "bug", [&c](bool ok, int32_t files) {
           // The event's "isSuccess":"1" arrives as a true bool, which is formatted as "true",
           // giving "report true 3".
           c.results.push_back(fmt::format("report {} {}", ok, files));
         });
       },
       {{"reportALogByUsers", R"({"data":{"startTime":10,"endTime":20,"scene":"bug"}})"}},
       nullptr,
       nullptr,
       {{"onReportALogByUsersEvent", R"({"isSuccess":"1","fileCount":3})", "report true 3"}},
       "onReportALogByUsersEvent"},
      {"SetRXPatchVersion",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SetRXPatchVersion("1.2.3"); },
       {{"setRXPatchVersion", R"({"version":"1.2.3"})"}}},
      {"SDKLaunchEvent", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SDKLaunchEvent(); },
       {{"requestLaunchEvent", ""}}},
      {"SDKStartTrace", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SDKStartTrace(); }, {{"startTrace", ""}}},
      {"SDKStartSpan",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKStartSpan("boot", "load"); },
       {{"startSpan", R"({"moduleName":"boot","taskName":"load"})"}}},
      {"SDKEndSpan",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKEndSpan("boot", "load"); },
       {{"endSpan", R"({"moduleName":"boot","taskName":"load"})"}}},
      {"SDKEndTrace",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKEndTrace("cold", "Main", 8000000000LL); },
       {{"endTrace", R"({"launchTag":"cold","endActivityName":"Main","maxTimeMs":8000000000})"}}},
      {"SDKCancelTrace", Shape::Send, [](MainSDK& s, Catch&, auto&) { s.SDKCancelTrace(); }, {{"cancelTrace", ""}}},
      {"SDKReportTrace",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKReportTrace("hub"); },
       {{"reportThreadCount", R"({"scene":"hub"})"}}},
      {"SDKStartCollectCurrent",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKStartCollectCurrent("battle"); },
       {{"startCollectCurrent", R"({"scene":"battle"})"}}},
      {"SDKStopCollectCurrent",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKStopCollectCurrent("battle"); },
       {{"stopCollectCurrent", R"({"scene":"battle"})"}}},
      {"SdkRegisterExperiment",
       Shape::Sync,
       RETURNS(SdkRegisterExperiment("k", "d", "o", "v")),
       {{"requestRegisterExperiment", R"({"data":{"key":"k","description":"d","owner":"o","defaultValue":"v"}})"}},
       "true",
       "true"},
      {"SdkRegisterExperiment for the user",
       Shape::Sync,
       RETURNS(SdkRegisterExperiment("k", "d", "o", "v", true)),
       {{"requestRegisterExperiment",
         R"({"data":{"key":"k","description":"d","owner":"o","defaultValue":"v","isBindUser":true}})"}},
       "true",
       "true"},
      {"SdkGetExperimentValue",
       Shape::Sync,
       RETURNS(SdkGetExperimentValue("k", true)),
       {{"requestGetExperiment", R"({"key":"k","withExposure":true})"}},
       R"("B")",
       "B"},
      {"SDKUpdateConfig",
       Shape::Send,
       [](MainSDK& s, Catch&, auto&) { s.SDKUpdateConfig(Value::Map({{"region", "eu"}, {"level", 3}})); },
       {{"setConfigurationDictionary", R"({"config":{"region":"eu","level":3}})"}}},

      // Local notifications.
      {"SDKAddLocalPushCountdownOnce",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // Each call of Notification gives a new model, so the two resets below do not reach other
         // rows.
         auto model = Notification();
         // A text left out goes as null, but for the identifier, which goes as "".
         model->identifier.reset();
         model->subTitle.reset();
         // The countdown sends timeInterval and none of the date fields, though the model has them
         // set.
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushCountdownOnce(model, c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushCountdownOnce", R"({"title":"T","subTitle":null,"body":"B","timeInterval":60,"identifier":""})"}},
       R"({"code":0,"identifier":"n1"})",
       R"("identifier":"n1")"},
      {"SDKAddLocalPushCountdownRepeat",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // Same keys as the single countdown under another message name. With all fields set,
         // subTitle and identifier show their values in place of null and "".
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushCountdownRepeat(Notification(), c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushCountdownRepeat",
         R"({"title":"T","subTitle":"S","body":"B","timeInterval":60,"identifier":"n1"})"}},
       R"({"code":0,"identifier":"n1"})",
       R"("identifier":"n1")"},
      {"SDKAddLocalPushTimingOnce",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // A single fixed time sends the full date and time. The interval, the weekday and the
         // week stay out.
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushTimingOnce(Notification(), c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushTimingOnce", R"({"title":"T","subTitle":"S","body":"B","year":2027,"month":1,"day":2,"hour":3,)"
                                R"("minute":4,"second":5,"identifier":"n1"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SDKAddLocalPushTimingRepeatDay",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // A daily repeat needs just the time of day, so hour, minute and second are the only time
         // fields sent.
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushTimingRepeatDay(Notification(), c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushTimingRepeatDay",
         R"({"title":"T","subTitle":"S","body":"B","hour":3,"minute":4,"second":5,"identifier":"n1"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SDKAddLocalPushTimingRepeatWeek",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // The weekly repeat puts the weekday in front of the time of day and sends neither day
         // nor month.
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushTimingRepeatWeek(Notification(), c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushTimingRepeatWeek",
         R"({"title":"T","subTitle":"S","body":"B","weekday":6,"hour":3,"minute":4,"second":5,"identifier":"n1"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SDKAddLocalPushTimingRepeatMonth",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // The monthly repeat sends day, week and weekday together, with year and month after the
         // time. The expected text holds that order.
         Made<RXSDK::BasePushSDK>()->SDKAddLocalPushTimingRepeatMonth(Notification(), c.To<RXSDK::LocalPushResult>());
       },
       {{"localPushTimingRepeatMonth", R"({"title":"T","subTitle":"S","body":"B","day":2,"week":7,"weekday":6,)"
                                       R"("hour":3,"minute":4,"second":5,"year":2027,"month":1,"identifier":"n1"})"}},
       R"({"code":0})",
       R"({"code":0)"},
      {"SDKRemoveLocalPush",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BasePushSDK>()->SDKRemoveLocalPush("n1"); },
       {{"localPushRemoveIdentifier", R"({"identifier":"n1"})"}}},
      {"SDKRemoveAllLocalPush",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BasePushSDK>()->SDKRemoveAllLocalPush(); },
       {{"localPushRemoveAllIdentifier", ""}}},
      {"SDKAreNotificationEnabled",
       Shape::Sync,
       [](MainSDK&, Catch& c, auto&) { c.returned = Made<RXSDK::BasePushSDK>()->SDKAreNotificationEnabled(); },
       {{"areNotificationEnabled", ""}},
       "true",
       "true"},
      {"SDKEnableNotification",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BasePushSDK>()->SDKEnableNotification(true); },
       {{"enableNotification", R"({"showDialog":true})"}}},

      // The rating panel's clicks and the debugging panel.
      {"CPUIFeedbackClick",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseRatingSDK>()->CPUIFeedbackClick(); },
       {{"customViewFeedback", ""}}},
      {"CPUICancelClick",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseRatingSDK>()->CPUICancelClick(); },
       {{"customViewCancel", ""}}},
      {"CPUIPraiseClick",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseRatingSDK>()->CPUIPraiseClick(); },
       {{"customViewPraise", ""}}},
      {"ShowHelvarin",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseHelvarinSDK>()->ShowHelvarin(); },
       {{"showHelvarin", "{}"}}},
      {"HideHelvarin",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseHelvarinSDK>()->HideHelvarin(); },
       {{"hideHelvarin", "{}"}}},

      // The app's upgrade.
      {"CheckForceUpgrade",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // The second argument goes as withUI. The expected text also shows channelId, which the
         // reply lacks, as null between the keys it does have.
         Made<RXSDK::BaseUpgradeSDK>()->CheckForceUpgrade(c.To<RXSDK::CheckUpgradeResult>(), true);
       },
       {{"checkUpgrade", R"({"withUI":true})"}},
       R"({"code":0,"needUpgrade":true,"url":"https://apk","isForceUpgrade":true})",
       R"("needUpgrade":true,"channelId":null,"url":"https://apk")"},
      {"CheckForceUpgradeV2",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // Differs from the first version in the message's name; the callback receives the same
         // kind of record.
         Made<RXSDK::BaseUpgradeSDK>()->CheckForceUpgradeV2(c.To<RXSDK::CheckUpgradeResult>(), false);
       },
       {{"checkUpgradeV2", R"({"withUI":false})"}},
       R"({"code":0,"urlType":2})",
       R"("urlType":2)"},
      {"StartCustomUpgrade",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // Progress comes as repeated events, so the listener has to stay: the row raises two,
         // with 5 and then 10 bytes loaded.
         Made<RXSDK::BaseUpgradeSDK>()->StartCustomUpgrade(c.To<RXSDK::DownloadUpdateResult>());
       },
       {{"startCustomUpgrade", ""}},
       nullptr,
       nullptr,
       {{"upgradeDownloadResult", R"({"code":0,"downloadStatus":1,"curBytes":5,"totalBytes":10})",
         R"("downloadStatus":1,"curBytes":5,"totalBytes":10)"},
        {"upgradeDownloadResult", R"({"code":0,"downloadStatus":2,"curBytes":10})", R"("curBytes":10)"}}},
      {"StartCustomUpgradeV2",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // Listens for the same event as the row before and takes it over from that row's
         // callback. That is why the event still yields one record and not two.
         Made<RXSDK::BaseUpgradeSDK>()->StartCustomUpgradeV2(c.To<RXSDK::DownloadUpdateResult>());
       },
       {{"startCustomUpgradeV2", ""}},
       nullptr,
       nullptr,
       {{"upgradeDownloadResult", R"({"code":0,"curBytes":7})", R"("curBytes":7)"}}},
      {"CancelCustomUpgrade",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseUpgradeSDK>()->CancelCustomUpgrade(); },
       {{"cancelCustomUpgrade", ""}}},
      {"QueryUpgradeInfoForOwnRule",
       Shape::Reply,
       [](MainSDK&, Catch& c, auto&) {
         // The plan comes nested in upgradeInfoWrapper, so this row also shows that a nested
         // record is mapped.
         Made<RXSDK::BaseUpgradeSDK>()->QueryUpgradeInfoForOwnRule(c.To<RXSDK::QueryUpgradeInfoResult>());
       },
       {{"queryUpgradeInfoForOwnRule", ""}},
       R"({"code":0,"needUpgrade":true,"upgradeInfoWrapper":{"upgradeType":2,"customRule":"r"}})",
       R"("upgradeType":2)"},
      {"StartUpgradeForOwnRule",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // A null plan is accepted and the message still goes. Its parameter text is left
         // unchecked in this row.
         Made<RXSDK::BaseUpgradeSDK>()->StartUpgradeForOwnRule(nullptr, c.To<RXSDK::StartUpgradeInfoResult>());
       },
       {{"startUpgradeForOwnRule", nullptr}},
       nullptr,
       nullptr,
       {{"ownRuleUpgradeEvent", R"({"code":0,"lifeCycle":3,"isWifi":true})", R"("lifeCycle":3,"isWifi":true)"}}},
      {"StartUpgradeForOwnRuleV2",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // Shares ownRuleUpgradeEvent with the first version, so this callback replaces the one
         // registered by the row before.
         Made<RXSDK::BaseUpgradeSDK>()->StartUpgradeForOwnRuleV2(nullptr, c.To<RXSDK::StartUpgradeInfoResult>());
       },
       {{"startUpgradeForOwnRuleV2", nullptr}},
       nullptr,
       nullptr,
       {{"ownRuleUpgradeEvent", R"({"code":0,"lifeCycle":9,"newApkPath":"/n.apk"})", R"("newApkPath":"/n.apk")"}}},
      {"ContinueExecution",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // The stage is handed over as a number. The answers come under an event of their own,
         // apart from ownRuleUpgradeEvent.
         Made<RXSDK::BaseUpgradeSDK>()->ContinueExecution(4, c.To<RXSDK::ContinueExecutionResult>());
       },
       {{"continueExecution", R"({"lifeCycle":4})"}},
       nullptr,
       nullptr,
       {{"continueExecutionEvent", R"({"code":0,"status":1,"progress":0.5})", R"("progress":0.5)"}}},
      {"CancelExecution",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseUpgradeSDK>()->CancelExecution(); },
       {{"cancelExecution", ""}}},
      {"RestartApp",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseUpgradeSDK>()->RestartApp(); },
       {{"restartApp", ""}}},
      {"OverwriteInstallApk",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::BaseUpgradeSDK>()->OverwriteInstallApk("/d/new.apk"); },
       {{"overwriteInstallApk", R"({"apkPath":"/d/new.apk"})"}}},

      // Sharing.
      {"SdkSetNeedUsePanel",
       Shape::Send,
       [](MainSDK&, Catch&, auto&) { Made<RXSDK::ShareSDK>()->SdkSetNeedUsePanel(true); },
       {{"requestNeedUsePanel", R"({"need":true})"}}},
      {"SdkShareContent",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // Empty and left-out texts are treated by key: some keys vanish, while others,
         // creltHashtag among them, go as "". The expected text pins down which is which. A
         // cancelled share also arrives as a record, with its code and message.
         Made<RXSDK::ShareSDK>()->SdkShareContent({}, "", {}, {}, "https://img", "", {}, "/v.mp4", 1, 6,
                                                  c.To<RXSDK::RXShareResult>(), "u1", {}, {}, {}, {}, {}, "c");
       },
       {{"requestShareContent",
         R"({"data":{"imageUrl":"https://img","videoPath":"/v.mp4","imagePath":"","thumbImagePath":"",)"
         R"("contentType":1,"shareSource":6,"creltUniqueId":"u1","creltHashtag":"","creltExtraJson":"",)"
         R"("weiboSgName":"","weiboSecName":"","weiboExtParam":"","imageCode":"c"}})"}},
       nullptr,
       nullptr,
       {{"requestShareContentResult", R"({"code":1009,"message":"cancelled","channel":"crelt"})",
         R"({"code":1009,"message":"cancelled")"}}},
      {"SdkShareBehindEnable",
       Shape::Sync,
       [](MainSDK&, Catch& c, auto&) { c.returned = Made<RXSDK::ShareSDK>()->SdkShareBehindEnable(); },
       {{"requestShareBehindEnable", "{}"}},
       "true",
       "true"},
      {"SdkShareContentBehind",
       Shape::Listen,
       [](MainSDK&, Catch& c, auto&) {
         // All left-out texts go as "" here, and the flag is sent as withAnchor. The result has
         // its own event, separate from that of the plain share.
         Made<RXSDK::ShareSDK>()->SdkShareContentBehind({}, {}, c.To<RXSDK::RXShareResult>(), {}, {}, {}, true);
       },
       {{"requestShareContentBehindWithStatus",
         R"({"data":{"title":"","videoUrl":"","videoPath":"","creltHashtag":"","creltExtraJson":"","withAnchor":true}})"}},
       nullptr,
       nullptr,
       {{"requestShareContentBehindResult", R"({"code":0,"channel":"video"})", R"("channel":"video")"}}},
  };
  return rows;
}

// Takes each row through the same course: script the answer, call, compare the messages, check the
// immediate result, then raise the events and look for listeners that ended. A mistake in one row
// can show in the next, as they share the SDK and its listeners.
TEST_F(Operations, EachSendsItsMessageWithItsKeysAndDeliversItsAnswer) {
  for (const Row& row : Table()) {
    // Adds the operation's name to failures inside the loop, which otherwise could not be told
    // apart.
    SCOPED_TRACE(row.operation);
    // Answers are scripted before the call, as a synchronous operation asks during it.
    if (row.shape == Shape::Reply) Replies(row.sent[0].first, row.answer);
    if (row.shape == Shape::Sync) Answers(row.sent[0].first, row.answer);
    // Records and result left by the previous row are dropped, so the checks below see this row's
    // alone.
    caught.results.clear();
    caught.returned = Value();
    row.call(*sdk, caught, *receiver);
    // Replies are delivered while stepping, so without this a Reply row would have no record yet.
    Step(2);

    // Listeners are registered, in order, before the request goes.
    std::vector<std::pair<std::string, const char*>> expected;
    // Listeners come first in the expected list. SdkLogin, for example, has to send
    // listen:requestLoginResult and listen:requestLoginPanelClosedResult and then requestLogin.
    for (const Heard& heard : row.heard) {
      const std::string listen = std::string("listen:") + heard.message;
      if (std::ranges::find(expected, std::pair<std::string, const char*>(listen, "")) == expected.end())
        expected.emplace_back(listen, "");
    }
    for (const auto& [target, param] : row.sent) expected.emplace_back(target, param);
    const auto sent = Sent();
    // Stops the test on a different count, since the loop below indexes both lists with one index.
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].first, expected[i].first);
      // A null parameter text means that the name alone is compared.
      if (expected[i].second) {
        EXPECT_EQ(sent[i].second, expected[i].second);
      }
    }
    if (row.shape == Shape::Reply) {
      // Exactly one record: none would be a lost reply, two a reply delivered twice. The assertion
      // also guards the access to the first entry.
      ASSERT_EQ(caught.results.size(), 1u);
      EXPECT_THAT(caught.results[0], HasSubstr(row.shows));
    }
    if (row.shape == Shape::Sync) {
      // The result is compared by its display text, so one check serves booleans, numbers and
      // texts alike.
      EXPECT_THAT(engine::DisplayText(caught.returned), HasSubstr(row.shows));
    }
    if (row.shape != Shape::Reply) {
      // Apart from Reply rows, nothing may have been delivered before an event is raised.
      EXPECT_TRUE(caught.results.empty());
    }
    for (const Heard& heard : row.heard) {
      // Cleared for each event, so that the count of one belongs to this event.
      caught.results.clear();
      Event(heard.message, heard.data);
      ASSERT_EQ(caught.results.size(), 1u) << heard.message;
      EXPECT_THAT(caught.results[0], HasSubstr(heard.shows)) << heard.message;
    }
    std::vector<std::string> after;
    // These messages were sent while the events were delivered, since the earlier ones were used
    // up above.
    for (const auto& [target, param] : Sent()) after.push_back(target);
    // A listener meant for one event takes itself off and sends one "unlisten:" message. Without
    // an `ends` entry, delivering events must send nothing.
    if (row.ends) {
      EXPECT_THAT(after, ElementsAre(std::string("unlisten:") + row.ends));
    } else {
      EXPECT_THAT(after, testing::IsEmpty());
    }
  }
  // A reply that did not map would still have given a record, so the reports are checked too.
  EXPECT_TRUE(exceptions->failures.empty());
  // Nothing may wait for a reply after the last row: a request left pending would later time out.
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

using H = RXSDK::RXSPCallbackHandler;

// Looks at the messages at three moments: right after the call, inside the callback and after a
// failed start. Each look uses up what was sent until then.
TEST_F(Operations, InitSendsItsRegistrationsAtOnceAndReportsASuccessBeforeTheCallerHearsOfIt) {
  Replies("requestSDKInit", R"({"code":0})");
  std::vector<std::string> beforeCallback;
  sdk->SdkInit([&](const Ref<CallbackResult>& result) {
    EXPECT_TRUE(result->IsSuccess());
    // The messages of the call itself are taken by the check below, which runs before the reply is
    // delivered. What is left here was sent between the reply and the callback.
    beforeCallback = Targets();
  });
  // No step has been made yet, so the three registrations do not wait for the start's reply.
  EXPECT_THAT(Targets(),
              ElementsAre("requestSDKInit", "registerWebView", "registerCrash", "registerFriendChainModule"));
  Step(2);
  ASSERT_THAT(beforeCallback, ElementsAre("requestSdkMonitorEvent", "requestTrackSDKEvent"));

  Replies("requestSDKInit", R"({"code":3,"message":"no network"})");
  int failed = 0;
  sdk->SdkInit([&](const Ref<CallbackResult>& result) { failed = result->code; });
  // Drops the registrations of the second start, so that the emptiness checked below is about the
  // reply alone.
  Sent();
  Step(2);
  EXPECT_EQ(failed, 3);
  EXPECT_TRUE(Sent().empty()) << "a failed start reports nothing";
}

TEST_F(Operations, InitReportsTheLayersVersionAndTheGamesVersion) {
  Replies("requestSDKInit", R"({"code":0})");
  // Started with no callback: the two reports below go out all the same.
  sdk->SdkInit({});
  // Clears the request and the registrations, which leaves the two reports to be found at indexes
  // 0 and 1.
  Sent();
  Step(2);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  const Value monitor = engine::ParseJson(sent[0].second)["data"];
  EXPECT_EQ(monitor["event"], Value("qsdk_host_sdk_init"));
  EXPECT_EQ(monitor["category"]["is_from_host3"], Value(false));
  const Value track = engine::ParseJson(sent[1].second);
  EXPECT_EQ(track["eventName"], Value("qsdk_version_upload"));
  // The component's version is that of this layer and game_version comes from the application, so
  // the two must not be swapped.
  EXPECT_EQ(engine::WriteJson(track["eventParams"]),
            R"({"platform":"host","component_name":"host","component_version":"3.16.6.1","game_version":")" +
                engine::Application::Version() + R"("})");
}

// Sets the two ways a request can go wrong side by side: a failure from the other side ends in the
// log, while silence until the limit reaches the callback as a record.
TEST_F(Operations, AFailureReplyIsOnlyLoggedAndATimeOutArrivesAsTheOperationsRecord) {
  // The last argument makes this a failure with code 5. Its data is not delivered, although it
  // would map to the record.
  Replies("requestReleaseGuest", R"({"needLogout":true})", 5);
  std::vector<std::pair<int, std::string>> got;
  const auto record = [&](const Ref<RXSDK::ResetGuestResult>& r) {
    got.emplace_back(r->code, r->message.value_or(""));
  };
  sdk->SdkResetGuest(record);
  Step(2);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(TakeError("[Sparlink]:接口访问失败 5 refused"), 1);
  EXPECT_EQ(BridgeCore::PendingCount(), 0u) << "no time-out follows a failure";

  // No reply is scripted for this request, so it stays pending until the sweep finds it too old.
  sdk->SdkGetZonesList(
      "a", "1", [&](const Ref<RXSDK::ZonesListResult>& r) { got.emplace_back(r->code, r->message.value_or("")); });
  // At 59.5 seconds the request is still in time. One second more makes 60.5, past the limit of
  // 60, and the next sweep settles it.
  clock.Advance(59.5);
  BridgeCore::Sweep();
  Step(2);
  EXPECT_TRUE(got.empty()) << "the default time-out is 60 s";
  clock.Advance(1);
  BridgeCore::Sweep();
  Step(2);
  // The caller gets the operation's own record type, with the code and text of the time-out filled
  // in.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(-321, std::string("SP - request time out")));
}

TEST_F(Operations, ADisabledMessageAnswersWithItsCodeAndSynchronousOperationsFallBack) {
  // Disabled names are refused before anything is asked. The synchronous operations then return
  // their fallbacks.
  for (const char* name : {"requestReleaseGuest", "requestShowUserCenter", "requestIndependentBindPhoneMethod",
                           "requestLoginState", "getChannel"})
    Disable(name);
  int code = 0;
  sdk->SdkResetGuest([&](const Ref<RXSDK::ResetGuestResult>& r) { code = r->code; });
  // No step lies between the call and this check: the answer is delivered during the call.
  EXPECT_EQ(code, -9999);

  // The fallbacks differ by operation: 0 for the user centre and -1 for binding a phone.
  EXPECT_EQ(sdk->SdkShowUserCenter(receiver->userCenter), 0);
  EXPECT_EQ(sdk->SdkShowIndependentBindPhone(caught.To<RXSDK::BindIndependentResult>("bound"), {}), -1);
  EXPECT_FALSE(sdk->SdkGetLoginState());
  EXPECT_EQ(sdk->SdkGetChannel(), "");
  // This message was not disabled; it has no scripted answer, and the fallback is the same false.
  EXPECT_FALSE(sdk->SdkCheckHasAgreePrivacy()) << "nothing came back";
  EXPECT_FALSE(sdk->SdkIsProtocolVersionUpdated());
  EXPECT_EQ(sdk->SdkGetSdkOpenId(), "");
  // The record itself is there even when nothing came back; just its fields are absent, so callers
  // can read it without a null check.
  const Ref<RXSDK::LoginResultFullRet> login = sdk->SdkGetLoginResult();
  EXPECT_TRUE(!login->token && !login->sdkOpenId && !login->userInfo);

  // The listeners were registered although the requests were refused, so later events still reach
  // the receiver and the callback.
  Event("requestRealNameResult", R"({"code":0,"age":18})");
  Event("requestindependentBindPhoneResult", R"({"code":0,"type":2})");
  EXPECT_THAT(caught.results, ElementsAre(HasSubstr("realNameCallback"), HasSubstr("bound"))) << "still listening";
}

TEST_F(Operations, ASynchronousAnswerOfTheWrongKindIsAnError) {
  // The number 1 is not taken for true, and a number is not taken for a channel name; both
  // operations throw. The open id is the lenient case and turns 7 into "7".
  Answers("requestLoginState", "1");
  Answers("getChannel", "7");
  Answers("requestSdkOpenId", "7");
  EXPECT_THAT(test::ErrorOf([&] { sdk->SdkGetLoginState(); }), HasSubstr("boolean"));
  EXPECT_THAT(test::ErrorOf([&] { sdk->SdkGetChannel(); }), HasSubstr("text"));
  EXPECT_EQ(sdk->SdkGetSdkOpenId(), "7") << "other text getters take the value's text form";
}

// There is one listener for an event's name, and the latest registration holds it. Each pair below
// has two operations that share an event, and one entry per event in the final list shows that the
// earlier callback was not called.
TEST_F(Operations, ALaterListenerTakesTheEventFromAnEarlierOne) {
  sdk->SdkShowUserCenter(receiver->userCenter);
  sdk->SdkShowLicense(caught.To<CallbackResult>("license"));
  Event("requestManagementPanelClosedResult", R"({"code":0})");

  sdk->SDKShowPrivacy("text", caught.To<RXSDK::RXShowPrivacyResult>("first"));
  sdk->SDKShowPrivacy(caught.To<RXSDK::RXShowPrivacyResult>("second"));
  Event("requestShowPrivacyResult", R"({"code":0,"hasAgree":true})");

  // The event does not say which payment it belongs to, so the order of the first purchase is
  // delivered to the callback of the second.
  sdk->SdkPay("o", "p", "s", "c", "r", "n", "1", 0, "", "", 0, caught.To<RXSDK::PayBuyProductResult>("pay1"));
  sdk->SdkPay("o", "p", "s", "c", "r", "n", "1", 0, "", "", 0, caught.To<RXSDK::PayBuyProductResult>("pay2"));
  Event("requestBuyProductResult", R"({"code":0,"orderId":"first order"})");

  // Both kinds of login wait for requestLoginResult, so the later one takes it, though a different
  // operation registered the earlier.
  sdk->SdkLogin(caught.To<RXSDK::LoginResultRet>("login1"), {});
  sdk->SdkCloudGameLogin(caught.To<RXSDK::LoginResultRet>("cloud"));
  Event("requestLoginResult", R"({"code":0})");

  sdk->SdkRealNameAuth(1, caught.To<RXSDK::RealNameAuthRet>("panel"));
  Event("requestRealNameResult", R"({"code":0})");
  // The user centre registers for the real name event as well, so opening it again takes that
  // event from the panel's callback.
  sdk->SdkShowUserCenter(receiver->userCenter);
  Event("requestRealNameResult", R"({"code":0})");

  EXPECT_THAT(
      caught.results,
      ElementsAre(
          HasSubstr("license{"), HasSubstr("second{"),
          HasSubstr(
              R"(pay2{"code":0,"message":null,"extraErrorCode":0,"extraErrorMessage":null,"additionalInfo":null,"orderId":"first order")"),
          HasSubstr("cloud{"), HasSubstr("panel{"), HasSubstr("realNameCallback{")));
}

// Puts three operations through the same three situations: two events in a row, registering again
// from inside the callback, and the same event raised during delivery.
TEST_F(Operations, AOneTimeListenerEndsAfterItsFirstEventUnlessItsCallbackListenedAgain) {
  struct Once {
    const char* name;
    const char* event;
    // Starts the operation with a callback that ignores its record, which gives operations with
    // different record types one signature.
    std::function<void(MainSDK&, std::function<void()>)> arm;
  };
  const Once cases[] = {
      {"SdkAuthLoginInterface", "authLoginInterfaceResult",
       [](MainSDK& s, std::function<void()> heard) {
         s.SdkAuthLoginInterface(1, [heard](const Ref<RXSDK::LoginResultRet>&) { heard(); });
       }},
      {"SdkCheckRealNameResult", "requestCheckRealNameResult",
       [](MainSDK& s, std::function<void()> heard) {
         s.SdkCheckRealNameResult([heard](const Ref<RXSDK::RealNameResultRet>&) { heard(); });
       }},
      {"SdkChannelGeneralCallback", "channelGeneralCallbackResult",
       [](MainSDK& s, std::function<void()> heard) {
         s.SdkChannelGeneralCallback([heard](const Ref<RXSDK::ChannelGeneralCallbackResult>&) { heard(); });
       }},
  };
  for (const Once& once : cases) {
    SCOPED_TRACE(once.name);
    int heard = 0;
    once.arm(*sdk, [&] { ++heard; });
    Event(once.event, R"({"code":0})");
    Event(once.event, R"({"code":0})");
    EXPECT_EQ(heard, 1) << "only the first event";

    // A retry from inside the callback keeps its new listener.
    int retried = 0;
    // The function refers to itself, so it needs a named std::function. It registers again on its
    // first call alone: the first event makes `retried` 1 and registers, the second makes it 2,
    // and the third finds no listener.
    std::function<void()> retry = [&] {
      if (++retried == 1) once.arm(*sdk, retry);
    };
    once.arm(*sdk, retry);
    Event(once.event, R"({"code":0})");
    Event(once.event, R"({"code":0})");
    Event(once.event, R"({"code":0})");
    EXPECT_EQ(retried, 2);

    // An event that reaches it again while it delivers is not answered twice.
    int nested = 0;
    // Raises the same event from within its own delivery. The listener must already count as used
    // by then, so `nested` stays 1; the condition keeps the test from recursing.
    once.arm(*sdk, [&] {
      if (++nested == 1) BridgeCore::InvokeMockEvent(once.event, Value::Map({{"code", 0}}));
    });
    Event(once.event, R"({"code":0})");
    EXPECT_EQ(nested, 1);
  }
}

// The reply to a logout and the event of a logout mean the same thing to the game, so the reply
// ends the event's listener. The second half shows the exception, when the callback asks to listen
// again.
TEST_F(Operations, ALogoutReplyAlsoEndsTheUserCentresLogoutListenerUnlessItListenedAgain) {
  sdk->SdkShowUserCenter(receiver->userCenter);
  Replies("requestLogout", R"({"code":0})");
  sdk->SdkLogoutAccount(caught.To<CallbackResult>("logout"));
  // Delivers the reply, which also takes off the user centre's logout listener. The event raised
  // next therefore adds no entry.
  Step(2);
  Event("requestLogoutResult", R"({"code":0})");
  EXPECT_THAT(caught.results, ElementsAre(HasSubstr("logout{"))) << "the receiver hears of no later logout";

  caught.results.clear();
  // The listener registered during the reply has to survive it. If the handler took listeners off
  // afterwards without a check, the new one would be lost and the event below would reach nobody.
  sdk->SdkLogoutAccount([&](const Ref<CallbackResult>&) { sdk->ListenLogoutEvent(receiver->userCenter); });
  Step(2);
  Event("requestLogoutResult", R"({"code":0})");
  EXPECT_THAT(caught.results, ElementsAre(HasSubstr("logoutCallback{")));
}

// Two receivers of one reply are called in an order that depends on the method. Both handlers
// below get the callback first and the centre second, yet the real name reply goes to the centre
// first.
TEST_F(Operations, TwoReceiversOfOneReplyHearItInTheirOrder) {
  std::vector<std::string> order;
  class Centre final : public RXSDK::IUserCenter {
   public:
    // Keeps a reference to the shared list, so that its calls and those of the lambdas fall into
    // one order.
    explicit Centre(std::vector<std::string>& order) : order_(order) {}
    void logoutCallback(const Ref<CallbackResult>&) override { order_.push_back("centre logout"); }
    void realNameCallback(const Ref<RXSDK::RealNameAuthRet>&) override { order_.push_back("centre real name"); }
    void bindCallback(const Ref<RXSDK::BindIndependentResult>&) override {}
    void closeCallback(const Ref<CallbackResult>&) override {}

   private:
    std::vector<std::string>& order_;
  };
  const auto centre = engine::New<Centre>(order);
  RXSDK::ReplyHandler<CallbackResult> logout(
      H::OnLogoutCallBack, [&](const Ref<CallbackResult>&) { order.push_back("logout"); },
      RXSDK::Receive(Ref<RXSDK::IUserCenter>(centre), &RXSDK::IUserCenter::logoutCallback));
  logout.OnSuccess(Value::Map({{"code", 0}}));
  RXSDK::ReplyHandler<RXSDK::RealNameAuthRet> realName(
      H::OnRealNameAuthCallBack, [&](const Ref<RXSDK::RealNameAuthRet>&) { order.push_back("real name"); },
      RXSDK::Receive(Ref<RXSDK::IUserCenter>(centre), &RXSDK::IUserCenter::realNameCallback));
  realName.OnSuccess(Value::Map({{"code", 0}}));
  // A handler with no receiver accepts its reply and does nothing, so the list gains no entry.
  RXSDK::ReplyHandler<CallbackResult> webView(H::OnWebViewCallback, {});
  webView.OnSuccess(Value::Map({{"code", 0}}));
  EXPECT_THAT(order, ElementsAre("logout", "centre logout", "centre real name", "real name"));
}

TEST_F(Operations, OtherFamiliesOfHandlersAnswerATimeOutInTheirOwnWordsAndLogFailuresQuietly) {
  // The last member names the family of handlers. It decides the text and code of a time-out and
  // how a failure is logged; the other members are left neutral.
  static constexpr RXSDK::ReplyMethod<CallbackResult> kUpgrade{{},      RXSDK::Trace::None,     {}, false, nullptr,
                                                               nullptr, &RXSDK::kUpgradeHandler};
  static constexpr RXSDK::ReplyMethod<CallbackResult> kPage{{},      RXSDK::Trace::None,  {}, false, nullptr,
                                                            nullptr, &RXSDK::kPageHandler};
  std::vector<std::string> got;
  const auto record = [&](const Ref<CallbackResult>& r) {
    got.push_back(std::to_string(r->code) + " " + r->message.value_or(""));
  };
  RXSDK::ReplyHandler<CallbackResult> upgrade(kUpgrade, record);
  RXSDK::ReplyHandler<CallbackResult> page(kPage, record);
  // This method comes from the SDK's own list and stands for the main family, against which the
  // other two are compared.
  RXSDK::ReplyHandler<CallbackResult> main(H::OnCDKInfoCallBack, record);
  // Every handler gets a time-out and a failure. The three entries in `got` come from the
  // time-outs, so no failure reached a callback.
  for (auto* handler : {&upgrade, &page, &main}) {
    handler->OnTimeout();
    handler->OnFailed(4, "no");
  }
  EXPECT_THAT(got,
              ElementsAre("-321 Upgrade - request time out", "-1 RN - request time out", "-321 SP - request time out"));
  EXPECT_EQ(TakeError("接口访问失败 4 no"), 1) << "only the main family's failures are errors";

  std::map<std::string, std::string> uploaded;
  // A handler may deliver a plain map in place of a record, and then the reply's keys and texts
  // are passed on as they are.
  RXSDK::ReplyHandler<std::map<std::string, std::string>> logs(
      H::OnSystemLogUploadCallBack, [&](const std::map<std::string, std::string>& r) { uploaded = r; });
  logs.OnSuccess(Value::Map({{"file", "a.log"}, {"state", "done"}}));
  EXPECT_EQ(uploaded, (std::map<std::string, std::string>{{"file", "a.log"}, {"state", "done"}}));
}

// Checks the rules by which an argument becomes a key: kept, replaced by an empty form, or left
// out. The table's expected texts rest on these rules.
TEST_F(Operations, EachEncoderWritesItsKeyAsItSays) {
  using RXSDK::Encode;
  using RXSDK::Key;
  using RXSDK::Message;
  using RXSDK::Text;
  constexpr auto kTexts = Message("m", "plain", Key("empty", Encode::TextOrEmpty), Key("omit", Encode::OmitAbsent),
                                  Key("omitEmpty", Encode::OmitAbsentOrEmpty));
  // With three absent texts, `plain` becomes null, `empty` becomes "", and `omit` is dropped. The
  // fourth text is empty, not absent, and omitEmpty drops that as well.
  EXPECT_EQ(engine::WriteJson(RXSDK::Parameters(kTexts, Text(), Text(), Text(), Text(""))),
            R"({"plain":null,"empty":""})");
  // The empty text under `omit` is kept, because that rule drops absent texts and nothing else.
  EXPECT_EQ(engine::WriteJson(RXSDK::Parameters(kTexts, Text("a"), Text("b"), Text(""), Text("d"))),
            R"({"plain":"a","empty":"b","omit":"","omitEmpty":"d"})");

  constexpr auto kJson = Message("m", Key("list", Encode::JsonTextOrList), Key("map", Encode::JsonTextOrObject),
                                 Key("maybe", Encode::JsonTextOrOmitted), Key("timeout", Encode::OmitNaN));
  // An absent list and an absent map are written as the texts "[]" and "{}", not as JSON values.
  // `maybe` and the time-out that is not a number leave no key.
  EXPECT_EQ(engine::WriteJson(RXSDK::Parameters(kJson, Value(), Value(), Value(), MainSDK::kNoTimeout)),
            R"({"list":"[]","map":"{}"})");
  // An empty map is a value, so `maybe` is sent as "{}", whereas the absent one above was dropped.
  // The list and the maps are JSON texts with escaped quotes.
  EXPECT_EQ(engine::WriteJson(
                RXSDK::Parameters(kJson, std::vector<std::string>{"x"}, Value::Map({{"k", 1}}), Value::Map(), 1.5)),
            R"({"list":"[\"x\"]","map":"{\"k\":1}","maybe":"{}","timeout":1.5})");

  // A message without keys has no parameter at all, which is something else than an empty object.
  // AsEmpty asks for the empty object.
  EXPECT_TRUE(RXSDK::Parameters(Message("m")).IsNull());
  EXPECT_EQ(engine::WriteJson(RXSDK::Parameters(Message("m").AsEmpty())), "{}");
  // 1 shifted left by 40 is 1099511627776, which does not fit in 32 bits, so this also shows that
  // the number is not narrowed. AsData wraps the keys in one more object.
  EXPECT_EQ(engine::WriteJson(RXSDK::Parameters(Message("m", "n", "on").AsData(), int64_t{1} << 40, false)),
            R"({"data":{"n":1099511627776,"on":false}})");
}

// Reads the flag leniently: 1, "1", true and "true" in either spelling count as yes. Other texts,
// 0 and an absent value count as no, without a reported failure.
TEST_F(Operations, TheRealNameFlagIsReadFromNumbersTextsAndBooleans) {
  const std::pair<Value, bool> cases[] = {{1, true},      {"1", true},  {"0", false}, {"true", true},  {"True", true},
                                          {"yes", false}, {true, true}, {0, false},   {Value(), false}};
  for (const auto& [flag, expected] : cases) {
    // Starts as the opposite of what is wanted, so a callback that was not called fails the check.
    bool got = !expected;
    RXSDK::ReplyHandler<RXSDK::RealNameResultRet> handler(
        H::OnCheckRealNameResultCallBack, [&](const Ref<RXSDK::RealNameResultRet>& r) { got = r->hasRealName; });
    handler.OnSuccess(Value::Map({{"code", 0}, {"hasRealName", flag}, {"age", 17}}));
    EXPECT_EQ(got, expected) << engine::WriteJson(flag);
  }
  EXPECT_TRUE(exceptions->failures.empty());
}

// Separates three replies: one with nulls, which maps; one with code 0 that does not map; and one
// that does not map but carries a code of its own.
TEST_F(Operations, RepliesThatDoNotMapAreFailuresAndNullsAreAbsentValues) {
  std::vector<Ref<RXSDK::LoginResultRet>> got;
  RXSDK::ReplyHandler<RXSDK::LoginResultRet> login(H::OnLoginCallBack,
                                                   [&](const Ref<RXSDK::LoginResultRet>& r) { got.push_back(r); });
  // Nulls at the top and in nested records are taken as absent, so they do not stop the rest from
  // being read.
  login.OnSuccess(engine::ParseJson(
      R"({"code":0,"message":null,"token":"T","userInfo":{"userId":null,"isGuest":true,"connectInfos":[{"nickname":null,"puid":7}]}})"));
  // The token is a number where a text is wanted, so the success becomes a failure with the
  // unreadable code.
  login.OnSuccess(engine::ParseJson(R"({"code":0,"token":5})"));
  // The flag "no" is no boolean, yet code 12 and its message survive, so the caller still learns
  // that the account is banned.
  login.OnSuccess(engine::ParseJson(R"({"code":12,"message":"banned","userInfo":{"isGuest":"no"}})"));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]->token, "T");
  ASSERT_TRUE(got[0]->userInfo);
  EXPECT_TRUE(got[0]->userInfo->isGuest);
  ASSERT_EQ(got[0]->userInfo->connectInfos.size(), 1u);
  EXPECT_EQ(got[0]->userInfo->connectInfos[0]->puid, 7);
  EXPECT_EQ(got[1]->code, RXSDK::SdkUtil::kUnreadableCode) << "a success that does not map is no success";
  EXPECT_EQ(got[2]->code, 12);
  EXPECT_EQ(got[2]->message, "banned");
  // The second and the third reply were reported; the one with nulls was not.
  EXPECT_EQ(exceptions->failures.size(), 2u);

  Ref<RXSDK::FriendChainSDKResultRet> chain;
  RXSDK::ReplyHandler<RXSDK::FriendChainSDKResultRet> friends(
      H::OnFriendChainInfoCallback, [&](const Ref<RXSDK::FriendChainSDKResultRet>& r) { chain = r; });
  // The null is kept inside this field, because its type is a JSON value and not a record with
  // optional fields.
  friends.OnSuccess(engine::ParseJson(R"({"code":0,"jsonObj":{"a":null}})"));
  EXPECT_EQ(engine::WriteJson(chain->jsonObj), R"({"a":null})") << "a JSON value is held as it came";
}

TEST_F(Operations, MalformedMessagesAreLoggedAndHarmNothing) {
  // Hands broken messages to the bridge by way of the probe: text that is no JSON, a callback id
  // that is a text, and an id of 12 that this test did not hand out. At least two errors must be
  // logged and no exception may escape.
  Probe().CallStatic<void>("raw", std::string("not json"));
  Probe().CallStatic<void>("raw", std::string(R"({"source":1,"type":0,"callback_id":"x"})"));
  Probe().CallStatic<void>("raw", std::string(R"({"source":1,"type":0,"callback_id":12,"code":0,"data":[1]})"));
  Step(2);
  const int errors = TakeError("");
  EXPECT_GE(errors, 2);
  // A normal request afterwards shows that the bridge still works. Its flag "maybe" is no boolean,
  // so the caller gets the unreadable code and one report is made.
  Replies("requestOnExit", R"({"code":0,"hasDialog":"maybe"})");
  int code = 0;
  sdk->SdkOnExit([&](const Ref<RXSDK::OnExitResult>& r) { code = r->code; });
  Step(2);
  EXPECT_EQ(code, RXSDK::SdkUtil::kUnreadableCode);
  EXPECT_EQ(exceptions->failures.size(), 1u);
}

// Sends one report without a record and one that is partly filled, to show that the set of keys is
// the same size and shape whatever the game has set.
TEST_F(Operations, RoleReportsSendEveryKeyAndListsAsText) {
  sdk->EnterGameUpload(nullptr);
  auto info = engine::New<RXSDK::CpUploadInfo>();
  info->roleid = "r1";
  info->rolename = "";
  info->serverName = "East";
  info->balanceids = {"1", "2"};
  sdk->RoleLevelUpload(info);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // The fields go under cpUploadInfo, inside a parameter that is itself a JSON text and has to be
  // parsed first.
  const Value empty = engine::ParseJson(sent[0].second)["cpUploadInfo"];
  ASSERT_TRUE(empty.IsMap());
  std::vector<std::string> keys;
  for (const auto& [key, value] : empty.AsMap()) keys.push_back(key);
  // 35 keys: the first 23, indexes 0 to 22, are texts and end with serverName; the other 12 are
  // lists, from balanceids at 23 to costs at 34.
  EXPECT_EQ(keys.size(), 35u);
  EXPECT_THAT(std::vector(keys.begin(), keys.begin() + 3), ElementsAre("type", "zoneid", "zonename"));
  EXPECT_EQ(keys[22], "serverName");
  EXPECT_EQ(keys[23], "balanceids");
  EXPECT_EQ(keys[34], "costs");
  // Without a record every text is null and every list "[]".
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(empty[keys[i]], i < 23 ? Value() : Value("[]")) << keys[i];
  const Value filled = engine::ParseJson(sent[1].second)["cpUploadInfo"];
  EXPECT_EQ(filled["roleid"], Value("r1"));
  EXPECT_EQ(filled["serverName"], Value("East"));
  // A list is sent as a text holding JSON, so the receiving side has to parse it once more.
  EXPECT_EQ(filled["balanceids"], Value(R"(["1","2"])"));
  // An empty text is sent as it is; one left out is null.
  EXPECT_EQ(filled["rolename"], Value(""));
  EXPECT_EQ(filled["zonename"], Value());
  EXPECT_EQ(filled["costs"], Value("[]"));
}

// Sends two servers without a time-out. The first message sent is the listener's registration, so
// the request is found at index 1.
TEST_F(Operations, APingSendsItsServersAsOneTextAndDeliversEachEvent) {
  auto first = engine::New<RXSDK::RXServerModel>();
  first->serverId = 1;
  first->pingAddr = "10.0.0.1";
  auto second = engine::New<RXSDK::RXServerModel>();
  second->serverId = 2;
  sdk->SdkPingServerList({first, second}, caught.To<RXSDK::PingServersResult>());
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // No time-out was given, so the plain message is used without a timeout key. The table's row
  // with 4 uses requestPingWithTimeout.
  EXPECT_EQ(sent[1].first, "requestPing");
  const Value param = engine::ParseJson(sent[1].second);
  EXPECT_FALSE(param.Find("timeout"));
  // The servers are one text that holds a JSON list, which explains the second parse below. An
  // empty list is sent as "[]", as the table shows.
  ASSERT_TRUE(param["servers"].IsText());
  const Value servers = engine::ParseJson(param["servers"].AsText());
  ASSERT_EQ(servers.AsList().size(), 2u);
  EXPECT_EQ(servers.AsList()[0]["serverId"], Value(1));
  EXPECT_EQ(servers.AsList()[0]["pingAddr"], Value("10.0.0.1"));
  EXPECT_EQ(servers.AsList()[1]["serverId"], Value(2));
}

// The same reply is handled twice, first with debug lines off and then on, so the switch is the
// one thing that differs.
TEST_F(Operations, DebugLinesAreWrittenOnlyWhenAskedForAndHideSecrets) {
  RXSDK::ReplyHandler<RXSDK::LoginResultRet> login(H::OnLoginCallBack, {});
  // The token stands for a secret: the debug line names the handler and shows the reply, but this
  // text must not occur in the log.
  const Value reply = Value::Map({{"code", 0}, {"token", "S3CRET-T0KEN"}});
  login.OnSuccess(reply);
  EXPECT_EQ(Logged("OnLoginCallBack:"), 0);
  SparlinkLib::LogUtils::DEBUG = true;
  login.OnSuccess(reply);
  // Writes an operation's own debug line. The callback is empty, as the test looks at nothing but
  // the log.
  sdk->SdkLogoutAccount({});
  EXPECT_EQ(Logged("[Sparlink]:OnLoginCallBack:{"), 1);
  EXPECT_EQ(Logged("[Sparlink]:Sdk -- Host -- Logout"), 1);
  EXPECT_EQ(Logged("S3CRET-T0KEN"), 0);
}

TEST_F(Operations, TheRecordsPrintThemselves) {
  // The printed label is addtionalInfo, while the JSON key is additionalInfo, so neither text can
  // be derived from the other.
  EXPECT_EQ(CallbackResult(1, "a", 2, "b", "c").ToString(),
            "QSDKError[ code = 1, message = a, extraErrorCode = 2, extraErrorMessage = b, addtionalInfo = c]");
  EXPECT_EQ(CallbackResult(1, "a", 2, "b").ToString(),
            "QSDKError[ code = 1, message = a, extraErrorCode = 2, extraErrorMessage = b, addtionalInfo = ]");
  RXSDK::EmulatorResult emulator;
  emulator.message = "ok";
  emulator.isEmulator = true;
  emulator.emulatorBrand = "X";
  // Booleans print as True and False with a capital, and the brand's label differs in case from
  // its field.
  EXPECT_EQ(emulator.ToString(), "{code=0, message='ok', isEmulator='True', EmulatorBrand='X'}");
  RXSDK::RealNameAuthRet realName;
  realName.authLevel = RXSDK::RealNameAuthLevel::RealNameAuthLevelMedium;
  realName.age = 16;
  // The level prints by its enum name and not by its number. Absent texts print as nothing between
  // the quotes.
  EXPECT_EQ(realName.ToString(),
            "{code=0, message='', RealNameAuthLevel='RealNameAuthLevelMedium', age='16', anti_addiction_tips=''}");
  RXSDK::ChannelGeneralCallbackResult general;
  general.extraData = Value::Map({{"k", 1}});
  EXPECT_EQ(general.ToString(), R"({code=0, message='', jsonData='{"k":1}'})");
  RXSDK::OnWebViewCustomParamResult custom;
  custom.code = 4;
  custom.data = "d";
  // This record prints its data alone, so code 4 does not appear.
  EXPECT_EQ(custom.ToString(), "{data=d}");
  RXSDK::RealNameResultRet result;
  result.hasRealName = false;
  EXPECT_EQ(result.ToString(), "{code=0, message='', has_realname='False', age='0'}");
  // Called through the base type, the record prints the base form without its own fields.
  EXPECT_EQ(static_cast<const CallbackResult&>(RXSDK::VerifiedResult()).ToString(),
            "QSDKError[ code = 0, message = , extraErrorCode = 0, extraErrorMessage = , addtionalInfo = ]");

  auto model = engine::New<RXSDK::RXLocationModel>();
  EXPECT_EQ(model->ToString(),
            "{country= , countryCode= , administrativeArea= , city= , administrativeAreaAsci= , cityAsci= , "
            "district= , countryAsci= , districtAsci= , latitude= 0, longitude= 0, cityGeoNameId= 0, "
            "countryGeoNameId= 0, districtGeoNameId= 0, administrativeAreaGeoNameId= 0, isDisputed= False}");
  model->code = 7;
  model->message = "m";
  // Built from a place, the result copies its code and message and holds the same model object,
  // not a copy.
  const RXSDK::LocationResult location(model);
  EXPECT_EQ(location.code, 7);
  EXPECT_EQ(location.message, "m");
  EXPECT_EQ(location.Location, model);
  // A default result has a model too, so its readers need no null check.
  EXPECT_TRUE(RXSDK::LocationResult().Location);
  Ref<RXSDK::LocationResult> unreadable;
  RXSDK::ReplyHandler<RXSDK::LocationResult> handler(H::OnLocationCallBack,
                                                     [&](const Ref<RXSDK::LocationResult>& r) { unreadable = r; });
  // The city is a number, so the place does not map. The result takes over the failure's code and
  // still carries a model.
  handler.OnSuccess(Value::Map({{"city", 5}}));
  ASSERT_TRUE(unreadable && unreadable->Location);
  EXPECT_EQ(unreadable->code, RXSDK::SdkUtil::kUnreadableCode) << "the place's failure is the result's";
  EXPECT_EQ(exceptions->failures.size(), 1u);
}

// Goes through the same operations from Lua: callbacks are plain functions, records are read by
// field, and receivers are tables of actions instead of derived classes.
TEST_F(Operations, ScriptsReachTheOperationsAndTheirRecords) {
  Replies("requestReleaseGuest", R"({"code":0,"needLogout":true})");
  Replies("requestZoneList", R"({"code":0,"zoneList":[{"zoneName":"East"},{"zoneName":"West"}]})");
  // The callbacks store what they get in globals, which the checks below read once the replies and
  // the event have come.
  Lua(R"(
    local sdk = Host.RXSDK.RXSDKMgr.instance.SDK
    sdk:SdkResetGuest(function(result) resetResult = result end)
    sdk:SdkGetZonesList("token", "1.0", function(result) zones = result.zoneList.Count end)
    sdk:SdkLogin(function(login) user = login.userInfo.userId end, function(closed) end)
  )");
  Step(2);
  // The login's answer is an event, so the script's callback runs here and not during the step
  // above.
  Event("requestLoginResult", R"({"code":0,"token":"T","userInfo":{"userId":"u7"}})");
  EXPECT_EQ(Lua<int>("return zones"), 2);
  EXPECT_EQ(Lua<std::string>("return user"), "u7");
  EXPECT_TRUE(Lua<bool>("return resetResult.needLogout and resetResult:IsSuccess()"));
  EXPECT_EQ(Lua<std::string>("return resetResult:ToString()"),
            "QSDKError[ code = 0, message = , extraErrorCode = 0, extraErrorMessage = , addtionalInfo = ]");
  // The name scripts use and the message's text are spelled differently; both are matched as they
  // stand.
  EXPECT_EQ(Lua<std::string>("return Host.RXSDK.SDKMethodName.SDKIsAvaliable"), "requestiIsAvailable");
  // Just one action of each receiver is set. The other events of the same registration have no
  // function to call here.
  Lua(R"(
    local sdk = Host.RXSDK.RXSDKMgr.instance.SDK
    local centre = Host.RXSDK.UserCenterActions()
    centre.close = function(result) closed = result.code end
    sdk:SdkShowUserCenter(centre)
    local permissions = Host.RXSDK.RequestPermissionActions()
    permissions.privacy = function(result) agreed = result.verifyResult end
    sdk:SDKRequestPermission({"camera"}, permissions)
  )");
  // The action runs for code 3 as well, so a receiver has to look at the code itself.
  Event("requestManagementPanelClosedResult", R"({"code":3})");
  Event("privacyResult", R"({"code":0,"verifyResult":true})");
  EXPECT_EQ(Lua<int>("return closed"), 3);
  EXPECT_TRUE(Lua<bool>("return agreed"));
  EXPECT_EQ(Lua<std::string>("return Host.RXSDK.MainSDK.Version"), "3.16.6.1");
  EXPECT_THAT(Targets(), testing::IsSupersetOf({"requestReleaseGuest", "requestZoneList", "requestLogin",
                                                "requestShowUserCenter", "requestPermission"}));
}

// Lets one thread sweep for time-outs while this one delivers replies, and then checks that each
// request was settled once, whichever side got there first.
TEST_F(Operations, RepliesRacingTheTimeOutSweepSettleEachRequestOnce) {
  constexpr int kRequests = 300;
  // One list per request, so that a second answer shows as a second entry and does not overwrite
  // the first.
  std::vector<std::vector<int>> codes(kRequests);
  for (int i = 0; i < kRequests; ++i)
    sdk->SdkResetGuest([&, i](const Ref<RXSDK::ResetGuestResult>& r) { codes[i].push_back(r->code); });
  std::vector<int64_t> ids;
  // The raw messages are read here because the callback ids are needed, and the fixture's Sent()
  // leaves those out.
  const Value texts = engine::ParseJson(Probe().CallStatic<std::string>("sent"));
  for (const Value& text : texts.AsList()) ids.push_back(engine::ParseJson(text.AsText())["callback_id"].AsInt64());
  ASSERT_EQ(ids.size(), static_cast<size_t>(kRequests));

  std::atomic<bool> stop = false;
  // Sweeps without a pause, so that sweeps fall between and during the replies.
  std::thread sweeper([&] {
    while (!stop) BridgeCore::Sweep();
  });
  const auto reply = [](int64_t id) {
    // Passes the reply straight to the bridge, on this thread and while the sweeper runs. The
    // doubled braces are how the format writes single ones.
    BridgeCore::HandleMsgFromNative(
        fmt::format(R"({{"source":1,"type":0,"callback_id":{},"code":0,"data":{{"code":0}}}})", id));
  };
  // The first 100 replies come before the clock is moved, so none of those requests can be too
  // old.
  for (int i = 0; i < kRequests / 3; ++i) reply(ids[i]);
  // The rest are due while their replies arrive.
  clock.Advance(61);
  for (int i = kRequests / 3; i < kRequests; ++i) reply(ids[i]);
  stop = true;
  // The sweeper has ended before the last steps and the checks, so nothing changes the results
  // while they are read.
  sweeper.join();
  Step(2);
  for (int i = 0; i < kRequests; ++i) {
    ASSERT_EQ(codes[i].size(), 1u) << i;
    // For the 200 late requests either outcome is right, the reply's 0 or the time-out's -321.
    // Both together would have failed the size check above.
    EXPECT_THAT(codes[i][0], testing::AnyOf(0, -321));
    if (i < kRequests / 3) {
      EXPECT_EQ(codes[i][0], 0) << "answered in time";
    }
  }
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

class SampleSdk : public test::ClientTest {
 protected:
  // Uses the sample's own script in place of scripted answers, so the operations meet replies they
  // were not handed by the test.
  SampleSdk() { environment.androidScript = test::SourceFolder() + "/sample/android.lua"; }
};

// Follows the order a game would use: sign in, then ask for zones and products and buy with the
// ids the sample knows. It checks the typed records where the bridge's own test reads raw values.
TEST_F(SampleSdk, LogsAGuestInAndListsItsZonesAndProductsAsRecords) {
  Boot();
  MainSDK& sdk = *RXSDK::RXSDKMgr::instance().SDK;
  Ref<RXSDK::LoginResultRet> login;
  Ref<RXSDK::ZonesListResult> zones;
  Ref<RXSDK::PayRequestProductResult> products;
  Ref<RXSDK::PayBuyProductResult> bought;
  // Nobody is signed in at first, so the login below is what makes the token and the open id
  // available.
  EXPECT_FALSE(sdk.SdkGetLoginState());
  sdk.SdkLogin([&](const Ref<RXSDK::LoginResultRet>& r) { login = r; }, {});
  StepSeconds(0.3);
  // Ends the test when no login came, as the following lines read through the record.
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->IsSuccess()) << login->code << login->message.value_or("");
  ASSERT_TRUE(login->userInfo);
  EXPECT_EQ(login->userInfo->userType, RXSDK::RXUserType::RXUserTypeGuest);
  EXPECT_EQ(sdk.SdkGetSdkOpenId(), "1001");
  // The synchronous question has to return the same session that the login's event delivered.
  EXPECT_EQ(sdk.SdkGetLoginResult()->token, login->token);

  // Needs the token from the login, so it cannot be sent together with it.
  sdk.SdkGetZonesList(login->token, "1.0", [&](const Ref<RXSDK::ZonesListResult>& r) { zones = r; });
  sdk.SdkRequestProduct("1001", "101", "r1", [&](const Ref<RXSDK::PayRequestProductResult>& r) { products = r; });
  sdk.SdkPay("1001", "gems_60", "101", "CNY", "r1", "Ann", "1", 0, "", "", 1,
             [&](const Ref<RXSDK::PayBuyProductResult>& r) { bought = r; });
  StepSeconds(0.3);
  // The three requests share one wait, and all must be back, since the checks below read each
  // record.
  ASSERT_TRUE(zones && products && bought);
  ASSERT_EQ(zones->zoneList.size(), 2u);
  // at() throws when the zone has no servers, so an empty list fails the test and is not read past
  // its end.
  EXPECT_EQ(zones->zoneList[0]->servers.at(0)->serverName, "Ember Hollow");
  ASSERT_TRUE(products->product);
  EXPECT_EQ(products->product->products.size(), 3u);
  EXPECT_EQ(bought->productId, "gems_60");
  EXPECT_FALSE(bought->orderId.value_or("").empty());
}

}  // namespace

namespace {

// Registers twice and raises three events. The second callback hears the first two, the first
// callback none, and the third event comes after the end and reaches nobody.
TEST_F(Operations, AReceiverHearsEveryEventUntilItIsUnregisteredAndTheLatestCallbackWins) {
  sdk->SdkHeadsetRegisterReceiver(caught.To<RXSDK::HeadsetInfoCallbackResult>("first"));
  sdk->SdkHeadsetRegisterReceiver(caught.To<RXSDK::HeadsetInfoCallbackResult>("second"));
  Event("headsetRegisterResult", R"({"code":0,"status":true})");
  Event("headsetRegisterResult", R"({"code":0,"status":false})");
  // Sends the request to stop and then takes the listener off, so both messages appear last in the
  // list.
  sdk->SdkHeadsetUnregisterReceiver();
  Event("headsetRegisterResult", R"({"code":0,"status":true})");
  EXPECT_THAT(caught.results, ElementsAre(HasSubstr(R"(second{"code":0)"), HasSubstr(R"(second{"code":0)")));
  EXPECT_THAT(Targets(),
              ElementsAre("listen:headsetRegisterResult", "headsetRegisterReceiver", "listen:headsetRegisterResult",
                          "headsetRegisterReceiver", "headsetUnregisterReciver", "unlisten:headsetRegisterResult"));
}

// First reads with nothing scripted, to see the fallbacks, and then with answers of several kinds,
// to see which conversions are accepted.
TEST_F(Operations, DeviceReadsFallBackWhenNothingCameBackAndConvertTheirNumbers) {
  // The fallback for the network state is -1 and not 0, so it cannot be mistaken for a state
  // numbered 0.
  EXPECT_EQ(sdk->SdkFetchNetState(), -1);
  EXPECT_EQ(sdk->SdkBatteryLevel(), 0);
  EXPECT_EQ(sdk->SdkIsScreenAnomalous(), 0);
  EXPECT_FALSE(sdk->SdkIsCharging());
  EXPECT_EQ(sdk->SdkGetDeviceId(), "");
  // The place is not null when nothing came back: it is an empty model with code 0, so the code
  // alone does not show that an answer is missing.
  const Ref<RXSDK::RXLocationModel> none = sdk->SdkGetLocation();
  ASSERT_TRUE(none);
  EXPECT_EQ(none->code, 0);
  EXPECT_EQ(none->city, "");

  Answers("getBatteryLevel", "64");
  EXPECT_EQ(sdk->SdkBatteryLevel(), 64.0) << "a whole number is a level too";
  Answers("getScreenIsAnomalous", "2");
  EXPECT_EQ(sdk->SdkIsScreenAnomalous(), 2);
  // The version must come as a text, so the number 3 is an error. The open id, tested further up,
  // would have taken it.
  Answers("getQSDKVersion", "3");
  EXPECT_THAT(test::ErrorOf([&] { sdk->SdkGetSDKVersion(); }), HasSubstr("text"));

  // The place comes as its JSON text, or as the object itself.
  Probe().CallStatic<void>("answer", std::string("requestGetLocation"),
                           std::string(R"("{\"city\":\"Bergen\",\"latitude\":60.39,\"code\":0}")"));
  const Ref<RXSDK::RXLocationModel> text = sdk->SdkGetLocation();
  EXPECT_EQ(text->city, "Bergen");
  EXPECT_DOUBLE_EQ(text->latitude, 60.39);
  Answers("requestGetLocation", R"({"city":"Oslo","code":4})");
  const Ref<RXSDK::RXLocationModel> object = sdk->SdkGetLocation();
  EXPECT_EQ(object->city, "Oslo");
  EXPECT_EQ(object->code, 4);
  EXPECT_TRUE(exceptions->failures.empty());
}

// Watches the start and end of each profiling sample and collects the messages sent by the time a
// sample ends, which shows which operations are measured.
TEST_F(Operations, DeviceReadsRunInsideTheirProfilingSamplesAndWriteTheirDebugLines) {
  std::vector<std::string> trace;
  // The hooks are shared by the whole program and refer to the local `trace`. This object
  // remembers the old ones when it is made and puts them back when the test leaves, even by an
  // exception. As it is declared after `trace`, it goes first.
  struct Restore {
    ~Restore() {
      RXSDK::ProfilerHooks::BeginSample = begin;
      RXSDK::ProfilerHooks::EndSample = end;
      SparlinkLib::LogUtils::DEBUG = false;
    }
    engine::Action<std::string> begin = RXSDK::ProfilerHooks::BeginSample;
    engine::Action<> end = RXSDK::ProfilerHooks::EndSample;
  } restore;
  RXSDK::ProfilerHooks::BeginSample = [&](const std::string& name) { trace.push_back("begin " + name); };
  RXSDK::ProfilerHooks::EndSample = [&] {
    // Takes the messages sent since the last sample ended and lists them before the "end" entry.
    for (const std::string& target : Targets()) trace.push_back(target);
    trace.push_back("end");
  };
  SparlinkLib::LogUtils::DEBUG = true;
  sdk->SdkDeviceIsEmulator({});
  sdk->SdkSetScreenBrightness(0.5f);
  // Has no sample of its own, so its message waits and is listed inside the next sample, that of
  // the network state. SdkGetAppId comes last, and its message is listed nowhere because no sample
  // ends after it.
  sdk->SdkGetInstallId();
  sdk->SdkFetchNetState();
  sdk->SdkGetAppId();
  EXPECT_THAT(trace, ElementsAre("begin DeviceInfo CheckEmulator", "requestIsEmulator", "end",
                                 "begin DeviceInfo ScreenBrightness", "setScreenBrightness", "end",
                                 "begin DeviceInfo NetworkState", "requestInstallId", "requestCurrentNetState", "end"));
  EXPECT_EQ(Logged("[Sparlink]:Sdk -- Host -- IsEmulator"), 1);
  EXPECT_EQ(Logged("[Sparlink]:Sdk -- Host -- SdkGetAppId"), 1);
}

// Lets three requests from three operations run out of time and then fails two others, to compare
// what the callers hear.
TEST_F(Operations, ModuleTimeOutsReachTheCallerWithTheirFamilysTextAndFailuresOnlyLog) {
  std::vector<std::string> got;
  sdk->SdkGetLocationByIp([&](const Ref<RXSDK::LocationResult>& r) {
    // Also notes whether the result has a model: a timed-out place still has one.
    got.push_back(fmt::format("location {} {} {}", r->code, r->message.value_or(""), r->Location ? "model" : "none"));
  });
  const auto push = engine::New<RXSDK::BasePushSDK>();
  // A null model is accepted: the message goes with null texts and zeros, as checked below.
  push->SDKAddLocalPushTimingOnce(nullptr, [&](const Ref<RXSDK::LocalPushResult>& r) {
    got.push_back(fmt::format("push {} {} '{}'", r->code, r->message.value_or(""), r->identifier.value_or("")));
  });
  const auto upgrade = engine::New<RXSDK::BaseUpgradeSDK>();
  upgrade->CheckForceUpgrade(
      [&](const Ref<RXSDK::CheckUpgradeResult>& r) {
        got.push_back(fmt::format("upgrade {} {} {} '{}'", r->code, r->message.value_or(""), r->needUpgrade,
                                  r->url.value_or("")));
      },
      true);
  const auto sent = Sent();
  // Five messages for three operations, as making each of the two modules sent a registration. The
  // push request is the third.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[2].second,
            R"({"title":null,"subTitle":null,"body":null,"year":0,"month":0,"day":0,"hour":0,"minute":0,"second":0,)"
            R"("identifier":""})")
      << "no model schedules the defaults";
  // One second past the 60-second limit, so a single sweep ends all three.
  clock.Advance(61);
  BridgeCore::Sweep();
  Step(2);
  // The order is left open, because the requests ended in the same sweep.
  EXPECT_THAT(got, testing::UnorderedElementsAre("location -321 SP - request time out model",
                                                 "push -321 SP - request time out ''",
                                                 "upgrade -321 Upgrade - request time out false ''"));

  got.clear();
  // The last argument makes these failures with code 7. The data's own code 5 would otherwise have
  // arrived as a record.
  Replies("localPushCountdownOnce", R"({"code":5})", 7);
  Replies("queryUpgradeInfoForOwnRule", R"({"code":5})", 7);
  push->SDKAddLocalPushCountdownOnce(Notification(),
                                     [&](const Ref<RXSDK::LocalPushResult>&) { got.push_back("push"); });
  upgrade->QueryUpgradeInfoForOwnRule([&](const Ref<RXSDK::QueryUpgradeInfoResult>&) { got.push_back("query"); });
  Step(2);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(BridgeCore::PendingCount(), 0u);
}

// The registration belongs to making the object, so two push modules send two. Sharing one
// instance is the managers' business.
TEST_F(Operations, EveryModuleRegistersEachTimeItIsMade) {
  engine::New<RXSDK::BasePushSDK>();
  engine::New<RXSDK::BasePushSDK>();
  engine::New<RXSDK::BaseRatingSDK>();
  engine::New<RXSDK::BaseHelvarinSDK>();
  engine::New<RXSDK::BaseUpgradeSDK>();
  engine::New<RXSDK::ShareSDK>();
  const auto sent = Sent();
  std::vector<std::string> targets;
  for (const auto& [target, param] : sent) {
    targets.push_back(target);
    EXPECT_EQ(param, "") << target << " carries no parameter";
  }
  EXPECT_THAT(targets, ElementsAre("registerPush", "registerPush", "registerRating", "registerDebugSdk",
                                   "registerUpgrade", "registerShare"));
}

// The praise view takes two actions but listens for one event: the feedback button's when a
// feedback action is given, the panel's otherwise.
TEST_F(Operations, ThePraiseViewListensForTheEventOfThePanelThatShowsAndHandsItOverUnread) {
  const auto rating = engine::New<RXSDK::BaseRatingSDK>();
  // Clears the registration, so that the indexes below start with the first ShowPraiseView.
  Sent();
  std::vector<std::string> heard;
  // Makes a callback that writes the raw event after its tag. The list is shared by reference and
  // the tag is copied into each callback.
  const auto into = [&](std::string tag) {
    return [&heard, tag](const Value& event) { heard.push_back(tag + engine::WriteJson(event)); };
  };
  // Both actions are given and the feedback one decides: the default panel is used and "panel" is
  // not registered.
  rating->ShowPraiseView(into("first"), into("panel"), true, "Like it?", "Tell us", "Yes", "Later");
  // Showing again first takes the old listener off, so a call gives three messages and two calls
  // give six. After this the event goes to "second" alone.
  rating->ShowPraiseView(into("second"), {}, false, {}, {}, {}, {});
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].first, "unlisten:requestFeedbackBtnClickResult");
  EXPECT_EQ(sent[1].first, "listen:requestFeedbackBtnClickResult");
  EXPECT_EQ(sent[2].first, "requestShowRatingView");
  EXPECT_EQ(sent[2].second, R"({"configInfo":{"useDefaultUI":true,"serverJudge":true,"title":"Like it?",)"
                            R"("secondTitle":"Tell us","positiveBtnText":"Yes","negativeBtnText":"Later"}})");
  EXPECT_EQ(sent[5].second, R"({"configInfo":{"useDefaultUI":true,"serverJudge":false,"title":null,)"
                            R"("secondTitle":null,"positiveBtnText":null,"negativeBtnText":null}})");
  Event("requestFeedbackBtnClickResult", R"({"feedback":"slow"})");
  EXPECT_THAT(heard, ElementsAre(R"(second{"feedback":"slow"})"));

  heard.clear();
  // Without a feedback action the game shows its own panel, so useDefaultUI is false and the other
  // event is listened for.
  rating->ShowPraiseView({}, into("panel"), false, "t", "s", "p", "n");
  sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].first, "listen:requestCPAPPRateUIShowEvent");
  EXPECT_THAT(sent[2].second, HasSubstr(R"("useDefaultUI":false)"));
  // A list is no record, yet it arrives as it came, which shows that the event is not mapped.
  Event("requestCPAPPRateUIShowEvent", "[1,2]");
  EXPECT_THAT(heard, ElementsAre("panel[1,2]"));

  // With no action at all nobody could hear the result. The call throws before it has sent a
  // message.
  EXPECT_THAT(test::ErrorOf([&] { rating->ShowPraiseView({}, {}, false, {}, {}, {}, {}); }),
              HasSubstr("feedback or a panel action"));
  EXPECT_TRUE(Sent().empty());
}

// Sends a plan back and checks that its keys carry the members' capitalised names, unlike the
// small-letter keys seen in the replies.
TEST_F(Operations, TheOwnRulePlanGoesBackUnderItsMembersNames) {
  auto file = engine::New<RXSDK::OwnRuleFileInfo>();
  file->Md5 = "m";
  file->BackupDownloadUrl = {"b1", "b2"};
  // Larger than a 32-bit number can hold, so the length has to be carried as 64 bits throughout.
  file->FileLength = 5000000000;
  auto patch = engine::New<RXSDK::OwnRulePatchInfo>();
  patch->OwnRulePatchType = RXSDK::OwnRulePatchInfo::Hdiff;
  patch->OwnRuleFileInfo = file;
  patch->NewApkVersionCode = 12;
  auto plan = engine::New<RXSDK::OwnRuleUpgradeInfo>();
  plan->NeedUpgrade = true;
  plan->OwnRulePatchInfo = patch;
  plan->UpgradeType = RXSDK::OwnRuleUpgradeInfo::HotUpdate;
  plan->EffectiveMode = RXSDK::OwnRuleUpgradeInfo::Immediately;
  const auto upgrade = engine::New<RXSDK::BaseUpgradeSDK>();
  // Clears the module's registration, which leaves the listener and the request as the two
  // messages.
  Sent();
  upgrade->StartUpgradeForOwnRuleV2(plan, {});
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "listen:ownRuleUpgradeEvent") << "the listener goes first";
  const Value wrapper = engine::ParseJson(sent[1].second)["upgradeInfoWrapper"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : wrapper.AsMap()) keys.push_back(key);
  // The keys come in a fixed order and include those the plan left unset, so a missing part shows
  // as null and not as a missing key.
  EXPECT_THAT(keys, ElementsAre("NeedUpgrade", "OwnRulePatchInfo", "OwnRuleApkInfo", "UpgradeType", "EffectiveMode",
                                "CustomRule", "ShowPreDownloadNotifyDialog", "NeedUploadEntryInfo"));
  // Enum members are sent as their numbers: HotUpdate and Immediately are both 2 here, in separate
  // enums.
  EXPECT_EQ(wrapper["UpgradeType"], Value(2));
  EXPECT_EQ(wrapper["EffectiveMode"], Value(2));
  EXPECT_TRUE(wrapper["OwnRuleApkInfo"].IsNull());
  EXPECT_EQ(wrapper["OwnRulePatchInfo"]["OwnRulePatchType"], Value(2));
  EXPECT_EQ(wrapper["OwnRulePatchInfo"]["NewApkVersionCode"], Value(12));
  EXPECT_EQ(engine::WriteJson(wrapper["OwnRulePatchInfo"]["OwnRuleFileInfo"]),
            R"({"Md5":"m","Crc32":null,"DownloadUrl":null,"BackupDownloadUrl":["b1","b2"],"FileLength":5000000000})")
      << "a text the plan leaves out is null";
}

// Reads the flag and the count leniently and listens for one event per call. Anything that cannot
// be read counts as false or 0, so the callback still gets its answer.
TEST_F(Operations, AUserLogUploadAnswersOnceAndReadsItsFlagFromNumbersAndTexts) {
  // The flag is true for 1, "1", true and "TRUE", and false for "yes". The count may be a text,
  // but it must be a number as a whole: "4" gives 4 and "7 files" gives 0, not 7.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"isSuccess":"1","fileCount":2})", "true 2"},
      {R"({"isSuccess":0,"fileCount":"4"})", "false 4"},
      {R"({"isSuccess":"TRUE","fileCount":1})", "true 1"},
      {R"({"isSuccess":1,"fileCount":"7 files"})", "true 0"},
      {R"({"isSuccess":"yes"})", "false 0"},
      {R"({"isSuccess":true})", "true 0"},
      {"[]", "false 0"},
  };
  for (const auto& [event, expected] : cases) {
    SCOPED_TRACE(event);
    std::vector<std::string> got;
    sdk->SdkReportLogByUser(1, 2, "s", [&](bool ok, int32_t files) { got.push_back(fmt::format("{} {}", ok, files)); });
    Event("onReportALogByUsersEvent", event);
    // Raised again to show that the listener ended with the first event; `got` keeps its single
    // entry.
    Event("onReportALogByUsersEvent", event);
    EXPECT_THAT(got, ElementsAre(expected));
  }
  // Without a callback the event is still received and logged, which adds one more line to the
  // count below.
  sdk->SdkReportLogByUser(1, 2, "s", {});
  Event("onReportALogByUsersEvent", R"({"isSuccess":1})");
  EXPECT_EQ(Logged("onReportLogEventHandler:"), static_cast<int>(std::size(cases)) + 1);
}

// Reaches the modules through their managers from Lua, and looks up enum values and message names
// there.
TEST_F(Operations, ScriptsReachTheModulesAndTheirNames) {
  Replies("checkUpgrade", R"({"code":0,"needUpgrade":true,"targetVersion":"2.0"})");
  // Omitted callbacks are passed as nil. For the page this means no exit or parameter action, so
  // the plain message is expected below. Note that the share manager's member is sSDK, while the
  // others use SDK.
  Lua(R"(
    local upgrade = Host.RXSDK.RXUpgradeMgr.instance.SDK
    upgrade:CheckForceUpgrade(function(result) checked = result end, false)
    Host.RXSDK.RXShareMgr.instance.sSDK:SdkSetNeedUsePanel(false)
    local model = Host.RXSDK.LocalPushModel()
    model.title = "Daily"
    model.hour = 8
    Host.RXSDK.RXPushMgr.instance.SDK:SDKAddLocalPushTimingRepeatDay(model, function(result) end)
    local page = Host.RXSDK.WebviewParameter("News", "https://news")
    Host.RXSDK.RXSDKMgr.instance.SDK:SdkShowWebViewController(page, nil, nil, nil)
  )");
  Step(2);
  EXPECT_EQ(Lua<std::string>("return checked.targetVersion"), "2.0");
  EXPECT_EQ(Lua<int>("return Host.RXSDK.RXShareErrorType.RXShareErrorTypeUserCancel"), 1009);
  EXPECT_EQ(Lua<int>("return Host.RXSDK.RXUGShareSource.RXUGShareSourceWeiboSuperGroup"), 19);
  EXPECT_EQ(Lua<std::string>("return Host.RXSDK.RatingEventName.ShowCPUIEvent"), "requestCPAPPRateUIShowEvent");
  EXPECT_EQ(Lua<std::string>("return Host.RXSDK.BaseUpgradeSDK.OwnRuleUpgradeEvent"), "ownRuleUpgradeEvent");
  std::vector<std::string> targets = Targets();
  // The managers register their modules when the script first uses them. Those messages are
  // removed, which leaves the operations' own in the order the script called them.
  targets.erase(
      std::remove_if(targets.begin(), targets.end(), [](const std::string& t) { return t.starts_with("register"); }),
      targets.end());
  EXPECT_THAT(targets, ElementsAre("checkUpgrade", "requestNeedUsePanel", "localPushTimingRepeatDay",
                                   "requestShowWebViewController"));
}

}  // namespace
