#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class Camera;
class Image;
}  // namespace engine

namespace vesk {

/// Shows a pooled UI item over its 3D object, fades it in on request, and on removal can fly it to another target
/// on screen (a reward flying to its counter) before giving it back.
class Game3DUI : public engine::Component {
 public:
  static void Reflect(engine::Class<Game3DUI>& type);

  /// The UI item "Battle/" + `name` under `root`. An item made before is not given back.
  engine::Handle<engine::SceneObject> CreateUI(const std::string& name);
  /// Fades the item in over `lerpTime` seconds of scaled time; 0 or less shows it at once.
  void ShowLerp(float lerpTime);
  void ShowUI(float lerpValue);
  void HideUI() { ShowUI(0); }
  /// Where `point` shows through the 3D camera, as a world position of the UI camera; as it is without both.
  engine::Vector3 worldToUI(engine::Vector3 point) const;
  /// Without an action the item goes back to the pool at once. With one, the item flies to `moveTarget` from
  /// 2 seconds later; once there it goes back to the pool and then the action runs.
  void DestoryUI(engine::Action<> destoryFinish);

  engine::Handle<engine::SceneObject> uiObj;
  engine::Handle<engine::Transform> moveTarget;
  engine::Handle<engine::Camera> m3DCamera;
  engine::Handle<engine::Camera> mUICamera;
  engine::Handle<engine::SceneObject> root;
  std::vector<engine::Handle<engine::Image>> imgs;
  float m_lerpTime = 0;
  float m_cur_lerpTime = 0;
  bool isFollowObj = true;
  engine::Action<> m_destoryFinish;

 private:
  void Update() override;
  void StartFlight(engine::Action<> destoryFinish);
  void Arrive();
};

/// Switches the animation state of an effect object.
class Game3DEffect : public engine::Component {
 public:
  static void Reflect(engine::Class<Game3DEffect>& type);

  void ChangeAnim(const std::string& animName);

  engine::Handle<engine::Animator> mAnim;
  float m_lerpTime = 0;
  float m_cur_lerpTime = 0;

 private:
  void Awake() override;
};

}  // namespace vesk
