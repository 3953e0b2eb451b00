#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "reacthost/runtime/SimpleHostModule.h"

namespace reacthost {

class Promise;

/// "Common", the module every page gets: the publisher SDK's page services and the raw Android bridge, telemetry,
/// the game's data, fonts, audio, UI and components, files, the screen and its capture, and the page's own canvas,
/// closing and reopening.
///
/// Methods that end in a Promise answer through it; SDK and bridge answers that arrive after the page's modules were
/// destroyed are dropped and leave their promises unsettled, and so do bridge failure replies. A method that throws
/// (text that is not JSON for the bridge calls, a folder that does not exist, a refused delete) fails the module call,
/// which closes the page.
class Common final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<Common>& type);
  static constexpr const char* NAME = "Common";
  static constexpr const char* RHVersion = "v0.10.0";
  /// What "resolveAfterSeconds" resolves with, whatever it waited.
  static constexpr const char* kResolvedText = "resolved";

  std::string GetName() const override { return NAME; }
  /// A copy of the game data with "RHVersion" added; game data that holds "RHVersion" itself throws.
  engine::Value GetConstants() const override;
  void Destroy() override;
  bool HasDestroyed() const { return hasDestroyed; }

  /// "{ticks}_{random}.{type}": local time in 100 ns ticks / 1000, and a number from 100000 to 999998 drawn from a
  /// generator seeded with it.
  static std::string ScreenNameGenerate(const std::string& type);

  // The publisher SDK's page services.
  void request(const std::string& url, const std::string& method, const engine::Value& parameters,
               const engine::Value& headers, int32_t isJson, engine::Ref<Promise> promise);
  void sendMessageToHost(const std::string& message, engine::Ref<Promise> promise);
  void openUrl(const std::string& url, engine::Ref<Promise> promise);
  void getUserInfo(engine::Ref<Promise> promise);
  void getCommonParams(engine::Ref<Promise> promise);
  void monitorEvent(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                    const engine::Value& extra, engine::Ref<Promise> promise);
  void reportTrackEvent(const std::string& eventName, const std::string& jsonParams, engine::Ref<Promise> promise);

  // The Android bridge.
  void callSparlink(const std::string& target, const std::string& jsonString, engine::Ref<Promise> promise);
  /// Resolves with the JSON text of the answer's data.
  void callSparlinkWithCallBack(const std::string& eventName, const std::string& jsonString,
                                engine::Ref<Promise> promise);
  /// Resolves with the JSON text of {"data": answer}, or true when there is none.
  void callSparlinkSync(const std::string& target, const std::string& jsonString, engine::Ref<Promise> promise);
  /// Each event becomes the device event named `target`, carrying the JSON text of its data.
  void callSparlinkListen(const std::string& target, bool overOld);
  void callSparlinkUnListen(const std::string& target);
  void callLinkingCanOpenUrl(const std::string& url, engine::Ref<Promise> promise);
  void callLinkingOpenUrl(const std::string& url, engine::Ref<Promise> promise);
  void getSkeldaPath(engine::Ref<Promise> promise);
  void syncSkelda();

  void close();
  /// An HTTP GET; resolves with the body whatever the status, and rejects when no answer arrived.
  void getRequestByHost(const std::string& url, engine::Ref<Promise> promise);
  /// Waits `secs` seconds of game time, at least one frame.
  void resolveAfterSeconds(int32_t secs, engine::Ref<Promise> promise);
  void trackEvent(const std::string& eventName, const engine::Value& paramz, engine::Ref<Promise> promise);
  void monitorEventRaw(const std::string& eventName, const engine::Value& category, const engine::Value& metric,
                       const engine::Value& extra, engine::Ref<Promise> promise);

  // The game, files and the screen.
  void setGameParentFullScreen();
  void getGameDataDic(engine::Ref<Promise> promise);
  void getFontDataDic(engine::Ref<Promise> promise);
  /// Resolves at once with the path of the JPEG file, which the end of the frame writes.
  void captureScreenshot(bool isSaveToAlbum, engine::Ref<Promise> promise);
  void getScreenSize(engine::Ref<Promise> promise);
  void captureScreenshotWhole(bool mipmap, engine::Ref<Promise> promise);
  /// After the end of the frame, writes the rectangle (origin at the bottom left) as a PNG file in the persistent
  /// folder and resolves with its path.
  void captureScreenshotInner(int32_t x, int32_t y, int32_t width, int32_t height, bool mipmap,
                              engine::Ref<Promise> promise);
  /// 1 the data folder, 2 the read-only one, 3 the persistent one, 4 the cache; "" for anything else.
  void getPersistentDatapath(int32_t pathType, engine::Ref<Promise> promise);
  /// The full paths of the files directly inside `path`.
  void getDirectoryFileList(const std::string& path, engine::Ref<Promise> promise);
  /// Resolves whether there was a file to delete.
  void deleteFile(const std::string& filePath, engine::Ref<Promise> promise);
  void mockHostEvent();
  void copyToClipboard(const std::string& txt);
  void openLog(bool open);
  void playGameAudio(const std::string& id);
  void pauseGameAudio(const std::string& id);
  void openGameUI(const std::string& id, const engine::Value& p);
  void setRHCanvasSortOrder(int32_t value);
  void setPelvraPanelActive(bool isActive);
  void setRHCanvasActive(bool isActive);
  void forcePromiseAsync(bool isAsync);
  void loadAbName(const std::string& moduleName, const std::string& fileName, engine::Ref<Promise> promise);
  void addOrUpdateComponentScript(const std::string& goName, const std::string& classPath, const engine::Value& props);
  void CloseAndOpenNewPage(const std::string& url);
  void CloseAndOpenNewPage2(const std::string& url, const std::string& inGameId);
  void enableWatchParent(bool enableWatchParentState, bool enableWatchParentDimensionsAutoFlex,
                         bool enableWatchParentDimensionsJsMsg);

 private:
  bool hasDestroyed = false;
};

}  // namespace reacthost
