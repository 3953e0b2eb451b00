/*
 * Drives the battle camera rig, its shake and its fit to the screen. OnUpdate handles dragging;
 * OnLateUpdate then follows the target or walks the path points, and after that come the opening
 * slide, the sampled clip and the focus move. These write the same transform, so a later one
 * overrides an earlier one and their order matters. Field of view is worked out from baseFov,
 * which Init reads from the 3D camera. The shake moves its own object by offsets, and one shared
 * record names the current rig and shake.
 */
#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "framework/timer/TimeManager.h"
#include "framework/tween/TweenEaseAlgorithm.h"
#include "framework/tween/TweenTool.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/scenefx/EffectComponents.h"

namespace vesk {

using engine::Vector3;

namespace {

// 180 divided by pi, for the angle that atan returns in radians; the next constant is its inverse.
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
// 16 divided by 9, the shape whose visible width CameraView preserves on narrower screens.
constexpr float kWideAspect = 1.7777778f;
/// The focus narrows the view to this many degrees.
constexpr float kFocusFov = 10;
/// The depth at which a pointer meets the 3D camera's world.
constexpr float kPointerDepth = -11.8f;
/// A press held longer than this with a follow target drops the target.
constexpr float kTargetHoldSeconds = 0.2f;
/// The opening slide jumps to its goal once it is this close.
constexpr float kOpenSnap = 0.2f;
// The share of the remaining distance covered per second: a frame of 0.02 s closes 0.16 of the
// gap.
constexpr float kOpenSpeed = 8;
/// The screen height that the shift of CameraAutoScreen counts from, and pixels per unit of shift.
constexpr float kDesignHeight = 1080;
// One divided by 280, so 280 pixels of height make one unit.
constexpr float kShiftPerPixel = 0.0035714286f;

// Handles to the rig and the shake that the static calls act on. The last component to register
// itself is the current one.
struct Rigs {
  engine::Handle<CameraController> rig;
  engine::Handle<CameraShake> shake;
};

Rigs& Current() { return engine::Singleton<Rigs>(); }

}  // namespace

void CameraMovePoint::Reflect(engine::Class<CameraMovePoint>& type) {
  type.Field("index", &CameraMovePoint::index)
      .Field("pos", &CameraMovePoint::pos)
      .Field("time", &CameraMovePoint::time)
      .Field("waitTime", &CameraMovePoint::waitTime)
      .Field("curTime", &CameraMovePoint::curTime)
      .Field("arrive", &CameraMovePoint::arrive)
      .Field("start_pos", &CameraMovePoint::start_pos)
      .Field("start_foward", &CameraMovePoint::start_foward);
}

void CameraController::Reflect(engine::Class<CameraController>& type) {
  using C = CameraController;
  type.StaticProperty("Inst", &C::Inst, &C::SetInst)
      .Field("Camera_3D", &C::Camera_3D)
      .Field("Camera_UI", &C::Camera_UI)
      .Field("Camera_Role", &C::Camera_Role)
      .Field("left_top_area", &C::left_top_area)
      .Field("right_bottom_area", &C::right_bottom_area)
      .Field("focusCamera", &C::focusCamera)
      .Field("CanDrag", &C::CanDrag)
      .Field("x_drag", &C::x_drag)
      .Field("z_drag", &C::z_drag)
      .Field("blackScreen", &C::blackScreen)
      .Field("Target", &C::Target)
      .Field("OpenTarget", &C::OpenTarget)
      .Field("LookTargetDis", &C::LookTargetDis)
      .Field("usePoints", &C::usePoints)
      .Field("only_use_x", &C::only_use_x)
      .Field("only_use_y", &C::only_use_y)
      .Field("only_use_z", &C::only_use_z)
      .Field("useRotation", &C::useRotation)
      .Field("useRotationY", &C::useRotationY)
      .Field("testCameraShowAwake", &C::testCameraShowAwake)
      .Field("points", &C::points)
      .Field("m_Anim", &C::m_Anim)
      .Field("camera_move", &C::camera_move)
      .Field("hpContent", &C::hpContent)
      .Field("sceneCenter", &C::sceneCenter)
      .Field("FocusTarget", &C::FocusTarget)
      .Field("maze_effect", &C::maze_effect)
      .Field("fly_target", &C::fly_target)
      .Field("m_shake", &C::m_shake)
      .Field("mouseDown", &C::mouseDown)
      .Field("syncTime", &C::syncTime)
      .Property("CameraRole", &C::CameraRole)
      .Property("baseFov", [](const C& rig) { return rig.baseFov; })
      .Method("MoveHeight", &C::MoveHeight)
      .Method("RotaToHeight", &C::RotaToHeight)
      .Method("SetCameraPosition", &C::SetCameraPosition)
      .Method("SetTargetAreaPosition", &C::SetTargetAreaPosition)
      .Method("ShowMazeEffect", &C::ShowMazeEffect)
      .Method("SetOffset", &C::SetOffset)
      .Method("Clear", &C::Clear)
      .Method("SetCameraStartPos", &C::SetCameraStartPos)
      .Method("Focus", &C::Focus)
      .Method("PlayAnim", &C::PlayAnim)
      .Static("CameraView", &C::CameraView)
      .Method("BloomIn", &C::BloomIn)
      .Method("ResetStart", &C::ResetStart)
      .Method("ResetScreen", &C::ResetScreen)
      .Method("isInView", &C::isInView)
      .Method("worldToUI", &C::worldToUI)
      .Method("CameraShow", &C::CameraShow)
      .Method("BlackScreen", &C::BlackScreen)
      .Method("SetAngleXAndFieldOfView", &C::SetAngleXAndFieldOfView)
      .Method("Gray", &C::Gray)
      .Method("ResetOpenMove", &C::ResetOpenMove)
      .Method("StartOpenMove", &C::StartOpenMove)
      .Method("WaitForMoment", &C::WaitForMoment)
      .Method("ScreenToCamera3D", &C::ScreenToCamera3D)
      .Method("Awake", &C::Init)
      .Method("Update", &C::OnUpdate)
      .Method("LateUpdate", &C::OnLateUpdate);
}

engine::Handle<CameraController> CameraController::Inst() { return Current().rig; }
void CameraController::SetInst(engine::Handle<CameraController> rig) { Current().rig = rig; }

// Falls back to the 3D camera, so a rig without a separate role camera still serves worldToUI and
// CameraShow.
engine::Handle<engine::Camera> CameraController::CameraRole() const { return Camera_Role ? Camera_Role : Camera_3D; }

// Reflection registers Init under the name "Awake" as well, so a call by that name does the same
// work.
void CameraController::Awake() { Init(); }

// A rig that is enabled again takes the shared place back from whichever rig held it.
void CameraController::OnEnable() { SetInst(*this); }

void CameraController::Init() {
  SetInst(*this);
  engine::Transform& rig = GetSceneObject().GetTransform();
  wakePosition_ = rig.Position();
  wakeAngles_ = rig.EulerAngles();
  mScreen = GetComponentInChildren<CameraAutoScreen>(true);
  m_shake = GetComponentInChildren<CameraShake>(true);
  const engine::Vector2Int screen = engine::Screen::Size();
  ScreenSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
  if (Camera_3D) {
    // Read before the next line widens the view. Later views start from this value, so one
    // widening is not built on another.
    baseFov = Camera_3D->fieldOfView;
    Camera_3D->fieldOfView = CameraView(Camera_3D->Aspect(), baseFov);
  }
  m_anim = GetComponent<engine::Animator>();
  camera_move = false;
  // Rebuilt from nothing so that a second Init does not list clips twice. Without an animator the
  // list stays empty and PlayAnim does nothing.
  clips.clear();
  if (m_anim) {
    for (const auto& clip : m_anim->AnimationClips()) {
      if (clip) clips.emplace_back(clip->name, clip);
    }
  }
  if (const engine::Handle<engine::Transform> focus = rig.Find("FocusCamera")) {
    focusCamera = focus->GetSceneObject().GetComponent<engine::Camera>();
  }
  // Recorded before any follow, drag or focus has moved the rig, since the way back from a focus
  // ends here.
  SetCameraStartPos();
  if (testCameraShowAwake) CameraShow(false);
}

// Widens the vertical angle on screens narrower than 16:9 so that the same width stays visible. At
// 60 degrees and an aspect of 4:3, the half-angle tangent 0.577 grows by 1.333 to 0.770, which
// gives about 75.2 degrees. At an aspect of 2 the result would be about 54.3, so the given 60 is
// kept.
float CameraController::CameraView(float aspect, float fov) {
  // Written as a negation so that an aspect that is not a number is caught along with zero and
  // negative ones.
  if (!(aspect > 0)) return fov;
  const float h = std::tan(fov * 0.5f * kRadiansPerDegree);
  const float needed = 2 * std::atan(h * kWideAspect / aspect) * kDegreesPerRadian;
  return std::max(needed, fov);
}

void CameraController::MoveHeight(float height, float time, engine::Action<> completion) {
  pz::framework::TweenBindGameObject::MoveTo(GetSceneObject(), {0, height, 0}, time, false, true,
                                             pz::framework::TweenEaseType::Linear, std::move(completion));
}

void CameraController::RotaToHeight(float x, float time, engine::Action<> completion) {
  pz::framework::TweenBindGameObject::RotaTo(GetSceneObject(), {x, 0, 0}, time, false, true, 0,
                                             pz::framework::TweenEaseType::Linear, std::move(completion));
}

// The limits apply after the move, so a position outside the area ends at its edge.
void CameraController::SetCameraPosition(Vector3 position) {
  GetSceneObject().GetTransform().SetPosition(position);
  SetTargetAreaPosition();
}

// left_top_area must hold the lower x and z and right_bottom_area the higher ones. std::clamp is
// undefined when its low bound exceeds its high bound, so both callers ask here first. Without a
// valid area the follow runs unlimited and dragging does nothing.
bool CameraController::HasArea() const {
  if (!left_top_area || !right_bottom_area) return false;
  const Vector3 low = left_top_area->Position();
  const Vector3 high = right_bottom_area->Position();
  return low.x < high.x && low.z < high.z;
}

void CameraController::SetTargetAreaPosition() {
  if (!HasArea()) return;
  const Vector3 low = left_top_area->Position();
  const Vector3 high = right_bottom_area->Position();
  engine::Transform& rig = GetSceneObject().GetTransform();
  const Vector3 at = rig.Position();
  // Height is left alone. With x limits of -10 and 10, a rig at 13 is put back to 10.
  rig.SetPosition({std::clamp(at.x, low.x, high.x), at.y, std::clamp(at.z, low.z, high.z)});
}

void CameraController::SetAreaPosition() {
  if (!HasArea()) return;
  const Vector3 low = left_top_area->Position();
  const Vector3 high = right_bottom_area->Position();
  // The pointer's movement in the world since the last sample; x_drag and z_drag set its strength
  // and direction on each axis.
  const Vector3 d = ScreenToCamera3D() - mouseDownScreenPos;
  engine::Transform& rig = GetSceneObject().GetTransform();
  const Vector3 at = rig.LocalPosition();
  rig.SetLocalPosition(
      {std::clamp(at.x + d.x * x_drag, low.x, high.x), at.y, std::clamp(at.z + d.z * z_drag, low.z, high.z)});
}

void CameraController::ShowMazeEffect() {
  if (maze_effect) maze_effect->SetActive(true);
}

// Stops the sampling without restoring the pose, so the rig stays as the clip last placed it.
void CameraController::Clear() {
  running = false;
  curTime = 0;
}

void CameraController::SetCameraStartPos() {
  const Vector3 at = GetSceneObject().GetTransform().Position();
  // x is stored as zero, not as the rig's own, so the return from a focus also brings the rig back
  // to x = 0.
  Camera_StartPos = {0, at.y, at.z};
}

// Refills both timers, so a call during a focus starts the inward move again from where the rig
// is. An empty target ends the focus on the spot, with no move back.
void CameraController::Focus(engine::Handle<engine::Transform> target) {
  moveFocusTime = moveFocusStartTime;
  moveBackTime = moveBackStartTime;
  FocusTarget = target;
  if (target) FocusTargetPos = target->Position();
}

void CameraController::PlayAnim(const std::string& name) {
  if (!m_anim) return;
  const auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& entry) { return entry.first == name; });
  // An unknown name leaves the clip that is playing untouched.
  if (found == clips.end() || !found->second) return;
  curClip = found->second;
  running = true;
  curTime = 0;
  // Applies the first pose at once instead of waiting for the next late update.
  curClip->SampleAnimation(GetSceneObject(), 0);
}

