#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"

namespace reacthost {

/// The answer to one of the SDK's page requests. Code 0 is success; `data` is what the answer carries besides code
/// and message: the body text of a request, the map of the user information or of the common parameters, the
/// boolean of a link check, null for the others.
struct PageAnswer {
  int32_t code = 0;
  std::string message;
  engine::Value data;
};
using PageReply = engine::Action<const PageAnswer&>;

/// What the page host needs of the publisher SDK: where page packages lie, the SDK's running flag, and the page
/// requests that the SDK carries to the Android side. The SDK layer installs its own; without one, packages lie under
/// the working folder and nothing is told.
class PageServices {
 public:
  virtual ~PageServices() = default;

  static PageServices& Current();
  /// Null goes back to the default.
  static void Use(PageServices* services);

  /// The folder of the page packages; empty or ending in "/".
  virtual std::string PreBundlePath() { return {}; }
  /// True at the start of every page open, false at the end of every close.
  virtual void SetBundleRunning(bool running) { (void)running; }
  /// Asks the SDK to refresh its resource packages; the answer is not used.
  virtual void SyncSkelda() {}

  // The SDK's page requests, carried to the Android side. Each reply is called at most once, on the main thread: with
  // the answer, or with code -1 when the request timed out. A failure that the Android side reports is only logged
  // by the SDK layer and never answered. Without an SDK nothing is sent and nothing answers.

  /// An HTTP request made by the Android side; the answer's data is the body text.
  virtual void RhRequest(const std::string& url, const std::string& method, const engine::Value& parameters,
                         const engine::Value& headers, int32_t isJson, PageReply reply) {
    (void)url, (void)method, (void)parameters, (void)headers, (void)isJson, (void)reply;
  }
  /// A message from the page to the game's listener for page messages; no answer.
  virtual void RHSendMessageToHost(const std::string& message) { (void)message; }
  virtual void RHOpenUrl(const std::string& url, PageReply reply) { (void)url, (void)reply; }
  /// The answer's data is a map.
  virtual void RHGetUserInfo(PageReply reply) { (void)reply; }
  /// The answer's data is a map.
  virtual void RHGetCommonParams(PageReply reply) { (void)reply; }
  /// Maps that are null travel as "{}".
  virtual void RHMonitorEvent(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                              const engine::Value& extra, PageReply reply) {
    (void)eventName, (void)category, (void)metric, (void)extra, (void)reply;
  }
  /// The answer's data is whether the URL can be opened.
  virtual void RHLinkingCanOpenUrl(const std::string& url, PageReply reply) { (void)url, (void)reply; }
  virtual void RHLinkingOpenUrl(const std::string& url, PageReply reply) { (void)url, (void)reply; }
};

/// The page telemetry of an open: events are collected from StartReport and sent by FlushReport. The telemetry
/// layer installs its own; the default sends nothing.
class InfoAndErrorReporter {
 public:
  // The host error codes that the SDK hears, each of which closes the page.
  static constexpr const char* OpenURLUnkown = "9999";
  static constexpr const char* OpenURLNOSourceFile = "1001";
  static constexpr const char* OpenURLSourceFileLoadError = "1002";
  static constexpr const char* ZevInnerError = "1005";
  static constexpr const char* OpenURLABFileError = "1010";
  static constexpr const char* OpenURLSourceFileFormatError = "1011";
  static constexpr const char* JSEvalError = "2001";

  // The names of the reports.
  static constexpr const char* OpenUrlEvent = "mgame_pv_rh_open_url";
  static constexpr const char* LocalExistEvent = "mgame_pv_rh_local_exist";
  static constexpr const char* StartLoadingEvent = "mgame_pv_rh_start_loading";
  static constexpr const char* LoadFailedEvent = "mgame_pv_rh_load_failed";
  static constexpr const char* LoadedFinishEvent = "mgame_pv_rh_loaded_finish";
  static constexpr const char* TimeToInteractEvent = "mgame_pv_rh_time_to_interact";
  static constexpr const char* AssetBundleInfoEvent = "mgame_pv_rh_asset_bundle_info";
  static constexpr const char* BatchEvent = "mgame_pv_rh_batch_info";
  static constexpr const char* ExceptionName = "ReactHostError";
  static constexpr const char* ApplicationLogEvent = "rn_react_host_log";

  virtual ~InfoAndErrorReporter() = default;

  static InfoAndErrorReporter& Current();
  /// Null goes back to the default.
  static void Use(InfoAndErrorReporter* reporter);

  /// A reported host line, whatever the log switch says.
  virtual void RhLog(std::string_view text) { (void)text; }
  virtual void StartReport() {}
  virtual void FlushReport() {}
  /// `code` is empty on success.
  virtual void ReportOpenURL(bool success, const std::string& code, const std::string& url) {
    (void)success, (void)code, (void)url;
  }
  virtual void ReportTTI(int64_t milliseconds, const std::string& url) { (void)milliseconds, (void)url; }
  /// A host error code for the SDK, with the in-game id and the scene type.
  virtual void ReportMessageToHost(const std::string& code, const std::string& inGameId, const std::string& sceneType) {
    (void)code, (void)inGameId, (void)sceneType;
  }
  /// The reason is `name`, or the error's message when `name` is empty.
  virtual void ReportException(const std::string& name, const std::exception& error) { (void)name, (void)error; }
  virtual void ReportAssetBundleFileLoadInfo(bool success, const std::string& url) { (void)success, (void)url; }
  virtual void ReportSourceFileStartLoad(int64_t milliseconds, const std::string& url) {
    (void)milliseconds, (void)url;
  }
  virtual void ReportSourceFileExist(bool exists, const std::string& url) { (void)exists, (void)url; }
  virtual void ReportSourceFileLoadFinish(int64_t milliseconds, const std::string& url) {
    (void)milliseconds, (void)url;
  }
  virtual void ReportSourceFileLoadFailure(const std::string& code, const std::string& url) { (void)code, (void)url; }
  virtual void ReportNativeModuleInvokeException(int32_t moduleId, int32_t methodId, const std::exception& error) {
    (void)moduleId, (void)methodId, (void)error;
  }
  virtual void ReportJSException(const std::string& message, const std::string& stack) { (void)message, (void)stack; }
  /// How the page's network textures were had, by URI: milliseconds and whether the page's bundles held them.
  virtual void ReportNetTextures(const std::map<std::string, std::pair<int64_t, bool>, std::less<>>& textures) {
    (void)textures;
  }
};

}  // namespace reacthost
