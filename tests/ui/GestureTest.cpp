/*
 * Feeds mouse moves and button states through engine::Input and checks which callbacks fire. The
 * first fixture prepares the list's cell template before the list starts, so the cells made from
 * it carry the gesture component, and gathers the reported codes with their rows. The second puts
 * two buttons on a canvas and notes a clicked one by its x. The helpers step a frame after each
 * press, move or release so that it is handled before the next. The toggle and hold tests call
 * their components directly, without the mouse.
 */
#include <gmock/gmock.h>

#include "engine/scene/Time.h"
#include "engine/window/Input.h"
#include "ui/Buttons.h"
#include "ui/ListFixture.h"

namespace pz::framework {
namespace {

using engine::Vector2;
using testing::ElementsAre;

/// Rows of a vertical list whose items report their gestures, driven by the injected mouse.
class GestureTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    cellTemplate->AddComponent<engine::Image>();
    ScrollRectClick& click = cellTemplate->AddComponent<ScrollRectClick>();
    click.horizontal = false;
    click.vertical = true;
    click.openLongClick = true;
    click.scrollRect = scroll;
    // Set before Start so that reports made during it are handled. The cell is read from the
    // newest entry in reports, so the entry has to be there before the call. Action 1 hooks up the
    // callback, and action 2 gives the item its row, without which a code could not be matched to
    // one.
    onReport = [this](int action, int index) {
      engine::Handle<ScrollRectClick> item = reports.back().cell->GetComponent<ScrollRectClick>();
      if (action == 1) item->RegistClickCallBack([this](int code, int row) { codes.push_back({code, row}); });
      if (action == 2) item->index = index;
    };
    Start(100);
    Step();
  }

  void Press(Vector2 at) {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true);
    Step();
  }
  // Moves in equal parts with a frame after each, so the drag is seen as several small moves. The
  // first stop is already one part away from the start and the last is the target itself: 60 units
  // in 5 steps are 12 a frame.
  void MoveTo(Vector2 from, Vector2 to, int steps = 5) {
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
  }
  void Release() {
    engine::Input::InjectMouseButton(0, false);
    Step();
  }

  // Pairs of code and row. In these tests 1 is a click, 2 a long press, 3 a swipe across the list
  // and 4 a click that ends a press which has already swiped.
  std::vector<std::pair<int, int>> codes;
};

// Row 0 covers screen y 610 to 660, row 1 560 to 610.
constexpr Vector2 kRow0{700, 635};
constexpr Vector2 kRow1{700, 585};

TEST_F(GestureTest, ItemsInAListAreClickedHeldAndSwiped) {
  Press(kRow1);
  MoveTo(kRow1, kRow1 + Vector2{0, 5}, 1);
  Release();
  EXPECT_THAT(codes, ElementsAre(std::pair{1, 1})) << "a click on row 1";

  codes.clear();
  Press(kRow0);
  StepSeconds(2.1);
  Release();
  EXPECT_THAT(codes, ElementsAre(std::pair{2, 0})) << "a long press, and nothing on release";

  codes.clear();
  Press(kRow0);
  MoveTo(kRow0, kRow0 + Vector2{60, 0});
  // The pointer comes back to 5 units from the press, as far as the plain click above was allowed
  // to stray, so the release counts as a click too.
  MoveTo(kRow0 + Vector2{60, 0}, kRow0 + Vector2{5, 0});
  Release();
  EXPECT_THAT(codes, ElementsAre(std::pair{3, 0}, std::pair{4, 0})) << "a swipe across, then a click after it";

  codes.clear();
  const Vector2 before = view->GetContentOffset();
  Press(kRow1);
  MoveTo(kRow1, kRow1 + Vector2{0, 120});
  Release();
  EXPECT_TRUE(codes.empty()) << "a drag along the list only scrolls it";
  EXPECT_GT(view->GetContentOffset().y, before.y + 50);
}

TEST_F(GestureTest, ANegativeSwipeDistanceWantsTheOtherWay) {
  ScrollRectClick& item = *view->CellAtIndex(0)->GetComponent<ScrollRectClick>();
  item.checkDragDis = -30;
  Press(kRow0);
  MoveTo(kRow0, kRow0 + Vector2{60, 0});
  Release();
  EXPECT_TRUE(codes.empty());
  Press(kRow0);
  // The pointer is still 60 away at the release, so no click code follows the swipe.
  MoveTo(kRow0, kRow0 - Vector2{60, 0});
  Release();
  EXPECT_THAT(codes, ElementsAre(std::pair{3, 0}));
}

class ButtonTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    for (float x : {-200.0f, 200.0f}) {
      engine::SceneObject& object = engine::SceneObject::Create("Button", canvas.GetTransform());
      object.AddComponent<engine::RectTransform>().SetAnchoredPosition({x, 0});
      object.AddComponent<engine::Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
      ButtonTrigger& button = object.AddComponent<ButtonTrigger>();
      button.downColor = {1, 0, 0, 1};
      button.disableColor = {0.2f, 0.2f, 0.2f, 1};
      button.onClick.Add([this, x] { clicks.push_back(x); });
      buttons.push_back(button);
    }
    Step();
  }

  void Click(Vector2 at) {
    engine::Input::InjectMouseMove(at);
    engine::Input::InjectMouseButton(0, true);
    Step();
    // Read between press and release, and from the first button wherever the press lands.
    pressedColor = buttons[0]->BtnColor();
    engine::Input::InjectMouseButton(0, false);
    Step();
  }

  std::vector<engine::Handle<ButtonTrigger>> buttons;
  std::vector<float> clicks;
  engine::Color pressedColor;
};

TEST_F(ButtonTest, OnlyTheButtonThatTookThePressIsClicked) {
  // Screen x 440 is the first button: the middle of the screen, 640, less 200.
  Click({440, 360});
  EXPECT_THAT(clicks, ElementsAre(-200.0f));
  EXPECT_EQ(pressedColor, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(buttons[0]->BtnColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "back to its own colour";
  Click({100, 100});
  EXPECT_THAT(clicks, ElementsAre(-200.0f)) << "a release elsewhere clicks nothing";
}

TEST_F(ButtonTest, ADisabledButtonNeitherPaintsNorRaises) {
  buttons[0]->SetEnable(false);
  EXPECT_EQ(buttons[0]->BtnColor(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  int downs = 0;
  buttons[0]->onMouseDown.Add([&downs] { ++downs; });
  Click({440, 360});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(pressedColor, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
  buttons[0]->SetEnable(true);
  buttons[0]->isUseAnim = true;
  Click({440, 360});
  EXPECT_THAT(clicks, ElementsAre(-200.0f));
  EXPECT_EQ(downs, 1);
}

TEST_F(ButtonTest, ATogglePaintsAndReportsItsState) {
  engine::SceneObject& object =
      engine::SceneObject::Create("Toggle", buttons[0]->GetSceneObject().GetTransform().Parent());
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Image>();
  engine::Button& button = object.AddComponent<engine::Button>();
  ButtonController& toggle = object.AddComponent<ButtonController>();
  toggle.sourceCol = {0, 0, 1, 1};
  toggle.selectCol = {0, 1, 0, 1};
  std::vector<bool> states;
  toggle.OnSelectedButton = [&states](bool state) { states.push_back(state); };
  button.onClick();
  EXPECT_EQ(object.GetComponent<engine::Image>()->GetColor(), toggle.selectCol);
  button.onClick();
  EXPECT_THAT(states, ElementsAre(true, false));
  EXPECT_EQ(object.GetComponent<engine::Image>()->GetColor(), toggle.sourceCol);
}

TEST_F(ButtonTest, HoldingRepeatsAfterThePingAndTheReleaseClicks) {
  ChangAn& hold = buttons[1]->GetSceneObject().AddComponent<ChangAn>();
  hold.Ping = 0.5f;
  hold.interval = 0.1f;
  std::vector<double> repeats;
  int clicked = 0;
  const double start = engine::Time::PreciseTime();
  hold.RegistButtonClick([&clicked] { ++clicked; },
                         [&repeats, start] { repeats.push_back(engine::Time::PreciseTime() - start); });
  hold.LongPress(true);
  // 45 frames of 0.02 s hold for 0.9 s. The first repeat comes after Ping plus one interval, 0.5 +
  // 0.1, and the next ones 0.1 s apart, so those near 0.6, 0.7 and 0.8 s fall inside the hold.
  for (int i = 0; i < 45; ++i) Step(1, 0.02);
  hold.LongPress(false);
  EXPECT_EQ(clicked, 1);
  ASSERT_GE(repeats.size(), 3u);
  EXPECT_NEAR(repeats[0], 0.6, 0.05);
  // A repeat falls on a frame, so a gap may be off by one frame of 0.02 s.
  EXPECT_NEAR(repeats[1] - repeats[0], 0.1, 0.021);
  const size_t count = repeats.size();
  Step(10);
  EXPECT_EQ(repeats.size(), count) << "the release ends the repeating";
}

}  // namespace
}  // namespace pz::framework
