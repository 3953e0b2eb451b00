/*
 * Runs a view shot inside a page and judges the PNG it writes by reading the file back and looking
 * at single pixels. Each test starts from the small tree made in SetUp; the capture tests then ask
 * for a picture with a promise and step frames, since the answer comes only after the batch has
 * ended. A capture that works shows up as a call to callback 7 among the host's recorded calls,
 * with the file's path as its first argument.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"
#include "reacthost/WidgetPage.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/views/widgets/ReactViewShot.h"

namespace reacthost {
namespace {

using engine::Value;
using test::MapOf;
using test::Tags;
using testing::MatchesRegex;

/// A view shot 300 by 200, red, with a green block 100 by 50 at its top left.
class ViewShotTest : public test::WidgetPage {
 protected:
  // Joins the screen size set by the base constructor, so that all of it stands before SetUp
  // starts the page.
  ViewShotTest() { environment.output = engine::Output::Headless; }
  std::vector<engine::Ref<ViewManager>> Managers() override { return {engine::New<ReactViewShotManager>()}; }
  void SetUp() override {
    WidgetPage::SetUp();
    Create(2, "ZevViewShot", MapOf({{"width", 300}, {"height", 200}}));
    // The flex of 1 stretches the red view over the whole 300 by 200, so each pixel outside the
    // green block is red.
    Create(3, "ZevView", MapOf({{"flex", 1}, {"backgroundColor", 0xffff0000}}));
    Create(4, "ZevView", MapOf({{"width", 100}, {"height", 50}, {"backgroundColor", 0xff00ff00}}));
    manager->setChildren(3, Tags({4}));
    manager->setChildren(2, Tags({3}));
    manager->setChildren(root, Tags({2}));
    manager->OnBatchComplete();
  }
  // The cast is not checked: tag 2 has to be the view shot from SetUp and must still exist.
  ReactViewShot& Shot() { return static_cast<ReactViewShot&>(View(2)); }
  /// Asks for a capture; callback 7 resolves.
  void Capture() {
    promise = engine::New<Promise>(engine::New<Callback>(7), engine::New<Callback>(8));
    manager->dispatchViewManagerCommandAsync(2, "capture", Value::List(), promise);
    manager->OnBatchComplete();
  }
  // True while either part is on, so a false answer proves that both the children's root and the
  // camera are off.
  bool PartsActive() {
    return Shot().GetRootObject()->ActiveSelf() || Shot().GetCamera()->GetSceneObject().ActiveSelf();
  }

  engine::Ref<Promise> promise;
};

TEST_F(ViewShotTest, WritesItsChildrenAsLaidOutToAPngOfItsSize) {
  EXPECT_FALSE(PartsActive()) << "the children never show on the page";
  EXPECT_EQ(View(3).GetGameObject().GetTransform().Parent()->GetSceneObject().name, "ZevViewShotShotView");
  EXPECT_EQ(Shot().GetCamera()->depth, -99);
  Capture();
  Step(3);
  ASSERT_EQ(host->jsCalls.size(), 1u);
  EXPECT_EQ(host->jsCalls[0].method, "7");
  const std::string path = host->jsCalls[0].args.at(0).AsText();
  EXPECT_EQ(engine::ParentFolder(path), engine::Application::PersistentFolder());
  // Digits, an underscore and a number from 100000 to 999999.
  EXPECT_THAT(path, MatchesRegex(".*/[0-9]+_[1-9][0-9]{5}\\.png"));
  EXPECT_FALSE(PartsActive()) << "put away again";

  engine::Texture picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(engine::ReadFile(path)));
  EXPECT_EQ(picture.Width(), 300);
  EXPECT_EQ(picture.Height(), 200);
  // Pixel rows count from the bottom: row 190 of 200 is 10 below the top, inside the green block's
  // 50, while (280, 10) is in the red.
  const engine::Color32 topLeft = engine::Color32::From(picture.GetPixel(20, 190));
  const engine::Color32 bottomRight = engine::Color32::From(picture.GetPixel(280, 10));
  EXPECT_EQ(topLeft.g, 255) << "the green block at the top left";
  EXPECT_EQ(topLeft.r, 0);
  EXPECT_EQ(bottomRight.r, 255);
  EXPECT_EQ(bottomRight.g, 0);
}

