#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

namespace reacthost {

/// What the page host needs of the publisher SDK: where page packages lie, and the SDK's running flag. The SDK layer
/// installs its own; without one, packages lie under the working folder and nothing is told.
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
};

/// The page telemetry of an open: events are collected from StartReport and sent by FlushReport. The telemetry
/// layer installs its own; the default sends nothing.
class InfoAndErrorReporter {
 public:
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
  virtual void ReportException(const std::string& name, const std::exception& error) { (void)name, (void)error; }
  virtual void ReportAssetBundleFileLoadInfo(bool success, const std::string& url) { (void)success, (void)url; }
  virtual void ReportSourceFileStartLoad(int32_t kind, const std::string& url) { (void)kind, (void)url; }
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
