#include "minigames/Maze.h"

#include <array>
#include <charconv>

#include "assets/AssetLoaderHelper.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/log/Logger.h"
#include "framework/tween/TweenTool.h"

namespace minigames {
namespace {

struct Neighbour {
  engine::Vector2Int odd;
  engine::Vector2Int even;
  engine::Vector3 bridge;
};

// The six neighbours of a platform, in the order that names their bridges' turns: index × 60 + 120 degrees.
constexpr std::array<Neighbour, 6> kNeighbours{{
    {{-1, 1}, {-1, 0}, {-9.37f, 0, 4.63f}},
    {{0, 1}, {0, 1}, {0, 0, 8}},
    {{1, 1}, {1, 0}, {7, 0, 3.87f}},
    {{1, 0}, {1, -1}, {7.27f, 0, -4.03f}},
    {{0, -1}, {0, -1}, {0, 0, -10}},
    {{-1, 0}, {-1, -1}, {-9.83f, 0, -5.12f}},
}};

std::string PlatformName(int x, int y) { return "map_scene_" + std::to_string(x) + "_" + std::to_string(y); }

/// The column and row of a platform's name, its third and fourth parts.
std::optional<engine::Vector2Int> CellOf(const std::string& name) {
  std::vector<std::string_view> parts;
  std::string_view rest(name);
  for (size_t at = rest.find('_'); at != std::string_view::npos; at = rest.find('_')) {
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  parts.push_back(rest);
  if (parts.size() < 4) return std::nullopt;
  engine::Vector2Int cell;
  for (auto [part, value] : {std::pair{parts[2], &cell.x}, std::pair{parts[3], &cell.y}}) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), *value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  }
  return cell;
}

/// Moves a piece to its place with the framework's tween, raising `done` at the end.
void MoveToPlace(engine::Component& piece, engine::Vector3 target, float time, engine::Action<> done) {
  pz::framework::TweenBindGameObject::MoveTo(piece.GetSceneObject(), target, time, false, true,
                                             pz::framework::TweenEaseType::EaseOutQuart, std::move(done));
}

void ResetPiece(engine::Component& piece, float height, engine::Vector3& startPos, engine::Vector3& targetPos) {
  engine::Transform& transform = piece.GetTransform();
  engine::Vector3 at = transform.Position();
  at.y = height;
  transform.SetPosition(at);
  startPos = at;
  targetPos = {at.x, 0, at.z};
}

}  // namespace

void MiGongPingTai::Reflect(engine::Class<MiGongPingTai>& type) {
  type.Field("index", &MiGongPingTai::index)
      .Field("mlinkObjs", &MiGongPingTai::mlinkObjs)
      .Field("mLight", &MiGongPingTai::mLight)
      .Field("mSource", &MiGongPingTai::mSource)
      .Field("moveTime", &MiGongPingTai::moveTime)
      .Field("openGizmos", &MiGongPingTai::openGizmos)
      .Method("Reset", &MiGongPingTai::Reset)
      .Method("Play", &MiGongPingTai::Play)
      .Method("ChangeMat", &MiGongPingTai::ChangeMat)
      .Method("ClearChild", &MiGongPingTai::ClearChild);
}

void MiGongPingTai::Awake() {
  moveTime = 1;
  renderer_ = GetComponent<engine::Renderer>();
  for (const auto& object : mlinkObjs) {
    if (!object) continue;
    if (!qiaoLink.emplace(object->name, object).second) {
      engine::Log::Error("the platform " + Name() + " links two objects named " + object->name);
      break;
    }
  }
}

void MiGongPingTai::Reset(float height, float time) {
  moveTime = time;
  ResetPiece(*this, height, startPos, targetPos);
}

void MiGongPingTai::Play(engine::Action<> playFinish) {
  for (const auto& object : mlinkObjs) {
    if (object) object->SetActive(true);
  }
  MoveToPlace(*this, targetPos, moveTime, std::move(playFinish));
}

void MiGongPingTai::ChangeMat(bool light) {
  if (renderer_) renderer_->SetSharedMaterial(light ? mLight : mSource);
}

void MiGongPingTai::ClearChild() {
  for (const auto& child : GetTransform().Children()) {
    engine::SceneObject& object = child->GetSceneObject();
    if (object.name.find("Room") != std::string::npos) {
      pz::framework::AssetLoaderHelper::Inst().DestoryInstance(object, "", "", false);
    }
  }
}

