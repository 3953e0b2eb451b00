/*
 * Turns pointer events on scene objects into callbacks found by key, and flies a unit figure
 * between two points. A listener component takes the engine's events and calls its handler fields;
 * the two click bridges fill those fields when they wake. An event under a key that nobody has
 * registered is dropped. The flight controller reports through the same kind of table: `StartMove`
 * sets the ends and the time, `Update` moves the figure frame by frame, and `StopMove` reports the
 * end.
 */
#include "game/world/PointerListeners.h"

#include "engine/base/Singleton.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Time.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "game/world/SceneCameras.h"

namespace vesk {

using engine::Handle;
using engine::PointerEventData;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A manager that wakes, or is given to `SetInst`, takes the place of the one before.
struct ClickManagers {
  Handle<GameObjectClickMgr> current;
};

/// The pressed object, or when none took the press, what its ray cast hit.
Handle<SceneObject> PressedObject(const PointerEventData& eventData) {
  return eventData.pointerPress ? eventData.pointerPress : eventData.pointerPressRaycast.gameObject;
}

/// Unit length, or zero for a zero vector (where normalising would give no direction).
Vector3 Direction(Vector3 from, Vector3 to) { return (to - from).Normalized(); }

}  // namespace

void GameObjectMouseEventListener::Reflect(engine::Class<GameObjectMouseEventListener>& type) {
  using L = GameObjectMouseEventListener;
  type.Static("Get", [](SceneObject& object) { return Handle<L>(L::Get(object)); })
      .Field("onClick", &L::onClick)
      .Field("onDown", &L::onDown)
      .Field("onUp", &L::onUp)
      .Field("onDrag", &L::onDrag);
}

GameObjectMouseEventListener& GameObjectMouseEventListener::Get(SceneObject& object) {
  // The same object gives the same listener, so its handler fields are shared: whoever assigns one
  // replaces what another caller had set there.
  return object.GetOrAddComponent<GameObjectMouseEventListener>();
}

void GameObjectMouseEventListener::OnPointerDown(PointerEventData& eventData) {
  if (onDown) onDown(eventData);
}
void GameObjectMouseEventListener::OnPointerUp(PointerEventData& eventData) {
  if (onUp) onUp(eventData);
}
void GameObjectMouseEventListener::OnPointerClick(PointerEventData& eventData) {
  if (onClick) onClick(eventData);
}
void GameObjectMouseEventListener::OnDrag(PointerEventData& eventData) {
  if (onDrag) onDrag(eventData);
}

void ObjectCallbacks::Set(const std::string& key, ObjectCallback callback, bool keepFirst) {
  if (keepFirst) {
    // `try_emplace` goes by the key alone, so even an empty callback that was registered first
    // keeps later ones out.
    callbacks_.try_emplace(key, std::move(callback));
  } else {
    callbacks_[key] = std::move(callback);
  }
}

void ObjectCallbacks::Send(const std::string& key, Handle<SceneObject> object, const std::string& text) const {
  const auto found = callbacks_.find(key);
  if (found == callbacks_.end() || !found->second) return;
  // A copy is called, because the callback may register again under its own key and so replace the
  // stored one while it runs.
  const ObjectCallback callback = found->second;
  callback(object, text, 0);
}

void GameObjectClickMgr::Reflect(engine::Class<GameObjectClickMgr>& type) {
  using M = GameObjectClickMgr;
  type.StaticProperty("Inst", &M::Inst, &M::SetInst)
      .Field("mMode", &M::mMode)
      .Field("m_click_objs", &M::m_click_objs)
      .Method("Register", &M::Register)
      .Method("RegisterNew", &M::RegisterNew)
      .Method("GetListeners", &M::GetListeners);
}

Handle<GameObjectClickMgr> GameObjectClickMgr::Inst() { return engine::Singleton<ClickManagers>().current; }
void GameObjectClickMgr::SetInst(Handle<GameObjectClickMgr> manager) {
  engine::Singleton<ClickManagers>().current = manager;
}

void GameObjectClickMgr::Awake() {
  SetInst(*this);
  GetListeners();
}

void GameObjectClickMgr::Register(const std::string& key, ObjectCallback callback) {
  luaCallFunc.Set(key, std::move(callback), false);
}
void GameObjectClickMgr::RegisterNew(const std::string& key, ObjectCallback callback) {
  luaCallFunc.Set(key, std::move(callback), false);
}

