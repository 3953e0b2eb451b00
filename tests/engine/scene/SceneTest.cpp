/*
 * Runs scene objects, components, transforms and routines through stepped frames and checks what
 * happened and in which order. Spies and routines write into one shared Journal, and taking its
 * text also empties it, so each check sees just what was noted since the last take. Errors raised
 * inside callbacks do not reach the test directly but are counted by TakeError. The transform
 * tests need no frames: they change a hierarchy and read poses back at once.
 */
#include <gmock/gmock.h>

#include <functional>
#include <numeric>
#include <utility>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Convert.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

// Entries are joined with a space after each, which is why the expected texts end in one.
struct Journal {
  static void Note(const std::string& entry) { Singleton<Journal>().text += entry + " "; }
  static std::string Take() { return std::exchange(Singleton<Journal>().text, {}); }
  std::string text;
};

// A record that a Spy holds in a list. It shows whether copying a tree also redirects a handle
// that sits one level down.
struct Loot : Record {
  static void Reflect(Class<Loot>& type) { type.Field("holder", &Loot::holder); }
  Handle<SceneObject> holder;
};

/// Notes each callback as "name.event", and runs the action that waits for that event.
class Spy : public Component {
 public:
  // Makes these members reachable by name, for AssignFields and for calls such as "Ring" and
  // "Say". The actions in `on` and the value of powerAtWake are left out, so they cannot be set
  // that way.
  static void Reflect(Class<Spy>& type) {
    type.Field("power", &Spy::power)
        .Field("inner", &Spy::inner)
        .Field("outer", &Spy::outer)
        .Field("loot", &Spy::loot)
        .Field("rang", &Spy::rang);
    type.Method("Ring", [](Spy& self) { self.Note("ring"); }).Method("Say", &Spy::Note);
  }

  void Note(const std::string& event) {
    Journal::Note(Name() + "." + event);
    // The action is held in a local because it may destroy this spy together with the map it came
    // from. Nothing may touch the spy after the call.
    if (const Action<> action = on.Get(event)) action();
  }

  SlotMap<std::string, Action<>> on;
  int power = 0;
  // The power seen during Awake, which tells whether the fields were filled before the component
  // woke.
  int powerAtWake = 0;
  Handle<Transform> inner;
  Handle<SceneObject> outer;
  std::vector<Ref<Loot>> loot;
  Event<> rang;

