#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/view/LuaViewHelper.h"

namespace engine {
class Camera;
class NavMeshAgent;
class PointerEventData;
}  // namespace engine

namespace vesk {

class GameObjectMouseEventListener;
class WorldEventPoint;
class WorldSceneLuaBehaiour;

/// The map's rectangle, from its children "Left_Top" (smaller x, larger z) and "Right_Bottom", read on wake.
class AreaCheck : public engine::Component {
 public:
  static void Reflect(engine::Class<AreaCheck>& type);

  engine::Handle<engine::Transform> left_top;
  engine::Handle<engine::Transform> right_bottom;
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;

  /// x held at least `d` inside the left and right edges (the left edge wins on a map narrower than 2d).
  float InAreaX(float x, float d) const;
  float InAreaZ(float z, float d) const;

 protected:
  void Awake() override;
};

enum class PointMode {
  AssetPoint = 0,
  TransPoint = 1,
  Npc = 2,
  FunctionPoint = 3,
  NpcTrigger = 4,
  SpawnPoint = 5,
  RewardAssetPoint = 6
};

/// One event point of the map. What it does is the scripts' business: the client reports its id.
class WorldEventPoint : public engine::Component {
 public:
  static void Reflect(engine::Class<WorldEventPoint>& type);

  int id = 1;
  /// Arrival distance on the ground plane.
  float triggerRadius = 1;
  PointMode m_mode = PointMode::TransPoint;
  std::string value;
  engine::Color m_Color = {1, 0, 0, 1};
  /// Show the selection ring when clicked.
  bool isSelect = true;
  std::string bgImageName;
  std::string languageKey;
  int m_area_id = 0;
};

/// The map's bridge to Lua: "ClickObj" with a clicked point's id, and "StartMove" and "StopMove", which only fire in
/// turn. Callbacks take one text; a later registration under a key replaces the earlier one.
class WorldSceneLuaBehaiour : public engine::Component {
 public:
  static void Reflect(engine::Class<WorldSceneLuaBehaiour>& type);
  using TextCallback = engine::Callback<void(std::string)>;

  void Register(const std::string& key, TextCallback callback);
  void StartMove(const std::string& text);
  void StopMove(const std::string& text);
  void SetMoveing(bool moving) { isMoving = moving; }
  engine::Handle<WorldEventPoint> GetWorldPointById(int id) const;
  void ShowPoint(int id);
  void HidePoint(int id);
  const std::vector<engine::Handle<WorldEventPoint>>& GetGlobalEvents() const { return globalEvents; }
  void TriggerEvent(int eventId);

  int sceneId = 101;
  std::vector<engine::Handle<WorldEventPoint>> eventItems;
  std::vector<engine::Handle<WorldEventPoint>> globalEvents;
  bool isMoving = false;

 protected:
  void Awake() override;

 private:
  void Send(const std::string& key, const std::string& text) const;
  void OnPointClick(engine::PointerEventData& eventData);
  void SetPointActive(int id, bool active);

  std::map<std::string, TextCallback, std::less<>> luaCallFunc;
};

/// The map's camera rig (`Inst`): follows the player's figure, or lets the player drag the view when nothing is
/// followed, stays inside the map's rectangle, runs a timed focus shot and sends the figure walking on the navigation
/// mesh to a clicked ground point or an event point.
class WorldCamera : public engine::Component {
 public:
  static void Reflect(engine::Class<WorldCamera>& type);

  static engine::Handle<WorldCamera> Inst();
  static void SetInst(engine::Handle<WorldCamera> rig);

  engine::Handle<engine::Camera> GetCamera() const { return m_camera; }
  bool IsInView(engine::Vector3 position) const;
  void ShowQuan(engine::Vector3 position);
  void HideQuan();
  void ShowArrow(engine::Vector3 position);
  void HideArrow();
  void SetFollow(engine::Handle<engine::Transform> target);
  /// Jumps to the pose, holds it for `hold` seconds and returns over `back`, blending by the seconds elapsed.
  void FocusPos(engine::Vector3 position, engine::Vector3 angles, float hold, float back);
  void MoveToPos(engine::Vector3 position, float time, engine::Action<> completion);
  /// Walks the figure to the ground point under the pointer, on the layer "tirgger".
  void GetRayClickPoint();
  void AutoFindPathByPosition(engine::Vector3 position);
  /// Walks to the point; a figure already inside its radius reports the arrival as "StopMove" at once.
  void AutoFindPathById(int id, float time, engine::Handle<engine::SceneObject> object);
  /// Sends the object's agent to the point at the speed that covers the followed figure's path there, measured from
  /// `start`, in `time` (in sixtieths); a time of 0 or less leaves the speed.
  void AutoFindPathByIdMaChe(int id, float time, engine::Handle<engine::SceneObject> object, engine::Vector3 start);
  /// Places the object `elapsed / total` of the way along the followed figure's path from `start` to the point; at
  /// or beyond the total it stands on the point.
  void AutoSetGameObjectPosition(float elapsed, float total, engine::Handle<engine::SceneObject> object,
                                 engine::Vector3 start, int id);
  void GetPhy2DPoint(engine::Handle<engine::PointerEventData> eventData);
  /// The text that an arrival at the point sends: x,z,id,radius,mode,value.
  std::string ArrivalText(const WorldEventPoint& point) const;

