/*
 * Drives the cameras of special scenes and what moves with them. In the first and largest class a
 * tap sends the followed unit's navigation agent off, `Update` picks the run or idle animation by
 * the agent's speed, and `LateUpdate` slides the camera along x after the unit; it also passes
 * animation events and found objects on to the scene's click helper. The other classes are
 * independent of it: they set a login camera's mask and animation, glide a camera to a target and
 * reset it, copy another camera, or set up a camera for a projector's texture.
 */
#include "game/world/SceneCameras.h"

#include "engine/anim/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/physics/NavMesh.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "framework/tween/TweenHelper.h"
#include "game/anim/PlayerLuaAnimator.h"
#include "game/motion/Movers.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "game/world/PointerListeners.h"

namespace vesk {

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The slots behind the two `Inst` accessors; a camera of the same kind that wakes later takes the
// slot over.
struct SceneCameraInstances {
  Handle<LoginCamera> login;
  Handle<PixelPerfectCameraCtrl> pixelPerfect;
};

SceneCameraInstances& Instances() { return engine::Singleton<SceneCameraInstances>(); }

// `Start` copies the camera's pair into `start_pos` and `start_rot`, overwriting what those fields
// held before; `WaitTime` reads the root's pair directly.
constexpr Vector3 kCameraStartPosition{2.04f, 10.3f, 5.35f};
constexpr Vector3 kCameraStartAngles{45, 90, 0};
constexpr Vector3 kRootPosition{9.8f, -3.6f, -7.1f};
constexpr Vector3 kRootAngles{0, 91.82f, 0};
constexpr float kSwitchSeconds = 1;

void SetActive(const Handle<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void WuXingZhenCamera::Reflect(engine::Class<WuXingZhenCamera>& type) {
  using W = WuXingZhenCamera;
  type.Field("follow", &W::follow)
      .Field("flyTarget", &W::flyTarget)
      .Field("sceneRoot", &W::sceneRoot)
      .Field("Camera_3D", &W::Camera_3D)
      .Field("Camera_UI", &W::Camera_UI)
      .Field("m_effect", &W::m_effect)
      .Field("smokeEffect", &W::smokeEffect)
      .Field("rect", &W::rect)
      .Field("mClickHelper", &W::mClickHelper)
      .Field("enterTrigger", &W::enterTrigger)
      .Field("itemList", &W::itemList)
      .Field("shitou_Anim", &W::shitou_Anim)
      .Property("canMove", [](const W& camera) { return camera.canMove; })
      .Property("moveTarget", [](const W& camera) { return camera.moveTarget; })
      .Method("SetFollow", &W::SetFollow)
      .Method("GetPhy2DPoint", &W::GetPhy2DPoint)
      .Method("AutoFindPoint", &W::AutoFindPoint)
      .Method("LockMove", &W::LockMove)
      .Method("ShowTrigger", &W::ShowTrigger)
      .Method("ResetAllSceneObj", &W::ResetAllSceneObj)
      .Method("PlayOpenSceneAnim", &W::PlayOpenSceneAnim)
      .Method("GetGameObject", &W::GetGameObject)
      .Method("SmokeAnim", &W::SmokeAnim)
      .Method("UpdateSmoke", &W::UpdateSmoke);
}

void WuXingZhenCamera::Awake() {
  if (const Handle<SceneObject> trigger = SceneObject::Find("Trigger")) {
    m_listener = GameObjectMouseEventListener::Get(*trigger);
    GameObjectMouseEventListener::Handler& click = m_listener->onClick;
    GameObjectMouseEventListener::Handler tap{this, &WuXingZhenCamera::OnTap};
    if (click) {
      // A handler that is already on the object is kept and runs first. It is captured by value,
      // since `click` itself is overwritten by this very assignment.
      click = [first = click, tap](engine::PointerEventData& eventData) {
        if (first) first(eventData);
        if (tap) tap(eventData);
      };
    } else {
      click = tap;
    }
  } else {
    engine::Log::Info("  点击相应组件 Trigger 没有找到  ~~~~");
  }
  if (const Handle<SceneObject> scene = SceneObject::Find("Scene")) {
    mClickHelper = scene->GetComponent<Scene3DObjectClickHelper>();
    // The link goes both ways: the helper gets this camera, and this camera sends its reports
    // through the helper.
    if (mClickHelper) mClickHelper->mCamera = *this;
  }
  mEventMgr = GetComponentInChildren<AnimEventMgr>(true);
  if (mEventMgr) {
    // The events go through this camera, which looks for the helper only when one arrives, so a
    // scene without a helper merely drops them.
    mEventMgr->animOver = {this, &WuXingZhenCamera::AnimOver};
    mEventMgr->screenBlack = {this, &WuXingZhenCamera::ScreenBlack};
  }
  ShowTrigger(false);
}

void WuXingZhenCamera::AnimOver() {
  if (mClickHelper) mClickHelper->AnimOver();
}
void WuXingZhenCamera::ScreenBlack() {
  if (mClickHelper) mClickHelper->ScreenBlack();
}

void WuXingZhenCamera::OnTap(engine::PointerEventData& eventData) {
  if (!canMove) return;
  // The point is kept even when there is no agent to send, so it can still be read through the
  // `moveTarget` property.
  moveTarget = eventData.pointerPressRaycast.worldPosition;
  if (follow && m_agent && m_agent->IsActiveAndEnabled()) m_agent->SetDestination(moveTarget);
}

void WuXingZhenCamera::GetPhy2DPoint(Handle<engine::PointerEventData> eventData) {
  if (eventData) OnTap(*eventData);
}

// Moves nothing itself: it reports the object under "StopMove" through the helper, and only while
// a unit is followed and movement is allowed.
void WuXingZhenCamera::AutoFindPoint(Handle<SceneObject> object) {
  if (!follow || !object || !canMove) return;
  if (mClickHelper) mClickHelper->StopMove(object, object->name);
}

void WuXingZhenCamera::SetFollow(Handle<engine::Transform> target) {
  follow = target;
  // Without a target the camera stops sliding, but the last agent and figure stay, so `Update`
  // goes on switching that figure between run and idle.
  if (!target) return;
  m_agent = target->GetComponent<engine::NavMeshAgent>();
  m_player = target->GetComponent<PlayerLuaViewHelper>();
}

void WuXingZhenCamera::ShowTrigger(bool flag) { SetActive(enterTrigger, flag); }

void WuXingZhenCamera::ResetAllSceneObj() {
  ShowTrigger(false);
  // `AnimEventMgr::AnimOver` switches its object off at the end of the animation; this switches it
  // on again.
  if (mEventMgr) mEventMgr->GetSceneObject().SetActive(true);
}

void WuXingZhenCamera::PlayOpenSceneAnim(const std::string& state, float seconds) {
  if (shitou_Anim) shitou_Anim->CrossFadeInFixedTime(state, seconds);
}

Handle<SceneObject> WuXingZhenCamera::GetGameObject(int index) const { return engine::At(itemList, index); }

void WuXingZhenCamera::SmokeAnim(float seconds, engine::Action<> completion) {
  if (!smokeEffect) return;
  // Returning here also keeps `smoke_move_time` above 0, which `UpdateSmoke` relies on when it
  // divides by it.
  if (seconds <= 0) {
    smokeEffect->GetTransform().SetLocalScale(target_scale);
    return;
  }
  moveFinish = std::move(completion);
  smoke_move_time = cur_smoke_move_time = seconds;
  // The smoke starts at three times its final size, and `UpdateSmoke` shrinks it from there.
  start_scale = target_scale * 3.0f;
  smokeEffect->GetTransform().SetLocalScale(start_scale);
}

// Takes a step of one frame's time per call, so calling it besides `Update` makes the smoke shrink
// faster.
void WuXingZhenCamera::UpdateSmoke() {
  if (!smokeEffect || cur_smoke_move_time <= 0) return;
  cur_smoke_move_time -= engine::Time::DeltaTime();
  const float left = cur_smoke_move_time > 0 ? cur_smoke_move_time : 0;
  // With 2 seconds in all and 0.5 gone, `left` is 1.5 and the weight 1 - 1.5 / 2 = 0.25, which
  // gives 2.5 times the final size.
  smokeEffect->GetTransform().SetLocalScale(engine::Lerp(start_scale, target_scale, 1 - left / smoke_move_time));
  if (cur_smoke_move_time > 0) return;
  // The member is emptied before the call, so the completion runs once and may itself start new
  // smoke whose completion is not lost.
  if (const engine::Action<> finish = std::exchange(moveFinish, nullptr)) finish();
}

void WuXingZhenCamera::Update() {
  if (m_agent) {
    const bool moving = m_agent->GetVelocity().SqrMagnitude() > 0;
    PlayerLuaAnimator* animator = m_player ? m_player->m_animator.Get() : nullptr;
    // A fade is started only when the state changes; asking for it in each frame would keep
    // restarting the animation. `isRuning` follows the agent even when there is no animator.
    if (moving && !isRuning) {
      if (animator) animator->CrossFadeInFixedTime("run", 0);
      isRuning = true;
    } else if (!moving && isRuning) {
      if (animator) animator->CrossFadeInFixedTime("idle", 0);
      isRuning = false;
    }
  }
  UpdateSmoke();
}

void WuXingZhenCamera::LateUpdate() {
  if (!follow) return;
  engine::Transform& rig = GetTransform();
  Vector3 at = rig.Position();
  const float fx = follow->Position().x;
  // `rect.x` and `rect.y` serve as the lower and upper limit of the camera's x, not as a corner.
  // With limits of -5 and 8, a unit at 10 leaves the camera at 8; its y and z stay as they are.
  at.x = fx <= rect.x ? rect.x : fx >= rect.y ? rect.y : fx;
  rig.SetPosition(at);
}

void LoginCamera::Reflect(engine::Class<LoginCamera>& type) {
  type.StaticProperty("Inst", &LoginCamera::Inst, &LoginCamera::SetInst)
      .Field("m_camera", &LoginCamera::m_camera)
      .Field("m_animtor", &LoginCamera::m_animtor)
      .Method("SetLayer", &LoginCamera::SetLayer)
      .Method("ChangeAnim", &LoginCamera::ChangeAnim);
}

Handle<LoginCamera> LoginCamera::Inst() { return Instances().login; }
void LoginCamera::SetInst(Handle<LoginCamera> camera) { Instances().login = camera; }

void LoginCamera::Awake() {
  SetInst(*this);
  SetLayer("Nothing");
}

void LoginCamera::SetLayer(const std::string& layer) {
  // The mask is replaced, not added to, so each call selects just the one layer named.
  if (m_camera) m_camera->cullingMask = engine::Layers::GetMask({layer});
}

void LoginCamera::ChangeAnim(const std::string& state, float seconds) {
  if (m_animtor) m_animtor->CrossFadeInFixedTime(state, seconds);
}

void CameraMove::Reflect(engine::Class<CameraMove>& type) {
  using C = CameraMove;
  type.Field("target", &C::target)
      .Field("moveTime", &C::moveTime)
      .Field("curTime", &C::curTime)
      .Field("startMove", &C::startMove)
      .Field("ui", &C::ui)
      .Field("ui_shangzhen", &C::ui_shangzhen)
      .Field("ui_qieping", &C::ui_qieping)
      .Field("root", &C::root)
      .Field("land", &C::land)
      .Field("start_pos", &C::start_pos)
      .Field("start_rot", &C::start_rot)
      .Method("StartMove", &C::StartMove)
      .Method("QiePing", &C::QiePing)
      .Method("WaitTime", &C::WaitTime);
}

void CameraMove::Start() {
  start_pos = kCameraStartPosition;
  start_rot = kCameraStartAngles;
}

void CameraMove::Update() {
  // The framework's tweens take a step here too, besides the Lua host's.
  pz::framework::TweenHelper::Inst().Update();
  if (!startMove) return;
  curTime += engine::Time::DeltaTime();
  // After arrival `startMove` stays set and the time stays at its end, so the camera sticks to the
  // target, even a moving one, until `WaitTime`.
  if (curTime > moveTime) curTime = moveTime;
  const float t = moveTime > 0 ? curTime / moveTime : 1.0f;
  engine::Transform& camera = GetTransform();
  if (!target) return;
  // Each step starts from where the camera is now, not from where the move began, so the motion is
  // not linear. With a `moveTime` of 1 and frames of 0.25, `t` is 0.25 and then 0.5, which leaves
  // 0.75 * 0.5 = 0.375 of the way after two frames.
  camera.SetPosition(engine::Lerp(camera.Position(), target->Position(), t));
  camera.SetEulerAngles(engine::Lerp(camera.EulerAngles(), target->EulerAngles(), t));
  camera.SetLocalScale(engine::Lerp(camera.LocalScale(), target->LocalScale(), t));
}

void CameraMove::StartMove() {
  startMove = true;
  SetActive(ui, false);
  SetActive(ui_shangzhen, true);
}

void CameraMove::QiePing() {
  SetActive(ui_qieping, true);
  // The reset follows `kSwitchSeconds` later; until then a move under way goes on.
  StartRoutine(WaitThenReset());
}

engine::Routine CameraMove::WaitThenReset() {
  co_await engine::Seconds(kSwitchSeconds);
  WaitTime();
}

// Does not wait itself: it resets at once, and the delay lies in the routine that calls it. `ui`,
// which `StartMove` hid, stays hidden.
void CameraMove::WaitTime() {
  startMove = false;
  if (land) land->setSpeed();
  // `StartMove` does not reset the time, so without this the next move would start with `t` at its
  // old value, and at 1 would jump straight to the target.
  curTime = 0;
  SetActive(ui_qieping, false);
  SetActive(ui_shangzhen, false);
  GetTransform().SetPosition(start_pos);
  GetTransform().SetEulerAngles(start_rot);
  if (root) {
    root->GetTransform().SetPosition(kRootPosition);
    root->GetTransform().SetEulerAngles(kRootAngles);
  }
}

void CameraAutoCopy::Reflect(engine::Class<CameraAutoCopy>& type) {
  type.Field("target", &CameraAutoCopy::target).Field("mCamera", &CameraAutoCopy::mCamera);
}

void CameraAutoCopy::Start() { mCamera = GetComponent<engine::Camera>(); }

void CameraAutoCopy::Update() {
  if (!target || !mCamera) return;
  engine::Transform& own = mCamera->GetTransform();
  const engine::Transform& copied = target->GetTransform();
  own.SetPosition(copied.Position());
  own.SetRotation(copied.Rotation());
  own.SetLocalScale(copied.LocalScale());
  // Of the camera's own settings only the field of view is copied; its mask and target texture,
  // for example, stay its own.
  mCamera->fieldOfView = target->fieldOfView;
}

void ProjectorCamera::Reflect(engine::Class<ProjectorCamera>& type) {
  type.Field("shadowCasterLayer", &ProjectorCamera::shadowCasterLayer)
      .Field("_renderTex", &ProjectorCamera::_renderTex);
}

void ProjectorCamera::Awake() {
  const Handle<engine::Projector> projector = GetComponent<engine::Projector>();
  auto& camera = GetSceneObject().GetOrAddComponent<engine::Camera>();
  // The value goes in unchanged, so it has to be a mask of layers, not the index of one.
  camera.cullingMask = shadowCasterLayer;
  camera.orthographic = true;
  // Both sit on the same object, so an equal size makes the texture cover the area the projector
  // casts over. It is read once, on waking; later changes to the projector do not reach the
  // camera.
  if (projector) camera.orthographicSize = projector->orthographicSize;
  camera.clearFlags = engine::ClearFlags::SolidColor;
  // Where no caster is drawn, the texture keeps this white with an alpha of 0.
  camera.backgroundColor = {1, 1, 1, 0};
  camera.targetTexture = _renderTex;
}

void PixelPerfectCameraCtrl::Reflect(engine::Class<PixelPerfectCameraCtrl>& type) {
  using P = PixelPerfectCameraCtrl;
  type.StaticProperty("Inst", &P::Inst)
      .Field("Camera", &P::Camera)
      .Field("Zoom", &P::Zoom)
      .Field("PixelToUnits", &P::PixelToUnits)
      .Field("PixelPerfectEnabled", &P::PixelPerfectEnabled)
      .Field("BoundingBox", &P::BoundingBox)
      .Field("KeepInsideBoundingBox", &P::KeepInsideBoundingBox)
      .Field("m_vCamRealPos", &P::m_vCamRealPos);
}

Handle<PixelPerfectCameraCtrl> PixelPerfectCameraCtrl::Inst() { return Instances().pixelPerfect; }

void PixelPerfectCameraCtrl::Awake() {
  Instances().pixelPerfect = *this;
  // Replaces whatever the field held with the camera on this same object.
  Camera = GetComponent<engine::Camera>();
}

void CameraPositionSet::Reflect(engine::Class<CameraPositionSet>&) {}

}  // namespace vesk
