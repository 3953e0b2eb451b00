#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationCurve;
class Animator;
class Camera;
}  // namespace engine

namespace vesk {

class Curve3;
class CameraAutoScreen;
class CameraShake;
class ScreenEffect;

/// A point of the camera path: where the rig should stand and face, and how many seconds it takes to get there.
class CameraMovePoint : public engine::Record {
 public:
  static void Reflect(engine::Class<CameraMovePoint>& type);

  int index = 0;
  engine::Handle<engine::Transform> pos;
  float time = 1;
  float waitTime = 0;
  float curTime = 0;
  bool arrive = false;
  engine::Vector3 start_pos;
  engine::Vector3 start_foward;
};

/// The camera rig of battle and exploration scenes. It moves itself, not its cameras: it follows a target, walks a
/// path of points, slides towards an opening target, lets the player drag it inside a rectangle, zooms to a focus
/// target and back and samples clips onto itself. The 3D camera's field of view is widened on screens narrower than
/// 16:9 so that the horizontal view stays that of 16:9.
///
/// The head-up widgets of the battle sit under `hpContent` and find their place with `worldToUI`.
class CameraController : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraController>& type);

  /// The rig that woke, was enabled or restarted last; a destroyed rig reads as none.
  static engine::Handle<CameraController> Inst();
  static void SetInst(engine::Handle<CameraController> rig);

  /// The camera that draws the units: `Camera_Role` when set, else `Camera_3D`.
  engine::Handle<engine::Camera> CameraRole() const;

  void MoveHeight(float height, float time, engine::Action<> completion);
  void RotaToHeight(float x, float time, engine::Action<> completion);
  void SetCameraPosition(engine::Vector3 position);
  /// Clamps the rig's world x and z into the movement rectangle, when it is a proper one.
  void SetTargetAreaPosition();
  void ShowMazeEffect();
  void SetOffset(float offset) { moveOffset = curOffset = offset; }
  void Clear();
  void SetCameraStartPos();
  /// Zooms towards the target's x and narrows the view for 0.6 s of battle time, then returns in 0.1 s.
  void Focus(engine::Handle<engine::Transform> target);
  /// Samples the rig animator's clip of that name onto the rig from its start; an unknown name does nothing.
  void PlayAnim(const std::string& name);
  /// The vertical field of view, in degrees, that shows at `aspect` what `fov` shows at 16:9; never below `fov`.
  static float CameraView(float aspect, float fov);
  void BloomIn();
  void ResetStart();
  void ResetScreen();
  bool isInView(engine::Vector3 position) const;
  /// Where `point` shows through the role camera, as a world position of the UI camera. Without a UI camera it is
  /// the screen position itself, which is where an overlay canvas puts it.
  engine::Vector3 worldToUI(engine::Vector3 point) const;
  /// The role camera draws the layers of `showMask`, or with false those of `noShowMask`, which name none.
  void CameraShow(bool show);
  void BlackScreen(bool show);
  void SetAngleXAndFieldOfView() {}
  void Gray() {}
  void ResetOpenMove() {}
  void StartOpenMove();
  void WaitForMoment(float seconds) { waitMomentTime = seconds; }
  engine::Vector3 ScreenToCamera3D() const;

  /// The wake-up steps; scripts may run them again.
  void Init();
  /// The per-frame steps (key, press and drag); scripts may run them too.
  void OnUpdate();
  /// The late steps (screen size, camera move, opening slide, clips and focus); scripts may run them too.
  void OnLateUpdate();

  engine::Handle<engine::Camera> Camera_3D;
  engine::Handle<engine::Camera> Camera_UI;
  engine::Handle<engine::Camera> Camera_Role;
  engine::Handle<engine::Transform> left_top_area;
  engine::Handle<engine::Transform> right_bottom_area;
  engine::Handle<engine::Camera> focusCamera;
  bool CanDrag = false;
  float x_drag = 1;
  float z_drag = 1;
  engine::Handle<engine::SceneObject> blackScreen;
  engine::Handle<engine::Transform> Target;
  engine::Handle<engine::Transform> OpenTarget;
  float LookTargetDis = 5;
  bool usePoints = false;
  bool only_use_x = false;
  bool only_use_y = false;
  bool only_use_z = false;
  bool useRotation = false;
  bool useRotationY = true;
  bool testCameraShowAwake = false;
  std::vector<engine::Ref<CameraMovePoint>> points;
  engine::Handle<engine::Animation> m_Anim;
  engine::Ref<CameraMovePoint> curPoint;
  engine::Handle<CameraAutoScreen> mScreen;
  bool camera_move = false;
  engine::Handle<engine::Transform> hpContent;
  engine::Handle<engine::Transform> sceneCenter;
  engine::Vector2 ScreenSize;
  float baseFov = 60;
  engine::Handle<engine::Animator> m_anim;
  std::vector<std::pair<std::string, engine::Ref<engine::AnimationClip>>> clips;
  bool running = false;
  float curTime = 0;
  engine::Ref<engine::AnimationClip> curClip;
  engine::Vector3 Camera_StartPos;
  engine::Handle<engine::Transform> FocusTarget;
  engine::Vector3 FocusTargetPos;
  float moveFocusTime = 0;
  float moveBackTime = 0;
  float moveFocusStartTime = 0.6f;
  float moveBackStartTime = 0.1f;
  float moveOffset = 0;
  float curOffset = 0;
  std::vector<std::string> noShowMask{"Nothing"};
  std::vector<std::string> showMask{"scene", "hero", "effect"};
  engine::Handle<engine::SceneObject> maze_effect;
  engine::Handle<engine::Transform> fly_target;
  engine::Handle<CameraShake> m_shake;
  bool mouseDown = false;
  engine::Vector3 mouseDownScreenPos;
  float mouseDownTime = 0;
  float waitMomentTime = 0;
  bool isSetFristTarget = false;
  engine::Vector3 startPos;
  float syncTime = 1;
  float curSyncTime = 0;
  engine::Vector3 targetPos;

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override { OnUpdate(); }
  void LateUpdate() override { OnLateUpdate(); }

  void SetAreaPosition();
  bool HasArea() const;
  void MoveTarget(float dt);
  /// One step along the camera path.
  void IsArrive(float dt);
  /// The first point of `points` from `first` on; none entries are passed over.
  engine::Ref<CameraMovePoint> PointFrom(size_t first) const;
  void SampleClip(float dt);
  void MoveFocus();
  void ApplyView();

  engine::Vector3 wakePosition_;
  engine::Vector3 wakeAngles_;
};

/// Shakes the camera on its object by three offset curves, relative to the offset of the frame before, so that
/// other motion of the camera survives. While the depth curve is not zero the screen effect beside it is on.
class CameraShake : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraShake>& type);

  /// The shake component that woke last, or none.
  static engine::Handle<CameraShake> cur_camera();
  /// Starts a shake on `cur_camera`; nothing while it shakes, without curves, or without a shake component.
  static void Shake(engine::Ref<Curve3> curves);
  void StartShake(engine::Ref<Curve3> curves);

  engine::Handle<ScreenEffect> m_screenEffect;
  engine::Handle<engine::Camera> cam;
  engine::Ref<engine::AnimationCurve> x_curve;
  engine::Ref<engine::AnimationCurve> y_curve;
  engine::Ref<engine::AnimationCurve> z_curve;
  bool shaking = false;
  float shake_timer = 0;
  engine::Vector3 lastoffset;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

/// Moves its camera along z for the screen's height, 1/280 of a unit per pixel from 1080: back on shorter screens.
class CameraAutoScreen : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraAutoScreen>& type);

  /// Applies the shift again each time.
  void ResetScreen();

  engine::Handle<engine::Camera> mCamera;

 private:
  void Awake() override;
};

}  // namespace vesk
