/*
 * Keeps a pooled UI item placed over a 3D object by mapping world points through two cameras, and
 * drives its fade and its final flight. The per-frame update is the centre: it first advances a
 * running fade, then either follows the object or moves the item towards the target, depending on
 * one flag. Creation sets that flag and the delayed removal clears it. Arrival returns the item to
 * the pool and runs the stored action. A small second component cross-fades an animator between
 * states.
 */
#include "game/hud/Game3DUI.h"

#include "assets/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "framework/timer/TimeTools.h"
#include "game/battle/ResourceUtil.h"

namespace vesk {

using engine::Vector3;

namespace {

/// The flight starts this long after the item was let go.
constexpr float kFlightDelay = 2;
/// The item has arrived within this squared distance of its goal.
constexpr float kArrived = 0.1f;
// A rate, not a distance per second: each frame covers this times the frame time of what remains.
// At 0.05 s a frame that is a fifth, so 10 units shrink to 8 and then to 6.4. The flight slows
// towards its end, which is why arrival is tested by a distance and not by equality.
constexpr float kFlightSpeed = 4;
/// How long the effect animator cross-fades into a new state, in seconds of fixed time.
constexpr float kCrossFade = 0.01f;

}  // namespace

void Game3DUI::Reflect(engine::Class<Game3DUI>& type) {
  type.Field("moveTarget", &Game3DUI::moveTarget)
      .Field("m3DCamera", &Game3DUI::m3DCamera)
      .Field("mUICamera", &Game3DUI::mUICamera)
      .Field("root", &Game3DUI::root)
      .Property("uiObj", [](const Game3DUI& anchor) { return anchor.uiObj; })
      .Property("isFollowObj", [](const Game3DUI& anchor) { return anchor.isFollowObj; })
      .Method("CreateUI", &Game3DUI::CreateUI)
      .Method("ShowLerp", &Game3DUI::ShowLerp)
      .Method("ShowUI", &Game3DUI::ShowUI)
      .Method("HideUI", &Game3DUI::HideUI)
      .Method("worldToUI", &Game3DUI::worldToUI)
      .Method("DestoryUI", &Game3DUI::DestoryUI);
}

engine::Handle<engine::SceneObject> Game3DUI::CreateUI(const std::string& name) {
  uiObj = ResourceUtil::GetUIItem("Battle/" + name, root, "ui_prefabs");
  // The images are collected once here, so fades need no search each frame. Without an item the
  // list is emptied, so that no images of an earlier item remain in it.
  imgs = uiObj ? uiObj->GetComponentsInChildren<engine::Image>(false) : std::vector<engine::Handle<engine::Image>>{};
  // An earlier flight leaves this false; a new item has to start out following again.
  isFollowObj = true;
  return uiObj;
}

void Game3DUI::ShowLerp(float lerpTime) {
  // Both times become 0 for a negative or zero duration. Update then skips its fade step, so its
  // division by m_lerpTime never meets a zero.
  m_lerpTime = m_cur_lerpTime = lerpTime > 0 ? lerpTime : 0;
  ShowUI(lerpTime > 0 ? 0 : 1);
}

void Game3DUI::ShowUI(float lerpValue) {
  if (!uiObj) return;
  for (const auto& image : imgs) {
    // An image can be gone while its handle is still in the list.
    if (!image) continue;
    engine::Color colour = image->GetColor();
    colour.a = lerpValue;
    image->SetColor(colour);
  }
}

Vector3 Game3DUI::worldToUI(Vector3 point) const {
  if (!m3DCamera || !mUICamera) return point;
  return mUICamera->ScreenToWorldPoint(m3DCamera->WorldToScreenPoint(point));
}

void Game3DUI::DestoryUI(engine::Action<> destoryFinish) {
  if (!destoryFinish) {
    if (uiObj) pz::framework::PoolManager::Inst().ReturnItem(uiObj);
    uiObj = nullptr;
    return;
  }
  if (!uiObj) return;
  // The delayed call holds a handle instead of a bare pointer, because this component may be
  // destroyed during the wait; the call then does nothing. Until it fires, the item goes on
  // following its object.
  const engine::Handle<Game3DUI> self = *this;
  TimeTools::Inst().DelayTime(kFlightDelay, [self, destoryFinish] {
    if (self) self->StartFlight(destoryFinish);
  });
}

void Game3DUI::StartFlight(engine::Action<> destoryFinish) {
  isFollowObj = false;
  m_destoryFinish = std::move(destoryFinish);
  // Ends a fade still in progress. Otherwise Update would go on writing its own alpha over the
  // full one set below.
  m_cur_lerpTime = 0;
  // The item can have been given back during the delay.
  if (!uiObj) return;
  uiObj->GetTransform().SetPosition(worldToUI(GetSceneObject().GetTransform().Position()));
  ShowUI(1);
}

void Game3DUI::Arrive() {
  // The item is given back and forgotten before the action runs, so that an item the action makes is kept.
  pz::framework::PoolManager::Inst().ReturnItem(uiObj);
  uiObj = nullptr;
  // The member is emptied before the action runs, so the action runs once and may itself start
  // another removal without its new action being wiped afterwards.
  if (const engine::Action<> finish = std::exchange(m_destoryFinish, nullptr)) finish();
}

void Game3DUI::Update() {
  if (!uiObj) return;
  const float dt = engine::Time::DeltaTime();
  if (m_cur_lerpTime > 0) {
    m_cur_lerpTime = std::max(m_cur_lerpTime - dt, 0.0f);
    // With a fade of 0.5 s and a frame of 0.1 s, 0.4 s remain and the alpha is 1 - 0.4 / 0.5 =
    // 0.2. The clamp above makes the last step exactly 1.
    ShowUI(1 - m_cur_lerpTime / m_lerpTime);
  }
  engine::Transform& item = uiObj->GetTransform();
  if (isFollowObj) {
    item.SetPosition(worldToUI(GetSceneObject().GetTransform().Position()));
    return;
  }
  // Without a target there is nowhere to fly, so the item counts as arrived and the action still
  // runs.
  if (!moveTarget) {
    Arrive();
    return;
  }
  // Worked out anew each frame, so a target or camera that moves during the flight is still met.
  const Vector3 goal = worldToUI(moveTarget->Position());
  const Vector3 at = item.Position();
  if ((goal - at).SqrMagnitude() <= kArrived) {
    Arrive();
  } else {
    item.SetPosition(engine::Lerp(at, goal, dt * kFlightSpeed));
  }
}

void Game3DEffect::Reflect(engine::Class<Game3DEffect>& type) {
  type.Field("mAnim", &Game3DEffect::mAnim).Method("ChangeAnim", &Game3DEffect::ChangeAnim);
}

// Replaces whatever the reflected field held with the animator on this same object.
void Game3DEffect::Awake() { mAnim = GetComponent<engine::Animator>(); }

void Game3DEffect::ChangeAnim(const std::string& animName) {
  if (mAnim) mAnim->CrossFadeInFixedTime(animName, kCrossFade);
}

}  // namespace vesk
