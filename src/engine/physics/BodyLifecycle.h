#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

/// How colliders join and leave bodies, the same for the 2D and the 3D world: a collider belongs to the body of the
/// nearest rigid body at or above its object that is enabled and not leaving, or else to a body of its own; a rigid
/// body that comes or goes makes the colliders below it look again.
///
/// A world's `Body` has a constructor for a rigid body's body and one for a collider's own, `Add` and `Remove` for its
/// colliders, `members`, and `object`, the scene object whose transform it follows. `Body::TakesIn(rigid, collider)`
/// says whether a rigid body takes the collider into its body. A collider has `own_` and `body_`, a rigid body
/// `body_`, `leaving_` and `velocity_`.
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

  /// Puts the collider into its rigid body's body, made when missing, or into a body of its own.
  template <class Rigid, class Body, class ColliderType>
  static void Attach(ColliderType& collider) {
    Detach(collider);
    Rigid* owner = NearestRigid<Rigid>(collider.GetTransform());
    Body* body = nullptr;
    if (owner && Body::TakesIn(*owner, collider)) {
      if (!owner->body_) owner->body_ = std::make_unique<Body>(*owner);
      body = owner->body_.get();
    } else {
      body = (collider.own_ = std::make_unique<Body>(collider)).get();
    }
    body->Add(collider);
  }

  /// Takes the collider out of its body; a body of its own goes with it.
  template <class ColliderType>
  static void Detach(ColliderType& collider) {
    if (collider.own_) {
      collider.own_.reset();
    } else if (collider.body_) {
      collider.body_->Remove(collider);
    }
    collider.body_ = nullptr;
  }

  /// A rigid body that is enabled takes in the colliders below it that have no nearer one.
  template <class ColliderType, class Rigid>
  static void Enable(Rigid& rigid) {
    rigid.leaving_ = false;
    RefreshColliders<ColliderType>(rigid);
  }

  /// A rigid body that is disabled keeps its velocity for later and gives its colliders up, which find their bodies
  /// again.
  template <class ColliderType, class Rigid>
  static void Disable(Rigid& rigid) {
    rigid.leaving_ = true;
    if (rigid.body_) rigid.velocity_ = rigid.GetVelocity();
    const auto going = std::move(rigid.body_);
    RefreshColliders<ColliderType>(rigid);
  }

  /// A rigid body that is destroyed takes its body apart: each collider that lives on finds its body again.
  template <class Rigid>
  static void Destroy(Rigid& rigid) {
    rigid.leaving_ = true;
    const auto going = std::move(rigid.body_);
    if (!going) return;
    for (auto* collider : std::vector(going->members)) {
      going->Remove(*collider);
      if (!collider->IsDestroyed()) collider->Attach();
    }
  }

  /// The rigid body's body while it holds a collider, or null.
  template <class Rigid>
  static auto* Simulated(const Rigid& rigid) {
    return rigid.body_ && !rigid.body_->members.empty() ? rigid.body_.get() : nullptr;
  }

  /// Tells the listeners of both colliders' objects, and of their bodies' objects where those are others, that a
  /// contact began or ended. A listener may destroy a collider: the others then hear no more of it.
  template <class ColliderType>
  static void Deliver(const Handle<ColliderType>& a, const Handle<ColliderType>& b, bool entering) {
    if (!a || !b) return;
    const bool trigger = a->isTrigger || b->isTrigger;
    for (const auto& [self, other] : {std::pair(a, b), std::pair(b, a)}) {
      if (!self || !other) continue;
      Handle<SceneObject> hearers[2] = {self->GetSceneObject(), nullptr};
      if (self->body_ && self->body_->object && self->body_->object != hearers[0]) hearers[1] = self->body_->object;
      for (const Handle<SceneObject>& hearer : hearers) {
        if (!hearer) continue;
        hearer->ForEach<ContactListener>([&, other = other](ContactListener& listener) {
          if (other) Tell(listener, *other, trigger, entering);
        });
      }
    }
  }

  /// Whether a shape built at scale `built` still fits scale `now`. A turning body's scale may come out a little
  /// different each time: only a real change counts.
  static bool SameScale(float built, float now) {
    return std::abs(built - now) <= 1e-4f * std::max(1.0f, std::abs(built));
  }
  /// The same for the first `axes` axes of a scale.
  static bool SameScale(Vector3 built, Vector3 now, int axes) {
    const float was[] = {built.x, built.y, built.z}, is[] = {now.x, now.y, now.z};
    for (int axis = 0; axis < axes; ++axis) {
      if (!SameScale(was[axis], is[axis])) return false;
    }
    return true;
  }

 private:
  /// Makes every collider of the rigid body's object and children that is in a body look again for its body.
  template <class ColliderType, class Rigid>
  static void RefreshColliders(Rigid& rigid) {
    for (const Handle<ColliderType>& collider : rigid.template GetComponentsInChildren<ColliderType>(true)) {
      collider->Refresh();
    }
  }

  static void Tell(ContactListener& listener, Collider& other, bool trigger, bool entering) {
    if (trigger) {
      entering ? listener.OnTriggerEnter(other) : listener.OnTriggerExit(other);
    } else {
      entering ? listener.OnCollisionEnter(other) : listener.OnCollisionExit(other);
    }
  }

  static void Tell(ContactListener& listener, Collider2D& other, bool trigger, bool entering) {
    if (trigger) {
      entering ? listener.OnTriggerEnter2D(other) : listener.OnTriggerExit2D(other);
    } else {
      entering ? listener.OnCollisionEnter2D(other) : listener.OnCollisionExit2D(other);
    }
  }
};

}  // namespace engine
