/*
 * Captures log entries, measures the frame rate and draws both in a developer overlay. Log
 * messages arrive through OnLog and HandleLog, which fill the entry list, the counters and the
 * button colour; Update feeds CountFrame. DrawWindow runs from the GUI event and picks the small
 * or the large window by _expansion, and the large one draws the page that _debugType names.
 * Capture lasts from Start to OnDestroy, while drawing follows OnEnable and OnDisable, so a
 * disabled overlay still collects entries.
 */
#include "framework/debug/CustomDebugger.h"

#include <fmt/format.h>

#include "engine/base/Clock.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Application.h"
#include "engine/scene/SystemInfo.h"
#include "engine/scene/Time.h"
#include "engine/ui/DebugGui.h"
#include "engine/window/Screen.h"

namespace pz::framework {
namespace {

using engine::Color;
using engine::DebugGui;

constexpr Color kYellow{1, 0.92f, 0.016f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};

/// The kind of device, as the platform setting gives it.
std::string DeviceType() {
  switch (engine::Application::GetPlatform()) {
    case engine::Platform::Android:
    case engine::Platform::iOS:
      return "Handheld";
    case engine::Platform::Web:
    case engine::Platform::Editor:
      return "Desktop";
    // With no default label, a compiler can warn when the platform enum gains a value that has no
    // case here.
    case engine::Platform::Other:
      break;
  }
  return "Unknown";
}

// Indexed by the number of a DebugType, so the order must match that enum. A new page needs a name
// here, an enum value, a higher bound in DrawPageButtons and a case in ExpansionGUIWindow.
constexpr const char* kPageNames[] = {"Console", "Memory", "System", "Screen", "Quality", "Environment"};

// Compares with the exact words that HandleLog stores. "Info" and the empty type of an unknown
// kind come out white.
Color TypeColor(const std::string& type) {
  if (type == "Warning") return kYellow;
  if (type == "Error" || type == "Fatal") return kRed;
  return Color::White();
}

}  // namespace

std::string LocalClockText() {
  const engine::DateTime now = engine::Clock::LocalNow();
  return fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
}

void CustomDebugger::Start() {
  // AllowDebugging is read here once for the capture: switching it on later does not subscribe,
  // and switching it off later stops the frame count but not the capture. The flag subscribed_
  // keeps a second call from subscribing again.
  if (!AllowDebugging || subscribed_) return;
  engine::Log::MessageReceived().Add({this, &CustomDebugger::OnLog});
  subscribed_ = true;
}

void CustomDebugger::OnDestroy() {
  if (!subscribed_) return;
  // Must name the same object and method as the Add in Start. Left in place, the subscription
  // would call into a destroyed component.
  engine::Log::MessageReceived().Remove({this, &CustomDebugger::OnLog});
  subscribed_ = false;
}

// Hooks up the drawing alone; the log subscription is separate and outlives a disable.
void CustomDebugger::OnEnable() { DebugGui::OnGui().Add({this, &CustomDebugger::DrawWindow}); }

void CustomDebugger::OnDisable() { DebugGui::OnGui().Remove({this, &CustomDebugger::DrawWindow}); }

void CustomDebugger::Update() {
  if (AllowDebugging) CountFrame(engine::Time::RealtimeSinceStartup());
}

void CustomDebugger::CountFrame(float now) {
  ++_frameNumber;
  const float elapsed = now - _lastShowFPSTime;
  // Also keeps the division below away from an elapsed time of zero.
  if (elapsed < 1) return;
  // Divides by the time that really passed, which is often a little over a second: 90 frames in
  // 1.5 seconds give 60. The fraction is cut off, so 59.9 shows as 59. As the last measurement
  // starts at 0, the first result also spans the time before the first counted frame.
  _fps = static_cast<int>(static_cast<float>(_frameNumber) / elapsed);
  _frameNumber = 0;
  _lastShowFPSTime = now;
}

void CustomDebugger::OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  HandleLog(message, stack, static_cast<int>(type));
}

