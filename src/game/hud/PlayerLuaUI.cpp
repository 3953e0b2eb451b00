/*
 * Builds, steps and takes down the on-screen companions of one battle unit. The container makes
 * the bubble and markers on demand, keeps one of each, and forwards the frame step to them; damage
 * labels are kept in lists by group, while line effects go straight to the caller. The bubble and
 * markers share one pattern: Init takes a template object and ties a Follow to the unit's
 * transform, and Destroy stops the Follow and returns the object to the pool. A missing object
 * makes their Init stop early, and later calls test the handles they use. Init of the container
 * has to come first, as labels and lines need its unit view.
 */
#include "game/hud/PlayerLuaUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ResourceUtil.h"
#include "game/camera/CameraController.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/HeadUpParts.h"
#include "game/hud/HpBar.h"
#include "game/hud/HpLabel.h"
#include "game/view/LuaViewHelper.h"
#include "luahost/LuaBehaviour.h"
#include "luahost/LuaTransformHelper.h"

namespace vesk {

using engine::Handle;
using engine::Ref;
using engine::Vector3;

namespace {

/// The scale at which the bubble is as good as gone.
constexpr Vector3 kHidden{0.0001f, 0.0001f, 0.0001f};

// Takes the handle by reference and clears it, so a second Destroy finds nothing to return and one
// object can't go into the pool twice through the same handle.
void GiveBack(Handle<engine::SceneObject>& object) {
  if (object) pz::framework::PoolManager::Inst().ReturnItem(object);
  object = nullptr;
}

// The caller has to keep the returned Ref and call Update on it each frame, as the bubble and the
// markers do from their own steps.
Ref<Follow> FollowOver(engine::SceneObject& object, Handle<engine::Transform> target) {
  auto follow = engine::New<Follow>();
  follow->Init(object.GetTransform());
  follow->SetTarget(target);
  follow->Track();
  return follow;
}

// Stops the Follow before the object goes back; otherwise it could go on moving an object that the
// pool has handed to someone else.
void GiveBack(Handle<engine::SceneObject>& object, const Ref<Follow>& follow) {
  if (follow) follow->Stop();
  GiveBack(object);
}

}  // namespace

// The script-facing names are the strings here, so the member spellings, "talk" in lower case
// included, are part of what scripts depend on.
void PlayerTalk::Reflect(engine::Class<PlayerTalk>& type) {
  type.Field("m_time", &PlayerTalk::m_time)
      .Field("m_curTime", &PlayerTalk::m_curTime)
      .Property("m_obj", [](const PlayerTalk& talk) { return talk.m_obj; })
      .Method("Init", &PlayerTalk::Init)
      .Method("SetScale", &PlayerTalk::SetScale)
      .Method("talk", &PlayerTalk::talk)
      .Method("Update", &PlayerTalk::Update)
      .Method("LateUpdate", &PlayerTalk::LateUpdate)
      .Method("Hide", &PlayerTalk::Hide)
      .Method("Destroy", &PlayerTalk::Destroy);
}

// Checks for the head-up content before asking for a template object, so nothing is taken when
// there is nowhere to put it.
void PlayerTalk::Init(Handle<engine::Transform> target) {
  const Handle<CameraController> rig = CameraController::Inst();
  if (!rig || !rig->hpContent) return;
  m_obj = HeadUpItem(kTemplate);
  if (!m_obj) return;
  // The template's own scale has to be read before the object is shrunk below, because talk
  // restores this value. It also overwrites whatever an earlier SetScale stored.
  startScale = m_obj->GetTransform().LocalScale();
  m_transformHelper = m_obj->GetComponent<LuaTransformHelper>();
  m_textObj = LuaTransformHelper::FindObj(m_obj->GetTransform(), "Text");
  m_textUI = m_textObj ? m_textObj->GetComponent<engine::Text>() : nullptr;
  if (m_textUI) m_textUI->SetText("");
  m_obj->GetTransform().SetLocalScale(kHidden);
  m_follow = FollowOver(*m_obj, target);
}

// Restarts the countdown even while an earlier text is showing, so the new text gets its full
// time.
void PlayerTalk::talk(const std::string& text, float destoryTime) {
  if (!m_obj) return;
  m_obj->GetTransform().SetLocalScale(startScale);
  if (m_textUI) m_textUI->SetText(text);
  m_time = m_curTime = destoryTime;
}

// With a time of 1 and steps of 0.4 the countdown goes 0.6, 0.2, -0.2 and the third step hides the
// bubble. From then on the first test returns early, so Hide isn't repeated. A talk time of 0
// never gets past that test, which is what keeps such a text up.
void PlayerTalk::Update(float time) {
  if (!m_obj || m_curTime <= 0) return;
  m_curTime -= time;
  if (m_curTime <= 0) Hide();
}

// Runs whether or not a text is showing, so the shrunk bubble is already in place when talk scales
// it up.
void PlayerTalk::LateUpdate() {
  if (m_follow) m_follow->Update();
}

// Leaves the countdown alone. If it is still running, it ends in a second Hide that changes
// nothing, and a new talk overwrites it.
void PlayerTalk::Hide() {
  if (!m_obj) return;
  m_obj->GetTransform().SetLocalScale(kHidden);
  if (m_textUI) m_textUI->SetText("");
}

void PlayerTalk::Destroy() { GiveBack(m_obj, m_follow); }

void FootUI::Reflect(engine::Class<FootUI>& type) {
  type.Property("m_obj", [](const FootUI& marker) { return marker.m_obj; })
      .Method("Init", &FootUI::Init)
      .Static("GetIconImage", &FootUI::GetIconImage)
      .Method("ResetTarget", &FootUI::ResetTarget)
      .Method("UpdateEffect", &FootUI::UpdateEffect)
      .Method("Update", &FootUI::Update)
      .Method("Destroy", &FootUI::Destroy);
}

// Camp 1 gets the left-hand template and every other camp the plain one. The last parameter is
// unnamed because its value has no effect here.
void FootUI::Init(int camp, Handle<engine::Transform> target, const std::string& race_icon, int level, int) {
  m_obj = HeadUpItem(camp == 1 ? "Battle/PlayerFootUI_Left" : "Battle/PlayerFootUI");
  if (!m_obj) return;
  m_behaviour = m_obj->GetComponent<pz::framework::LuaBehaviour>();
  hpCon = m_obj->GetComponent<HpLabelController>();
  // The script component's own lookup is preferred; the search by name under the transform serves
  // templates without that component.
  m_icon = m_behaviour ? m_behaviour->FindImage("Icon") : FindImage(m_obj->GetTransform(), "Icon");
  m_follow = FollowOver(*m_obj, target);
  if (m_icon) {
    const std::string atlas = raceAtlas ? raceAtlas() : "language_zh_cn";
    // A race icon that isn't found in the atlas leaves the image with the sprite it already had.
    if (const Ref<engine::Sprite> sprite = BattleSprite(race_icon, atlas)) m_icon->SetSprite(sprite);
  }
  // The level goes through the same digit layout as damage numbers, with -1 as the kind: level 12
  // is passed as the text "12".
  if (hpCon) hpCon->SetText(std::to_string(level), -1);
}

// Only the Follow changes over; the icon and level stay those given to Init.
void FootUI::ResetTarget(Handle<engine::Transform> target) {
  if (m_follow) m_follow->SetTarget(target);
}

void FootUI::Update(float) {
  if (m_follow) m_follow->Update();
}

void FootUI::Destroy() { GiveBack(m_obj, m_follow); }

void StageBossUI::Init(Handle<engine::Transform> target) {
  m_obj = HeadUpItem("Battle/StageBossUI");
  if (!m_obj) return;
  m_behaviour = m_obj->GetComponent<pz::framework::LuaBehaviour>();
  m_follow = FollowOver(*m_obj, target);
}

void StageBossUI::ResetTarget(Handle<engine::Transform> target) {
  if (m_follow) m_follow->SetTarget(target);
}

void StageBossUI::Update(float) {
  if (m_follow) m_follow->Update();
}

void StageBossUI::Destroy() { GiveBack(m_obj, m_follow); }

void PlayerLine::Reflect(engine::Class<PlayerLine>& type) {
  type.Field("m_owner", &PlayerLine::m_owner)
      .Property("m_obj", [](const PlayerLine& line) { return line.m_obj; })
      .Method("Init", &PlayerLine::Init)
      .Method("UpdateDataFromLua", &PlayerLine::UpdateDataFromLua)
      .Method("refreshLine", &PlayerLine::refreshLine)
      .Method("Destroy", &PlayerLine::Destroy);
}

// Can stop at two points. Without the effect object nothing else is set; without a view on it, the
// object stays held so that Destroy can still return it, but no update hook is installed.
void PlayerLine::Init(Handle<LuaViewHelper> ply, const std::string& playerName, const std::string& effectName) {
  m_ply = ply;
  const Handle<engine::Component> unit = engine::Cast<engine::Component>(ply);
  m_obj = ResourceUtil::LoadRole3dEffect(playerName, effectName,
                                         unit ? Handle<engine::SceneObject>(unit->GetSceneObject()) : nullptr);
  if (!m_obj) {
    engine::Log::Error("player_name = " + playerName + " prefabName = " + effectName + " 没有加载到 ~~~~~~~~~~~ ");
    return;
  }
  engine::Transform& line = m_obj->GetTransform();
  if (unit) line.SetPosition(unit->GetTransform().Position());
  line.SetLocalPosition({});
  m_line_con = m_obj->GetComponent<LineControl>();
  m_owner = m_obj->GetComponent<LuaViewHelper>();
  if (!m_owner) {
    engine::Log::Error(effectName + " 丢失脚本 LuaViewHelper ");
    return;
  }
  sourceEffect = line.Find("source");
  endEffect = line.Find("end");
  const Handle<PlayerLine> self = this;
  // The hook captures a Handle rather than a Ref and tests it before use, so the view's callback
  // doesn't keep the line alive and does nothing once the line is gone.
  m_owner->UpdateDataFromLua = [self] {
    if (self) self->UpdateDataFromLua();
  };
  if (m_line_con) m_line_con->Init();
}

// Reads six numbers from index 1: the first three are the end point, the next three the source. If
// the array is absent, unbound or can't be read, both points keep their last values and the line
// is redrawn from those.
void PlayerLine::UpdateDataFromLua() {
  if (!m_owner) return;
  if (const Ref<engine::PinnedArray>& table = m_owner->mTable; table && table->IsBound()) {
    std::array<double, 6> slots{};
    if (table->TryReadRange(1, slots)) {
      curEndPos = {static_cast<float>(slots[0]), static_cast<float>(slots[1]), static_cast<float>(slots[2])};
      sourcePos = {static_cast<float>(slots[3]), static_cast<float>(slots[4]), static_cast<float>(slots[5])};
    }
  }
  refreshLine();
}

// Both ends get the same flat unit direction but keep their own heights. From (0, 1, 0) to (3, 5,
// 4) the difference flattens to (3, 0, 4), of length 5, giving (0.6, 0, 0.8).
void PlayerLine::refreshLine() {
  Vector3 direction = curEndPos - sourcePos;
  direction.y = 0;
  // A zero length has no direction to normalize. Returning here leaves the line control with the
  // values it was last given.
  if (direction.Magnitude() == 0 || !m_line_con) return;
  direction = direction.Normalized();
  m_line_con->SetSource(sourcePos.x, sourcePos.y, sourcePos.z, direction.x, direction.y, direction.z);
  m_line_con->SetEnd(curEndPos.x, curEndPos.y, curEndPos.z, direction.x, direction.y, direction.z);
  m_line_con->Refresh();
}

// The hook comes off first, so a view that goes back to the pool with its object no longer calls
// this line.
void PlayerLine::Destroy() {
  if (m_owner) m_owner->UpdateDataFromLua = nullptr;
  GiveBack(m_obj);
}

// CreateStageBossUI is bound through a wrapper that drops the result, so a script can create the
// boss marker but doesn't receive it.
void PlayerLuaUI::Reflect(engine::Class<PlayerLuaUI>& type) {
  type.Field("layerNum", &PlayerLuaUI::layerNum)
      .Field("curLayer", &PlayerLuaUI::curLayer)
      .Property("mBar", [](const PlayerLuaUI& ui) { return ui.mBar; })
      .Property("mTalk", [](const PlayerLuaUI& ui) { return ui.mTalk; })
      .Property("mFootUI", [](const PlayerLuaUI& ui) { return ui.mFootUI; })
      .Method("Init", &PlayerLuaUI::Init)
      .Method("SetTable", &PlayerLuaUI::SetTable)
      .Method("CreateHpBar", &PlayerLuaUI::CreateHpBar)
      .Method("CreateTalk", &PlayerLuaUI::CreateTalk)
      .Method("CreateFootUI", &PlayerLuaUI::CreateFootUI)
      .Method("CreateStageBossUI",
              [](PlayerLuaUI& ui, Handle<engine::Transform> target) { ui.CreateStageBossUI(target); })
      .Method("CreateHpLabel", &PlayerLuaUI::CreateHpLabel)
      .Method("GetGroupItem", &PlayerLuaUI::GetGroupItem)
      .Method("RemoveHpLabel", &PlayerLuaUI::RemoveHpLabel)
      .Method("RemoveAllHpLabel", &PlayerLuaUI::RemoveAllHpLabel)
      .Method("CreatePlayerLine", &PlayerLuaUI::CreatePlayerLine)
      .Method("Update", &PlayerLuaUI::Update)
      .Method("LateUpdate", &PlayerLuaUI::LateUpdate)
      .Method("Destroy", &PlayerLuaUI::Destroy);
}

void PlayerLuaUI::Init(Ref<engine::PinnedArray> mTable, Handle<LuaViewHelper> player) {
  m_Table = std::move(mTable);
  m_player = player;
}

// The array is copied into the member before being moved on to the bar, and a bar created later is
// given the stored one. None clears the member only.
void PlayerLuaUI::SetTable(Ref<engine::PinnedArray> mTable) {
  m_Table = mTable;
  if (mTable && mBar) mBar->SetTable(std::move(mTable));
}

// The first call decides: while a bar exists, later arguments are ignored and the same bar comes
// back. It is stored only after its Init returns, so an exception there leaves the slot empty.
Ref<HpBar> PlayerLuaUI::CreateHpBar(int camp, int max_hp, Handle<engine::Transform> target, bool isStageBoss) {
  if (mBar) return mBar;
  auto bar = engine::New<HpBar>();
  bar->Init(m_Table, camp, max_hp, target, isStageBoss);
  return mBar = bar;
}

// The bubble is stored even if its Init made no object, so later calls return that same bubble
// until Destroy empties the slot.
Ref<PlayerTalk> PlayerLuaUI::CreateTalk(Handle<engine::Transform> target) {
  if (mTalk) return mTalk;
  mTalk = engine::New<PlayerTalk>();
  mTalk->Init(target);
  return mTalk;
}

Ref<FootUI> PlayerLuaUI::CreateFootUI(int camp, Handle<engine::Transform> target, const std::string& race_icon,
                                      int level, int ji_lan) {
  if (mFootUI) return mFootUI;
  mFootUI = engine::New<FootUI>();
  mFootUI->Init(camp, target, race_icon, level, ji_lan);
  return mFootUI;
}

Ref<StageBossUI> PlayerLuaUI::CreateStageBossUI(Handle<engine::Transform> target) {
  if (mStageBossUI) return mStageBossUI;
  mStageBossUI = engine::New<StageBossUI>();
  mStageBossUI->Init(target);
  return mStageBossUI;
}

Ref<GroupItem> PlayerLuaUI::GetGroupItem(int type) const {
  return Config::Instance().GlobalConfig().groupInfo->ForKind(type);
}

Ref<HpLabel> PlayerLuaUI::CreateHpLabel(const std::string& text, int type, int showHpPosition) {
  if (!m_player) return nullptr;
  // Without the configuration this throws, before anything is taken from the pool.
  const Ref<GroupItem> group = GetGroupItem(type);
  auto label = engine::New<HpLabel>();
  label->owner_ = this;
  label->Init(m_player);
  label->Play(text, type, showHpPosition);
  // Kinds without a group item share list 0. The list is touched only after Init and Play have
  // succeeded, so a label that throws there never enters a group.
  std::vector<Ref<HpLabel>>& labels = mHpLabelGroups[group ? group->groupId : 0];
  labels.push_back(label);
  // Renumbers the whole group so that the newest label has index 0: with three labels the oldest
  // gets 2, the next 1 and the new one 0.
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetIndex(static_cast<int>(labels.size() - 1 - i));
  return label;
}

// Only takes the label out of its list; it neither destroys it nor renumbers the others, which
// keep their indices until the next label joins the group. The search covers all groups because
// the caller passes no kind.
void PlayerLuaUI::RemoveHpLabel(Ref<HpLabel> label) {
  for (auto& [id, labels] : mHpLabelGroups) {
    const auto found = std::find(labels.begin(), labels.end(), label);
    if (found == labels.end()) continue;
    labels.erase(found);
    return;
  }
}

void PlayerLuaUI::RemoveAllHpLabel() {
  // Taken out first: a label's end may reach back into the groups.
  const auto groups = std::exchange(mHpLabelGroups, {});
  for (const auto& [id, labels] : groups) {
    for (const auto& label : labels) {
      if (label) label->Destroy();
    }
  }
}

// The line isn't kept here, so Destroy of this container doesn't reach it; whoever receives it has
// to hold it and end it.
Ref<PlayerLine> PlayerLuaUI::CreatePlayerLine(const std::string& playerName, const std::string& effectName) {
  if (!m_player) return nullptr;
  auto line = engine::New<PlayerLine>();
  line->Init(m_player, playerName, effectName);
  return line;
}

void PlayerLuaUI::Update(float time) {
  if (mBar) mBar->Update(time);
  if (mFootUI) mFootUI->Update(time);
  if (mTalk) mTalk->Update(time);
  if (mStageBossUI) mStageBossUI->Update(time);
}

// Only the bubble follows its unit in this later step; the foot and boss markers do so in Update.
void PlayerLuaUI::LateUpdate() {
  if (mTalk) mTalk->LateUpdate();
}

// Each companion's Destroy runs before its Ref is dropped, since that call is what returns the
// pooled object. The emptied slots let the Create methods build new companions afterwards.
void PlayerLuaUI::Destroy() {
  if (mBar) mBar->Destroy();
  if (mFootUI) mFootUI->Destroy();
  if (mTalk) mTalk->Destroy();
  if (mStageBossUI) mStageBossUI->Destroy();
  mBar = nullptr;
  mFootUI = nullptr;
  mTalk = nullptr;
  mStageBossUI = nullptr;
  m_Table = nullptr;
  RemoveAllHpLabel();
}

}  // namespace vesk
