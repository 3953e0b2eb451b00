/*
 * Drives the scene event trigger and its items through game time and checks when objects show,
 * hide and change colour, and when they return. The fixture keeps the scene root inactive while a
 * test adds items with their groups; activating the root lets the trigger gather them. Events then
 * come from a direct call, from Lua or from the trigger's own timer, and reach the items whose
 * groups carry the same id. The last test stands apart from the trigger and follows the texture
 * scale of swinging grass.
 */
#include "game/scenefx/SceneEvents.h"

#include <gmock/gmock.h>

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/ClientTest.h"

namespace vesk {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;

class SceneEvents : public test::ClientTest {
 protected:
  // The root must stay inactive here: the trigger gathers its items on activation, so the items
  // and the times of a test have to be set before that.
  void SetUp() override {
    ClientTest::SetUp();
    root = &SceneObject::Create("Scene");
    root->SetActive(false);
    trigger = &root->AddComponent<SceneEventConfigTrigger>();
  }

  /// An object under the scene with a renderer whose colour is blue, and an item with the groups.
  SceneEventConfigItem& Item(std::string name, std::vector<Ref<SceneEventGroup>> groups,
                             engine::Transform* parent = nullptr) {
    // Without a parent the item goes directly under the root. A given parent must itself lie below
    // the root, or the trigger will not find the item.
    SceneObject& object = SceneObject::Create(std::move(name), parent ? parent : &root->GetTransform());
    object.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Quad");
    object.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", {0, 0, 1, 1});
    auto& item = object.AddComponent<SceneEventConfigItem>();
    item.groups = std::move(groups);
    return item;
  }

  static Ref<SceneEventGroup> Group(int id, SceneEventMode mode) {
    auto group = engine::New<SceneEventGroup>();
    group->id = id;
    group->mode = mode;
    return group;
  }

  // The value is kept as text, as a configuration would hold it, and is read as a colour by the
  // code under test.
  static Ref<SceneEventGroup> ColorGroup(int id, std::string value, bool tween) {
    Ref<SceneEventGroup> group = Group(id, SceneEventMode::ShaderValue);
    group->m_type = ShaderDataType::Color;
    group->key = "_Color";
    group->value = std::move(value);
    group->tween = tween;
    return group;
  }

  static Color ColorOf(const SceneEventConfigItem& item) {
    return item.GetComponent<engine::MeshRenderer>()->GetMaterial().GetColor("_Color");
  }

