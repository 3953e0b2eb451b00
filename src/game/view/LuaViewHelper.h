#pragma once

#include <vector>

#include "engine/base/Callback.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

/// Moves and turns its object from a script's pinned table, once a frame, without calls into the scripts.
///
/// | slot    | read as | meaning                                                      |
/// | 1, 2, 3 | number  | target position                                              |
/// | 4, 5, 6 | number  | target facing (any length)                                   |
/// | 7       | number  | move speed of the smoothed position                          |
/// | 8       | integer | 1: jump to the target position                               |
/// | 9       | number  | turn speed                                                   |
/// | 10      | integer | 1: face the target at once (windowed facing)                 |
///
/// Nothing is synced while the battle is paused or the client's update is stopped; UpdateAlways still runs.
class LuaViewHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<LuaViewHelper>& type);

  virtual void PinTable(engine::Ref<engine::PinnedArray> table) { mTable = std::move(table); }
  /// Places and turns the object at once, and remembers both as its start.
  virtual void SetStartTransform(float x, float y, float z, float dirX, float dirY, float dirZ);
  /// One position sync: direct while the battle step is 0.033 s or less, smoothed above that.
  virtual void SetPosition();
  virtual void SetForward();

  void SetPositionDirect();
  void SetPositionLerp1();
  void SetForwardDirect();
  /// Interpolates over windows of `pos_lerp_time`, reading a new target at each window's end.
  void SetPositionLerp();
  void SetForwardLerp();

  bool IsPinned() const { return mTable && mTable->IsBound(); }

  // What every frame's sync reads comes first, so that it shares as few cache lines as can be: ten thousand views
  // are synced in a frame.
  engine::Ref<engine::PinnedArray> mTable;

 private:
  /// Its object's transform, which lives as long as the view; kept so that a sync goes straight to it.
  engine::Transform* body_ = nullptr;

 public:
  bool isSetPosition = true;
  bool isSetRotation = true;
  engine::Vector3 nextPosition;
  engine::Vector3 nextDir = engine::Vector3::Right();
  engine::Vector3 startPosition;
  /// When set, called in place of the table sync.
  engine::Action<> UpdateDataFromLua;
  engine::Vector3 curPosition;
  engine::Vector3 curDir = engine::Vector3::Right();
  float pos_lerp_time = 0.1f;
  float cur_pos_lerpTime = 0;
  float dir_lerp_time = 0.1f;
  float cur_dir_lerpTime = 0;
  float rotSpeed = 8;
  float moveSpeed = 8;
  engine::Vector3 startForward;
  engine::Vector3 last;

 protected:
  void OnEnable() override;
  /// Each frame, after the sync, and also without a table.
  virtual void UpdateChild() {}
  /// Each frame, also while paused.
  virtual void UpdateAlways() {}

  /// The three numbers from slot `first` on; `zero`, when given, tells whether all three are 0.
  engine::Vector3 ReadVector(int64_t first, bool* zero = nullptr) const;
  /// Logs a failed read as the object's error; the frame goes on.
  void Report(const std::exception& error) const;
  /// The transform that the sync moves; a destroyed view has none, and asking throws.
  engine::Transform& Body() const { return body_ && !IsDestroyed() ? *body_ : GetTransform(); }

 private:
  void OnAttached() override { body_ = &GetTransform(); }
  void Update() override;
};

/// A projectile: its trails are cleared when it jumps more than 2 units in a frame, so that none crosses the gap.
class BulletLuaViewHelper : public LuaViewHelper {
 public:
  static void Reflect(engine::Class<BulletLuaViewHelper>& type);

  void Shoot();
  void ResetTrail();

  std::vector<engine::Handle<engine::TrailRenderer>> trails;
  std::vector<engine::Handle<engine::ParticleSystem>> ps;
  engine::Handle<engine::SceneObject> mesh;
  engine::Handle<engine::SceneObject> par;
  bool isShoot = false;
  engine::Vector3 lastPos;

 protected:
  void Awake() override;
  void UpdateChild() override;
};

/// A link between two ends: a particle object stretched along it (type 1) or a drawn line (type 2).
class LineControl : public LuaViewHelper {
 public:
  static void Reflect(engine::Class<LineControl>& type);

  void Init();
  void SetSource(float x, float y, float z, float dirX, float dirY, float dirZ);
  void SetEnd(float x, float y, float z, float dirX, float dirY, float dirZ);
  void Refresh();

  int type = 0;
  engine::Handle<engine::Transform> sourceTran;
  engine::Handle<engine::Transform> endTran;
  engine::Handle<engine::Transform> ps;
  /// The particle object's length at a z scale of 1.
  float psLength = 1;
  engine::Handle<engine::LineRenderer> line;
};

/// Places its object from integer slots in ten-thousandths: position in 1 to 3, facing in 4 to 6.
class PlayerHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<PlayerHelper>& type);

  void PinTable(engine::Ref<engine::PinnedArray> table) { mTable = std::move(table); }

  engine::Ref<engine::PinnedArray> mTable;

 private:
  void Update() override;
};
