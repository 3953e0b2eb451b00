#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

/// How colliders join and leave bodies, the same for the 2D and the 3D world: a collider belongs to the body of the
/// nearest rigid body at or above its object that is enabled and not leaving, or else to a body of its own; a rigid
/// body that comes or goes makes the colliders below it look again.
struct BodyLifecycle {
  /// The nearest rigid body at or above `from` that may take a collider in, or null.
  template <class Rigid>
  static Rigid* NearestRigid(Transform& from) {
    for (Transform* at = &from; at; at = at->Parent().Get()) {
      const Handle<Rigid> found = at->GetComponent<Rigid>();
      if (found && found->Enabled() && !found->leaving_) return found.Get();
    }
    return nullptr;
  }

  /// Makes every collider of the rigid body's object and children that is in a body look again for its body.
  template <class ColliderType, class Rigid>
  static void RefreshColliders(Rigid& rigid) {
    for (const Handle<ColliderType>& collider : rigid.template GetComponentsInChildren<ColliderType>(true)) {
      collider->Refresh();
    }
  }

  /// Takes a leaving rigid body's body apart: each collider that lives on finds its body again.
  template <class Body>
  static void Release(std::unique_ptr<Body> going) {
    if (!going) return;
    for (auto* collider : std::vector(going->members)) {
      going->Remove(*collider);
      if (!collider->IsDestroyed()) collider->Attach();
    }
  }

  /// Whether a shape built at scale `built` still fits scale `now`. A turning body's scale may come out a little
  /// different each time: only a real change counts.
  static bool SameScale(float built, float now) {
    return std::abs(built - now) <= 1e-4f * std::max(1.0f, std::abs(built));
  }
};

}  // namespace engine