 private:
  void Awake() override { powerAtWake = power, Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

/// An interface that components take on beside Component, before it or after it.
struct Tagged {
  virtual ~Tagged() = default;
  virtual int Tag() const = 0;
};

// Every N makes a class of its own, so one template supplies hundreds of kinds. The Component base
// comes first here, so a cast to Tagged has to move the pointer in the usual object layouts.
template <int N>
class Tagger : public Component, public Tagged {
  int Tag() const override { return N; }
};

// With the bases the other way round it is the Component part that lies further in. Treating the
// two pointers as the same address would break here or in Tagger.
class TaggedFirst : public Tagged, public Component {
  int Tag() const override { return -1; }
};

// Lacks the interface, so that a look-up for Tagged also has to answer no.
class Untagged : public Component {};

class Scene : public test::ClientTest {
 protected:
  Scene() {
    // The fixture is built anew for every test, while the classes must be registered a single
    // time.
    RegisterOnce([] {
      Register<Loot, Record>("Loot");
      Register<Spy, Component>("Spy");
    });
  }

  // Under an active parent, or none, the spy has already noted awake and enable when this returns.
  static Spy& NewSpy(const char* name, Handle<Transform> parent = nullptr) {
    return SceneObject::Create(name, parent).AddComponent<Spy>();
  }
};

MATCHER_P(IsNear, expected, "") { return Distance(arg, expected) < 1e-4f; }

TEST_F(Scene, AComponentLivesThroughItsCallbacksInOrder) {
  const Handle<Spy> spy = NewSpy("a");
  // Waking and enabling happen inside AddComponent, before any frame. Start waits for the first
  // step and then precedes that frame's other callbacks.
  EXPECT_EQ(Journal::Take(), "a.awake a.enable ");
  Step();
  EXPECT_EQ(Journal::Take(), "a.start a.fixed a.update a.late ");
  spy->SetEnabled(false);
  Step();
  // The step while disabled adds no notes, and enabling again does not repeat start.
  spy->SetEnabled(true);
  Destroy(spy->GetSceneObject());
  // Destroy only marks the object. It lives through the next frame's updates and goes at the end
  // of it, after which the handle reads as empty.
  EXPECT_TRUE(spy);
  Step();
  EXPECT_EQ(Journal::Take(), "a.disable a.enable a.fixed a.update a.late a.disable a.destroy ");
  EXPECT_FALSE(spy);
}

TEST_F(Scene, NothingWakesUnderAnInactiveParent) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.SetActive(false);
  Spy& child = NewSpy("child", parent.GetTransform());
  // A component that never woke gets no disable or destroy callback either, so the journal stays
  // empty.
  DestroyImmediate(NewSpy("never", parent.GetTransform()));
  Step();
  EXPECT_EQ(Journal::Take(), "");
  EXPECT_FALSE(SceneObject::Find("child") || parent.GetComponentInChildren<Spy>());
  EXPECT_EQ(parent.GetComponentInChildren<Spy>(true).Get(), &child);
  // Leaving the inactive parent makes the child active, and it wakes within this call rather than
  // at the next step.
  child.GetTransform().SetParent(nullptr);
  EXPECT_EQ(Journal::Take(), "child.awake child.enable ");
}

TEST_F(Scene, LookUpsByTypeFindEveryComponentOfThatKindAgainAndAgain) {
  SceneObject& object = SceneObject::Create("tagged");
  object.AddComponent<Untagged>();
  // More classes than a look-up keeps answers for, so that they crowd each other out.
  [&]<int... N>(std::integer_sequence<int, N...>) { (object.AddComponent<Tagger<N + 1>>(), ...); }
  (std::make_integer_sequence<int, 40>());
  TaggedFirst& first = object.AddComponent<TaggedFirst>();
  // Tags are expected in the order the components were added: 1 to 40, then -1 for the one added
  // last.
  std::vector<int> expected(40);
  std::iota(expected.begin(), expected.end(), 1);
  expected.push_back(-1);
  // The first round works the answers out and later rounds may meet kept ones. All must agree,
  // including the noes.
  for (int round = 0; round < 3; ++round) {
    std::vector<int> tags;
    object.ForEach<Tagged>([&](Tagged& tagged) { tags.push_back(tagged.Tag()); });
    EXPECT_EQ(tags, expected) << "round " << round;
    EXPECT_EQ(ComponentCast<Tagged>(&first), static_cast<Tagged*>(&first));
    EXPECT_EQ(ComponentCast<Tagged>(object.GetComponent<Untagged>().Get()), nullptr);
    EXPECT_EQ(ComponentCast<Tagged>(nullptr), nullptr);
    EXPECT_EQ(object.GetComponent<TaggedFirst>().Get(), &first);
    EXPECT_EQ(object.GetComponents<Component>().size(), 43u) << "the transform, and the 42 added";
  }
}

TEST_F(Scene, LookUpsStayRightWhenFarMoreClassesAreAskedForThanAnswersAreKept) {
  SceneObject& object = SceneObject::Create("crowded");
  // Each pass asks about 600 classes in turn, so the second pass meets answers that others have
  // pushed out since the first.
  constexpr int kClasses = 600;
  [&]<int... N>(std::integer_sequence<int, N...>) { (object.AddComponent<Tagger<N + 1>>(), ...); }
  (std::make_integer_sequence<int, kClasses>());
  std::vector<int> expected(kClasses);
  std::iota(expected.begin(), expected.end(), 1);
  for (int round = 0; round < 2; ++round) {
    std::vector<int> tags;
    object.ForEach<Tagged>([&](Tagged& tagged) { tags.push_back(tagged.Tag()); });
    EXPECT_EQ(tags, expected) << "round " << round;
    // The object has no such component, and a mixed-up kept answer would show up here as a false
    // find.
    EXPECT_FALSE(object.GetComponent<Untagged>());
  }
}

TEST_F(Scene, AVisitOfAnInterfaceMayTakeTheComponentThatHasIt) {
  SceneObject& object = SceneObject::Create("tagged");
  Tagger<7>& tagger = object.AddComponent<Tagger<7>>();
  object.AddComponent<Untagged>();
  TaggedFirst& first = object.AddComponent<TaggedFirst>();
  std::vector<std::pair<int, const Component*>> seen;
  object.ForEach<Tagged>([&](Tagged& tagged, Component& component) { seen.emplace_back(tagged.Tag(), &component); });
  // The pointers are to the Component part of each object. For TaggedFirst that differs from the
  // address of its Tagged part, so the visit has to hand over the right one. The Untagged
  // component is skipped.
  const std::vector<std::pair<int, const Component*>> expected{{7, &tagger}, {-1, &first}};
  EXPECT_EQ(seen, expected);
}

TEST_F(Scene, AnyCallbackMayFailOrDestroyItsOwnTree) {
  // Each round makes one callback of the child take down the whole tree, parent included, and then
  // fail on top of that. The engine is still inside that callback when its component goes.
  for (const char* event : {"start", "fixed", "update", "late", "disable", "destroy"}) {
    SCOPED_TRACE(event);
    // Held as a handle so that the check after the step can tell that the parent is gone.
    const Handle<Spy> parent = NewSpy("parent");
    Spy& child = NewSpy("child", parent->GetTransform());
    const Handle<Spy> bystander = NewSpy("bystander");
    child.on[event] = [parent] {
      if (parent) DestroyImmediate(parent->GetSceneObject());
      Fail("broken");
    };
    // Queued up front so that the disable and destroy callbacks occur in the same step. When an
    // earlier callback has already removed the child, the queued request has to cope with that.
    Destroy(child.GetSceneObject());
    Step();
    const std::string journal = Journal::Take();
    EXPECT_FALSE(parent);
    EXPECT_EQ(TakeError("broken"), 1);
    // The bystander still reaches the last update of the frame, so one failure does not cut the
    // others short.
    EXPECT_THAT(journal, testing::HasSubstr("bystander.late"));
    // The first and last match coincide when the note appears once or not at all, so this rules
    // out a second destroy.
    EXPECT_EQ(journal.find("child.destroy"), journal.rfind("child.destroy"));
    // Cleared away, and its notes dropped, so that the next round starts with an empty scene and
    // journal.
    DestroyImmediate(bystander->GetSceneObject());
    Journal::Take();
  }
}

TEST_F(Scene, ReparentingKeepsTheWorldOrTheLocalPose) {
  Transform& parent = SceneObject::Create("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& kept = SceneObject::Create("kept").GetTransform();
  Transform& moved = SceneObject::Create("moved").GetTransform();
  kept.SetPosition({0, 0, 1});
  moved.SetPosition({0, 0, 1});
  // By default the world pose is kept, so the local scale becomes 1 / 2 to undo the parent's.
  kept.SetParent(parent);
  // With false the local pose is kept instead: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0),
  // and moves by 10 to x = 12.
  moved.SetParent(parent, false);
  EXPECT_THAT(kept.Position(), IsNear(Vector3{0, 0, 1}));
  EXPECT_THAT(kept.LocalScale(), IsNear(Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_THAT(kept.Forward(), IsNear(Vector3::Forward()));
  EXPECT_THAT(moved.Position(), IsNear(Vector3{12, 0, 0}));
  parent.SetLocalScale({-1, 1, 3});
  // The local z of 1 now grows by 3 and points along x, which gives 10 + 3 = 13.
  EXPECT_THAT(moved.Position(), IsNear(Vector3{13, 0, 0}));
  EXPECT_THAT(moved.LossyScale(), IsNear(Vector3{-1, 1, 3}));

  moved.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0).Name(), "moved");
  EXPECT_EQ(SceneObject::Find("parent/kept").Get(), &kept.GetSceneObject());
  // A value that is not finite is reported as an error, not thrown to the caller.
  moved.SetPosition({NAN, 0, 0});
  EXPECT_EQ(TakeError("not finite"), 1);
  // The parent would end up below its own child, closing a loop.
  EXPECT_THROW(parent.SetParent(moved), Error);
  // Each object hangs below the one before and the loop has no end of its own, so only the limit
  // on depth stops it.
  EXPECT_THROW(for (Transform* last = &moved;;) last = &SceneObject::Create("deep", last).GetTransform(), Error);
}

// World values are kept once read, so each read here must see every change made above since.
TEST_F(Scene, AWorldPoseOnceReadFollowsEveryChangeAboveIt) {
  Transform& top = SceneObject::Create("top").GetTransform();
  Transform& middle = SceneObject::Create("middle", top).GetTransform();
  Transform& leaf = SceneObject::Create("leaf", middle).GetTransform();
  leaf.SetLocalPosition({0, 0, 1});
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector3 forward, position;
  };
  // The cases build on each other. After the top and the middle have turned 90 degrees each, the
  // leaf faces (0, 0, -1). Once it hangs from the top directly, only the top's turn counts and the
  // middle's height of 5 is gone.
  const Case cases[] = {
      {"nothing", [] {}, {0, 0, 1}, {0, 0, 1}},
      {"the top turns",
       [&] {
         top.SetEulerAngles({0, 90, 0});
       },
       {1, 0, 0},
       {1, 0, 0}},
      {"the middle turns",
       [&] {
         middle.SetLocalEulerAngles({0, 90, 0});
       },
       {0, 0, -1},
       {0, 0, -1}},
      {"the middle moves",
       [&] {
         middle.SetLocalPosition({0, 5, 0});
       },
       {0, 0, -1},
       {0, 5, -1}},
      {"the leaf changes parent", [&] { leaf.SetParent(top, false); }, {1, 0, 0}, {1, 0, 0}},
      {"the top turns back", [&] { top.SetRotation(Quaternion::Identity()); }, {0, 0, 1}, {0, 0, 1}},
      {"the top turns by a step",
       [&] {
         top.Rotate({0, -90, 0});
       },
       {-1, 0, 0},
       {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    c.apply();
    // These reads also fill the kept values, which the next case's change must then make stale.
    EXPECT_THAT(leaf.Forward(), IsNear(c.forward)) << c.change;
    EXPECT_THAT(leaf.Position(), IsNear(c.position)) << c.change;
    EXPECT_THAT(leaf.TransformDirection({0, 0, 1}), IsNear(leaf.LocalToWorld().MultiplyVector({0, 0, 1}))) << c.change;
  }
}

// The map from the world into a parent's space is kept, so each setting here must see every change made above since.
TEST_F(Scene, AWorldPositionSetBelowParentsFollowsEveryChangeAboveThem) {
  Transform& top = SceneObject::Create("top").GetTransform();
  Transform& middle = SceneObject::Create("middle", top).GetTransform();
  Transform& leaf = SceneObject::Create("leaf", middle).GetTransform();
  top.SetLocalPosition({100, 0, 0});
  middle.SetLocalEulerAngles({0, 90, 0});
  const Vector3 target{100.5f, 2, 3};
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // These changes add up too, ending with a turned, unevenly scaled and mirrored middle that has
  // no parent.
  const Case cases[] = {
      {"nothing", [] {}},
      {"the top turns",
       [&] {
         top.SetEulerAngles({30, 0, 10});
       }},
      {"the middle moves",
       [&] {
         middle.SetLocalPosition({0, -4, 2});
       }},
      {"the middle grows unevenly",
       [&] {
         middle.SetLocalScale({2, 0.5f, -1});
       }},
      {"the middle changes parent", [&] { middle.SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    c.apply();
    // Setting has to turn the world target into the leaf's local space with the map as it is now.
    // A stale one would put the leaf elsewhere, and the read below would differ.
    leaf.SetPosition(target);
    EXPECT_THAT(leaf.Position(), IsNear(target)) << c.change;
    EXPECT_THAT(middle.TransformPoint(middle.InverseTransformPoint(target)), IsNear(target)) << c.change;
  }
  // A parent that squashes an axis flat sends that axis of every point to zero, and still places the others.
  middle.SetLocalScale({1, 0, 1});
  // The middle is a root by now and turns about y alone, so the flat axis is the world's y.
  // Dividing by its zero scale must not happen: the local y becomes 0 and the leaf stands at the
  // middle's height, -4.
  leaf.SetPosition(target);
  EXPECT_EQ(leaf.LocalPosition().y, 0);
  EXPECT_THAT(Vector3(leaf.Position().x, 0, leaf.Position().z), IsNear(Vector3{target.x, 0, target.z}));
  middle.SetLocalScale({1, 1, 1});
  leaf.SetPosition(target);
  EXPECT_THAT(leaf.Position(), IsNear(target)) << "the map is a matrix again";
}

TEST_F(Scene, ChildrenKeepTheirOrderWhileManyComeAndGo) {
  Transform& parent = SceneObject::Create("parent").GetTransform();
  Transform& elsewhere = SceneObject::Create("elsewhere").GetTransform();
  std::vector<Transform*> kids;
  for (int i = 0; i < 10; ++i) kids.push_back(&SceneObject::Create(std::to_string(i), parent).GetTransform());
  // Joins the children's names by index and adds a "?" behind any whose own SiblingIndex
  // disagrees, so both directions are checked at once.
  const auto names = [&] {
    std::string byIndex;
    for (int i = 0; i < parent.ChildCount(); ++i) {
      byIndex += parent.GetChild(i).Name();
      if (parent.GetChild(i).SiblingIndex() != i) byIndex += "?";
    }
    return byIndex;
  };
  parent.SetPosition({0, 5, 0});
  EXPECT_THAT(kids[7]->Position(), IsNear(Vector3{0, 5, 0}));

  // Leaves 1, 3, 5, 6, 7 and 8 in their old order. When 0 returns it goes to the end, not to its
  // former place.
  for (int gone : {0, 4, 9, 2}) kids[static_cast<size_t>(gone)]->SetParent(elsewhere);
  parent.SetPosition({1, 5, 0});
  EXPECT_THAT(kids[7]->Position(), IsNear(Vector3{1, 5, 0})) << "a move still reaches children beside empty slots";
  kids[0]->SetParent(parent);
  EXPECT_EQ(names(),
            "135678"
            "0");
  EXPECT_EQ(parent.Find("8").Get(), kids[8]);

  // The order goes from 1356780 to 6135780, then to 65780 without 1 and 3, and 4 comes in last at
  // index 5.
  kids[6]->SetAsFirstSibling();
  kids[1]->SetParent(elsewhere);
  kids[3]->SetParent(elsewhere);
  kids[4]->SetParent(parent);
  EXPECT_EQ(kids[4]->SiblingIndex(), 5);
  EXPECT_EQ(names(),
            "65780"
            "4");
  // Moves 4 from the end to index 2, which shifts 7, 8 and 0 back by one.
  kids[4]->SetSiblingIndex(2);
  EXPECT_EQ(names(), "654780");

  // Most leave without anyone reading in between, and the rest still stand in order.
  for (int gone : {6, 5, 7, 8}) kids[static_cast<size_t>(gone)]->SetParent(elsewhere);
  EXPECT_EQ(names(), "40");
  std::string moved;
  // The other parent's children stand in the order they arrived: 9 and 2 from the first batch,
  // since 0 and 4 went back, then 1 and 3, then the last four.
  for (Transform* child : elsewhere.ChildrenInPlace()) moved += child->Name();
  EXPECT_EQ(moved, "92136578");
}

TEST_F(Scene, ACopyRefersToItsOwnPartsAndWakesWithItsFieldsSet) {
  SceneObject& outside = SceneObject::Create("outside");
  // A template and what hangs below it do not wake, and Find does not see it. Both spies added
  // here therefore leave no notes.
  SceneObject& original = SceneObject::CreateTemplate("hero");
  Spy& hand = NewSpy("hand", original.GetTransform());
  Spy& spy = original.AddComponent<Spy>();
  AssignFields(
      spy,
      Value::Map({{"power", 7},
                  {"inner", Handle(&hand.GetTransform())},
                  {"outer", Handle(&outside)},
                  {"loot", Value::List({Value::Map({{"holder", Handle(&original)}})})},
                  {"rang",
                   Value::List({Value::Map({{"target", Handle(&hand)}, {"method", "Say"}, {"argument", "hello"}})})}}));
  // An action added from code has no target and method name to store, so the copy must not receive
  // it.
  spy.rang.Add([] { Journal::Note("not stored"); });
  EXPECT_FALSE(SceneObject::Find("hero"));

  SceneObject& copy = Instantiate(original, outside.GetTransform());
  // The root wakes before its child, and only the root's name gains "(Clone)".
  EXPECT_EQ(Journal::Take(), "hero(Clone).awake hero(Clone).enable hand.awake hand.enable ");
  const Spy& copied = *copy.GetComponent<Spy>();
  // The fields were in place before Awake ran, not filled in afterwards.
  EXPECT_EQ(copied.powerAtWake, 7);
  // Handles to parts of the copied tree now lead to the copy's parts, even inside the list of
  // loot, while the handle to an object outside it is left alone.
  EXPECT_EQ(copied.inner, copy.GetTransform().Find("hand"));
  EXPECT_EQ(copied.outer.Get(), &outside);
  EXPECT_EQ(copied.loot[0]->holder.Get(), &copy);
  // The loot record was copied as well. If it were shared, redirecting the copy's holder would
  // have changed the original's.
  EXPECT_EQ(spy.loot[0]->holder.Get(), &original);
  // Renamed so that the note tells the copy's hand from the original's, as both were called
  // "hand".
  copied.inner->GetSceneObject().name = "copy";
  copied.rang();
  EXPECT_EQ(Journal::Take(), "copy.hello ");
}

TEST_F(Scene, KeptTreesAndTemplatesSurviveASceneLoad) {
  const Handle<SceneObject> plain = SceneObject::Create("plain"), kept = SceneObject::Create("kept");
  const Handle<SceneObject> child = SceneObject::Create("child", kept->GetTransform()),
                            stored = SceneObject::CreateTemplate("stored");
  // Keeping the root also keeps the child below it, which was never marked itself. The template
  // lies outside the scene.
  kept->KeepAcrossScenes();
  SceneObject::DestroyScene();
  EXPECT_TRUE(!plain && kept && child && stored);
}

TEST_F(Scene, MessagesAndDelayedCallsReachMethodsByName) {
  Spy& spy = NewSpy("a");
  NewSpy("b", spy.GetTransform()).SetEnabled(false);
  NewSpy("c", spy.GetTransform()).GetSceneObject().SetActive(false);
  spy.SetEnabled(false);
  Journal::Take();
  // The broadcast reaches b, whose component is merely disabled, but passes over c, whose object
  // is inactive.
  EXPECT_TRUE(spy.GetSceneObject().BroadcastMessage("Say", "hi"));
  EXPECT_FALSE(spy.GetSceneObject().SendMessage("Missing"));
  EXPECT_EQ(Journal::Take(), "a.hi b.hi ");

  // The first call is due after 0.1 seconds and then every 0.2, so 0.3 seconds hold two, at 0.1
  // and 0.3. The spy is disabled meanwhile, which does not stop delayed calls.
  spy.Invoke("Ring", 0.1f, 0.2f);
  StepSeconds(0.3);
  spy.CancelInvoke("Ring");
  StepSeconds(1);
  EXPECT_EQ(Journal::Take(), "a.ring a.ring ");
  // The UI layer is number 5, and 1 << 5 is 32. The unknown name adds no bit.
  EXPECT_EQ(Layers::GetMask({"UI", "unknown"}), 32);
}

TEST_F(Scene, TheTimeScaleSlowsOnlyTheScaledClocks) {
  NewSpy("a");
  Time::SetTimeScale(0.5f);
  // One frame of 0.1 real seconds makes 0.05 on the scaled clock, and the fixed steps are counted
  // from the scaled time.
  Step(1, 0.1);
  EXPECT_EQ(Journal::Take(), "a.awake a.enable a.start a.fixed a.fixed a.update a.late ");
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.1f);
  // With a length of zero no number of fixed steps would ever catch up with the clock, so it is
  // refused.
  EXPECT_THROW(Time::SetFixedDeltaTime(0), Error);
}

// Waits first and fails afterwards, so the error arises on a later frame and has to travel to
// whichever routine awaits this one.
Routine Child(bool fails) {
  co_await Seconds(0.04f);
  if (fails) Fail("from the child");
}

Routine Parent() {
  // Adds the frame number to each note, so the journal shows both the order and how long each wait
  // took.
  const auto note = [](const char* what) { Journal::Note(fmt::format("{}@{}", what, Time::FrameCount())); };
  note("first");
  // Resumes late in frame 1, the first one stepped. The zero wait after it still gives up the rest
  // of that frame, so "next" falls in frame 2.
  co_await EndOfFrame();
  note("drawn");
  co_await Seconds(0);
  note("next");
  co_await Child(false);
  note("child");
  try {
    co_await Child(true);
  } catch (const Error&) {
    note("caught");
  }
  // Nothing catches this one, so it ends the routine and is reported.
  co_await Child(true);
  note("unreached");
}

TEST_F(Scene, ARoutineWaitsCallsAndHandsErrorsUp) {
  // The routine runs up to its first wait inside StartRoutine, hence "first@0" before any step.
  // Each child's 0.04 seconds take two frames, from 2 to 4 and from 4 to 6.
  const RoutineHandle routine = SceneObject::Create().AddComponent<Component>().StartRoutine(Parent());
  Step(10);
  EXPECT_EQ(Journal::Take(), "first@0 drawn@1 next@2 child@4 caught@6 ");
  // Two children failed but one error is counted, as the caught one is not reported.
  EXPECT_EQ(TakeError("from the child"), 1);
  EXPECT_FALSE(routine.IsRunning());
}

Routine Ticking(Action<> each) {
  // Lives in the coroutine's frame, so the note appears when that frame is torn down, even though
  // the loop never ends.
  const ScopeExit unwound([] { Journal::Note("unwound"); });
  for (;;) {
    co_await NextFrame();
    // The action may end this very routine. The body still runs on to its next wait, so "tick" is
    // noted before "unwound".
    each();
    Journal::Note("tick");
  }
}

TEST_F(Scene, ARoutineEndsWithItsOwnerEvenFromInside) {
  const Action<Component&> endings[] = {
      [](Component& owner) { owner.StopAllRoutines(); },
      [](Component& owner) { owner.GetSceneObject().SetActive(false); },
      [](Component& owner) { DestroyImmediate(owner); },
      [](Component& owner) { DestroyImmediate(owner.GetSceneObject()); },
  };
  for (const Action<Component&>& end : endings) {
    auto& outer = SceneObject::Create().AddComponent<Component>();
    outer.StartRoutine(Ticking([] {}));
    // Disabling the component alone does not stop its routine, so the step still ticks. Only the
    // ending that follows unwinds it.
    outer.SetEnabled(false);
    Step();
    end(outer);
    EXPECT_EQ(Journal::Take(), "tick unwound ");

    auto& inner = SceneObject::Create().AddComponent<Component>();
    // Here the ending runs from inside the routine itself. Three steps still yield a single tick,
    // so it is not resumed after its owner has stopped it or gone.
    inner.StartRoutine(Ticking([&] { end(inner); }));
    Step(3);
    EXPECT_EQ(Journal::Take(), "tick unwound ");
  }
}

}  // namespace
}  // namespace engine
