/*
 * Builds, finds, activates and destroys the objects of the scene tree. Make and Attach put an
 * object together without waking it; RefreshActivity then works out `active_` from `activeSelf_`
 * and the parent, and has the components refreshed. Look-ups by class go through Visit or
 * VisitScene, which hand components to a visitor with a context pointer until it returns true.
 * DestroyNow ends a whole tree at once and uses `dying_` to turn away repeated calls and new
 * members.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ComponentLookups.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The visitor for look-ups by class. It refers to the wanted class without owning it; Take is
// static and gets its search back through `context`.
struct ClassSearch {
  ClassSearch(const ClassInfo& wanted, bool firstOnly) : type(wanted), firstOnly(firstOnly) {
    if (!type.IsObject()) Fail("{} is no component class", type.name);
  }

  static bool Take(Component& component, void* context) {
    auto& search = *static_cast<ClassSearch*>(context);
    if (!search.type.IsInstance(component)) return false;
    search.found.emplace_back(component);
    return search.firstOnly;
  }

  Handle<Component> First() const { return found.empty() ? nullptr : found[0]; }

  const ClassInfo& type;
  bool firstOnly;
  std::vector<Handle<Component>> found;
};

/// Walks the active objects depth first until `visit` returns true.
template <class Visit>
bool VisitActive(SceneObject& object, Visit& visit) {
  // An inactive object has no active descendants, so its branch is left out as a whole. Templates
  // are never active and so are not found either.
  if (!object.ActiveInHierarchy()) return false;
  return visit(object) || std::ranges::any_of(object.GetTransform().ChildrenInPlace(), [&](Transform* child) {
           return VisitActive(child->GetSceneObject(), visit);
         });
}

template <class Visit>
void VisitActive(Visit visit) {
  for (SceneObject* root : World::Get().roots) {
    if (root && VisitActive(*root, visit)) return;
  }
}

}  // namespace

void SceneObject::Reflect(Class<SceneObject>& type) {
  type.Constructor([](std::string name) -> SceneObject& { return Create(std::move(name)); })
      .Defaults({"New Object"})
      .Field("name", &SceneObject::name)
      .Field("tag", &SceneObject::tag)
      .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
      .Property("transform", &SceneObject::GetTransform)
      .Property("activeSelf", &SceneObject::ActiveSelf)
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      .Method("SetActive", &SceneObject::SetActive)
      .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
      .Method("AddComponent",
              [](SceneObject& self, const ClassInfo& added) { return Handle<Component>(self.AddComponent(added)); })
      .Method("SendMessage", &SceneObject::SendMessage)
      .Defaults({nullptr})
      .Method("BroadcastMessage", &SceneObject::BroadcastMessage)
      .Defaults({nullptr})
      .Method("ToString", [](const SceneObject& self) { return self.name; })
      .Static("Find", &SceneObject::Find)
      .Static("FindWithTag", &SceneObject::FindWithTag)
      .Static("FindAllWithTag", &SceneObject::FindAllWithTag)
      .Static("FindObjectOfType",
              [](const ClassInfo& wanted) {
                ClassSearch search(wanted, true);
                VisitScene(false, &ClassSearch::Take, &search);
                return search.First();
              })
      .Static("Instantiate", Overload<const SceneObject&, Handle<Transform>, bool>(&Instantiate))
      .Defaults({nullptr, false})
      .Static("Instantiate", Overload<const SceneObject&, Vector3, Quaternion, Handle<Transform>>(&Instantiate))
      .Defaults({nullptr})
      .Static("Destroy", &Destroy)
      .Defaults({0})
      .Static("DestroyImmediate", &DestroyImmediate);
  ReflectComponentLookups(type, [](SceneObject& self) -> SceneObject& { return self; });
}

SceneObject& SceneObject::Make(std::string name, Transform* parent, bool isTemplate) {
  if (parent && parent->GetSceneObject().dying_)
    Fail("\"{}\" is being destroyed and takes no children", parent->Name());
  if (parent && parent->Depth() >= Transform::kMaxDepth)
    Fail("the scene tree would be deeper than {}", Transform::kMaxDepth);
  // The reference that the object is born with is the scene's; DestroyNow gives it up.
  auto& object = *new SceneObject;
  object.name = std::move(name);
  object.isTemplate_ = isTemplate;
  const auto transform = New<Transform>();
  object.transform_ = transform.Get();
  // The transform must be attached first: RefreshActivity and SpreadActivity take components_[0]
  // to be the transform and skip it.
  object.Attach(transform);
  // A transform has no callbacks, so it skips the life of other components.
  transform->started_ = true;
  transform->unusedTicks_ = UINT8_MAX;
  transform->Link(parent);
  return object;
}

SceneObject& SceneObject::Create(std::string name, Handle<Transform> parent) {
  SceneObject& object = Make(std::move(name), parent.Get(), false);
  object.RefreshActivity();
  if (parent) parent->NotifyChildrenChanged();
  return object;
}

SceneObject& SceneObject::CreateTemplate(std::string name) { return Make(std::move(name), nullptr, true); }

Handle<SceneObject> SceneObject::Find(std::string_view name) {
  const bool fromRoot = name.starts_with('/');
  if (fromRoot) name.remove_prefix(1);
  const size_t slash = name.find('/');
  Handle<SceneObject> found;
  // For "/UI/Button" the leading slash is cut off, objects called "UI" without a parent match, and
  // "Button" is looked up below them. A match whose end is missing or inactive does not stop the
  // walk, so a second "UI" still gets its turn.
  VisitActive([&](SceneObject& object) {
    if (object.name != name.substr(0, slash) || (fromRoot && object.transform_->parent_)) return false;
    const Handle<Transform> end = object.transform_->Find(slash == name.npos ? "" : name.substr(slash + 1));
    if (end && end->GetSceneObject().active_) found = end->GetSceneObject();
    return static_cast<bool>(found);
  });
  return found;
}

Handle<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  Handle<SceneObject> found;
  VisitActive([&](SceneObject& object) { return object.tag == tag && (found = object); });
  return found;
}

std::vector<Handle<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
  std::vector<Handle<SceneObject>> found;
  VisitActive([&](SceneObject& object) {
    if (object.tag == tag) found.emplace_back(object);
    return false;
  });
  return found;
}

std::vector<Handle<SceneObject>> SceneObject::Roots() {
  std::vector<Handle<SceneObject>> roots;
  for (SceneObject* root : World::Get().roots) {
    if (root && !root->isTemplate_) roots.emplace_back(root);
  }
  return roots;
}

void SceneObject::DestroyScene() {
  // Roots returns handles, and they are tested again here because the callbacks of one root may
  // destroy another.
  for (const Handle<SceneObject>& root : Roots()) {
    if (root && !root->IsKeptAcrossScenes()) root->DestroyNow();
  }
}

Transform& SceneObject::GetTransform() const {
  if (!transform_) detail::FailOnNone(true);
  return *transform_;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) Fail("a layer is 0 to 31, not {}", layer);
  layer_ = static_cast<uint8_t>(layer);
}

// The mark is on the root, so a whole tree is kept or none of it; both methods look the root up at
// the time of the call.
void SceneObject::KeepAcrossScenes() { GetTransform().Root().GetSceneObject().kept_ = true; }
bool SceneObject::IsKeptAcrossScenes() const { return GetTransform().Root().GetSceneObject().kept_; }

void SceneObject::SetActive(bool active) {
  // Called for its check: it throws on a destroyed object before the flag is touched.
  GetTransform();
  if (std::exchange(activeSelf_, active) != active) RefreshActivity();
}

// All flags change before any callback runs, so that every callback sees a consistent tree.
void SceneObject::RefreshActivity() {
  // A leaf with one component besides its transform, as many are, needs no list of those to refresh.
  if (transform_->children_.empty() && components_.size() <= 2) {
    if (TakeActivity() && components_.size() == 2) components_[1]->Refresh();
    return;
  }
  RefreshTree();
}

void SceneObject::RefreshTree() {
  // One vector serves nested refreshes as a stack. If this call fills places 0 to 2 and a callback
  // switches another tree, that call works from place 3 on and cuts back to 3. The vector may grow
  // meanwhile, so it is read by index.
  std::vector<Component*>& affected = World::Get().activityStack;
  const size_t first = affected.size();
  SpreadActivity(affected);
  const size_t end = affected.size();
  for (size_t i = first; i < end; ++i) affected[i]->Refresh();
  affected.resize(first);
}

bool SceneObject::TakeActivity() {
  const Transform* parent = transform_->parent_;
  // A root goes by its own flag unless it is a template. The parent's `active_` must be up to date
  // already, which is why SpreadActivity goes from parent to child.
  const bool active = activeSelf_ && (parent ? parent->object_->active_ : !isTemplate_);
  if (std::exchange(active_, active) == active) return false;
  // The transform is left out of the refresh, so its state is set by hand.
  transform_->running_ = active;
  return true;
}

void SceneObject::SpreadActivity(std::vector<Component*>& affected) {
  // No change here means none below: a child that is itself switched off stays inactive when its
  // parent comes on, and its branch is not entered.
  if (!TakeActivity()) return;
  for (const Ref<Component>& component : std::span(components_).subspan(1)) affected.push_back(component.Get());
  for (Transform* child : transform_->Kids()) {
    if (child) child->object_->SpreadActivity(affected);
  }
}

void SceneObject::Attach(Ref<Component> component) {
  if (dying_) Fail("\"{}\" is destroyed and takes no components", name);
  component->object_ = this;
  components_.push_back(component);
  RunCallback([&] { component->OnAttached(); });
}

void SceneObject::Wake(Component& component) { component.Refresh(); }

Component& SceneObject::AddComponent(const ClassInfo& type) { return AddComponent(type, nullptr); }

Component& SceneObject::AddComponent(const ClassInfo& type, const Action<Component&>& prepare) {
  // An object has exactly one transform, given to it by Make, so a second is refused.
  if (!type.IsA(ClassOf<Component>()) || &type == &ClassOf<Transform>())
    Fail("{} cannot be added as a component", type.name);
  const Ref<Component> component = Cast<Component>(type.Create());
  Attach(component);
  if (prepare) {
    // Held back, so that a setter such as that of `enabled` cannot wake it half prepared.
    const bool active = std::exchange(active_, false);
    // If `prepare` destroys the object, `active_` must stay false.
    const ScopeExit restore([&] { active_ = active && !IsDestroyed(); });
    prepare(*component);
  }
  Wake(*component);
  return *component;
}

bool SceneObject::Visit(Search search, bool includeInactive, Visitor visitor, void* context) const {
  const Transform& transform = GetTransform();
  for (const Ref<Component>& component : components_) {
    if (visitor(*component, context)) return true;
  }
  if (search == Search::Children) {
    // The activity of the object where a search starts is not tested, only that of the children it
    // goes down to.
    return std::ranges::any_of(transform.Kids(), [&](const Transform* child) {
      return child && (includeInactive || child->object_->active_) &&
             child->object_->Visit(search, includeInactive, visitor, context);
    });
  }
  // The loop runs only for Parents; with Self it ends at once. Ancestors are asked with Self, or
  // each would climb the tree again.
  for (const Transform* parent = transform.parent_; search == Search::Parents && parent; parent = parent->parent_) {
    const SceneObject& object = *parent->object_;
    if ((includeInactive || object.active_) && object.Visit(Search::Self, true, visitor, context)) return true;
  }
  return false;
}

void SceneObject::VisitScene(bool includeInactive, Visitor visitor, void* context) {
  for (const SceneObject* root : World::Get().roots) {
    // Templates stay out even when inactive objects are wanted.
    const bool included = root && !root->isTemplate_ && (includeInactive || root->active_);
    if (included && root->Visit(Search::Children, includeInactive, visitor, context)) return;
  }
}

Handle<Component> SceneObject::FindComponent(const ClassInfo& type, Search search, bool includeInactive) const {
  ClassSearch result(type, true);
  Visit(search, includeInactive, &ClassSearch::Take, &result);
  return result.First();
}

std::vector<Handle<Component>> SceneObject::FindComponents(const ClassInfo& type, Search search,
                                                           bool includeInactive) const {
  ClassSearch result(type, false);
  Visit(search, includeInactive, &ClassSearch::Take, &result);
  return std::move(result.found);
}

bool SceneObject::SendMessage(std::string_view method, const std::optional<Value>& argument) {
  bool received = false;
  if (!active_) return received;
  ForEach<Component>([&](Component& component) {
    // A receiver that throws has still received it.
    const bool before = std::exchange(received, true);
    received = TrySend(component, method, argument) || before;
  });
  return received;
}

bool SceneObject::BroadcastMessage(std::string_view method, const std::optional<Value>& argument) {
  bool received = false;
  // Each object has one transform, so this lists the active objects once each. The list is made
  // beforehand, and a receiver may destroy objects still on it, hence the test.
  for (const Handle<Transform>& transform : GetComponentsInChildren<Transform>()) {
    if (transform) received |= transform->GetSceneObject().SendMessage(method, argument);
  }
  return received;
}

void SceneObject::CollectTree(std::vector<SceneObject*>& objects) {
  dying_ = true;
  objects.push_back(this);
  for (Transform* child : transform_->Kids()) child->object_->CollectTree(objects);
}

// The whole tree is disabled, then told of its end, and only then taken apart: OnDestroy still sees its neighbours.
void SceneObject::DestroyNow() {
  if (dying_) return;
  std::vector<SceneObject*> objects;
  CollectTree(objects);
  std::vector<Component*> components;
  for (SceneObject* object : objects) {
    for (const Ref<Component>& component : object->components_) components.push_back(component.Get());
  }
  for (Component* component : components) {
    component->dying_ = true;
    component->Refresh();
  }
  for (Component* component : components) component->RunDestroyCallbacks();
  // A callback may have destroyed an ancestor, and this tree with it.
  if (IsDestroyed()) return;

  // Fetched while the link still exists, and used at the end to tell the parent once the tree is
  // gone.
  const Handle<Transform> parent = transform_->parent_;
  transform_->Unlink();
  for (Component* component : components) component->Bury();
  for (SceneObject* object : objects) {
    object->transform_->children_.clear();
    object->transform_->holes_ = 0;
    object->transform_->listeners_.clear();
    // From here GetTransform throws. This must precede the clearing of `components_`, which gives
    // up the object's reference to the transform.
    std::exchange(object->transform_, nullptr)->parent_ = nullptr;
    object->components_.clear();
    object->active_ = false;
    World::Get().Bury(*object);
    object->MarkDestroyed();
    // Gives up the reference that the object was born with; it may be freed here, so nothing in
    // the loop may use it afterwards.
    object->Release();
  }
  if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::DestroyComponent(Component& component) {
  if (&component == transform_) Fail("a transform is destroyed only with its object");
  if (component.dying_) return;
  component.RunDestroyCallbacks();
  component.Bury();
  std::erase(components_, Ref<Component>(component));
}

void Destroy(Handle<Object> object, float delay) {
  // A delay counts in scaled time: 2 seconds asked for at 10.5 are due at 12.5. Without one, the
  // entry holds 0 and waits for RunDestroys, which the frame loop calls twice a frame.
  if (object) World::Get().pendingDestroys.push_back({object, delay > 0 ? Time::PreciseTime() + delay : 0});
}

void DestroyImmediate(Handle<Object> object) {
  if (!object) return;
  if (const auto sceneObject = Cast<SceneObject>(object)) {
    sceneObject->DestroyNow();
  } else if (const auto component = Cast<Component>(object)) {
    // Goes through the owner, which refuses its transform and drops its reference to the
    // component.
    component->GetSceneObject().DestroyComponent(*component);
  } else if (const auto asset = Cast<Asset>(object)) {
    asset->DestroyNow();
  } else {
    Fail("a {} cannot be destroyed", ClassNameOf(*object));
  }
}

}  // namespace engine
