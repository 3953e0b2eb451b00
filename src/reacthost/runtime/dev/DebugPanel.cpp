/*
 * Builds the on-screen panel of a developer page and downloads its script bundle from the
 * development server, showing how far it has come. ReloadJs sends the request and feeds each
 * received block to a BundleDownHandler, which cuts the multipart answer into parts and calls back
 * with bundling progress, download progress or an error. The panel turns these into the tip's text
 * or the error sheet. ReloadJs and ShowError make the root image block input; ShowComplete and
 * HideError release it. InitDebugUi has to run first for anything to appear, as the display
 * methods skip objects that do not exist.
 */
#include "reacthost/runtime/dev/DebugPanel.h"

#include <fmt/format.h>

#include <limits>
#include <regex>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "engine/window/Screen.h"
#include "reacthost/runtime/ZevMainCore.h"

namespace reacthost {
namespace {

constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 0.8f};
constexpr engine::Color kRed{0.8f, 0.1f, 0.1f, 1};
constexpr engine::Color kGreen{0.2f, 0.7f, 0.3f, 1};

/// The panel's rule: anchored at the parent's top-left, y growing downward, pivot in the middle.
engine::SceneObject& Place(std::string name, engine::SceneObject& parent, float x, float y, float width, float height) {
  engine::SceneObject& object = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
  engine::RectTransform& rect = object.GetOrAddComponent<engine::RectTransform>();
  // Equal anchors turn the offsets into plain distances from the parent's top-left corner, so the
  // size does not follow the parent. With x 10, y 20, width 30 and height 40 they are (10, -60)
  // and (40, -20).
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({x, -(y + height)});
  rect.SetOffsetMax({x + width, -y});
  return object;
}

engine::Text& AddText(engine::SceneObject& object, std::string text, engine::TextAnchor alignment,
                      engine::FontStyle style, int size) {
  engine::Text& label = object.AddComponent<engine::Text>();
  label.SetFont(&engine::Font::BuiltIn());
  label.SetText(text);
  label.SetAlignment(alignment);
  label.SetFontStyle(style);
  label.SetFontSize(size);
  label.SetAlignByGeometry(true);
  label.SetColor(engine::Color::White());
  // The text takes no part in pointer hits; that is left to the images.
  label.raycastTarget = false;
  return label;
}

engine::SceneObject& AddButton(std::string name, engine::SceneObject& parent, float x, float y, std::string label,
                               int size, engine::Action<> pressed) {
  engine::SceneObject& object = Place(std::move(name), parent, x, y, 50, 50);
  object.AddComponent<engine::Image>().SetColor(kGreen);
  object.AddComponent<engine::Button>().onClick.Add(std::move(pressed));
  AddText(Place("Text", object, 0, 0, 50, 50), std::move(label), engine::TextAnchor::MiddleCenter,
          engine::FontStyle::Normal, size);
  return object;
}

// Splits each line at its first colon, so "Host: a:80" gives "a:80"; a line without one becomes a
// name with an empty value. Names keep their case, so lookups must spell them as the server does,
// and a repeated name keeps its last value.
std::map<std::string, std::string> ParseHeaders(std::string_view block) {
  std::map<std::string, std::string> headers;
  for (const std::string& line : engine::Split(block, "\r\n")) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      headers[engine::Trim(line)] = "";
    } else {
      headers[engine::Trim(line.substr(0, colon))] = engine::Trim(line.substr(colon + 1));
    }
  }
  return headers;
}

// A missing key, a value that is no text and a record that is no map all give an empty string, so
// an unreadable error body can still be reported.
std::string TextOf(const engine::Value& record, std::string_view key) {
  const engine::Value* value = record.IsMap() ? record.Find(key) : nullptr;
  return value && value->IsText() ? value->AsText() : std::string();
}

