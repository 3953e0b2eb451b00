/*
 * Tests what is drawn over and under a unit: bars, damage labels, talk bubbles, foot and boss
 * markers, and effect lines. The fixture supplies small prefabs, a configuration with short
 * curves, a camera rig and a unit with head and body anchors, and one PlayerLuaUI creates the
 * parts. Tests either step whole frames or call Update and LateUpdate by hand with chosen times,
 * then compare sizes and positions with values worked out from the fixture's data. Parts take
 * their objects from a pool, so several tests also check that objects go back once and are no
 * longer held.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "assets/AssetLoaderHelper.h"
#include "assets/ResourcesHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "game/camera/CameraController.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/HeadUpParts.h"
#include "game/hud/HpBar.h"
#include "game/hud/HpLabel.h"
#include "game/hud/PlayerLuaUI.h"
#include "game/view/LuaViewHelper.h"
#include "game/view/PlayerLuaViewHelper.h"
#include "support/ClientTest.h"

namespace {

using engine::Handle;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using vesk::BarProgress;
using vesk::CameraController;
using vesk::HpLabel;
using vesk::PlayerLuaUI;

/// Stands for a unit view: what the head-up parts ask of one is its anchors.
class Unit : public LuaViewHelper {
 public:
  // The anchors are registered under the names "head" and "body" so that code which knows only the
  // base class can look them up by name.
  static void Reflect(engine::Class<Unit>& type) { type.Field("head", &Unit::head).Field("body", &Unit::body); }
  Handle<engine::Transform> head;
  Handle<engine::Transform> body;
};

// The width is pasted into the JSON as it stands, so it must be text that reads as a number.
std::string Part(const char* name, const char* width) {
  return std::string(R"({"name": ")") + name + R"(", "components": {"RectTransform": {"sizeDelta": [)" + width +
         R"(, 10]}, "Image": {}}})";
}

// Top is 126 wide and Middle 120, so a half-full bar measures 63 and 60 in the tests below.
std::string Bar(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": {"RectTransform": {}}, "children": [)" +
         Part("Top", "126") + "," + Part("Top_bg", "126") + "," + Part("Middle", "120") + "," + Part("Bottom", "126") +
         "," + Part("LightBg", "130") + "]}";
}

constexpr const char* kDigit = R"({"name": "n", "components": {"RectTransform": {}, "Image": {}}})";

class HeadUp : public test::ClientTest {
 protected:
  HeadUp() {
    // A fixture is constructed anew for each test, while the type may be registered only once.
    RegisterOnce([] { engine::Register<Unit, LuaViewHelper>("HeadUpTestUnit"); });
  }

  void SetUp() override {
    ClientTest::SetUp();
    // Two bars under one root, which the code reaches as hp_bar and anger_bar.
    data.Write("Resources/UI/Battle/HpBarCon.prefab",
               R"({"components": {"RectTransform": {}}, "children": [)" + Bar("hp") + "," + Bar("anger") + "]}");
    std::string digits;
    for (int i = 0; i < 6; ++i) digits += std::string(i ? "," : "") + kDigit;
    // Entries such as "@n0" refer to the child of that name, so the names made by Digits() must
    // match this list. Six digits is also the longest text that can be laid out.
    data.Write("Resources/UI/Battle/HpLabel.prefab",
               R"({"components": {"RectTransform": {}, "LuaTransformHelper": {},
                   "HpLabelController": {"numbers": ["@n0", "@n1", "@n2", "@n3", "@n4", "@n5"]}},
                   "children": [{"name": "Content", "components": {"RectTransform": {}, "ObjectAnim": {}},
                     "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}},
                                  {"name": "bj_img", "components": {"RectTransform": {}, "Image": {}}},
                                  {"name": "img", "components": {"RectTransform": {}, "Image": {}}}]},
                   )" +
                   Digits() + "]}");
    data.Write("Resources/UI/Battle/PlayerTalk.prefab",
               R"({"components": {"RectTransform": {}, "LuaTransformHelper": {}},
                   "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})");
    // The curve lengths set the times used in the tests. For a loss, y_mCurve moves the top in 0.5
    // s and x_mCurve the middle in 1 s; the outline fades to 0.2 in 0.4 s. Common hits last 1 s
    // and kills 2 s. Neighbouring labels of a stack are 30 apart. Characters 49, 50, 55 and 45 are
    // '1', '2', '7' and '-'.
    data.Write("Resources/Data/GameGlobalConfig.data.json", R"({"class": "GameGlobalConfig", "fields": {
      "mReduceHpBarAnim": {"x_mCurve": {"keys": [[0, 0], [1, 1]]}, "y_mCurve": {"keys": [[0, 0], [0.5, 1]]}},
      "mAddHpABarAnim": {"x_mCurve": {"keys": [[0, 0], [1, 1]]}, "y_mCurve": {"keys": [[0, 0], [1, 1]]}},
      "mHpOutlineAnim": {"Alpha": {"keys": [[0, 1], [0.4, 0.2]]}},
      "mOverlyOffset": [0, 30],
      "mCommonHitAnim": {"y_mCurve": {"keys": [[0, 0], [1, 1]]}},
      "mGeDangAnim": {"y_mCurve": {"keys": [[0, 0], [1, 1]]}},
      "mKillAnim": {"y_mCurve": {"keys": [[0, 0], [2, 1]]}},
      "hpNumCfg": [{"character": 49, "name": "1", "gap": 20}, {"character": 50, "name": "2", "gap": 30},
                   {"character": 45, "name": "jian", "gap": 10}],
      "other_hpNumCfg": [{"character": 55, "name": "7", "gap": 16}]}})");
    // A line effect of the role "hero".
    data.Write("Resources/Fx/hero/fx_chain.prefab",
               R"({"components": {"LineControl": {"sourceTran": "@source", "endTran": "@end"}},
                   "children": [{"name": "source"}, {"name": "end"}]})");
    Boot();
    pz::framework::AssetLoaderHelper::isUseBundle = false;

    SceneObject& rig = SceneObject::Create("Rig");
    SceneObject& eye = SceneObject::Create("Eye", rig.GetTransform());
    eye.GetTransform().SetPosition({0, 2, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    // Switched off while the controller is added and filled in, so that it wakes with its camera
    // and its HUD parent already set.
    rig.SetActive(false);
    controller = rig.AddComponent<CameraController>();
    controller->Camera_3D = camera;
    controller->hpContent = SceneObject::Create("HpContent").GetTransform();
    rig.SetActive(true);

    SceneObject& model = SceneObject::Create("Unit");
    unit = model.AddComponent<Unit>();
    unit->head = SceneObject::Create("head", model.GetTransform()).GetTransform();
    unit->head->SetLocalPosition({0, 2, 0});
    unit->body = SceneObject::Create("body", model.GetTransform()).GetTransform();
    unit->body->SetLocalPosition({0, 1, 0});
    ui = engine::New<PlayerLuaUI>();
    // The container gets the unit as its base type and must find the anchors through it.
    ui->Init(nullptr, Handle<LuaViewHelper>(unit));
  }

  void TearDown() override {
    // A test may already have destroyed the container, so a second Destroy has to be harmless.
    if (ui) ui->Destroy();
    ui = nullptr;
    pz::framework::AssetLoaderHelper::isUseBundle = true;
  }

  static std::string Digits() {
    std::string text;
    for (int i = 0; i < 6; ++i) {
      text += std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) +
              R"(", "components": {"RectTransform": {"sizeDelta": [20, 20]}, "Image": {}}})";
    }
    return text;
  }

  // Bars show their fill through the width of the rectangle, so this is the value to measure.
  static float Width(const Handle<engine::Image>& image) {
    return image->GetComponent<engine::RectTransform>()->SizeDelta().x;
  }

  // Projects with the camera as it is now. Call it again after a move, a focus or a resize, as an
  // earlier result is then out of date.
  Vector3 OnScreen(const Handle<engine::Transform>& anchor) const { return controller->worldToUI(anchor->Position()); }

  Handle<CameraController> controller;
  Handle<Unit> unit;
  Ref<PlayerLuaUI> ui;
};

TEST_F(HeadUp, ALossMovesTheBarAlongItsCurvesByTheShareLostAndFlashesTheOutline) {
  const Ref<vesk::HpBar> bar = ui->CreateHpBar(2, 1000, unit->head, false);
  EXPECT_EQ(ui->CreateHpBar(2, 1000, unit->head, false), bar) << "one bar per unit";
  BarProgress& hp = *bar->hp_bar;
  hp.SetValue(1000, 1000, true);
  EXPECT_EQ(Width(hp.m_top), 126);
  EXPECT_EQ(hp.m_light->GetColor().a, 0) << "the outline starts invisible";

  // The loss is 500 of 1000, a share of 0.5. The top's 0.5 s therefore shrinks to 0.25 s and the
  // middle's 1 s to 0.5 s.
  hp.SetValue(500, 1000, false);
  hp.Update(0.25f);  // half of the bar is lost, so the curves play at half their length
  EXPECT_FLOAT_EQ(Width(hp.m_top), 63) << "the top's curve is over";
  EXPECT_GT(Width(hp.m_mid), 60);
  EXPECT_LT(Width(hp.m_mid), 120) << "the middle trails it";
  // Now 0.55 s in, past the middle's 0.5 s.
  hp.Update(0.3f);
  EXPECT_FLOAT_EQ(Width(hp.m_mid), 60);
  hp.Update(0.5f);
  EXPECT_NEAR(hp.m_light->GetColor().a, 0.2f, 1e-5f) << "the flash ends at its curve's last value";

  // Set directly, so the gain that follows starts from a settled bar with no flash under way.
  hp.SetValue(500, 1000, true);
  hp.SetValue(800, 1000, false);
  EXPECT_EQ(hp.max_light_time, 0) << "a gain never flashes";
  // The value stays at 800 while the maximum doubles, so the fill drops to one half, or 63 of 126.
  hp.SetValue(800, 1600, false);
  EXPECT_GT(hp.max_light_time, 0) << "a change of the maximum alone counts as a loss";
  hp.Update(0.001f);
  EXPECT_FLOAT_EQ(Width(hp.m_top), 63) << "and covers no share, so it completes at once";
}

// With a maximum of 300 and three layers, each layer stands for 100 points. Index 0 is the
// uppermost layer, and the picture beneath is shown only while another layer remains.
TEST_F(HeadUp, ALayeredBarShowsEachShareOnItsOwnLayerAndNoMaximumFillsNothing) {
  BarProgress& hp = *ui->CreateHpBar(2, 300, unit->head, true)->hp_bar;
  ASSERT_EQ(hp.sprites.size(), 3u);
  struct Case {
    int value, layer;
    float width;
    bool under;
  };
  // 250 leaves 50 on layer 0, which is half of it. 200 and 100 are exact multiples and show a full
  // layer, not an empty one above it. At 100 the last layer is reached and nothing lies beneath.
  for (const Case& c :
       {Case{250, 0, 63, true}, Case{150, 1, 63, true}, Case{100, 2, 126, false}, Case{200, 1, 126, true}}) {
    hp.SetValue(c.value, 300, true);
    EXPECT_EQ(hp.curIndex, c.layer) << c.value;
    EXPECT_FLOAT_EQ(Width(hp.m_top), c.width) << c.value;
    EXPECT_EQ(hp.m_top_bg->GetSceneObject().ActiveSelf(), c.under) << c.value;
  }
  // Two points cannot be split into three whole layers, so the fill is 1 of 2.
  hp.SetValue(1, 2, true);
  EXPECT_FLOAT_EQ(Width(hp.m_top), 63) << "a maximum below the layer count fills by the whole";
  // Both paths are tried, since a division by the zero maximum could put a NaN into either the
  // direct width or the animated one.
  for (const bool direct : {true, false}) {
    hp.SetValue(5, 0, direct);
    hp.Update(0.1f);
    EXPECT_EQ(Width(hp.m_top), 0) << direct;
    EXPECT_FALSE(std::isnan(Width(hp.m_mid))) << direct;
  }
}

TEST_F(HeadUp, TheBarReadsItsUnitsArrayAndKeepsItsValuesWhenTheSlotsHoldNoNumbers) {
  // Slots 21 and 22 hold the health and its maximum, 40 of 100, and slots 24 and 25 the anger, 3
  // of 4. The whole range is filled with numbers first, so the later failure comes from one slot
  // alone.
  Lua(R"(
    slots, access = {}, engine.PinnedArray()
    for i = 1, 25 do slots[i] = 0 end
    slots[20], slots[21], slots[22], slots[23], slots[24], slots[25] = 1, 40, 100, 1, 3, 4
    lua_safe_pin_bind(slots, access)
  )");
  // The array is set before the bar exists, so the container must pass it on to the bar it
  // creates.
  ui->SetTable(Lua<Ref<engine::PinnedArray>>("return access"));
  const Ref<vesk::HpBar> bar = ui->CreateHpBar(1, 100, unit->head, false);
  ui->Update(0.02f);
  EXPECT_FLOAT_EQ(Width(bar->hp_bar->m_top), 126 * 0.4f);
  EXPECT_FLOAT_EQ(Width(bar->anger_bar->m_top), 126 * 0.75f);
  // A slot that stops being a number must leave the last good fill in place instead of emptying
  // the bar.
  Lua("slots[21] = 'oops'");
  ui->Update(0.02f);
  EXPECT_FLOAT_EQ(Width(bar->hp_bar->m_top), 126 * 0.4f);
  ui->SetTable(nullptr);
  EXPECT_TRUE(bar->m_Table) << "none leaves the bar reading its array";
}

TEST_F(HeadUp, BarsAndBubblesStayOverTheirUnitsThroughMovesAFocusAndAResize) {
  const Ref<vesk::HpBar> bar = ui->CreateHpBar(1, 100, unit->head, false);
  const Ref<vesk::PlayerTalk> talk = ui->CreateTalk(unit->head);
  // Runs one update by hand and compares both parts with a fresh projection of the head.
  // LateUpdate comes after Update, and the target is read last so that it belongs to the same
  // camera state.
  const auto over = [&] {
    ui->Update(0.02f);
    ui->LateUpdate();
    const Vector3 want = OnScreen(unit->head);
    // Only x and y are compared; depth has no part in where the item appears.
    for (const Handle<SceneObject>& object : {bar->m_obj, talk->m_obj}) {
      const Vector3 at = object->GetTransform().Position();
      if (std::abs(at.x - want.x) > 0.01f || std::abs(at.y - want.y) > 0.01f) return false;
    }
    return true;
  };
  EXPECT_TRUE(over());
  unit->GetTransform().SetPosition({3, 0, 2});
  EXPECT_TRUE(over());
  // A label is placed over its unit when it begins, and rises from there.
  const auto labelled = [&] {
    // The label is checked straight after creation, with no update between, so creation itself
    // must place it. Being the newest, it has index 0 and no stack offset.
    const Ref<HpLabel> label = ui->CreateHpLabel("-1", 0, 1);
    const Vector3 at = label->m_obj->GetTransform().Position(), want = OnScreen(unit->head);
    return std::abs(at.x - want.x) < 0.01f && std::abs(at.y - want.y) < 0.01f;
  };
  controller->Focus(unit->GetTransform());
  // The camera may move in any of these frames, so the parts are checked after each one. Labels
  // are sampled at frames 5, 15, 25 and 35.
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    ASSERT_TRUE(over()) << frame;
    if (frame % 10 == 5) {
      EXPECT_TRUE(labelled()) << frame;
    }
  }
  // The height stays at 720 and only the width shrinks, which changes the aspect ratio from 16:9
  // to 4:3.
  engine::Screen::SetResolution(960, 720);
  Step();
  EXPECT_TRUE(over()) << "the picture is narrower, so the unit is elsewhere on it";
  EXPECT_TRUE(labelled());
  // The resolution is set through a static call and not through the fixture, so the test puts it
  // back itself.
  engine::Screen::SetResolution(1280, 720);
}

// A bubble is hidden by a scale close to zero, not by switching its object off, so the scale tells
// whether it shows.
TEST_F(HeadUp, ABubbleShowsForItsTimeAndANewScaleWaitsForTheNextTalk) {
  const Ref<vesk::PlayerTalk> talk = ui->CreateTalk(unit->head);
  EXPECT_EQ(ui->CreateTalk(unit->head), talk);
  engine::Transform& bubble = talk->m_obj->GetTransform();
  EXPECT_LT(bubble.LocalScale().x, 0.001f);
  talk->talk("Hold the line!", 1);
  EXPECT_EQ(bubble.LocalScale().x, 1);
  // The bubble is on screen, so the new scale is only stored. It appears with the next talk, at
  // the end of this test.
  talk->SetScale(2);
  EXPECT_EQ(bubble.LocalScale().x, 1);
  // 0.6 s is within the 1 s asked for; the second step makes 1.2 s and hides it.
  ui->Update(0.6f);
  EXPECT_EQ(talk->m_textUI->GetText(), "Hold the line!");
  ui->Update(0.6f);
  EXPECT_LT(bubble.LocalScale().x, 0.001f);
  EXPECT_EQ(talk->m_textUI->GetText(), "");
  talk->talk("For ever", 0);
  ui->Update(100);
  EXPECT_EQ(bubble.LocalScale().x, 2) << "no time shows it until the next hide";
}

// Each new label takes index 0 and pushes the older ones up by one. The last argument picks the
// anchor: 1 for the head, 0 for the body.
TEST_F(HeadUp, LabelsOfAGroupStackNewestFirstAndEndWithTheirMotion) {
  const Ref<HpLabel> first = ui->CreateHpLabel("-12", 0, 1);
  const Ref<HpLabel> second = ui->CreateHpLabel("-21", 0, 1);
  const Ref<HpLabel> third = ui->CreateHpLabel("-1", 0, 0);
  EXPECT_EQ(first->m_index, 2);
  EXPECT_EQ(second->m_index, 1);
  EXPECT_EQ(third->m_index, 0);
  // Index 2 times the configured offset of 30 gives 60.
  EXPECT_EQ(first->offsetPos, (engine::Vector2{0, 60}));
  const Vector3 head = OnScreen(unit->head);
  // The stack offset is recorded but not yet applied, as no frame has passed since the labels were
  // made.
  EXPECT_NEAR(first->m_obj->GetTransform().Position().y, head.y, 0.01f);
  EXPECT_NEAR(third->m_obj->GetTransform().Position().y, OnScreen(unit->body).y, 0.01f) << "over the body";
  // Just longer than the 1 s curve of a common hit.
  StepSeconds(1.1);
  EXPECT_TRUE(ui->mHpLabelGroups[0].empty()) << "their motions have ended";
  EXPECT_FALSE(first->m_obj) << "given back";
}

// Labels that show a word raise layerNum while they live. Each must lower it exactly once,
// whichever of Destroy, RemoveAllHpLabel or the end of the motion gets there first.
TEST_F(HeadUp, WordLabelsCountTheirLayersOnceEvenWhenDestroyedTwice) {
  const Ref<HpLabel> block = ui->CreateHpLabel("99", 5, 1);
  const Ref<HpLabel> kill = ui->CreateHpLabel("7", 8, 1);
  EXPECT_EQ(ui->layerNum, 2);
  EXPECT_EQ(ui->curLayer, 2) << "set by the first of them";
  EXPECT_FALSE(block->hpController->numbers[0]->GetSceneObject().ActiveSelf()) << "a block shows no digits";
  EXPECT_TRUE(kill->hpController->numbers[0]->GetSceneObject().ActiveSelf()) << "a kill shows its digits";
  EXPECT_TRUE(kill->imgObj->ActiveSelf());
  kill->Destroy();
  EXPECT_EQ(ui->layerNum, 1);
  ui->RemoveAllHpLabel();
  // Both labels are already gone by now; a second decrement would take the count below zero.
  kill->Destroy();
  block->Destroy();
  EXPECT_EQ(ui->layerNum, 0);
  EXPECT_EQ(ui->curLayer, 0);
  // Outlasts the longest configured motion, the 2 s of a kill, so a callback left running would
  // have fired.
  StepSeconds(3);
  EXPECT_EQ(ui->layerNum, 0) << "an ended motion does not count a destroyed label again";
}

TEST_F(HeadUp, DigitsAreSpacedByTheirGapsAndAnUnknownCharacterIsLeftOut) {
  auto atlas = engine::New<engine::SpriteAtlas>();
  auto sheet = engine::New<engine::Texture>(64, 16);
  // A digit's sprite name is a prefix plus the name from the configuration, so '-' needs the
  // sprite ending in "jian".
  for (const char* name : {"a_ui_putong_1", "a_ui_putong_2", "a_ui_putong_jian"}) {
    const Ref<engine::Sprite> sprite = engine::Sprite::Create(*sheet, {0, 0, 16, 16});
    sprite->name = name;
    atlas->Add(*sprite);
  }
  // Placed in the pool under the name that the label asks for, so no atlas asset is needed.
  pz::framework::SpriteAtlasHelper::addPool("Atlas/language_zh_cn", atlas);
  const Ref<HpLabel> label = ui->CreateHpLabel("-12", 0, 1);
  vesk::HpLabelController& digits = *label->hpController;
  const auto x = [&](size_t i) {
    return digits.numbers[i]->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
  };
  // Neighbours are spaced by the mean of their gaps: (10 + 20) / 2 = 15 between '-' and '1', then
  // (20 + 30) / 2 = 25 between '1' and '2'.
  EXPECT_EQ(digits.numberGaps, (std::vector<float>{10, 20, 30}));
  EXPECT_EQ(x(0), -154);
  EXPECT_EQ(x(1), -154 + 15);
  EXPECT_EQ(x(2), -154 + 15 + 25);
  digits.SetText("1x2", 0);
  // The unknown 'x' adds no gap, but it still uses up its image: image 1 is hidden and '2' is
  // drawn by image 2.
  EXPECT_EQ(digits.numberGaps, (std::vector<float>{20, 30}));
  EXPECT_FALSE(digits.numbers[1]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(x(2), -154 + 25) << "the next digit is placed by its own gap";
  // Seven characters for six images. The positions of the previous text must remain.
  digits.SetText("1234567", 0);
  EXPECT_EQ(x(2), -154 + 25) << "a text longer than the digits is not laid out";
}

TEST_F(HeadUp, AThousandLabelsLeaveTheObjectCountFlat) {
  const auto burst = [&] {
    // Odd rounds of the loop make common hits and even ones kills, so both kinds of label pass
    // through the pool.
    for (int i = 0; i < 10; ++i) ui->CreateHpLabel("-" + std::to_string(i), i % 2 ? 0 : 8, 1);
    StepSeconds(2.1);
  };
  // The first burst fills the pools, so the count taken after it is the level that a hundred more
  // must return to.
  burst();
  const int64_t objects = engine::Object::LiveCount();
  for (int round = 0; round < 100; ++round) burst();
  EXPECT_EQ(engine::Object::LiveCount(), objects);
}

}  // namespace

namespace {

TEST_F(HeadUp, ALabelOverAModelWithoutABodyStaysWhereItIs) {
  // The last argument 0 below asks for the body, which this unit now lacks.
  unit->body = nullptr;
  const Ref<HpLabel> label = ui->CreateHpLabel("-12", 0, 0);
  ASSERT_TRUE(label->m_obj);
  EXPECT_FALSE(label->m_follow->m_target_tran);
  const Vector3 at = label->m_obj->GetTransform().Position();
  // Called by hand, as either one could move the label to a wrong place when there is no target.
  label->m_follow->Refresh();
  label->m_follow->Update();
  EXPECT_EQ(label->m_obj->GetTransform().Position(), at);
}

TEST_F(HeadUp, TheFootMarkerOfTheOwnSideDrawsTheLevelAtFourFifths) {
  data.Write("Resources/UI/Battle/PlayerFootUI_Left.prefab",
             R"({"components": {"RectTransform": {}, "HpLabelController": {"numbers": ["@n0", "@n1"]}},
                 "children": [{"name": "Icon", "components": {"RectTransform": {}, "Image": {}}},
                              {"name": "n0", "components": {"RectTransform": {}, "Image": {}}},
                              {"name": "n1", "components": {"RectTransform": {}, "Image": {}}}]})");
  auto atlas = engine::New<engine::SpriteAtlas>();
  auto sheet = engine::New<engine::Texture>(64, 16);
  // A sprite of 20 by 10 becomes 16 by 8 at four fifths. Its sides differ so that swapped axes
  // would show.
  const Ref<engine::Sprite> one = engine::Sprite::Create(*sheet, {0, 0, 20, 10});
  one->name = "a_ui_putong_1";
  atlas->Add(*one);
  pz::framework::SpriteAtlasHelper::addPool("Atlas/language_zh_cn", atlas);
  // Level 11 needs the same sprite for both digits, so one sprite in the atlas is enough.
  const Ref<vesk::FootUI> marker = ui->CreateFootUI(1, unit->GetTransform(), "icon", 11, 0);
  // The other camp is ignored here: the container keeps the marker it already has.
  EXPECT_EQ(ui->CreateFootUI(2, unit->GetTransform(), "icon", 11, 0), marker);
  ASSERT_TRUE(marker->m_obj) << "camp 1 has the left-hand marker";
  const auto size = [&](int i) {
    return marker->hpCon->numbers[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->SizeDelta();
  };
  EXPECT_EQ(size(0), (engine::Vector2{16, 8}));
  EXPECT_EQ(size(1), (engine::Vector2{16, 8}));
  EXPECT_EQ(marker->hpCon->numbers[0]->GetComponent<engine::RectTransform>()->AnchoredPosition(),
            (engine::Vector2{-154, -24}));
}

TEST_F(HeadUp, AConfigurationOnASceneRootShowsItsUnitWithABarAndTheOneUnderBootDoesNot) {
  // The fixture switched bundle mode off, so it is turned on first; otherwise a change made by
  // either configuration could not be seen.
  pz::framework::AssetLoaderHelper::isUseBundle = true;
  vesk::Config::Instance();
  Step();
  EXPECT_TRUE(pz::framework::AssetLoaderHelper::isUseBundle) << "the singleton under Boot leaves bundle mode alone";

  SceneObject& model = SceneObject::Create("hero");
  SceneObject::Create("head", model.GetTransform()).GetTransform().SetLocalPosition({0, 2, 0});
  auto& view = model.AddComponent<vesk::PlayerLuaViewHelper>();
  SceneObject& viewer = SceneObject::Create("Viewer");
  auto& config = viewer.AddComponent<vesk::Config>();
  // Set before the first frame, in which the configuration builds the container and the bar for
  // its target.
  config.target = view;
  Step();
  TakeError("has no animator");
  EXPECT_FALSE(pz::framework::AssetLoaderHelper::isUseBundle);
  ASSERT_TRUE(config.mHpBar);
  EXPECT_TRUE(config.mHpBar->m_obj);
  EXPECT_EQ(config.m_ui, view.m_ui);
  EXPECT_EQ(config.mHpBar, view.m_ui->mBar);
}

// Items attached with AddHeadUI belong to the bar: removing one returns it alone, and destroying
// the bar returns the rest along with the bar's own object.
TEST_F(HeadUp, WhatScriptsAttachToABarGoesBackToThePoolWithIt) {
  data.Write("Resources/UI/Battle/Buff.prefab", R"({"components": {"RectTransform": {}}})");
  const Ref<vesk::HpBar> bar = ui->CreateHpBar(2, 100, unit->head, false);
  EXPECT_EQ(bar->GetBarProgress(0), bar->hp_bar);
  EXPECT_EQ(bar->GetBarProgress(2), bar->anger_bar) << "any type but 0";
  const Handle<SceneObject> first = vesk::HeadUpItem("Battle/Buff"), second = vesk::HeadUpItem("Battle/Buff");
  bar->AddHeadUI(first);
  bar->AddHeadUI(second);
  bar->RemoveHeadUI(first);
  EXPECT_FALSE(first->ActiveSelf()) << "given back";
  EXPECT_TRUE(second->ActiveSelf());
  // Kept aside because the bar lets go of its handle when destroyed. Pooled objects stay alive but
  // inactive, so they can still be asked.
  const Handle<SceneObject> object = bar->m_obj;
  ui->Destroy();
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(bar->m_obj);
  EXPECT_TRUE(bar->head_ui_obj.empty());
  // A script may still hold the bar after its unit is gone, so updating or destroying it again
  // must do nothing.
  bar->Update(0.1f);
  bar->Destroy();
  EXPECT_FALSE(ui->mBar) << "the container has let go of it";
}

TEST_F(HeadUp, ABossMarkerIsMadeOnceAndALineAnewEachTimeFollowingItsViewsArray) {
  data.Write("Resources/UI/Battle/StageBossUI.prefab", R"({"components": {"RectTransform": {}}})");
  const Ref<vesk::StageBossUI> boss = ui->CreateStageBossUI(unit->head);
  EXPECT_EQ(ui->CreateStageBossUI(unit->head), boss);
  ASSERT_TRUE(boss->m_obj);
  EXPECT_NEAR(boss->m_obj->GetTransform().Position().y, OnScreen(unit->head).y, 0.01f);

  // Lines are loaded through ResourcesHelper, which has a flag of its own beside the one the
  // fixture sets.
  pz::framework::ResourcesHelper::useAssetBundle = false;
  // A missing prefab still yields a line object, but logs an error each time, hence two errors.
  // Both results live until the comparison is done, so they cannot share an address.
  EXPECT_NE(ui->CreatePlayerLine("hero", "fx_none"), ui->CreatePlayerLine("hero", "fx_none"));
  EXPECT_EQ(TakeError("player_name = hero prefabName = fx_none 没有加载到 ~~~~~~~~~~~ "), 2);

  unit->GetTransform().SetPosition({2, 0, 0});
  const Ref<vesk::PlayerLine> line = ui->CreatePlayerLine("hero", "fx_chain");
  ASSERT_TRUE(line->m_owner);
  // The unit stands at (2, 0, 0), so a local position of zero means the line hangs under it and
  // moves with it.
  EXPECT_EQ(line->m_obj->GetTransform().LocalPosition(), Vector3{}) << "placed on its unit";
  // The first three numbers are the end point and the last three the source.
  Lua(R"(
    ends, access = {4, 5, 5, 1, 0, 1}, engine.PinnedArray()
    lua_safe_pin_bind(ends, access)
  )");
  line->m_owner->PinTable(Lua<Ref<engine::PinnedArray>>("return access"));
  Step();
  EXPECT_EQ(line->m_line_con->endTran->Position(), (Vector3{4, 5, 5})) << "the end follows the array";
  EXPECT_EQ(line->m_line_con->sourceTran->Position(), (Vector3{1, 0, 1}));
  // Copied first so that the pooled object can still be checked once the line is destroyed.
  const Handle<SceneObject> object = line->m_obj;
  line->Destroy();
  EXPECT_FALSE(object->ActiveSelf()) << "given back";
  pz::framework::ResourcesHelper::useAssetBundle = true;
}

// The check concerns the distance on the ground plane. From (1, 0, 1) to (1, 5, 1) it is zero
// despite the height of 5, so there is no direction to stretch the line along.
TEST_F(HeadUp, ALineBetweenTwoPointsOneAboveTheOtherIsNotRedrawn) {
  SceneObject& object = SceneObject::Create("Line");
  auto& control = object.AddComponent<LineControl>();
  control.sourceTran = SceneObject::Create("source", object.GetTransform()).GetTransform();
  control.endTran = SceneObject::Create("end", object.GetTransform()).GetTransform();
  // Built without a container or an array; the two points are written straight into its fields, so
  // only refreshLine is under test.
  auto line = engine::New<vesk::PlayerLine>();
  line->m_line_con = control;
  line->sourcePos = {1, 0, 1};
  line->curEndPos = {1, 5, 1};
  line->refreshLine();
  EXPECT_EQ(control.endTran->Position(), Vector3{}) << "no way across, nothing drawn";
  // 3 along x and 4 along z make 5 units across, so this time both ends are moved.
  line->curEndPos = {4, 5, 5};
  line->refreshLine();
  EXPECT_EQ(control.endTran->Position(), (Vector3{4, 5, 5}));
  EXPECT_EQ(control.sourceTran->Position(), (Vector3{1, 0, 1}));
}

}  // namespace