void CameraController::BloomIn() {
  if (m_Anim) m_Anim->GetSceneObject().SetActive(true);
}

// Starts the follow or the walk along the points. With points in use, it first resets their
// progress and puts the rig on the first one, so the path can be played again.
void CameraController::ResetStart() {
  SetInst(*this);
  if (usePoints && !points.empty()) {
    for (size_t i = 0; i < points.size(); ++i) {
      if (!points[i]) continue;
      // IsArrive finds the next point from this index, so it has to match the place in the list.
      points[i]->index = static_cast<int>(i);
      points[i]->curTime = 0;
      points[i]->arrive = false;
    }
    curPoint = PointFrom(0);
    if (curPoint && curPoint->pos) {
      engine::Transform& rig = GetSceneObject().GetTransform();
      rig.SetPosition(curPoint->pos->Position());
      rig.SetRotation(curPoint->pos->Rotation());
      // The rig already stands there, so the next IsArrive goes straight on to the following
      // point.
      curPoint->arrive = true;
    }
  }
  // Until this is set, OnLateUpdate neither follows the target nor walks the points.
  camera_move = true;
}

void CameraController::ResetScreen() {
  if (mScreen) mScreen->ResetScreen();
}

bool CameraController::isInView(Vector3 position) const {
  if (!Camera_3D) return false;
  const Vector3 viewport = Camera_3D->WorldToViewportPoint(position);
  const engine::Rect& area = Camera_3D->rect;
  // The comparisons are strict, so a point on the very edge is outside. For a rect from 0 to 1, a
  // viewport x of 0.5 can pass and 1 cannot.
  return viewport.x > area.x && viewport.x < area.x + area.width && viewport.y > area.y &&
         viewport.y < area.y + area.height;
}

