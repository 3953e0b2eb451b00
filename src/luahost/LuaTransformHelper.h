#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

/// Sits on a scripted entity: its animator switch, look-ups in its tree, and in the editor lines to its targets.
class LuaTransformHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<LuaTransformHelper>& type);

  /// Switches the first animator among the active children, taken at wake-up.
  void SetAnimator(bool enabled);
  /// The first object of the root's tree, the root included, with that name.
  static engine::Handle<engine::SceneObject> FindObj(engine::Handle<engine::Transform> root, const std::string& name);
  /// The components of that class, by name, on the root and its active descendants.
  static std::vector<engine::Handle<engine::Component>> GetComponentsInChildren(engine::SceneObject& root,
                                                                                const std::string& typeName);
  static bool HasComponent(engine::Transform& transform, const std::string& typeName);

  void SetTarget(float x, float y, float z) { target = {x, y, z}; }
  void SetTargetEnemy(float x, float y, float z) { targetEnmey = {x, y, z}; }
  void AddPos(float x, float y, float z) { pos_list.push_back({x, y, z}); }
  /// Replaces an entry; an index outside the list changes nothing.
  void SetPos(float x, float y, float z, int index);

  int camp = 0;
  int index = 0;
  engine::Vector3 target;
  engine::Vector3 targetEnmey;
  engine::Color mPosCol{0, 1, 0, 1};
  std::vector<engine::Vector3> pos_list;
  engine::Handle<engine::Component> m_anim;
  engine::Vector3 offset{0, 1, 0};

 private:
  void Awake() override;
  void LateUpdate() override;
};

/// What scripts may ask of the device's network hardware.
class PlatformUtil {
 public:
  static void Reflect(engine::Class<PlatformUtil>& type);

  /// The hardware address of the first interface that has one, or of the one named "en0", as hexadecimal digits.
  static std::string GetMacAddress();
};
