#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace reacthost {

class PageSession;

/// A progress part of the development server's bundling stream.
struct BundleChunkInfo {
  int32_t done = 0;
  int32_t total = 0;
};

/// An error part: the server could not build the bundle.
struct BundleErrorChunkInfo {
  std::string name, message, stack;
};

/// Reads the development server's "multipart/mixed" answer to a bundle request as it arrives: progress parts, an
/// error part, and last the bundle itself, whose bytes are only counted. Parts are decoded as text only once they
/// are whole, so a character split between two blocks reads as it was sent.
class BundleDownHandler {
 public:
  static constexpr std::string_view CRLF = "\r\n";
  /// What a part other than the bundle, or the preamble's delimiter, may hold; more is reported as an error and ends
  /// the stream.
  static constexpr size_t kLargestPart = 1 << 20;
  using Headers = std::map<std::string, std::string>;

  BundleDownHandler(engine::Action<const BundleChunkInfo&, const Headers&> progress,
                    engine::Action<int64_t, int64_t> complete, engine::Action<const BundleErrorChunkInfo&> error);

  /// One received block; false once the stream has ended.
  bool ReceiveData(std::string_view block);
  bool IsBundleChunk() const { return isBundleChunk; }

 private:
  void HandlePart(std::string_view part);
  /// Enters the bundle phase when `rest`, from a delimiter on, holds the whole header block of the bundle part.
  bool StartBundle(std::string_view rest);
  /// Keeps the start of a part until its end comes; false when it is too large.
  bool Keep(std::string rest);
  std::string Closing() const { return "--" + boundary + "--"; }

  std::string boundary;
  std::string delimiter;
  std::string dataStrLeft;
  int64_t hasDownloaded = 0;
  int64_t contentLength = 0;
  bool isBundleChunk = false;
  engine::Action<const BundleChunkInfo&, const Headers&> progressAction;
  engine::Action<int64_t, int64_t> completeAction;
  engine::Action<const BundleErrorChunkInfo&> errorAction;
};

/// The overlay of a developer page: a progress bar for the server's bundling, a red screen for errors, and the
/// "Hot", "Reload" and close controls. Built once when the page opens, destroyed when it closes.
class DebugPanel {
 public:
  static constexpr const char* AnsiRegex = "\\[[0-9]+m";
  static constexpr const char* DefaultTip = "Bundling: 0/0";
  static constexpr const char* ErrorHeading = "红屏：错误修复之后，请点击右下角Reload刷新！\n\n";

  explicit DebugPanel(PageSession* page) : zevContent(page) {}

  void InitDebugUi();
  /// Shows the progress bar, blocks input and starts the bundling download.
  void ReloadJs();
  void ShowProgress(const BundleChunkInfo& info);
  void ShowComplete(int64_t received, int64_t total);
  void ShowBundleError(const BundleErrorChunkInfo& info);
  void ShowError(const std::string& text);
  void HideError();
  /// The "Reload" button: restarts the page's JavaScript side with the current hot-reload switch.
  void ReloadHandle();
  /// The "Hot" toggle.
  void EnableHotReload(bool on);
  /// The close button: hides the error screen and closes the page.
  void CloseHandle();
  void Destory();

  /// "Downloading: " and the share in hundredths of a percent, shortest: 4567 of 10000 is "45.67%".
  static std::string DownloadTip(int64_t received, int64_t total);
  /// The message without terminal colour codes and with every space doubled.
  static std::string CleanErrorMessage(std::string_view message);

  std::string TipText() const;
  std::string ErrorText() const;
  bool IsErrorShown() const;
  bool IsProgressShown() const;
  bool BlocksInput() const;

  bool enableHot = true;
  engine::Handle<engine::SceneObject> debugRoot;
  engine::Handle<engine::RawImage> debugRootRi;
  engine::Handle<engine::Text> tipText;
  engine::Handle<engine::Text> errorText;
  engine::Handle<engine::SceneObject> tipContainer;
  engine::Handle<engine::SceneObject> errorContainer;
  engine::Handle<engine::SceneObject> closeBtn;
  engine::Handle<engine::SceneObject> reloadBtn;
  engine::Handle<engine::SceneObject> hotToggle;

 private:
  void BlockInput(bool block);

  PageSession* zevContent;
};

/// The page's own hot-reload client, driven from the host.
struct HMRClient {
  static void setup(const std::string& ip, int32_t port, bool enabled);
  static void enable();
  static void disable();
};

}  // namespace reacthost
