#pragma once

namespace engine {

class Collider;
class Collider2D;

/// What a component hears of the contacts of its object's colliders. A component that derives from it is told,
/// after the physics step, of each trigger or collision that began or ended, with the other collider.
class ContactListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnCollisionExit(Collider& /*other*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

 protected:
  ~ContactListener() = default;
};

}  // namespace engine
