/*
 * Finds what an object leads to by walking the registered fields of its class. VisitReferences,
 * VisitFields and VisitValue descend through structs and containers and report the live objects
 * they meet; Add reduces each to its whole tree and queues it if it is new. The ids stay in
 * `reached_` from one Add to the next.
 */
#include "engine/content/Reachable.h"

#include "engine/reflect/Box.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using Visit = Action<Object&>;

// Spares VisitFields from reading fields that lead nowhere, such as a list of numbers. A struct
// counts if its class slot is filled, since VisitValue needs the class to go on.
bool MayHoldObjects(const Type& type) {
  if (type.element) return MayHoldObjects(*type.element);
  if (type.kind != TypeKind::Struct) return type.RefersToObject();
  return *type.classSlot != nullptr;
}

void VisitFields(const ClassInfo& info, void* self, const Visit& visit);

void VisitValue(const Type& type, void* value, const Visit& visit) {
  if (type.RefersToObject()) {
    Object* object = type.LoadObject(value);
    if (object && !object->IsDestroyed()) visit(*object);
  } else if (type.kind == TypeKind::Struct) {
    VisitFields(type.GetClass(), value, visit);
  } else if (type.kind == TypeKind::Nullable) {
    if (void* held = type.nullable->get(value)) VisitValue(*type.element, held, visit);
  } else if (type.kind == TypeKind::List) {
    for (size_t i = 0; i < type.list->size(value); ++i) VisitValue(*type.element, type.list->at(value, i), visit);
  } else if (type.kind == TypeKind::Map) {
    type.ForEachEntry(value, [&](const void*, void* element) { VisitValue(*type.element, element, visit); });
  }
}

// Other properties are left alone: a getter may compute, create or throw.
void VisitFields(const ClassInfo& info, void* self, const Visit& visit) {
  for (const FieldInfo* field : info.fields) {
    if (field->isStatic || !(field->isPlain || field->isStored) || !MayHoldObjects(*field->type)) continue;
    CallStorage storage;
    // A field without an address is read into `storage`, which lives until the end of this round,
    // so `visit` must be done with the value by then.
    void* value = field->locate ? field->Address(self) : storage.Make(*field->type);
    if (!field->locate) field->Read(self, value);
    VisitValue(*field->type, value, visit);
  }
}

void VisitReferences(Object& object, const Visit& visit) {
  if (const auto* root = dynamic_cast<SceneObject*>(&object)) {
    for (const Handle<Component>& component : root->GetComponentsInChildren<Component>(true))
      VisitReferences(*component, visit);
  } else if (const ClassInfo* info = ClassOf(object)) {
    VisitFields(*info, &object, visit);
  }
}

// Components and child objects are replaced by the root of their tree, so that a tree has a single
// id in `reached_`.
Object& WholeOf(Object& object) {
  if (auto* component = dynamic_cast<Component*>(&object)) return component->GetTransform().Root().GetSceneObject();
  if (auto* node = dynamic_cast<SceneObject*>(&object)) return node->GetTransform().Root().GetSceneObject();
  return object;
}

}  // namespace

void Reachable::Add(Object& object) {
  std::vector<Ref<Object>> pending;
  const Visit reach = [&](Object& target) {
    Object& whole = WholeOf(target);
    // Marking before queueing ends cycles: if A and B refer to each other, A is refused when B
    // leads back to it. The explicit list keeps long chains of objects off the call stack.
    if (reached_.insert(whole.InstanceId()).second) pending.emplace_back(whole);
  };
  reach(object);
  while (!pending.empty()) {
    const Ref<Object> next = std::move(pending.back());
    pending.pop_back();
    VisitReferences(*next, reach);
  }
}

}  // namespace engine