TEST_F(ViewShotTest, TwoCapturesAtOnceBothDrawTheChildren) {
  // Both requests come before a frame runs, so the captures overlap: the first to finish must not
  // hide the children from the second.
  Capture();
  Capture();
  Step(3);
  ASSERT_EQ(host->jsCalls.size(), 2u);
  for (const auto& call : host->jsCalls) {
    engine::Texture picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(engine::ReadFile(call.args.at(0).AsText())));
    EXPECT_EQ(engine::Color32::From(picture.GetPixel(20, 190)).g, 255) << call.args.at(0).AsText();
    EXPECT_EQ(engine::Color32::From(picture.GetPixel(280, 10)).r, 255) << call.args.at(0).AsText();
  }
  EXPECT_FALSE(PartsActive()) << "put away once both are done";
}

TEST_F(ViewShotTest, AFailedCaptureWritesNothingAndPutsEverythingAway) {
  const auto files = [] { return engine::ListFiles(engine::Application::PersistentFolder()).size(); };
  const size_t before = files();
  // A width of 0 leaves no picture to take. The failure is logged once and neither callback is
  // called.
  Update(2, "ZevViewShot", MapOf({{"width", 0}}));
  Capture();
  Step(3);
  EXPECT_TRUE(host->jsCalls.empty());
  EXPECT_FALSE(PartsActive());
  EXPECT_EQ(files(), before);
  EXPECT_EQ(host->Logged("view shot capture failed"), 1);
  EXPECT_EQ(TakeError("view shot capture failed"), 0);

  // Wider than the screen: only what the camera saw is read, the rest stays clear.
  Update(2, "ZevViewShot", MapOf({{"width", 500}}));
  Capture();
  Step(3);
  ASSERT_EQ(host->jsCalls.size(), 1u);
  engine::Texture picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(engine::ReadFile(host->jsCalls[0].args.at(0).AsText())));
  EXPECT_EQ(picture.Width(), 500);
  // Column 450 is past the 400 wide screen, so it stays at alpha 0.
  EXPECT_EQ(engine::Color32::From(picture.GetPixel(450, 10)).a, 0);

  // Destroyed between activation and drawing: no answer, no file.
  host->jsCalls.clear();
  const size_t written = files();
  Capture();
  // Index 0 under the root is the view shot itself.
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  Step(3);
  EXPECT_TRUE(host->jsCalls.empty());
  EXPECT_EQ(files(), written);
}

TEST_F(ViewShotTest, CameraProps) {
  Update(2, "ZevViewShot",
         MapOf({{"cameraDepth", 4.5f},
                {"cameraPosition", MapOf({{"x", 1}, {"y", 2.5}, {"z", -3}})},
                {"cameraRotation", MapOf({{"x", 10.7}, {"y", 0}, {"z", 0}})}}));
  engine::Camera& camera = *Shot().GetCamera();
  EXPECT_EQ(camera.depth, 4.5f);
  EXPECT_EQ(camera.GetSceneObject().GetTransform().Position(), (engine::Vector3{1, 2.5f, -3}));
  // 10.7 becomes 10, not 11: the fraction is cut off.
  EXPECT_NEAR(camera.GetSceneObject().GetTransform().EulerAngles().x, 10, 1e-3) << "whole degrees";
  // A position without all three keys fails the update and keeps the camera where it was.
  Update(2, "ZevViewShot", MapOf({{"cameraPosition", MapOf({{"x", 9}})}}));
  EXPECT_EQ(camera.GetSceneObject().GetTransform().Position(), (engine::Vector3{1, 2.5f, -3}));
  EXPECT_EQ(host->Logged("UpdateProperties error: cameraPosition"), 1);
}

}  // namespace
}  // namespace reacthost
