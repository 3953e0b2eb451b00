/*
 * Runs state machines for scene objects, with one unit per object and one state object per class
 * in each unit. The helper finds a unit by its owner and passes the call on; adding a state makes
 * the unit if needed, while the other calls leave a missing one missing. States have to be added
 * before a switch can find them, and a new unit has no current state until its first switch. State
 * callbacks may switch, stop or close their own machine, so the code holds references across those
 * calls and checks the machine again afterwards.
 */
#include "framework/util/StateMachineHelper.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"
#include "framework/log/Log.h"

namespace pz::framework {

void StateBase::Reflect(engine::Class<StateBase>& type) {
  type.Field("Owner", &StateBase::Owner)
      .Field("data", &StateBase::data)
      .Method("Enter", &StateBase::Enter)
      .Method("Update", &StateBase::Update)
      .Method("Exit", &StateBase::Exit);
}

void StateMachineUnit::Reflect(engine::Class<StateMachineUnit>& type) {
  // AddState and Translate are bound through lambdas because each also has a template overload,
  // which leaves a bare member pointer ambiguous.
  type.NotConstructible()
      .Field("mOwner", &StateMachineUnit::mOwner)
      .Field("mMachineState", &StateMachineUnit::mMachineState)
      .Method("AddState",
              [](StateMachineUnit& unit, const engine::ClassInfo& of) -> StateBase& { return unit.AddState(of); })
      .Method("GetState", &StateMachineUnit::GetState)
      .Method("GetCurState", &StateMachineUnit::GetCurState)
      .Method("Translate", [](StateMachineUnit& unit, const engine::ClassInfo& of,
                              const std::string& data) { return unit.Translate(of, data); })
      .Method("Start", &StateMachineUnit::Start)
      .Method("Stop", &StateMachineUnit::Stop)
      .Method("Close", &StateMachineUnit::Close)
      .Method("UpdateState", &StateMachineUnit::UpdateState);
}

StateBase& StateMachineUnit::AddState(const engine::ClassInfo& type) {
  // Checked before Create, so a class of another kind is never constructed here.
  if (!type.IsA(engine::ClassOf<StateBase>())) engine::Fail("{} is no pz.framework.StateBase", type.name);
  const engine::Ref<StateBase> state = engine::Cast<StateBase>(type.Create());
  state->Owner = mOwner;
  // If the replaced state is the current one, mCurState keeps the older object until the next
  // switch to this class.
  statePool[&type] = state;
  return *state;
}

engine::Ref<StateBase> StateMachineUnit::GetState(const engine::ClassInfo& type) const {
  // The lookup is by exact class: asking for a base of a stored state's class finds nothing.
  const auto found = statePool.find(&type);
  return found == statePool.end() ? nullptr : found->second;
}

engine::Ref<StateBase> StateMachineUnit::Translate(const engine::ClassInfo& type, const std::string& data) {
  // A callback may close this machine through the helper, which drops the helper's references.
  // This one keeps the members valid until the return.
  const engine::Ref<StateMachineUnit> alive(this);
  if (mMachineState != MachineState::Closed) {
    const engine::Ref<StateBase> next = GetState(type);
    if (!next) {
      Log::LogError("  要切换的状态没有找到 [" + type.name + " ]");
    } else {
      const engine::Ref<StateBase> previous = mCurState;
      // A switch made by the exit itself does not exit the state again.
      if (previous && previous != exiting_) {
        // Example: switching from A to C, A's Exit asks for B. The inner call finds A in exiting_,
        // skips a second Exit and enters B. Back in the outer call mCurState is B rather than A,
        // so C is not entered.
        exiting_ = previous;
        const engine::ScopeExit exited([this] { exiting_ = nullptr; });
        previous->Exit();
      }
      // An exit that switched, stopped or closed the machine itself has the last word.
      if (mCurState == previous && mMachineState != MachineState::Closed) {
        mCurState = next;
        // The data is set before Enter so that Enter can read it.
        next->data = data;
        next->Enter();
      }
    }
  }
  // Tests the state that is current now, which a callback may have changed. A refused switch also
  // gets here, so a result does not prove that a switch took place. Unlike the lookup, this
  // accepts derived classes.
  return mCurState && type.IsInstance(*mCurState) ? mCurState : nullptr;
}

void StateMachineUnit::Close() {
  mMachineState = MachineState::Closed;
  statePool.clear();
  mCurState = nullptr;
}

void StateMachineUnit::UpdateState() {
  if (mMachineState == MachineState::Closed || !mCurState) return;
  // Update may switch or close the machine, which resets mCurState; the local reference keeps the
  // running state alive until it returns.
  const engine::Ref<StateBase> state = mCurState;
  state->Update();
}

void StateMachineHelper::Reflect(engine::Class<StateMachineHelper>& type) {
  type.StaticProperty("Inst", &StateMachineHelper::Inst)
      .Method("Init", &StateMachineHelper::Init)
      .Method("AddState",
              [](StateMachineHelper& helper, const engine::ClassInfo& of, engine::SceneObject& owner) -> StateBase& {
                return helper.AddState(of, owner);
              })
      .Method("GetCurState", &StateMachineHelper::GetCurState)
      .Method("Translate", [](StateMachineHelper& helper, const engine::ClassInfo& of,
                              const engine::Handle<engine::SceneObject>& owner,
                              const std::string& data) { return helper.Translate(of, owner, data); })
      .Method("StartStateMachine", &StateMachineHelper::StartStateMachine)
      .Method("StopStateMachine", &StateMachineHelper::StopStateMachine)
      .Method("CloseStateMachine", &StateMachineHelper::CloseStateMachine)
      .Method("Update", &StateMachineHelper::Update)
      .Method("GetUnitOnly", &StateMachineHelper::GetUnitOnly);
}

void StateMachineHelper::Init() {
  // The units are dropped without being closed: one that is still referenced elsewhere keeps its
  // states.
  machinePool.clear();
  units.Clear();
}

StateMachineUnit& StateMachineHelper::GetUnitByDic(engine::SceneObject& owner) {
  // The index operator inserts an empty reference for a new owner, which the branch below fills.
  engine::Ref<StateMachineUnit>& unit = machinePool[engine::Handle<engine::SceneObject>(owner)];
  if (!unit) {
    unit = engine::New<StateMachineUnit>(owner);
    // The map serves lookup and the list gives the update order, so a unit has to enter and leave
    // both together.
    units.Add(unit);
  }
  return *unit;
}

engine::Ref<StateMachineUnit> StateMachineHelper::GetUnitOnly(const engine::Handle<engine::SceneObject>& owner) const {
  const auto found = machinePool.find(owner);
  return found == machinePool.end() ? nullptr : found->second;
}

StateBase& StateMachineHelper::AddState(const engine::ClassInfo& type, engine::SceneObject& owner) {
  return GetUnitByDic(owner).AddState(type);
}

engine::Ref<StateBase> StateMachineHelper::GetCurState(const engine::Handle<engine::SceneObject>& owner) const {
  const engine::Ref<StateMachineUnit> unit = GetUnitOnly(owner);
  return unit ? unit->GetCurState() : nullptr;
}

engine::Ref<StateBase> StateMachineHelper::Translate(const engine::ClassInfo& type,
                                                     const engine::Handle<engine::SceneObject>& owner,
                                                     const std::string& data) {
  const engine::Ref<StateMachineUnit> unit = GetUnitOnly(owner);
  if (!unit) {
    Log::LogError("还没有加入状态 [ " + type.name + " ]，不能切换");
    return nullptr;
  }
  return unit->Translate(type, data);
}

void StateMachineHelper::StartStateMachine(const engine::Handle<engine::SceneObject>& owner) {
  if (const engine::Ref<StateMachineUnit> unit = GetUnitOnly(owner)) unit->Start();
}

void StateMachineHelper::StopStateMachine(const engine::Handle<engine::SceneObject>& owner) {
  if (const engine::Ref<StateMachineUnit> unit = GetUnitOnly(owner)) unit->Stop();
}

void StateMachineHelper::CloseStateMachine(const engine::Handle<engine::SceneObject>& owner) {
  const engine::Ref<StateMachineUnit> unit = GetUnitOnly(owner);
  if (!unit) return;
  // Closing comes first: if this runs inside a state's Exit, the waiting Translate then sees a
  // closed machine and enters nothing.
  unit->Close();
  machinePool.erase(owner);
  units.RemoveFirst([&](const engine::Ref<StateMachineUnit>& listed) { return listed == unit; });
}

void StateMachineHelper::Update() {
  // The walk tolerates units being added or closed by the states it updates. A stopped unit stays
  // listed and is passed over in UpdateState.
  units.Walk([](const engine::Ref<StateMachineUnit>& unit) { unit->UpdateState(); });
}

}  // namespace pz::framework
