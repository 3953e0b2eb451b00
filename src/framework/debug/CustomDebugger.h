#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace pz::framework {

/// The local time as "HH:mm:ss", as both consoles stamp their entries.
std::string LocalClockText();

/// One captured console entry.
struct LogData {
  static void Reflect(engine::Class<LogData>& type);

  /// Local time, "HH:mm:ss".
  std::string time;
  /// "Info", "Warning", "Error" or "Fatal"; empty for a kind the console does not know.
  std::string type;
  std::string message;
  std::string stackTrace;
};

/// The pages of the large window.
enum class DebugType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

/// A developer overlay: captures every console entry, measures the frame rate and shows both in a small frame-rate
/// window that opens into a console of six pages. Main thread only.
class CustomDebugger : public engine::Component {
 public:
  static void Reflect(engine::Class<CustomDebugger>& type);

  /// Capture entries and count frames.
  bool AllowDebugging = true;
  /// Show the content of the log page.
  bool AllowConsole = true;

  DebugType _debugType = DebugType::Console;
  /// Oldest first. Nothing trims it but "Clear".
  std::vector<LogData> _logInformations;
  int _currentLogIndex = -1;
  int _infoLogCount = 0;
  int _warningLogCount = 0;
  int _errorLogCount = 0;
  int _fatalLogCount = 0;
  bool _showInfoLog = false;
  bool _showWarningLog = true;
  bool _showErrorLog = true;
  bool _showFatalLog = true;
  engine::Vector2 _scrollLogView;
  engine::Vector2 _scrollCurrentLogView;
  engine::Vector2 _scrollSystemView;
  /// The large window is shown in place of the small one.
  bool _expansion = false;
  engine::Rect _windowRect{0, 0, 100, 60};
  int _fps = 0;
  engine::Color _fpsColor = engine::Color::White();
  int _frameNumber = 0;
  /// Real time of the last measurement, in seconds.
  float _lastShowFPSTime = 0;

  /// Captures one entry; `type` is the engine's log type as a number.
  void HandleLog(const std::string& message, const std::string& stackTrace, int type);
  /// "Clear": empties the list, zeroes the counters, drops the selection and whitens the frame-rate button.
  void ClearLogs();
  /// The entries that the four filters let through, as indices into the list.
  std::vector<int> VisibleLogs() const;
  /// Counts a frame at real time `now` and measures once a second has passed.
  void CountFrame(float now);

  /// What "使用GC垃圾回收" runs: the script runtime's full collection, set by whoever owns that runtime.
  static inline void (*collectGarbage)() = nullptr;

  void ShrinkGUIWindow(int windowId);
  void ExpansionGUIWindow(int windowId);

 private:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnLog(const std::string& message, const std::string& stack, engine::LogType type);
  void DrawWindow();
  void DrawPageButtons();
  void DrawConsolePage();
  void DrawMemoryPage();
  void DrawSystemPage();
  void DrawScreenPage();
  void DrawQualityPage();
  void DrawEnvironmentPage();

  bool subscribed_ = false;
};

}  // namespace pz::framework
