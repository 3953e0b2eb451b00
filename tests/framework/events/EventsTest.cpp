/*
 * Tests behaviour tied to names and scene objects: callbacks on an event bus or on one object,
 * plain components run by ComponentHelper, and a state machine per object run by
 * StateMachineHelper. Callbacks, components and states append words to a journal or to the global
 * record, so one string shows what ran, how often and in which order. Several tests change a
 * collection while it is being walked, to settle whether an added or removed entry still gets its
 * turn. The rest follow what happens to the listeners, parts and machine of an object that is
 * destroyed or goes back to a pool.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/EventHelper.h"
#include "framework/events/GameObjectEventSender.h"
#include "framework/util/ComponentHelper.h"
#include "framework/util/GameObjectDestoryListener.h"
#include "framework/util/StateMachineHelper.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::New;
using engine::SceneObject;
using engine::Value;
using Callbacks = test::ClientTest;

// Gathers the names of the callbacks that ran, in order. The callbacks keep a pointer to their
// journal, so it must outlive the last dispatch.
struct Journal {
  EventHelper::CallBack Note(std::string name, std::function<void()> then = {}) {
    return [this, name, then](const Value&, float) {
      // The name is written before then runs, so the callback leaves its mark whatever then does
      // to the list.
      text += name;
      if (then) then();
    };
  }
  std::string text;
};

TEST_F(Callbacks, EveryListedCallbackRunsOnceWhateverTheOthersChange) {
  // Each case gives what the first callback, a, does during the first dispatch of "x" to a, b and c.
  struct Case {
    const char* name;
    // Null means that a does nothing and b removes a instead. The two strings after it are what
    // the first and the second dispatch write.
    std::function<void(EventHelper&, std::map<std::string, EventHelper::CallBack>&, Journal&)> a;
    const char* first;
    const char* second;
  };
  // A callback removed before its turn is skipped, and one added during the walk still runs in it.
  // When a adds d, the first dispatch writes abcd; the second writes abcd again, because d stays
  // listed and a does not add another.
  const Case cases[] = {
      {"removes itself", [](auto& events, auto& made, auto&) { events.RemoveEventListener("x", made["a"]); }, "abc",
       "bc"},
      {"b removes a", nullptr, "abc", "bc"},
      {"removes a later one", [](auto& events, auto& made, auto&) { events.RemoveEventListener("x", made["c"]); }, "ab",
       "ab"},
      {"adds one", [](auto& events, auto&, auto& journal) { events.AddEventListener("x", journal.Note("d")); }, "abcd",
       "abcd"},
      {"empties and remakes the list",
       [](auto& events, auto& made, auto& journal) {
         // The list is empty for a moment and then holds only e. The running dispatch still
         // reaches e but neither b nor c, which gives "ae".
         for (const char* name : {"a", "b", "c"}) events.RemoveEventListener("x", made[name]);
         events.AddEventListener("x", journal.Note("e"));
       },
       "ae", "e"},
      {"clears the table", [](auto& events, auto&, auto&) { events.ClearEvent(); }, "a", ""},
  };
  for (const Case& test : cases) {
    const auto events = New<EventHelper>();
    Journal journal;
    std::map<std::string, EventHelper::CallBack> made;
    bool once = false;
    // The lambdas look into made only when they run, so a can refer to c before c has been stored.
    made["a"] = journal.Note("a", [&] {
      // The flag is set before the change is made, which limits the change to the first dispatch.
      // The second then shows the lasting effect.
      if (test.a && !std::exchange(once, true)) test.a(*events, made, journal);
    });
    made["b"] = journal.Note("b", [&] {
      if (!test.a && !std::exchange(once, true)) events->RemoveEventListener("x", made["a"]);
    });
    made["c"] = journal.Note("c");
    for (const char* name : {"a", "b", "c"}) events->AddEventListener("x", made[name]);
    events->Dispatch("x");
    EXPECT_EQ(journal.text, test.first) << test.name;
    journal.text.clear();
    events->Dispatch("x");
    EXPECT_EQ(journal.text, test.second) << test.name;
  }
}

TEST_F(Callbacks, AreCountedPerAdditionAndTheirNameGoesWithTheLast) {
  const auto events = New<EventHelper>();
  Journal journal;
  // Both callbacks come from the same lambda in Note, yet removing one must not remove the other:
  // what counts is the callback itself, not its code.
  const EventHelper::CallBack twice = journal.Note("t");
  const EventHelper::CallBack never = journal.Note("n");
  // Removing what was never added is allowed and does nothing, whether the event name, the
  // callback or both are unknown.
  events->RemoveEventListener("x", twice);
  events->AddEventListener("x", twice);
  events->AddEventListener("x", twice);
  events->RemoveEventListener("x", never);
  events->RemoveEventListener("y", twice);
  // Two additions less one removal leave one, so the dispatch writes a single "t". The next
  // removal takes the last one, and the event name goes with it.
  events->RemoveEventListener("x", twice);
  events->Dispatch("x");
  EXPECT_EQ(journal.text, "t");
  events->RemoveEventListener("x", twice);
  EXPECT_FALSE(events->HasEvent("x"));
  events->Dispatch("x");
  EXPECT_EQ(journal.text, "t");

  // The error leaves through Dispatch to the caller, and late, which was added after it, does not
  // run.
  events->AddEventListener("y", [](const Value&, float) { engine::Fail("broken"); });
  events->AddEventListener("y", journal.Note("late"));
  EXPECT_EQ(test::ErrorOf([&] { events->Dispatch("y"); }), "broken");
  EXPECT_EQ(journal.text, "t") << "a failure stops the dispatch";
}

TEST_F(Callbacks, ScriptsUseTheGlobalBusAndTheEventNames) {
  // The constant from GameEvent and the plain string name the same event. A dispatch without
  // arguments delivers nil and 0.0, and after the removal the third dispatch adds nothing, so
  // exactly two entries are seen. Removal has to recognise the same Lua function that was added.
  Lua(R"(
    local center, seen = Host.pz.framework.EventCenter, {}
    local function listen(object, number) seen[#seen + 1] = tostring(object) .. ":" .. number end
    center.AddEventListener(Host.GameEvent.PlayerInjure, listen)
    center.Dispatch("playerInjure", engine.SceneObject("Hero"), 2.5)
    center.Dispatch("playerInjure")
    center.RemoveEventListener("playerInjure", listen)
    center.Dispatch("playerInjure", nil, 1)
    assert(not center.mSender:HasEvent("playerInjure"))
    assert(#seen == 2 and seen[1] == "Hero:2.5" and seen[2] == "nil:0.0", table.concat(seen, " ")))");
}

TEST_F(Callbacks, ScriptsListenToOneObject) {
  // The second hit of 5 comes after the return to the pool and finds no listener, so the count
  // stays at 2 instead of reaching 7.
  Lua(R"(
    local bind, knight, count = Host.pz.framework.EventBindGameObject, engine.SceneObject("Knight"), 0
    local function onHit(_, damage) count = count + damage end
    bind.AddEventListener(knight, "hit", onHit)
    bind.Dispatch(knight, "hit", nil, 2)
    local sender = knight:GetComponent(Host.pz.framework.GameObjectEventSender)
    sender:OnReturnToPool()
    bind.Dispatch(knight, "hit", nil, 5)
    assert(count == 2 and not sender.mSender:HasEvent("hit"), count))");
}

TEST_F(Callbacks, PerObjectListenersGoWhenTheObjectReturnsToAPoolOrEnds) {
  SceneObject& knight = SceneObject::Create("Knight");
  // Dispatching to an object without a sender gives it one, but does not create an entry for the
  // event name.
  EventBindGameObject::Dispatch(knight, "hit");
  const engine::Handle<GameObjectEventSender> sender = knight.GetComponent<GameObjectEventSender>();
  ASSERT_TRUE(sender);
  EXPECT_FALSE(sender->mSender->HasEvent("hit"));

  Journal journal;
  const EventHelper::CallBack onHit = journal.Note("hit ");
  EventBindGameObject::AddEventListener(knight, "hit", onHit);
  EventBindGameObject::Dispatch(knight, "hit");
  int removals = 0;
  // Runs once, at the return to the pool, which also drops the handler. The destruction further
  // down therefore does not raise the count again.
  sender->OnRemoveEventHandler.Add([&] { ++removals; });
  sender->OnEnableHandler.Add([&] { journal.text += "on "; });
  sender->OnDisableHandler.Add([&] { journal.text += "off "; });
  knight.SetActive(false);
  knight.SetActive(true);
  sender->OnReturnToPool();
  EventBindGameObject::Dispatch(knight, "hit");
  EXPECT_EQ(journal.text, "hit off on ");
  EXPECT_FALSE(sender->mSender->HasEvent("hit"));

  EventBindGameObject::AddEventListener(knight, "hit", onHit);
  // Keeps the event table alive beyond its object, so that it can be examined after the sender is
  // gone.
  const engine::Ref<EventHelper> events = sender->mSender;
  engine::DestroyImmediate(&knight);
  EXPECT_EQ(removals, 1) << "returning to the pool dropped the earlier removals";
  EXPECT_FALSE(events->HasEvent("hit"));
}

// Plain behaviours and states that write what happens to them.
std::string record;

// A part that records its calls with the name of its class. Subclasses add nothing but a type of
// their own, which is what lookups go by.
struct Gear : IComponentBase {
  engine::Handle<SceneObject> Owner() const override { return owner; }
  void SetOwner(engine::Handle<SceneObject> value) override { owner = value; }
  void Start() override { record += Tag() + "start "; }
  void Update() override {
    record += Tag() + "update ";
    // Taken out of the member before it is called, so it runs once and the part can be changed or
    // removed meanwhile.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  // Tells the two ways of ending apart: a part removed on its own still knows its owner, while one
  // ended with its whole group has already lost it.
  void End() override { record += Tag() + (owner ? "end-owned " : "end "); }
  // Uses the class of the actual object, so a BigWheel writes its own name through code it
  // inherits from Gear.
  std::string Tag() const { return std::string(engine::ClassOf(*this)->ShortName()) + "."; }

  engine::Handle<SceneObject> owner;
  std::function<void()> onUpdate;
};
struct Wheel : Gear {};
struct BigWheel : Wheel {};
struct Horn : Gear {};

// A state that records its calls. The text in brackets after enter is the data passed to
// Translate, which is already set when Enter runs.
struct Mood : StateBase {
  void Enter() override { record += Tag() + "enter(" + data + ") "; }
  void Update() override {
    record += Tag() + "update ";
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void Exit() override {
    record += Tag() + "exit ";
    if (onExit) std::exchange(onExit, nullptr)();
  }
  std::string Tag() const { return std::string(engine::ClassOf(*this)->ShortName()) + "."; }
  std::function<void()> onExit;
  std::function<void()> onUpdate;
};
struct Calm : Mood {};
struct Angry : Mood {};

class ObjectState : public test::ClientTest {
 protected:
  ObjectState() {
    // Classes stay registered from one test to the next, so this must happen only once. Gear and
    // Mood are not registered; only their subclasses can be looked up by name.
    RegisterOnce([] {
      engine::Register<Wheel, IComponentBase>("garage.Wheel");
      engine::Register<BigWheel, Wheel>("garage.BigWheel");
      engine::Register<Horn, IComponentBase>("garage.Horn");
      engine::Register<Calm, StateBase>("moods.Calm");
      engine::Register<Angry, StateBase>("moods.Angry");
    });
    // The record is a global and would otherwise still hold the words of the previous test.
    record.clear();
  }
  ComponentHelper& parts = ComponentHelper::Inst();
  StateMachineHelper& machines = StateMachineHelper::Inst();
};

TEST_F(ObjectState, GroupsMatchExactTypesAndEndWithOrWithoutTheirOwner) {
  SceneObject& car = SceneObject::Create("Car");
  EXPECT_FALSE(parts.GetComponent<Wheel>(car));
  Wheel& first = parts.AddComponent<Wheel>(car);
  parts.AddComponent<Wheel>(car);
  parts.AddComponent<BigWheel>(car);
  EXPECT_EQ(first.owner.Get(), &car);
  EXPECT_EQ(parts.GetComponent<Wheel>(car).Get(), &first);
  EXPECT_FALSE(parts.GetComponent<Horn>(car));
  EXPECT_FALSE(engine::Cast<BigWheel>(parts.GetComponent<Wheel>(car)));

  // Ends just one of the two Wheels, with its owner still set. ClearGroup then ends the other
  // Wheel and the BigWheel without an owner, and removing the absent Horn does nothing.
  parts.RemoveComponent<Wheel>(car);
  parts.RemoveComponent<Horn>(car);
  parts.ClearGroup(car);
  EXPECT_EQ(record, "Wheel.start Wheel.start BigWheel.start Wheel.end-owned Wheel.end BigWheel.end ");
  EXPECT_FALSE(parts.FindGroup(car));
  // Clearing an object that has no group must not create one.
  parts.ClearGroup(SceneObject::Create("Bike"));
  EXPECT_EQ(parts.GroupCount(), 0);
  EXPECT_THAT(test::ErrorOf([&] { parts.AddComponent(engine::ClassOf<Calm>(), car); }),
              testing::HasSubstr("no pz.framework.IComponentBase"));
}

TEST_F(ObjectState, AnUpdateWalkSeesAdditionsAndSkipsRemovals) {
  SceneObject& car = SceneObject::Create("Car");
  SceneObject& van = SceneObject::Create("Van");
  Wheel& wheel = parts.AddComponent<Wheel>(car);
  parts.AddComponent<Horn>(car);
  parts.AddComponent<Wheel>(van);
  // While the first Wheel updates, the Horn and the van's Wheel end before their turn and get no
  // update. The BigWheel is started at once and is still reached by the same walk.
  wheel.onUpdate = [&] {
    parts.RemoveComponent<Horn>(car);
    parts.ClearGroup(van);
    parts.AddComponent<BigWheel>(car);
  };
  record.clear();
  parts.Update();
  EXPECT_EQ(record, "Wheel.update Horn.end-owned Wheel.end BigWheel.start BigWheel.update ");
}

TEST_F(ObjectState, AnUpdateWalkOfMachinesSeesNewOnesAndSkipsThoseThatGo) {
  SceneObject& hero = SceneObject::Create("Hero");
  SceneObject& foe = SceneObject::Create("Foe");
  SceneObject& ally = SceneObject::Create("Ally");
  Calm& calm = machines.AddState<Calm>(hero);
  machines.Translate<Calm>(hero, "h");
  machines.AddState<Angry>(foe);
  machines.Translate<Angry>(foe, "f");
  // The foe's machine comes next in the walk but is closed first, so Angry neither updates nor
  // exits. The ally's machine is new and still gets its turn, which is the second Calm.update.
  calm.onUpdate = [&] {
    machines.CloseStateMachine(foe);
    machines.AddState<Calm>(ally);
    machines.Translate<Calm>(ally, "a");
  };
  record.clear();
  machines.Update();
  EXPECT_EQ(record, "Calm.update Calm.enter(a) Calm.update ") << "the foe's machine closed before its turn";
}

TEST_F(ObjectState, DestroyingABoundObjectEndsItsPartsAndItsMachine) {
  SceneObject& car = SceneObject::Create("Car");
  SceneObject& van = SceneObject::Create("Van");
  // Scripts may name a part by its class or by a string. Angry was never added to this machine, so
  // switching to it returns nil and logs one error, which is taken below.
  Lua(R"(
    local car = engine.SceneObject.Find("Car")
    local bind, machines = Host.pz.framework.ComponentBindGameObject, Host.pz.framework.StateMachineBindGameObject
    bind.AddGameComponent(Host.garage.Wheel, car)
    bind.AddGameComponent("garage.Horn", car)
    assert(bind.GetGameComponent(Host.garage.Wheel, car).Owner == car)
    machines.AddState(Host.moods.Calm, car)
    assert(machines.Translate(Host.moods.Calm, car, "sunny").data == "sunny")
    assert(machines.Translate(Host.moods.Angry, car, "x") == nil))");
  EXPECT_EQ(TakeError("要切换的状态没有找到 [moods.Angry ]"), 1);
  parts.AddComponent<Wheel>(van);
  // Added after the binding functions have set up theirs, this handler runs last and reads the
  // counts when both helpers have let go of the car. The 1 that is left is the van's group.
  car.GetComponent<GameObjectDestoryListener>()->OnDestoryHandler.Add(
      [&] { record += std::to_string(parts.GroupCount() + machines.UnitCount()) + " left"; });
  engine::Destroy(&car);
  // Destroy takes effect during this step; until then the parts and the machine are still there.
  Step();
  EXPECT_EQ(record, "Wheel.start Horn.start Calm.enter(sunny) Wheel.start Wheel.end Horn.end 1 left");
  EXPECT_EQ(parts.GroupCount(), 1);
  EXPECT_EQ(machines.UnitCount(), 0);
}

TEST_F(ObjectState, MachinesSwitchOnlyWhileRunningAndCloseWithoutExits) {
  SceneObject& hero = SceneObject::Create("Hero");
  EXPECT_FALSE(machines.Translate<Calm>(hero, "a"));
  EXPECT_EQ(TakeError("还没有加入状态 [ moods.Calm ]，不能切换"), 1);

  Calm& calm = machines.AddState<Calm>(hero);
  machines.AddState<Angry>(hero);
  EXPECT_EQ(machines.Translate<Calm>(hero, "1").Get(), &calm);
  EXPECT_TRUE(machines.Translate<Angry>(hero, "2"));
  machines.Translate<Calm>(hero, "3");
  machines.Update();
  // A stopped machine refuses switches and skips updates but keeps its current state. Of the three
  // calls to Update, the middle one leaves no word, so Calm.update appears twice.
  machines.StopStateMachine(hero);
  EXPECT_FALSE(machines.Translate<Angry>(hero, "4")) << "a Calm stays current";
  machines.Update();
  machines.StartStateMachine(hero);
  machines.Update();
  EXPECT_EQ(record, "Calm.enter(1) Calm.exit Angry.enter(2) Angry.exit Calm.enter(3) Calm.update Calm.update ");

  record.clear();
  // Adding a state of the same type replaces the entry for later switches, while the old object
  // stays current until the next one.
  Calm& replacement = machines.AddState<Calm>(hero);
  EXPECT_EQ(machines.GetCurState(hero).Get(), &calm) << "the replaced state stays current";
  // The switch to 5 first exits the old Calm, whose handler starts another switch. The inner one
  // wins: Angry is entered once, Calm does not exit a second time, and the replacement is never
  // entered.
  calm.onExit = [&] { machines.Translate<Angry>(hero, "from exit"); };
  machines.Translate<Calm>(hero, "5");
  EXPECT_EQ(machines.GetCurState(hero)->data, "from exit");
  EXPECT_NE(machines.GetCurState(hero).Get(), &replacement);

  // Closing calls no Exit, so the record checked below stops at Angry.enter.
  machines.CloseStateMachine(hero);
  EXPECT_FALSE(machines.GetCurState(hero));
  EXPECT_EQ(record, "Calm.exit Angry.enter(from exit) ");
  // After closing, adding a state builds a new machine that runs straight away, without
  // StartStateMachine.
  machines.AddState<Calm>(hero);
  EXPECT_EQ(machines.GetUnitOnly(hero)->mMachineState, MachineState::Running);
}

TEST_F(ObjectState, AReturnToAPoolEndsPartsAndMachine) {
  SceneObject& car = SceneObject::Create("Car");
  parts.AddComponent<Horn>(car);
  machines.AddState<Calm>(car);
  // The return to the pool ends the Horn without its owner and closes the machine. Calm was never
  // entered and closing writes nothing, so only the Horn shows in the record.
  car.AddComponent<GameObjectEventSender>().OnReturnToPool();
  EXPECT_EQ(record, "Horn.start Horn.end ");
  EXPECT_EQ(parts.GroupCount() + machines.UnitCount(), 0);
}

}  // namespace
}  // namespace pz::framework
