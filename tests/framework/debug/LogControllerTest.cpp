/*
 * Assembles a log panel with list, row template, toggles and buttons, and checks which rows it
 * shows and in what order. Entries come in through HandleLog or the engine's log, are marked up
 * with a colour and stored by kind. New entries, toggles and the clear button change the row texts
 * in the content's m_Datas, which most checks read instead of the drawn cells. The recycling list
 * turns these texts into a few reused cells, and the show button moves the panel by tweens that
 * the tests have to drive.
 */
#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "framework/debug/LogController.h"
#include "framework/tween/TweenHelper.h"

namespace pz::framework {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

/// A panel of 200 by 100 with its toggles and buttons, all kinds shown and no stacks.
class LogControllerTest : public engine::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Image& view = Add<engine::Image>("Panel", {200, 100});
    engine::ScrollRect& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.content = Add("Content", {200, 0}, view.GetSceneObject());
    list = view.GetSceneObject().AddComponent<engine::RecyclingList>();
    content = view.GetSceneObject().AddComponent<UIGMLogContent>();
    engine::SceneObject& row = engine::SceneObject::CreateTemplate("Row");
    // With rows 20 high, the panel of 100 shows five at a time; the limits on the number of cells
    // below rest on this.
    row.AddComponent<engine::RectTransform>().SetSizeDelta({200, 20});
    UIGMLogItem& item = row.AddComponent<UIGMLogItem>();
    item.logLabel = row.AddComponent<engine::Text>();
    content->m_ItemTemplate = item;

    controller = engine::SceneObject::Create("Log").AddComponent<LogController>();
    controller->allLogToggle = Toggle("All", false);
    controller->infoLogToggle = Toggle("Info", true);
    controller->warningLogToggle = Toggle("Warning", true);
    controller->errorLogToggle = Toggle("Error", true);
    controller->detailToggle = Toggle("Detail", false);
    controller->btnClear = Add<engine::Button>("Clear", {10, 10});
    controller->showBtn = Add<engine::Button>("Show", {10, 10});
    controller->content = content;
    // The controller was added before its fields were filled, so this first frame is where it can
    // first take up the toggles and buttons.
    Step();
  }

  engine::Handle<engine::Toggle> Toggle(std::string name, bool on) {
    engine::Toggle& toggle = Add<engine::Toggle>(std::move(name), {10, 10});
    // Sets the starting state without raising the change event; the tests use SetIsOn where the
    // panel has to react.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
  }

  /// The Lua host drives the tween engine each frame; here the test does.
  void Tick(double seconds) {
    // The small margin absorbs rounding in the sum of frame times, which could otherwise add one
    // frame too many.
    for (double passed = 0; passed < seconds - 1e-9; passed += kFrameSeconds) {
      Step();
      TweenHelper::Inst().Update();
    }
  }

  // These are the marked-up texts of the chosen rows in display order, whether or not a cell
  // exists for them.
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (int i = 0; i < content->m_Datas.Count(); ++i) rows.push_back(content->m_Datas[i]);
    return rows;
  }

  engine::Handle<engine::RecyclingList> list;
  engine::Handle<UIGMLogContent> content;
  engine::Handle<LogController> controller;
};

TEST_F(LogControllerTest, ShowsErrorsAboveWarningsAboveInformationEachNewestFirst) {
  // Types 0, 1 and 4 all count as errors. Within a kind only the time of arrival matters, so a1
  // comes before x1 and e1, while i2 stays below w1 although it came later.
  controller->HandleLog("i1", "", 3);
  controller->HandleLog("e1", "", 0);
  controller->HandleLog("w1", "", 2);
  controller->HandleLog("i2", "", 3);
  controller->HandleLog("x1", "Game.Run", 4);
  controller->HandleLog("a1", "", 1);
  controller->HandleLog("unknown", "", 9);
  const std::string time = "\\[[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\] ";
  EXPECT_THAT(Shown(), ElementsAre(MatchesRegex("<color='#cd0a0a'>" + time + "a1</color>\n\n"),
                                   MatchesRegex("<color='#cd0a0a'>" + time + "x1</color>\n\n"),
                                   MatchesRegex("<color='#cd0a0a'>" + time + "e1</color>\n\n"),
                                   MatchesRegex("<color='#e114e9'>" + time + "w1</color>\n\n"),
                                   MatchesRegex("<color='#3024d4'>" + time + "i2</color>\n\n"),
                                   MatchesRegex("<color='#3024d4'>" + time + "i1</color>\n\n")));
  EXPECT_EQ(controller->m_AllLogMsgs.size(), 6u) << "an unknown type stores nothing";
  // Stacks are stored in order of arrival, the reverse of the display: e1 has index 0 and x1 index
  // 1.
  EXPECT_EQ(controller->m_ErrorLogTraces[1], "<i><color='#cd0a0a'>Game.Run</color></i>");
  EXPECT_EQ(controller->m_ErrorLogTraces[0], "") << "no stack, no mark-up";

  controller->allLogToggle->SetIsOn(true);
  ASSERT_EQ(Shown().size(), 6u);
  EXPECT_THAT(Shown()[0], HasSubstr("a1"));
  EXPECT_THAT(Shown()[5], HasSubstr("i1")) << "all kinds in arrival order, newest first";

  // With the toggle for all kinds off, the toggles of the single kinds decide again, and switching
  // off errors and information leaves only w1.
  controller->allLogToggle->SetIsOn(false);
  controller->errorLogToggle->SetIsOn(false);
  controller->infoLogToggle->SetIsOn(false);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_THAT(Shown()[0], HasSubstr("w1"));

  controller->btnClear->onClick();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(controller->m_AllLogMsgs.empty() && controller->m_WarningLogTraces.empty());
}

