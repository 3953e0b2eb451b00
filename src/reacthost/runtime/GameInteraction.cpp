/*
 * Holds what the game lends to pages in one shared record and reports changes of the page's parent
 * object to the page's JavaScript. The setters of GameInteraction check their input before they
 * write the record, and the getters read it without further checks. WatchParentGo keeps its three
 * switches in the same record, so they outlast any one watcher. Its own state is the last size
 * seen and whether its page has closed, and what it tells goes out through ZevMainCore.
 */
#include "reacthost/runtime/GameInteraction.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/UiManagerModule.h"
#include "ui/MaterialComponents.h"

namespace reacthost {
namespace {

using engine::Value;

// What the game lent the page host, for the running client.
struct GameShare {
  // Starts as a map, and SetGameData lets in only filled maps, so GetGameData can search it
  // without testing its kind.
  Value gameDataDic = Value::Map();
  // A list rather than a map, because GetGameFontDic gives the names in registration order;
  // SetGameFont keeps the names unique.
  std::vector<std::pair<std::string, engine::Ref<engine::Font>>> gameFontDic;
  engine::Handle<engine::SceneObject> GameParentGo;
  bool enableWatchParentState = false;
  bool enableWatchParentDimensionsAutoFlex = false;
  bool enableWatchParentDimensionsJsMsg = false;
};

GameShare& Share() { return engine::Singleton<GameShare>(); }

using TouchIgnore = pz::framework::UITouchIgnore;

}  // namespace

void GameInteraction::SetGameData(const Value& gameData) {
  // The kind is tested first, so AsMap is reached only for a map.
  if (!gameData.IsMap() || gameData.AsMap().empty()) {
    Util::LogAndReport("game set gamedata is failed, for gamedata is null or count is 0");
    return;
  }
  Share().gameDataDic = gameData;
}

Value GameInteraction::GetGameData(const std::string& name) {
  const Value* value = Share().gameDataDic.Find(name);
  // A missing name and a name stored with a null value look the same to the caller.
  return value ? *value : Value();
}

Value GameInteraction::GetGameDataDic() {
  Util::Log("-----getgameData");
  return Share().gameDataDic;
}

void GameInteraction::SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font) {
  if (fontName.empty() || !font) {
    Util::LogAndReport("game set font failed, for name is null or font is null");
    return;
  }
  auto& fonts = Share().gameFontDic;
  // Names are compared exactly, so "Title" and "title" count as two fonts.
  for (const auto& [name, registered] : fonts) {
    if (name == fontName) {
      Util::LogAndReport(fmt::format("game set font failed, for duplicated {}", fontName));
      return;
    }
  }
  Util::Log(fmt::format("game set font: {}", fontName));
  fonts.emplace_back(fontName, std::move(font));
}

engine::Ref<engine::Font> GameInteraction::GetGameFont(const std::string& name) {
  for (const auto& [registeredName, font] : Share().gameFontDic) {
    if (registeredName == name) return font;
  }
  return nullptr;
}

std::vector<std::string> GameInteraction::GetGameFontDic() {
  std::vector<std::string> names;
  for (const auto& [name, font] : Share().gameFontDic) names.push_back(name);
  return names;
}

void GameInteraction::SetGameGoParent(const std::string& parentGoName) {
  if (parentGoName.empty()) {
    Util::LogAndReport("set GameGoParent failed for name is not correct");
    return;
  }
  // The result is stored even when nothing was found, so an unknown name clears the earlier
  // parent, while an empty name keeps it.
  Share().GameParentGo = engine::SceneObject::Find(parentGoName);
}

void GameInteraction::SetGameGoParent(engine::Handle<engine::SceneObject> parentGo) { Share().GameParentGo = parentGo; }

engine::Handle<engine::SceneObject> GameInteraction::GetGameGoParent() {
  const engine::Handle<engine::SceneObject> parent = Share().GameParentGo;
  Util::Log(fmt::format("GetGameParentGo name is : {}", parent ? parent->name : "null"));
  return parent;
}

void GameInteraction::SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isTouchIgnore) {
  if (!go) {
    Util::Log("SetZevTouchIgnore: the object is null");
    return;
  }
  // Looked up once for both directions: setting adds a mark only when none is there, clearing
  // destroys only one that exists.
  const engine::Handle<TouchIgnore> mark = go->GetComponent<TouchIgnore>();
  if (isTouchIgnore) {
    if (!mark) go->AddComponent<TouchIgnore>();
    Util::Log(fmt::format("set {} isTouchIgnore", go->name));
    return;
  }
  // Destroyed at once rather than at the end of the frame: a mark still waiting to go would be
  // found by a later call with true, which would then add no new one.
  if (mark) engine::DestroyImmediate(mark.Get());
  Util::Log(fmt::format("destroy {} isTouchIgnore", go->name));
}

// WatchParentGo

void WatchParentGo::Reflect(engine::Class<WatchParentGo>& type) { (void)type; }

// The switches are handed out as references, so a caller sets one by assigning to the result.
bool& WatchParentGo::enableWatchParentState() { return Share().enableWatchParentState; }
bool& WatchParentGo::enableWatchParentDimensionsAutoFlex() { return Share().enableWatchParentDimensionsAutoFlex; }
bool& WatchParentGo::enableWatchParentDimensionsJsMsg() { return Share().enableWatchParentDimensionsJsMsg; }

// Whole sides print without decimals, so 1280 and 719.5 give "[1280,719.5]". From ten million up
// the general form turns to an exponent: 12345678 becomes "1.234568e+07".
std::string WatchParentGo::DimensionsText(float width, float height) {
  return fmt::format("[{:.7g},{:.7g}]", width, height);
}

void WatchParentGo::OnEnable() {
  if (retired) return;
  // The present size becomes the baseline, so a later notification that repeats it is not taken
  // for a change. This happens whether or not state messages are switched on.
  if (const auto rect = GetComponent<engine::RectTransform>()) lastSize = rect->GetRect().Size();
  if (enableWatchParentState()) ZevMainCore::SendHostEventToJs(sParentGoStateMessage, "enable");
}

void WatchParentGo::OnDisable() {
  if (!retired && enableWatchParentState()) ZevMainCore::SendHostEventToJs(sParentGoStateMessage, "disable");
}

void WatchParentGo::OnDestroy() {
  if (!retired && enableWatchParentState()) ZevMainCore::SendHostEventToJs(sParentGoStateMessage, "destroy");
}

void WatchParentGo::OnRectTransformDimensionsChange() {
  // The rectangle also reports moves; only a new size is news to the page.
  const auto own = GetComponent<engine::RectTransform>();
  // With a last size of 1280 by 720, a move that keeps both sides stops here, while 1280 by 719.5
  // goes on.
  if (retired || !own || own->GetRect().Size() == lastSize) return;
  // Stored before the page is looked up, so a change that comes while no page runs is used up and
  // not told to a later page.
  lastSize = own->GetRect().Size();
  PageSession* page = ZevMainCore::Instance();
  if (!page) return;
  // The watcher's own rectangle only detects the change; the size sent to JavaScript is the one
  // the page gives for its parent.
  const engine::Rect rect = page->GetGameGoParentRect();
  // The two reactions are independent switches. When both are on, the page is laid out before the
  // event is sent.
  if (enableWatchParentDimensionsAutoFlex()) {
    if (UiManagerModule* manager = page->GetUIManager()) manager->OnRootDimensionsChange();
  }
  if (enableWatchParentDimensionsJsMsg())
    ZevMainCore::SendHostEventToJs(sParentDimensionsMessage, DimensionsText(rect.width, rect.height));
}

}  // namespace reacthost
