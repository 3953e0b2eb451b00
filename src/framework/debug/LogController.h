#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "framework/debug/UILoopScroller.h"

namespace pz::framework {

/// A row of the log panel: one entry's text in `logLabel`.
class UIGMLogItem : public UILoopScrollerCellViewBase<std::string> {
 public:
  static void Reflect(engine::Class<UIGMLogItem>& type);

  engine::Handle<engine::Text> logLabel;

  void SetupUIByData(const std::string& data) override;
  void OnItemButtonClick() override {}
};

/// A plain text row of the same shape.
class LogItem : public UILoopScrollerCellViewBase<std::string> {
 public:
  static void Reflect(engine::Class<LogItem>& type);

  engine::Handle<engine::Text> showText;

  void SetupUIByData(const std::string& data) override;
  void OnItemButtonClick() override {}
};

/// The log panel's rows; each is as high as its text laid out in the template's label.
class UIGMLogContent : public UILoopScrollerContent<std::string, UIGMLogItem> {
 public:
  static void Reflect(engine::Class<UIGMLogContent>& type);

  using UILoopScrollerContent::Init;
  void Init() override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
};

/// The game masters' log panel: captures the console by kind, filters it with four toggles, can add the stacks, and
/// shows it newest first in a recycling list that slides in and out.
class LogController : public engine::Component {
 public:
  static void Reflect(engine::Class<LogController>& type);

  /// The place of the panel while it is slid away.
  static constexpr float kHiddenHeight = 1289;
  static constexpr float kSlideSeconds = 0.3f;

  engine::Handle<engine::Toggle> allLogToggle;
  engine::Handle<engine::Toggle> infoLogToggle;
  engine::Handle<engine::Toggle> warningLogToggle;
  engine::Handle<engine::Toggle> errorLogToggle;
  engine::Handle<engine::Button> btnClear;
  engine::Handle<engine::Toggle> detailToggle;
  engine::Handle<engine::Button> showBtn;
  /// Each message list lines up with its trace list; the "all" lists hold every entry in arrival order.
  std::vector<std::string> m_AllLogMsgs, m_AllLogTraces;
  std::vector<std::string> m_InfoLogMsgs, m_InfoLogTraces;
  std::vector<std::string> m_WarningLogMsgs, m_WarningLogTraces;
  std::vector<std::string> m_ErrorLogMsgs, m_ErrorLogTraces;
  engine::Handle<UIGMLogContent> content;
  bool showNow = false;

  /// Files one entry by the engine's log type as a number, then shows the list again.
  void HandleLog(const std::string& message, const std::string& stackTrace, int type);
  /// Rebuilds the texts from the toggles and hands them to the list.
  void Refresh();
  /// Slides the panel in, or away when it shows.
  void Slide();
  /// Empties every list.
  void ClearLogs();
  /// What the list shows now, top first.
  std::vector<std::string> DisplayTexts();

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnLog(const std::string& message, const std::string& stack, engine::LogType type);
  void OnToggle(bool on);

  std::string m_StringBuilder;
  bool subscribed_ = false;
};

}  // namespace pz::framework
