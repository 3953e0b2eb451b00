/*
 * Drives components that move one object after a value, a target, a list of steps or a map point,
 * and compares positions after a set stretch of time. Several of them are put on an inactive
 * object, filled in and then activated, so that they wake with their settings. Tick runs a frame
 * and then the tween update, and serves the timeline, the hero panel and the map; the other tests
 * step frames alone or read the result straight after a setter.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "assets/AssetLoaderHelper.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/tween/TweenHelper.h"
#include "support/ClientTest.h"
#include "ui/Followers.h"

namespace pz::framework {
namespace {

using engine::Vector3;

class FollowerTest : public test::ClientTest {
 protected:
  engine::SceneObject& Add(std::string name, engine::Handle<engine::SceneObject> parent = nullptr) {
    // The conversion to a transform handle is spelled out because the other branch is nullptr and
    // the conditional needs one common type.
    engine::SceneObject& object = engine::SceneObject::Create(
        std::move(name), parent ? engine::Handle<engine::Transform>(parent->GetTransform()) : nullptr);
    object.AddComponent<engine::RectTransform>();
    return object;
  }

  /// Frames of 0.02 s, each followed by the framework's tweens, as the Lua host runs them.
  void Tick(double seconds) {
    // Adding half before the cast rounds to the nearest frame count, so a quotient just under a
    // whole number does not lose a frame. 0.3 seconds gives 15 frames.
    for (int frame = 0; frame < static_cast<int>(seconds / 0.02 + 0.5); ++frame) {
      Step();
      TweenHelper::Inst().Update();
    }
  }
};

TEST_F(FollowerTest, AnLShapedMaskGoesDownFirstThenLeft) {
  engine::SceneObject& object = Add("Mask");
  object.SetActive(false);
  MaskSlider& slider = object.AddComponent<MaskSlider>();
  slider.span_x = 100;
  slider.span_y = 300;
  slider.front = Add("Front", object).AddComponent<engine::Image>();
  slider.follow = Add("Follow", object).AddComponent<engine::Image>();
  object.SetActive(true);
  struct Case {
    float value;
    float x, y;
  };
  // The value is a share of the whole path, 300 down plus 100 left. Half of 400 is 200, still on
  // the way down; 1 uses up the 300 and then goes 100 to the left.
  for (const Case& c : {Case{0.5f, 0, -200}, Case{1, -100, -300}, Case{0, 0, 0}}) {
    slider.SetFixValue(c.value);
    EXPECT_EQ(slider.front->GetTransform().LocalPosition(), (Vector3{c.x, c.y, 0})) << c.value;
  }
  // Unlike SetFixValue, which places the front within the call, this takes time, and the follower
  // starts later than the front. Two fifths of the 300 down are the 120 expected after 0.2 s.
  slider.SetValue(1);
  StepSeconds(0.2);
  EXPECT_NEAR(slider.front->GetTransform().LocalPosition().y, -120, 10) << "two fifths of the way";
  EXPECT_EQ(slider.follow->GetTransform().LocalPosition().y, 0) << "the follower waits";
  StepSeconds(0.65);
  EXPECT_EQ(slider.front->GetTransform().LocalPosition(), (Vector3{-100, -300, 0}));
  EXPECT_LT(slider.follow->GetTransform().LocalPosition().y, -100);
  StepSeconds(0.3);
  EXPECT_EQ(slider.follow->GetTransform().LocalPosition(), (Vector3{-100, -300, 0}));
}

TEST_F(FollowerTest, MapPointsAreNumberedByTheirNames) {
  // The first entry names std::pair so that the element type can be deduced from it; the others
  // convert. A number counts when the brackets hold one whole int, with spaces and a sign allowed.
  // Text, trailing letters, a value too large for an int or no brackets at all give 0.
  for (const auto& [name, number] : {std::pair{"A", 0},
                                     {"B (3)", 3},
                                     {"Gate(12)", 12},
                                     {"C (x)", 0},
                                     {"D (3x)", 0},
                                     {"E ( -4 )", -4},
                                     {"F (99999999999)", 0}}) {
    EXPECT_EQ(MiniMapPanel::PointNumber(name), number) << name;
  }
}

TEST_F(FollowerTest, ATimelineWaitsThenPlaysItsStepsInTurn) {
  engine::SceneObject& first = engine::SceneObject::Create("First");
  first.GetTransform().SetLocalPosition({100, 0, 0});
  engine::SceneObject& second = engine::SceneObject::Create("Second");
  second.GetTransform().SetLocalPosition({100, 50, 0});
  second.GetTransform().SetLocalScale({2, 2, 2});
  engine::SceneObject& object = engine::SceneObject::Create("Mover");
  object.SetActive(false);
  AnimTimeline& timeline = object.AddComponent<AnimTimeline>();
  timeline.allAnimData = {{.time = 0.5f, .mTarget = first}, {.time = 0.5f, .mTarget = second}};
  object.SetActive(true);
  // At 0.9 s nothing has moved, and by 1.6 s the half second of step 0 is over, so the wait before
  // it lies between 0.9 and 1.1 s.
  Tick(0.9);
  EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector3{0, 0, 0})) << "still waiting";
  Tick(0.7);
  EXPECT_EQ(object.GetTransform().LocalPosition().x, 100) << "step 0 done";
  EXPECT_GT(object.GetTransform().LocalPosition().y, 0) << "step 1 under way, on the frame after";
  EXPECT_LT(object.GetTransform().LocalPosition().y, 25);
  EXPECT_FALSE(timeline.over);
  Tick(0.6);
  EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector3{100, 50, 0}));
  EXPECT_EQ(object.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  Tick(0.1);
  EXPECT_TRUE(timeline.over);
}

TEST_F(FollowerTest, TheHeroShowSweepsTheMaskAndScrollsTheBackground) {
  AssetLoaderHelper::isUseBundle = false;
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  panel.SetActive(false);
  engine::SceneObject& mask = Add("Mask", panel);
  // The y of 5 here and of 7 on the hero must come out unchanged, since the show moves both along
  // x.
  mask.GetTransform().SetLocalPosition({-1000, 5, 0});
  engine::SceneObject& hero = Add("Hero", panel);
  hero.GetTransform().SetLocalPosition({-600, 7, 0});
  engine::SceneObject& back = Add("Back", panel);
  for (int i = 0; i < 2; ++i) Add("Strip" + std::to_string(i), back);
  HeroShowPanel& show = panel.AddComponent<HeroShowPanel>();
  show.mask = mask.GetComponent<engine::RectTransform>();
  show.heroRoot = hero;
  show.bg = back.GetComponent<engine::RectTransform>();
  panel.SetActive(true);
  EXPECT_EQ(HeroShowPanel::Inst().Get(), &show);
  show.ShowPlayer(3);
  Tick(0.3);
  EXPECT_TRUE(show.moveCenter) << "the mask is in";
  EXPECT_GT(back.GetTransform().LocalPosition().x, 0) << "the background scrolls";
  Tick(2.5);
  EXPECT_FALSE(show.moveCenter);
  EXPECT_EQ(mask.GetTransform().LocalPosition(), (Vector3{1400, 5, 0}));
  EXPECT_EQ(hero.GetTransform().LocalPosition(), (Vector3{287, 7, 0}));
  EXPECT_EQ(Logged("icon Atlas"), 1) << "the hero's picture is asked of the atlas \"icon\"";
}

TEST_F(FollowerTest, TheHeroMovesToAMapPoint) {
  engine::SceneObject& panel = engine::SceneObject::Create("Panel");
  panel.SetActive(false);
  engine::SceneObject& map = Add("Map", panel);
  map.GetTransform().SetLocalPosition({10, 20, 0});
  for (const auto& [name, x] : {std::pair{"A", 100.0f}, {"B (3)", 200.0f}, {"C (3)", 300.0f}}) {
    Add(name, map).GetTransform().SetLocalPosition({x, 50, 0});
  }
  engine::SceneObject& hero = Add("Hero", panel);
  MiniMapPanel& mini = panel.AddComponent<MiniMapPanel>();
  mini.map = map.GetComponent<engine::RectTransform>();
  mini.hero = hero.GetTransform();
  panel.SetActive(true);
  // Two markers carry the number 3. The hero goes to the marker's place plus the map's own, 300 +
  // 10 and 50 + 20, which shows that C was taken and not B.
  mini.MoveToPosition(3);
  Tick(0.5);
  EXPECT_EQ(hero.GetTransform().LocalPosition(), (Vector3{310, 70, 0})) << "the later marker of a number wins";
  mini.MoveToPosition(7);
  Tick(0.5);
  EXPECT_EQ(hero.GetTransform().LocalPosition(), (Vector3{310, 70, 0})) << "an unknown point does nothing";
  mini.MoveToPosition(0);
  Tick(0.5);
  EXPECT_EQ(hero.GetTransform().LocalPosition(), (Vector3{110, 70, 0}));
}

TEST_F(FollowerTest, AFollowerMovesAtItsSpeedAndOnlyWhenItsTargetMoves) {
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  target.GetTransform().SetPosition({500, 0, 0});
  engine::SceneObject& follower = engine::SceneObject::Create("Follower");
  FollowUI& follow = follower.AddComponent<FollowUI>();
  follow.SetTarget(target.GetTransform());
  Step();
  // The 500 units take half a second. The tolerance of 30 is a little more than the 20 units
  // covered in one frame of 0.02 s.
  StepSeconds(0.25);
  EXPECT_NEAR(follower.GetTransform().LocalPosition().x, 250, 30) << "halfway at 1000 units a second";
  StepSeconds(0.3);
  EXPECT_NEAR(follower.GetTransform().LocalPosition().x, 500, 1e-3f);
  follower.GetTransform().SetLocalPosition({0, 0, 0});
  StepSeconds(0.5);
  EXPECT_EQ(follower.GetTransform().LocalPosition().x, 0) << "a target that stays starts no move";
}

TEST_F(FollowerTest, AMarkerFollowsTheSlidersValue) {
  engine::SceneObject& object = engine::SceneObject::Create("Slider");
  object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 20});
  engine::Slider& slider = object.AddComponent<engine::Slider>();
  engine::SceneObject& marker = engine::SceneObject::Create("Marker");
  marker.SetActive(false);
  // The slider is handed over before the marker wakes, so waking can hook on to it. No frame runs
  // between SetValue and the check, so the marker must follow within the call; half of the width
  // of 200 is 100.
  marker.AddComponent<SliderListen>().m_slider = slider;
  marker.SetActive(true);
  slider.SetValue(0.5f);
  EXPECT_EQ(marker.GetTransform().Position().x, 100);
}

TEST_F(FollowerTest, BattleItemsStandWhereTheirTargetShowsAndGoWithTheComponent) {
  engine::Camera& world = engine::SceneObject::Create("WorldCamera").AddComponent<engine::Camera>();
  engine::Camera& ui = engine::SceneObject::Create("UiCamera").AddComponent<engine::Camera>();
  ui.orthographic = true;
  ui.GetTransform().SetPosition({100, 0, -10});
  engine::SceneObject& root = engine::SceneObject::Create("Root");
  std::vector<std::string> asked;
  // The source is static and so shared by the component's instances; the installed one is kept
  // here to be put back at the end.
  const JuBaoShan3DUI::ItemSource installed = JuBaoShan3DUI::getUIItem;
  // Notes the path, bundle and parent of each request and gives an empty handle for one path, so
  // that a failed request can be compared with a good one.
  JuBaoShan3DUI::getUIItem = [&](std::string path, engine::Handle<engine::SceneObject> parent, std::string bundle) {
    asked.push_back(path + " " + bundle + (parent.Get() == &root ? " root" : " elsewhere"));
    if (path == "Battle/Missing") return engine::Handle<engine::SceneObject>();
    return engine::Handle<engine::SceneObject>(engine::SceneObject::Create(path, parent->GetTransform()));
  };
  engine::SceneObject& object = engine::SceneObject::Create("Treasure");
  object.GetTransform().SetPosition({0, 0, 20});
  JuBaoShan3DUI& follow = object.AddComponent<JuBaoShan3DUI>();
  follow.m3DCamera = world;
  follow.mUICamera = ui;
  follow.root = root;
  const engine::Handle<engine::SceneObject> label = follow.CreateUI("HpLabel");
  ASSERT_TRUE(label);
  EXPECT_FALSE(follow.CreateUI("Missing"));
  EXPECT_THAT(asked, testing::ElementsAre("Battle/HpLabel ui_prefabs root", "Battle/Missing ui_prefabs root"));
  ASSERT_EQ(follow.uiObjs.size(), 1u) << "only what was had is kept";

  // In the middle of the 3D camera's view; the UI camera, 10 units behind its plane, shows the middle at x 100.
  Step();
  EXPECT_NEAR(label->GetTransform().Position().x, 100, 1e-3);
  EXPECT_NEAR(label->GetTransform().Position().y, 0, 1e-3);
  // The depth carries over: the object lies 20 in front of the 3D camera, and 20 in front of the
  // UI camera at z -10 is z 10.
  EXPECT_NEAR(label->GetTransform().Position().z, 10, 1e-3);

  // A target up and to the right of the view, where a quarter of the screen's height is 2.5 units of the UI camera.
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  // The half height at distance 20 is 20 * tan 30 degrees, about 11.55, so this is about 5.77,
  // midway between the centre and the top edge. The target's x is 0, which keeps the label at x
  // 100.
  const float up = 20 * std::tan(30.0f * 3.14159265f / 180) / 2;  // half of the half height at distance 20
  target.GetTransform().SetPosition({0, up, 20});
  follow.moveTarget = target.GetTransform();
  Step();
  EXPECT_NEAR(label->GetTransform().Position().x, 100, 1e-3);
  EXPECT_NEAR(label->GetTransform().Position().y, 2.5, 1e-2);

  // The label is an object of its own under the root, so it does not vanish merely because its
  // maker does; the component has to destroy it. Its handle turns false once the object is gone.
  engine::Destroy(object);
  Step();
  EXPECT_FALSE(label) << "created items go with the component";
  JuBaoShan3DUI::getUIItem = nullptr;
  EXPECT_FALSE(engine::SceneObject::Create("Bare").AddComponent<JuBaoShan3DUI>().CreateUI("HpLabel"))
      << "without a source there is no item";
  JuBaoShan3DUI::getUIItem = installed;
}

}  // namespace
}  // namespace pz::framework
