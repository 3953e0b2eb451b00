/*
 * Plays the sliding puzzle through its own buttons and callbacks, and checks the levels passed,
 * the clock and a timed demonstration grid. The fixture writes the pictures, wires the views and
 * the board while their root is inactive, then activates it and hands over the picture names.
 * Since a deal is shuffled, the tests read the board back as a row of names, search that row for a
 * solution and press the pieces it names. Callbacks append to two vectors, which the tests compare
 * with the expected seconds and levels.
 */
#include <gmock/gmock.h>

#include <deque>
#include <map>

#include "assets/AssetLoaderHelper.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/Puzzle.h"
#include "support/ClientTest.h"
#include "ui/Guide.h"

namespace minigames {
namespace {

using testing::ElementsAre;

/// The puzzle's three views over a 2 x 2 board, with two pictures of four pieces among the built-in resources.
class PuzzleTest : public test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The flag is static and outlives the test, so its old value is kept here and TearDown puts it
    // back.
    wasBundled = std::exchange(pz::framework::AssetLoaderHelper::isUseBundle, false);
    engine::Random::Seed(11);
    for (const char* picture : {"cat", "dog"}) {
      for (int piece = 0; piece < 4; ++piece) {
        engine::Texture texture(4, 4);
        for (int y = 0; y < 4; ++y) {
          // The red share differs from piece to piece, 0, 0.2, 0.4 and 0.6, so the four files of a
          // picture hold different pixels.
          for (int x = 0; x < 4; ++x) texture.SetPixel(x, y, {0.2f * static_cast<float>(piece), 0.5f, 0.5f, 1});
        }
        // The file names become the piece names "0" to "3". They must stay one character long,
        // because Solution() splits all_SpritName into single characters.
        data.Write(std::string("Resources/Texture/active/") + picture + "/" + std::to_string(piece) + ".png",
                   texture.EncodeToPNG());
      }
    }
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject& tips = engine::SceneObject::Create("Tips", canvas.GetTransform());
    tips.AddComponent<engine::RectTransform>();
    tips.AddComponent<engine::Image>();
    engine::SceneObject& tipText = engine::SceneObject::Create("Text", tips.GetTransform());
    tips.AddComponent<pz::framework::TipManager>().displayText = tipText.AddComponent<engine::Text>();

    engine::SceneObject& root = engine::SceneObject::Create("Puzzle", canvas.GetTransform());
    // The root stays inactive until its references are filled in, so that nothing below it starts
    // with an empty handle.
    root.SetActive(false);
    main = root.AddComponent<MainCtrl>();
    engine::SceneObject& home = engine::SceneObject::Create("Home", root.GetTransform());
    main->homeView = home.AddComponent<HomeView>();
    main->homeView->quickStart = Button("QuickStart", home);
    engine::SceneObject& view = engine::SceneObject::Create("Game", root.GetTransform());
    main->gameView = view.AddComponent<GameView>();
    main->gameView->ResetButton = Button("Reset", view);
    main->gameView->PrevireButton = Button("Preview", view);
    engine::SceneObject& over = engine::SceneObject::Create("Over", root.GetTransform());
    over.AddComponent<GameOverView>().ResurgeBtn = Button("Revive", over);
    over.GetComponent<GameOverView>()->HomeBtn = Button("Home", over);
    main->gameOverView = over;

    engine::SceneObject& grid = engine::SceneObject::Create("Grid", view.GetTransform());
    grid.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    engine::GridLayoutGroup& layout = grid.AddComponent<engine::GridLayoutGroup>();
    // Cells of 100 in a grid of 200 give two columns and two rows, the shape that the arithmetic
    // on cell numbers in Solution() and the tests relies on.
    layout.cellSize = {100, 100};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    board = view.AddComponent<SetItems>();
    board->gridTransform = grid.GetTransform();
    board->gridGroup = layout;
    // The template is shared by this board and the demonstration grid, and TearDown destroys it
    // explicitly.
    engine::SceneObject& piece = engine::SceneObject::CreateTemplate("Piece");
    piece.AddComponent<engine::RectTransform>();
    piece.AddComponent<engine::Image>();
    piece.AddComponent<engine::Button>();
    pieceTemplate = piece;
    board->ItemTemplate = piece;
    main->gameView->setItems = board;
    main->gameView->setTimeFunction([this](int seconds) { times.push_back(seconds); });
    root.SetActive(true);

    main->SetMaxLevel(2);
    main->AddPictureName("cat");
    main->AddPictureName("dog");
    // The level is read inside the callback, when it has already moved on, so passing level 1
    // records 2.
    main->setPassFunction([this] { passes.push_back(main->level); });
    Step();
  }

  void TearDown() override {
    engine::DestroyImmediate(pieceTemplate);
    pz::framework::AssetLoaderHelper::isUseBundle = wasBundled;
    ClientTest::TearDown();
  }

