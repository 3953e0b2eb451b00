/*
 * Draws a unit's health and anger bars and keeps them over the unit on screen. HpBar takes a
 * pooled template in Init and hands it to a Follow for placing and to two BarProgress objects for
 * filling. HpBar::Update reads the pinned array and passes the numbers to SetValue, which picks a
 * layer and a fill; SetRate turns the fill into target widths, and BarProgress::Update moves the
 * widths there along configured curves. Tracked follows also stand in one shared list that
 * PlaceAll goes through.
 */
#include "game/hud/HpBar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/PoolManager.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "game/camera/CameraController.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/HeadUpParts.h"

namespace vesk {

using engine::Handle;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr const char* kBarAtlas = "battle_ui";
/// The widths of the bar template's top and middle parts.
constexpr float kTopWidth = 126;
constexpr float kMiddleWidth = 120;

float Width(const Handle<engine::RectTransform>& rect) { return rect ? rect->SizeDelta().x : 0; }

void SetWidth(const Handle<engine::RectTransform>& rect, float width) {
  if (rect) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

float LastKey(const Ref<engine::AnimationCurve>& curve) { return curve ? curve->LastKeyTime() : 0; }

/// A curve's value, or the end of the movement without one.
float At(const Ref<engine::AnimationCurve>& curve, float time) {
  return curve && curve->Length() > 0 ? curve->Evaluate(time) : 1;
}

void ShowSprite(const Handle<engine::Image>& image, const std::string& name) {
  if (image) image->SetSprite(BattleSprite(name, kBarAtlas));
}

}  // namespace

void Follow::Reflect(engine::Class<Follow>& type) {
  type.Field("m_ui_tran", &Follow::m_ui_tran)
      .Field("m_target_tran", &Follow::m_target_tran)
      .Method("Init", &Follow::Init)
      .Method("SetTarget", &Follow::SetTarget)
      .Method("Update", &Follow::Update)
      .Method("Refresh", &Follow::Refresh);
}

namespace {

struct Tracked {
  std::vector<Handle<Follow>> follows;
};

Tracked& Followers() { return engine::Singleton<Tracked>(); }

}  // namespace

// Each call adds an entry, so a second Track would handle the same object twice a frame. Init must
// have set the UI transform by the next PlaceAll, which drops a follow without one.
void Follow::Track() { Followers().follows.emplace_back(this); }

// Clearing m_ui_tran is also what takes a tracked follow off the list: the next PlaceAll removes
// it.
void Follow::Stop() {
  m_ui_tran = nullptr;
  m_target_tran = nullptr;
}

void Follow::PlaceAll() {
  std::vector<Handle<Follow>>& follows = Followers().follows;
  std::erase_if(follows, [](const Handle<Follow>& follow) { return !follow || !follow->m_ui_tran; });
  for (const Handle<Follow>& follow : follows) follow->Update();
}

void Follow::SetTarget(Handle<engine::Transform> target) {
  m_target_tran = target;
  Refresh();
}

void Follow::Update() {
  if (!m_target_tran) return;
  const Handle<CameraController> rig = CameraController::Inst();
  const Handle<engine::Camera> camera = rig ? rig->CameraRole() : nullptr;
  // The values compared are those of the last Refresh. A missing camera counts as unmoved, but a
  // focus target counts as movement every time, even when all the saved values still match.
  const bool still = m_target_tran->Position() == last_position &&
                     (!camera || (camera->GetTransform().Position() == camera_last_position &&
                                  camera->fieldOfView == cameraLastFov_)) &&
                     engine::Screen::Size() == screenLastSize_ && (!rig || !rig->FocusTarget);
  if (!still) Refresh();
}

void Follow::Refresh() {
  if (!m_target_tran || !m_ui_tran) return;
  const Handle<CameraController> rig = CameraController::Inst();
  last_position = m_target_tran->Position();
  screenLastSize_ = engine::Screen::Size();
  if (!rig) return;
  if (const Handle<engine::Camera> camera = rig->CameraRole()) {
    camera_last_position = camera->GetTransform().Position();
    cameraLastFov_ = camera->fieldOfView;
  }
  m_ui_tran->SetPosition(rig->worldToUI(last_position));
}

void BarProgress::Reflect(engine::Class<BarProgress>& type) {
  type.Field("cur_value", &BarProgress::cur_value)
      .Field("max_value", &BarProgress::max_value)
      .Field("curIndex", &BarProgress::curIndex)
      .Field("sprites", &BarProgress::sprites)
      .Method("SetValue", &BarProgress::SetValue)
      .Method("SetRate", &BarProgress::SetRate)
      .Method("Reset", &BarProgress::Reset)
      .Method("Update", &BarProgress::Update);
}

// An image the template lacks stays empty and is skipped by the later steps. The full widths are
// still 0 here, so Reset has to come before the first SetValue or SetRate.
BarProgress::BarProgress(Handle<engine::Transform> parent, std::vector<std::string> names) : sprites(std::move(names)) {
  if (parent) {
    m_top = FindImage(*parent, "Top");
    m_top_bg = FindImage(*parent, "Top_bg");
    m_mid = FindImage(*parent, "Middle");
    m_bot = FindImage(*parent, "Bottom");
    m_light = FindImage(*parent, "LightBg");
  }
  const auto rect = [](const Handle<engine::Image>& image) -> Handle<engine::RectTransform> {
    return image ? image->GetComponent<engine::RectTransform>() : nullptr;
  };
  m_top_rect = rect(m_top);
  m_mid_rect = rect(m_mid);
  m_bot_rect = rect(m_bot);
  if (m_light) {
    const Ref<GameGlobalConfig> config = Config::Instance().TryGlobalConfig();
    engine::Color outline = config ? config->mHpOutlineColor : engine::Color::White();
    // Only the alpha is cleared: the outline keeps its configured colour and stays invisible until
    // Update writes the alpha for a loss.
    outline.a = 0;
    m_light->SetColor(outline);
  }
  SetSprite();
}

void BarProgress::SetSprite() {
  if (sprites.size() == 1) {
    ShowSprite(m_top, sprites.front());
    if (m_top_bg) m_top_bg->GetSceneObject().SetActive(false);
  } else if (sprites.size() > 1) {
    SetLayerSprite();
  }
}

// Shows layer curIndex with the next one beneath it, so the colour below appears as the top layer
// shrinks. With three sprites, curIndex 0 draws sprites[0] over sprites[1]; at curIndex 2 nothing
// lies beneath and m_top_bg is hidden.
void BarProgress::SetLayerSprite() {
  if (sprites.empty()) return;
  const size_t count = sprites.size();
  const size_t index = std::min(static_cast<size_t>(std::max(curIndex, 0)), count - 1);
  ShowSprite(m_top, sprites[index]);
  if (!m_top_bg) return;
  if (static_cast<size_t>(curIndex) + 1 < count) {
    ShowSprite(m_top_bg, sprites[static_cast<size_t>(curIndex) + 1]);
    m_top_bg->GetSceneObject().SetActive(true);
  } else {
    m_top_bg->GetSceneObject().SetActive(false);
  }
}

void BarProgress::SetValue(int cur, int max, bool isDirect) {
  const float current = static_cast<float>(cur);
  const float maximum = static_cast<float>(max);
  // HpBar::Update passes the values in every frame; without this return each frame would start the
  // movement again and it would not get to its end.
  if (current == cur_value && maximum == max_value) return;
  max_light_time = 0;
  if (!isDirect) {
    const Ref<GameGlobalConfig> config = Config::Instance().TryGlobalConfig();
    if (cur_value < current) {
      mCurAnim = config ? config->mAddHpABarAnim : nullptr;
      if (m_mid && config) m_mid->SetColor(config->mAddHpBarColor);
    } else {
      mCurAnim = config ? config->mReduceHpBarAnim : nullptr;
      if (m_mid && config) m_mid->SetColor(config->mReduceHpBarColor);
      mLightAnim = config ? config->mHpOutlineAnim : nullptr;
      max_light_time = mLightAnim ? LastKey(mLightAnim->Alpha) : 0;
    }
    // A maximum of 0 or less has no share to cover; the movement then completes at once.
    time_rate = maximum > 0 ? std::abs(current - cur_value) / maximum : 0;
    max_time = mCurAnim ? LastKey(mCurAnim->x_mCurve) : 0;
    max_top_time = mCurAnim ? LastKey(mCurAnim->y_mCurve) : 0;
  }
  cur_value = current;
  max_value = maximum;
  float fill = 0;
  const int count = static_cast<int>(sprites.size());
  const int per = count >= 2 ? max / count : 0;
  if (count >= 2 && per > 0) {
    int left = cur;
    int index = count - 1;
    if (cur > per) {
      // Layers are taken off from the last sprite towards the first. For 250 of 300 in three
      // layers, per is 100: left goes to 150 at index 1, then 50 at index 0, a fill of 0.5.
      // Exactly 200 stops at 100 and index 1, a full second layer rather than an empty first.
      while (left > per && index > 0) {
        left -= per;
        --index;
      }
    }
    if (index != curIndex) {
      curIndex = index;
      SetLayerSprite();
    }
    fill = static_cast<float>(left) / static_cast<float>(per);
  } else if (max > 0) {
    // One layer, or layers too many for the maximum: the bar shows the whole of it.
    fill = current / maximum;
  }
  SetRate(fill, isDirect);
}

void BarProgress::SetRate(float value, bool isDirect) {
  // The start widths come from the rects, not from the last target, so a change during a movement
  // goes on from where the bar stands.
  cur_top_width = Width(m_top_rect);
  cur_width = Width(m_mid_rect);
  target_width = max_width * value;
  target_mid_width = max_mid_width * value;
  if (isDirect) {
    SetWidth(m_mid_rect, target_mid_width);
    SetWidth(m_top_rect, target_width);
    return;
  }
  cur_time = max_time;
  cur_top_time = max_top_time;
  cur_light_time = max_light_time;
  // A movement without a curve to follow arrives at once.
  if (max_time <= 0) SetWidth(m_mid_rect, target_mid_width);
  if (max_top_time <= 0) SetWidth(m_top_rect, target_width);
}

// The full widths get their values here and turn each later rate into a width: a rate of 0.5 is 63
// for the top and 60 for the middle.
void BarProgress::Reset() {
  cur_width = kTopWidth;
  max_width = kTopWidth;
  max_mid_width = kMiddleWidth;
  target_width = kTopWidth;
  SetRate(1, true);
}

void BarProgress::Update(float time) {
  // Dividing by time_rate makes small changes quick. Losing 50 of 200 gives a time_rate of 0.25,
  // so a curve one second long plays in a quarter of a second. A rate of 0 ends the movement in
  // this step.
  const auto advance = [&](float& left) { left = time_rate > 0 ? std::max(left - time / time_rate, 0.0f) : 0.0f; };
  if (cur_time > 0) {
    advance(cur_time);
    const float t = At(mCurAnim ? mCurAnim->x_mCurve : nullptr, max_time - cur_time);
    SetWidth(m_mid_rect, cur_width + (target_mid_width - cur_width) * t);
  }
  if (cur_top_time > 0) {
    advance(cur_top_time);
    const float t = At(mCurAnim ? mCurAnim->y_mCurve : nullptr, max_top_time - cur_top_time);
    SetWidth(m_top_rect, cur_top_width + (target_width - cur_top_width) * t);
  }
  if (cur_light_time > 0) {
    // The outline runs in plain time, not divided by time_rate, so its flash lasts as long for a
    // small loss as for a large one.
    cur_light_time = std::max(cur_light_time - time, 0.0f);
    if (m_light && mLightAnim && mLightAnim->Alpha) {
      engine::Color colour = m_light->GetColor();
      colour.a = mLightAnim->Alpha->Evaluate(max_light_time - cur_light_time);
      m_light->SetColor(colour);
    }
  }
}

float BarProgress::ChangeValueByTime(float start, float end, float time, Ref<engine::AnimationCurve> curve) const {
  return start + (end - start) * (curve ? curve->Evaluate(time) : 1);
}

void HpBar::Reflect(engine::Class<HpBar>& type) {
  type.Property("m_obj", [](const HpBar& bar) { return bar.m_obj; })
      .Method("Init", &HpBar::Init)
      .Method("Reset", &HpBar::Reset)
      .Method("GetBarProgress", &HpBar::GetBarProgress)
      .Method("Show", &HpBar::Show)
      .Method("SetTable", &HpBar::SetTable)
      .Method("Update", &HpBar::Update)
      .Method("Refresh", &HpBar::Refresh)
      .Method("AddHeadUI", &HpBar::AddHeadUI)
      .Method("RemoveHeadUI", &HpBar::RemoveHeadUI)
      .Method("Destroy", &HpBar::Destroy);
}

void HpBar::Init(Ref<engine::PinnedArray> mTable, int camp, int, Handle<engine::Transform> target, bool boss) {
  selfShow = false;
  m_Table = std::move(mTable);
  isStageBoss = boss;
  m_obj = HeadUpItem(kTemplate);
  if (!m_obj) throw engine::Error(std::string("HpBar.Init: there is no UI template \"") + kTemplate + "\"");
  isInit = true;
  engine::Transform& bar = m_obj->GetTransform();
  // The pooled object may still hold an earlier position. Without a target the follow leaves it
  // here, at its parent's origin.
  bar.SetLocalPosition({});
  m_follow = engine::New<Follow>();
  m_follow->Init(bar);
  m_follow->SetTarget(target);
  m_follow->Track();
  std::vector<std::string> health;
  // The camp is tested first, so a boss of camp 1 still gets one layer; other bosses get the three
  // layers that SetValue steps through.
  if (camp == 1) {
    health = {"a_zd_xuetiao_lv"};
  } else if (isStageBoss) {
    health = {"a_zd_xuetiao_zi_da", "a_zd_xuetiao_blue_da", "a_zd_xuetiao_hong"};
  } else {
    health = {"a_zd_xuetiao_hong"};
  }
  hp_bar = engine::New<BarProgress>(bar.Find("hp"), std::move(health));
  anger_bar = engine::New<BarProgress>(bar.Find("anger"), std::vector<std::string>{"a_zd_nengliang"});
  Reset();
}

void HpBar::Reset() {
  if (hp_bar) hp_bar->Reset();
  if (anger_bar) anger_bar->Reset();
  selfShow = true;
  Show(true);
}

void HpBar::Show(bool isShow) {
  if (isShow == selfShow) return;
  if (m_obj) m_obj->SetActive(isShow);
  selfShow = isShow;
}

void HpBar::Update(float time) {
  if (!isInit) return;
  if (m_follow) m_follow->Update();
  std::array<double, 6> slots{};
  // Slots 20 to 22 hold the direct flag, current value and maximum of health, 23 to 25 the same
  // for anger. With 0, 250, 300, 1, 40, 100 the health moves to 250 of 300 and the anger jumps to
  // 40 of 100. If the read fails, running movements still go on below.
  if (m_Table && m_Table->TryReadRange(20, slots)) {
    const auto whole = [&](size_t i) { return engine::TruncateToInt(slots[i]); };
    hp_bar->SetValue(whole(1), whole(2), whole(0) == 1);
    anger_bar->SetValue(whole(4), whole(5), whole(3) == 1);
  }
  hp_bar->Update(time);
  anger_bar->Update(time);
}

void HpBar::Refresh() {
  if (m_follow) m_follow->Refresh();
}

void HpBar::RemoveHeadUI(Handle<engine::SceneObject> obj) {
  // Taken off the list first, or Destroy would return the same object again.
  std::erase(head_ui_obj, obj);
  pz::framework::PoolManager::Inst().ReturnItem(obj);
}

void HpBar::Destroy() {
  isInit = false;
  for (const auto& object : head_ui_obj) {
    if (object) pz::framework::PoolManager::Inst().ReturnItem(object);
  }
  head_ui_obj.clear();
  // The follow must let go before the bar goes back to the pool, or PlaceAll could go on moving an
  // object that another widget has taken.
  if (m_follow) m_follow->Stop();
  if (m_obj) pz::framework::PoolManager::Inst().ReturnItem(m_obj);
  m_obj = nullptr;
}

}  // namespace vesk
