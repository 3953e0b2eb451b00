/*
 * Builds a carousel of image cells under a canvas and checks where the cells stand and which index
 * is current after frames have run. Build prepares the object while it is inactive and wakes it
 * with its settings in place. The tests then place cells by hand, drag with injected mouse events
 * or call the component, and step frames before they read again. Index changes reach reported
 * through the listener that Build adds, so its content shows the order in which cells became
 * current.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/window/Input.h"
#include "support/ClientTest.h"
#include "ui/Carousel.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using testing::ElementsAre;

/// Five 400 unit cells in a 600 by 300 carousel at the middle of the 1280 by 720 screen.
class CarouselTest : public test::ClientTest {
 protected:
  void Build(int cells, float width = 400) {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& object = engine::SceneObject::Create("Carousel", canvas.GetTransform());
    // Kept inactive until the cells and the settings are in place, so the component wakes with
    // them and not on an empty object.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({600, 300});
    for (int i = 0; i < cells; ++i) {
      engine::SceneObject& cell = engine::SceneObject::Create("Cell" + std::to_string(i), object.GetTransform());
      cell.AddComponent<engine::RectTransform>();
      cell.AddComponent<engine::Image>();
    }
    carousel = object.AddComponent<Carousel>();
    carousel->mCellSize = {width, 300};
    carousel->mDrag = true;
    object.SetActive(true);
    carousel->AddOnIndexChange([this](int index) { reported.push_back(index); });
    Step();
  }

  float X(int child) const { return carousel->GetSceneObject().GetTransform().GetChild(child).LocalPosition().x; }
  // Looks the cell up by name, so the answer holds whatever the child order is. A missing name
  // gives -1e9, which fails the comparisons made here instead of passing for a place near 0.
  float XOf(const std::string& name) const {
    const engine::Transform& own = carousel->GetSceneObject().GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
      if (own.GetChild(i).GetSceneObject().name == name) return own.GetChild(i).LocalPosition().x;
    }
    return -1e9f;
  }

  engine::Handle<Carousel> carousel;
  std::vector<int> reported;
};

TEST_F(CarouselTest, TheIndexComesFromTheFirstCellsPlace) {
  Build(5);
  struct Case {
    float header;
    int index;
  };
  // The header is the x of Cell0. At -800 two whole cells have passed the centre, giving 2. At 400
  // the centre is one cell before Cell0, which wraps to 4. At -398 the move is two units short of
  // a whole cell, so the index is still 0.
  for (const Case& c : {Case{-800, 2}, Case{400, 4}, Case{-398, 0}}) {
    engine::Transform& own = carousel->GetSceneObject().GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
      engine::Transform& cell = own.GetChild(i);
      // The number is the last character of the name, which works for one digit, so for up to ten
      // cells.
      const int n = cell.GetSceneObject().name.back() - '0';
      cell.SetLocalPosition({c.header + 400.0f * static_cast<float>(n), 0, 0});
    }
    Step();
    EXPECT_EQ(carousel->CurrentIndex(), c.index) << c.header;
  }
}

// Cells of one unit, more of them than fill the rectangle, leave no span to count the header's place by; the index
// must stay a cell's.
TEST_F(CarouselTest, CellsOfOneUnitKeepTheIndex) {
  Build(700, 1);
  engine::Transform& own = carousel->GetSceneObject().GetTransform();
  for (const float header : {5.0f, -5.0f, 0.0f}) {
    for (int i = 0; i < own.ChildCount(); ++i) own.GetChild(i).SetLocalPosition({header + static_cast<float>(i), 0, 0});
    Step();
    EXPECT_GE(carousel->CurrentIndex(), 0) << header;
    EXPECT_LT(carousel->CurrentIndex(), 700) << header;
  }
}

TEST_F(CarouselTest, ADragSnapsTheNearestCellIntoTheCentreAndWraps) {
  Build(5);
  EXPECT_EQ(XOf("Cell4"), -400) << "the last cell wrapped before the first";
  std::vector<int> phases;
  carousel->setLuaDragCallback([&phases](int phase, float, float) { phases.push_back(phase); });
  engine::Input::InjectMouseMove({640, 360});
  engine::Input::InjectMouseButton(0, true);
  Step();
  // The pointer ends 300 left of the press. Moved that far, Cell0 would stand at -300 and Cell1 at
  // 100, so Cell1 is the nearer one and the snap brings it to 0.
  for (float x = 600; x >= 340; x -= 40) {
    engine::Input::InjectMouseMove({x, 360});
    Step();
  }
  engine::Input::InjectMouseMove({340, 360});
  Step();
  engine::Input::InjectMouseButton(0, false);
  Step(152);
  EXPECT_EQ(phases.front(), 1);
  EXPECT_EQ(phases.back(), 3);
  EXPECT_NEAR(XOf("Cell1"), 0, 0.01f) << "the cell nearest the centre is in it";
  EXPECT_NEAR(XOf("Cell0"), -400, 0.01f);
  EXPECT_EQ(carousel->CurrentIndex(), 1);
  EXPECT_THAT(reported, ElementsAre(1));

  carousel->MoveToIndex(3);
  carousel->MoveToIndex(0);  // ignored while the snap runs
  Step(152);
  EXPECT_EQ(carousel->CurrentIndex(), 3);
  EXPECT_NEAR(XOf("Cell3"), 0, 0.01f);
  EXPECT_EQ(Logged("ind =0"), 0);

  // Advancing by itself goes past the last cell to the first.
  carousel->mAutoLoop = true;
  carousel->mLoopSpaceTime = 0.5f;
  StepSeconds(0.6);
  Step(152);
  EXPECT_EQ(carousel->CurrentIndex(), 4);
  StepSeconds(0.6);
  Step(152);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  EXPECT_NEAR(XOf("Cell0"), 0, 0.01f);
  EXPECT_THAT(reported, ElementsAre(1, 2, 3, 4, 0)) << "passing 2 on the way to 3";
}

TEST_F(CarouselTest, CellsThatDoNotFillTheRectangleStayCentred) {
  Build(2, 100);
  EXPECT_FALSE(carousel->contentCheckCache);
  EXPECT_EQ(X(0), 0) << "at waking they stay where they were laid out";
  engine::SceneObject& cell = engine::SceneObject::Create("Extra");
  // Three cells of 100 take up 300 of the 600 units; centred, they stand at -100, 0 and 100.
  carousel->AddChild(cell.AddComponent<engine::RectTransform>());
  EXPECT_EQ(carousel->CellCount(), 3);
  EXPECT_EQ(X(0), -100);
  EXPECT_EQ(X(2), 100);
  carousel->mAutoLoop = true;
  carousel->MoveToIndex(1);
  StepSeconds(4);
  EXPECT_EQ(X(0), -100) << "still";
  EXPECT_TRUE(reported.empty());

  // Disabling drops every listener, the scripts' too.
  carousel->SetEnabled(false);
  // Build added a listener of its own. Since disabling dropped it, the one handler counted here
  // comes from enabling.
  carousel->SetEnabled(true);
  EXPECT_EQ(carousel->mOnIndexChange.Handlers().size(), 1u);
}

}  // namespace
}  // namespace pz::framework
