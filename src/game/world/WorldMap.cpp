/*
 * Moves the world map's camera rig, sends figures to event points over the navigation mesh and
 * reports clicks and arrivals to scripts. The rig on top either follows a figure or is dragged,
 * and is then held inside the area; the camera below it can be taken away for a while to focus on
 * a place. Event points are collected by the scene behaviour, which looks them up by id and passes
 * messages to callbacks registered by key. The two sides meet through the current rig and the
 * rig's `m_world_event`, both found on waking. Labels over world objects are placed and hidden
 * separately, each frame or at intervals.
 */
#include "game/world/WorldMap.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/lua/PinnedArray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/NavMesh.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Input.h"
#include "engine/window/Screen.h"
#include "framework/log/Logger.h"
#include "game/world/PointerListeners.h"

namespace vesk {

using engine::Handle;
using engine::PointerEventData;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Holds the rig that WorldCamera::Inst returns; the last rig to wake replaces the one before.
struct WorldRigs {
  Handle<WorldCamera> current;
};

// The marker and the ring stand at fixed world heights, whatever the height of the point they are
// shown at.
constexpr float kArrowHeight = 3;
constexpr float kQuanHeight = 1.2f;
/// Where the marker and the ring wait while hidden.
constexpr Vector3 kHidden{0, -100000, 0};
/// The fixed-point scale of the scripts' arrays.
constexpr double kArrayScale = 10000;

/// Floats as the scripts read them: up to 7 significant digits, a point as separator.
std::string Decimal(float value) { return fmt::format("{:.7g}", value); }

// Ignores height, so a point on a ledge counts as near as the ground below it: (0, 5, 0) and (3,
// 0, 4) are 5 apart.
float GroundDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// Puts `added` after what the field already calls.
void AddHandler(GameObjectMouseEventListener::Handler& field, GameObjectMouseEventListener::Handler added) {
  if (!field) {
    field = std::move(added);
    return;
  }
  // The old handler is copied into the new one before the field is overwritten, so the chain calls
  // its predecessor and not itself. Adding the same handler twice makes it run twice.
  field = [first = field, second = std::move(added)](PointerEventData& eventData) {
    if (first) first(eventData);
    if (second) second(eventData);
  };
}

}  // namespace

void AreaCheck::Reflect(engine::Class<AreaCheck>& type) {
  type.Field("left_top", &AreaCheck::left_top)
      .Field("right_bottom", &AreaCheck::right_bottom)
      .Field("top", &AreaCheck::top)
      .Field("bottom", &AreaCheck::bottom)
      .Field("left", &AreaCheck::left)
      .Field("right", &AreaCheck::right)
      .Method("InAreaX", &AreaCheck::InAreaX)
      .Method("InAreaZ", &AreaCheck::InAreaZ);
}

// Markers set beforehand are kept, and missing ones are looked up by child name. The borders are
// read once, so moving a marker later changes nothing; without a marker its two borders keep the
// values already in the fields.
void AreaCheck::Awake() {
  if (!left_top) left_top = GetTransform().Find("Left_Top");
  if (!right_bottom) right_bottom = GetTransform().Find("Right_Bottom");
  if (left_top) {
    left = left_top->Position().x;
    top = left_top->Position().z;
  }
  if (right_bottom) {
    right = right_bottom->Position().x;
    bottom = right_bottom->Position().z;
  }
}

// Keeps x at least `d` inside the borders. With left -10, right 10 and d = 3, 12 becomes 7, -9
// becomes -7 and 2 stays. The area must be at least 2 * d wide for both margins to hold.
float AreaCheck::InAreaX(float x, float d) const {
  if (x < left + d) return left + d;
  if (x > right - d) return right - d;
  return x;
}

// The top is the border with the larger z: with top 20, bottom -20 and d = 3, a z of 19 becomes
// 17.
float AreaCheck::InAreaZ(float z, float d) const {
  if (z > top - d) return top - d;
  if (z < bottom + d) return bottom + d;
  return z;
}

void WorldEventPoint::Reflect(engine::Class<WorldEventPoint>& type) {
  using P = WorldEventPoint;
  type.Field("id", &P::id)
      .Field("triggerRadius", &P::triggerRadius)
      .Field("m_mode", &P::m_mode)
      .Field("value", &P::value)
      .Field("m_Color", &P::m_Color)
      .Field("isSelect", &P::isSelect)
      .Field("bgImageName", &P::bgImageName)
      .Field("languageKey", &P::languageKey)
      .Field("m_area_id", &P::m_area_id);
}

