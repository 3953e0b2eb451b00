/*
 * Runs small scene components: template copies, endless scenery, followers, a minimap grid,
 * labelled rooms and a row of guide points. They are largely independent of one another, but a
 * room writes itself into its stop, and the scene root registers its camera controller as the
 * current one. Setup happens on Awake or Start, and what has to keep up with movement is redone in
 * Update. The guide needs Init called first, because Init records the resting places that Update
 * then eases the points back to.
 */
#include "game/world/SceneHelpers.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;

namespace vesk {

namespace {

/// Where the guide's pushed-aside points start, along their local x, by child number.
constexpr float kGuideShift[] = {0, -0.3f, 0, -0.3f, -0.5f};

}  // namespace

void SceneRootController::Reflect(engine::Class<SceneRootController>& type) {
  type.Field("scene_root", &SceneRootController::scene_root)
      .Field("target", &SceneRootController::target)
      .Field("m_con", &SceneRootController::m_con);
}

void SceneRootController::Awake() {
  m_con = GetComponentInChildren<CameraController>();
  CameraController::SetInst(m_con);
  engine::Log::Info(" 项目清理无用内存 ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ ");
}

// Registers the camera on each enable as well as on waking, so a controller that is switched back
// on takes over again from one registered in between. The camera is registered even when there is
// no scene root.
void SceneRootController::OnEnable() {
  m_con = GetComponentInChildren<CameraController>();
  CameraController::SetInst(m_con);
  if (!scene_root) return;
  scene_root->SetActive(true);
  scene_root->GetTransform().SetLocalPosition(target);
}

// Hides the root but leaves the camera registered until another controller registers its own.
void SceneRootController::OnDisable() {
  if (scene_root) scene_root->SetActive(false);
}

void ScenePool::Reflect(engine::Class<ScenePool>& type) {
  type.Field("items", &ScenePool::items).Method("GetItem", &ScenePool::GetItem);
}

// Switches the templates off and indexes them by object name. Of two templates with one name, the
// later in `items` wins. The key is the name at this moment, so renaming a template afterwards
// does not change how it is found.
void ScenePool::Awake() {
  for (const Handle<SceneObject>& item : items) {
    if (!item) continue;
    item->SetActive(false);
    item_dict[item->name] = item;
  }
}

Handle<SceneObject> ScenePool::GetItem(const std::string& name) {
  const auto found = item_dict.find(name);
  // The handle is tested as well as the key, because a template can be destroyed while its entry
  // stays in the map.
  if (found == item_dict.end() || !found->second) return nullptr;
  return engine::Instantiate(*found->second);
}

void SceneItem::Reflect(engine::Class<SceneItem>& type) { type.Field("point", &SceneItem::point); }

void SceneItem::Awake() { point = GetComponentInChildren<EnemyCreatePoint>(true); }

void SceneTextControl::Reflect(engine::Class<SceneTextControl>&) {}

void StopPoint::Reflect(engine::Class<StopPoint>& type) {
  type.Field("index", &StopPoint::index)
      .Field("rooms", &StopPoint::rooms)
      .Field("nextIndex_l", &StopPoint::nextIndex_l)
      .Field("nextIndex_r", &StopPoint::nextIndex_r)
      .Field("mRoom", &StopPoint::mRoom);
}

void StopRoom::Reflect(engine::Class<StopRoom>& type) {
  type.Field("roomIndex", &StopRoom::roomIndex)
      .Field("point", &StopRoom::point)
      .Field("type", &StopRoom::type)
      .Field("showText", &StopRoom::showText)
      .Method("GetText", &StopRoom::GetText);
}

// A value outside the four types falls through the switch and gives an empty label.
std::string StopRoom::GetText() const {
  switch (type) {
    case RoomType::KeZhan:
      return "客栈";
    case RoomType::AnShao:
      return "暗哨";
    case RoomType::YaoWang:
      return "药王";
    case RoomType::YiGuan:
      return "医馆";
  }
  return {};
}

// Takes what follows the first "(" and drops the last character, taken to be the closing bracket:
// "Room (3)" gives "3)", then "3", then 3.
int StopRoom::IndexFromName(std::string_view name) {
  const size_t open = name.find('(');
  if (open == std::string_view::npos) return 0;
  std::string_view inside = name.substr(open + 1);
  // A name that ends in "(" leaves nothing, and shortening an empty view is undefined, so this
  // test must come before the cut.
  if (inside.empty()) return 0;
  inside.remove_suffix(1);
  // A copy's name, such as Room(Clone), holds no number.
  return engine::ParseInt(inside).value_or(0);
}

// Claims the stop by writing itself into `mRoom`; if several rooms share one stop, the last to
// start holds it. The number is read from the parent's name, not the room's own, and is 0 without
// a parent.
void StopRoom::Start() {
  if (point) point->mRoom = *this;
  const Handle<engine::Transform> parent = GetTransform().Parent();
  const std::string parentName = parent ? parent->GetSceneObject().name : std::string();
  roomIndex = IndexFromName(parentName);
  engine::Log::Info(parentName + "  ~~~~~~~~~  " + std::to_string(roomIndex));
  showText = GetComponentInChildren<engine::Text>();
  if (showText) showText->SetText(GetText());
}

void PathPoint::Reflect(engine::Class<PathPoint>& type) {
  type.Field("id", &PathPoint::id).Field("m_color", &PathPoint::m_color).Field("childs", &PathPoint::childs);
}

void LoopScene::Reflect(engine::Class<LoopScene>& type) {
  type.Field("configLength", &LoopScene::configLength)
      .Field("loopItem", &LoopScene::loopItem)
      .Field("target", &LoopScene::target)
      .Field("isUse", &LoopScene::isUse)
      .Field("index", &LoopScene::index);
}

// Works only with exactly three pieces, as both the jump of three lengths and the rotation of the
// list rely on that count. At most one piece moves per frame, so a target that leaps far ahead is
// caught up with over several frames.
void LoopScene::Update() {
  if (!isUse || !target || !target->GetSceneObject().ActiveInHierarchy() || loopItem.size() != 3) return;
  if (target->Position().x <= configLength * 0.5f * static_cast<float>(index)) return;
  const Handle<engine::Transform> first = loopItem.front();
  if (first) first->SetPosition(first->Position() + Vector3{3 * configLength, 0, 0});
  // The list stays ordered from rearmost to foremost: the piece that jumped goes to the back, and
  // the next one to move is again at the front.
  loopItem.erase(loopItem.begin());
  loopItem.push_back(first);
  ++index;
}

void Follow3D::Reflect(engine::Class<Follow3D>& type) {
  type.Field("Target", &Follow3D::Target).Field("m_camera", &Follow3D::m_camera).Method("Init", &Follow3D::Init);
}

// Takes the target's place once, on waking or when called. Update only turns the object, so a
// target that moves later is not followed until Init is called again.
void Follow3D::Init() {
  if (Target) GetTransform().SetPosition(Target->Position());
}

void Follow3D::Awake() { Init(); }

void Follow3D::Update() {
  if (m_camera) GetTransform().LookAt(m_camera->GetTransform().Position());
}

void FollowBone::Reflect(engine::Class<FollowBone>& type) {
  type.Field("target", &FollowBone::target)
      .Field("Lock_X", &FollowBone::Lock_X)
      .Field("Lock_Y", &FollowBone::Lock_Y)
      .Field("Lock_Z", &FollowBone::Lock_Z)
      .Field("offset", &FollowBone::offset);
}

// A "locked" axis is one tied to the bone. With only Lock_X set, a bone at (5, 2, 0), a parent at
// (1, 1, 1) and an offset of (0, 1, 0), the object lands at (5, 2, 1).
void FollowBone::Update() {
  if (!target) return;
  const Vector3 bone = target->Position();
  const bool needsParent = !Lock_X || !Lock_Y || !Lock_Z;
  const Handle<engine::Transform> parent = GetTransform().Parent();
  if (needsParent && !parent) return;
  // Without a parent this line is reached only when all three axes are locked, so the bone's
  // position is just a filler that is never picked.
  const Vector3 home = parent ? parent->Position() : bone;
  GetTransform().SetPosition(Vector3{Lock_X ? bone.x : home.x, Lock_Y ? bone.y : home.y, Lock_Z ? bone.z : home.z} +
                             offset);
}

void WorldAndLocalSet::Reflect(engine::Class<WorldAndLocalSet>& type) {
  using W = WorldAndLocalSet;
  type.Field("CopyTrans", &W::CopyTrans)
      .Field("mode", &W::mode)
      .Field("showPosition", &W::showPosition)
      .Field("showRotation", &W::showRotation)
      .Field("setPosition", &W::setPosition)
      .Field("setRotation", &W::setRotation)
      .Method("ShowPosition", &W::ShowPosition)
      .Method("SetPosition", &W::SetPosition);
}

void WorldAndLocalSet::Awake() { ShowPosition(); }
void WorldAndLocalSet::Update() { ShowPosition(); }

void WorldAndLocalSet::ShowPosition() {
  const engine::Transform& own = GetTransform();
  const bool local = mode == PositionMode::LocalPosition;
  showPosition = local ? own.LocalPosition() : own.Position();
  showRotation = local ? own.LocalEulerAngles() : own.EulerAngles();
}

// With `CopyTrans` set, its pose wins over the typed values. In local mode the local numbers are
// copied as they are, so the two objects coincide in the world only if their parents agree. The
// shown values follow at the next Update.
void WorldAndLocalSet::SetPosition() {
  engine::Transform& own = GetTransform();
  if (mode == PositionMode::LocalPosition) {
    own.SetLocalPosition(CopyTrans ? CopyTrans->LocalPosition() : setPosition);
    own.SetLocalRotation(CopyTrans ? CopyTrans->LocalRotation() : engine::Quaternion::Euler(setRotation));
  } else {
    own.SetPosition(CopyTrans ? CopyTrans->Position() : setPosition);
    own.SetRotation(CopyTrans ? CopyTrans->Rotation() : engine::Quaternion::Euler(setRotation));
  }
}

void UIMinimapCreater::Reflect(engine::Class<UIMinimapCreater>& type) {
  using U = UIMinimapCreater;
  type.Field("grid_prefab", &U::grid_prefab)
      .Field("map_size", &U::map_size)
      .Field("grid_size", &U::grid_size)
      .Field("h_grid_offset", &U::h_grid_offset)
      .Field("w_grid_offset", &U::w_grid_offset)
      .Method("CreateGrid", &U::CreateGrid)
      .Method("Clear", &U::Clear);
}

// Adds cells without removing earlier ones, so call Clear before building again. The counts round
// up: a width of 2.5 gives columns 0, 1 and 2.
void UIMinimapCreater::CreateGrid() {
  if (!grid_prefab || map_size.y <= 0) return;
  for (int i = 0; static_cast<float>(i) < map_size.y; ++i) {
    for (int j = 0; static_cast<float>(j) < map_size.x; ++j) {
      SceneObject& grid = engine::Instantiate(*grid_prefab, GetTransform());
      grid.name = "grid_" + std::to_string(j) + "_" + std::to_string(i);
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      grid.GetTransform().SetLocalScale(grid_prefab->GetTransform().LocalScale());
      // Each row shifts by the `h` offset and each column by the `w` offset, which allows slanted
      // grids. For column 2, row 1, a size of (10, 8), `h` of (1, 0) and `w` of (0, 2), the cell
      // sits at (21, 12).
      grid.GetTransform().SetLocalPosition({fj * grid_size.x + fi * h_grid_offset.x + fj * w_grid_offset.x,
                                            fi * grid_size.y + fi * h_grid_offset.y + fj * w_grid_offset.y, 0});
    }
  }
}

// Removes the active children except those named like the template, so a template kept below this
// object survives, and so does anything inactive.
void UIMinimapCreater::Clear() {
  const std::string keep = grid_prefab ? grid_prefab->name : std::string();
  for (const Handle<engine::Transform>& child : GetTransform().Children()) {
    SceneObject& object = child->GetSceneObject();
    if (object.ActiveSelf() && object.name != keep) engine::DestroyImmediate(Handle<engine::Object>(object));
  }
}

void SceneGuide_Tianji::Reflect(engine::Class<SceneGuide_Tianji>& type) {
  using S = SceneGuide_Tianji;
  type.Field("useFixPoint", &S::useFixPoint)
      .Field("moveTime", &S::moveTime)
      .Field("delayTime", &S::delayTime)
      .Field("offsetDis", &S::offsetDis)
      .Field("mMode", &S::mMode)
      .Field("mode", &S::mode)
      .Field("sceneItems", &S::sceneItems)
      .Field("enemyPoints", &S::enemyPoints)
      .Field("points", &S::points)
      .Field("pointStarts", &S::pointStarts)
      .Field("moving", &S::moving)
      .Method("Init", &S::Init)
      .Method("GetPoint", &S::GetPoint);
}

// Records each child's resting place before pushing it aside, then arms the delay and the move;
// this order matters, since the recorded place is where Update brings the point back to.
void SceneGuide_Tianji::Init() {
  points = GetTransform().Children();
  pointStarts.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    engine::Transform& point = *points[i];
    pointStarts.push_back(point.LocalPosition());
    // Children past the end of the shift table stay where they are, as do those with a shift of 0.
    if (!useFixPoint && i < std::size(kGuideShift)) {
      point.SetLocalPosition(point.LocalPosition() + Vector3{kGuideShift[i], 0, 0});
    }
  }
  moveStart = true;
  curTime = 0;
  curDelayTime = delayTime;
}

Handle<engine::Transform> SceneGuide_Tianji::GetPoint(int index) const {
  if (index >= static_cast<int>(points.size())) index = 0;
  return engine::At(points, index);
}

void SceneGuide_Tianji::Update() {
  if (useFixPoint || !moveStart) return;
  const float dt = engine::Time::DeltaTime();
  curDelayTime -= dt;
  if (curDelayTime > 0) return;
  curTime += dt;
  // Clamping to the full time makes the last fraction exactly 1, so the points land precisely on
  // their resting places before the motion stops.
  if (curTime >= moveTime) {
    curTime = moveTime;
    moveStart = false;
  }
  // With no move time the points jump home as soon as the delay is over, and the division by zero
  // is avoided.
  const float t = moveTime > 0 ? curTime / moveTime : 1.0f;
  for (size_t i = 0; i < points.size() && i < pointStarts.size(); ++i) {
    // Blends from the current place, not from the pushed-aside one, so the steps compound: a frame
    // at t = 0.5 halves whatever distance is left. The points therefore get home faster than a
    // straight blend would bring them.
    if (points[i]) points[i]->SetLocalPosition(engine::Lerp(points[i]->LocalPosition(), pointStarts[i], t));
  }
}

}  // namespace vesk
