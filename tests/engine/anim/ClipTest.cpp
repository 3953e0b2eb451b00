/*
 * Checks animation curves, clips and the player that runs them, from the bottom up. Curves are
 * evaluated directly, a clip is sampled onto a small object tree, and broken JSON must be refused
 * with a fitting message. The last test plays two clips over time with a listener component beside
 * the player, whose text shows which events arrived and in what order.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/content/Resources.h"
#include "engine/reflect/Class.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace engine {
namespace {

/// Notes the events that reach it.
class Listener final : public Component {
 public:
  // A space closes each entry, so the text compared in the tests ends in one as well.
  void Step(const std::string& foot) { heard += foot + " "; }
  void Land() { heard += "land "; }
  std::string heard;
};

class Clips : public test::ClientTest {
 protected:
  void SetUp() override {
    // The names given here are what a clip's "functionName" refers to, so an event can reach a
    // method it knows only as text.
    RegisterOnce([] {
      Register<Listener, Component>("test.Listener").Method("Step", &Listener::Step).Method("Land", &Listener::Land);
    });
    ClientTest::SetUp();
  }

  /// Writes a clip into the content, which lists its files once, before the first load.
  void WriteClip(std::string_view name, std::string_view json) {
    data.Write(fmt::format("Resources/Clips/{}.anim.json", name), std::string(json));
  }
  Ref<AnimationClip> LoadClip(std::string_view name) {
    return Resources::Load<AnimationClip>(fmt::format("Clips/{}", name));
  }
  Ref<AnimationClip> LoadClip(std::string_view name, std::string_view json) {
    WriteClip(name, json);
    return LoadClip(name);
  }
};

TEST(Curves, HoldTheirEndsAndPassThroughTheirKeys) {
  // The line rises by 10 a second from 10 at time 1, so 2.5 gives 25. Before the first key and
  // after the last, the curve stays at the end values: -5 gives 10 and 99 gives 30.
  const Ref<AnimationCurve> line = AnimationCurve::Linear(1, 10, 3, 30);
  struct Case {
    float time, value;
  };
  for (const Case c : {Case{-5, 10}, Case{1, 10}, Case{2, 20}, Case{2.5f, 25}, Case{3, 30}, Case{99, 30}})
    EXPECT_NEAR(line->Evaluate(c.time), c.value, 1e-4f) << c.time;
  EXPECT_EQ(line->LastKeyTime(), 3);

  // A curve without keys gives 0 for both questions instead of failing.
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(4), 0);
  EXPECT_EQ(empty.LastKeyTime(), 0);

  // Keys come in any order; a smooth curve keeps its keys and stays between them here.
  const Ref<AnimationCurve> smooth = AnimationCurve::Smooth({{2, 4}, {0, 0}, {1, 1}});
  // The keys were given in the order 2, 0, 1, so a first time of 0 shows that they were sorted.
  EXPECT_EQ(smooth->Keys().front().time, 0);
  EXPECT_FLOAT_EQ(smooth->Evaluate(1), 1);
  EXPECT_GT(smooth->Evaluate(1.5f), 1);
  EXPECT_LT(smooth->Evaluate(1.5f), 4);
  // AddKey gives the index of the new key: 0.5 goes between the keys at 0 and 1, which is place 1.
  EXPECT_EQ(smooth->AddKey(0.5f, 7), 1);
}

TEST_F(Clips, ASampleDrivesTransformsAndComponentFieldsByName) {
  // A curve without a "path" drives the sampled object itself, and one without a "type" drives its
  // transform. The curve for "nobody" matches no child and must be passed over without spoiling
  // the rest.
  const Ref<AnimationClip> clip = LoadClip("wave", R"({
    "loop": true,
    "curves": [
      {"path": "arm", "property": "localEulerAngles.z", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]},
      {"property": "localPosition.y", "keys": [[0, 0], [2, 4]]},
      {"path": "arm", "type": "engine.SpriteRenderer", "property": "color.a", "keys": [[0, 1], [2, 0]]},
      {"path": "arm", "type": "engine.SpriteRenderer", "property": "flipX", "keys": [[0, 0], [1, 1]]},
      {"path": "nobody", "property": "localScale.x", "keys": [[0, 5]]}
    ]})");
  ASSERT_TRUE(clip);
  // No length is given, so it comes from the latest key of the curves, although the arm's turn
  // ends at 1 s.
  EXPECT_EQ(clip->Length(), 2);
  EXPECT_TRUE(clip->IsLooping());
  SceneObject& body = SceneObject::Create("Body");
  body.GetTransform().SetLocalPosition({7, 0, 3});
  SceneObject& arm = SceneObject::Create("arm", body.GetTransform());
  auto& sprite = arm.AddComponent<SpriteRenderer>();
  // One second is halfway through the two-second curves: y is 2 on its way from 0 to 4, and alpha
  // is 0.5 on its way from 1 to 0. The flip curve has reached 1, which sets the bool.
  clip->SampleAnimation(body, 1);
  EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().z, 90, 1e-3f);
  EXPECT_TRUE(Approximately(body.GetTransform().LocalPosition(), {7, 2, 3})) << "other axes keep their values";
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  EXPECT_TRUE(sprite.flipX);
}

TEST_F(Clips, BadClipsAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each text has a single fault, so the message can be tied to it. The reason is searched for as
  // a part of the message, which may say more around it.
  const Case cases[] = {
      {R"([1, 2])", "a clip should be a JSON object"},
      {R"({"curves": [{"keys": [[0, 1]]}]})", "a curve needs a \"property\""},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0]]}]})", "a key should be"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0, "a"]]}]})", "a key holds numbers only"},
      {R"({"wrapMode": "Sideways"})", "unknown wrap mode"},
      {R"({"events": [{"time": 1}]})", "an event needs a \"functionName\""},
  };
  for (const Case& c : cases) {
    try {
      AnimationClip::FromJson(ParseJson(c.json));
      // Reached only if the faulty clip was accepted.
      ADD_FAILURE() << c.json;
    } catch (const Error& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST_F(Clips, ThePlayerCrossFadesAndCallsEventsByName) {
  WriteClip("walk", R"({
    "loop": true, "length": 1,
    "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 10]]}],
    "events": [{"time": 0.25, "functionName": "Step", "stringParameter": "left"},
               {"time": 0.75, "functionName": "Step", "stringParameter": "right"}]})");
  WriteClip("jump", R"({
    "curves": [{"property": "localPosition.x", "keys": [[0, 20], [0.5, 20]]}],
    "events": [{"time": 0.5, "functionName": "Land"}]})");
  const Ref<AnimationClip> walk = LoadClip("walk"), jump = LoadClip("jump");
  SceneObject& body = SceneObject::Create("Body");
  auto& listener = body.AddComponent<Listener>();
  auto& player = body.AddComponent<Animation>();
  player.AddClip(walk, "walk");
  player.AddClip(jump, "jump");
  // An unknown name gives false and one log entry, which is looked for at the end of the test.
  EXPECT_FALSE(player.Play("fly"));
  EXPECT_TRUE(player.Play("walk"));
  // The 1.5 s pass the events at 0.25 and 0.75 and, in the second lap, the one at 1.25. The next
  // "right" would come at 1.75.
  Step(30, 0.05);  // one and a half laps
  EXPECT_EQ(listener.heard, "left right left ");
  EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 10);

  player.CrossFade("jump", 0.2f);
  // Two steps are 0.1 s of the 0.2 s fade, so x is midway between 10 and 20.
  Step(2, 0.05);
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 15, 1e-3f) << "halfway through the fade";
  // With these steps the jump has run for 0.5 s, its whole length, and the event on its very last
  // moment must still be called. The walk has faded out at 1.7 s, before its next event, so no
  // further "right" is heard.
  Step(8, 0.05);
  EXPECT_FALSE(player.IsPlaying("walk"));
  EXPECT_FALSE(player.IsPlaying("jump")) << "a clip that plays once stops at its end";
  EXPECT_EQ(listener.heard, "left right left land ");
  EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 20);
  EXPECT_EQ(Logged("fly could not be played"), 1);
}

}  // namespace
}  // namespace engine