void CustomDebugger::HandleLog(const std::string& message, const std::string& stackTrace, int type) {
  // The type starts empty and stays so for a number without a case below. Such an entry is stored,
  // but it raises no counter and passes no filter in VisibleLogs.
  LogData entry{LocalClockText(), {}, message, stackTrace};
  switch (type) {
    case 0:
    case 4:
      entry.type = "Error";
      ++_errorLogCount;
      break;
    case 1:
      entry.type = "Fatal";
      ++_fatalLogCount;
      break;
    case 2:
      entry.type = "Warning";
      ++_warningLogCount;
      break;
    case 3:
      entry.type = "Info";
      ++_infoLogCount;
      break;
    default:
      break;
  }
  _logInformations.push_back(std::move(entry));
  // The colour follows the totals since the last clear, not the newest entry. Errors are tested
  // last, so red wins over yellow, and a warning that follows an error leaves the button red.
  if (_warningLogCount > 0) _fpsColor = kYellow;
  if (_errorLogCount > 0) _fpsColor = kRed;
}

void CustomDebugger::ClearLogs() {
  _logInformations.clear();
  _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
  // The selection is an index into the list just emptied; kept, it would pick out an unrelated
  // entry once the list had grown that far again.
  _currentLogIndex = -1;
  _fpsColor = Color::White();
}

std::vector<int> CustomDebugger::VisibleLogs() const {
  // Holds positions in the full list, not in the filtered one, so a selection still means the same
  // entry after a filter changes.
  std::vector<int> shown;
  for (size_t i = 0; i < _logInformations.size(); ++i) {
    const std::string& type = _logInformations[i].type;
    if ((type == "Info" && _showInfoLog) || (type == "Warning" && _showWarningLog) ||
        (type == "Error" && _showErrorLog) || (type == "Fatal" && _showFatalLog))
      shown.push_back(static_cast<int>(i));
  }
  return shown;
}

void CustomDebugger::DrawWindow() {
  // Each size has a window of its own, so that each opens at its own size where the other was.
  const std::string title = _expansion ? "Debugger###DebuggerLarge" : "FPS###DebuggerSmall";
  // A script may open the large window directly; it then starts at the large size.
  engine::Rect area = _windowRect;
  // The size comes from _expansion and just the position from _windowRect, so the window fits even
  // if _expansion was set without a click. The numbers repeat those that the two FPS buttons
  // store.
  area.width = _expansion ? 600 : 100;
  area.height = _expansion ? 360 : 60;
  if (DebugGui::Begin(title, area)) {
    if (_expansion) {
      ExpansionGUIWindow(0);
    } else {
      ShrinkGUIWindow(0);
    }
  }
  // Runs whatever Begin returned, so that the two calls stay paired.
  DebugGui::End();
}

void CustomDebugger::ShrinkGUIWindow(int /*windowId*/) {
  if (DebugGui::ColorButton("FPS:" + std::to_string(_fps), _fpsColor)) {
    _expansion = true;
    _windowRect.width = 600;
    _windowRect.height = 360;
  }
}

void CustomDebugger::ExpansionGUIWindow(int /*windowId*/) {
  if (DebugGui::ColorButton("FPS:" + std::to_string(_fps), _fpsColor)) {
    // Takes effect at the next DrawWindow: the title and size of this pass are already chosen, and
    // the rest of the large window is still drawn.
    _expansion = false;
    _windowRect.width = 100;
    _windowRect.height = 60;
  }
  // Comes before the switch, so a click on a page button shows the new page in the same pass.
  DrawPageButtons();
  switch (_debugType) {
    case DebugType::Console:
      // With AllowConsole off the page stays blank, but its button remains and entries are still
      // captured.
      if (AllowConsole) DrawConsolePage();
      break;
    case DebugType::Memory:
      DrawMemoryPage();
      break;
    case DebugType::System:
      DrawSystemPage();
      break;
    case DebugType::Screen:
      DrawScreenPage();
      break;
    case DebugType::Quality:
      DrawQualityPage();
      break;
    case DebugType::Environment:
      DrawEnvironmentPage();
      break;
  }
}

