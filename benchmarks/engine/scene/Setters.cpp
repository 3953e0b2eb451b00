#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/reflect/Class.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/Bench.h"

namespace {

constexpr int kCalls = 1'000'000;
constexpr int kRuns = 9;

/// The floor of a setter: what it must do at least, keep the value and mark that it changed, skipping a value that it
/// already has. Out of line, as the engine's setters are.
template <class T>
struct Kept {
  [[gnu::noinline]] void Set(T given) {
    if (given == value) return;
    value = given;
    dirty = true;
  }
  [[gnu::noinline]] T Get() const { return value; }

  T value{};
  bool dirty = false;
};

/// The floor of a world setter below a parent: the point brought into the parent's space by a matrix that it keeps,
/// then kept.
struct KeptBelow {
  [[gnu::noinline]] void Set(engine::Vector3 point) { kept.Set(fromWorld.MultiplyPoint(point)); }

  engine::Matrix4 fromWorld;
  Kept<engine::Vector3> kept;
};

/// The same floor as a component that scripts call through the same binding as the engine's: from Lua, the figures
/// against it are what the setters themselves add to the call.
struct Slot : engine::Component {
  static void Reflect(engine::Class<Slot>& type) {
    type.Method("Set",
                [](Slot& self, float x, float y, float z) {
                  self.position.Set({x, y, z});
                })
        .Method("Get",
                [](Slot& self, float& x, float& y, float& z) {
                  const engine::Vector3 value = self.position.Get();
                  x = value.x, y = value.y, z = value.z;
                })
        .Method("SetOn", [](Slot& self, bool on) { self.on.Set(on); });
  }

  Kept<engine::Vector3> position;
  Kept<bool> on;
};

/// A component that takes note of being enabled and disabled, as most do.
struct Noting : engine::Component {
  void OnEnable() override { ++changes; }
  void OnDisable() override { ++changes; }
  int changes = 0;
};

struct NotingFloor {
  virtual ~NotingFloor() = default;
  virtual void OnChange() { ++changes; }
  int changes = 0;
};

/// Values that change from one call to the next, read from a table so that making them costs next to nothing.
struct Steps {
  Steps() {
    for (int i = 0; i < 1024; ++i) values[i] = static_cast<float>(i);
  }
  float operator()(int i) const { return values[i & 1023]; }
  float values[1024];
};

/// The loops are made here, so that each call is the setter's or the floor's alone.
template <class Figure, class Floor>
void Compare(const char* what, Figure figure, Floor floor, double goal) {
  const bench::Pair time = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) figure(i);
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) floor(i);
      },
      kRuns);
  bench::Report(what, {time.figure / kCalls, time.baseline / kCalls}, "s", "the floor", bench::AtMost(goal));
}

engine::Transform& Chain(int depth) {
  engine::Transform* at = nullptr;
  for (int i = 0; i < depth; ++i) {
    at = &engine::SceneObject::Create("Link", at).GetTransform();
    at->SetLocalPosition({1, 2, 3});
    at->SetLocalEulerAngles({10, 20, 30});
  }
  return *at;
}

}  // namespace

// The floor is a value kept and one flag marked. A transform also refuses what is not finite, and tells its listeners
// and children, of which these have none; so within half as much again.
BENCH(setters, transform) {
  const bench::Client client;
  const Steps Step;
  Kept<engine::Vector3> vector;
  Kept<engine::Quaternion> quaternion;
  engine::Transform& leaf = engine::SceneObject::Create("Leaf").GetTransform();
  Compare(
      "SetLocalPosition of a leaf that nobody reads",
      [&](int i) {
        leaf.SetLocalPosition({Step(i), 2, 3});
      },
      [&](int i) {
        vector.Set({Step(i), 2, 3});
      },
      1.5);
  Compare(
      "SetPosition of a root",
      [&](int i) {
        leaf.SetPosition({Step(i), 2, 3});
      },
      [&](int i) {
        vector.Set({Step(i), 2, 3});
      },
      1.5);
  Compare(
      "SetLocalScale",
      [&](int i) {
        leaf.SetLocalScale({Step(i), 2, 3});
      },
      [&](int i) {
        vector.Set({Step(i), 2, 3});
      },
      1.5);
  const engine::Quaternion turns[] = {engine::Quaternion::Euler({0, 10, 0}), engine::Quaternion::Euler({0, 20, 0})};
  // A rotation is also kept at unit length, which takes its norm and a test of it before the value is kept: some 50
  // instructions against the floor's 15, and a longer chain of them.
  Compare(
      "SetLocalRotation", [&](int i) { leaf.SetLocalRotation(turns[i & 1]); },
      [&](int i) { quaternion.Set(turns[i & 1]); }, 3);
  Compare(
      "SetLocalPosition to the same value",
      [&](int) {
        leaf.SetLocalPosition({1, 2, 3});
      },
      [&](int) {
        vector.Set({1, 2, 3});
      },
      1.5);

  // A parent whose children nobody read since it last moved has nothing to tell them.
  engine::Transform& parent = engine::SceneObject::Create("Parent").GetTransform();
  for (int i = 0; i < 100; ++i) engine::SceneObject::Create("Child", parent);
  Compare(
      "SetLocalPosition of a parent of 100 unread children",
      [&](int i) {
        parent.SetLocalPosition({Step(i), 2, 3});
      },
      [&](int i) {
        vector.Set({Step(i), 2, 3});
      },
      1.5);

  // Reading what is clean reads what was kept.
  engine::Transform& deep = Chain(4);
  deep.LocalToWorld();
  vector.value = deep.Position();
  quaternion.value = deep.Rotation();
  Compare(
      "Position of a clean transform four deep", [&](int) { bench::Keep(deep.Position()); },
      [&](int) { bench::Keep(vector.Get()); }, 1.5);
  Compare(
      "Rotation of a clean transform four deep", [&](int) { bench::Keep(deep.Rotation()); },
      [&](int) { bench::Keep(quaternion.Get()); }, 1.5);
  // Setting a world position below a parent must bring it into the parent's space, by a map that a clean parent keeps.
  KeptBelow below{deep.ParentInPlace()->WorldToLocal(), {}};
  Compare(
      "SetPosition of a transform four deep",
      [&](int i) {
        deep.SetPosition({Step(i), 2, 3});
      },
      [&](int i) {
        below.Set({Step(i), 2, 3});
      },
      1.5);
}

