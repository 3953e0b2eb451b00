/*
 * Runs one round of the dog rescue from a drag to a result, with HelpDogManager's now_stage as the
 * state the parts share. DrawLine moves it from Wait to DramLine when a drag begins, feeds points
 * into the stroke, and moves it to InGame when the drag ends. It then makes the stroke a simulated
 * body and calls startGame, which restarts the countdown and broadcasts to the canvas to wake the
 * dog and the hive. Bees steer at the nearest dog, and a losing collision goes through GameOver,
 * which passes the result to Lua.
 */
#include "minigames/Rescue.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "luahost/LuaBehaviour.h"
#include "minigames/Timer.h"

namespace minigames {
namespace {

HelpDogManager& Manager() { return HelpDogManager::Instance(); }

// A quarter turn without trigonometry: (1, 0) turned left is (0, 1), turned right (0, -1).
engine::Vector2 Turned(engine::Vector2 v, bool left) {
  return left ? engine::Vector2{-v.y, v.x} : engine::Vector2{v.y, -v.x};
}

// A zero vector comes back as zero instead of dividing by zero, so two equal stroke points give a
// zero normal and a bee exactly on its dog gets zero velocity.
engine::Vector2 Normalised(engine::Vector2 v) {
  const float length = v.Magnitude();
  return length > 0 ? v * (1 / length) : engine::Vector2{};
}

}  // namespace

void HelpDogManager::Reflect(engine::Class<HelpDogManager>& type) {
  type.StaticProperty(
          "Instance", +[]() -> HelpDogManager& { return Instance(); })
      .Field("game_time", &HelpDogManager::game_time)
      .Field("timer", &HelpDogManager::timer)
      .Field("luaBehaviour", &HelpDogManager::luaBehaviour)
      .Field("now_stage", &HelpDogManager::now_stage)
      .Field("beeNums", &HelpDogManager::beeNums)
      .Method("initTime", &HelpDogManager::initTime)
      .Method("initBeeNum", &HelpDogManager::initBeeNum)
      .Method("startGame", &HelpDogManager::startGame)
      .Method("Game_End", &HelpDogManager::Game_End)
      .Method("GameOver", &HelpDogManager::GameOver);
}

void HelpDogManager::Awake() { _dogHead = engine::SceneObject::FindObjectOfType<DogHead>(); }

// The new time takes effect at the next startGame, which also shows the timer object hidden here.
void HelpDogManager::initTime(int time) {
  game_time = time;
  if (timer) timer->GetSceneObject().SetActive(false);
}

// Expects now_stage to be InGame already; DrawLine::OnEndDrag sets it just before calling.
void HelpDogManager::startGame() {
  if (now_stage != gameStage::InGame) return;
  if (timer) {
    // Stop has to come first: StartTimer on a running countdown would keep the old routine, with
    // its one-second wait already partly used up.
    timer->Stop();
    timer->SetTime(game_time);
    timer->GetSceneObject().SetActive(true);
    StartRoutine(StartTimerAtFrameEnd());
  }
  if (engine::Handle<engine::Canvas> canvas = engine::SceneObject::FindObjectOfType<engine::Canvas>()) {
    engine::SceneObject& root = canvas->GetSceneObject();
    // Sent by the text registered in Reflect, so renaming either method means changing both
    // places. LineBase registers StartGame too, so a stroke under this canvas can receive it again
    // after OnEndDrag's own call; its StartGame has to bear running twice.
    root.BroadcastMessage("setDogDravity");
    root.BroadcastMessage("StartGame");
  }
}

engine::Routine HelpDogManager::StartTimerAtFrameEnd() {
  co_await engine::EndOfFrame();
  // Checked again because the timer may have gone during the wait.
  if (timer) timer->StartTimer();
}

// Only the first result of a round counts: the stage leaves InGame here, so later collisions or a
// late Game_End return at once.
void HelpDogManager::GameOver(bool isSuccessu, const std::string& reason) {
  if (now_stage != gameStage::InGame) return;
  now_stage = gameStage::GameOver;
  // A win brought by the countdown's end needs no Stop, since Timer clears isRunning before it
  // sends its message.
  if (!isSuccessu && timer) timer->Stop();
  if (luaBehaviour) luaBehaviour->CommonCallBack("game_over_" + reason);
}

void LineBase::Reflect(engine::Class<LineBase>& type) {
  type.Method("InitLine", &LineBase::InitLine)
      .Method("AddPoint", &LineBase::AddPoint)
      .Method("ClearPoint", &LineBase::ClearPoint)
      .Method("StartGame", &LineBase::StartGame);
}

// Leaves the graphic itself empty; LineByRenderer keeps this and draws through its LineRenderer,
// while LineByMesh overrides it.
void LineBase::OnPopulateMesh(engine::VertexHelper& mesh) { mesh.Clear(); }

void LineByMesh::Reflect(engine::Class<LineByMesh>& type) {
  type.Field("lineColor", &LineByMesh::lineColor)
      .Field("lineThickness", &LineByMesh::lineThickness)
      .Property(
          "points", +[](const LineByMesh& self) { return self.points; });
}

void LineByMesh::Start() {
  pCollider = GetComponent<engine::PolygonCollider2D>();
  rig = GetComponent<engine::Rigidbody2D>();
}

// Undoes what the physics did to the last stroke: the body stops, and the transform returns to its
// origin so that new local points are not shifted or turned by the old fall.
void LineByMesh::InitLine() {
  points.clear();
  if (rig) {
    rig->SetSimulated(false);
    rig->SetVelocity({});
  }
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  SetVerticesDirty();
}

void LineByMesh::AddPoint(engine::Vector3 point) {
  points.push_back({point.x, point.y});
  SetVerticesDirty();
}

// Does not ask for a rebuild itself; in DrawLine::ClearPoint the InitLine call before it has done
// so.
void LineByMesh::ClearPoint() { points.clear(); }

void LineByMesh::StartGame() {
  if (!rig) return;
  // Continuous detection keeps a thin stroke from passing through other bodies between two physics
  // steps.
  rig->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
  rig->SetSimulated(true);
}

// Runs on each mesh rebuild and derives both the picture and the collider from points, so the two
// change together. The collider is off while its paths are replaced.
void LineByMesh::Build(engine::VertexHelper& mesh) {
  engine::Log::Info("OnPopulateMesh~~~~~~~~~~");
  if (pCollider) pCollider->SetEnabled(false);
  mesh.Clear();
  // Kept as a signed int so that count - 2 goes negative for an empty stroke and the loop is
  // skipped, where size_t would wrap to a huge number.
  const int count = static_cast<int>(points.size());
  std::vector<std::vector<engine::Vector2>> paths(static_cast<size_t>(2 * count));
  const engine::Color32 color = engine::Color32::From(lineColor);
  for (int i = 0; i < count - 2; ++i) {
    const engine::Vector2 from = points[static_cast<size_t>(i)];
    const engine::Vector2 to = points[static_cast<size_t>(i + 1)];
    const engine::Vector2 d = to - from;
    // u and v point to opposite sides, each lineThickness long, so the drawn width is twice
    // lineThickness. From (0, 0) to (10, 0) at thickness 5 the corners are (0, 5), (0, -5), (10,
    // 5) and (10, -5).
    const engine::Vector2 u = Normalised(Turned(d, true)) * lineThickness;
    const engine::Vector2 v = Normalised(Turned(d, false)) * lineThickness;
    const engine::Vector2 corners[4] = {from + u, from + v, to + u, to + v};
    for (const engine::Vector2 corner : corners) mesh.AddVert({corner.x, corner.y, 0}, color, {});
    // The two triangles of a segment's rectangle, stored count slots apart so that no two segments
    // share a slot.
    paths[static_cast<size_t>(i)] = {corners[0], corners[1], corners[2]};
    paths[static_cast<size_t>(count + i)] = {corners[1], corners[2], corners[3]};
  }
  const int vertices = mesh.CurrentVertCount();
  // Treats the vertices as one strip, so triangles also bridge neighbouring segments and fill the
  // joints: two segments give 8 vertices and 6 triangles, of which those starting at 2 and 3 span
  // the joint.
  for (int k = 0; k < vertices - 2; ++k) mesh.AddTriangle(k, k + 1, k + 2);
  if (pCollider) {
    pCollider->paths = std::move(paths);
    pCollider->SetEnabled(true);
  }
}

void LineByRenderer::Reflect(engine::Class<LineByRenderer>& type) {
  type.Field("lineColor", &LineByRenderer::lineColor)
      .Field("lineThickness", &LineByRenderer::lineThickness)
      .Property(
          "points", +[](const LineByRenderer& self) { return self.points; });
}

void LineByRenderer::Start() {
  pCollider = GetComponent<engine::PolygonCollider2D>();
  rig = GetComponent<engine::Rigidbody2D>();
  line = GetComponent<engine::LineRenderer>();
  InitLine();
}

void LineByRenderer::InitLine() {
  points.clear();
  if (line) {
    line->SetPositionCount(0);
    line->startWidth = lineThickness;
    line->endWidth = lineThickness;
  }
  if (rig) {
    rig->SetSimulated(false);
    rig->SetVelocity({});
  }
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void LineByRenderer::AddPoint(engine::Vector3 point) {
  point.z = 0;
  points.push_back(point);
  // The point that reaches the limit wipes the stroke, so at most 399 are held. Going back to Wait
  // makes OnDrag and OnEndDrag ignore the rest of this drag; the player has to begin a new one.
  if (static_cast<int>(points.size()) >= kMostPoints) {
    InitLine();
    Manager().now_stage = gameStage::Wait;
    return;
  }
  if (!line) return;
  line->SetPositionCount(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), points[i]);
}

// Offsets the points by half the width to both sides and joins the sides into one loop of two
// corners per point. Points (0, 0) and (10, 0) at width 1 give (10, -0.5), (0, -0.5), (0, 0.5),
// (10, 0.5). Fewer than two points give an empty path.
std::vector<engine::Vector2> LineByRenderer::Outline() const {
  std::vector<engine::Vector2> front;
  std::vector<engine::Vector2> back;
  if (points.size() < 2) return {};
  const float half = (line ? line->startWidth : lineThickness) / 2;
  // Declared outside the loop because the last point starts no segment and reuses the normal of
  // the one that ends there.
  engine::Vector2 normal;
  for (size_t i = 1; i < points.size(); ++i) {
    const engine::Vector2 a{points[i - 1].x, points[i - 1].y};
    const engine::Vector2 b{points[i].x, points[i].y};
    // cross(a - b, forward) in the screen plane.
    normal = Normalised(engine::Vector2{(a - b).y, -(a - b).x});
    front.push_back(a - normal * half);
    back.push_back(a + normal * half);
  }
  const engine::Vector2 last{points.back().x, points.back().y};
  front.push_back(last - normal * half);
  back.push_back(last + normal * half);
  // One side has to be reversed; with both in drawing order the outline would cross itself.
  std::vector<engine::Vector2> path(front.rbegin(), front.rend());
  path.insert(path.end(), back.begin(), back.end());
  return path;
}

void LineByRenderer::ClearPoint() {
  points.clear();
  if (pCollider) pCollider->SetPathCount(0);
}

// The collider gets its shape only now, from the finished stroke, and before the body starts to
// simulate.
void LineByRenderer::StartGame() {
  if (pCollider) {
    pCollider->SetPathCount(1);
    pCollider->SetPath(0, Outline());
  }
  if (!rig) return;
  rig->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
  rig->SetSimulated(true);
}

void DrawLine::Reflect(engine::Class<DrawLine>& type) {
  type.Field("curline", &DrawLine::curline)
      .Field("lastPoint", &DrawLine::lastPoint)
      .Field("inArea", &DrawLine::inArea)
      .Field("thresholdTwoPoints", &DrawLine::thresholdTwoPoints)
      .Field("camera_main", &DrawLine::camera_main)
      .Field("cube", &DrawLine::cube)
      .Field("lineType", &DrawLine::lineType)
      .Method("ClearPoint", &DrawLine::ClearPoint);
}

// Sets thresholdTwoPoints by line type, replacing any value it had. The scales differ because
// OnDrag measures mesh strokes in this transform's local units and the others in world units.
void DrawLine::Start() {
  if (auto camera = engine::SceneObject::Find("UICamera")) camera_main = camera->GetComponent<engine::Camera>();
  if (lineType == LineType::Render) {
    curline = engine::SceneObject::FindObjectOfType<LineByRenderer>();
    thresholdTwoPoints = 0.5f;
  } else if (lineType == LineType::Mesh) {
    curline = engine::SceneObject::FindObjectOfType<LineByMesh>();
    thresholdTwoPoints = 55;
  }
}

void DrawLine::OnBeginDrag(engine::PointerEventData& /*data*/) {
  HelpDogManager& manager = Manager();
  if (manager.now_stage != gameStage::Wait) return;
  manager.now_stage = gameStage::DramLine;
  if (curline) curline->InitLine();
  // Zero stands for "no point yet"; OnDrag replaces it with the first position of the new drag.
  lastPoint = engine::Vector3::Zero();
}

// Adds a point only while the pointer is over an object whose name contains "PanelGame". After
// leaving it, the stroke resumes only within thresholdTwoPoints of its last point, so it cannot
// jump across whatever the pointer passed over.
void DrawLine::OnDrag(engine::PointerEventData& data) {
  if (Manager().now_stage != gameStage::DramLine) return;
  const engine::Vector3 screen{data.position.x, data.position.y, 0};
  engine::Vector3 point = camera_main ? camera_main->ScreenToWorldPoint(screen) : screen;
  if (lineType == LineType::Mesh) {
    point = GetTransform().InverseTransformPoint(point);
    point.z = 0;
  }
  if (lastPoint == engine::Vector3::Zero()) lastPoint = point;
  if (!curline) {
    engine::Log::Info("curline == null");
    return;
  }
  const engine::Handle<engine::SceneObject> under = data.pointerCurrentRaycast.gameObject;
  if (under && under->name.find("PanelGame") != std::string::npos) {
    // The distance matters only on re-entry; inside the area points are taken however far apart
    // they are.
    if (!inArea && (point - lastPoint).Magnitude() > thresholdTwoPoints) return;
    inArea = true;
    curline->AddPoint(point);
    lastPoint = point;
  } else {
    inArea = false;
  }
}

// The order matters: startGame returns unless the stage is InGame, and the stroke becomes solid
// before the dog and bees are released.
void DrawLine::OnEndDrag(engine::PointerEventData& /*data*/) {
  HelpDogManager& manager = Manager();
  if (manager.now_stage != gameStage::DramLine) return;
  manager.now_stage = gameStage::InGame;
  if (curline) curline->StartGame();
  manager.startGame();
}

void DrawLine::ClearPoint() {
  if (!curline) return;
  curline->InitLine();
  // Has to follow InitLine, which for a mesh stroke sets the local position back to zero.
  curline->GetTransform().SetLocalPosition({0, 0, 20});
  curline->ClearPoint();
}

void Cellular::Reflect(engine::Class<Cellular>& type) {
  type.Field("spawnPos", &Cellular::spawnPos)
      .Field("beePre", &Cellular::beePre)
      .Field("launchForce", &Cellular::launchForce)
      .Field("dogTag", &Cellular::dogTag)
      .Field("beesCount", &Cellular::beesCount)
      .Field("interval", &Cellular::interval)
      .Method("StartGame", &Cellular::StartGame);
}

// Weights start at 1, so their sum in Release is above zero whenever there is a bee to release.
void Cellular::StartGame() {
  std::vector<int> weights;
  for (int i = 0; i < beesCount; ++i) weights.push_back(engine::Random::Range(1, 10));
  StartRoutine(Release(std::move(weights)));
}

engine::Routine Cellular::Release(std::vector<int> weights) {
  int sum = 0;
  for (int weight : weights) sum += weight;
  float timer = 0;
  for (int weight : weights) {
    const float gap = interval * static_cast<float>(weight) / static_cast<float>(sum);
    while (true) {
      timer += engine::Time::DeltaTime();
      if (timer >= gap) break;
      co_await engine::NextFrame();
    }
    timer = 0;
    if (beePre) {
      engine::Handle<engine::Transform> parent = GetTransform().Parent();
      engine::SceneObject& bee = engine::Instantiate(*beePre, parent);
      bee.SetActive(true);
      if (spawnPos) bee.GetTransform().SetPosition(spawnPos->Position());
      bee.GetTransform().SetRotation(engine::Quaternion::Identity());
      // May come after activation because a bee reads dogTag at its first dogHead call, not in
      // Awake.
      if (auto component = bee.GetComponent<Bee>()) component->dogTag = dogTag;
    }
    // Moves to a new frame before the next gap, so one frame's delta is not counted twice and two
    // bees never appear in the same frame.
    co_await engine::NextFrame();
  }
}

// Reading the dogHead property runs the tag lookup if it has not run yet.
void Bee::Reflect(engine::Class<Bee>& type) {
  type.Field("dogTag", &Bee::dogTag)
      .Field("speed", &Bee::speed)
      .Field("impactForce", &Bee::impactForce)
      .Property("dogHead", &Bee::dogHead, &Bee::SetDogHead);
}

void Bee::Awake() {
  // Copied once; changing speed after this does not alter the flight.
  current_speed = speed;
  rig = GetComponent<engine::Rigidbody2D>();
  Rect = GetComponent<engine::RectTransform>();
}

// Searches by tag on the first call and keeps the list, so dogs added to the scene later are not
// seen. Tagged objects without a DogHead are left out.
const std::vector<engine::Handle<DogHead>>& Bee::dogHead() {
  if (!found_) {
    found_ = true;
    for (const auto& object : engine::SceneObject::FindAllWithTag(dogTag)) {
      if (auto head = object->GetComponent<DogHead>()) dog.push_back(head);
    }
  }
  return dog;
}

void Bee::Update() {
  const std::vector<engine::Handle<DogHead>>& dogs = dogHead();
  auto anchored = [](const engine::Component& part) {
    if (auto rect = part.GetComponent<engine::RectTransform>()) return rect->AnchoredPosition();
    const engine::Vector3 at = part.GetTransform().LocalPosition();
    return engine::Vector2{at.x, at.y};
  };
  // Chosen afresh each frame; handles that no longer hold are skipped, and on equal distances the
  // earlier dog in the list stays the target.
  tager_dog = nullptr;
  float nearest = 0;
  for (const auto& candidate : dogs) {
    if (!candidate) continue;
    const float distance = engine::Distance(anchored(*candidate), anchored(*this));
    if (!tager_dog || distance < nearest) {
      tager_dog = candidate;
      nearest = distance;
    }
  }
  // A bee with no dog to chase stays as it is.
  if (!tager_dog) return;
  dir = anchored(*tager_dog) - anchored(*this);
  engine::Transform& transform = GetTransform();
  engine::Vector3 scale = transform.LocalScale();
  // Mirrors the bee to face its dog; this sets the x scale to exactly 1 or -1, whatever its size
  // was before.
  scale.x = dir.x > 0 ? 1.0f : -1.0f;
  transform.SetLocalScale(scale);
  const engine::Vector3 angles = transform.LocalEulerAngles();
  // The angle is taken in radians and then scaled as if it were degrees, so the bee stays almost upright.
  transform.SetLocalEulerAngles({angles.x, angles.y, std::atan2(dir.y, dir.x) * std::numbers::pi_v<float> / 180});
  // Speed does not depend on distance: at 1500 an offset of (30, 40) gives a velocity of (900,
  // 1200).
  if (rig) rig->SetVelocity(Normalised(dir) * current_speed);
}

void DogHead::Reflect(engine::Class<DogHead>& type) {
  type.Method("setDogDravity", &DogHead::setDogDravity).Method("setDogDravityisFalse", &DogHead::setDogDravityisFalse);
}

void DogHead::Awake() {
  rigidbody2D = GetComponent<engine::Rigidbody2D>();
  Rect = GetComponent<engine::RectTransform>();
  // Holds the dog still while the player draws; startGame's broadcast releases it.
  setDogDravityisFalse();
}

void DogHead::setDogDravity() {
  if (rigidbody2D) rigidbody2D->SetSimulated(true);
}

void DogHead::setDogDravityisFalse() {
  if (rigidbody2D) rigidbody2D->SetSimulated(false);
}

// Reports without checking the stage, since GameOver ignores anything outside InGame. The dog's
// object name becomes part of the message to Lua, so renaming the object changes that message.
void DogHead::OnCollisionEnter2D(engine::Collider2D& other) {
  const std::string& tag = other.GetSceneObject().tag;
  if (tag == "Bee" || tag == "wall") Manager().GameOver(false, GetSceneObject().name);
}

void LineObjMgr::Reflect(engine::Class<LineObjMgr>& type) {
  type.Field("points", &LineObjMgr::points).Field("line_Color", &LineObjMgr::line_Color);
}

void LineObjMgr::Update() {
  if (!engine::Application::IsEditor() || points.size() < 2) return;
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Handle<engine::Transform>& from = points[i];
    // The remainder wraps the last index to 0: three points give the sides 0-1, 1-2 and 2-0.
    const engine::Handle<engine::Transform>& to = points[(i + 1) % points.size()];
    if (from && to) engine::DebugLines::Draw(from->Position(), to->Position(), line_Color);
  }
}

}  // namespace minigames