// Projects the point to the screen with the role camera and back into the world with the UI
// camera. The result's space depends on what is set: without a UI camera it is in screen pixels
// with z zero, and without a role camera it is the point unchanged.
Vector3 CameraController::worldToUI(Vector3 point) const {
  const engine::Handle<engine::Camera> role = CameraRole();
  if (!role) return point;
  const Vector3 screen = role->WorldToScreenPoint(point);
  if (!Camera_UI) return {screen.x, screen.y, 0};
  return Camera_UI->ScreenToWorldPoint(screen);
}

void CameraController::CameraShow(bool show) {
  const engine::Handle<engine::Camera> role = CameraRole();
  if (!role) return;
  // Built from nothing and assigned whole, so layers missing from the chosen list are hidden.
  // Layers 0 and 5, for example, give 1 + 32 = 33.
  int32_t mask = 0;
  for (const std::string& name : show ? showMask : noShowMask) {
    const int layer = engine::Layers::NameToLayer(name);
    // A name without a layer is skipped, because shifting by a negative count is undefined. The
    // shift is unsigned so that layer 31 fits.
    if (layer >= 0) mask |= static_cast<int32_t>(1u << layer);
  }
  role->cullingMask = mask;
}

void CameraController::BlackScreen(bool show) {
  if (blackScreen) blackScreen->SetActive(show);
}