// Runs on waking and can be called again, for instance after children were added. Handlers are
// assigned rather than chained, so a second run causes no double calls. `onDrag` is left as it
// was.
void GameObjectClickMgr::GetListeners() {
  std::vector<Handle<GameObjectMouseEventListener>> listeners;
  switch (mMode) {
    case GetListenerMode::AutoGet:
      for (const Handle<engine::Transform>& child : GetTransform().Children()) {
        listeners.emplace_back(GameObjectMouseEventListener::Get(child->GetSceneObject()));
      }
      break;
    case GetListenerMode::FixList:
      for (const Handle<SceneObject>& object : m_click_objs) {
        // Empty slots in the list are skipped; the other objects get a listener if they have none.
        if (object) listeners.emplace_back(GameObjectMouseEventListener::Get(*object));
      }
      break;
    case GetListenerMode::AlreadyHas:
      // Adds no listeners, unlike the other two modes, so an object without one stays silent.
      listeners = GetComponentsInChildren<GameObjectMouseEventListener>(true);
      break;
  }
  for (const Handle<GameObjectMouseEventListener>& listener : listeners) {
    listener->onClick = {this, &GameObjectClickMgr::OnClick};
    listener->onDown = {this, &GameObjectClickMgr::OnDown};
    listener->onUp = {this, &GameObjectClickMgr::OnUp};
  }
}

void GameObjectClickMgr::OnClick(PointerEventData& eventData) { Forward("ClickObj", eventData); }
void GameObjectClickMgr::OnDown(PointerEventData& eventData) { Forward("DownObj", eventData); }
void GameObjectClickMgr::OnUp(PointerEventData& eventData) { Forward("UpObj", eventData); }

// The callback runs even without an object or a parent, with an empty text. For an object "Door"
// under "Room", a click sends "ClickObj" with the door and the text "Room".
void GameObjectClickMgr::Forward(const char* key, PointerEventData& eventData) {
  const Handle<SceneObject> object = PressedObject(eventData);
  std::string parentName;
  if (object) {
    if (const Handle<engine::Transform> parent = object->GetTransform().Parent()) {
      parentName = parent->GetSceneObject().name;
    }
  }
  luaCallFunc.Send(key, object, parentName);
}

void Scene3DObjectClickHelper::Reflect(engine::Class<Scene3DObjectClickHelper>& type) {
  using H = Scene3DObjectClickHelper;
  type.Field("mCamera", &H::mCamera)
      .Method("Register", &H::Register)
      .Method("StopMove", &H::StopMove)
      .Method("AnimOver", &H::AnimOver)
      .Method("ScreenBlack", &H::ScreenBlack);
}

void Scene3DObjectClickHelper::Awake() {
  for (const Handle<GameObjectMouseEventListener>& listener :
       GetComponentsInChildren<GameObjectMouseEventListener>(true)) {
    // Only the click is taken over; press, release and drag handlers on these listeners stay as
    // they were.
    listener->onClick = {this, &Scene3DObjectClickHelper::OnClick};
  }
}

void Scene3DObjectClickHelper::OnClick(PointerEventData& eventData) {
  // There is no fallback to the ray cast's hit here, and the text is the object's own name, not
  // its parent's.
  const Handle<SceneObject> pressed = eventData.pointerPress;
  mLuaCall.Send("Click3DObjec", pressed, pressed ? pressed->name : std::string());
}

void Scene3DObjectClickHelper::Register(const std::string& key, ObjectCallback callback) {
  mLuaCall.Set(key, std::move(callback), true);
}
void Scene3DObjectClickHelper::StopMove(Handle<SceneObject> object, const std::string& name) {
  mLuaCall.Send("StopMove", object, name);
}
void Scene3DObjectClickHelper::AnimOver() { mLuaCall.Send("AnimOver", nullptr, GetSceneObject().name); }
void Scene3DObjectClickHelper::ScreenBlack() { mLuaCall.Send("ScreenBlack", nullptr, GetSceneObject().name); }

