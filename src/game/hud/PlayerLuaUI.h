#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pz::framework {
class LuaBehaviour;
}

class LuaTransformHelper;
class LineControl;
class LuaViewHelper;

namespace vesk {

class Follow;
class GroupItem;
class HpBar;
class HpLabel;
class HpLabelController;

/// A unit's speech bubble. It is shrunk to nothing rather than hidden, so that it keeps following its unit.
class PlayerTalk : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerTalk>& type);

  static constexpr const char* kTemplate = "Battle/PlayerTalk";

  /// Without the camera rig's head-up content nothing is made, and every later call does nothing.
  void Init(engine::Handle<engine::Transform> target);
  /// Takes effect at the next talk.
  void SetScale(float scale) { startScale = {scale, scale, scale}; }
  /// Shows `text` for `destoryTime` seconds; 0 or less shows it until the next Hide or talk.
  void talk(const std::string& text, float destoryTime);
  void Update(float time);
  void LateUpdate();
  void Hide();
  void Destroy();

  engine::Ref<Follow> m_follow;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Handle<LuaTransformHelper> m_transformHelper;
  engine::Handle<engine::SceneObject> m_textObj;
  engine::Handle<engine::Text> m_textUI;
  float m_time = 3;
  float m_curTime = 0;
  engine::Vector3 startScale;
};

/// The marker at a unit's feet: its race icon and its level in digits.
class FootUI : public engine::Object {
 public:
  static void Reflect(engine::Class<FootUI>& type);

  /// The atlas of the race icons, which the boot component names; without it "language_zh_cn".
  static inline std::string (*raceAtlas)() = nullptr;

  void Init(int camp, engine::Handle<engine::Transform> target, const std::string& race_icon, int level, int ji_lan);
  static std::string GetIconImage(const std::string& icon_key) { return icon_key; }
  void ResetTarget(engine::Handle<engine::Transform> target);
  void UpdateEffect(bool) {}
  void Update(float time);
  void Destroy();

  engine::Handle<pz::framework::LuaBehaviour> m_behaviour;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Handle<HpLabelController> hpCon;
  engine::Handle<engine::Image> m_icon;
  engine::Ref<Follow> m_follow;
  engine::Handle<LuaViewHelper> m_ply;
};

/// The marker of a stage's boss; what it shows is up to the script on its template.
class StageBossUI : public engine::Object {
 public:
  void Init(engine::Handle<engine::Transform> target);
  void ResetTarget(engine::Handle<engine::Transform> target);
  void Update(float time);
  void Destroy();

  engine::Handle<pz::framework::LuaBehaviour> m_behaviour;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Ref<Follow> m_follow;
  engine::Handle<LuaViewHelper> m_ply;
};

/// A line effect between two points of the scene, which follows the pinned array of the view on its object.
class PlayerLine : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLine>& type);

  void Init(engine::Handle<LuaViewHelper> ply, const std::string& playerName, const std::string& effectName);
  void UpdateDataFromLua();
  /// Redraws the line along the horizontal direction between its points; points one above the other draw nothing.
  void refreshLine();
  void Destroy();

  engine::Handle<LuaViewHelper> m_ply;
  engine::Handle<LuaViewHelper> m_owner;
  engine::Handle<engine::SceneObject> m_obj;
  engine::Handle<LineControl> m_line_con;
  engine::Handle<engine::Transform> sourceEffect;
  engine::Handle<engine::Transform> endEffect;
  engine::Vector3 curEndPos;
  engine::Vector3 sourcePos;
};

/// A battle unit's screen-space companions: its head-up bar, damage numbers, speech bubble and markers. The unit view
/// owns one, steps it each frame and destroys it with itself.
class PlayerLuaUI : public engine::Object {
 public:
  static void Reflect(engine::Class<PlayerLuaUI>& type);

  void Init(engine::Ref<engine::PinnedArray> mTable, engine::Handle<LuaViewHelper> player);
  /// None leaves the bar reading the array it had.
  void SetTable(engine::Ref<engine::PinnedArray> mTable);
  engine::Ref<HpBar> CreateHpBar(int camp, int max_hp, engine::Handle<engine::Transform> target, bool isStageBoss);
  engine::Ref<PlayerTalk> CreateTalk(engine::Handle<engine::Transform> target);
  engine::Ref<FootUI> CreateFootUI(int camp, engine::Handle<engine::Transform> target, const std::string& race_icon,
                                   int level, int ji_lan);
  engine::Ref<StageBossUI> CreateStageBossUI(engine::Handle<engine::Transform> target);
  /// A new label of that kind over the unit, stacked over the older ones of its group; none without a unit view.
  engine::Ref<HpLabel> CreateHpLabel(const std::string& text, int type, int showHpPosition);
  engine::Ref<GroupItem> GetGroupItem(int type) const;
  void RemoveHpLabel(engine::Ref<HpLabel> label);
  void RemoveAllHpLabel();
  /// A new line each time; none without a unit view.
  engine::Ref<PlayerLine> CreatePlayerLine(const std::string& playerName, const std::string& effectName);
  void Update(float time);
  void LateUpdate();
  void Destroy();

  engine::Ref<HpBar> mBar;
  engine::Ref<PlayerTalk> mTalk;
  engine::Ref<FootUI> mFootUI;
  engine::Ref<StageBossUI> mStageBossUI;
  engine::Ref<engine::PinnedArray> m_Table;
  engine::Handle<LuaViewHelper> m_player;
  std::map<int, std::vector<engine::Ref<HpLabel>>> mHpLabelGroups;
  int layerNum = 0;
  int curLayer = 0;
};

}  // namespace vesk