void CameraController::StartOpenMove() { GetSceneObject().GetTransform().SetPosition({-10, 0, 0}); }

Vector3 CameraController::ScreenToCamera3D() const {
  // Without a 3D camera every pointer maps to zero, so a drag has no movement to apply.
  if (!Camera_3D) return {};
  const engine::Vector2 pointer = engine::Input::MousePosition();
  return Camera_3D->ScreenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
}

// A press first stores where the pointer is. While there is a follow target, holding only counts
// time; once the target is dropped, the following frames of the same press drag the rig.
void CameraController::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::Key::W)) ResetStart();
  if (!CanDrag) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    mouseDownScreenPos = ScreenToCamera3D();
    mouseDownTime = 0;
  }
  // Release is tested before the hold, so a press and release within one frame ends without a
  // drag.
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
  } else if (mouseDown) {
    if (Target) {
      mouseDownTime += engine::Time::DeltaTime();
      if (mouseDownTime > kTargetHoldSeconds) {
        // The stored point is still the one from the press, so the first drag step covers the
        // pointer's whole movement since then.
        Target = nullptr;
        mouseDownTime = 0;
      }
    } else {
      SetAreaPosition();
      // Sampled again after the move, because moving the rig changes the world point under a
      // pointer that stays still. Using the older sample would count the rig's own movement as
      // part of the next drag.
      mouseDownScreenPos = ScreenToCamera3D();
    }
  }
}