  engine::Handle<engine::Transform> follow;
  engine::Handle<engine::SceneObject> arrow;
  engine::Handle<engine::SceneObject> quan;
  float distance = 5;
  bool isFixZ = false;
  float fixZ = 0;
  engine::Handle<engine::Camera> m_camera;
  engine::Vector3 moveTarget;
  engine::Handle<AreaCheck> m_area_check;
  engine::Handle<WorldSceneLuaBehaiour> m_world_event;
  engine::Handle<engine::NavMeshAgent> m_agent;
  engine::Handle<GameObjectMouseEventListener> m_listener;
  bool editorSet = false;
  engine::Handle<WorldEventPoint> curSelect;
  float speed = 0.2f;
  engine::Rect screenRect;
  bool canMove = true;
  engine::Vector3 startPos;
  engine::Vector3 startDir;
  float focusTimer = 0;
  float focusTime = 0;
  float moveTime = 0;
  int focusState = 0;
  engine::Vector3 focusPos;
  engine::Vector3 focusDir;
  std::vector<float> corner_dis;
  float corner_rate = 0;
  std::vector<engine::Vector3> corner_point;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnDrag(engine::PointerEventData& eventData);
  void UpdateFocus();
  engine::Transform& CameraTransform() const;
};

/// The view of the player's figure on the map: besides the base's sync it writes the figure's world position back
/// into slots 1 to 3, in ten-thousandths. Its template clears `isSetPosition`, as those slots then hold integers.
class WorldMapPlayerLuaViewHelper : public LuaViewHelper {
 public:
  static void Reflect(engine::Class<WorldMapPlayerLuaViewHelper>& type);

  void Destroy();

 protected:
  void UpdateChild() override;
};

/// A UI label kept over a 3D point.
class WorldPointUI : public engine::Component {
 public:
  static void Reflect(engine::Class<WorldPointUI>& type);

  engine::Vector3 worldToUI(engine::Vector3 point);

  engine::Handle<engine::Transform> target;
  engine::Vector3 offset;
  engine::Handle<engine::Camera> uiCamera;

 protected:
  void LateUpdate() override;
};

/// Switches the labels below it off while their point is out of its camera's view, checking every `loopTime`
/// seconds from `delayTime` on.
class SceneObjectInCameraView : public engine::Component {
 public:
  static void Reflect(engine::Class<SceneObjectInCameraView>& type);

  bool InView(engine::Vector3 position) const;

  engine::Handle<engine::Camera> m_camera;
  float delayTime = 1;
  float loopTime = 1;
  std::vector<engine::Handle<WorldPointUI>> points;
  float curTime = 0;
  float curLoopTime = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool collected_ = false;
};

/// Records that the map's data carries for the scripts.
class TeleportData : public engine::Record {
 public:
  static void Reflect(engine::Class<TeleportData>& type);
  int id = 0;
};

class MapTeleportData : public engine::Record {
 public:
  static void Reflect(engine::Class<MapTeleportData>& type);
  int id = 0;
};

enum class TriggerType { FristInMap = 0, FinishLevel = 1, HasTask = 2, HasCard = 3 };
enum class TriggerResult {
  Talk = 0,
  OpenPanel = 1,
  CreateNpc = 2,
  OpenLevel = 3,
  OpenOrCloseObstruct = 4,
  FinishTask = 5,
  GetReward = 6
};

class NpcTriggerData : public engine::Record {
 public:
  static void Reflect(engine::Class<NpcTriggerData>& type);

  TriggerType m_type = TriggerType::FristInMap;
  TriggerResult m_result = TriggerResult::Talk;
  int finish_level = 0;
  int hasTaskid = 0;
  int hasCardid = 0;
  std::string openPanelName;
  engine::Vector3 task_position;
  engine::Vector3 npc_position;
  int npcId = 0;
  bool openOrClose = true;
  int worldEventPointId = 0;
  int levelId = 0;
  int taskID = 0;
  int taskStep = 0;
  int getReward = 0;
  int getRewardCount = 0;
  int talkid = 0;
};

}  // namespace vesk
