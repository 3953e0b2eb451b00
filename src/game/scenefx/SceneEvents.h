#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace vesk {

enum class SceneEventMode { ObjVisibleTrue = 0, ObjVisibleFalse = 1, ShaderValue = 2 };
enum class ShaderDataType { Float = 0, Int = 1, Vector4 = 2, Color = 3 };

/// One timed change of a scene object: it shows or hides the object, or moves a material property of its renderers
/// to `value`, and undoes that `rebackTime` seconds later, each way at once or over `tweenTime` seconds (at once
/// when that is 0 or less).
class SceneEventGroup : public engine::Record {
 public:
  static void Reflect(engine::Class<SceneEventGroup>& type);

  /// Takes the object and its renderers, and reads the rest state.
  void Init(engine::Handle<engine::SceneObject> object, std::vector<engine::Handle<engine::MeshRenderer>> renders);
  /// Puts the group into its rest state; `save` reads the rest values of the properties instead.
  void EventStart(bool save);
  /// Applies the event. A `value` that does not read as the group's type is logged and changes nothing.
  void EventEnd();
  void Update();

  int id = 0;
  SceneEventMode mode = SceneEventMode::ObjVisibleTrue;
  ShaderDataType m_type = ShaderDataType::Float;
  bool tween = false;
  std::string key;
  std::string value;
  float rebackTime = 5;
  engine::Handle<engine::SceneObject> m_obj;
  std::vector<engine::Handle<engine::MeshRenderer>> m_renders;
  std::vector<float> m_shader_float;
  std::vector<int> m_shader_int;
  std::vector<engine::Vector4> m_shader_vec4;
  std::vector<engine::Color> m_shader_color;
  float m_target_float = 0;
  int m_target_int = 0;
  engine::Vector4 m_target_vec4;
  engine::Color m_target_color;
  float m_curTime = 0;
  float tweenTime = 2;
  float cur_tweenTime = 0;
  bool tween_dir = true;

 private:
  bool ChangesShader() const;
  bool Tweens() const;
  bool ParseTarget();
  /// Sets the property of renderer `i` at `t` of the way from its rest value to the target.
  void Apply(size_t i, float t);
  void Store(size_t i);
};

/// The events of one scene object, advanced while the object is active.
class SceneEventConfigItem : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneEventConfigItem>& type);

  void UpdateGroups();

  std::vector<engine::Ref<SceneEventGroup>> groups;
  std::string fullPath;
  std::vector<engine::Handle<engine::MeshRenderer>> m_renders;

 private:
  void Awake() override;
  void Update() override { UpdateGroups(); }
};

/// Fires the groups of event `id` of the items below it, after `waitTime` and a random `minTime` to `maxTime`
/// seconds, over and over.
class SceneEventConfigTrigger : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneEventConfigTrigger>& type);

  static engine::Handle<SceneEventConfigTrigger> Inst();
  /// Fires every group of the id; an id without groups does nothing.
  void TriggerEvent(int eventId);

  float maxTime = 5;
  float minTime = 1;
  float waitTime = 8;
  int id = 1;
  float m_cur_waitTime = 0;
  float m_cur_workTime = 0;
  std::map<int, std::vector<engine::Ref<SceneEventGroup>>> eventPool;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  std::vector<engine::Handle<SceneEventConfigItem>> items_;
};

/// Lets a material's main texture scale swing from its start value to `targetScale` and back, one way in a random
/// `minTime` to `maxTime` seconds.
class SceneGrassMove : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneGrassMove>& type);

  void SetScale(float x, float y);
  void SetOffset(float x, float y);

  engine::Handle<engine::MeshRenderer> mRender;
  engine::Ref<engine::Material> mRenderMat;
  float minTime = 5;
  float maxTime = 10;
  engine::Vector2 targetScale{1, 1};
  engine::Vector2 targetOffset;
  float curMoveTime = 0;
  engine::Vector2 startScale;
  int dir = 1;
  float moveTime = 10;

 private:
  void Awake() override;
  void Update() override;
};

}  // namespace vesk
