/*
 * Builds template and scene assets from JSON. TreeBuilder first walks the nodes, creating objects
 * and components and putting the components' fields aside; Finish then assigns those fields, by
 * which time the whole tree exists. A node may start as a copy of another template, whose
 * components Claim reuses. Until Finish hands the root out, the builder's destructor destroys it,
 * so an error leaves no half-built tree.
 */
#include "engine/content/Templates.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// Runs `step` and puts `place` before the message of its failure.
template <class Step>
void In(std::string_view place, Step step) {
  // Nested calls put the outermost place first: "Panel/Button: components: Image: there is no such
  // component class".
  try {
    step();
  } catch (const Error& error) {
    throw Error(fmt::format("{}: {}", place, error.what()), error.Stack());
  }
}

/// Classes that are no components may share a short name with one.
const ClassInfo& ComponentClass(std::string_view name) {
  const ClassInfo& component = ClassOf<Component>();
  if (const ClassInfo* exact = Registry::Find(name); exact && exact->IsA(component)) return *exact;
  // A full name has won above; here the first component class in the registry's order with that
  // short name is taken.
  for (const ClassInfo* candidate : Registry::Classes()) {
    if (candidate->IsA(component) && candidate->ShortName() == name) return *candidate;
  }
  Fail("there is no such component class");
}

int LayerOf(const Value& value) {
  if (!value.IsText()) return value.AsInt();
  const int layer = Layers::NameToLayer(value.AsText());
  if (layer < 0) Fail("there is no layer \"{}\"", value.AsText());
  return layer;
}

/// Builds a tree in two passes, objects and components first, so that a field may refer to any of them.
class TreeBuilder {
 public:
  explicit TreeBuilder(AssetLoad& load) : load_(load) {}
  TreeBuilder(const TreeBuilder&) = delete;
  ~TreeBuilder() { DestroyImmediate(root_); }

  Ref<Object> BuildTemplate() {
    const Value& node = load_.Json();
    if (const Ref<SceneObject> original = OriginalOf(node)) {
      // A copy is a template only below one, and stays one when it leaves.
      const Ref<SceneObject> holder = SceneObject::CreateTemplate("");
      // `root_` holds what must go if the next step throws: first the holder with the copy below
      // it, then the copy itself. Destroying the holder before the copy has left would take the
      // copy with it.
      root_ = holder;
      SceneObject& copy = Instantiate(*original, holder->GetTransform());
      copy.GetTransform().SetParent(nullptr, false);
      root_ = copy;
      DestroyImmediate(holder);
    } else {
      root_ = SceneObject::CreateTemplate("");
    }
    // Set before Describe, so that a "name" key in the file replaces the asset's name.
    root_->name = load_.Name();
    Describe(*root_, node, "");
    return Finish();
  }

  Ref<Object> BuildScene() {
    root_ = SceneObject::CreateTemplate(load_.Name());
    // Enter in Scenes.cpp copies this root and lifts the children out of the copy; below it they
    // stay inactive until then.
    root_->SetActive(false);
    for (const auto& entry : load_.Json().AsMap()) {
      In(entry.first, [&] {
        if (entry.first != "objects") Fail("a scene has no such key");
        entry.second.AsList();
      });
      // Outside In, so that messages start with the object's path and not with "objects".
      AddChildren(*root_, entry.second, "");
    }
    return Finish();
  }

 private:
  struct PendingFields {
    Handle<Component> component;
    Value fields;
    /// For messages.
    std::string place;
  };

  Ref<SceneObject> OriginalOf(const Value& node) {
    Ref<SceneObject> original;
    if (const Value* path = node.Find("template"))
      In("template", [&] { original = load_.Resolve<SceneObject>(path->AsText()); });
    return original;
  }

  /// `path` leads from the root to the object, for messages.
  void Describe(SceneObject& object, const Value& node, const std::string& path) {
    const std::string place = path.empty() ? "" : path + ": ";
    if (!node.IsMap()) Fail("{}expected an object, got {}", place, node.KindName());
    for (const auto& entry : node.AsMap()) {
      In(place + entry.first, [&] { Set(object, entry.first, entry.second, place); });
    }
    // Comes after the loop whatever the order of the keys, as new children take over the layer
    // that the loop has set.
    if (const Value* children = node.Find("children")) AddChildren(object, *children, path);
  }

  void Set(SceneObject& object, const std::string& key, const Value& value, const std::string& place) {
    Transform& transform = object.GetTransform();
    // `result` comes in as the starting value, which Assign changes in place; the scale starts
    // from one.
    const auto vector = [&](Vector3 result) {
      Assign(TypeOf<Vector3>(), &result, value, {.refuseUnknownKeys = true});
      return result;
    };
    if (key == "name") {
      object.name = value.AsText();
    } else if (key == "active") {
      object.SetActive(value.AsBool());
    } else if (key == "layer") {
      object.SetLayer(LayerOf(value));
    } else if (key == "tag") {
      object.tag = value.AsText();
    } else if (key == "position") {
      transform.SetLocalPosition(vector({}));
    } else if (key == "rotation") {
      transform.SetLocalEulerAngles(vector({}));
    } else if (key == "scale") {
      transform.SetLocalScale(value.IsNumber() ? Vector3::One() * value.AsFloat() : vector(Vector3::One()));
    } else if (key == "components") {
      // A single group is treated as a list of one.
      for (const Value& group : value.IsList() ? value.AsList() : ValueList{value}) AddComponents(object, group, place);
    } else if (key == "children") {
      value.AsList();
    } else if (key != "template") {
      Fail("an object has no such key");
    }
  }