void CustomDebugger::DrawPageButtons() {
  for (int page = 0; page < 6; ++page) {
    // Called before the first button too, which puts the row beside the FPS button that the caller
    // has just drawn.
    DebugGui::SameLine();
    // Worked out before the click is known, so a newly chosen button turns white at the next draw.
    const bool current = static_cast<int>(_debugType) == page;
    if (DebugGui::ColorButton(kPageNames[page], current ? Color::White() : kGray))
      _debugType = static_cast<DebugType>(page);
  }
}

void CustomDebugger::DrawConsolePage() {
  // Clearing first lets the counts in the labels below and the list already show the empty state
  // in this pass.
  if (DebugGui::Button("Clear")) ClearLogs();
  DebugGui::SameLine();
  _showInfoLog = DebugGui::Toggle("Info [" + std::to_string(_infoLogCount) + "]", _showInfoLog);
  DebugGui::SameLine();
  _showWarningLog = DebugGui::Toggle("Warning [" + std::to_string(_warningLogCount) + "]", _showWarningLog);
  DebugGui::SameLine();
  _showErrorLog = DebugGui::Toggle("Error [" + std::to_string(_errorLogCount) + "]", _showErrorLog);
  DebugGui::SameLine();
  _showFatalLog = DebugGui::Toggle("Fatal [" + std::to_string(_fatalLogCount) + "]", _showFatalLog);

  DebugGui::BeginScrollView("Box", 165);
  // The filtered list is rebuilt from all entries on each draw, so a long log makes this page
  // slower.
  for (const int index : VisibleLogs()) {
    // A reference into the vector: a new entry could move the storage, so nothing in this loop may
    // write to the captured log.
    const LogData& entry = _logInformations[index];
    // The toggles work as a radio group. Turning one on moves the selection to it; turning the
    // selected one off changes nothing, and it is drawn as on again next time.
    const bool selected = index == _currentLogIndex;
    // The label after "##" only tells the toggles apart.
    if (DebugGui::Toggle("##log" + std::to_string(index), selected) && !selected) _currentLogIndex = index;
    DebugGui::SameLine();
    DebugGui::ColorLabel("[" + entry.type + "] [" + entry.time + "] " + entry.message, TypeColor(entry.type));
  }
  DebugGui::EndScrollView();

  DebugGui::BeginScrollView("Box##current", 100);
  // An index of -1 means that nothing is selected. The filters are not asked here, so the details
  // stay visible when the selected entry is filtered out of the list above.
  if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int>(_logInformations.size())) {
    const LogData& entry = _logInformations[_currentLogIndex];
    DebugGui::Label(entry.message + "\r\n\r\n" + entry.stackTrace);
  }
  DebugGui::EndScrollView();
}

void CustomDebugger::DrawMemoryPage() {
  DebugGui::Label("Memory Information");
  if (DebugGui::Button("卸载未使用的资源")) engine::Resources::UnloadUnusedAssets();
  // Without a registered collector the button is still drawn, but a click does nothing.
  if (DebugGui::Button("使用GC垃圾回收") && collectGarbage) collectGarbage();
}

