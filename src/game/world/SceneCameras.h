#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/world/AnimEventMgr.h"

namespace engine {
class Animator;
class Camera;
class NavMeshAgent;
class PointerEventData;
class RenderTexture;
}  // namespace engine

class MoveLand;

namespace vesk {

class GameObjectMouseEventListener;
class PlayerLuaViewHelper;
class Scene3DObjectClickHelper;

/// The camera of an explorable formation scene: a tap on "Trigger" walks the followed figure on the navigation mesh,
/// the camera keeps to the figure's x within `rect`, and the scene's animation events and reached objects go to Lua
/// through the click bridge on "Scene".
class WuXingZhenCamera : public engine::Component {
 public:
  static void Reflect(engine::Class<WuXingZhenCamera>& type);

  void SetFollow(engine::Handle<engine::Transform> target);
  void GetPhy2DPoint(engine::Handle<engine::PointerEventData> eventData);
  void AutoFindPoint(engine::Handle<engine::SceneObject> object);
  /// True allows taps to move the figure.
  void LockMove(bool flag) { canMove = flag; }
  void ShowTrigger(bool flag);
  void ResetAllSceneObj();
  void PlayOpenSceneAnim(const std::string& state, float seconds);
  /// Throws for an index outside `itemList`.
  engine::Handle<engine::SceneObject> GetGameObject(int index) const;
  /// Grows the smoke to three times its size and shrinks it into place over `seconds`; 0 or less puts it there.
  void SmokeAnim(float seconds, engine::Action<> completion);
  void UpdateSmoke();
  void AnimOver();
  void ScreenBlack();

  engine::Handle<GameObjectMouseEventListener> m_listener;
  engine::Handle<engine::Transform> follow;
  engine::Handle<engine::SceneObject> flyTarget;
  engine::Handle<engine::SceneObject> sceneRoot;
  engine::Handle<engine::Camera> Camera_3D;
  engine::Handle<engine::Camera> Camera_UI;
  engine::Handle<engine::SceneObject> m_effect;
  engine::Handle<engine::SceneObject> smokeEffect;
  engine::Vector2 rect{-8, 22};
  engine::Vector3 moveTarget;
  engine::Handle<engine::NavMeshAgent> m_agent;
  engine::Handle<PlayerLuaViewHelper> m_player;
  engine::Handle<Scene3DObjectClickHelper> mClickHelper;
  engine::Handle<AnimEventMgr> mEventMgr;
  engine::Handle<engine::SceneObject> enterTrigger;
  bool isRuning = false;
  bool canMove = true;
  std::vector<engine::Handle<engine::SceneObject>> itemList;
  engine::Handle<engine::Animator> shitou_Anim;
  engine::Vector3 target_scale{1.58f, 1.2f, 2.15f};
  engine::Vector3 start_scale{1, 1, 1};
  float smoke_move_time = 0;
  float cur_smoke_move_time = 0;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnTap(engine::PointerEventData& eventData);

  engine::Action<> moveFinish;
};

/// The login scene's camera (`Inst`): scripts pick the one layer it draws and cross-fade its animator.
class LoginCamera : public engine::Component {
 public:
  static void Reflect(engine::Class<LoginCamera>& type);

  static engine::Handle<LoginCamera> Inst();
  static void SetInst(engine::Handle<LoginCamera> camera);

  /// A name that is no layer draws nothing.
  void SetLayer(const std::string& layer);
  void ChangeAnim(const std::string& state, float seconds);

  engine::Handle<engine::Camera> m_camera;
  engine::Handle<engine::Animator> m_animtor;

 protected:
  void Awake() override;
};

/// An opening shot: the camera glides to `target`, a screen switch follows, and the camera and scene root are reset.
class CameraMove : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraMove>& type);

  void StartMove();
  /// Shows the switch; the reset follows a second later.
  void QiePing();
  void WaitTime();

  engine::Handle<engine::Transform> target;
  float moveTime = 1;
  float curTime = 0;
  bool startMove = false;
  engine::Handle<engine::SceneObject> ui;
  engine::Handle<engine::SceneObject> ui_shangzhen;
  engine::Handle<engine::SceneObject> ui_qieping;
  engine::Handle<engine::SceneObject> root;
  engine::Handle<MoveLand> land;
  engine::Vector3 start_pos;
  engine::Vector3 start_rot;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitThenReset();
};

/// Copies another camera's pose and view each frame.
class CameraAutoCopy : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraAutoCopy>& type);

  engine::Handle<engine::Camera> target;
  engine::Handle<engine::Camera> mCamera;

 protected:
  void Start() override;
  void Update() override;
};

/// Renders the shadow casters that its projector casts into `_renderTex`, through a camera that it adds on wake.
class ProjectorCamera : public engine::Component {
 public:
  static void Reflect(engine::Class<ProjectorCamera>& type);

  int32_t shadowCasterLayer = 0;
  engine::Ref<engine::RenderTexture> _renderTex;

 protected:
  void Awake() override;
};

/// Settings for a pixel-perfect camera; nothing uses them.
class PixelPerfectCameraCtrl : public engine::Component {
 public:
  static void Reflect(engine::Class<PixelPerfectCameraCtrl>& type);

  static engine::Handle<PixelPerfectCameraCtrl> Inst();

  engine::Handle<engine::Camera> Camera;
  float Zoom = 1;
  float PixelToUnits = 100;
  bool PixelPerfectEnabled = true;
  engine::Rect BoundingBox;
  bool KeepInsideBoundingBox = false;
  engine::Vector3 m_vCamRealPos;

 protected:
  void Awake() override;
};

/// A marker without behaviour.
class CameraPositionSet : public engine::Component {
 public:
  static void Reflect(engine::Class<CameraPositionSet>& type);
};

}  // namespace vesk