  void AddComponents(SceneObject& object, const Value& group, const std::string& place) {
    for (const auto& entry : group.AsMap()) {
      In(entry.first, [&] {
        Component& component = Claim(object, ComponentClass(entry.first));
        // Put aside until Finish, since the fields may refer to objects that have not been built
        // yet.
        pending_.push_back({component, entry.second, place + entry.first});
      });
    }
  }

  /// The object may have one already: its transform, one of the template that it copies, or one that another brought.
  Component& Claim(SceneObject& object, const ClassInfo& type) {
    // Matches the exact class and hands a component out once. If a copied template brings one
    // Image and the node lists Image in two groups, the first changes the template's and the
    // second adds another.
    const auto components = object.ComponentsInPlace();
    const auto existing = std::ranges::find_if(components, [&](const Ref<Component>& component) {
      return ClassOf(*component) == &type && !claimed_.contains(component->InstanceId());
    });
    Component& component = existing == components.end() ? object.AddComponent(type) : **existing;
    claimed_.insert(component.InstanceId());
    return component;
  }

  void AddChildren(SceneObject& parent, const Value& nodes, const std::string& parentPath) {
    for (const Value& node : nodes.AsList()) {
      const std::string name = node["name"].IsText() ? node["name"].AsText() : "New Object";
      const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
      Ref<SceneObject> original;
      In(path, [&] { original = OriginalOf(node); });
      SceneObject& child =
          original ? Instantiate(*original, parent.GetTransform()) : SceneObject::Create(name, parent.GetTransform());
      // A copy takes the original's name, and its layer is left alone; a new object takes its
      // parent's layer. Describe runs afterwards, so keys in the node override both.
      if (original) {
        child.name = original->name;
      } else {
        child.SetLayer(parent.Layer());
      }
      Describe(child, node, path);
    }
  }

  Ref<Object> Finish() {
    for (const PendingFields& pending : pending_) {
      const AssignRules rules{.refuseUnknownKeys = true,
                              .resolve = [&](const Value& reference, const ClassInfo& wanted) {
                                const std::string& text = reference.AsText();
                                // A leading @ means a place in this tree, seen from the component;
                                // other texts go to the load.
                                return text.starts_with('@') ? ResolveWithin(text, wanted, *pending.component)
                                                             : load_.Resolve(text, wanted);
                              }};
      In(pending.place, [&] { AssignFields(*pending.component, pending.fields, rules); });
    }
    // Leaves `root_` empty, so the destructor no longer destroys the tree. If an assignment above
    // throws, `root_` is still set and the tree goes.
    return std::exchange(root_, nullptr).Get();
  }

  // Takes "@path:Class", where the class may be left out. "@Panel/Button:Image" walks from the
  // root to Panel, then Button, and gives its Image; "@../Icon" starts at the referrer's own
  // object, goes to its parent and finds Icon there.
  Ref<Object> ResolveWithin(const std::string& reference, const ClassInfo& wanted, const Component& referrer) {
    const size_t colon = reference.rfind(':');
    const std::string path = reference.substr(0, colon).substr(1);
    const std::vector<std::string> steps = Split(path, "/");
    Handle<Transform> at = steps[0] == "." || steps[0] == ".." ? referrer.GetTransform() : root_->GetTransform();
    for (const std::string& step : steps) {
      // Once a step finds nothing, `at` stays empty and the check below reports the whole
      // reference.
      if (at && !step.empty() && step != ".") at = step == ".." ? at->Parent() : at->Find(step);
    }
    if (!at) Fail("\"{}\" names no object", reference);
    SceneObject& object = at->GetSceneObject();
    // Without a class the wanted type decides: the object itself if it fits, else its component of
    // that type.
    if (colon == reference.npos && wanted.IsInstance(object)) return object;
    const ClassInfo* type = &wanted;
    if (colon != reference.npos) In(reference, [&] { type = &ComponentClass(reference.substr(colon + 1)); });
    const Handle<Component> component = object.FindComponent(*type);
    if (!component) Fail("\"{}\" has no {}", reference, type->name);
    return component.Get();
  }

  AssetLoad& load_;
  /// Destroyed with the builder, unless it is finished.
  Handle<SceneObject> root_;
  std::vector<PendingFields> pending_;
  std::unordered_set<int64_t> claimed_;
};

}  // namespace

bool IsSceneFile(std::string_view path) { return ToLower(path).ends_with(kSceneSuffix); }

Ref<Object> CreateTemplateAsset(AssetLoad& load) { return TreeBuilder(load).BuildTemplate(); }
Ref<Object> CreateSceneAsset(AssetLoad& load) { return TreeBuilder(load).BuildScene(); }

}  // namespace engine