void MiGongQiao::Reflect(engine::Class<MiGongQiao>& type) {
  type.Field("angle", &MiGongQiao::angle)
      .Field("moveTime", &MiGongQiao::moveTime)
      .Field("startPos", &MiGongQiao::startPos)
      .Field("targetPos", &MiGongQiao::targetPos)
      .Method("Reset", &MiGongQiao::Reset)
      .Method("Play", &MiGongQiao::Play);
}

void MiGongQiao::Reset(float height, float time) {
  moveTime = time;
  ResetPiece(*this, height, startPos, targetPos);
}

void MiGongQiao::Play(engine::Handle<engine::SceneObject> centerObj, engine::Action<> playFinish) {
  if (centerObj) {
    const engine::Vector3 centre = centerObj->GetTransform().Position();
    GetTransform().SetPosition({centre.x, 0, centre.z});
  }
  MoveToPlace(*this, targetPos, moveTime, std::move(playFinish));
}

void MiGongYun::Reflect(engine::Class<MiGongYun>& type) {
  type.Field("moveSpeed", &MiGongYun::moveSpeed)
      .Field("dir", &MiGongYun::dir)
      .Field("startPos", &MiGongYun::startPos)
      .Field("moveTime", &MiGongYun::moveTime)
      .Field("curMoveTime", &MiGongYun::curMoveTime)
      .Method("Reset", &MiGongYun::Reset)
      .Method("StartMove", &MiGongYun::StartMove);
}

void MiGongYun::Awake() {
  const engine::Vector3 at = GetTransform().Position();
  startPos = {at.x, 10, at.z};
}

void MiGongYun::Reset(float /*height*/) {
  curMoveTime = 0;
  GetTransform().SetPosition(startPos);
}

void MiGongYun::StartMove(engine::Vector3 center, bool isDrect) {
  engine::Transform& transform = GetTransform();
  if (!isDrect) {
    const engine::Vector3 at = transform.Position();
    const engine::Vector3 away{at.x - center.x, 0, at.z - center.z};
    if (away.SqrMagnitude() > 0) {
      dir = away.Normalized();
      curMoveTime = moveTime;
      return;
    }
  }
  engine::Vector3 at = transform.Position();
  at.y = 100;
  transform.SetPosition(at);
}

void MiGongYun::Update() {
  if (curMoveTime <= 0) return;
  const float delta = engine::Time::DeltaTime();
  curMoveTime -= delta;
  GetTransform().SetPosition(GetTransform().Position() + dir * (moveSpeed * delta));
}

void PingTaiQiaoManager::Reflect(engine::Class<PingTaiQiaoManager>& type) {
  type.Method("ResetAll", &PingTaiQiaoManager::ResetAll)
      .Method("FindPingTai", &PingTaiQiaoManager::FindPingTai)
      .Method("FindQiao", &PingTaiQiaoManager::FindQiao)
      .Method("FindYun", &PingTaiQiaoManager::FindYun)
      .Method("FindPingTaiObject", &PingTaiQiaoManager::FindPingTaiObject)
      .Method("FindQiaoObject", &PingTaiQiaoManager::FindQiaoObject)
      .Method("FindYunObject", &PingTaiQiaoManager::FindYunObject);
}

namespace {

template <class T>
void RegisterAll(const engine::Component& owner, std::map<std::string, engine::Handle<T>>& pool) {
  for (const engine::Handle<T>& piece : owner.GetComponentsInChildren<T>()) {
    if (!pool.emplace(piece->Name(), piece).second) {
      engine::Log::Error("the board has two pieces named " + piece->Name());
      return;
    }
  }
}

template <class T>
engine::Handle<T> Lookup(const std::map<std::string, engine::Handle<T>>& pool, const std::string& name) {
  const auto found = pool.find(name);
  return found == pool.end() ? nullptr : found->second;
}

template <class T>
engine::Handle<engine::SceneObject> ObjectOf(const engine::Handle<T>& piece) {
  return piece ? engine::Handle<engine::SceneObject>(piece->GetSceneObject()) : nullptr;
}

}  // namespace

void PingTaiQiaoManager::Awake() {
  RegisterAll(*this, pingtaiPool);
  RegisterAll(*this, qiaoPool);
  RegisterAll(*this, yunPool);
}