TEST_F(LogControllerTest, DetailsAddTheStackOnlyWhereThereIsOne) {
  // With details on, a row ends in one line break instead of two. A stack adds a line of three
  // dots and then the stack in the colour of its kind.
  controller->detailToggle->SetIsOn(true);
  engine::Log::Write(engine::LogType::Warning, "with stack", "Here.There");
  engine::Log::Write(engine::LogType::Warning, "without stack");
  ASSERT_EQ(Shown().size(), 2u) << "the panel captures the console";
  EXPECT_THAT(Shown()[0], MatchesRegex(".*without stack</color>\n"));
  EXPECT_THAT(Shown()[1],
              MatchesRegex(".*with stack</color>\n\\.\\.\\.\n<i><color='#e114e9'>Here.There</color></i>\n"));

  controller->GetSceneObject().SetActive(false);
  engine::Log::Warning("while away");
  EXPECT_EQ(controller->m_AllLogMsgs.size(), 2u) << "a disabled panel listens to nothing";
}

TEST_F(LogControllerTest, TheShowButtonSlidesThePanelInThenAway) {
  const auto height = [&] { return content->GetSceneObject().GetTransform().LocalPosition().y; };
  // Starts the panel above its place, so that the first click has to bring it down to height 0.
  content->GetSceneObject().GetTransform().SetLocalPosition({0, 500, 0});
  controller->showBtn->onClick();
  // After 0.15 s the panel must be well under way but not there yet, which rules out a jump. By
  // 0.35 s the slide has to be finished.
  Tick(0.15);
  EXPECT_GT(height(), 100);
  EXPECT_LT(height(), 400);
  Tick(0.2);
  EXPECT_FLOAT_EQ(height(), 0);
  EXPECT_TRUE(controller->showNow);
  controller->showBtn->onClick();
  Tick(0.35);
  EXPECT_FLOAT_EQ(height(), LogController::kHiddenHeight);
  EXPECT_FALSE(controller->showNow);
}

TEST_F(LogControllerTest, AThousandEntriesScrollWithCellsOnlyForTheVisibleOnes) {
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) texts.push_back("entry " + std::to_string(i));
  // Fills the content directly, without the controller, so the texts carry no mark-up and can be
  // compared as they are.
  content->SetDatas(texts);
  Step();
  const size_t made = list->Cells().size();
  EXPECT_GE(made, 1u);
  EXPECT_LE(made, 12u);
  // Reloads at half the scroll range, which for 1000 rows lies near row 500; hence the bounds of
  // 400 and 600.
  content->ReloadData(0.5f);
  Step();
  std::vector<std::string> names;
  for (const auto& cell : list->Cells())
    if (cell->ActiveSelf()) names.push_back(cell->name + "=" + cell->GetComponent<UIGMLogItem>()->logLabel->GetText());
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // The cell's name has five characters before its row number, and stoi stops at the equals
    // sign.
    const int index = std::stoi(name.substr(5));
    EXPECT_GT(index, 400) << name;
    EXPECT_LT(index, 600) << name;
    EXPECT_EQ(name.substr(name.find('=') + 1), "entry " + std::to_string(index)) << "each cell shows its own row";
  }
  EXPECT_LE(list->Cells().size(), made + 2) << "the cells are handed on, not made anew";
}

}  // namespace
}  // namespace pz::framework