/// A count of the record: a number that is no 32-bit integer is cut to one, anything else is 0.
int32_t IntOf(const engine::Value& record, std::string_view key) {
  const engine::Value* value = record.IsMap() ? record.Find(key) : nullptr;
  if (!value || !value->IsNumber()) return 0;
  const double number = value->AsDouble();
  // Written with "!" so that NaN, for which every such comparison is false, returns here as well.
  // Casting NaN or an out-of-range double to int32_t is undefined. 3e9 gives 2147483647, and 2.9
  // is cut to 2.
  if (!(number > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(number < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(number);
}

}  // namespace

// BundleDownHandler

BundleDownHandler::BundleDownHandler(engine::Action<const BundleChunkInfo&, const Headers&> progress,
                                     engine::Action<int64_t, int64_t> complete,
                                     engine::Action<const BundleErrorChunkInfo&> error)
    : progressAction(std::move(progress)), completeAction(std::move(complete)), errorAction(std::move(error)) {}

// Returns true to ask for more and false when the answer is finished or has failed. Until the
// bundle's headers have been seen, unfinished text waits in dataStrLeft and is parsed again with
// the next block. Once isBundleChunk is set, bytes are only counted and the script text is not
// stored.
bool BundleDownHandler::ReceiveData(std::string_view block) {
  if (block.empty()) return true;
  if (isBundleChunk) {
    // The closing delimiter may be split between blocks: look at the end of the last one too.
    const std::string window = dataStrLeft + std::string(block);
    if (window.find(Closing()) != std::string::npos) {
      // Both numbers are the same, whatever was counted, because equality is what the panel takes
      // as the end. This works for an unknown length of 0 too.
      completeAction(contentLength, contentLength);
      return false;
    }
    // Only the new block is added: the tail in front of it was counted when it arrived.
    hasDownloaded += static_cast<int64_t>(block.size());
    // One byte less than the closing delimiter is enough, since a complete one would have been
    // found above. For a delimiter of 10 bytes the last 9 stay, or the whole window when it is
    // shorter.
    dataStrLeft = window.substr(window.size() - std::min(window.size(), Closing().size() - 1));
    completeAction(hasDownloaded, contentLength);
    return true;
  }
  // The leftover is moved out and the field emptied, so each path below that still needs text must
  // store it again.
  std::string text = std::exchange(dataStrLeft, {}) + std::string(block);
  if (boundary.empty()) {
    const size_t dashes = text.find("--");
    if (dashes == std::string::npos) {
      // Preamble, which is not kept: only a last "-" may begin the first delimiter.
      if (text.ends_with('-')) dataStrLeft = "-";
      return true;
    }
    // The boundary is learned from the body's first delimiter line: "--abc" and its line end give
    // the boundary "abc". A line whose end has not come yet is kept from its dashes on.
    const size_t end = text.find(CRLF, dashes);
    if (end == std::string::npos) {
      return Keep(text.substr(dashes));
    }
    boundary = text.substr(dashes + 2, end - dashes - 2);
    delimiter = "--" + boundary + std::string(CRLF);
  }
  size_t p = text.find(delimiter);
  if (p == std::string::npos) {
    return Keep(std::move(text));
  }
  // Here p is the delimiter that opens the current part, and a part is handled only once the next
  // delimiter or the closing one ends it. A block with two whole parts and half a third handles
  // two, then keeps the third together with its delimiter, so that the next call finds it at the
  // start.
  while (true) {
    const size_t q = text.find(delimiter, p + delimiter.size());
    if (q != std::string::npos) {
      HandlePart(std::string_view(text).substr(p + delimiter.size(), q - p - delimiter.size()));
      p = q;
      continue;
    }
    const size_t r = text.find(Closing(), p + delimiter.size());
    if (r != std::string::npos) {
      HandlePart(std::string_view(text).substr(p + delimiter.size(), r - p - delimiter.size()));
      return false;
    }
    // The bundle is recognised by its headers, before its end has come; any other unfinished part
    // has to wait for more text.
    if (StartBundle(std::string_view(text).substr(p))) return true;
    return Keep(text.substr(p));
  }
}

// Puts a limit on the text that waits for the next block; without it, an answer that never ends
// its part would grow in memory and be searched again each time. Exactly kLargestPart bytes still
// pass. The result is what ReceiveData returns.
bool BundleDownHandler::Keep(std::string rest) {
  if (rest.size() > kLargestPart) {
    errorAction({"Error", fmt::format("a part of the server's answer is larger than {} bytes", kLargestPart), ""});
    return false;
  }
  dataStrLeft = std::move(rest);
  return true;
}

bool BundleDownHandler::StartBundle(std::string_view rest) {
  // The search starts at the delimiter's own line end, so a part without headers is found too.
  // With the 7-byte delimiter of "abc", blank is then 5, and the min below makes the header length
  // 0 instead of letting the unsigned subtraction wrap.
  const size_t blank = rest.find("\r\n\r\n", delimiter.size() - 2);
  if (blank == std::string_view::npos) return false;
  const std::string_view headerBlock = rest.substr(delimiter.size(), blank - std::min(blank, delimiter.size()));
  if (!engine::Contains(headerBlock, "X-Metro-Files-Changed-Count")) return false;
  isBundleChunk = true;
  const Headers headers = ParseHeaders(headerBlock);
  const auto length = headers.find("Content-Length");
  // HTTP writes a length as decimal digits only; anything else is no length.
  const std::string size = length == headers.end() ? std::string() : engine::Trim(length->second);
  const bool digits = !size.empty() && size.find_first_not_of("0123456789") == std::string::npos;
  // A length that is missing or cannot be parsed becomes 0, which DownloadTip shows as 0% while
  // bytes come in.
  contentLength = digits ? engine::ParseInt64(size).value_or(0) : 0;
  // The 4 is the blank line's "\r\n\r\n". With 100 bytes in rest and blank at 60, 36 bytes of the
  // script are already here.
  hasDownloaded = static_cast<int64_t>(rest.size() - blank - 4);
  dataStrLeft = std::string(rest.substr(rest.size() - std::min(rest.size(), Closing().size() - 1)));
  completeAction(hasDownloaded, contentLength);
  return true;
}

void BundleDownHandler::HandlePart(std::string_view part) {
  const size_t blank = part.find("\r\n\r\n");
  if (blank == std::string_view::npos) return;
  const Headers headers = ParseHeaders(part.substr(0, blank));
  const std::string body = engine::RepairUtf8(part.substr(blank + 4));
  const auto header = [&](const char* name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  };
  engine::Value record;
  // A body that is no JSON leaves the record empty: a 500 part still reports an error, with empty
  // texts, and a progress part reads 0/0.
  try {
    record = engine::ParseJson(body);
  } catch (const std::exception&) {
  }
  // The status is tested first, since an error may come as JSON too. An error does not stop the
  // reading, which goes on to the closing delimiter. Parts that match neither test are passed
  // over.
  if (header("X-Http-Status") == "500") {
    errorAction({TextOf(record, "name"), TextOf(record, "message"), TextOf(record, "stack")});
  } else if (header("Content-Type") == "application/json") {
    progressAction({IntOf(record, "done"), IntOf(record, "total")}, headers);
  }
}

// DebugPanel

void DebugPanel::InitDebugUi() {
  const engine::Handle<engine::SceneObject> parent = zevContent->GetPageParentGo();
  engine::Rect area = zevContent->GetGameGoParentRect();
  // An area without width or height could hold nothing, as everything below is laid out from these
  // two numbers, so the screen's size stands in.
  if (area.width == 0 || area.height == 0) {
    area.width = static_cast<float>(engine::Screen::Width());
    area.height = static_cast<float>(engine::Screen::Height());
  }
  const float width = area.width, height = area.height;
  engine::SceneObject& root =
      parent ? Place("DebugRoot", *parent, 0, 0, width, height) : engine::SceneObject::Create("DebugRoot");
  // Needed for the root made without Place, which has not been given a RectTransform.
  root.GetOrAddComponent<engine::RectTransform>();
  debugRoot = &root;
  debugRootRi = &root.AddComponent<engine::RawImage>();
  // The image is invisible and serves to catch pointer input, which BlockInput switches on and
  // off.
  debugRootRi->SetColor(engine::Color::Clear());
  debugRootRi->raycastTarget = false;

  // The text grows with the width: 30 at 1280, 45 at 1920 and 15 at 640.
  const int font = static_cast<int>(width / 1280 * 30);
  engine::SceneObject& tip = Place("Tip", root, 0, 0, width, 2.0f * static_cast<float>(font));
  tip.AddComponent<engine::Image>().SetColor(kGrey);
  tipContainer = &tip;
  tipText = &AddText(Place("TipText", tip, 0, 0, width, 2.0f * static_cast<float>(font)), DefaultTip,
                     engine::TextAnchor::MiddleCenter, engine::FontStyle::Italic, font);

  engine::SceneObject& error = Place("Error", root, 0, 0, width, height);
  error.AddComponent<engine::Image>().SetColor(kRed);
  errorText = &AddText(Place("ErrorText", error, 40, 40, width - 80, height - 40), "", engine::TextAnchor::UpperLeft,
                       engine::FontStyle::Bold, font);
  error.SetActive(false);
  errorContainer = &error;

  const float x = width - 100;
  engine::SceneObject& hot = Place("Hot", root, x, height - 90, 50, 50);
  engine::Image& box = hot.AddComponent<engine::Image>();
  box.SetColor(engine::Color::White());
  engine::SceneObject& check = Place("Checkmark", hot, 10, 10, 30, 30);
  check.AddComponent<engine::Image>().SetColor(kGreen);
  // The lower limit matters on narrow areas: at a width of 640 half the font size would be 7, and
  // 8 is used.
  AddText(Place("Label", hot, 0, 50, 50, 20), "Hot", engine::TextAnchor::MiddleCenter, engine::FontStyle::Normal,
          std::max(font / 2, 8));
  engine::Toggle& toggle = hot.AddComponent<engine::Toggle>();
  toggle.graphic = check.GetComponent<engine::Image>();
  // Set silently and before the handler is added, so that showing the present state sends nothing
  // to JavaScript.
  toggle.SetIsOnWithoutNotify(enableHot);
  // This handler and the buttons' hold a bare pointer to the panel, so the panel must live as long
  // as they can be pressed.
  toggle.onValueChanged.Add([this](bool on) { EnableHotReload(on); });
  hotToggle = &hot;

  reloadBtn = &AddButton("Reload", root, x, height - 150, "Reload", std::max(font / 2, 8), [this] { ReloadHandle(); });
  engine::SceneObject& close = AddButton("Close", root, x, 2.0f * static_cast<float>(font), "关闭",
                                         std::max(font / 2, 8), [this] { CloseHandle(); });
  close.SetActive(false);
  closeBtn = &close;
}

void DebugPanel::BlockInput(bool block) {
  if (debugRootRi) debugRootRi->raycastTarget = block;
}

void DebugPanel::ReloadJs() {
  if (tipContainer) tipContainer->SetActive(true);
  BlockInput(true);
  const std::string url = fmt::format(
      "http://{}:{}/index.bundle?platform=android&dev=true&minify=false&app=com.{}&modulesOnly=false&runModule=true",
      zevContent->GetDebugIp(), zevContent->GetDebugPort(), ZevMainCore::DebugAppId());
  // The lambda captures nothing on purpose: a coroutine copies its parameters into its frame,
  // while captures would stay in the lambda object, which is gone after this statement. The panel
  // is passed as a bare pointer and must outlive the routine.
  StaticCommonScript::StaticStartCoroutine([](DebugPanel* panel, std::string address) -> engine::Routine {
    auto handler = std::make_shared<BundleDownHandler>(
        [panel](const BundleChunkInfo& info, const BundleDownHandler::Headers&) { panel->ShowProgress(info); },
        [panel](int64_t received, int64_t total) { panel->ShowComplete(received, total); },
        [panel](const BundleErrorChunkInfo& info) { panel->ShowBundleError(info); });
    // Lives in the routine's frame and is shared by reference with the callback below, which may
    // use it only while that frame exists.
    bool ended = false;
    const engine::Ref<engine::WebRequest> request = engine::WebRequest::Send(
        {.url = address, .method = "POST", .headers = {{"Accept", "multipart/mixed"}}, .body = engine::FormBody({})},
        [handler, &ended](const engine::WebRequest&, std::string_view piece) {
          // Once the handler has returned false its parsing is over, so later pieces must not
          // reach it.
          if (ended) return false;
          ended = !handler->ReceiveData(piece);
          return !ended;
        });
    co_await request;
    // A network error after the handler has finished is not logged, as the outcome is already
    // known.
    if (request->IsNetworkError() && !ended) Util::Log("bundle download: " + request->ErrorText());
    // The stream ended without its closing line: the bar goes all the same, unless an error is on screen.
    if (panel->IsProgressShown() && !panel->IsErrorShown()) panel->ShowComplete(1, 1);
  }(this, url));
}

void DebugPanel::ShowProgress(const BundleChunkInfo& info) {
  if (tipText) tipText->SetText(fmt::format("Bundling: {}/{}", info.done, info.total));
}

void DebugPanel::ShowComplete(int64_t received, int64_t total) {
  // Equal counts mean the end. The tip goes, but input stays blocked while an error is shown;
  // HideError releases it then.
  if (received == total) {
    if (tipText) tipText->SetText(DownloadTip(received, total));
    if (tipContainer) tipContainer->SetActive(false);
    if (!IsErrorShown()) BlockInput(false);
    return;
  }
  if (tipText) tipText->SetText(DownloadTip(received, total));
}

std::string DebugPanel::DownloadTip(int64_t received, int64_t total) {
  if (received == total) return "Downloading: 100%";
  // Counts hundredths of a percent in whole numbers: 1 of 3 gives 10000 / 3 = 3333, then 33.33. A
  // total of 0 is kept away from the division.
  const int64_t scaled = total == 0 ? 0 : received * 10000 / total;
  return "Downloading: " + engine::NumberText(static_cast<float>(scaled) / 100) + "%";
}

std::string DebugPanel::CleanErrorMessage(std::string_view message) {
  // A colour code, and the escape before it, which shows as nothing useful.
  static const std::regex colourCode(std::string("\x1b?") + AnsiRegex);
  std::string clean;
  for (const char c : std::regex_replace(std::string(message), colourCode, "")) {
    if (c == ' ') {
      clean += "  ";
    } else {
      clean += c;
    }
  }
  return clean;
}

// Only the message is shown; the record's name and stack are not.
void DebugPanel::ShowBundleError(const BundleErrorChunkInfo& info) { ShowError(CleanErrorMessage(info.message)); }

// The close button appears together with the error and goes with it in HideError. The text is
// shown as given, so colour codes have to be removed before the call.
void DebugPanel::ShowError(const std::string& text) {
  if (errorContainer) errorContainer->SetActive(true);
  if (closeBtn) closeBtn->SetActive(true);
  BlockInput(true);
  if (errorText) errorText->SetText(ErrorHeading + text);
  engine::Log::Info("ReactHost: developer page error: {}", text);
}

void DebugPanel::HideError() {
  if (errorContainer) errorContainer->SetActive(false);
  if (closeBtn) closeBtn->SetActive(false);
  BlockInput(false);
  if (errorText) errorText->SetText("");
}

void DebugPanel::ReloadHandle() {
  // Puts the first text back, so that the tip does not show the last download's percentage when it
  // next appears.
  if (tipText) tipText->SetText(DefaultTip);
  HideError();
  zevContent->RestartJs(enableHot);
}

void DebugPanel::EnableHotReload(bool on) {
  // Stored before the call, so that a later reload passes on the choice even when no host was
  // there to take it.
  enableHot = on;
  if (on) {
    HMRClient::enable();
  } else {
    HMRClient::disable();
  }
}

void DebugPanel::CloseHandle() {
  HideError();
  // Comes last because closing may tear down the page and this panel with it; touch no member
  // after it.
  ZevMainCore::CloseOutside();
}

void DebugPanel::Destory() {
  // The root is enough: the tip, the error sheet, the toggle and the buttons all hang under it.
  if (debugRoot) engine::Destroy(debugRoot.Get());
}

std::string DebugPanel::TipText() const { return tipText ? tipText->GetText() : std::string(); }
std::string DebugPanel::ErrorText() const { return errorText ? errorText->GetText() : std::string(); }
bool DebugPanel::IsErrorShown() const { return errorContainer && errorContainer->ActiveSelf(); }
bool DebugPanel::IsProgressShown() const { return tipContainer && tipContainer->ActiveSelf(); }
bool DebugPanel::BlocksInput() const { return debugRootRi && debugRootRi->raycastTarget; }

// HMRClient

void HMRClient::setup(const std::string& ip, int32_t port, bool enabled) {
  // The arguments go by position. The first two repeat the platform and bundle name in ReloadJs's
  // URL, so change them together.
  if (ZevHost* host = ZevHost::Current())
    host->CallJSFunction("HMRClient", "setup", {"android", "index.bundle", ip, port, enabled});
}

void HMRClient::enable() {
  if (ZevHost* host = ZevHost::Current()) host->CallJSFunction("HMRClient", "enable", {});
}

void HMRClient::disable() {
  if (ZevHost* host = ZevHost::Current()) host->CallJSFunction("HMRClient", "disable", {});
}

}  // namespace reacthost