void PingTaiQiaoManager::ResetAll(float qiao_height, float pingtai_height, float yun_height, float qiao_moveTime,
                                  float pingtai_moveTime) {
  for (const auto& [name, bridge] : qiaoPool) {
    if (bridge) bridge->Reset(qiao_height, qiao_moveTime);
  }
  for (const auto& [name, platform] : pingtaiPool) {
    if (platform) platform->Reset(pingtai_height, pingtai_moveTime);
  }
  for (const auto& [name, cloud] : yunPool) {
    if (cloud) cloud->Reset(yun_height);
  }
}

engine::Handle<MiGongPingTai> PingTaiQiaoManager::FindPingTai(const std::string& name) const {
  return Lookup(pingtaiPool, name);
}
engine::Handle<MiGongQiao> PingTaiQiaoManager::FindQiao(const std::string& name) const {
  return Lookup(qiaoPool, name);
}
engine::Handle<MiGongYun> PingTaiQiaoManager::FindYun(const std::string& name) const { return Lookup(yunPool, name); }
engine::Handle<engine::SceneObject> PingTaiQiaoManager::FindPingTaiObject(const std::string& name) const {
  return ObjectOf(FindPingTai(name));
}
engine::Handle<engine::SceneObject> PingTaiQiaoManager::FindQiaoObject(const std::string& name) const {
  return ObjectOf(FindQiao(name));
}
engine::Handle<engine::SceneObject> PingTaiQiaoManager::FindYunObject(const std::string& name) const {
  return ObjectOf(FindYun(name));
}

void MigongPingTaiPositionSet::Reflect(engine::Class<MigongPingTaiPositionSet>& type) {
  type.Field("startPosition", &MigongPingTaiPositionSet::startPosition)
      .Field("gridOffset", &MigongPingTaiPositionSet::gridOffset)
      .Field("gridIndexSize", &MigongPingTaiPositionSet::gridIndexSize)
      .Field("mode", &MigongPingTaiPositionSet::mode)
      .Field("yun_template", &MigongPingTaiPositionSet::yun_template)
      .Field("yun_root", &MigongPingTaiPositionSet::yun_root)
      .Field("pingtai_template", &MigongPingTaiPositionSet::pingtai_template)
      .Field("qiao_template", &MigongPingTaiPositionSet::qiao_template)
      .Field("qiao_root", &MigongPingTaiPositionSet::qiao_root)
      .Method("SetPosition", &MigongPingTaiPositionSet::SetPosition)
      .Method("SetQiaoPosition", &MigongPingTaiPositionSet::SetQiaoPosition)
      .Method("ClearQiao", &MigongPingTaiPositionSet::ClearQiao)
      .Method("ClearPingTai", &MigongPingTaiPositionSet::ClearPingTai);
}

void MigongPingTaiPositionSet::SetPosition() {
  if (!pingtai_template) return;
  const int columns = static_cast<int>(gridIndexSize.x);
  const int rows = static_cast<int>(gridIndexSize.y);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      engine::SceneObject& platform = engine::Instantiate(*pingtai_template, GetTransform());
      platform.SetActive(true);
      platform.name = PlatformName(x, y);
      engine::Vector3 at;
      if (mode == 0 || mode == 1) {
        at = {startPosition.x + static_cast<float>(x) * gridOffset.x, startPosition.y,
              startPosition.z + static_cast<float>(y) * gridOffset.y};
        if (mode == 0 && x % 2 == 1) at.z += gridOffset.y * 0.5f;
        if (mode == 1 && y % 2 == 0) at.x += gridOffset.x * 0.5f;
      }
      platform.GetTransform().SetLocalPosition(at);
      if (yun_template) {
        engine::SceneObject& cloud =
            engine::Instantiate(*yun_template, yun_root ? yun_root->GetTransform() : GetTransform());
        cloud.SetActive(true);
        cloud.name = "yun_" + std::to_string(x) + "_" + std::to_string(y);
        cloud.GetTransform().SetLocalPosition({at.x, 10, at.z});
      }
    }
  }
}

engine::Transform& MigongPingTaiPositionSet::BridgeParent() const {
  return qiao_root ? qiao_root->GetTransform() : GetTransform();
}

