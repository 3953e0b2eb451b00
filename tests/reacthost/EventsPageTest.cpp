/*
 * Runs a whole page through the page host: its script and pictures are written to a temporary
 * folder, opened under a parent object, and observed through the engine objects that result. One
 * test follows a single visit from the first texts to the page's own Close button. The other opens
 * and closes the page repeatedly and compares object counts with those after the first round.
 * Messages to the game are collected in Services, and closes counts the close callbacks.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/content/BundleFile.h"
#include "engine/flex/FlexNode.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "reacthost/runtime/GameInteraction.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevMainCore.h"
#include "reacthost/views/UiManagerModule.h"
#include "support/ClientTest.h"
#include "support/PageCode.h"

namespace reacthost {
namespace {

using testing::HasSubstr;

// Tells the host where the page folders are and keeps the messages for the game in the order they
// were sent.
struct Services final : PageServices {
  std::string PreBundlePath() override { return folder; }
  void RHSendMessageToHost(const std::string& message) override { messages.push_back(message); }
  std::string folder;
  std::vector<std::string> messages;
};

/// The sample's events page, opened by the page host under a parent that the test can resize, with its pictures
/// and the border material in its bundle.
class EventsPageTest : public test::ClientTest {
 protected:
  // The size is set in the constructor because gtest runs it before SetUp, so it already holds
  // when ClientTest::SetUp starts.
  EventsPageTest() {
    environment.width = 1280;
    environment.height = 720;
  }
  void SetUp() override {
    ClientTest::SetUp();
    // The folder is filled in before the services are handed over, so the host cannot see an empty
    // path.
    services.folder = data.Path() + "/pages/";
    PageServices::Use(&services);
    const std::string folder = services.folder + "events";
    engine::CreateFolder(folder);
    // Makes a bundle member from an empty texture of the given size. The page reports the size it
    // loads, so the 40 by 20 of the valley picture turns up again in a text checked below.
    const auto picture = [](const char* path, int width, int height) {
      return engine::BundleFile::Member{{path, engine::Texture(width, height).EncodeToPNG(), {}}};
    };
    engine::WriteFile(
        folder + "/zevbundles",
        engine::BundleFile::Write("zevbundles",
                                  {picture("page/events/lantern.png", 8, 8),
                                   picture("page/events/valley.png", 40, 20),
                                   {{"page/events/borderMaterial.material.json", R"({"shader": "UI/Border"})", {}}}}));
    engine::WriteFile(folder + "/code", test::PageCode(engine::ReadFile(VESK_EVENTS_PAGE), "events.js"));
    canvas = engine::SceneObject::Create("Screen");
    canvas->AddComponent<engine::Canvas>();
    parent = engine::SceneObject::Create("PageParent", canvas->GetTransform());
    engine::RectTransform& rect = parent->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with zero offsets make the parent fill the canvas. A later
    // offset of -400 on the right therefore takes exactly 400 off its width.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  void TearDown() override {
    // The page closes first, while its services and parent still exist. The pointer to the
    // services is then withdrawn, since it points into this fixture. The check is needed because a
    // test may have closed the page already.
    if (ZevMainCore::Instance()) ZevMainCore::Close();
    PageServices::Use(nullptr);
    if (canvas) engine::DestroyImmediate(canvas);
  }

  void Open() {
    // The callback holds this fixture, so the page must be closed before the fixture goes;
    // TearDown sees to that.
    ZevMain::OpenPage("vesksa10001://rhpage?rctModule=events", parent, [this] { ++closes; });
  }
  /// The texts under the page's parent, joined by " | ".
  std::string Texts() const {
    std::string all;
    for (const auto& text : parent->GetComponentsInChildren<engine::Text>()) all += text->GetText() + " | ";
    return all;
  }
  // Searches under the page's parent alone and returns the first match, or null. The pointer is
  // good only while the page keeps that object, so look it up again after a change.
  engine::SceneObject* Named(const std::string& name) const {
    for (const auto& rect : parent->GetComponentsInChildren<engine::RectTransform>()) {
      if (rect->GetSceneObject().name == name) return &rect->GetSceneObject();
    }
    return nullptr;
  }
  void Click(const std::string& name) {
    engine::SceneObject* button = Named(name);
    // A failed assertion leaves Click but not the test that called it.
    ASSERT_TRUE(button) << name;
    // Presses the button directly, without a pointer, so overlap and screen position play no part.
    // The two steps give the page time to react.
    button->GetComponent<engine::Button>()->Press();
    Step(2);
  }

  Services services;
  engine::Handle<engine::SceneObject> canvas, parent;
  int closes = 0;
};

TEST_F(EventsPageTest, DrawsTheFestivalAnswersTheGameAndClosesFromItsButton) {
  // The title asks for the game's festival font.
  GameInteraction::SetGameFont("Festival", engine::Ref<engine::Font>(&engine::Font::BuiltIn()));
  // The switch is on just for Open, whose font lookup writes the line counted below.
  Util::logFlag() = true;
  Open();
  Util::logFlag() = false;
  EXPECT_EQ(Logged("load font from gameFontDic, Festival"), 1);
  ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened());
  Step(3);
  const std::string texts = Texts();
  EXPECT_THAT(texts, HasSubstr("Lantern Festival"));
  EXPECT_THAT(texts, HasSubstr("Carry a flame from the shrine"));
  EXPECT_THAT(texts, HasSubstr("Reward: <color=#f5c76b><b>120 coins</b></color>")) << "a span in rich text";
  EXPECT_THAT(texts, HasSubstr("visit <color=#4fc3b5><b>1</b></color>")) << "the stored count, awaited";
  EXPECT_THAT(texts, HasSubstr("the valley at harvest, 40 x 20")) << "the picture's load event";

  // Wrapped descriptions: a task's text is several lines high within its card.
  engine::SceneObject* side = Named("Side");
  ASSERT_TRUE(side);
  // Copied now, because the same rectangle is measured again after the parent has become narrower.
  const engine::Vector2 sideSize = side->GetComponent<engine::RectTransform>()->GetRect().Size();
  EXPECT_GT(sideSize.x, 300);
  // Rounded borders: the card's graphic draws with the border material, which knows the card's size.
  engine::SceneObject* card = Named("Task-lanterns");
  ASSERT_TRUE(card);
  const engine::Ref<engine::Material> border = card->GetComponent<engine::Image>()->GetMaterial();
  ASSERT_TRUE(border && border->HasProperty("_borderRadius"));
  EXPECT_EQ(border->GetVector("_borderRadius").x, 18);
  EXPECT_EQ(border->GetFloat("_width"), card->GetComponent<engine::RectTransform>()->GetRect().width);
  engine::SceneObject* valley = Named("Valley");
  ASSERT_TRUE(valley);
  EXPECT_TRUE(valley->GetComponent<engine::RawImage>()->GetTexture());

  // The countdown runs on the timer.
  const std::string before = Named("Countdown")->GetComponent<engine::Text>()->GetText();
  // A little over two seconds, so that even a display in whole seconds has to change.
  StepSeconds(2.1);
  EXPECT_NE(Named("Countdown")->GetComponent<engine::Text>()->GetText(), before);

  // A claim changes the card and tells the game; the game's word comes back.
  Click("Claim-lanterns");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0], R"({"action":"claim","message":"lanterns","params":{"reward":"120 coins"}})");
  EXPECT_THAT(Texts(), HasSubstr("Claimed"));
  EXPECT_FALSE(Named("Claim-lanterns")->GetComponent<engine::Button>()->Interactable());
  // The number must begin with 1 to 9, so a clock stuck at frame 0 would not match.
  EXPECT_THAT(Named("Frame")->GetComponent<engine::Text>()->GetText(),
              testing::MatchesRegex(".*frame [1-9][0-9]*\\..*"))
      << "the game's clock, read by reflection";
  ZevMainCore::SendHostEventToJs("GameMessage", "The river lanterns are lit.");
  Step(2);
  EXPECT_THAT(Texts(), HasSubstr("From the valley: The river lanterns are lit."));

  // A narrower parent lays the page out again.
  parent->GetComponent<engine::RectTransform>()->SetOffsetMax({-400, 0});
  Step(3);
  // Only part of the 400 has to come off this column, as the rest of the page shares the loss;
  // more than 100 shows a real new layout.
  EXPECT_LT(side->GetComponent<engine::RectTransform>()->GetRect().width, sideSize.x - 100);

  // Pointers such as side and card must not be used past this point, since the page and its
  // objects are gone.
  Click("Close");
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ZevMainCore::Instance());
}

TEST_F(EventsPageTest, OpensAndClosesAHundredTimesAndLeavesNothingBehind) {
  size_t roots = 0;
  int nodes = 0;
  for (int round = 0; round < 100; ++round) {
    Open();
    ASSERT_TRUE(ZevMainCore::Instance() && ZevMainCore::Instance()->HasOpened()) << round;
    Step(2);
    // Without this check, rounds that drew nothing would pass the leak counts below.
    ASSERT_GT(ZevMainCore::Instance()->GetUIManager()->NodeCount(), 40u);
    // Rounds 0, 10 and so on to 90 claim, which makes the 10 messages expected at the end.
    if (round % 10 == 0) Click("Claim-songs");
    ZevMain::Close();
    // Lets the frame end, so that objects due for removal are gone before they are counted.
    Step();
    // What the first page made once for the whole client, such as the Android bridge's object, stays.
    if (round == 0) roots = engine::SceneObject::Roots().size(), nodes = engine::FlexNode::InstanceCount();
  }
  EXPECT_EQ(closes, 100);
  EXPECT_EQ(services.messages.size(), 10u);
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
  EXPECT_EQ(engine::SceneObject::Roots().size(), roots);
  EXPECT_EQ(engine::FlexNode::InstanceCount(), nodes);
  EXPECT_EQ(StaticCommonScript::ListenerCount(), 0u);
}

}  // namespace
}  // namespace reacthost
