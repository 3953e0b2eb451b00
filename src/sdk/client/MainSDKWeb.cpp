/*
 * Forwards web page, tracking, logging, tracing, experiment and configuration calls as named
 * messages whose keys pair with the arguments by position. Most calls are plain sends, while
 * pages, bulletins and uploads hand a callback to Reply and experiment calls wait for their value
 * through Sync. Both ways of opening a page meet in one helper, which picks the message according
 * to the callbacks supplied. Where events come back separately from the call, the listener is put
 * in place before the message goes out. The encoding chosen for a key decides what becomes of an
 * absent value, so that rule sits in the descriptors and not in the methods.
 */
#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"
#include "sdk/client/MainSDK.h"
#include "sdk/client/SDKNames.h"

// The web view, bulletins, deep links, the floating button, and what the game reports to the SDK's tracking, logging
// and performance monitoring, its experiments and its configuration.

namespace RXSDK {
namespace {

using M = SDKMethodName;
using E = SDKResultName;
using H = RXSPCallbackHandler;
// The free helper ShowWebView below needs this alias, because outside MainSDK's own member
// definitions the nested template On is not found without qualification.
template <class T>
using On = MainSDK::On<T>;

// Eleven keys, matched by position with the fields passed in the first SdkShowWebViewController.
// Height comes before width, and swapping two neighbours of the same type would still compile
// while sending the values under the wrong keys.
constexpr auto kWebView =
    Message(M::SDKShowWebViewController, "title", "url", "fromSource", "orientation", "customsize_screen", "x", "y",
            "height", "width", "horizontal_scrollbar_hidden", "vertical_scrollbar_hidden")
        .AsData();
// The same message with just the first four keys. The size, position and scrollbar keys are left
// out altogether, not sent with default values.
constexpr auto kShortWebView =
    Message(M::SDKShowWebViewController, "title", "url", "fromSource", "orientation").AsData();
constexpr auto kCloseWebView = Message(M::SDKCloseWebView);
// "scene" is the one plain key here; the others are dropped from the message when their text is
// absent. The order differs from the parameter order of SdkGetBulletins, which rearranges its
// arguments to fit.
constexpr auto kBulletins =
    Message(M::SDKGetBulletins, Key("openId", Encode::OmitAbsent), Key("serverId", Encode::OmitAbsent),
            Key("zoneId", Encode::OmitAbsent), Key("language", Encode::OmitAbsent), "scene",
            Key("region", Encode::OmitAbsent), Key("extraInfo", Encode::OmitAbsent), Key("roleId", Encode::OmitAbsent))
        .AsData();
constexpr auto kRegisterDeepLink = Message(M::SdkRegisterDeepLink, "url");
constexpr auto kShowFloating = Message(M::SdkShowFloating);
constexpr auto kHideFloating = Message(M::SdkHideFloating);
// The parameters are optional: a null eventParams, which is also the default registered for
// reflection, leaves the key out of the message.
constexpr auto kTrackEvent = Message(M::SdkTrackEvent, "eventName", Key("eventParams", Encode::OmitAbsent));
constexpr auto kLog = Message(M::SdkRXLog, "level", "content");
constexpr auto kLogException = Message(M::SdkRXLogException, "name", "reason", "stack",
                                       Key("filters", Encode::OmitAbsent), Key("params", Encode::OmitAbsent));
constexpr auto kLogExceptionSyn = Message(M::SdkRXLogExceptionSyn, "name", "reason", "stack");
constexpr auto kAddTags = Message(M::SdkRXAddTags, "data");
constexpr auto kAddTagsByJson = Message(M::SdkRXAddTagsByJson, "data");
constexpr auto kAddCustomInfo = Message(M::SdkRXAddCustomInfo, "data");
constexpr auto kAddCustomInfoByJson = Message(M::SdkRXAddCustomInfoByJson, "data");
// Type, scene and params use TextOrEmpty, so these keys stay in the message with empty text when
// no value is given, in contrast to the OmitAbsent keys above.
constexpr auto kUploadFile = Message(M::SdkRXUploadFile, "path", Key("type", Encode::TextOrEmpty),
                                     Key("scene", Encode::TextOrEmpty), Key("params", Encode::TextOrEmpty))
                                 .AsData();
constexpr auto kLogEvent = Message(M::SdkRXLogEvent, "event", "metric", "category", "extraValue").AsData();
constexpr auto kReportLogByUser = Message(M::SDKReportALogByUsers, "startTime", "endTime", "scene").AsData();
constexpr auto kPatchVersion = Message(M::SDKSetPatchVersion, "version");
constexpr auto kLaunchEvent = Message(M::SDKLaunchEvent);
constexpr auto kStartTrace = Message(M::SDKStartTrace);
constexpr auto kStartSpan = Message(M::SDKStartSpan, "moduleName", "taskName");
constexpr auto kEndSpan = Message(M::SDKEndSpan, "moduleName", "taskName");
constexpr auto kEndTrace = Message(M::SDKEndTrace, "launchTag", "endActivityName", "maxTimeMs");
constexpr auto kCancelTrace = Message(M::SDKCancelTrace);
// The constant and its method speak of a trace, but the message sent is SDKReportThreadCount.
// Search for that name when following the call to the other side.
constexpr auto kReportTrace = Message(M::SDKReportThreadCount, "scene");
constexpr auto kStartCollectCurrent = Message(M::SDKStartCollectCurrent, "scene");
constexpr auto kStopCollectCurrent = Message(M::SDKStopCollectCurrent, "scene");
constexpr auto kRegisterExperiment =
    Message(M::SdkRegisterExperiment, "key", "description", "owner", "defaultValue").AsData();
// Shares its message name with the descriptor above and differs by the extra "isBindUser" key. The
// shorter form omits that key instead of sending false, so the two are not the same request.
constexpr auto kRegisterBoundExperiment =
    Message(M::SdkRegisterExperiment, "key", "description", "owner", "defaultValue", "isBindUser").AsData();
constexpr auto kExperimentValue = Message(M::SdkGetExperiment, "key", "withExposure");
constexpr auto kUpdateConfig = Message(M::SDKUpdateConfig, "config").Debug("Sdk -- Host -- SDKUpdateConfig");

/// Opens the page: with an exit or parameter action it listens for those events and asks for the page that reports
/// them.
template <size_t N, class... Args>
void ShowWebView(const Operation<N>& operation, On<CallbackResult> exitCallback, On<CallbackResult> showCallback,
                 On<OnWebViewCustomParamResult> paramCallback, const Args&... arguments) {
  // The plain page is enough when neither event is wanted. A showCallback on its own does not
  // change the choice, since it is passed to Reply on both paths.
  if (!exitCallback && !paramCallback) {
    Reply(operation, H::OnWebViewCallback, std::move(showCallback), arguments...);
    return;
  }
  // Listeners go in before the page is requested, so an event raised as soon as it opens finds its
  // handler. Each is added only if its callback is set: with just paramCallback given, there is
  // one listener and the callback page is still requested.
  if (exitCallback) Listen(For(E::SDKWebViewExitResult, H::OnWebViewExitCallback, std::move(exitCallback)));
  if (paramCallback)
    Listen(For(E::SDKWebViewCustomParamEvent, H::onCustomParamWebviewCallback, std::move(paramCallback)));
  // Named supplies the descriptor under another message name. The operation is a const reference
  // to a shared constant, so later calls still start from the plain page.
  Reply(operation.Named(M::SDKShowWebViewWithCallbackController), H::OnWebViewCallback, std::move(showCallback),
        arguments...);
}

// Entries are set in the sorted key order of std::map: b=2 and a=1 are added as a, then b. The
// object can be const because Set changes the map behind the handle and not the handle itself.
Value TextMap(const std::map<std::string, std::string>& entries) {
  const Value object = Value::Map();
  for (const auto& [key, text] : entries) object.Set(key, text);
  return object;
}

// Absent text and empty text both count as nothing, and the presence test must come first because
// the second half dereferences the value. A single space does count as text.
bool HasText(const Text& text) { return text && !text->empty(); }

}  // namespace

// The two aliases spell out the exact parameter types, const reference included, because Overload
// selects a member function by its precise signature.
void MainSDK::ReflectWebOperations(engine::Class<MainSDK>& type) {
  using Parameter = const Ref<WebviewParameter>&;
  using Short = const Text&;
  // Overloaded methods are registered under one name and need Overload, since the bare member
  // address would be ambiguous. Defaults applies to the Method just before it and fills the
  // trailing parameters: one null value for SdkTrackEvent's eventParams, two for the filter and
  // extra parameters of SdkLogException. Inserting a method between such a pair would move the
  // defaults to the wrong one.
  type.Method("SdkShowWebViewController",
              engine::Overload<Parameter, On<CallbackResult>, On<CallbackResult>, On<OnWebViewCustomParamResult>>(
                  &MainSDK::SdkShowWebViewController))
      .Method("SdkShowWebViewController",
              engine::Overload<Short, Short, Short, int32_t, On<CallbackResult>, On<CallbackResult>,
                               On<OnWebViewCustomParamResult>>(&MainSDK::SdkShowWebViewController))
      .Method("SdkCloseWebView", &MainSDK::SdkCloseWebView)
      .Method("SdkGetBulletins", &MainSDK::SdkGetBulletins)
      .Method("SdkRegisterDeepLink", &MainSDK::SdkRegisterDeepLink)
      .Method("SdkShowFloatingView", &MainSDK::SdkShowFloatingView)
      .Method("SdkHideFloatingView", &MainSDK::SdkHideFloatingView)
      .Method("SdkTrackEvent", &MainSDK::SdkTrackEvent)
      .Defaults({Value()})
      .Method("SdkLog", &MainSDK::SdkLog)
      .Method("SdkLogException", &MainSDK::SdkLogException)
      .Defaults({Value(), Value()})
      .Method("SdkLogExceptionSyn", &MainSDK::SdkLogExceptionSyn)
      .Method("SdkAddTags", &MainSDK::SdkAddTags)
      .Method("SdkAddTagsByJson", &MainSDK::SdkAddTagsByJson)
      .Method("SdkAddCustomInfo", &MainSDK::SdkAddCustomInfo)
      .Method("SdkAddCustomInfoByJson", &MainSDK::SdkAddCustomInfoByJson)
      .Method("SdkUploadFile", &MainSDK::SdkUploadFile)
      .Method("SdkLogEvent", &MainSDK::SdkLogEvent)
      .Method("SdkReportLogByUser", &MainSDK::SdkReportLogByUser)
      .Method("SetRXPatchVersion", &MainSDK::SetRXPatchVersion)
      .Method("SDKLaunchEvent", &MainSDK::SDKLaunchEvent)
      .Method("SDKStartTrace", &MainSDK::SDKStartTrace)
      .Method("SDKStartSpan", &MainSDK::SDKStartSpan)
      .Method("SDKEndSpan", &MainSDK::SDKEndSpan)
      .Method("SDKEndTrace", &MainSDK::SDKEndTrace)
      .Method("SDKCancelTrace", &MainSDK::SDKCancelTrace)
      .Method("SDKReportTrace", &MainSDK::SDKReportTrace)
      .Method("SDKStartCollectCurrent", &MainSDK::SDKStartCollectCurrent)
      .Method("SDKStopCollectCurrent", &MainSDK::SDKStopCollectCurrent)
      .Method("SdkRegisterExperiment",
              engine::Overload<const Text&, const Text&, const Text&, const Text&>(&MainSDK::SdkRegisterExperiment))
      .Method("SdkRegisterExperiment", engine::Overload<const Text&, const Text&, const Text&, const Text&, bool>(
                                           &MainSDK::SdkRegisterExperiment))
      .Method("SdkGetExperimentValue", &MainSDK::SdkGetExperimentValue)
      .Method("SDKUpdateConfig", &MainSDK::SDKUpdateConfig);
}

// The fields are read one by one in the key order of kWebView, so a new field needs a key and an
// argument at the same position.
void MainSDK::SdkShowWebViewController(const Ref<WebviewParameter>& parameter, On<CallbackResult> exitCallback,
                                       On<CallbackResult> showCallback, On<OnWebViewCustomParamResult> paramCallback) {
  // A null parameter is replaced by a fresh object, so the field reads below always have something
  // to read and the page opens with the defaults of WebviewParameter.
  const Ref<WebviewParameter> page = parameter ? parameter : engine::New<WebviewParameter>();
  ShowWebView(kWebView, std::move(exitCallback), std::move(showCallback), std::move(paramCallback), page->Title,
              page->URL, page->Source, page->Orientation, page->CustomsizeScreen, page->LocationX, page->LocationY,
              page->Height, page->Width, page->HorizontalScrollbarHidden, page->VerticalScrollbarHidden);
}

// Follows the same callback rules as the other overload, but sends four values where that one
// sends eleven.
void MainSDK::SdkShowWebViewController(const Text& title, const Text& url, const Text& source, int32_t orientation,
                                       On<CallbackResult> exitCallback, On<CallbackResult> showCallback,
                                       On<OnWebViewCustomParamResult> paramCallback) {
  ShowWebView(kShortWebView, std::move(exitCallback), std::move(showCallback), std::move(paramCallback), title, url,
              source, orientation);
}

void MainSDK::SdkCloseWebView() { Send(kCloseWebView); }

// The arguments are regrouped to match kBulletins: serverId and zoneId move ahead of language, and
// roleId goes last. Nearly all are texts, so the compiler would not notice a mistake in that
// order.
void MainSDK::SdkGetBulletins(const Text& openId, const Text& language, const Text& region, int32_t scene,
                              On<BulletinRet> callback, const Text& serverId, const Text& zoneId, const Text& roleId,
                              const Value& extraInfo) {
  // Extra information travels as JSON text, not as a nested object: {"a":1} becomes the string
  // holding those characters. A null value becomes absent text, which makes the key disappear;
  // writing it out would have sent the word null.
  const Text extra = extraInfo.IsNull() ? Text() : Text(engine::WriteJson(extraInfo));
  Reply(kBulletins, H::OnRequestBulletinCallBack, std::move(callback), openId, serverId, zoneId, language, scene,
        region, extra, roleId);
}

void MainSDK::SdkRegisterDeepLink(const Text& url) { Send(kRegisterDeepLink, url); }
void MainSDK::SdkShowFloatingView() { Send(kShowFloating); }
void MainSDK::SdkHideFloatingView() { Send(kHideFloating); }

void MainSDK::SdkTrackEvent(const Text& eventName, const Value& eventParams) {
  Send(kTrackEvent, eventName, eventParams);
}

void MainSDK::SdkLog(int32_t level, const Text& content) { Send(kLog, level, content); }

// The last two parameters change names on the way: filter is sent as "filters" and extraParams as
// "params". Either is left out when null.
void MainSDK::SdkLogException(const Text& name, const Text& reason, const Text& stack, const Value& filter,
                              const Value& extraParams) {
  Send(kLogException, name, reason, stack, filter, extraParams);
}

// A separate message with no room for filters or parameters, so use SdkLogException when those
// have to be reported.
void MainSDK::SdkLogExceptionSyn(const Text& name, const Text& reason, const Text& stack) {
  Send(kLogExceptionSyn, name, reason, stack);
}

// An empty map sends nothing at all, so this call cannot be used to clear tags that were added
// earlier.
void MainSDK::SdkAddTags(const std::map<std::string, std::string>& tags) {
  if (!tags.empty()) Send(kAddTags, TextMap(tags));
}

// The text is forwarded as it is, without being parsed here. Absent or empty text ends the call
// with no message sent.
void MainSDK::SdkAddTagsByJson(const Text& json) {
  if (HasText(json)) Send(kAddTagsByJson, json);
}

void MainSDK::SdkAddCustomInfo(const std::map<std::string, std::string>& info) {
  if (!info.empty()) Send(kAddCustomInfo, TextMap(info));
}

void MainSDK::SdkAddCustomInfoByJson(const Text& json) {
  if (HasText(json)) Send(kAddCustomInfoByJson, json);
}

// The extra information goes under the "params" key. Unlike SdkGetBulletins, this method does not
// write the JSON itself but leaves the conversion to the key's TextOrEmpty encoding.
void MainSDK::SdkUploadFile(const Text& path, const Text& type, const Text& scene, const Value& extraInfo,
                            On<CallbackResult> callback) {
  Reply(kUploadFile, H::OnUploadFileCallBack, std::move(callback), path, type, scene, extraInfo);
}

void MainSDK::SdkLogEvent(const Text& eventName, const Value& metric, const Value& category, const Value& extraValue) {
  Send(kLogEvent, eventName, metric, category, extraValue);
}

// The outcome comes back as a separate event, so the handler is wrapped in a listener object of
// its own. That listener is registered before the request is sent; with the order reversed, a
// quick answer could arrive with nobody listening. The time range is passed on unchecked and in
// the order given.
void MainSDK::SdkReportLogByUser(int64_t startTime, int64_t endTime, const Text& scene,
                                 AppServiceCallbackHandler::ReportLogDelegate handler) {
  const auto listener = engine::New<AppServiceCallbackHandler>();
  listener->ReportLogHandler = std::move(handler);
  SparlinkLib::Sparlink::Listen(AppServiceCallbackHandler::ReportLogEvent, listener);
  Send(kReportLogByUser, startTime, endTime, scene);
}

void MainSDK::SetRXPatchVersion(const Text& version) { Send(kPatchVersion, version); }
void MainSDK::SDKLaunchEvent() { Send(kLaunchEvent); }
void MainSDK::SDKStartTrace() { Send(kStartTrace); }
// No span handle is returned, so the module and task names are all this side supplies to tie a
// start to its end. Pass the same pair to SDKEndSpan.
void MainSDK::SDKStartSpan(const Text& moduleName, const Text& taskName) { Send(kStartSpan, moduleName, taskName); }
void MainSDK::SDKEndSpan(const Text& moduleName, const Text& taskName) { Send(kEndSpan, moduleName, taskName); }

void MainSDK::SDKEndTrace(const Text& launchTag, const Text& endActivityName, int64_t maxTimeMs) {
  Send(kEndTrace, launchTag, endActivityName, maxTimeMs);
}

void MainSDK::SDKCancelTrace() { Send(kCancelTrace); }
void MainSDK::SDKReportTrace(const Text& scene) { Send(kReportTrace, scene); }
void MainSDK::SDKStartCollectCurrent(const Text& scene) { Send(kStartCollectCurrent, scene); }
void MainSDK::SDKStopCollectCurrent(const Text& scene) { Send(kStopCollectCurrent, scene); }

// Waits for the host's yes or no, unlike the reporting calls above, which return nothing to the
// caller.
bool MainSDK::SdkRegisterExperiment(const Text& key, const Text& description, const Text& owner,
                                    const Text& defaultValue) {
  return Sync<bool>(kRegisterExperiment, key, description, owner, defaultValue);
}

bool MainSDK::SdkRegisterExperiment(const Text& key, const Text& description, const Text& owner,
                                    const Text& defaultValue, bool isBindUser) {
  return Sync<bool>(kRegisterBoundExperiment, key, description, owner, defaultValue, isBindUser);
}

std::string MainSDK::SdkGetExperimentValue(const Text& key, bool withExposure) {
  return Sync<std::string>(kExperimentValue, key, withExposure);
}

// Writing and parsing again produces a new value made purely of JSON types, separate from the
// caller's own. Whatever the writer does to a value is therefore already settled before the
// message is built.
void MainSDK::SDKUpdateConfig(const Value& extraParams) {
  // The map goes over as the JSON writer writes it.
  Send(kUpdateConfig, engine::ParseJson(engine::WriteJson(extraParams)));
}

}  // namespace RXSDK
