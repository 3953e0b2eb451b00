#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class BoxCollider;
}

namespace vesk {

class WuXingZhenCamera;

/// Makes a scene object clickable: the engine's pointer events for the object (through a collider raycaster on the
/// camera) go to one handler field each. A handler left empty is skipped.
class GameObjectMouseEventListener : public engine::Component,
                                     public engine::PointerDownHandler,
                                     public engine::PointerUpHandler,
                                     public engine::PointerClickHandler,
                                     public engine::DragHandler {
 public:
  static void Reflect(engine::Class<GameObjectMouseEventListener>& type);
  using Handler = engine::Action<engine::PointerEventData&>;

  /// The object's listener, added when it has none.
  static GameObjectMouseEventListener& Get(engine::SceneObject& object);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

  Handler onClick;
  Handler onDown;
  Handler onUp;
  Handler onDrag;
};

/// A Lua callback of the click bridges: (object or none, text, always 0).
using ObjectCallback = engine::Callback<void(engine::Handle<engine::SceneObject>, std::string, int)>;

/// Callbacks by key; a key without one is skipped.
class ObjectCallbacks {
 public:
  /// Replaces an earlier callback, or with `keepFirst` keeps it.
  void Set(const std::string& key, ObjectCallback callback, bool keepFirst);
  void Send(const std::string& key, engine::Handle<engine::SceneObject> object, const std::string& text) const;

 private:
  std::map<std::string, ObjectCallback, std::less<>> callbacks_;
};

enum class GetListenerMode { AutoGet = 0, FixList = 1, AlreadyHas = 2 };

/// Passes click, press and release of its listening objects to Lua as "ClickObj", "DownObj" and "UpObj", with the
/// object and the name of its parent.
class GameObjectClickMgr : public engine::Component {
 public:
  static void Reflect(engine::Class<GameObjectClickMgr>& type);

  static engine::Handle<GameObjectClickMgr> Inst();
  static void SetInst(engine::Handle<GameObjectClickMgr> manager);

  void Register(const std::string& key, ObjectCallback callback);
  void RegisterNew(const std::string& key, ObjectCallback callback);
  /// Sets the three handlers on the listeners that `mMode` selects, replacing what they had.
  void GetListeners();

  GetListenerMode mMode = GetListenerMode::AutoGet;
  std::vector<engine::Handle<engine::SceneObject>> m_click_objs;

 protected:
  void Awake() override;

 private:
  void OnClick(engine::PointerEventData& eventData);
  void OnDown(engine::PointerEventData& eventData);
  void OnUp(engine::PointerEventData& eventData);
  void Forward(const char* key, engine::PointerEventData& eventData);

  ObjectCallbacks luaCallFunc;
};

/// The click bridge of a special scene: "Click3DObjec" for its listening objects, and "StopMove", "AnimOver" and
/// "ScreenBlack" on behalf of that scene's camera. The first registration under a key stays.
class Scene3DObjectClickHelper : public engine::Component {
 public:
  static void Reflect(engine::Class<Scene3DObjectClickHelper>& type);

  void Register(const std::string& key, ObjectCallback callback);
  void StopMove(engine::Handle<engine::SceneObject> object, const std::string& name);
  void AnimOver();
  void ScreenBlack();

  engine::Handle<WuXingZhenCamera> mCamera;

 protected:
  void Awake() override;

 private:
  void OnClick(engine::PointerEventData& eventData);

  ObjectCallbacks mLuaCall;
};

/// A scripted flight of a unit figure (the unit view among the holder's children) between two points, reported as
/// "GameRoleStopMove" when it ends. The first registration under a key stays.
class GameRoleController : public engine::Component {
 public:
  static void Reflect(engine::Class<GameRoleController>& type);

  void Register(const std::string& key, ObjectCallback callback);
  void FowardTo(engine::Vector3 position);
  /// Types: 0 from here to the centre; 1 from where the figure is to the centre; 2 in to here from 10 units beyond,
  /// away from the centre; 3 from the centre out to here; any other keeps the last flight's ends and facing. A time
  /// of 0 or less ends the flight on its target in the next frame.
  void StartMove(engine::Vector3 centre, float time, int type, engine::Action<> completion);
  /// Reports the end and runs the last flight's completion; a flight under way goes on.
  void StopMove();
  void Dead();
  void Spawn();

  engine::Handle<engine::Transform> m_ply_tran;
  bool running = false;
  engine::Vector3 startPosition;
  engine::Vector3 targetPosition;
  float flyTime = 1.5f;
  float curFlyTime = 0;
  engine::Handle<engine::BoxCollider> mCollider;
  engine::Vector3 forward;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ObjectCallbacks mLuaCall;
  engine::Action<> m_moveFinish;
};

}  // namespace vesk
