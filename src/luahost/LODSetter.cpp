/*
 * Switches the detail groups of a scene's art and tells from the objects' active flags which level
 * is showing. GetLOD sorts the tree below this component into four lists by object name; SetLod
 * and CheckLodLevel work only on those lists, so GetLOD has to run first unless they are already
 * filled. SetSceneRoot does not use the lists and places two direct children along x.
 */
#include "luahost/LODSetter.h"

#include "assets/AssetLoaderHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

using engine::Handle;
using engine::SceneObject;
using engine::Transform;

namespace {

using Group = std::vector<Handle<SceneObject>>;

void Show(const Group& group, bool active) {
  for (const Handle<SceneObject>& object : group) {
    if (object) object->SetActive(active);
  }
}

/// Whether the group's first object is active; none counts as inactive.
bool FirstActive(const Group& group) { return group.front() && group.front()->ActiveSelf(); }

// Parents are filed before their children, so a list's first object, the one CheckLodLevel reads,
// is the first met depth-first. The search goes on below a match: a "lod1" inside a "lod0" is
// filed too.
void File(Transform& node, LODSetter& setter) {
  for (Transform* child : node.ChildrenInPlace()) {
    SceneObject& object = child->GetSceneObject();
    const std::string name = engine::ToLower(object.name);
    if (name == "lod0") setter.Lod0.emplace_back(&object);
    if (name == "lod1") setter.Lod1.emplace_back(&object);
    if (name == "lod2") setter.Lod2.emplace_back(&object);
    if (name == "lod0_common" || name == "lod_common") setter.Lod0Common.emplace_back(&object);
    File(*child, setter);
  }
}

}  // namespace

void LODSetter::SetLod(int level) {
  if (level < 0) level = pz::framework::AssetLoaderHelper::Inst().SceneLevel;
  Show(Lod2, level == 2);
  Show(Lod1, level == 2 || level == 1);
  Show(Lod0, level != 2 && level != 1);
  Show(Lod0Common, true);
}

void LODSetter::ClearLOD() {
  Lod2.clear();
  Lod1.clear();
  Lod0.clear();
  Lod0Common.clear();
}

void LODSetter::GetLOD() {
  ClearLOD();
  File(GetTransform(), *this);
}

int LODSetter::CheckLodLevel() const {
  // FirstActive reads front(), which is undefined on an empty vector, so one empty list ends the
  // check here.
  if (Lod2.empty() || Lod1.empty() || Lod0.empty() || Lod0Common.empty()) return -1;
  const bool two = FirstActive(Lod2), one = FirstActive(Lod1), zero = FirstActive(Lod0),
             common = FirstActive(Lod0Common);
  // With four filled lists SetLod(2) reads back as 2 and SetLod(7) as 0; a mix such as Lod0 and
  // Lod1 both on gives -1.
  if (two && one && common && !zero) return 2;
  if (one && common && !two && !zero) return 1;
  if (zero && common && !one && !two) return 0;
  return -1;
}

void LODSetter::SetSceneRoot() {
  _zdRoot = nullptr;
  _ptRoot = nullptr;
  for (Transform* child : GetTransform().ChildrenInPlace()) {
    SceneObject& object = child->GetSceneObject();
    const std::string name = engine::ToLower(object.name);
    // A name that holds both, such as "zd_pt", counts as "zd"; of several matches the last child
    // wins.
    if (name.find("zd") != std::string::npos) {
      _zdRoot = &object;
    } else if (name.find("pt") != std::string::npos) {
      _ptRoot = &object;
    }
  }
  const auto place = [](const Handle<SceneObject>& root, float x, std::string_view before, std::string_view after) {
    // A missing root is logged and the other one is still placed.
    if (!root) {
      engine::Log::Error(" 战斗根节点没有找到 ");
      return;
    }
    Transform& pose = root->GetTransform();
    engine::Vector3 position = pose.LocalPosition();
    position.x = x;
    pose.SetLocalPosition(position);
    engine::Log::Info(std::string(before) + root->name + std::string(after));
  };
  place(_zdRoot, -1000, "设定 ", " 根节点位置完成");
  place(_ptRoot, 0, "设定", "根节点位置完成");
}

void LODSetter::Reflect(engine::Class<LODSetter>& type) {
  type.Field("Lod2", &LODSetter::Lod2)
      .Field("Lod1", &LODSetter::Lod1)
      .Field("Lod0", &LODSetter::Lod0)
      .Field("Lod0Common", &LODSetter::Lod0Common)
      .Field("_zdRoot", &LODSetter::_zdRoot)
      .Field("_ptRoot", &LODSetter::_ptRoot)
      .Method("SetLod", &LODSetter::SetLod)
      .Method("GetLOD", &LODSetter::GetLOD)
      .Method("ClearLOD", &LODSetter::ClearLOD)
      .Method("CheckLodLevel", &LODSetter::CheckLodLevel)
      .Method("SetSceneRoot", &LODSetter::SetSceneRoot);
}