void WorldSceneLuaBehaiour::Reflect(engine::Class<WorldSceneLuaBehaiour>& type) {
  using W = WorldSceneLuaBehaiour;
  type.Field("sceneId", &W::sceneId)
      .Field("eventItems", &W::eventItems)
      .Field("globalEvents", &W::globalEvents)
      .Field("isMoving", &W::isMoving)
      .Method("Register", &W::Register)
      .Method("StartMove", &W::StartMove)
      .Method("StopMove", &W::StopMove)
      .Method("SetMoveing", &W::SetMoveing)
      .Method("GetWorldPointById", &W::GetWorldPointById)
      .Method("ShowPoint", &W::ShowPoint)
      .Method("HidePoint", &W::HidePoint)
      .Method("GetGlobalEvents", &W::GetGlobalEvents)
      .Method("TriggerEvent", &W::TriggerEvent);
}

// Collects the points once and hooks a click handler onto each, so a point added below this object
// later is neither found by id nor reported.
void WorldSceneLuaBehaiour::Awake() {
  eventItems = GetComponentsInChildren<WorldEventPoint>();
  for (const Handle<WorldEventPoint>& point : eventItems) {
    AddHandler(GameObjectMouseEventListener::Get(point->GetSceneObject()).onClick,
               {this, &WorldSceneLuaBehaiour::OnPointClick});
  }
}

// One callback per key: registering again replaces the former one.
void WorldSceneLuaBehaiour::Register(const std::string& key, TextCallback callback) {
  luaCallFunc[key] = std::move(callback);
}

void WorldSceneLuaBehaiour::Send(const std::string& key, const std::string& text) const {
  const auto found = luaCallFunc.find(key);
  if (found == luaCallFunc.end() || !found->second) return;
  // Calls a copy, because the callback may register another under the same key, which would
  // otherwise destroy the function while it runs.
  const TextCallback callback = found->second;
  callback(text);
}

// `isMoving` works as a gate: repeated calls reach the scripts once, until StopMove opens it
// again. It changes before the message goes out, so a callback that asks sees the new state.
void WorldSceneLuaBehaiour::StartMove(const std::string& text) {
  if (isMoving) return;
  isMoving = true;
  Send("StartMove", text);
}

void WorldSceneLuaBehaiour::StopMove(const std::string& text) {
  if (!isMoving) return;
  isMoving = false;
  Send("StopMove", text);
}

// Goes through the points in order, so the first of two with the same id is found. Null when there
// is none.
Handle<WorldEventPoint> WorldSceneLuaBehaiour::GetWorldPointById(int id) const {
  for (const Handle<WorldEventPoint>& point : eventItems) {
    if (point && point->id == id) return point;
  }
  return nullptr;
}

void WorldSceneLuaBehaiour::SetPointActive(int id, bool active) {
  const Handle<WorldEventPoint> point = GetWorldPointById(id);
  if (!point) {
    Logger::log("你所要找的场景的id = " + std::to_string(id) + " 的物体不存在", std::string());
    return;
  }
  point->GetSceneObject().SetActive(active);
}

void WorldSceneLuaBehaiour::ShowPoint(int id) { SetPointActive(id, true); }
void WorldSceneLuaBehaiour::HidePoint(int id) { SetPointActive(id, false); }
void WorldSceneLuaBehaiour::TriggerEvent(int) {}

// The point must sit on the pressed object itself. The click is reported to scripts even when
// there is no rig to select it in, and the ring appears only for points that have a child.
void WorldSceneLuaBehaiour::OnPointClick(PointerEventData& eventData) {
  if (!eventData.pointerPress) return;
  const Handle<WorldEventPoint> point = eventData.pointerPress->GetComponent<WorldEventPoint>();
  if (!point) return;
  const Handle<WorldCamera> rig = WorldCamera::Inst();
  if (rig) {
    rig->curSelect = point;
    if (point->GetTransform().ChildCount() > 0) rig->ShowQuan(point->GetTransform().Position());
  }
  Send("ClickObj", std::to_string(point->id));
}

