#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EnemyCreatePoint.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace vesk {

class CameraController;

/// Registers the camera rig below it as the scene's and shows the scene root at `target` while enabled.
class SceneRootController : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneRootController>& type);

  engine::Handle<engine::SceneObject> scene_root;
  engine::Vector3 target;
  engine::Handle<CameraController> m_con;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

/// Templates to copy by name; they are kept inactive.
class ScenePool : public engine::Component {
 public:
  static void Reflect(engine::Class<ScenePool>& type);

  /// A new, inactive copy of the template of that name; none for an unknown name.
  engine::Handle<engine::SceneObject> GetItem(const std::string& name);

  std::vector<engine::Handle<engine::SceneObject>> items;
  std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>> item_dict;

 protected:
  void Awake() override;
};

class SceneItem : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneItem>& type);

  engine::Handle<EnemyCreatePoint> point;

 protected:
  void Awake() override;
};

class SceneTextControl : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneTextControl>& type);
};

class StopRoom;

enum class RoomType { KeZhan = 0, AnShao = 1, YaoWang = 2, YiGuan = 3 };

/// A stop of a route, with its neighbours and the room that claimed it.
class StopPoint : public engine::Component {
 public:
  static void Reflect(engine::Class<StopPoint>& type);

  int index = 0;
  std::vector<engine::Handle<StopRoom>> rooms;
  engine::Handle<StopPoint> nextIndex_l;
  engine::Handle<StopPoint> nextIndex_r;
  engine::Handle<StopRoom> mRoom;
};

/// A room by a stop: its number comes from its parent's name, as in "Room (3)", and its label from its type.
class StopRoom : public engine::Component {
 public:
  static void Reflect(engine::Class<StopRoom>& type);

  std::string GetText() const;
  /// The number in a name such as "Room (3)"; 0 when there is none.
  static int IndexFromName(std::string_view name);

  int roomIndex = 0;
  engine::Handle<StopPoint> point;
  RoomType type = RoomType::KeZhan;
  engine::Handle<engine::Text> showText;

 protected:
  void Start() override;
};

/// An editor aid: a line through its children.
class PathPoint : public engine::Component {
 public:
  static void Reflect(engine::Class<PathPoint>& type);

  int id = 0;
  engine::Color m_color = engine::Color::White();
  std::vector<engine::Handle<engine::Transform>> childs;
};

/// Endless scenery of three pieces: each time the target passes another half length, the piece behind it moves
/// three lengths ahead.
class LoopScene : public engine::Component {
 public:
  static void Reflect(engine::Class<LoopScene>& type);

  float configLength = 80;
  std::vector<engine::Handle<engine::Transform>> loopItem;
  engine::Handle<engine::Transform> target;
  bool isUse = false;
  int index = 1;

 protected:
  void Update() override;
};

/// Stands at its target and turns to face the camera.
class Follow3D : public engine::Component {
 public:
  static void Reflect(engine::Class<Follow3D>& type);

  void Init();

  engine::Handle<engine::Transform> Target;
  engine::Handle<engine::Camera> m_camera;

 protected:
  void Awake() override;
  void Update() override;
};

/// Follows a bone on the locked axes and keeps its parent's place on the others.
class FollowBone : public engine::Component {
 public:
  static void Reflect(engine::Class<FollowBone>& type);

  engine::Handle<engine::Transform> target;
  bool Lock_X = false;
  bool Lock_Y = false;
  bool Lock_Z = false;
  engine::Vector3 offset;

 protected:
  void Update() override;
};

enum class PositionMode { WorldPosition = 0, LocalPosition = 1 };

/// Shows its object's position and angles, and sets them, in world or local space.
class WorldAndLocalSet : public engine::Component {
 public:
  static void Reflect(engine::Class<WorldAndLocalSet>& type);

  void ShowPosition();
  void SetPosition();

  engine::Handle<engine::Transform> CopyTrans;
  PositionMode mode = PositionMode::WorldPosition;
  engine::Vector3 showPosition;
  engine::Vector3 showRotation;
  engine::Vector3 setPosition;
  engine::Vector3 setRotation;

 protected:
  void Awake() override;
  void Update() override;
};

/// Builds a minimap's grid of template copies, named "grid_" column "_" row.
class UIMinimapCreater : public engine::Component {
 public:
  static void Reflect(engine::Class<UIMinimapCreater>& type);

  void CreateGrid();
  void Clear();

  engine::Handle<engine::SceneObject> grid_prefab;
  engine::Vector2 map_size;
  engine::Vector2 grid_size;
  engine::Vector2 h_grid_offset;
  engine::Vector2 w_grid_offset;
};

enum class LoopMode { NoLoop = 0, FromStart = 1, BackStart = 2 };
enum class GuideMode { SceneItem = 0, EnemyPoint = 1, SimplePoint = 2 };

/// A row of guide points (its children) that, unless fixed, are pushed aside and ease back into place.
class SceneGuide_Tianji : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneGuide_Tianji>& type);

  void Init();
  /// The first point for an index at or past the end; a Lua error for a negative one or without points.
  engine::Handle<engine::Transform> GetPoint(int index) const;

  bool useFixPoint = true;
  float moveTime = 3;
  float delayTime = 4;
  float curTime = 0;
  float curDelayTime = 0;
  float offsetDis = 0;
  LoopMode mMode = LoopMode::NoLoop;
  GuideMode mode = GuideMode::SimplePoint;
  std::vector<engine::Handle<engine::Transform>> sceneItems;
  std::vector<engine::Handle<engine::Transform>> enemyPoints;
  std::vector<engine::Handle<engine::Transform>> points;
  std::vector<engine::Vector3> pointStarts;
  bool moving = false;
  bool moveStart = false;

 protected:
  void Update() override;
};

}  // namespace vesk
