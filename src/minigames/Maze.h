#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace minigames {

/// A platform of the maze board: it rises from below to its place and shows the objects it links.
class MiGongPingTai final : public engine::Component {
 public:
  static void Reflect(engine::Class<MiGongPingTai>& type);

  /// Puts the piece at `height`, keeping x and depth, with its place at height 0 and `time` to get there.
  void Reset(float height, float time);
  void Play(engine::Action<> playFinish);
  void ChangeMat(bool light);
  void ClearChild();

  int index = 0;
  std::vector<engine::Handle<engine::SceneObject>> mlinkObjs;
  engine::Ref<engine::Material> mLight;
  engine::Ref<engine::Material> mSource;
  float moveTime = 1;
  float curTime = 0;
  float percent = 0;
  bool openGizmos = false;
  engine::Vector3 startPos;
  engine::Vector3 targetPos;
  std::map<std::string, engine::Handle<engine::SceneObject>> qiaoLink;

 private:
  void Awake() override;
  engine::Handle<engine::Renderer> renderer_;
};

/// A bridge between two platforms: it slides out from the centre platform to its place.
class MiGongQiao final : public engine::Component {
 public:
  static void Reflect(engine::Class<MiGongQiao>& type);

  void Reset(float height, float time);
  void Play(engine::Handle<engine::SceneObject> centerObj, engine::Action<> playFinish);

  float angle = 0;
  float moveTime = 1;
  engine::Vector3 startPos;
  engine::Vector3 targetPos;
};

/// A cloud over a platform, which drifts away from a centre.
class MiGongYun final : public engine::Component {
 public:
  static void Reflect(engine::Class<MiGongYun>& type);

  void Reset(float height);
  void StartMove(engine::Vector3 center, bool isDrect);

  float moveSpeed = 15;
  engine::Vector3 dir;
  engine::Vector3 startPos;
  float moveTime = 5;
  float curMoveTime = 0;

 private:
  void Awake() override;
  void Update() override;
};

/// Finds the board's pieces by object name, and resets them all at once.
class PingTaiQiaoManager final : public engine::Component {
 public:
  static void Reflect(engine::Class<PingTaiQiaoManager>& type);

  void ResetAll(float qiao_height, float pingtai_height, float yun_height, float qiao_moveTime, float pingtai_moveTime);
  engine::Handle<MiGongPingTai> FindPingTai(const std::string& name) const;
  engine::Handle<MiGongQiao> FindQiao(const std::string& name) const;
  engine::Handle<MiGongYun> FindYun(const std::string& name) const;
  engine::Handle<engine::SceneObject> FindPingTaiObject(const std::string& name) const;
  engine::Handle<engine::SceneObject> FindQiaoObject(const std::string& name) const;
  engine::Handle<engine::SceneObject> FindYunObject(const std::string& name) const;

  std::map<std::string, engine::Handle<MiGongPingTai>> pingtaiPool;
  std::map<std::string, engine::Handle<MiGongQiao>> qiaoPool;
  std::map<std::string, engine::Handle<MiGongYun>> yunPool;

 private:
  void Awake() override;
};

/// Lays the platforms and clouds out on a hexagonal grid and joins each pair of neighbours with one bridge.
class MigongPingTaiPositionSet final : public engine::Component {
 public:
  static void Reflect(engine::Class<MigongPingTaiPositionSet>& type);

  void SetPosition();
  void SetQiaoPosition();
  /// Destroys the bridges; where they share their parent with the platforms, only the bridges.
  void ClearQiao();
  void ClearPingTai();
  std::vector<engine::Vector2Int> GetAroundOffset(engine::Vector2Int centre) const;
  int GetOffsetIndex(engine::Vector2Int centre, engine::Vector2Int neighbour) const;
  static engine::Vector3 GetQiaoOffset(int index);
  engine::Vector3 GetPosition(engine::Vector2Int centre, engine::Vector2Int neighbour) const;
  float GetAngleByVector2(engine::Vector2Int centre, engine::Vector2Int neighbour) const;

  engine::Vector3 startPosition;
  engine::Vector2 gridOffset{1, 1};
  engine::Vector2 gridIndexSize{1, 1};
  int mode = 0;
  engine::Handle<engine::SceneObject> yun_template;
  engine::Handle<engine::SceneObject> yun_root;
  engine::Handle<engine::SceneObject> pingtai_template;
  engine::Handle<engine::SceneObject> qiao_template;
  engine::Handle<engine::SceneObject> qiao_root;
  std::map<std::string, engine::Handle<engine::SceneObject>> qiao_insts;
  std::map<std::string, int> pingtai_insts;

 private:
  engine::Transform& BridgeParent() const;
};

/// Hides its object when the effect's animation ends.
class MazeEffectEnd final : public engine::Component {
 public:
  static void Reflect(engine::Class<MazeEffectEnd>& type);
  void AnimOver();
};

}  // namespace minigames