  SceneObject* root = nullptr;
  SceneEventConfigTrigger* trigger = nullptr;
};

// Allows 0.02 in each channel, since frames do not fall exactly on the times checked. For a
// channel that moves by 1 in 2 s, that is 0.04 s of the tween.
MATCHER_P(IsColor, expected, "") {
  return std::abs(arg.r - expected.r) < 0.02f && std::abs(arg.g - expected.g) < 0.02f &&
         std::abs(arg.b - expected.b) < 0.02f && std::abs(arg.a - expected.a) < 0.02f;
}

TEST_F(SceneEvents, ObjectsShowOrHideForTheirTimeAndComeBack) {
  SceneObject& trees = SceneObject::Create("Trees", root->GetTransform());
  SceneEventConfigItem& shown = Item("Tree01", {Group(3, SceneEventMode::ObjVisibleTrue)}, &trees.GetTransform());
  SceneEventConfigItem& hidden = Item("Rock", {Group(3, SceneEventMode::ObjVisibleFalse)});
  // A pause of 1000 s keeps the trigger's own timer out of the test, so the events are those fired
  // by hand.
  trigger->waitTime = 1000;
  root->SetActive(true);
  EXPECT_EQ(shown.fullPath, "Scene/Trees/Tree01");
  // The count of 2 includes the item below Trees, so the search goes deeper than the root's direct
  // children.
  EXPECT_EQ(Logged(" 获取子元素 2"), 1);
  Step();
  EXPECT_FALSE(shown.GetSceneObject().ActiveSelf()) << "hidden from the first frame";
  EXPECT_TRUE(hidden.GetSceneObject().ActiveSelf());

  trigger->TriggerEvent(4);
  Step();
  EXPECT_FALSE(shown.GetSceneObject().ActiveSelf()) << "an id that no group carries";
  // The call goes through the static Inst, which shows that scripts reach the same trigger.
  Lua("Host.SceneEventConfigTrigger.Inst:TriggerEvent(3)");
  // The groups keep their default return time of 5 s, and the looks at 4.9 s and 5.1 s stand on
  // either side of it.
  StepSeconds(4.9);
  EXPECT_TRUE(shown.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(hidden.GetSceneObject().ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(shown.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(hidden.GetSceneObject().ActiveSelf()) << "a hidden item comes back too";
}

TEST_F(SceneEvents, AColourMovesToTheEventValueHoldsAndMovesBack) {
  // The spaces in this value are deliberate: it must read as the same colour as the one without
  // them.
  SceneEventConfigItem& tweened = Item("Glow", {ColorGroup(1, " 1, 0.5,0,1", true)});
  SceneEventConfigItem& sudden = Item("Lamp", {ColorGroup(1, "1,0.5,0,1", false)});
  Ref<SceneEventGroup> instant = ColorGroup(1, "1,0.5,0,1", true);
  instant->tweenTime = 0;
  SceneEventConfigItem& timeless = Item("Torch", {instant});
  trigger->waitTime = 1000;
  root->SetActive(true);
  Step();
  trigger->TriggerEvent(1);
  // No frame has run since the event, so a change without a tween happens inside the call itself.
  EXPECT_THAT(ColorOf(sudden), IsColor(Color{1, 0.5f, 0, 1}));
  EXPECT_THAT(ColorOf(timeless), IsColor(Color{1, 0.5f, 0, 1})) << "a tween of no time changes at once";
  // The tween takes 2 s, the value holds until 5 s, and the way back takes 2 s more. At 1 s and at
  // 6 s the colour is half way between blue (0, 0, 1) and (1, 0.5, 0), which is (0.5, 0.25, 0.5).
  const struct {
    double at;
    Color tweened;
  } path[] = {{1, {0.5f, 0.25f, 0.5f, 1}},
              {2, {1, 0.5f, 0, 1}},
              {4.9, {1, 0.5f, 0, 1}},
              {6, {0.5f, 0.25f, 0.5f, 1}},
              {7.1, {0, 0, 1, 1}}};
  double now = 0;
  for (const auto& point : path) {
    // The table holds times since the event, so each step is the difference from the point before.
    StepSeconds(point.at - now);
    now = point.at;
    EXPECT_THAT(ColorOf(tweened), IsColor(point.tweened)) << point.at << " s";
  }
  EXPECT_THAT(ColorOf(sudden), IsColor(Color{0, 0, 1, 1}));
  EXPECT_THAT(ColorOf(timeless), IsColor(Color{0, 0, 1, 1}));
}

TEST_F(SceneEvents, TheTimerFiresAfterItsPauseAndAValueThatDoesNotReadStopsNothing) {
  // The semicolons make the value unreadable as a colour. The lamp carries the same event id, so
  // its turning on shows that the failure did not end the event.
  Ref<SceneEventGroup> bad = ColorGroup(1, "1;0.5;0;1", false);
  SceneEventConfigItem& broken = Item("Broken", {bad});
  Ref<SceneEventGroup> shows = Group(1, SceneEventMode::ObjVisibleTrue);
  shows->rebackTime = 1;
  SceneEventConfigItem& lamp = Item("Lamp", {shows});
  trigger->waitTime = 2;
  // Equal bounds leave one possible random delay. The event comes at 2 + 1 = 3 s, between the
  // looks at 2.9 s and 3.1 s.
  trigger->minTime = trigger->maxTime = 1;
  root->SetActive(true);
  StepSeconds(2.9);
  EXPECT_FALSE(lamp.GetSceneObject().ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(lamp.GetSceneObject().ActiveSelf()) << "the pause and the random delay";
  EXPECT_EQ(Logged("the scene event 1 cannot read \"1;0.5;0;1\" as the value of _Color; the group is passed over"), 1);
  EXPECT_THAT(ColorOf(broken), IsColor(Color{0, 0, 1, 1}));
  // At 4.1 s the lamp's return time of 1 s has passed. Another 3 s cycle fires at 6 s, and the
  // look at 6.1 s finds the lamp on again.
  StepSeconds(1);
  EXPECT_FALSE(lamp.GetSceneObject().ActiveSelf());
  StepSeconds(2);
  EXPECT_TRUE(lamp.GetSceneObject().ActiveSelf()) << "the cycle went on";
}

TEST_F(SceneEvents, GrassScaleSwingsToItsTargetAndBack) {
  SceneObject& grass = SceneObject::Create("Grass");
  grass.SetActive(false);
  grass.AddComponent<engine::MeshFilter>().mesh = engine::Mesh::Primitive("Quad");
  grass.AddComponent<engine::MeshRenderer>();
  auto& move = grass.AddComponent<SceneGrassMove>();
  // Equal bounds fix the swing at 2 s. From 1 to 3 the scale moves by 1 each second, so the looks
  // find 2, 3, 2, 1 and 2, with a turn at either end.
  move.minTime = move.maxTime = 2;
  move.targetScale = {3, 1};
  grass.SetActive(true);
  const engine::Material& material = grass.GetComponent<engine::MeshRenderer>()->GetMaterial();
  for (const auto& [seconds, x] : {std::pair{1.0, 2.0f}, {1.0, 3.0f}, {1.0, 2.0f}, {1.0, 1.0f}, {1.0, 2.0f}}) {
    StepSeconds(seconds);
    EXPECT_NEAR(material.GetTextureScale(engine::kMainTexture).x, x, 0.1f) << "after " << seconds;
  }
}

}  // namespace
}  // namespace vesk
