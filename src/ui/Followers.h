#pragma once

#include <map>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/tween/TweenEaseAlgorithm.h"

namespace pz::framework {

/// One step of an AnimTimeline: its owner tweens to the local pose of `mTarget`, and to `targetValue` with
/// `useColor`, over `time` seconds.
struct AnimData {
  float time = 0;
  engine::Handle<engine::SceneObject> mTarget;
  engine::Color targetValue = engine::Color::White();
  TweenEaseType tweenType = TweenEaseType::Linear;
  bool useColor = false;
  engine::Handle<engine::SceneObject> mOwner;
  bool isFinish = false;
};

/// Plays its steps one after another on its own object, after `delay` seconds.
class AnimTimeline final : public engine::Component {
 public:
  static void Reflect(engine::Class<AnimTimeline>& type);

  std::vector<AnimData> allAnimData;
  float delay = 1;
  int index = 0;
  float curDelay = 0;
  bool over = false;

 private:
  void Awake() override;
  void Update() override;
  void Begin(int step);

  bool running_ = false;
};

/// The hero presentation: a mask sweeps in, the hero slides to its place, and the background scrolls while it plays.
class HeroShowPanel final : public engine::Component {
 public:
  static void Reflect(engine::Class<HeroShowPanel>& type);

  static engine::Handle<HeroShowPanel> Inst();
  void ShowPlayer(int index);

  engine::Handle<engine::Image> heroIcon;
  engine::Handle<engine::SceneObject> heroRoot;
  engine::Handle<engine::RectTransform> mask;
  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::RectTransform> iconContent;
  engine::Vector3 startMaskPos;
  engine::Vector3 startHeroPos;
  engine::Vector3 bg1Pos;
  bool moveCenter = false;
  float dir = 1;
  float speed = 200;
  std::vector<engine::Handle<engine::Transform>> childs;

 private:
  void Awake() override;
  void Update() override;
  void MoveX(engine::Handle<engine::SceneObject> object, float x, float seconds, TweenEaseType ease,
             engine::Action<> done);
};

/// A mini-map: markers named "... (N)" under `map` are point N; the hero's marker moves to a point when asked.
class MiniMapPanel final : public engine::Component {
 public:
  static void Reflect(engine::Class<MiniMapPanel>& type);

  /// The number in the last parentheses of a marker's name, or 0.
  static int PointNumber(const std::string& name);
  void MoveToPosition(int point);

  engine::Handle<engine::RectTransform> map;
  engine::Handle<engine::Transform> hero;

 private:
  void Awake() override;

  std::map<int, engine::Handle<engine::Transform>> items_;
};

/// An L-shaped progress mask: the front image goes down its vertical leg first, then left along the other; a
/// follower image trails it.
class MaskSlider final : public engine::Component {
 public:
  static void Reflect(engine::Class<MaskSlider>& type);

  float FixValue() const { return _fixValue; }
  void SetFixValue(float value);
  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueImage(const std::string&) {}

  engine::Handle<engine::Image> front;
  engine::Handle<engine::Image> follow;
  float span_x = 0;
  float span_y = 0;
  float max = 0;
  float cur = 0;
  float time = 0;
  float moveTime = 0.5f;
  float followTime = 0;
  float target_x = 0;
  float target_y = 0;

 private:
  void Awake() override;
  void Update() override;
  void Target(float value);

  float _fixValue = 0;
  float _value = 0;
  engine::Vector3 frontStart_;
  engine::Vector3 followStart_;
};

/// A UI element that follows a target, moving at `m_move_speed` units a second.
class FollowUI final : public engine::Component {
 public:
  static void Reflect(engine::Class<FollowUI>& type);

  void SetTarget(engine::Handle<engine::Transform> target) { m_target_tran = target; }
  void Update() override;
  void Refresh();

  engine::Handle<engine::Transform> m_target_tran;
  engine::Vector3 m_last_position;
  float m_move_speed = 1000;

 private:
  engine::Ref<engine::Tween> move_;
};

/// Keeps its object's x at the slider's value times the slider's width.
class SliderListen final : public engine::Component {
 public:
  static void Reflect(engine::Class<SliderListen>& type);

  engine::Handle<engine::Slider> m_slider;
  float max_width = 0;

 private:
  void Awake() override;
  void OnValue(float value);
};

/// UI items that stand over a 3D object: each frame they go to where it shows through the 3D camera, as seen
/// through the UI camera.
class JuBaoShan3DUI final : public engine::Component {
 public:
  static void Reflect(engine::Class<JuBaoShan3DUI>& type);

  /// Where the items come from (item path, parent, bundle name): the game installs its pool.
  using ItemSource = engine::Callback<engine::Handle<engine::SceneObject>(
      std::string, engine::Handle<engine::SceneObject>, std::string)>;
  static ItemSource getUIItem;

  /// The battle item NAME under `root`, kept in `uiObjs`; none when it cannot be had.
  engine::Handle<engine::SceneObject> CreateUI(const std::string& name);
  /// `point` through the 3D camera onto the screen and back through the UI camera; as it is without both.
  engine::Vector3 worldToUI(engine::Vector3 point) const;
  void Update() override;

  engine::Handle<engine::Transform> moveTarget;
  engine::Handle<engine::Camera> m3DCamera;
  engine::Handle<engine::Camera> mUICamera;
  engine::Handle<engine::SceneObject> root;
  std::vector<engine::Handle<engine::SceneObject>> uiObjs;

 private:
  void OnDestroy() override;
};

}  // namespace pz::framework