void CustomDebugger::DrawSystemPage() {
  using engine::SystemInfo;
  DebugGui::Label("System Information");
  DebugGui::BeginScrollView("System", 240);
  DebugGui::Label("操作系统：" + SystemInfo::OperatingSystem());
  DebugGui::Label("系统内存：" + std::to_string(SystemInfo::SystemMemorySize()) + "MB");
  DebugGui::Label("处理器：" + SystemInfo::ProcessorType());
  DebugGui::Label("处理器数量：" + std::to_string(SystemInfo::ProcessorCount()));
  DebugGui::Label("显卡：" + engine::Graphics::DeviceName());
  DebugGui::Label("显卡类型：" + engine::Graphics::DeviceVersion());
  DebugGui::Label("显存：" + std::to_string(engine::Graphics::DeviceMemorySize()) + "MB");
  // GL ES names the device and its vendor only as text: their numeric identifiers read as 0, as they do on phones.
  DebugGui::Label("显卡标识：0");
  DebugGui::Label("显卡供应商：" + engine::Graphics::DeviceVendor());
  DebugGui::Label("显卡供应商标识码：0");
  DebugGui::Label("设备模式：" + SystemInfo::DeviceModel());
  DebugGui::Label("设备名称：" + SystemInfo::DeviceName());
  DebugGui::Label("设备类型：" + DeviceType());
  DebugGui::Label("设备标识：" + SystemInfo::DeviceUniqueIdentifier());
  DebugGui::EndScrollView();
}

void CustomDebugger::DrawScreenPage() {
  DebugGui::Label("Screen Information");
  DebugGui::Label(fmt::format("DPI：{}", engine::Screen::Dpi()));
  const engine::Vector2Int resolution = engine::Screen::CurrentResolution();
  DebugGui::Label(fmt::format("分辨率：{} x {}", resolution.x, resolution.y));
  // Works as a switch: it passes the opposite of the present full-screen state and keeps the
  // resolution read above.
  if (DebugGui::Button("全屏"))
    engine::Screen::SetResolution(resolution.x, resolution.y, !engine::Screen::IsFullScreen());
}

void CustomDebugger::DrawQualityPage() {
  using engine::QualitySettings;
  DebugGui::Label("Quality Information");
  const std::vector<std::string> names = QualitySettings::Names();
  // Read before the buttons below, so a change of level appears in the text at the next draw.
  const int level = QualitySettings::GetQualityLevel();
  std::string text = "图形质量：";
  // The bounds test covers a level for which the list has no name.
  if (level >= 0 && level < static_cast<int>(names.size())) text += names[level];
  if (level == 0) text += " [最低]";
  // With three names, level 2 is marked as the highest. With a single name, level 0 gets both
  // marks.
  if (level == static_cast<int>(names.size()) - 1) text += " [最高]";
  DebugGui::Label(text);
  if (DebugGui::Button("降低一级图形质量")) QualitySettings::DecreaseLevel();
  if (DebugGui::Button("提升一级图形质量")) QualitySettings::IncreaseLevel();
}

void CustomDebugger::DrawEnvironmentPage() {
  using engine::Application;
  DebugGui::Label("Environment Information");
  DebugGui::Label("项目名称：" + Application::Identifier());
  DebugGui::Label("项目版本：" + Application::Version());
  DebugGui::Label("Host版本：" + Application::EngineVersion());
  // The client is not told who publishes it.
  DebugGui::Label("公司名称：");
  if (DebugGui::Button("退出程序")) Application::Quit();
}

void LogData::Reflect(engine::Class<LogData>& type) {
  type.Field("time", &LogData::time)
      .Field("type", &LogData::type)
      .Field("message", &LogData::message)
      .Field("stackTrace", &LogData::stackTrace);
}

void CustomDebugger::Reflect(engine::Class<CustomDebugger>& type) {
  // Exposing _expansion lets a script open the large window without a click, which is why
  // DrawWindow does not rely on the size kept in _windowRect.
  type.Field("AllowDebugging", &CustomDebugger::AllowDebugging)
      .Field("AllowConsole", &CustomDebugger::AllowConsole)
      .Field("_expansion", &CustomDebugger::_expansion)
      .Field("_fps", &CustomDebugger::_fps)
      .Field("_infoLogCount", &CustomDebugger::_infoLogCount)
      .Field("_warningLogCount", &CustomDebugger::_warningLogCount)
      .Field("_errorLogCount", &CustomDebugger::_errorLogCount)
      .Field("_fatalLogCount", &CustomDebugger::_fatalLogCount)
      .Method("ClearLogs", &CustomDebugger::ClearLogs);
}

}  // namespace pz::framework
