/*
 * Gives scene objects behaviours that are kept outside them, in one ComponentGroup per object.
 * ComponentHelper finds an object's group through groupPool, creating it on demand, and keeps the
 * same groups in a second list that Update walks; the two have to change together. A group creates
 * its behaviours from their class, passes updates on to them and ends them on removal.
 */
#include "framework/util/ComponentHelper.h"

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {
namespace {

// Compares class identity, so a subclass does not match: asking for a base class does not find a
// behaviour of a class derived from it.
bool IsExactly(const engine::Ref<IComponentBase>& component, const engine::ClassInfo& type) {
  return engine::ClassOf(*component) == &type;
}

}  // namespace

void IComponentBase::Reflect(engine::Class<IComponentBase>& type) {
  type.Interface()
      .Property("Owner", &IComponentBase::Owner, &IComponentBase::SetOwner)
      .Method("Start", &IComponentBase::Start)
      .Method("Update", &IComponentBase::Update)
      .Method("End", &IComponentBase::End);
}

void ComponentGroup::Reflect(engine::Class<ComponentGroup>& type) {
  type.NotConstructible()
      .Field("mOwner", &ComponentGroup::mOwner)
      .Property("comList", &ComponentGroup::comList)
      .Method(
          "AddComponent",
          [](ComponentGroup& group, const engine::ClassInfo& of) -> IComponentBase& { return group.AddComponent(of); })
      .Method("GetComponent", [](ComponentGroup& group, const engine::ClassInfo& of) { return group.GetComponent(of); })
      .Method("RemoveComponent", &ComponentGroup::RemoveComponent)
      .Method("ClearComponent", &ComponentGroup::ClearComponent)
      .Method("UpdateComponent", &ComponentGroup::UpdateComponent);
}

// The owner is set before Start, so Start can already use it. The behaviour is listed only after
// Start, so until then GetComponent does not find it. Nothing prevents a second behaviour of the
// same class; both are kept.
IComponentBase& ComponentGroup::AddComponent(const engine::ClassInfo& type) {
  if (!type.IsA(engine::ClassOf<IComponentBase>())) engine::Fail("{} is no pz.framework.IComponentBase", type.name);
  const engine::Ref<IComponentBase> component = engine::Cast<IComponentBase>(type.Create());
  component->SetOwner(mOwner);
  component->Start();
  components_.Add(component);
  return *component;
}

engine::Ref<IComponentBase> ComponentGroup::GetComponent(const engine::ClassInfo& type) const {
  const engine::Ref<IComponentBase>* found =
      components_.FindFirst([&](const engine::Ref<IComponentBase>& component) { return IsExactly(component, type); });
  return found ? *found : nullptr;
}

// End runs while the behaviour is still listed and has its owner. Removal then goes by identity
// and not by class, so it takes out the very one that was ended, even if End changed the list. Of
// two behaviours of one class only the first found goes.
void ComponentGroup::RemoveComponent(const engine::ClassInfo& type) {
  const engine::Ref<IComponentBase> component = GetComponent(type);
  if (!component) return;
  component->End();
  components_.RemoveFirst([&](const engine::Ref<IComponentBase>& listed) { return listed == component; });
}

// Works on a copy with the list already emptied, so whatever an End adds to this group stays and
// is not ended here. Unlike in RemoveComponent, the owner is cleared first, so End must not count
// on it.
void ComponentGroup::ClearComponent() {
  const std::vector<engine::Ref<IComponentBase>> ending = comList();
  components_.Clear();
  for (const engine::Ref<IComponentBase>& component : ending) {
    component->SetOwner(nullptr);
    component->End();
  }
}

void ComponentGroup::UpdateComponent() {
  // A behaviour's update may clear this very group and so drop the helper's references to it; this
  // one keeps the group alive until the walk is over.
  const engine::Ref<ComponentGroup> alive(this);
  components_.Walk([](const engine::Ref<IComponentBase>& component) { component->Update(); });
}

// Gives a copy: changing the result does not change the group, though the behaviours in it are
// shared.
std::vector<engine::Ref<IComponentBase>> ComponentGroup::comList() const {
  std::vector<engine::Ref<IComponentBase>> list;
  for (size_t i = 0; i < components_.Count(); ++i) list.push_back(components_[i]);
  return list;
}

void ComponentHelper::Reflect(engine::Class<ComponentHelper>& type) {
  type.StaticProperty("Inst", &ComponentHelper::Inst)
      .Method("Init", &ComponentHelper::Init)
      .Method("AddComponent",
              [](ComponentHelper& helper, const engine::ClassInfo& of, engine::SceneObject& owner) -> IComponentBase& {
                return helper.AddComponent(of, owner);
              })
      .Method("GetComponent", [](ComponentHelper& helper, const engine::ClassInfo& of,
                                 engine::SceneObject& owner) { return helper.GetComponent(of, owner); })
      .Method("RemoveComponent", [](ComponentHelper& helper, const engine::ClassInfo& of,
                                    engine::SceneObject& owner) { helper.RemoveComponent(of, owner); })
      .Method("ClearGroup", &ComponentHelper::ClearGroup)
      .Method("Update", &ComponentHelper::Update)
      .Method("FindGroup", &ComponentHelper::FindGroup);
}

// Forgets all groups, in the map and the list alike, without calling End on their behaviours.
void ComponentHelper::Init() {
  groupPool.clear();
  groups.Clear();
}

ComponentGroup& ComponentHelper::GetGroupByDic(engine::SceneObject& owner) {
  // Indexing the map adds an empty entry for an unknown owner, which is filled right away, so
  // later calls find the same group.
  engine::Ref<ComponentGroup>& group = groupPool[engine::Handle<engine::SceneObject>(owner)];
  if (!group) {
    group = engine::New<ComponentGroup>(owner);
    groups.Add(group);
  }
  return *group;
}

IComponentBase& ComponentHelper::AddComponent(const engine::ClassInfo& type, engine::SceneObject& owner) {
  return GetGroupByDic(owner).AddComponent(type);
}

// Even a lookup leaves a group behind for an owner that had none; FindGroup asks without creating
// one.
engine::Ref<IComponentBase> ComponentHelper::GetComponent(const engine::ClassInfo& type, engine::SceneObject& owner) {
  return GetGroupByDic(owner).GetComponent(type);
}

void ComponentHelper::RemoveComponent(const engine::ClassInfo& type, engine::SceneObject& owner) {
  GetGroupByDic(owner).RemoveComponent(type);
}

void ComponentHelper::ClearGroup(const engine::Handle<engine::SceneObject>& owner) {
  const auto found = groupPool.find(owner);
  if (found == groupPool.end()) return;
  // Forgotten first, so that what the ending behaviours add to the object goes to a group of its own.
  const engine::Ref<ComponentGroup> group = found->second;
  groupPool.erase(found);
  // Update walks this list, so the group must leave it as well as the map. The local reference
  // keeps the group alive through both removals, until its behaviours have ended.
  groups.RemoveFirst([&](const engine::Ref<ComponentGroup>& listed) { return listed == group; });
  group->ClearComponent();
}

void ComponentHelper::Update() {
  groups.Walk([](const engine::Ref<ComponentGroup>& group) { group->UpdateComponent(); });
}

engine::Ref<ComponentGroup> ComponentHelper::FindGroup(const engine::Handle<engine::SceneObject>& owner) const {
  const auto found = groupPool.find(owner);
  return found == groupPool.end() ? nullptr : found->second;
}

}  // namespace pz::framework
