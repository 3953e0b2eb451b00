/*
 * Checks developer aids against real engine objects: debug dots, gizmo scale, frame rate labels, a
 * checker for mesh rebuilds, a screenshot camera and a unit's record of attributes and damage. The
 * tests of labels, checker and screenshots attach a component, advance frames with Step and read a
 * label, the log or a file. Step lengths matter there, since the labels change only after a set
 * time. The unit's tests call their component directly, with fixed-point numbers in which 1024
 * stands for one.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/lua/LuaState.h"
#include "engine/render/Camera.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "framework/debug/Diagnostics.h"
#include "framework/debug/PlayerDataShow.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::Vector3;

/// In the editor, where debug lines are kept.
class DiagnosticsTest : public test::ClientTest {
 protected:
  // The constructor runs before SetUp, so the setting is in place for the whole set-up of the
  // client.
  DiagnosticsTest() { environment.settings.Set("editor", true); }
};

TEST_F(DiagnosticsTest, ADotIsASquareOfFourEdgesAtItsDepth) {
  // Size 2 around (5, 5) reaches one unit to either side, hence the corners at 4 and 6. The depth
  // 1 is passed on unchanged.
  DebugEx::DebugDrawDot({5, 5, 1}, 2, engine::Color::White(), 3);
  std::vector<std::pair<Vector3, Vector3>> edges;
  for (const engine::DebugLines::Line& line : engine::DebugLines::Current()) edges.emplace_back(line.from, line.to);
  EXPECT_THAT(edges, testing::ElementsAre(testing::Pair(Vector3{4, 4, 1}, Vector3{6, 4, 1}),
                                          testing::Pair(Vector3{4, 4, 1}, Vector3{4, 6, 1}),
                                          testing::Pair(Vector3{6, 4, 1}, Vector3{6, 6, 1}),
                                          testing::Pair(Vector3{4, 6, 1}, Vector3{6, 6, 1})));
}

TEST_F(DiagnosticsTest, AGizmoShowsAsEightyPixels) {
  EXPECT_EQ(GizmoUtils::GetGizmoSize({1, 2, 3}), 20) << "without a camera";
  engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  // The size is the world length that covers 80 pixels at the point's depth, so it grows in
  // proportion to the distance from the camera.
  const float near = GizmoUtils::GetGizmoSize({0, 0, 5});
  const float far = GizmoUtils::GetGizmoSize({0, 0, 10});
  EXPECT_GT(near, 0);
  EXPECT_NEAR(far / near, 2, 0.01) << "twice as far, twice as large";
  const engine::Handle<engine::Camera> camera = engine::Camera::Main();
  ASSERT_TRUE(camera);
  // Projects both ends of a segment as long as the gizmo at depth 5; on the screen they must lie
  // 80 pixels apart.
  const Vector3 a = camera->WorldToScreenPoint({0, 0, 5});
  const Vector3 b = camera->WorldToScreenPoint({near, 0, 5});
  EXPECT_NEAR(b.x - a.x, 80, 0.1);
}

TEST_F(DiagnosticsTest, TheFrameRateShowsEveryOneAndAHalfSeconds) {
  engine::SceneObject& holder = engine::SceneObject::Create("Fps");
  engine::Text& label = holder.AddComponent<engine::Text>();
  FPSSetting& fps = holder.AddComponent<FPSSetting>();
  fps.showText = label;
  // The frame times add up in single precision, so that 1.5 s are reached after 90 or 91 frames.
  Step(89, 1.0 / 60);
  EXPECT_EQ(label.GetText(), "");
  Step(2, 1.0 / 60);
  EXPECT_EQ(label.GetText(), "FPS:60");
  // These two steps cover frames 90 and 91. If the label was written at frame 90, one frame has
  // been counted since, otherwise none.
  EXPECT_LE(fps.frameCount, 1);
  // Emptied so that the same text can only come from a second write.
  label.SetText("");
  Step(91, 1.0 / 60);
  EXPECT_EQ(label.GetText(), "FPS:60");
  // LimitNum cuts off digits towards zero and does not round: 59.96 gives 59.9, and -1.27 gives
  // -1.2.
  EXPECT_FLOAT_EQ(FPSSetting::LimitNum(59.96f, 1), 59.9f);
  EXPECT_FLOAT_EQ(FPSSetting::LimitNum(-1.27f, 1), -1.2f);
}

TEST_F(DiagnosticsTest, TheFrameCounterShowsTheSmoothedRate) {
  engine::SceneObject& holder = engine::SceneObject::Create("Frames");
  engine::Text& label = holder.AddComponent<engine::Text>();
  holder.AddComponent<FrameUI>();
  // Forty frames of 0.04 s last 1.6 s, and the rate is 1 / 0.04 = 25. The five frames below end at
  // 1.8 s, before another second of waiting is over.
  Step(40, 0.04);
  EXPECT_EQ(label.GetText(), "F : 25");
  label.SetText("");
  Step(5, 0.04);
  EXPECT_EQ(label.GetText(), "") << "it waits a second before showing again";
}

TEST_F(DiagnosticsTest, TheMeshCheckerNamesWhatWaitsToBeRebuiltInTheFrameOfTheChange) {
  engine::SceneObject& hud = engine::SceneObject::Create("Hud");
  hud.AddComponent<engine::Canvas>();
  engine::SceneObject& badge = engine::SceneObject::Create("Badge", hud.GetTransform());
  badge.AddComponent<engine::RectTransform>().SetSizeDelta({50, 50});
  auto& image = badge.AddComponent<engine::Image>();
  hud.AddComponent<CheckBatchMesh>();
  Step(2);
  // Takes away the reports of the first build, so that the count below belongs to the colour
  // change alone.
  TakeError("引起");
  image.SetColor({1, 0, 0, 1});
  Step();
  EXPECT_EQ(TakeError("Badge引起Hud网格重建"), 1) << "the graphic and its canvas";
  Step(2);
  EXPECT_EQ(TakeError("引起"), 0) << "a still screen has nothing waiting";
  // A report from the layout queue names no canvas, so the fragment searched for differs from the
  // one above.
  engine::LayoutRebuilder::MarkLayoutForRebuild(image.GetRectTransform());
  Step();
  EXPECT_GE(TakeError("引起网格重建"), 1) << "the layout queue";
}

TEST_F(DiagnosticsTest, SpaceSavesWhatTheCropCameraSees) {
  engine::SceneObject& eye = engine::SceneObject::Create("Crop");
  CropPicture& crop = eye.AddComponent<CropPicture>();
  // Camera and size are set before the first step, by the end of which the component has given its
  // render texture to the camera.
  crop.cropCamera = eye.AddComponent<engine::Camera>();
  crop.TexSize = {32, 16};
  Step();
  EXPECT_EQ(crop.cropCamera->targetTexture, crop.renderTexture);
  // The key is down for a single frame, so exactly one picture is reported. Capture below takes
  // another without the key and returns its path.
  engine::Input::InjectKey(engine::Key::Space, true);
  Step();
  engine::Input::InjectKey(engine::Key::Space, false);
  EXPECT_EQ(Logged("截图完成!"), 1);
  const std::string path = crop.Capture();
  EXPECT_THAT(path, testing::MatchesRegex(".*//ArtOutput//[0-9]+\\.png"));
  const std::string bytes = engine::ReadFile(path);
  // A PNG file begins with one non-text byte followed by these three letters.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

class PlayerDataShowTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    unit = engine::SceneObject::Create("Unit").AddComponent<PlayerDataShow>();
    // The second argument picks the camp: 1 gives hero and 2 gives enemy.
    unit->Init("A", 1);
  }
  engine::Handle<PlayerDataShow> unit;
};

TEST_F(PlayerDataShowTest, KeepsTheValueBeforeTheLastChangeOnly) {
  EXPECT_EQ(unit->camp, "hero");
  EXPECT_EQ(unit->playerData.size(), 32u);
  EXPECT_EQ(unit->playerData[17].language, "攻速");
  const int64_t one = 1024;
  // Evaluates a Lua table and hands it over as a script would. Plain attributes are raw numbers
  // and atk is a table with a value field, both scaled by 1024.
  const auto refresh = [&](std::string_view table) {
    unit->RefreshData(LuaEnv().DoString<engine::Ref<engine::LuaTable>>(std::string("return ") + std::string(table)));
  };
  refresh("{hp = 100 * 1024, atk = {value = 7 * 1024}, anger = 50 * 1024}");
  EXPECT_FLOAT_EQ(unit->playerData[0].getCurValue(), 100);
  EXPECT_FLOAT_EQ(unit->playerData[3].getCurValue(), 7);
  EXPECT_FLOAT_EQ(unit->playerData[2].getCurValue(), 0) << "anger comes only through RefreshAnger";
  // The 5 raw units are 5 / 1024, about 0.005, and are ignored. Storing them would also have
  // pushed out the last value that the next refresh is compared with.
  refresh("{hp = 100 * 1024 + 5, atk = {value = 7 * 1024}}");
  EXPECT_EQ(unit->playerData[0].curValue.GetRaw(), 100 * one) << "less than a hundredth changes nothing";
  refresh("{hp = 90 * 1024, atk = {value = 7 * 1024}}");
  EXPECT_FLOAT_EQ(unit->playerData[0].getLastValue(), 100);
  EXPECT_FLOAT_EQ(unit->playerData[0].getCurValue(), 90);
  unit->RefreshAnger(30 * one);
  EXPECT_FLOAT_EQ(unit->playerData[2].getCurValue(), 30);

  // The entry under 5 is atd. The empty table does not name it either, yet its absence is
  // reported, so a refresh goes through its own list of attributes and not through the table's
  // keys.
  unit->playerData.erase(5);
  refresh("{}");
  EXPECT_EQ(TakeError(" 属性 atd 找不到 "), 1);
}

TEST_F(PlayerDataShowTest, FilesDamageByWhoDealtIt) {
  // The first argument tells whether the unit dealt the damage. True files the entry under
  // attackList with the unit as killer, false under injureList with the unit as victim. The raw
  // 2048 reads as 2048 / 1024 = 2.
  unit->AddDamageData(true, "B", 2048, "slash", true, false, false, 1, 2);
  unit->AddCustomData(false, "C", 512, "bite", false, false, true, 3, 4);
  ASSERT_EQ(unit->attackList.size(), 1u);
  EXPECT_EQ(unit->attackList[0].killer, "A");
  EXPECT_EQ(unit->attackList[0].victim, "B");
  EXPECT_FLOAT_EQ(DamageLog::getFLoatValue(unit->attackList[0].damage), 2);
  ASSERT_EQ(unit->injureList.size(), 1u);
  EXPECT_EQ(unit->injureList[0].killer, "C");
  EXPECT_EQ(unit->injureList[0].victim, "A");
  EXPECT_TRUE(unit->injureList[0].isDodge);
  unit->Clear();
  EXPECT_TRUE(unit->attackList.empty() && unit->injureList.empty());
  unit->Init("A", 2);
  EXPECT_EQ(unit->camp, "enemy");
}

}  // namespace
}  // namespace pz::framework