void CameraController::ApplyView() {
  if (Camera_3D) Camera_3D->fieldOfView = CameraView(Camera_3D->Aspect(), baseFov);
}

void CameraController::OnLateUpdate() {
  const float dt = engine::Time::DeltaTime();
  const engine::Vector2Int screen = engine::Screen::Size();
  // The view is worked out again only when the window size changes, so a field of view set by a
  // focus is not overwritten each frame.
  if (static_cast<float>(screen.x) != ScreenSize.x || static_cast<float>(screen.y) != ScreenSize.y) {
    ApplyView();
    ScreenSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
  }
  if (camera_move) {
    // The rig holds while this runs down, and the frame that uses it up does not move the rig
    // either.
    if (waitMomentTime > 0) {
      waitMomentTime -= dt;
    } else if (!usePoints) {
      MoveTarget(dt);
    } else if (!points.empty()) {
      IsArrive(dt);
    }
  }
  if (OpenTarget) {
    engine::Transform& rig = GetSceneObject().GetTransform();
    const Vector3 at = rig.Position();
    // The rig stops curOffset short of the target on x; y and z keep their values.
    const float goal = OpenTarget->Position().x - curOffset;
    // Only a rig well above the goal on x glides; from anywhere else it is placed there at once.
    // At x = 5 with a goal of 1 and a frame of 0.02 s it moves 0.16 of the way, to 4.36.
    rig.SetPosition({at.x - goal > kOpenSnap ? engine::Lerp(at.x, goal, dt * kOpenSpeed) : goal, at.y, at.z});
  }
  // A frame of a second or longer advances neither the clip nor the focus timers, so a long stall
  // does not skip part of the move.
  if (engine::Time::UnscaledDeltaTime() < 1) {
    SampleClip(dt);
    MoveFocus();
  }
}

void CameraController::MoveTarget(float dt) {
  if (!Target) {
    // With no target, the blend is armed again, so the next target is approached smoothly from
    // wherever the rig is.
    isSetFristTarget = true;
    return;
  }
  engine::Transform& rig = GetSceneObject().GetTransform();
  const Vector3 at = rig.Position();
  const Vector3 goal = Target->Position();
  // A single-axis follow returns before the blend, the area limits and the rotation. The flags are
  // tested in the order x, y, z, and the first one set wins.
  if (only_use_x) {
    rig.SetPosition({goal.x, at.y, at.z});
    return;
  }
  if (only_use_y) {
    rig.SetPosition({at.x, goal.y, at.z});
    return;
  }
  if (only_use_z) {
    rig.SetPosition({at.x, at.y, goal.z});
    return;
  }
  if (isSetFristTarget) {
    startPos = at;
    curSyncTime = syncTime;
    isSetFristTarget = false;
  }
  if (curSyncTime > 0) {
    curSyncTime -= dt;
    // With a syncTime of 0.5 and frames of 0.1 s, the first frame leaves 0.4 and gives t = 0.2.
    // The goal is read again each frame, so the blend closes in on a moving target. The test
    // guards the division, since syncTime is open to change while a blend runs.
    const float t = syncTime > 0 ? 1 - curSyncTime / syncTime : 1;
    rig.SetPosition(engine::Slerp(startPos, goal, t));
    SetTargetAreaPosition();
    return;
  }
  rig.SetPosition(goal);
  SetTargetAreaPosition();
  targetPos = goal;
  if (useRotation) {
    if (useRotationY) {
      rig.SetRotation(Target->Rotation());
    } else {
      const Vector3 angles = Target->EulerAngles();
      // Pitch is set to zero and only yaw and roll follow the target. The full rotation is taken
      // when useRotationY is set, and neither applies until the blend has finished.
      rig.SetEulerAngles({0, angles.y, angles.z});
    }
  }
}

