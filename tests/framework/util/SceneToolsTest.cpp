/*
 * Covers the helpers that work on scene trees, directions on the ground, class names, text
 * scrambling, screenshots and text measurement. Most tests build a small tree with the fixture's
 * Make and compare the nodes or names that a helper returns. Several helpers differ just in
 * whether the starting node itself counts, and the expected lists pin that down.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/File.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "framework/util/EncrypDecryptTool.h"
#include "framework/util/GlobalTools.h"
#include "framework/util/TakeScreenshot.h"
#include "framework/util/Tools.h"
#include "framework/util/TranformTools.h"
#include "support/ClientTest.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using test::ClientTest;

class SceneToolsTest : public ClientTest {
 protected:
  // Without a parent the object becomes the root of a tree of its own.
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
  }
  static std::vector<std::string> Names(const std::vector<engine::Handle<Transform>>& list) {
    std::vector<std::string> names;
    for (const auto& node : list) names.push_back(node->GetSceneObject().name);
    return names;
  }
};

TEST_F(SceneToolsTest, FullNamesJoinThePathWithBackslashesAndLevelsCutItsTop) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B", &a);
  SceneObject& c = Make("C", &b);
  // A level is the number of names cut from the top: 1 removes A from the path, and 3 removes all
  // of it, leaving an empty string.
  EXPECT_EQ(TranformBind::GetFullName(c), "A\\B\\C");
  EXPECT_EQ(TranformBind::GetFullNameLevel(c, 1), "B\\C");
  EXPECT_EQ(TranformBind::GetFullNameLevel(c, 3), "");
  // The name to find is the full path from the top of the tree, not one relative to the node where
  // the search starts.
  EXPECT_EQ(TranfromTools::FindChildByFullName(a.GetTransform(), "A\\B\\C").Get(), &c.GetTransform());
  EXPECT_EQ(TranfromTools::FindChildByFullNameLevel(a.GetTransform(), "B\\C", 1).Get(), &c.GetTransform());
  EXPECT_FALSE(TranfromTools::FindChildByFullName(c.GetTransform(), "A\\B\\C")) << "the parent is never a match";
}

TEST_F(SceneToolsTest, SearchesByNameGoDepthFirstAndDoNotListMatchesInsideMatches) {
  SceneObject& root = Make("Root");
  SceneObject& x = Make("X", &root);
  // This X lies inside another X. The search does not go below a node that matches, so it is
  // missing from the two results, while the X under Y is found.
  Make("X", &x);
  SceneObject& y = Make("Y", &root);
  SceneObject& inner = Make("X", &y);
  const auto found = TranfromTools::FindChildsByName(root.GetTransform(), "X");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Get(), &x.GetTransform());
  EXPECT_EQ(found[1].Get(), &inner.GetTransform());
  EXPECT_EQ(TranfromTools::FindChildByName(root.GetTransform(), "X").Get(), &x.GetTransform());
  // FindTransform also tests the starting node, and a null start gives an empty result.
  // GetTransforms lists the starting node as well, whereas GetAllTransform leaves it out and
  // appends to the caller's list without clearing it.
  EXPECT_EQ(GlobalTools::FindTransform(&root.GetTransform(), "Root").Get(), &root.GetTransform());
  EXPECT_FALSE(GlobalTools::FindTransform(nullptr, "Root"));
  EXPECT_THAT(Names(GlobalTools::GetTransforms(root.GetTransform())), testing::ElementsAre("Root", "X", "X", "Y", "X"));
  std::vector<std::string> names{"before"};
  GlobalTools::GetAllTransform(root.GetTransform(), names);
  EXPECT_THAT(names, testing::ElementsAre("before", "X", "X", "Y", "X"));
}

TEST_F(SceneToolsTest, SetObjLayerLeavesATreeAloneWhoseRootHasTheLayer) {
  SceneObject& root = Make("Root");
  SceneObject& child = Make("Child", &root);
  child.SetLayer(4);
  root.SetLayer(5);
  // The root already has layer 5, so the call returns with the child still on 4. A caller that has
  // set the root's layer beforehand gets no change below it.
  GlobalTools::SetObjLayer(root.GetTransform(), 5);
  EXPECT_EQ(child.Layer(), 4);
  GlobalTools::SetObjLayer(root.GetTransform(), 7);
  EXPECT_EQ(child.Layer(), 7);
}

TEST_F(SceneToolsTest, GroundPlaneDirectionsAndDistances) {
  // The result is the square of the distance, with the height ignored: 3 * 3 + 4 * 4 = 25. Compare
  // it with squared limits.
  EXPECT_FLOAT_EQ(GlobalTools::Distance({0, 5, 0}, {3, -2, 4}), 25);
  // The direction runs from the second point to the first. Without the height it is (3, 4) divided
  // by its length 5; Dir3D takes the same order of arguments.
  EXPECT_TRUE(engine::Approximately(GlobalTools::Dir({3, 9, 4}, {0, -4, 0}), {0.6f, 0, 0.8f}));
  EXPECT_TRUE(engine::Approximately(GlobalTools::Dir3D({0, 0, 2}, {0, 0, 0}), {0, 0, 1}));
  EXPECT_EQ(GlobalTools::GetVerticalDir({1, 0, 0}), (Vector3{0, 0, -1}));
  const Vector3 side = GlobalTools::GetVerticalDir({1, 0, 1});
  EXPECT_NEAR(engine::Dot(side, {1, 0, 1}), 0, 1e-6);
  EXPECT_NEAR(side.Magnitude(), 1, 1e-6);
  EXPECT_EQ(GlobalTools::GetVerticalDir({0, 0, 2}), (Vector3{-1, 0, 0})) << "the limit where x is 0";
  EXPECT_EQ(GlobalTools::AddMarks("hi"), "\"hi\"");
}

TEST_F(SceneToolsTest, ScriptsFindClassesByName) {
  // A class is found by its full name or by the name without its namespace, and an unknown name
  // gives null.
  EXPECT_EQ(Tools::typen("engine.Transform"), &engine::ClassOf<Transform>());
  EXPECT_EQ(Tools::typen("Transform"), &engine::ClassOf<Transform>());
  EXPECT_EQ(Tools::typen("NoSuchClass"), nullptr);
  EXPECT_EQ(Lua<std::string>("return engine.Type.NameOf(Host.Tools.typen('SceneObject'))"), "engine.SceneObject");
}

TEST_F(SceneToolsTest, TheScramblerTurnsMarksIntoWordsAndBack) {
  const auto& tool = pz::framework::EncrypDecryptTool::Inst();
  // Holds each of the eight marks that the next check looks for. The round trip is needed as well,
  // since simply dropping the marks would pass that check.
  const std::string text = R"({"a":1,'b';c.})";
  const std::string scrambled = tool.Encryp(text);
  EXPECT_EQ(scrambled.find_first_of("{}\"':,;."), std::string::npos) << scrambled;
  EXPECT_EQ(tool.Decrypt(scrambled), text);
}

TEST_F(SceneToolsTest, F1SavesTheScreenUnderTheFirstFreeNumber) {
  // The files go to the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(persistent.Path());
  // The working folder belongs to the whole process, so it is restored however the test ends;
  // otherwise later tests would run inside this one's folder.
  const engine::ScopeExit back([&] { std::filesystem::current_path(before); });
  // Number 1 is occupied, so the key press has to move on to 2 and leave this file's content as it
  // is.
  engine::WriteFile("screenshot1.png", "taken");
  SceneObject& object = Make("Shots");
  auto& shots = object.AddComponent<pz::framework::TakeScreenshot>();
  engine::Input::InjectKey(engine::Key::F1, true);
  Step();
  EXPECT_EQ(shots.screenshotCount, 2);
  EXPECT_EQ(shots.imagePath, persistent.Path() + "screenshot2.png");
  EXPECT_TRUE(engine::FileExists("screenshot2.png"));
  EXPECT_EQ(engine::ReadFile("screenshot1.png"), "taken");
}

}  // namespace

namespace {

TEST_F(SceneToolsTest, TextIsMeasuredWithTheComponentsSettingsAtItsWidth) {
  SceneObject& object = Make("Label");
  engine::Text& text = object.AddComponent<engine::Text>();
  // The height depends on this width: at 100 units and font size 20 the eight words must wrap onto
  // at least three lines.
  object.GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 100);
  text.SetFontSize(20);
  const float one = Tools::CalculateTextPreferredHeight(text, "word");
  const float many = Tools::CalculateTextPreferredHeight(text, "word word word word word word word word");
  EXPECT_GT(one, 0);
  EXPECT_GE(many, one * 3) << "wrapped onto several lines";
  EXPECT_GT(Tools::CalculateTextPreferredWidth(text, "word word"), Tools::CalculateTextPreferredWidth(text, "word"));
  EXPECT_EQ(text.GetText(), "") << "the component's own text is left alone";
}

}  // namespace
