#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Font;
class SceneObject;
}  // namespace engine

namespace reacthost {

/// What the game shares with pages outside any page: a map of game data that pages read as constants and on
/// request, the game's fonts by name, the default parent object of pages, and marks that make game objects
/// transparent to the pointer. The game fills it through ZevMain before or between pages; it lasts as long as the
/// client. Nothing here throws: a refusal is a log or report line and leaves the stored state as it was.
class GameInteraction {
 public:
  /// Keeps the map itself, not a copy, so later changes to it show in what pages read. A map that is null, empty or
  /// no map is refused with a report, and the earlier one stays.
  static void SetGameData(const engine::Value& gameData);
  /// The value under `name`, or null.
  static engine::Value GetGameData(const std::string& name);
  /// The stored map itself; an empty map before the game gave one.
  static engine::Value GetGameDataDic();

  /// An empty name, a missing font or a name that is taken is refused with a report; the first font of a name stays.
  static void SetGameFont(const std::string& fontName, engine::Ref<engine::Font> font);
  static engine::Ref<engine::Font> GetGameFont(const std::string& name);
  /// The registered names, in registration order.
  static std::vector<std::string> GetGameFontDic();

  /// The object of that name becomes the default parent of pages; none when no object has it. An empty name is
  /// refused with a report and changes nothing.
  static void SetGameGoParent(const std::string& parentGoName);
  static void SetGameGoParent(engine::Handle<engine::SceneObject> parentGo);
  static engine::Handle<engine::SceneObject> GetGameGoParent();

  /// Makes the object's graphics let the pointer through, or take it again. However often it is set, the object
  /// carries at most one mark, and one false takes it away.
  static void SetZevTouchIgnore(engine::Handle<engine::SceneObject> go, bool isTouchIgnore);
};

/// Sits on the page's parent while a page runs and tells the page when that parent is enabled, disabled or destroyed,
/// and when its size changes: as the device events "ParentState" ("enable", "disable", "destroy") and
/// "ParentDimensions" ("[width,height]"), and, when asked, by laying the page out again at the new size. The three
/// switches are the client's, not a page's: they stay as the last page set them.
class WatchParentGo final : public engine::Component, public engine::RectListener {
 public:
  static void Reflect(engine::Class<WatchParentGo>& type);

  static constexpr const char* sParentGoStateMessage = "ParentState";
  static constexpr const char* sParentDimensionsMessage = "ParentDimensions";

  static bool& enableWatchParentState();
  static bool& enableWatchParentDimensionsAutoFlex();
  static bool& enableWatchParentDimensionsJsMsg();

  /// "[1280,719.5]": each side in general form, at most seven significant digits.
  static std::string DimensionsText(float width, float height);

  /// Its page has closed: it tells nothing more, also while its destruction waits for the end of the frame and a
  /// new page already watches the same parent.
  void Retire() { retired = true; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override;

  engine::Vector2 lastSize{-1, -1};
  bool retired = false;
};

}  // namespace reacthost
