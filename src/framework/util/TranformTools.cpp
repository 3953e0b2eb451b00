/*
 * Builds the path of a scene object by walking up its parents, and finds objects by walking down
 * from a given parent. The searches by path compare each visited node's path, built from the top
 * of the tree, with the one asked for. Nothing is cached, so renaming or moving an object shows in
 * the next call.
 */
#include "framework/util/TranformTools.h"

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

using engine::Handle;
using engine::Transform;

namespace {

constexpr char kSeparator[] = "\\";

// The walk goes from the object up to the node without a parent, so the names are gathered last
// part first and reversed on return. The object's own name is included.
std::vector<std::string> Path(const engine::SceneObject& object) {
  std::vector<std::string> names;
  for (const Transform* node = &object.GetTransform(); node; node = node->ParentInPlace())
    names.push_back(node->GetSceneObject().name);
  return {names.rbegin(), names.rend()};
}

/// The first descendant, depth first, that `match` accepts.
template <class Match>
Transform* FindBelow(Transform& parent, const Match& match) {
  // A child is tested before its own subtree, and that subtree before the next child, so a deep
  // match under the first child wins over a direct second child.
  for (Transform* child : parent.ChildrenInPlace()) {
    if (match(*child)) return child;
    if (Transform* found = FindBelow(*child, match)) return found;
  }
  return nullptr;
}

void CollectNamed(Transform& parent, const std::string& name, std::vector<Handle<Transform>>& found) {
  for (Transform* child : parent.ChildrenInPlace()) {
    if (child->GetSceneObject().name == name) {
      found.emplace_back(child);
    } else {
      CollectNamed(*child, name, found);
    }
  }
}

}  // namespace

std::string TranformBind::GetFullName(const engine::SceneObject& object) {
  return engine::Join(Path(object), kSeparator);
}

std::string TranformBind::GetFullNameLevel(const engine::SceneObject& object, int level) {
  // The name is split again, as a name may itself hold the separator.
  const std::vector<std::string> parts = engine::Split(GetFullName(object), kSeparator);
  // For "A\B\C", level 1 gives "B\C", level 2 gives "C" and level 3 gives the empty text.
  if (level < 0 || static_cast<size_t>(level) >= parts.size()) return {};
  return engine::Join(std::vector<std::string>(parts.begin() + level, parts.end()), kSeparator);
}

Handle<Transform> TranfromTools::FindChildByName(Transform& parent, const std::string& name) {
  return FindBelow(parent, [&](Transform& node) { return node.GetSceneObject().name == name; });
}

std::vector<Handle<Transform>> TranfromTools::FindChildsByName(Transform& parent, const std::string& name) {
  std::vector<Handle<Transform>> found;
  CollectNamed(parent, name, found);
  return found;
}

// The path starts at the top of the tree, not at the parent. It is rebuilt for each node visited,
// so the cost grows with the number of nodes times their depth.
Handle<Transform> TranfromTools::FindChildByFullName(Transform& parent, const std::string& fullName) {
  return FindBelow(parent,
                   [&](Transform& node) { return TranformBind::GetFullName(node.GetSceneObject()) == fullName; });
}

// The level also counts from the top of the tree: below A\B, the child C is found with the path
// "B\C" and level 1.
Handle<Transform> TranfromTools::FindChildByFullNameLevel(Transform& parent, const std::string& path, int level) {
  return FindBelow(
      parent, [&](Transform& node) { return TranformBind::GetFullNameLevel(node.GetSceneObject(), level) == path; });
}

void TranformBind::Reflect(engine::Class<TranformBind>& type) {
  type.Static("GetFullName", &TranformBind::GetFullName).Static("GetFullNameLevel", &TranformBind::GetFullNameLevel);
}

void TranfromTools::Reflect(engine::Class<TranfromTools>& type) {
  type.Static("FindChildByName", &TranfromTools::FindChildByName)
      .Static("FindChildsByName", &TranfromTools::FindChildsByName)
      .Static("FindChildByFullName", &TranfromTools::FindChildByFullName)
      .Static("FindChildByFullNameLevel", &TranfromTools::FindChildByFullNameLevel);
}