  engine::Handle<engine::Button> Button(const char* name, engine::SceneObject& parent) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent.GetTransform());
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }

  /// The pieces' names in grid order, the blank as "".
  std::vector<std::string> Board() const {
    std::vector<std::string> names;
    // Pieces that are not in use stay in the grid as inactive children. Skipping them makes an
    // index into the result a cell number.
    for (const auto& child : board->gridTransform->Children()) {
      if (!child->GetSceneObject().ActiveSelf()) continue;
      // The blank is told by its transform, since its object still carries the name of the piece
      // it stands for.
      names.push_back(child.Get() == &board->null_Img->GetTransform() ? "" : child->GetSceneObject().name);
    }
    return names;
  }

  /// The shortest row of cells to click that solves the board, or none when no moves can.
  std::optional<std::vector<int>> Solution() const {
    // Searches breadth first from the present deal, so the first time the goal is taken from the
    // queue its row of moves is a shortest one. Four distinct names have 24 arrangements, of which
    // 12 can be reached from any one, so an unsolvable deal soon empties the queue.
    std::vector<std::string> start = Board();
    const std::string blankName = board->null_Img->GetSceneObject().name;
    std::vector<std::string> goal;
    // The goal is the pieces in the order of all_SpritName with the blank's own name emptied:
    // "0123" with piece 3 blank becomes "0", "1", "2", "".
    for (char c : board->all_SpritName) goal.emplace_back(1, c);
    for (auto& name : goal) {
      if (name == blankName) name = "";
    }
    std::map<std::vector<std::string>, std::vector<int>> seen{{start, {}}};
    std::deque<std::vector<std::string>> open{start};
    while (!open.empty()) {
      const std::vector<std::string> state = open.front();
      open.pop_front();
      if (state == goal) return seen[state];
      const int hole = static_cast<int>(std::find(state.begin(), state.end(), "") - state.begin());
      for (int cell = 0; cell < 4; ++cell) {
        // The cells are 0 1 over 2 3. With the hole at 3, cell 2 is across and cell 1 is down,
        // while 0 is neither. Cells 1 and 2 also differ by 1, which is why the row must match too.
        const bool across = cell / 2 == hole / 2 && std::abs(cell - hole) == 1;
        const bool down = cell % 2 == hole % 2 && std::abs(cell - hole) == 2;
        if (!across && !down) continue;
        std::vector<std::string> next = state;
        std::swap(next[static_cast<size_t>(cell)], next[static_cast<size_t>(hole)]);
        if (seen.contains(next)) continue;
        // A std::map leaves its elements in place when another is added, so the moves of the old
        // state can be copied while the new entry is made. A container that moves its elements
        // would need a copy first.
        seen[next] = seen[state];
        seen[next].push_back(cell);
        open.push_back(next);
      }
    }
    return std::nullopt;
  }

  void ClickCell(int cell) {
    // The shown pieces are gathered before the press, because a move changes the order of the
    // children being walked.
    std::vector<engine::Handle<engine::SceneObject>> shown;
    for (const auto& child : board->gridTransform->Children()) {
      if (child->GetSceneObject().ActiveSelf()) shown.emplace_back(child->GetSceneObject());
    }
    // A cell beyond the shown pieces throws here instead of pressing something else.
    shown.at(static_cast<size_t>(cell))->GetComponent<engine::Button>()->Press();
    Step();
  }

  /// Deals again until the deal can be solved, then solves it.
  void Solve() {
    for (int deal = 0; deal < 20; ++deal) {
      if (std::optional<std::vector<int>> moves = Solution()) {
        for (int cell : *moves) ClickCell(cell);
        return;
      }
      // The reset button deals the same picture again, and the step lets that deal settle before
      // Solution() reads it.
      main->gameView->ResetButton->Press();
      Step();
    }
    // FAIL returns from this method alone. The calling test runs on, and its own expectations fail
    // as well.
    FAIL() << "no solvable deal in 20";
  }

  bool wasBundled = true;
  engine::Handle<MainCtrl> main;
  engine::Handle<SetItems> board;
  engine::Handle<engine::SceneObject> pieceTemplate;
  std::vector<int> times;
  std::vector<int> passes;
};

