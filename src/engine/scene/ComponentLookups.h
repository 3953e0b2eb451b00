/*
 * Gives a reflected type its script look-ups by class, for one component or a list, by binding a
 * search direction into a lambda that asks the scene object obtained through `ObjectOf`.
 */
#pragma once

#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Declares the look-ups that scripts make on scene objects and on components alike. Internal to the scene.
template <class T, class ObjectOf>
void ReflectComponentLookups(Class<T>& type, ObjectOf) {
  using Search = SceneObject::Search;
  const auto one = [](Search search) {
    return [search](T& self, const ClassInfo& wanted, bool includeInactive) {
      // `ObjectOf` is built anew here, so it must be a type with a default constructor, such as a
      // lambda without captures.
      return ObjectOf()(self).FindComponent(wanted, search, includeInactive);
    };
  };
  const auto all = [](Search search) {
    return [search](T& self, const ClassInfo& wanted, bool includeInactive) {
      return ObjectOf()(self).FindComponents(wanted, search, includeInactive);
    };
  };
  // A Self search never tests activity, so the flag changes nothing there.
  type.Method("GetComponent", one(Search::Self))
      .Defaults({true})
      .Method("GetComponentInChildren", one(Search::Children))
      .Defaults({false})
      .Method("GetComponentInParent", one(Search::Parents))
      .Defaults({false})
      .Method("GetComponents", all(Search::Self))
      .Defaults({true})
      .Method("GetComponentsInChildren", all(Search::Children))
      .Defaults({false})
      .Method("GetComponentsInParent", all(Search::Parents))
      .Defaults({false});
}

}  // namespace engine
