#pragma once

#include <map>

#include "engine/reflect/Class.h"
#include "engine/scene/Component.h"

namespace RXSDK {

/// An SDK object with a per-frame tick; one made with a time ends itself once that much frame time has passed.
class RXSDKObject : public engine::Object {
 public:
  RXSDKObject();
  explicit RXSDKObject(float updateTime);

  /// Ticks once; called by RXSDKManager each frame.
  void Update();

  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnTimeOut() {}
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}

  int32_t ID = 0;

 private:
  float updateTimeLeft_ = 0;
  bool removable_ = false;
};

/// Ticks the SDK objects that are added to it, from a persistent object of its own.
class RXSDKManager : public engine::Component {
 public:
  static void Reflect(engine::Class<RXSDKManager>& type);

  static RXSDKManager& Instance();

  /// Throws when an object of that id is there already.
  void AddObject(const engine::Ref<RXSDKObject>& object);
  void RemoveObject(const RXSDKObject& object);
  void ClearObjects();
  size_t Count() const { return objects_.size(); }

 private:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  template <class F>
  void ForEach(F visit);

  std::map<int32_t, engine::Ref<RXSDKObject>> objects_;
};

}  // namespace RXSDK