// An object that is already what it is asked to be has nothing to do.
BENCH(setters, active) {
  const bench::Client client;
  engine::SceneObject& object = engine::SceneObject::Create("Switched");
  Noting& noting = object.AddComponent<Noting>();
  // Started, as a scene's components are, and out of the frame's updates, which it does not use.
  engine::FrameLoop::Step(0.02);
  Kept<bool> flag;
  flag.value = true;
  Compare(
      "SetActive to the same value", [&](int) { object.SetActive(true); }, [&](int) { flag.Set(true); }, 1.5);
  // One that changes sets every flag below it before any callback runs, then brings each component up to date under
  // the frame's guard: its callback, its place in the updates and the start queue, its routines. A leaf with one
  // component does that for the one alone, some 80 instructions against the floor's 15, a flag flipped and one
  // virtual call, which is all that a bare loop would do.
  NotingFloor floorComponent;
  NotingFloor* floor = &floorComponent;
  bench::Keep(floor);
  const bench::Pair toggled = bench::TimeBoth(
      [&] {
        for (int i = 0; i < kCalls; ++i) object.SetActive(i & 1);
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) flag.Set(i & 1), floor->OnChange();
      });
  bench::Report("SetActive of a leaf with one component, each time the other value",
                {toggled.figure / kCalls, toggled.baseline / kCalls}, "s", "a flag and one virtual call",
                bench::AtMost(7));
  bench::Keep(noting.changes);
  bench::Keep(floor->changes);
}

// From Lua, each setter against a method of the same shape on a component whose setter is the floor, through the same
// binding: the call costs both the same, so what differs is the setter's own work.
BENCH(setters, lua) {
  const bench::Client client;
  engine::Register<Slot, engine::Component>("Slot");
  const auto state = engine::New<engine::LuaState>();
  engine::SceneObject& object = engine::SceneObject::Create("Moved");
  Slot& slot = object.AddComponent<Slot>();
  state->Globals()->Set("transform", engine::Handle<engine::Transform>(object.GetTransform()));
  state->Globals()->Set("object", engine::Handle<engine::SceneObject>(object));
  state->Globals()->Set("slot", engine::Handle<Slot>(slot));
  const auto loop = [&](const std::string& statement) {
    return state->Load("local transform, object, slot, sum = transform, object, slot, 0 for i = 1, " +
                           std::to_string(kCalls) + " do " + statement + " end",
                       "bench");
  };
  const auto compare = [&](const char* what, const std::string& statement, const std::string& floorStatement,
                           double goal) {
    const auto figure = loop(statement);
    const auto floor = loop(floorStatement);
    const bench::Pair time = bench::TimeBoth([&] { figure->Call(); }, [&] { floor->Call(); }, kRuns);
    bench::Report(what, {time.figure / kCalls, time.baseline / kCalls}, "s", "the floor's", bench::AtMost(goal));
  };
  compare("transform:SetLocalPosition", "transform:SetLocalPosition(i, 2, 3)", "slot:Set(i, 2, 3)", 1.1);
  compare("transform:SetPosition", "transform:SetPosition(i, 2, 3)", "slot:Set(i, 2, 3)", 1.1);
  compare("transform:SetLocalScale", "transform:SetLocalScale(i, 2, 3)", "slot:Set(i, 2, 3)", 1.1);
  compare("transform:GetPosition", "sum = transform:GetPosition()", "sum = slot:Get()", 1.1);
  compare("transform:SetLocalPosition to the same value", "transform:SetLocalPosition(1, 2, 3)", "slot:Set(1, 2, 3)",
          1.1);
  compare("object:SetActive to the same value", "object:SetActive(true)", "slot:SetOn(true)", 1.1);
  engine::DestroyImmediate(object);
}