void MigongPingTaiPositionSet::SetQiaoPosition() {
  if (!qiao_template) return;
  const int columns = static_cast<int>(gridIndexSize.x);
  const int rows = static_cast<int>(gridIndexSize.y);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      engine::Handle<engine::Transform> centre = GetTransform().Find(PlatformName(x, y));
      if (!centre) continue;
      const std::string& name = centre->GetSceneObject().name;
      Logger::log(engine::Value(name));
      const std::optional<engine::Vector2Int> cell = CellOf(name);
      if (!cell) continue;
      pingtai_insts[name] = 1;
      for (const engine::Vector2Int offset : GetAroundOffset(*cell)) {
        const engine::Vector2Int other{cell->x + offset.x, cell->y + offset.y};
        if (other.x < 0 || other.x >= columns || other.y < 0 || other.y >= rows) continue;
        const std::string otherName = PlatformName(other.x, other.y);
        if (pingtai_insts.contains(otherName)) continue;
        if (!GetTransform().Find(otherName)) continue;
        Logger::log(engine::Value("       child " + otherName));
        const std::string bridgeName = "map_qiao_" + std::to_string(cell->x) + "_" + std::to_string(cell->y) + "_" +
                                       std::to_string(other.x) + "_" + std::to_string(other.y);
        if (qiao_insts.contains(bridgeName)) continue;
        engine::SceneObject& bridge = engine::Instantiate(*qiao_template, BridgeParent());
        bridge.SetActive(true);
        bridge.name = bridgeName;
        bridge.GetTransform().SetLocalPosition(centre->LocalPosition() + GetPosition(*cell, other));
        bridge.GetTransform().SetLocalEulerAngles({0, GetAngleByVector2(*cell, other), 0});
        qiao_insts[bridgeName] = bridge;
      }
    }
  }
}

void MigongPingTaiPositionSet::ClearQiao() {
  pingtai_insts.clear();
  qiao_insts.clear();
  const std::string templateName = qiao_template ? qiao_template->name : std::string();
  // Without a parent of their own the bridges lie among the platforms, which must stay.
  const bool shared = !qiao_root;
  for (const auto& child : BridgeParent().Children()) {
    const std::string& name = child->GetSceneObject().name;
    if (name == templateName) continue;
    if (shared && !name.starts_with("map_qiao_")) continue;
    engine::DestroyImmediate(child->GetSceneObject());
  }
}

void MigongPingTaiPositionSet::ClearPingTai() {
  const std::string platformName = pingtai_template ? pingtai_template->name : std::string();
  for (const auto& child : GetTransform().Children()) {
    engine::SceneObject& object = child->GetSceneObject();
    if (object.ActiveSelf() && object.name != platformName) engine::DestroyImmediate(object);
  }
  if (!yun_root) return;
  const std::string cloudName = yun_template ? yun_template->name : std::string();
  for (const auto& child : yun_root->GetTransform().Children()) {
    engine::SceneObject& object = child->GetSceneObject();
    if (object.ActiveSelf() && object.name != cloudName) engine::DestroyImmediate(object);
  }
}

std::vector<engine::Vector2Int> MigongPingTaiPositionSet::GetAroundOffset(engine::Vector2Int centre) const {
  std::vector<engine::Vector2Int> offsets;
  const bool odd = centre.x % 2 == 1 || centre.x % 2 == -1;
  for (const Neighbour& neighbour : kNeighbours) offsets.push_back(odd ? neighbour.odd : neighbour.even);
  return offsets;
}

int MigongPingTaiPositionSet::GetOffsetIndex(engine::Vector2Int centre, engine::Vector2Int neighbour) const {
  const engine::Vector2Int offset{neighbour.x - centre.x, neighbour.y - centre.y};
  const std::vector<engine::Vector2Int> around = GetAroundOffset(centre);
  for (size_t i = 0; i < around.size(); ++i) {
    if (around[i] == offset) return static_cast<int>(i);
  }
  return 0;
}

engine::Vector3 MigongPingTaiPositionSet::GetQiaoOffset(int index) {
  if (index < 0 || index >= static_cast<int>(kNeighbours.size())) return engine::Vector3::Zero();
  return kNeighbours[static_cast<size_t>(index)].bridge;
}

engine::Vector3 MigongPingTaiPositionSet::GetPosition(engine::Vector2Int centre, engine::Vector2Int neighbour) const {
  return GetQiaoOffset(GetOffsetIndex(centre, neighbour));
}

float MigongPingTaiPositionSet::GetAngleByVector2(engine::Vector2Int centre, engine::Vector2Int neighbour) const {
  return static_cast<float>(GetOffsetIndex(centre, neighbour) * 60 + 120);
}

void MazeEffectEnd::Reflect(engine::Class<MazeEffectEnd>& type) { type.Method("AnimOver", &MazeEffectEnd::AnimOver); }

void MazeEffectEnd::AnimOver() { GetSceneObject().SetActive(false); }

}  // namespace minigames
