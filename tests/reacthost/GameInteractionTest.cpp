/*
 * Covers what a game hands to the page host before or during a page: data, fonts, a parent object
 * and touch marks, and how the page gets at them. Refused input is checked through the telemetry
 * lines that Reported collects. The settings are static and apply across pages, so several tests
 * set them first and then open one page or two. The last test follows the watcher on the parent,
 * which passes on its state and size as three switches allow.
 */
#include "reacthost/runtime/GameInteraction.h"

#include <gmock/gmock.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/SdkPageTest.h"
#include "reacthost/views/ShadowNode.h"
#include "reacthost/views/UiManagerModule.h"
#include "ui/MaterialComponents.h"

namespace reacthost {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

class GameInteractionTest : public test::SdkPageTest {
 protected:
  /// The lines that went to the telemetry log outside a page start.
  std::vector<std::string> Reported() const {
    std::vector<std::string> lines;
    for (const Value& event : sdk.Monitors("rn_react_host_log"))
      lines.push_back(event["category"]["message"].ToString());
    return lines;
  }
};

TEST_F(GameInteractionTest, GameDataIsSharedNotCopiedAndAnEmptyMapIsRefused) {
  const Value data = Value::Map({{"gold", 10}});
  GameInteraction::SetGameData(data);
  // Each of the three is refused with the same line, and the map set before stays in place.
  for (const Value& refused : {Value::Map(), Value(), Value("text")}) GameInteraction::SetGameData(refused);
  EXPECT_THAT(Reported(), ElementsAre("game set gamedata is failed, for gamedata is null or count is 0",
                                      "game set gamedata is failed, for gamedata is null or count is 0",
                                      "game set gamedata is failed, for gamedata is null or count is 0"));
  // The Value is const, but it refers to a shared map, so Set still changes what the host reads.
  data.Set("gold", 11);
  EXPECT_EQ(GameInteraction::GetGameData("gold").AsInt(), 11) << "the game's map itself is kept";
  EXPECT_TRUE(GameInteraction::GetGameData("silver").IsNull());

  Open(Url("events"));
  Module().getGameDataDic(NewPromise());
  EXPECT_EQ(Heard(), R"(resolve [{"gold":11}])");
  data.Set("gem", 1);
  // A second request sees the new key because the map is read afresh each time. Heard returns just
  // the answer since the last look.
  Module().getGameDataDic(NewPromise());
  EXPECT_EQ(Heard(), R"(resolve [{"gold":11,"gem":1}])");
}

TEST_F(GameInteractionTest, FontsKeepTheFirstOfANameInRegistrationOrder) {
  const engine::Ref<engine::Font> first(engine::Font::BuiltIn()), second = engine::Font::Find("Arial.ttf");
  GameInteraction::SetGameFont("title", first);
  GameInteraction::SetGameFont("body", first);
  // A second font under a taken name is refused, not swapped in; one font under two names is fine.
  GameInteraction::SetGameFont("title", second);
  GameInteraction::SetGameFont("", first);
  GameInteraction::SetGameFont("none", nullptr);
  EXPECT_THAT(Reported(), ElementsAre("game set font failed, for duplicated title",
                                      "game set font failed, for name is null or font is null",
                                      "game set font failed, for name is null or font is null"));
  // The names come in the order they were set, not sorted: "title" stands before "body".
  EXPECT_THAT(GameInteraction::GetGameFontDic(), ElementsAre("title", "body"));
  EXPECT_EQ(GameInteraction::GetGameFont("title"), first);
  EXPECT_FALSE(GameInteraction::GetGameFont("none"));
  Open(Url("events"));
  Module().getFontDataDic(NewPromise());
  EXPECT_EQ(Heard(), R"(resolve [["title","body"]])");
}

TEST_F(GameInteractionTest, TheGamesParentTakesPagesThatBringNoneOfTheirOwn) {
  engine::SceneObject& canvas = engine::SceneObject::Create("GameCanvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& parent = engine::SceneObject::Create("GameParent", canvas.GetTransform());
  // The parent is given by name and looked up, so the object must exist by now.
  GameInteraction::SetGameGoParent("GameParent");
  GameInteraction::SetGameGoParent("");
  EXPECT_THAT(Reported(), ElementsAre("set GameGoParent failed for name is not correct"));
  EXPECT_EQ(GameInteraction::GetGameGoParent(), engine::Handle<engine::SceneObject>(&parent))
      << "the empty name changed nothing";
  Open(Url("events"));
  EXPECT_TRUE(ZevMainCore::IsGameparentGo());
  EXPECT_EQ(ZevMainCore::PageParentGo(), engine::Handle<engine::SceneObject>(&parent));
  ZevMain::Close();
  // Opened in the same frame as the close, so the first page's driver object still exists next to
  // the new one. If both ran the listeners, the counter would reach 2.
  Open(Url("events"));
  struct Counter final : IFrameListener {
    void Do() override { ++count; }
    int count = 0;
  };
  const auto counter = engine::New<Counter>();
  StaticCommonScript::AddFrameListener(counter);
  Step();
  EXPECT_EQ(counter->count, 1) << "the closed page's driver, gone at the end of the frame, runs nothing";
  ZevMain::Close();
  Step();
  // The parent belongs to the game and outlives the page; just the component the host added to it
  // is removed.
  EXPECT_TRUE(engine::SceneObject::Find("GameParent"));
  EXPECT_FALSE(parent.GetComponent<WatchParentGo>()) << "the watcher goes with the page";

  // Unlike the empty name, a name that finds nothing clears the parent set earlier.
  ZevMain::SetGameGoParent("NoSuchObject");
  EXPECT_FALSE(GameInteraction::GetGameGoParent());
  Open(Url("events"));
  EXPECT_FALSE(ZevMainCore::IsGameparentGo()) << "without a game parent the host makes its own canvas";
}

TEST_F(GameInteractionTest, ATouchMarkIsAddedOnceHoweverOftenItIsAskedFor) {
  using Mark = pz::framework::UITouchIgnore;
  engine::SceneObject& button = engine::SceneObject::Create("Button");
  ZevMain::SetZevTouchIgnore(&button, true);
  ZevMain::SetZevTouchIgnore(&button, true);
  EXPECT_EQ(button.GetComponents<Mark>().size(), 1u);
  // The marks are not counted: after two calls with true, one false is enough.
  ZevMain::SetZevTouchIgnore(&button, false);
  EXPECT_FALSE(button.GetComponent<Mark>()) << "one false takes the pointer back";
  // Taking away a mark that is not there and marking a null object must both pass without effect.
  ZevMain::SetZevTouchIgnore(&button, false);
  ZevMain::SetZevTouchIgnore(nullptr, true);
  EXPECT_FALSE(button.GetComponent<Mark>());
}

TEST_F(GameInteractionTest, TheWatcherTellsThePageOfItsParentsStateAndSizeAsTheSwitchesSay) {
  engine::SceneObject& canvas = engine::SceneObject::Create("GameCanvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& parent = engine::SceneObject::Create("GameParent", canvas.GetTransform());
  engine::RectTransform& rect = parent.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({400, 300});
  Open(Url("events"), &parent);
  ASSERT_TRUE(IsOpen());
  // The first switch sends ParentState, the second lays the page out at the parent's new size, and
  // the third sends ParentDimensions.
  Module().enableWatchParent(true, false, true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_THAT(DeviceEvents("ParentState"), ElementsAre(R"("disable")", R"("enable")"));

  UiManagerModule& manager = *ZevMainCore::Instance()->GetUIManager();
  // Lays out tag 1, the page's root, before reading it, since the frame would otherwise still hold
  // the last result.
  const auto rootWidth = [&] {
    manager.GetShadowNodeByTag(1).CalculateLayout();
    return manager.GetShadowNodeByTag(1).LayoutNode().GetFrame().width;
  };
  EXPECT_EQ(rootWidth(), 400);
  // The half in 200.5 checks that the message does not round. Changes of size are noticed in the
  // next step, while SetActive above was reported at once.
  rect.SetSizeDelta({300, 200.5f});
  Step();
  EXPECT_THAT(DeviceEvents("ParentDimensions"), ElementsAre(R"("[300,200.5]")"));
  EXPECT_EQ(rootWidth(), 400) << "only the message was asked for";
  rect.SetAnchoredPosition({10, 10});
  Step();
  EXPECT_EQ(DeviceEvents("ParentDimensions").size(), 1u) << "a move is no change of size";

  Module().enableWatchParent(false, true, false);
  rect.SetSizeDelta({250, 200});
  Step();
  EXPECT_EQ(rootWidth(), 250) << "the page is laid out at the new size";
  EXPECT_EQ(DeviceEvents("ParentDimensions").size(), 1u);
  parent.SetActive(false);
  EXPECT_EQ(DeviceEvents("ParentState").size(), 2u);
  // Made active again for the page that opens next on the same parent.
  parent.SetActive(true);

  // The next page on the same parent, in the same frame: the old watcher, not yet gone, tells it nothing.
  Module().enableWatchParent(true, false, true);
  ZevMain::Close();
  // The second page never sets the switches and still hears of its parent, so they carry over from
  // one page to the next. Each change must arrive once, not once per watcher.
  Open(Url("events"), &parent);
  Step();
  rect.SetSizeDelta({200, 100});
  Step();
  EXPECT_THAT(DeviceEvents("ParentState"), ElementsAre(R"("disable")", R"("enable")", R"("enable")"));
  EXPECT_THAT(DeviceEvents("ParentDimensions"), ElementsAre(R"("[300,200.5]")", R"("[200,100]")"));
  // Switched off because the switches outlast the page that set them.
  Module().enableWatchParent(false, false, false);
  // Whole numbers are written without a decimal point, and fractions are kept.
  EXPECT_EQ(WatchParentGo::DimensionsText(1280, 719.5f), "[1280,719.5]");
}

}  // namespace
}  // namespace reacthost
