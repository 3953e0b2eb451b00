#pragma once

#include <string>
#include <unordered_map>

#include "engine/reflect/Type.h"
#include "framework/util/SequencedList.h"
#include "framework/util/SingleInst.h"

namespace engine {
template <class T>
class Class;
class SceneObject;
}  // namespace engine

namespace pz::framework {

enum class MachineState { Running = 0, Closed = 1 };

/// One state of a scene object's machine. The machine keeps one object per state class.
class StateBase : public engine::Object {
 public:
  static void Reflect(engine::Class<StateBase>& type);

  virtual void Enter() {}
  virtual void Update() {}
  virtual void Exit() {}

  engine::Handle<engine::SceneObject> Owner;
  /// The text given with the latest switch to this state.
  std::string data;
};

/// The machine of one scene object: switches between its states by class.
class StateMachineUnit : public engine::Object {
 public:
  static void Reflect(engine::Class<StateMachineUnit>& type);

  explicit StateMachineUnit(engine::Handle<engine::SceneObject> owner) : mOwner(std::move(owner)) {}

  /// Makes a state of the registered class and stores it in place of an earlier one of that class; enters nothing.
  StateBase& AddState(const engine::ClassInfo& type);
  engine::Ref<StateBase> GetState(const engine::ClassInfo& type) const;
  engine::Ref<StateBase> GetCurState() const { return mCurState; }
  /// Exits the current state and enters the stored one of `type` with `data`, unless the machine is closed or has
  /// no such state (which is logged). Switching to the current state exits and enters it again. Gives the current
  /// state when it is a `type`, else none.
  engine::Ref<StateBase> Translate(const engine::ClassInfo& type, const std::string& data);
  void Start() { mMachineState = MachineState::Running; }
  /// Keeps the states: Start goes on from where the machine stood.
  void Stop() { mMachineState = MachineState::Closed; }
  /// Forgets every state, without exiting any.
  void Close();
  void UpdateState();

  template <class T>
  T& AddState() {
    return static_cast<T&>(AddState(engine::ClassOf<T>()));
  }
  template <class T>
  engine::Ref<T> Translate(const std::string& data) {
    return engine::Cast<T>(Translate(engine::ClassOf<T>(), data));
  }

  const engine::Handle<engine::SceneObject> mOwner;
  MachineState mMachineState = MachineState::Running;

 private:
  std::unordered_map<const engine::ClassInfo*, engine::Ref<StateBase>> statePool;
  engine::Ref<StateBase> mCurState;
  engine::Ref<StateBase> exiting_;
};

/// The machines of all scene objects, in the order made.
class StateMachineHelper : public SingleInst<StateMachineHelper> {
 public:
  static void Reflect(engine::Class<StateMachineHelper>& type);

  void Init() override;

  StateBase& AddState(const engine::ClassInfo& type, engine::SceneObject& owner);
  engine::Ref<StateBase> GetCurState(const engine::Handle<engine::SceneObject>& owner) const;
  /// Logs an error and gives none when the object has no machine.
  engine::Ref<StateBase> Translate(const engine::ClassInfo& type, const engine::Handle<engine::SceneObject>& owner,
                                   const std::string& data);
  void StartStateMachine(const engine::Handle<engine::SceneObject>& owner);
  void StopStateMachine(const engine::Handle<engine::SceneObject>& owner);
  /// Closes the object's machine and forgets it.
  void CloseStateMachine(const engine::Handle<engine::SceneObject>& owner);
  /// Updates the current state of every running machine; for a host to call once a frame.
  void Update();

  template <class T>
  T& AddState(engine::SceneObject& owner) {
    return static_cast<T&>(AddState(engine::ClassOf<T>(), owner));
  }
  template <class T>
  engine::Ref<T> Translate(const engine::Handle<engine::SceneObject>& owner, const std::string& data) {
    return engine::Cast<T>(Translate(engine::ClassOf<T>(), owner, data));
  }

  /// The object's machine, or none; makes nothing.
  engine::Ref<StateMachineUnit> GetUnitOnly(const engine::Handle<engine::SceneObject>& owner) const;
  int UnitCount() const { return static_cast<int>(units.Count()); }

 private:
  StateMachineUnit& GetUnitByDic(engine::SceneObject& owner);

  std::unordered_map<engine::Handle<engine::SceneObject>, engine::Ref<StateMachineUnit>> machinePool;
  SequencedList<engine::Ref<StateMachineUnit>> units;
};

}  // namespace pz::framework
