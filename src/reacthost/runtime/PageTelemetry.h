#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "reacthost/runtime/PageServices.h"

namespace reacthost {

/// Hands finished reports to the publisher SDK: track events to the report service's event tracker, exceptions to
/// its monitor, monitor events and messages for the game through the SDK's page services. Answers are ignored, and
/// a report that cannot be delivered is lost; nothing here throws.
struct RawReporter {
  /// `paramz` travels as JSON text.
  static void TrackEvent(const std::string& eventName, const engine::Value& paramz);
  static void MonitorEvent(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                           const engine::Value& extra);
  static void ReportException(const std::string& name, const std::string& reason, const std::string& stack);
  /// `paramz` travels as JSON text.
  static void ReportMessageToHost(const engine::Value& paramz);
};

/// How one network image of a page was had: in milliseconds, and whether the page's bundles held a copy.
struct NetTextureInfo {
  static constexpr const char* ReportEventName = "pelvra_preload";

  NetTextureInfo(int64_t milliseconds, bool fromBundle, std::string address)
      : duration(milliseconds), hit(fromBundle), url(std::move(address)) {}

  /// Sends the page's image statistics as the monitor event "pelvra_preload": hit rate, longest and average fetch,
  /// and the addresses of the images that had to be fetched as a JSON array. With no images the rate is 1 and the
  /// times 0. A failure, such as no page being open, is logged and sends nothing.
  static void ReportInfoToServer(const std::map<std::string, NetTextureInfo, std::less<>>& infos);

  int64_t duration;
  bool hit;
  std::string url;
};

/// The page telemetry that goes to the publisher SDK. Between StartReport and FlushReport (the open of a page) the
/// track events are kept, one of each name, and reported lines are numbered "key_0", "key_1", ...; the flush sends
/// both as one batch event and one log event, even when they are empty. Outside that, every report goes at once.
class PageTelemetry final : public InfoAndErrorReporter {
 public:
  /// The one telemetry of the client, whose state lasts as long as the client.
  static PageTelemetry& Instance();

  void RhLog(std::string_view text) override;
  void StartReport() override;
  void FlushReport() override;
  void ReportOpenURL(bool success, const std::string& code, const std::string& url) override;
  void ReportTTI(int64_t milliseconds, const std::string& url) override;
  void ReportMessageToHost(const std::string& code, const std::string& inGameId, const std::string& sceneType) override;
  void ReportException(const std::string& name, const std::exception& error) override;
  void ReportAssetBundleFileLoadInfo(bool success, const std::string& url) override;
  void ReportSourceFileStartLoad(int64_t milliseconds, const std::string& url) override;
  void ReportSourceFileExist(bool exists, const std::string& url) override;
  void ReportSourceFileLoadFinish(int64_t milliseconds, const std::string& url) override;
  void ReportSourceFileLoadFailure(const std::string& code, const std::string& url) override;
  void ReportNativeModuleInvokeException(int32_t moduleId, int32_t methodId, const std::exception& error) override;
  void ReportJSException(const std::string& message, const std::string& stack) override;
  void ReportNetTextures(const std::map<std::string, std::pair<int64_t, bool>, std::less<>>& textures) override;

  bool IsBatchReport() const;

 private:
  void Track(const std::string& eventName, engine::Value paramz);
};

}  // namespace reacthost