// `focusState` and `moveTarget` are given a getter only, so the rig alone changes them.
void WorldCamera::Reflect(engine::Class<WorldCamera>& type) {
  using C = WorldCamera;
  type.StaticProperty("Inst", &C::Inst, &C::SetInst)
      .Field("follow", &C::follow)
      .Field("distance", &C::distance)
      .Field("isFixZ", &C::isFixZ)
      .Field("fixZ", &C::fixZ)
      .Field("m_area_check", &C::m_area_check)
      .Property("Area_check", [](const C& rig) { return rig.m_area_check; })
      .Field("editorSet", &C::editorSet)
      .Field("curSelect", &C::curSelect)
      .Field("speed", &C::speed)
      .Field("canMove", &C::canMove)
      .Property("focusState", [](const C& rig) { return rig.focusState; })
      .Property("moveTarget", [](const C& rig) { return rig.moveTarget; })
      .Method("GetCamera", &C::GetCamera)
      .Method("IsInView", &C::IsInView)
      .Method("ShowQuan", &C::ShowQuan)
      .Method("SetFollow", &C::SetFollow)
      .Method("FocusPos", &C::FocusPos)
      .Method("MoveToPos", &C::MoveToPos)
      .Method("GetRayClickPoint", &C::GetRayClickPoint)
      .Method("AutoFindPathByPosition", &C::AutoFindPathByPosition)
      .Method("AutoFindPathById", &C::AutoFindPathById)
      .Method("AutoFindPathByIdMaChe", &C::AutoFindPathByIdMaChe)
      .Method("AutoSetGameObjectPosition", &C::AutoSetGameObjectPosition)
      .Method("GetPhy2DPoint", &C::GetPhy2DPoint);
}

Handle<WorldCamera> WorldCamera::Inst() { return engine::Singleton<WorldRigs>().current; }
void WorldCamera::SetInst(Handle<WorldCamera> rig) { engine::Singleton<WorldRigs>().current = rig; }