// Skips empty entries, so the path passes over gaps; none means that the path has ended.
engine::Ref<CameraMovePoint> CameraController::PointFrom(size_t first) const {
  for (size_t i = first; i < points.size(); ++i) {
    if (points[i]) return points[i];
  }
  return nullptr;
}

// Moves the rig along one leg of the path, and on arrival chooses the next point and records where
// that leg starts. Time beyond the end of a leg is not carried into the next one.
void CameraController::IsArrive(float dt) {
  if (!curPoint) return;
  engine::Transform& rig = GetSceneObject().GetTransform();
  CameraMovePoint& point = *curPoint;
  if (!point.arrive && point.pos) {
    point.curTime += dt;
    if (point.curTime > point.time) {
      // The point's exact pose is applied at the end, so the last partial step can neither
      // overshoot nor stop short.
      point.curTime = point.time;
      point.arrive = true;
      rig.SetPosition(point.pos->Position());
      rig.SetForward(point.pos->Forward());
    } else {
      // A leg of 2 s that has run 0.5 s is at 0.25. The fallback avoids dividing by zero when a
      // leg without duration meets a frame without elapsed time.
      const float t = point.time > 0 ? point.curTime / point.time : 1;
      rig.SetPosition(engine::Lerp(point.start_pos, point.pos->Position(), t));
      rig.SetForward(engine::Lerp(point.start_foward, point.pos->Forward(), t));
    }
  } else if (!point.pos) {
    // A point without a transform has nowhere to go, so it counts as reached and the path moves
    // on.
    point.arrive = true;
  }
  if (!point.arrive) return;
  // After the last point the rig rests.
  curPoint = PointFrom(static_cast<size_t>(point.index) + 1);
  if (curPoint) {
    // Taken from the rig and not from the previous point, so a leg starts without a jump even
    // after a point that had no transform.
    curPoint->start_pos = rig.Position();
    curPoint->start_foward = rig.Forward();
  }
}

void CameraController::SampleClip(float dt) {
  if (!running || !m_anim) return;
  curTime += dt;
  if (curClip && curTime > curClip->Length()) {
    if (curClip->IsLooping()) {
      // A loop restarts at exactly zero: a clip of 2 s that has reached 2.03 s drops the extra
      // 0.03.
      curTime = 0;
    } else {
      // Dropped before the sampling below, so a clip that does not loop leaves the rig in the last
      // pose it was given.
      curClip = nullptr;
      running = false;
    }
  }
  if (curClip) curClip->SampleAnimation(GetSceneObject(), curTime);
}

// Runs in two phases, towards the target and then back to the start position, and drops the target
// when both timers are used up. Each timer goes from its start time down to zero, so t rises from
// 0 towards 1.
void CameraController::MoveFocus() {
  if (!FocusTarget) return;
  engine::Transform& rig = GetSceneObject().GetTransform();
  // The timers follow the battle clock, not the frame time, so the focus stands still when the
  // battle step is zero.
  const float step = TimeManager::Inst().DeltaTime();
  using Ease = pz::framework::TweenEaseAlgorithm;
  if (moveFocusTime > 0) {
    const float t = 1 - moveFocusTime / moveFocusStartTime;
    const Vector3 at = rig.Position();
    // Eases from the rig's present x rather than from where the focus began, so most of the
    // distance is covered early. The target is read again each frame, so a moving one is tracked.
    rig.SetPosition({Ease::easeOutCubic(at.x, FocusTarget->Position().x, t), at.y, at.z});
    if (Camera_3D) Camera_3D->fieldOfView = Ease::easeOutCubic(Camera_3D->fieldOfView, kFocusFov, t);
    moveFocusTime -= step;
  } else if (moveBackTime > 0) {
    const float t = 1 - moveBackTime / moveBackStartTime;
    // Unlike the way in, the way back moves all three axes, which also undoes what a follow
    // changed in height or depth.
    rig.SetPosition(engine::Lerp(rig.Position(), Camera_StartPos, t));
    // Back to the view of this screen's shape, which is wider than the design view below 16:9.
    if (Camera_3D) {
      const float view = CameraView(Camera_3D->Aspect(), baseFov);
      Camera_3D->fieldOfView = engine::Lerp(Camera_3D->fieldOfView, view, t);
    }
    moveBackTime -= step;
  } else {
    FocusTarget = nullptr;
  }
}