void GameRoleController::Reflect(engine::Class<GameRoleController>& type) {
  using G = GameRoleController;
  type.Field("m_ply_tran", &G::m_ply_tran)
      .Field("running", &G::running)
      .Field("startPosition", &G::startPosition)
      .Field("targetPosition", &G::targetPosition)
      .Field("flyTime", &G::flyTime)
      .Field("curFlyTime", &G::curFlyTime)
      .Field("mCollider", &G::mCollider)
      .Field("forward", &G::forward)
      .Method("Register", &G::Register)
      .Method("FowardTo", &G::FowardTo)
      .Method("StartMove", &G::StartMove)
      .Method("StopMove", &G::StopMove)
      .Method("Dead", &G::Dead)
      .Method("Spawn", &G::Spawn);
}

void GameRoleController::Awake() { mCollider = GetComponent<engine::BoxCollider>(); }

void GameRoleController::Register(const std::string& key, ObjectCallback callback) {
  mLuaCall.Set(key, std::move(callback), true);
}

// Turns the figure at once without moving it. It also overwrites `startPosition` with the holder's
// place, which a later flight that keeps the old ends then starts from.
void GameRoleController::FowardTo(Vector3 position) {
  const Vector3 holder = GetTransform().Position();
  startPosition = holder;
  if (const Handle<PlayerLuaViewHelper> view = GetComponentInChildren<PlayerLuaViewHelper>(true)) {
    view->GetTransform().SetForward(Direction(holder, position));
  }
}

// Calling this during a flight starts over: the time goes back to zero, and the earlier completion
// is replaced without having been called.
void GameRoleController::StartMove(Vector3 centre, float time, int type, engine::Action<> completion) {
  flyTime = time;
  m_moveFinish = std::move(completion);
  // Looked up anew for each flight; when no unit view is found, a figure set earlier stays in use.
  if (const Handle<PlayerLuaViewHelper> view = GetComponentInChildren<PlayerLuaViewHelper>(true)) {
    m_ply_tran = view->GetTransform();
  }
  const Vector3 holder = GetTransform().Position();
  switch (type) {
    case 0:
      startPosition = holder, targetPosition = centre, forward = Direction(holder, centre);
      break;
    case 1:
      if (m_ply_tran) {
        const Vector3 figure = m_ply_tran->Position();
        startPosition = figure, targetPosition = centre, forward = Direction(figure, centre);
      }
      break;
    case 2: {
      // With the holder at (0, 0, 0) and the centre at (4, 0, 0), `away` is (1, 0, 0): the figure
      // flies from (-10, 0, 0) to the holder, facing the centre.
      const Vector3 away = Direction(holder, centre);
      startPosition = holder - away * 10.0f, targetPosition = holder, forward = away;
      break;
    }
    case 3:
      startPosition = centre, targetPosition = holder, forward = Direction(centre, holder);
      break;
    default:
      break;
  }
  // This also brings back a collider that `Dead` had switched off.
  if (mCollider) mCollider->SetEnabled(true);
  running = true;
  curFlyTime = 0;
  if (m_ply_tran) m_ply_tran->SetPosition(startPosition);
}

void GameRoleController::Update() {
  if (!running) return;
  curFlyTime += engine::Time::DeltaTime();
  if (curFlyTime >= flyTime) {
    // Held at the full time so that the fraction below is exactly 1 and the figure lands on its
    // target instead of past it.
    curFlyTime = flyTime;
    // Cleared first, so that a flight started from the report runs.
    running = false;
    // The report comes before the figure's last step. If it starts another flight with a time
    // above 0, the lines below already work with that flight's values and a `curFlyTime` of 0, and
    // so put the figure on the new start.
    StopMove();
  }
  if (!m_ply_tran) return;
  // A flight of no length is over at once, on its target.
  const float fraction = flyTime > 0 ? curFlyTime / flyTime : 1.0f;
  m_ply_tran->SetForward(forward);
  // With a `flyTime` of 1.5 and frames of 0.5 seconds, the figure stands at 1/3, 2/3 and then all
  // of the way.
  m_ply_tran->SetPosition(engine::Lerp(startPosition, targetPosition, fraction));
}

void GameRoleController::StopMove() {
  mLuaCall.Send("GameRoleStopMove", nullptr, GetSceneObject().name);
  if (m_moveFinish) {
    // Copied because the completion may call `StartMove`, which replaces the member while it runs.
    // The member is not emptied, so another `StopMove` runs the same completion again.
    const engine::Action<> finish = m_moveFinish;
    finish();
  }
}

void GameRoleController::Dead() {
  if (mCollider) mCollider->SetEnabled(false);
}
void GameRoleController::Spawn() {
  if (mCollider) mCollider->SetEnabled(true);
}

}  // namespace vesk
