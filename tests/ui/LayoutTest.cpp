#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/window/Input.h"
#include "support/ClientTest.h"
#include "ui/LayoutComponents.h"

namespace pz::framework {
namespace {

using engine::Vector2;

class LayoutTest : public test::ClientTest {
 protected:
  LayoutTest() { environment.output = engine::Output::Headless; }

  void SetUp() override {
    ClientTest::SetUp();
    canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  engine::RectTransform& Add(std::string name, Vector2 size, engine::Handle<engine::SceneObject> parent = nullptr) {
    engine::SceneObject& object =
        engine::SceneObject::Create(std::move(name), (parent ? parent : canvas)->GetTransform());
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
  }

  engine::Handle<engine::SceneObject> canvas;
};

TEST_F(LayoutTest, ARectangleFollowsItsTargetWithInsets) {
  engine::RectTransform& target = Add("Target", {100, 40});
  engine::RectTransform& frame = Add("Frame", {10, 10});
  frame.GetSceneObject().SetActive(false);
  AutoFiltContent& follow = frame.GetSceneObject().AddComponent<AutoFiltContent>();
  follow.target_rect = target;
  follow.offset = {10, 10, 5, 5};
  frame.GetSceneObject().SetActive(true);
  Step();
  EXPECT_EQ(target.SizeDelta(), (Vector2{120, 50}));
  EXPECT_EQ(target.AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(frame.SizeDelta(), (Vector2{120, 50}));
  Step(3);
  EXPECT_EQ(target.SizeDelta(), (Vector2{120, 50})) << "nothing changed, nothing done";
}

TEST_F(LayoutTest, AContainerReachesDownToItsLastChild) {
  engine::RectTransform& box = Add("Box", {200, 50});
  box.GetSceneObject().SetActive(false);
  Add("First", {200, 20}, box.GetSceneObject());
  engine::RectTransform& last = Add("Last", {200, 80}, box.GetSceneObject());
  last.GetTransform().SetLocalPosition({0, -300, 0});
  box.GetSceneObject().AddComponent<ContentFilter>();
  box.GetSceneObject().SetActive(true);
  Step();
  EXPECT_EQ(box.SizeDelta(), (Vector2{200, 380}));
}

TEST_F(LayoutTest, OrdersReachActiveObjectsAndGiveGraphicsACanvas) {
  engine::RectTransform& root = Add("Root", {10, 10});
  engine::RectTransform& plain = Add("Plain", {10, 10}, root.GetSceneObject());
  plain.GetSceneObject().AddComponent<engine::Image>();
  engine::RectTransform& own = Add("Own", {10, 10}, root.GetSceneObject());
  own.GetSceneObject().AddComponent<engine::Image>();
  engine::Canvas& ownCanvas = own.GetSceneObject().AddComponent<engine::Canvas>();
  ownCanvas.SetOverrideSorting(true);
  ownCanvas.SetSortingOrder(3);
  engine::SceneObject& model = engine::SceneObject::Create("Model", root.GetTransform());
  engine::MeshRenderer& mesh = model.AddComponent<engine::MeshRenderer>();
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", root.GetTransform());
  engine::MeshRenderer& hiddenMesh = hidden.AddComponent<engine::MeshRenderer>();
  hidden.SetActive(false);
  EditUIOrder& order = root.GetSceneObject().AddComponent<EditUIOrder>();
  order.SortingOrder = 7;
  Step();
  EXPECT_EQ(mesh.sortingOrder, 7);
  EXPECT_EQ(hiddenMesh.sortingOrder, 0) << "inactive objects are passed over";
  ASSERT_TRUE(plain.GetSceneObject().GetComponent<engine::Canvas>());
  EXPECT_EQ(plain.GetSceneObject().GetComponent<engine::Canvas>()->SortingOrder(), 7);
  EXPECT_EQ(ownCanvas.SortingOrder(), 3) << "an object with a canvas keeps its own";

  UIOrder& single = model.AddComponent<UIOrder>();
  single.order = 4;
  Step();
  EXPECT_EQ(mesh.sortingOrder, 7) << "the order above wins again each frame";
}

TEST_F(LayoutTest, ADraggedRectangleIsSavedAsAPicture) {
  Add("Back", {1280, 720}).GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 1, 1});
  engine::SceneObject& tool = engine::SceneObject::Create("Cut");
  ImageCutScreen& cut = tool.AddComponent<ImageCutScreen>();
  Step();
  engine::Input::InjectMouseMove({300, 400});
  engine::Input::InjectMouseButton(0, true);
  Step();
  engine::Input::InjectMouseMove({100, 100});
  Step();
  EXPECT_TRUE(cut.isDraw);
  engine::Input::InjectMouseButton(0, false);
  Step(2);
  EXPECT_FALSE(cut.isDraw);
  EXPECT_EQ(cut.rect.x, 100);
  EXPECT_EQ(cut.rect.y, 100);
  EXPECT_EQ(cut.rect.width, 200);
  EXPECT_EQ(cut.rect.height, 300);
  const std::optional<std::string> png = engine::TryReadFile(data.Path() + "/1.png");
  ASSERT_TRUE(png);
  const engine::Bitmap picture = engine::DecodeImage(*png);
  EXPECT_EQ(picture.width, 200);
  EXPECT_EQ(picture.height, 300);
  EXPECT_EQ(picture.At(10, 10), (engine::Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace pz::framework