void CameraShake::Reflect(engine::Class<CameraShake>& type) {
  type.StaticProperty("cur_camera", &CameraShake::cur_camera)
      .Static("Shake", &CameraShake::Shake)
      .Method("StartShake", &CameraShake::StartShake)
      .Field("x_curve", &CameraShake::x_curve)
      .Field("y_curve", &CameraShake::y_curve)
      .Field("z_curve", &CameraShake::z_curve)
      .Property("shaking", [](const CameraShake& shake) { return shake.shaking; });
}

engine::Handle<CameraShake> CameraShake::cur_camera() { return Current().shake; }

// Does nothing when no shake component is registered, so callers need no check.
void CameraShake::Shake(engine::Ref<Curve3> curves) {
  if (const engine::Handle<CameraShake> shake = cur_camera()) shake->StartShake(std::move(curves));
}

void CameraShake::StartShake(engine::Ref<Curve3> curves) {
  // A shake in progress is not replaced: requests are dropped until it ends.
  if (shaking || !curves) return;
  x_curve = curves->x_curve;
  y_curve = curves->y_curve;
  z_curve = curves->z_curve;
  shaking = true;
}

void CameraShake::Awake() {
  cam = GetComponent<engine::Camera>();
  // A shake without a camera does not register, so the static Shake never reaches it.
  if (!cam) return;
  m_screenEffect = GetComponent<ScreenEffect>();
  Current().shake = *this;
}

// Plays the curves as an offset on top of the local position, so the camera can be moved by other
// code during a shake.
void CameraShake::Update() {
  if (!shaking) return;
  const auto at = [](const engine::Ref<engine::AnimationCurve>& curve, float time) {
    return curve ? curve->Evaluate(time) : 0.0f;
  };
  // The y curve alone sets the length; without one, the shake ends on its first update.
  const float end = y_curve ? y_curve->LastKeyTime() : 0;
  if (shake_timer >= end) {
    shaking = false;
    // The offset below is still applied in this last update, sampled at zero, so the camera comes
    // to rest at the curves' starting values.
    shake_timer = 0;
    if (m_screenEffect) m_screenEffect->SetEnabled(false);
  }
  // The z curve is read ten times as fast: at 0.1 s the x and y curves are read at 0.1 and z at 1.
  const Vector3 offset{at(x_curve, shake_timer), at(y_curve, shake_timer), at(z_curve, shake_timer * 10)};
  if (offset.z != 0 && m_screenEffect) m_screenEffect->SetEnabled(true);
  engine::Transform& transform = GetSceneObject().GetTransform();
  // Takes back the previous offset while adding the new one: going from 0.3 to 0.5 moves the
  // camera by 0.2. Without this the offsets would add up and the camera would drift.
  transform.SetLocalPosition(transform.LocalPosition() + offset - lastoffset);
  lastoffset = offset;
  shake_timer += engine::Time::DeltaTime();
}

void CameraShake::OnDestroy() {
  // A newer shake component may have taken over; it keeps its place.
  if (Current().shake.Id() == engine::Handle<CameraShake>(*this).Id()) Current().shake = nullptr;
}

void CameraAutoScreen::Reflect(engine::Class<CameraAutoScreen>& type) {
  type.Field("mCamera", &CameraAutoScreen::mCamera).Method("ResetScreen", &CameraAutoScreen::ResetScreen);
}

void CameraAutoScreen::Awake() {
  mCamera = GetComponent<engine::Camera>();
  ResetScreen();
}

void CameraAutoScreen::ResetScreen() {
  if (!mCamera) return;
  engine::Transform& transform = mCamera->GetTransform();
  // A height of 1080 gives no shift, 800 gives -1 and 1360 gives +1, all along world z.
  const float shift = -(kDesignHeight - static_cast<float>(engine::Screen::Height())) * kShiftPerPixel;
  transform.SetPosition(transform.Position() + Vector3{0, 0, shift});
}

}  // namespace vesk
