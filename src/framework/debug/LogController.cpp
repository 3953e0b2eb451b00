/*
 * Catches console messages while the panel is enabled, files each under its kind and in the list
 * of everything, and builds the rows from those lists. New messages, toggle changes and clearing
 * end in Refresh, which gets the rows from DisplayTexts and hands them to the content. A trace
 * shares its index with its message, so code that changes one list must change its partner too.
 * Start wires the controls, while OnEnable and OnDisable bound the time in which messages are
 * caught.
 */
#include "framework/debug/LogController.h"

#include <fmt/format.h>

#include "engine/reflect/Class.h"
#include "framework/debug/CustomDebugger.h"
#include "framework/tween/TweenTool.h"
#include "framework/util/Tools.h"

namespace pz::framework {
namespace {

constexpr const char* kWarningColor = "#e114e9";
constexpr const char* kInfoColor = "#3024d4";
constexpr const char* kErrorColor = "#cd0a0a";

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void UIGMLogItem::SetupUIByData(const std::string& data) {
  if (logLabel) logLabel->SetText(data);
}

void LogItem::SetupUIByData(const std::string& data) {
  if (showText) showText->SetText(data);
}

void UIGMLogContent::Init() {
  m_Datas.Clear();
  ReloadData(0);
}

float UIGMLogContent::GetCellViewSize(engine::RecyclingList& /*list*/, int dataIndex) {
  // The height is 0 when the template or its label is missing. Otherwise the template's own label
  // does the measuring, so the row itself need not exist yet.
  if (!m_ItemTemplate || !m_ItemTemplate->logLabel) return 0;
  return Tools::CalculateTextPreferredHeight(*m_ItemTemplate->logLabel, m_Datas[dataIndex]);
}

void LogController::Start() {
  // One handler serves the five toggles, because Refresh reads their states itself and the new
  // value is not needed. Unset controls are skipped.
  for (const auto& toggle : {allLogToggle, infoLogToggle, warningLogToggle, errorLogToggle, detailToggle})
    if (toggle) toggle->onValueChanged.Add({this, &LogController::OnToggle});
  if (showBtn) showBtn->onClick.Add({this, &LogController::Slide});
  if (btnClear) btnClear->onClick.Add({this, &LogController::ClearLogs});
  if (content) content->Init();
}

void LogController::OnEnable() {
  // The flag keeps the handler from being added twice, which would file each message twice.
  // OnDisable removes the same object and method pair.
  if (subscribed_) return;
  engine::Log::MessageReceived().Add({this, &LogController::OnLog});
  subscribed_ = true;
}

void LogController::OnDisable() {
  if (!subscribed_) return;
  engine::Log::MessageReceived().Remove({this, &LogController::OnLog});
  subscribed_ = false;
}

void LogController::OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  HandleLog(message, stack, static_cast<int>(type));
}

void LogController::OnToggle(bool /*on*/) { Refresh(); }

void LogController::HandleLog(const std::string& message, const std::string& stackTrace, int type) {
  std::vector<std::string>* messages = nullptr;
  std::vector<std::string>* traces = nullptr;
  const char* color = nullptr;
  // Picks the pair of lists and the color: 2 is a warning, 3 is info, and 0, 1 and 4 count as
  // errors. Another number leaves the pointers null, so nothing is filed, though the list is still
  // refreshed.
  switch (type) {
    case 2:
      messages = &m_WarningLogMsgs, traces = &m_WarningLogTraces, color = kWarningColor;
      break;
    case 3:
      messages = &m_InfoLogMsgs, traces = &m_InfoLogTraces, color = kInfoColor;
      break;
    case 0:
    case 1:
    case 4:
      messages = &m_ErrorLogMsgs, traces = &m_ErrorLogTraces, color = kErrorColor;
      break;
    default:
      break;
  }
  if (messages) {
    std::string text = fmt::format("<color='{0}'>[{1}] {2}</color>", color, LocalClockText(), message);
    // An empty stack is stored as an empty string, not skipped, to keep the trace at its message's
    // index.
    std::string trace =
        stackTrace.empty() ? std::string() : fmt::format("<i><color='{0}'>{1}</color></i>", color, stackTrace);
    // The kind's lists take copies first; the strings are moved last because their text is gone
    // after that.
    messages->push_back(text);
    traces->push_back(trace);
    m_AllLogMsgs.push_back(std::move(text));
    m_AllLogTraces.push_back(std::move(trace));
  }
  Refresh();
}

std::vector<std::string> LogController::DisplayTexts() {
  const auto on = [](const engine::Handle<engine::Toggle>& toggle) { return toggle && toggle->IsOn(); };
  std::vector<std::string> messages, traces;
  // "All" overrides the other three. Without it the kinds are joined in blocks, not by time: after
  // info A, error B and info C, with both kinds on, the joined list is A, C, B and the rows read
  // B, C, A.
  if (on(allLogToggle)) {
    messages = m_AllLogMsgs;
    traces = m_AllLogTraces;
  } else {
    if (on(infoLogToggle)) Append(messages, m_InfoLogMsgs), Append(traces, m_InfoLogTraces);
    if (on(warningLogToggle)) Append(messages, m_WarningLogMsgs), Append(traces, m_WarningLogTraces);
    if (on(errorLogToggle)) Append(messages, m_ErrorLogMsgs), Append(traces, m_ErrorLogTraces);
  }
  const bool detail = on(detailToggle);
  std::vector<std::string> texts;
  texts.reserve(messages.size());
  // Testing before the decrement keeps the unsigned index from wrapping when the list is empty.
  for (size_t i = messages.size(); i-- > 0;) {
    m_StringBuilder.clear();
    m_StringBuilder += messages[i];
    m_StringBuilder += '\n';
    if (!detail) {
      m_StringBuilder += '\n';
    } else if (!traces[i].empty()) {
      m_StringBuilder += "...\n";
      m_StringBuilder += traces[i];
      m_StringBuilder += '\n';
    }
    texts.push_back(m_StringBuilder);
  }
  return texts;
}

void LogController::Refresh() {
  std::vector<std::string> texts = DisplayTexts();
  if (content) content->SetDatas(texts);
}

void LogController::Slide() {
  // The state flips even without content. A showing panel gets the target height 1289, a hidden
  // one 0.
  const bool wasShowing = std::exchange(showNow, !showNow);
  if (!content) return;
  const engine::Vector3 target{0, wasShowing ? kHiddenHeight : 0, 0};
  TweenBindGameObject::MoveTo(engine::Handle<engine::SceneObject>(&content->GetSceneObject()), target, kSlideSeconds,
                              false, true, TweenEaseType::Linear, nullptr);
}

void LogController::ClearLogs() {
  // Messages and traces must go together: with one of a pair left filled, DisplayTexts would match
  // traces to the wrong messages or read past the end.
  for (auto* list : {&m_AllLogMsgs, &m_AllLogTraces, &m_InfoLogMsgs, &m_InfoLogTraces, &m_WarningLogMsgs,
                     &m_WarningLogTraces, &m_ErrorLogMsgs, &m_ErrorLogTraces})
    list->clear();
  Refresh();
}

void UIGMLogItem::Reflect(engine::Class<UIGMLogItem>& type) { type.Field("logLabel", &UIGMLogItem::logLabel); }

void LogItem::Reflect(engine::Class<LogItem>& type) { type.Field("showText", &LogItem::showText); }

void UIGMLogContent::Reflect(engine::Class<UIGMLogContent>& type) {
  type.Field("m_Scroller", &UIGMLogContent::m_Scroller).Field("m_ItemTemplate", &UIGMLogContent::m_ItemTemplate);
}

void LogController::Reflect(engine::Class<LogController>& type) {
  type.Field("allLogToggle", &LogController::allLogToggle)
      .Field("infoLogToggle", &LogController::infoLogToggle)
      .Field("warningLogToggle", &LogController::warningLogToggle)
      .Field("errorLogToggle", &LogController::errorLogToggle)
      .Field("btnClear", &LogController::btnClear)
      .Field("detailToggle", &LogController::detailToggle)
      .Field("showBtn", &LogController::showBtn)
      .Field("content", &LogController::content)
      .Field("showNow", &LogController::showNow)
      .Method("Refresh", &LogController::Refresh)
      .Method("ClearLogs", &LogController::ClearLogs);
}

}  // namespace pz::framework
