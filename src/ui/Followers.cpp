/*
 * Moves interface objects for several independent components: a pose timeline, a hero display, a
 * map marker, a two-part slider, a target follower, a slider listener and a set of items pinned to
 * a 3D point. Some hand the motion to tweens, others set positions themselves in Update or in an
 * event handler. Tween callbacks run later, so they capture handles and test them before touching
 * the object. Several components record positions or sizes in Awake, and their other methods build
 * on those values.
 */
#include "ui/Followers.h"

#include <cmath>

#include "assets/SpriteAtlasHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/tween/TweenTool.h"

namespace pz::framework {

using engine::Vector2;
using engine::Vector3;

void AnimTimeline::Reflect(engine::Class<AnimTimeline>& type) {
  type.Field("allAnimData", &AnimTimeline::allAnimData).Field("delay", &AnimTimeline::delay);
}

// Counts down a copy, so the configured delay keeps its value.
void AnimTimeline::Awake() {
  over = false;
  curDelay = delay;
}

// Starts one step: tweens this object to the local pose the target has at this moment, so later
// movement of the target is not followed. `step` must be a valid index. The finish flag is cleared
// before the tweens start, so a callback can only set it afterwards.
void AnimTimeline::Begin(int step) {
  AnimData& data = allAnimData[static_cast<size_t>(step)];
  data.mOwner = GetSceneObject();
  data.isFinish = false;
  running_ = true;
  const engine::Handle<AnimTimeline> self = *this;
  // Looks the entry up again by index instead of capturing `data`, which would dangle if the
  // vector were reallocated before the tween ended.
  const auto finished = [self, step] {
    if (self && step < static_cast<int>(self->allAnimData.size()))
      self->allAnimData[static_cast<size_t>(step)].isFinish = true;
  };
  // A step without a target takes no time; the next Update goes on to the following one.
  if (!data.mTarget) {
    data.isFinish = true;
    return;
  }
  const engine::Transform& pose = data.mTarget->GetTransform();
  TweenBindGameObject::MoveTo(data.mOwner, pose.LocalPosition(), data.time, false, true, data.tweenType, finished);
  TweenBindGameObject::RotaTo(data.mOwner, pose.LocalEulerAngles(), data.time, false, true, 0, data.tweenType, nullptr);
  TweenBindGameObject::ScaleTo(data.mOwner, pose.LocalScale(), data.time, false, true, data.tweenType, nullptr);
  if (data.useColor)
    TweenBindGameObject::ColorTo(data.mOwner, data.targetValue, data.time, false, data.tweenType, finished);
}

// Does at most one thing per frame. The frame that uses up the delay also returns, so with a delay
// of 0.05 and frames of 0.02 the counter goes 0.03, 0.01, -0.01 and the first step begins on the
// fourth call.
void AnimTimeline::Update() {
  if (over) return;
  if (curDelay > 0) {
    curDelay -= engine::Time::DeltaTime();
    return;
  }
  if (allAnimData.empty()) {
    over = true;
    return;
  }
  if (!running_) {
    Begin(index);
    return;
  }
  if (!allAnimData[static_cast<size_t>(index)].isFinish) return;
  // After the last step the index equals the size; `over` then keeps Update from indexing with it.
  if (++index >= static_cast<int>(allAnimData.size())) {
    over = true;
    return;
  }
  Begin(index);
}

namespace {
engine::Handle<HeroShowPanel>& HeroPanel() { return engine::Singleton<engine::Handle<HeroShowPanel>>(); }
}  // namespace

void HeroShowPanel::Reflect(engine::Class<HeroShowPanel>& type) {
  type.Field("heroIcon", &HeroShowPanel::heroIcon)
      .Field("heroRoot", &HeroShowPanel::heroRoot)
      .Field("mask", &HeroShowPanel::mask)
      .Field("bg", &HeroShowPanel::bg)
      .Field("iconContent", &HeroShowPanel::iconContent)
      .Field("dir", &HeroShowPanel::dir)
      .Field("speed", &HeroShowPanel::speed)
      .StaticProperty("Inst", &HeroShowPanel::Inst)
      .Method("ShowPlayer", &HeroShowPanel::ShowPlayer);
}

engine::Handle<HeroShowPanel> HeroShowPanel::Inst() { return HeroPanel(); }

void HeroShowPanel::Awake() {
  // The panel that woke last is the one Inst returns.
  HeroPanel() = *this;
  // The starting places are kept so that ShowPlayer can rewind a display that has already run.
  if (mask) startMaskPos = mask->GetTransform().LocalPosition();
  if (heroRoot) startHeroPos = heroRoot->GetTransform().LocalPosition();
  if (bg) {
    bg1Pos = bg->GetTransform().LocalPosition();
    const engine::Transform& back = bg->GetTransform();
    for (int i = 0; i < back.ChildCount(); ++i) childs.push_back(back.GetChild(i));
  }
}

// Changes x only; y and z are read when the call is made. With an empty object nothing starts and
// `done` does not run, so a chain of moves ends there.
void HeroShowPanel::MoveX(engine::Handle<engine::SceneObject> object, float x, float seconds, TweenEaseType ease,
                          engine::Action<> done) {
  if (!object) return;
  const Vector3 at = object->GetTransform().LocalPosition();
  TweenBindGameObject::MoveTo(object, {x, at.y, at.z}, seconds, false, true, ease, std::move(done));
}

// Rewinds everything, then chains the moves. The mask springs to 0 in 0.2 s and the background
// starts to scroll. From then on the hero takes 0.2 s to reach 0 and 2 s to drift to 287, while
// the mask takes 1.5 s to reach 247 and 0.2 s to leave for 1400. Scrolling therefore stops after
// about 1.7 s, before the hero's drift ends.
void HeroShowPanel::ShowPlayer(int index) {
  const engine::Ref<engine::Object> sprite = SpriteAtlasHelper::GetSprite("hero_0" + std::to_string(index), "icon");
  // The cast gives null for anything that is not a sprite, and the icon then receives an empty
  // reference.
  if (heroIcon) heroIcon->SetSprite(engine::Ref<engine::Sprite>(dynamic_cast<engine::Sprite*>(sprite.Get())));
  for (size_t i = 0; i < childs.size(); ++i) {
    if (!childs[i]) continue;
    const Vector3 at = childs[i]->LocalPosition();
    // Lays the tiles out at 0, -2000, -4000 and so on, in the current order of `childs`, which
    // Update may have rotated.
    childs[i]->SetLocalPosition({-2000.0f * static_cast<float>(i), at.y, at.z});
  }
  if (mask) mask->GetTransform().SetLocalPosition(startMaskPos);
  if (heroRoot) heroRoot->GetTransform().SetLocalPosition(startHeroPos);
  if (bg) bg->GetTransform().SetLocalPosition(bg1Pos);
  if (!mask) return;
  const engine::Handle<HeroShowPanel> self = *this;
  const engine::Handle<engine::SceneObject> maskObject = mask->GetSceneObject();
  MoveX(maskObject, 0, 0.2f, TweenEaseType::Spring, [self, maskObject] {
    if (!self) return;
    self->moveCenter = true;
    const engine::Handle<engine::SceneObject> hero = self->heroRoot;
    self->MoveX(hero, 0, 0.2f, TweenEaseType::Linear, [self, hero] {
      if (self) self->MoveX(hero, 287, 2, TweenEaseType::Linear, nullptr);
    });
    self->MoveX(maskObject, 247, 1.5f, TweenEaseType::Linear, [self, maskObject] {
      if (!self) return;
      self->MoveX(maskObject, 1400, 0.2f, TweenEaseType::Spring, [self] {
        if (self) self->moveCenter = false;
      });
    });
  });
}

void HeroShowPanel::Update() {
  if (iconContent && mask) {
    engine::Transform& icon = iconContent->GetTransform();
    const Vector3 at = icon.LocalPosition();
    // Mirrors the mask's x: at 247 the content goes to -247. For unscaled content parented to the
    // mask the two cancel, and the picture holds still while the mask slides over it.
    icon.SetLocalPosition({-mask->GetTransform().LocalPosition().x, at.y, at.z});
  }
  if (!moveCenter || !bg || childs.empty() || !childs.front()) return;
  engine::Transform& back = bg->GetTransform();
  const Vector3 at = back.LocalPosition();
  const float x = at.x + speed * dir;
  // Tiles are 2000 apart. With tiles at 0, -2000 and -4000, the first has moved a full width once
  // the background reaches 2000, so it goes to -6000 behind the last. The next swap comes at 4000.
  // `speed` is the distance per Update call, and only movement towards larger x recycles tiles.
  if (x >= 2000 - childs.front()->LocalPosition().x && childs.back()) {
    // A copy of the handle, because erasing the front element would invalidate a reference to it.
    const engine::Handle<engine::Transform> first = childs.front();
    const Vector3 last = childs.back()->LocalPosition();
    const Vector3 own = first->LocalPosition();
    first->SetLocalPosition({last.x - 2000, own.y, own.z});
    childs.erase(childs.begin());
    childs.push_back(first);
  }
  back.SetLocalPosition({x, at.y, at.z});
}

void MiniMapPanel::Reflect(engine::Class<MiniMapPanel>& type) {
  type.Field("map", &MiniMapPanel::map)
      .Field("hero", &MiniMapPanel::hero)
      .Method("MoveToPosition", &MiniMapPanel::MoveToPosition);
}

// Reads the number between the first "(" and the last character, which is taken to be the closing
// bracket: "point (12)" gives 12. The size check keeps the unsigned subtraction from wrapping.
// Names without a readable number give 0.
int MiniMapPanel::PointNumber(const std::string& name) {
  const size_t open = name.find('(');
  if (open == std::string::npos || name.size() < open + 2) return 0;
  return engine::ParseInt(std::string_view(name).substr(open + 1, name.size() - open - 2)).value_or(0);
}

void MiniMapPanel::Awake() {
  if (!map) return;
  const engine::Transform& points = map->GetTransform();
  for (int i = 0; i < points.ChildCount(); ++i) {
    engine::Transform& point = points.GetChild(i);
    // Children with equal numbers overwrite each other and the last one stays; all unnumbered ones
    // share 0.
    items_[PointNumber(point.GetSceneObject().name)] = point;
  }
}

void MiniMapPanel::MoveToPosition(int number) {
  const auto found = items_.find(number);
  if (found == items_.end() || !found->second || !hero || !map) return;
  // Adding the two local positions gives a place in the space of the map's parent, which suits a
  // marker beside the map as long as the map is neither rotated nor scaled.
  const Vector3 target = map->GetTransform().LocalPosition() + found->second->LocalPosition();
  const engine::Handle<engine::Transform> marker = hero;
  TweenBindGameObject::MoveTo(hero->GetSceneObject(), target, 0.3f, false, true, TweenEaseType::EaseInExpo,
                              [marker, target] {
                                // Puts the marker exactly on the target, whatever the last tween
                                // step left.
                                if (marker) marker->SetLocalPosition(target);
                              });
}

void MaskSlider::Reflect(engine::Class<MaskSlider>& type) {
  type.Field("front", &MaskSlider::front)
      .Field("follow", &MaskSlider::follow)
      .Field("span_x", &MaskSlider::span_x)
      .Field("span_y", &MaskSlider::span_y)
      .Field("moveTime", &MaskSlider::moveTime)
      .Property("FixValue", &MaskSlider::FixValue, &MaskSlider::SetFixValue)
      .Property("Value", &MaskSlider::Value, &MaskSlider::SetValue)
      .Method("SetValueImage", &MaskSlider::SetValueImage);
}

void MaskSlider::Awake() {
  cur = 0;
  max = span_x + span_y;
}

// Splits a value from 0 to 1 over a vertical and then a horizontal stretch. With span_x 300 and
// span_y 100, max is 400 and k is 0.25: a value of 0.1 gives y -40 and x 0, while 0.5 gives y -100
// and x -100. With no span, k is 0 and the division is avoided.
void MaskSlider::Target(float value) {
  const float k = max > 0 ? span_y / max : 0;
  target_y = -(max * std::min(value, k));
  target_x = -(max * std::max(value - k, 0.0f));
}

// Places the front image at once, without a slide, and does not move the follower.
void MaskSlider::SetFixValue(float value) {
  cur = _fixValue;
  _fixValue = value;
  Target(value);
  if (!front) return;
  engine::Transform& transform = front->GetTransform();
  transform.SetLocalPosition({target_x, target_y, transform.LocalPosition().z});
}

// Slides from wherever the images are now, so a new value in the middle of a slide causes no jump.
void MaskSlider::SetValue(float value) {
  cur = _value;
  _value = value;
  Target(value);
  if (front) frontStart_ = front->GetTransform().LocalPosition();
  if (follow) followStart_ = follow->GetTransform().LocalPosition();
  time = moveTime;
  followTime = 1.5f * moveTime;
}

void MaskSlider::Update() {
  const float dt = engine::Time::DeltaTime();
  const auto place = [&](const engine::Handle<engine::Image>& image, Vector3 start, float left) {
    if (!image || moveTime <= 0) return;
    // The follower starts with 1.5 times moveTime left, so t is negative and clamps to 0 at first.
    // With moveTime 0.4 it waits 0.2 s and then slides for 0.4 s. An overshot timer clamps to 1,
    // which lands exactly on the target.
    const float t = engine::Clamp01((moveTime - left) / moveTime);
    engine::Transform& transform = image->GetTransform();
    transform.SetLocalPosition(
        {engine::Lerp(start.x, target_x, t), engine::Lerp(start.y, target_y, t), transform.LocalPosition().z});
  };
  if (time > 0) {
    time -= dt;
    place(front, frontStart_, time);
  }
  if (followTime > 0) {
    followTime -= dt;
    place(follow, followStart_, followTime);
  }
}

void FollowUI::Reflect(engine::Class<FollowUI>& type) {
  type.Field("m_target_tran", &FollowUI::m_target_tran)
      .Field("m_move_speed", &FollowUI::m_move_speed)
      .Method("SetTarget", &FollowUI::SetTarget)
      .Method("Update", &FollowUI::Update)
      .Method("Refresh", &FollowUI::Refresh);
}

void FollowUI::Update() {
  // A target that stands still starts no new tween.
  if (m_target_tran && m_target_tran->Position() != m_last_position) Refresh();
}

void FollowUI::Refresh() {
  if (!m_target_tran) return;
  engine::Transform& own = GetSceneObject().GetTransform();
  const Vector3 world = m_target_tran->Position();
  // The tween works in local space, so the target's world position is converted into the parent's
  // space first.
  const Vector3 goal = own.Parent() ? own.Parent()->InverseTransformPoint(world) : world;
  const Vector3 now = own.LocalPosition();
  const float distance = engine::Distance(Vector2{now.x, now.y}, Vector2{goal.x, goal.y});
  // Ends the earlier tween so that two do not pull on the same object.
  if (move_) move_->Kill();
  // The time follows from the distance in x and y, which keeps the speed constant: 300 units at
  // speed 600 take 0.5 s. A speed of 0 or less gives a duration of 0.
  move_ = engine::Tween::LocalMove(own, goal, m_move_speed > 0 ? distance / m_move_speed : 0);
  m_last_position = world;
}

void SliderListen::Reflect(engine::Class<SliderListen>& type) {
  type.Field("m_slider", &SliderListen::m_slider).Field("max_width", &SliderListen::max_width);
}

void SliderListen::Awake() {
  if (!m_slider) return;
  if (const engine::Handle<engine::RectTransform> rect = m_slider->GetComponent<engine::RectTransform>())
    max_width = rect->SizeDelta().x;
  m_slider->onValueChanged.Add({this, &SliderListen::OnValue});
}

void SliderListen::OnValue(float value) {
  // NaN or infinity would otherwise end up in the transform's position.
  if (!std::isfinite(value)) return;
  engine::Transform& transform = GetSceneObject().GetTransform();
  const Vector3 at = transform.Position();
  transform.SetPosition({max_width * value, at.y, at.z});
}

// Must be set before CreateUI is called, which otherwise logs a warning and returns nothing.
JuBaoShan3DUI::ItemSource JuBaoShan3DUI::getUIItem;

void JuBaoShan3DUI::Reflect(engine::Class<JuBaoShan3DUI>& type) {
  type.Field("moveTarget", &JuBaoShan3DUI::moveTarget)
      .Field("m3DCamera", &JuBaoShan3DUI::m3DCamera)
      .Field("mUICamera", &JuBaoShan3DUI::mUICamera)
      .Field("root", &JuBaoShan3DUI::root)
      .Method("CreateUI", &JuBaoShan3DUI::CreateUI)
      .Method("worldToUI", &JuBaoShan3DUI::worldToUI);
}

engine::Handle<engine::SceneObject> JuBaoShan3DUI::CreateUI(const std::string& name) {
  if (!getUIItem) {
    engine::Log::Warning("JuBaoShan3DUI.CreateUI: no source of UI items for \"{}\"", name);
    return nullptr;
  }
  const engine::Handle<engine::SceneObject> item = getUIItem("Battle/" + name, root, "ui_prefabs");
  // Remembered so that Update moves the item and OnDestroy removes it.
  if (item) uiObjs.push_back(item);
  return item;
}

// Goes through screen space: the 3D camera projects the point, and the UI camera turns the result
// back into a world position on its side. Without both cameras the point comes back unchanged.
Vector3 JuBaoShan3DUI::worldToUI(Vector3 point) const {
  if (!m3DCamera || !mUICamera) return point;
  return mUICamera->ScreenToWorldPoint(m3DCamera->WorldToScreenPoint(point));
}

void JuBaoShan3DUI::Update() {
  if (uiObjs.empty()) return;
  // Computed once per frame, since all items share the one position.
  const Vector3 at = worldToUI(moveTarget ? moveTarget->Position() : GetSceneObject().GetTransform().Position());
  for (const auto& item : uiObjs) {
    if (item) item->GetTransform().SetPosition(at);
  }
}

// The items were created under `root`, which need not be below this object, so they are destroyed
// explicitly. Handles whose item is already gone are passed over.
void JuBaoShan3DUI::OnDestroy() {
  for (const auto& item : uiObjs) {
    if (item) engine::Destroy(item);
  }
  uiObjs.clear();
}

}  // namespace pz::framework