TEST_F(PuzzleTest, TwoPicturesAreSolvedAndTheRunEnds) {
  main->homeView->quickStart->Press();
  Step();
  EXPECT_FALSE(main->homeView->GetSceneObject().ActiveSelf());
  EXPECT_EQ(board->all_SpritName, "0123");
  EXPECT_EQ(Board().size(), 4u);
  // Solve() does not check the board itself. That the picture was completed shows in the level
  // recorded by the pass callback.
  Solve();
  EXPECT_THAT(passes, ElementsAre(2)) << "the first picture passed";
  EXPECT_FALSE(main->gameOver);
  Step();
  const std::vector<std::string> second = Board();
  EXPECT_EQ(second.size(), 4u) << "the pooled pieces are dealt again";
  EXPECT_EQ(std::count(second.begin(), second.end(), ""), 1);
  // Inactive children are looked at too, so a piece that was made transparent as the first blank
  // is found wherever the pool holds it.
  for (const auto& child : board->gridTransform->Children()) {
    if (child.Get() == &board->null_Img->GetTransform()) continue;
    EXPECT_EQ(child->GetComponent<engine::Image>()->GetColor().a, 1) << "the first deal's blank shows again";
  }
  Solve();
  EXPECT_THAT(passes, ElementsAre(2, 3));
  EXPECT_TRUE(main->gameOver);
  EXPECT_TRUE(main->gameOverView->ActiveSelf());
  EXPECT_EQ(main->level, 3);

  // Past the last picture the player's own buttons load nothing.
  main->gameOverView->GetComponent<GameOverView>()->HomeBtn->Press();
  Step();
  main->homeView->quickStart->Press();
  Step();
  // The level stands one past the two pictures. The two presses together log the message once.
  EXPECT_EQ(Logged("there is no picture for level 3"), 1);
}

TEST_F(PuzzleTest, OnlyAPieceBesideTheBlankMoves) {
  main->StartGame();
  Step();
  const std::vector<std::string> before = Board();
  const int hole = static_cast<int>(std::find(before.begin(), before.end(), "") - before.begin());
  // With the cells numbered 0 1 over 2 3, 3 - hole is the opposite corner: 0 and 3 swap, and so do
  // 1 and 2.
  ClickCell(3 - hole);  // diagonal
  EXPECT_EQ(Board(), before);
  // Flipping the lowest bit gives the other cell of the same row: 0 and 1 swap, and so do 2 and 3.
  ClickCell(hole ^ 1);  // beside it
  EXPECT_NE(Board(), before);
  EXPECT_EQ(Board()[static_cast<size_t>(hole ^ 1)], "") << "the blank moved to the clicked cell";
}

TEST_F(PuzzleTest, TheClockTicksUntilTheRunIsOver) {
  main->StartGame();
  StepSeconds(2.05);
  EXPECT_THAT(times, ElementsAre(0, 1, 2));
  main->GameOver();
  main->Resurge();
  // Over two seconds pass again, yet a single 0 is added, with no 1 or 2 after it.
  StepSeconds(2.05);
  EXPECT_THAT(times, ElementsAre(0, 1, 2, 0)) << "a revived run stays stopped until Lua resets it";
}

}  // namespace
}  // namespace minigames

namespace minigames {
namespace {

TEST_F(PuzzleTest, TheDemonstrationGridDealsInOrderThenAtRandom) {
  for (int piece = 0; piece < 3; ++piece) {
    engine::Texture texture(2, 2);
    data.Write("Resources/Sprites/Example/" + std::to_string(piece) + ".png", texture.EncodeToPNG());
  }
  engine::SceneObject& demo = engine::SceneObject::Create("Demo", main->GetTransform());
  demo.SetActive(false);
  engine::SceneObject& grid = engine::SceneObject::Create("DemoGrid", demo.GetTransform());
  SetGridGroup& group = demo.AddComponent<SetGridGroup>();
  group.gridTransform = grid.GetTransform();
  group.ItemTemplate = pieceTemplate;
  demo.SetActive(true);
  // Joins the names of the active children in grid order, so one string shows both which pieces
  // are out and how they are arranged.
  auto shown = [&grid] {
    std::string names;
    for (const auto& child : grid.GetTransform().Children()) {
      if (child->GetSceneObject().ActiveSelf()) names += child->GetSceneObject().name;
    }
    return names;
  };
  // No step has run since the activation, so the first piece must appear during SetActive itself.
  EXPECT_EQ(shown(), "0") << "one piece at once";
  StepSeconds(0.12);
  EXPECT_EQ(shown(), "012") << "then one every 0.05 s";
  StepSeconds(1.12);
  const std::string going = shown();
  // Removal from the end leaves a beginning of "012", such as "01", "0" or nothing. A row like
  // "12" would mean that the first piece went first.
  EXPECT_TRUE(going.size() < 3 && std::string("012").starts_with(going))
      << going << ": a second later they go, last first";
  StepSeconds(0.36);
  std::string again = shown();
  EXPECT_EQ(again.size(), 3u);
  // Sorting drops the random order but keeps repeats, so a deal of 0, 1 and 1 would still fail.
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, "012") << "each picture once, in any order";
  EXPECT_EQ(group.itemPools.size(), 3u) << "the pieces are reused";
}

}  // namespace
}  // namespace minigames