// Finds its partners by object name, so renaming "Area", "WorldSceneTrigger", "SceneEvent",
// "Arrow" or "Quan" in a scene cuts the link. A missing one is only logged, and the methods that
// use it test for it.
void WorldCamera::Awake() {
  SetInst(*this);
  m_camera = GetComponentInChildren<engine::Camera>(true);
  if (const Handle<SceneObject> area = SceneObject::Find("Area")) m_area_check = area->GetComponent<AreaCheck>();
  if (!m_area_check) engine::Log::Info("  区域检测组件没有找到 ~~~~");
  if (const Handle<SceneObject> trigger = SceneObject::Find("WorldSceneTrigger")) {
    m_listener = GameObjectMouseEventListener::Get(*trigger);
    AddHandler(m_listener->onDrag, {this, &WorldCamera::OnDrag});
  } else {
    engine::Log::Info("  点击相应组件 Trigger 没有找到  ~~~~");
  }
  if (const Handle<SceneObject> events = SceneObject::Find("SceneEvent")) {
    m_world_event = events->GetComponentInChildren<WorldSceneLuaBehaiour>();
  }
  if (!m_world_event) engine::Log::Info("  场景事件没有找到 ~~~~");
  arrow = SceneObject::Find("Arrow");
  if (arrow) {
    HideArrow();
  } else {
    engine::Log::Warning(" 注意点击 [ Arrow ] 没有找到 ");
  }
  quan = SceneObject::Find("Quan");
  if (quan) {
    HideQuan();
  } else {
    engine::Log::Warning(" 注意点击 [ Quan ] 没有找到 ");
  }
  // A figure assigned in advance still has to go through SetFollow, which fetches its agent and
  // turns dragging off.
  if (editorSet && follow) {
    if (!follow->GetSceneObject().ActiveSelf()) follow->GetSceneObject().SetActive(true);
    SetFollow(follow);
  }
  screenRect = {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

// Focusing moves the camera object rather than the rig; without a camera the rig stands in for it.
engine::Transform& WorldCamera::CameraTransform() const { return m_camera ? m_camera->GetTransform() : GetTransform(); }

bool WorldCamera::IsInView(Vector3 position) const {
  if (!m_camera) return false;
  const Vector3 screen = m_camera->WorldToScreenPoint(position);
  return screenRect.Contains({screen.x, screen.y});
}

void WorldCamera::ShowQuan(Vector3 position) {
  if (quan) quan->GetTransform().SetPosition({position.x, kQuanHeight, position.z});
}
void WorldCamera::HideQuan() {
  if (quan) quan->GetTransform().SetPosition(kHidden);
}
void WorldCamera::ShowArrow(Vector3 position) {
  if (arrow) arrow->GetTransform().SetPosition({position.x, kArrowHeight, position.z});
}
void WorldCamera::HideArrow() {
  if (arrow) arrow->GetTransform().SetPosition(kHidden);
}

// Following and dragging exclude each other: a target switches dragging off, and null switches it
// on again and drops the agent.
void WorldCamera::SetFollow(Handle<engine::Transform> target) {
  follow = target;
  canMove = !target;
  m_agent = target ? target->GetComponent<engine::NavMeshAgent>() : nullptr;
}

void WorldCamera::OnDrag(PointerEventData& eventData) {
  if (!canMove) return;
  engine::Transform& rig = GetTransform();
  // The signs are reversed so that the map moves with the finger: at speed 0.1 a drag of 10 to the
  // right takes the rig 1 to the left. LateUpdate then pulls it back inside the area.
  rig.SetPosition(rig.Position() + Vector3{-eventData.delta.x * speed, 0, -eventData.delta.y * speed});
}

void WorldCamera::Update() {
  if (engine::Input::GetKeyDown(engine::Key::V))
    AutoSetGameObjectPosition(10, 20, follow ? &follow->GetSceneObject() : nullptr, {-5.2f, 0.84f, -2.13f}, 100001);
  if (engine::Input::GetKeyDown(engine::Key::U)) AutoFindPathById(100001, 0, nullptr);
  UpdateFocus();
}

// Stores the pose to return to, the position in world space and the angles in local space, and
// must read it before the camera moves. The jump itself happens in the next UpdateFocus.
void WorldCamera::FocusPos(Vector3 position, Vector3 angles, float hold, float back) {
  focusState = 1;
  startPos = CameraTransform().Position();
  startDir = CameraTransform().LocalEulerAngles();
  focusTimer = 0;
  focusTime = hold;
  moveTime = back;
  focusPos = position;
  focusDir = angles;
}

// Steps through a focus: 1 jumps to the place, 2 holds it for `focusTime`, 3 glides back over
// `moveTime`, and 0 is idle. At most one step is taken per frame, so even a hold of 0 seconds
// lasts a frame.
void WorldCamera::UpdateFocus() {
  engine::Transform& camera = CameraTransform();
  const float dt = engine::Time::DeltaTime();
  switch (focusState) {
    case 1:
      camera.SetPosition(focusPos);
      camera.SetLocalEulerAngles(focusDir);
      focusState = 2;
      break;
    case 2:
      focusTimer += dt;
      if (focusTimer >= focusTime) {
        // The return reuses the timer and has to count from 0.
        focusTimer = 0;
        focusState = 3;
      }
      break;
    case 3:
      focusTimer += dt;
      if (focusTimer >= moveTime) {
        // The blend's fraction is the seconds elapsed, which a return shorter than a second never brings to 1: the
        // end of the return puts the camera back exactly.
        focusTimer = moveTime;
        focusState = 0;
        camera.SetPosition(startPos);
        camera.SetLocalEulerAngles(startDir);
        break;
      }
      camera.SetPosition(engine::Lerp(focusPos, startPos, focusTimer));
      camera.SetLocalEulerAngles(engine::Lerp(focusDir, startDir, focusTimer));
      break;
    default:
      break;
  }
}

void WorldCamera::LateUpdate() {
  engine::Transform& rig = GetTransform();
  // The rig stays put during a focus, because moving it would carry the camera below it away from
  // the focused place.
  if (follow && focusState == 0) rig.SetPosition(follow->Position());
  // The limit is applied last, so it holds for followed, dragged and scripted positions alike.
  if (m_area_check) {
    Vector3 at = rig.Position();
    at.x = m_area_check->InAreaX(at.x, distance);
    at.z = m_area_check->InAreaZ(at.z, distance);
    rig.SetPosition(at);
  }
}

// Dragging is off until the glide ends. The place is in the parent's space with y set to 0. While
// a figure is followed, LateUpdate overwrites the rig's position each frame, so the glide matters
// only without one.
void WorldCamera::MoveToPos(Vector3 position, float time, engine::Action<> completion) {
  canMove = false;
  const Handle<WorldCamera> self(*this);
  const engine::Ref<engine::Tween> tween = engine::Tween::LocalMove(GetTransform(), {position.x, 0, position.z}, time);
  // The tween can outlive the rig, hence the handle that is tested at the end; the completion runs
  // in either case. It comes after `canMove` is set, so it may switch dragging off again.
  tween->OnComplete([self, completion = std::move(completion)] {
    if (self) self->canMove = true;
    if (completion) completion();
  });
}

// Casts a ray from the pointer and sends the followed figure to the place hit. The place is
// remembered and marked even when nobody is followed.
void WorldCamera::GetRayClickPoint() {
  if (!m_camera) return;
  const engine::Ray ray = m_camera->ScreenPointToRay(engine::Input::MousePosition());
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      ray.origin, ray.direction, engine::Physics::kUnlimited, engine::Layers::GetMask({"tirgger"}));
  if (!hit) return;
  moveTarget = hit->point;
  ShowArrow(hit->point);
  // Comes after the arrow is placed, so the arrow marks the tapped spot while the figure keeps to
  // its line: with `fixZ` 4, a hit at (7, 0, 9) shows the arrow at z 9 and sends the figure to (7,
  // 0, 4).
  if (isFixZ) moveTarget.z = fixZ;
  if (follow && m_agent) m_agent->SetDestination(moveTarget);
  if (!hit->collider) return;
  if (const Handle<WorldEventPoint> point = hit->collider->GetComponent<WorldEventPoint>()) {
    // Here the ring also requires `isSelect`, unlike a click reported through OnPointClick, and
    // `curSelect` is left alone.
    if (point->isSelect && point->GetTransform().ChildCount() > 0) ShowQuan(point->GetTransform().Position());
    engine::Log::Info(" 点击到了 ID = " + std::to_string(point->id) + " 的点 ");
  }
}

void WorldCamera::AutoFindPathByPosition(Vector3 position) {
  if (follow && m_agent) m_agent->SetDestination(position);
}

// Joins x, z, id, radius, mode number and value with commas. A figure at (1.5, 0, -2.25) and point
// 7 with radius 3, mode 1 and value "abc" give "1.5,-2.25,7,3,1,abc". The free text comes last, so
// a comma in it leaves the first five fields in place.
std::string WorldCamera::ArrivalText(const WorldEventPoint& point) const {
  const Vector3 at = follow ? follow->Position() : Vector3{};
  return Decimal(at.x) + "," + Decimal(at.z) + "," + std::to_string(point.id) + "," + Decimal(point.triggerRadius) +
         "," + std::to_string(static_cast<int>(point.m_mode)) + "," + point.value;
}

// Selects the point and sends the followed figure there; the last two arguments are ignored. If
// the figure already stands within the trigger radius, the arrival is reported at once.
void WorldCamera::AutoFindPathById(int id, float, Handle<SceneObject>) {
  const Handle<WorldEventPoint> point = m_world_event ? m_world_event->GetWorldPointById(id) : nullptr;
  if (!point || !follow) return;
  curSelect = point;
  const Vector3 target = point->GetTransform().Position();
  if (m_agent) m_agent->SetDestination(target);
  if (GroundDistance(follow->Position(), target) > point->triggerRadius) return;
  const std::string text = ArrivalText(*point);
  // StopMove sends nothing while `isMoving` is false, and a figure that is already there may never
  // have started, so the flag is raised first. `m_world_event` is known to be set here, as the
  // point came from it.
  m_world_event->SetMoveing(true);
  m_world_event->StopMove(text);
}

// Sends `object` to the point and sets its speed so that the path takes `time` minutes. If the
// path cannot be measured, the destination still stands and the speed stays as it was.
void WorldCamera::AutoFindPathByIdMaChe(int id, float time, Handle<SceneObject> object, Vector3 start) {
  const Handle<engine::NavMeshAgent> agent = object ? object->GetComponent<engine::NavMeshAgent>() : nullptr;
  const Handle<WorldEventPoint> point = m_world_event ? m_world_event->GetWorldPointById(id) : nullptr;
  if (!agent || !point) return;
  const Vector3 target = point->GetTransform().Position();
  agent->SetDestination(target);
  if (!m_agent) return;
  const std::vector<Vector3> corners = m_agent->GetPathCorners();
  if (corners.empty()) return;
  // Adds up the legs from `start` over the corners of `m_agent`'s path to the target. If the last
  // corner is already the target, the closing leg adds 0.
  float length = 0;
  Vector3 from = start;
  for (const Vector3& corner : corners) {
    length += (corner - from).Magnitude();
    from = corner;
  }
  length += (target - from).Magnitude();
  // No time would give an endless speed, which moves the agent nowhere sane.
  if (time <= 0) return;
  // The factor 60 turns minutes into seconds: legs of 60 and 60 with a time of 2 give 120 / 120, a
  // speed of 1 per second.
  agent->speed = length / (time * 60);
}

// Puts `object` where it would be after `elapsed` of `total` along the path. With start (0, 0, 0),
// a corner at (6, 0, 0), target (6, 0, 4) and 8 of 10 elapsed, the length is 10; the first leg
// uses up 6, and the remaining 2 lead to (6, 0, 2).
void WorldCamera::AutoSetGameObjectPosition(float elapsed, float total, Handle<SceneObject> object, Vector3 start,
                                            int id) {
  const Handle<engine::NavMeshAgent> agent = object ? object->GetComponent<engine::NavMeshAgent>() : nullptr;
  if (!agent) return;
  corner_dis.clear();
  corner_point.clear();
  corner_rate = 0;
  const Handle<WorldEventPoint> point = m_world_event ? m_world_event->GetWorldPointById(id) : nullptr;
  if (!point) {
    engine::Log::Warning(" 目标点 " + std::to_string(id) + " 没有找到 ");
    return;
  }
  const Vector3 target = point->GetTransform().Position();
  agent->Warp(start);
  agent->SetDestination(target);
  corner_point.push_back(start);
  if (m_agent) {
    for (const Vector3& corner : m_agent->GetPathCorners()) corner_point.push_back(corner);
  }
  corner_point.push_back(target);
  float length = 0;
  // The leading 0 aligns the two lists: `corner_dis[i]` is the length of the leg that ends at
  // `corner_point[i]`.
  corner_dis.push_back(0);
  for (size_t i = 1; i < corner_point.size(); ++i) {
    corner_dis.push_back((corner_point[i] - corner_point[i - 1]).Magnitude());
    length += corner_dis.back();
  }
  // A total of 0 or less counts as a finished journey and puts the object on the target.
  const float fraction = total > 0 ? elapsed / total : 1.0f;
  // A negative elapsed time leaves the object at `start`, where it was just placed.
  if (fraction < 0) return;
  if (fraction >= 1 || length <= 0) {
    agent->Warp(target);
    return;
  }
  corner_rate = fraction;
  float remaining = fraction * length;
  for (size_t i = 1; i < corner_point.size(); ++i) {
    if (remaining <= corner_dis[i]) {
      const Vector3 along = (corner_point[i] - corner_point[i - 1]).Normalized();
      agent->Warp(corner_point[i - 1] + along * remaining);
      return;
    }
    remaining -= corner_dis[i];
  }
  // Rounding in the subtractions can leave a sliver after the last leg, which counts as having
  // arrived.
  agent->Warp(target);
}

void WorldCamera::GetPhy2DPoint(Handle<PointerEventData>) {}

void WorldMapPlayerLuaViewHelper::Reflect(engine::Class<WorldMapPlayerLuaViewHelper>& type) {
  type.Method("Destroy", &WorldMapPlayerLuaViewHelper::Destroy);
}

// Passes this component, not the object it sits on.
void WorldMapPlayerLuaViewHelper::Destroy() { engine::Destroy(Handle<engine::Object>(*this)); }

void WorldMapPlayerLuaViewHelper::UpdateChild() {
  // The base calls this also before a table is pinned.
  if (!IsPinned()) return;
  const Vector3 at = GetTransform().Position();
  // Slots 1 to 3 hold x, y and z as whole numbers in ten-thousandths, with the rest cut off:
  // 1.23456 is written as 12345. Scripts must divide by the same scale.
  mTable->WriteInt(1, engine::TruncateToInt(at.x * kArrayScale));
  mTable->WriteInt(2, engine::TruncateToInt(at.y * kArrayScale));
  mTable->WriteInt(3, engine::TruncateToInt(at.z * kArrayScale));
}

void WorldPointUI::Reflect(engine::Class<WorldPointUI>& type) {
  type.Field("target", &WorldPointUI::target)
      .Field("offset", &WorldPointUI::offset)
      .Field("uiCamera", &WorldPointUI::uiCamera)
      .Method("worldToUI", &WorldPointUI::worldToUI);
}

// Goes from the world through the main camera to the screen, and from there through the canvas's
// camera into the UI. Without a main camera the point comes back unchanged. The canvas's camera is
// looked up when first needed and then kept.
Vector3 WorldPointUI::worldToUI(Vector3 point) {
  const Handle<engine::Camera> main = engine::Camera::Main();
  if (!main) return point;
  Vector3 screen = main->WorldToScreenPoint(point);
  if (!uiCamera) {
    if (const Handle<engine::Canvas> canvas = GetComponentInParent<engine::Canvas>()) uiCamera = canvas->worldCamera;
  }
  // On an overlay canvas the world is the screen.
  if (!uiCamera) return {screen.x, screen.y, 0};
  // Drops the z that the main camera gave, so the label's place depends only on where the point
  // appears on the screen.
  screen.z = 0;
  return uiCamera->ScreenToWorldPoint(screen);
}

void WorldPointUI::LateUpdate() {
  // The offset is in world units, added before the projection, so its size on screen varies with
  // the view.
  if (target) GetTransform().SetPosition(worldToUI(target->Position() + offset));
}

void SceneObjectInCameraView::Reflect(engine::Class<SceneObjectInCameraView>& type) {
  using S = SceneObjectInCameraView;
  type.Field("m_camera", &S::m_camera)
      .Field("delayTime", &S::delayTime)
      .Field("loopTime", &S::loopTime)
      .Field("points", &S::points)
      .Field("curTime", &S::curTime)
      .Field("curLoopTime", &S::curLoopTime);
}

void SceneObjectInCameraView::Awake() {
  curTime = delayTime;
  curLoopTime = loopTime;
}

// The borders themselves count as outside, and the depth must lie between the clip planes, which
// rules out points behind the camera.
bool SceneObjectInCameraView::InView(Vector3 position) const {
  if (!m_camera) return false;
  const Vector3 view = m_camera->WorldToViewportPoint(position);
  return view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1 && view.z > m_camera->nearClipPlane &&
         view.z < m_camera->farClipPlane;
}

// Waits `delayTime`, collects the labels once, then shows or hides them every `loopTime`. With 1
// and 0.5 seconds, the labels are collected after about 1 second and first checked about half a
// second later.
void SceneObjectInCameraView::Update() {
  const float dt = engine::Time::DeltaTime();
  if (!collected_) {
    curTime -= dt;
    if (curTime > 0) return;
    collected_ = true;
    points = GetComponentsInChildren<WorldPointUI>();
  }
  curLoopTime -= dt;
  if (curLoopTime > 0) return;
  for (const Handle<WorldPointUI>& label : points) {
    // Tests the label's target, not the label, so a hidden label comes back once its target is in
    // view again. The list keeps hold of the labels while they are inactive.
    if (label && label->target) label->GetSceneObject().SetActive(InView(label->target->Position()));
  }
  // Restarts the full interval without carrying over the excess; an interval of 0 checks on each
  // frame.
  curLoopTime = loopTime;
}

void TeleportData::Reflect(engine::Class<TeleportData>& type) { type.Field("id", &TeleportData::id); }
void MapTeleportData::Reflect(engine::Class<MapTeleportData>& type) { type.Field("id", &MapTeleportData::id); }

void NpcTriggerData::Reflect(engine::Class<NpcTriggerData>& type) {
  using N = NpcTriggerData;
  type.Field("m_type", &N::m_type)
      .Field("m_result", &N::m_result)
      .Field("finish_level", &N::finish_level)
      .Field("hasTaskid", &N::hasTaskid)
      .Field("hasCardid", &N::hasCardid)
      .Field("openPanelName", &N::openPanelName)
      .Field("task_position", &N::task_position)
      .Field("npc_position", &N::npc_position)
      .Field("npcId", &N::npcId)
      .Field("openOrClose", &N::openOrClose)
      .Field("worldEventPointId", &N::worldEventPointId)
      .Field("levelId", &N::levelId)
      .Field("taskID", &N::taskID)
      .Field("taskStep", &N::taskStep)
      .Field("getReward", &N::getReward)
      .Field("getRewardCount", &N::getRewardCount)
      .Field("talkid", &N::talkid);
}

}  // namespace vesk
