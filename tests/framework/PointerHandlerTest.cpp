/*
 * Checks that pressing and dragging on a ScrollRectController moves its content, first by calling
 * the handlers directly and then by sending injected mouse input through the canvas. The fixture
 * builds a canvas with a raycaster and, below it, an area with an image and the controller. A drag
 * counts only between a press and the release, so both tests keep the order down, drag, up.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Input.h"
#include "framework/ui/UIEventHandler.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using engine::Vector3;

class PointerHandlerTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& area = engine::SceneObject::Create("Area", canvas.GetTransform());
    area.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
    area.AddComponent<engine::Image>();
    controller = area.AddComponent<ScrollRectController>();
    content = engine::SceneObject::Create("Content").GetTransform();
    controller->mContent = content;
  }

  static engine::Ref<engine::PointerEventData> At(Vector2 position) {
    const auto data = engine::New<engine::PointerEventData>();
    data->position = position;
    return data;
  }

  engine::Handle<ScrollRectController> controller;
  engine::Handle<engine::Transform> content;
};

TEST_F(PointerHandlerTest, TheControllerMovesItsContentAlongItsAxis) {
  struct Case {
    ScrollRectController::DireationMode direction;
    Vector2 from, to;
    Vector3 expected;
  };
  // A vertical drag of 100 moves the content by 100 * 0.6 = 60, a horizontal one by the full 100.
  const Case cases[] = {
      {ScrollRectController::DireationMode::Vertical, {0, 100}, {0, 200}, {0, 60, 0}},
      {ScrollRectController::DireationMode::Horizontal, {100, 0}, {200, 0}, {100, 0, 0}},
  };
  engine::EventTrigger& listener = *controller->GetComponent<engine::EventTrigger>();
  for (const Case& c : cases) {
    content->SetLocalPosition({});
    controller->mDir = c.direction;
    controller->OnMouseDownHandler(*At(c.from), listener);
    controller->OnMouseDragingHandler(*At(c.to), listener);
    EXPECT_TRUE(engine::Approximately(content->LocalPosition(), c.expected));
    // Ends the press. Without this call the drag after the loop would still belong to a press and
    // move the content.
    controller->OnMouseUpGlobalHandler();
    EXPECT_FALSE(controller->isMouseDownMe);
  }
  // A drag without a press on the controller moves nothing.
  content->SetLocalPosition({1, 2, 3});
  controller->OnMouseDragingHandler(*At({500, 500}), listener);
  EXPECT_EQ(content->LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(PointerHandlerTest, ThePointerReachesTheHandlersThroughTheObjectsTrigger) {
  EXPECT_TRUE(controller->mRect) << "the image of its object";
  content->SetLocalPosition({});
  engine::Input::InjectMouseMove({640, 300});
  engine::Input::InjectMouseButton(0, true);
  Step();
  // Five frames raise y from 300 to 400, 20 at a time, so the single moves must add up to 100 *
  // 0.6 = 60.
  for (float y = 320; y <= 400; y += 20) {
    engine::Input::InjectMouseMove({640, y});
    Step();
  }
  engine::Input::InjectMouseButton(0, false);
  Step(2);
  EXPECT_NEAR(content->LocalPosition().y, 100 * 0.6f, 1e-4f);
  EXPECT_FALSE(controller->isMouseDownMe) << "the release ends it";
}

}  // namespace
}  // namespace pz::framework
