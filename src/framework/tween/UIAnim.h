#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/SceneObject.h"

namespace pz::framework {

/// How a panel opens and closes. Each operation calls its action once the animation has finished.
class UIAnim : public engine::Object {
 public:
  static void Reflect(engine::Class<UIAnim>& type);

  virtual void Open(engine::Action<> openComplete) = 0;
  virtual void Close(engine::Action<> closeComplete) = 0;

  engine::Handle<engine::SceneObject> mOwner;
};

/// Pops the panel in from nothing and back out by scale, in 0.2 s. Without an owner it does nothing, and never calls
/// its action.
class UIAnimDefault : public UIAnim {
 public:
  static void Reflect(engine::Class<UIAnimDefault>& type);

  void Open(engine::Action<> openComplete) override;
  void Close(engine::Action<> closeComplete) override;
};

/// The base of the records that a panel carries.
class UIData : public engine::Object {
 public:
  static void Reflect(engine::Class<UIData>& type);
};

}  // namespace pz::framework
