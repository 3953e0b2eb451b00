/*
 * Drives the text, image, screenshot and button widgets through a real page and checks what
 * reaches the engine's components, the shadow tree and JavaScript. The tests on a page queue view
 * operations on the manager and end the batch, and only then look at the result. The host stands
 * in for the outside world: it records texture loads, whose callbacks a test calls by hand,
 * released textures, log lines and calls into JavaScript. Work put off by a frame needs
 * RunNextFrame or Step before it can be seen.
 */
#include <gmock/gmock.h>

#include "engine/base/File.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/window/Input.h"
#include "reacthost/ViewHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/views/ShadowNode.h"
#include "reacthost/views/TextHelper.h"
#include "reacthost/views/widgets/ReactButton.h"
#include "reacthost/views/widgets/ReactImage.h"
#include "reacthost/views/widgets/ReactText.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;
using testing::HasSubstr;

/// A page with the widgets over a 400 by 300 screen, driven batch by batch as JavaScript would.
class WidgetTest : public test::ClientTest {
 protected:
  WidgetTest() {
    environment.width = 400;
    environment.height = 300;
  }
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
    manager = &host->Open({engine::New<ReactTextManager>(), engine::New<ReactRawTextManager>(),
                           engine::New<ExperimentalReactRichTextManager>(), engine::New<ReactImageManager>(),
                           engine::New<ReactImageScreenShotManager>(), engine::New<ReactButtonManager>()});
    root = manager->GetRootPanelTag("WexApp");
  }
  // The manager came from the host, so the page is destroyed while the host still exists. The last
  // step lets a frame end, which is when destroyed scene objects go.
  void TearDown() override {
    if (!manager) return;  // skipped
    manager->Destroy();
    host.reset();
    Step();
  }
  void Create(int32_t tag, const char* className, const Value& props = Value::Map()) {
    manager->createView(tag, className, root, props);
  }
  /// A text under the root, `width` wide when given, with one raw-text child per string.
  void MakeText(int32_t tag, std::vector<std::string> parts, Value props = Value::Map()) {
    Create(tag, "RCTText", props);
    std::vector<int32_t> raws;
    for (const std::string& part : parts) {
      // Text 2 with two parts gets the raw tags 20 and 21. More than ten parts would run into the
      // tags of the next text: the eleventh part of text 2 would be 30, the first of text 3.
      const int32_t raw = tag * 10 + static_cast<int32_t>(raws.size());
      Create(raw, "RCTRawText", MapOf({{"text", part}}));
      raws.push_back(raw);
    }
    const Value list = Value::List();
    for (int32_t raw : raws) list.Add(raw);
    manager->setChildren(tag, list);
    manager->setChildren(root, Tags({tag}));
    manager->OnBatchComplete();
  }
  // The lookup is dereferenced unchecked, so the tag must have a view. A test that expects none
  // asks GetViewFromViewTag itself.
  BaseView& View(int32_t tag) { return *manager->GetViewFromViewTag(tag); }
  engine::Text& TextOf(int32_t tag) { return *View(tag).GetGameObject().GetComponent<engine::Text>(); }
  engine::RawImage& RawOf(int32_t tag) { return *View(tag).GetGameObject().GetComponent<engine::RawImage>(); }
  // The layout of the shadow node, not the rectangle on screen: z is the width and w the height.
  engine::Vector4 Frame(int32_t tag) { return manager->GetShadowNodeByTag(tag).GetLayout(); }
  // Holds the arguments alone, as JSON such as [2,"onClick",{}]; the method called is left out.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& call : host->jsCalls) names.push_back(Value(call.args).ToString());
    return names;
  }

  std::optional<test::ViewHost> host;
  UiManagerModule* manager = nullptr;
  int32_t root = 0;
};

TEST_F(WidgetTest, RawTextChildrenMakeTheTextAndEveryChangeIsMeasuredAgain) {
  // "flex-start" keeps the text from being stretched to its parent's width. Without it the frame
  // would not follow the text, and the width comparisons below would show nothing.
  MakeText(2, {"ab", "cd"}, MapOf({{"alignSelf", "flex-start"}}));
  EXPECT_EQ(TextOf(2).GetText(), "abcd");
  EXPECT_EQ(View(2).GetGameObject().name, "RCTText");
  EXPECT_FALSE(TextOf(2).raycastTarget);
  EXPECT_EQ(TextOf(2).Alignment(), engine::TextAnchor::MiddleLeft) << "the default settings reach the view";
  const float twoParts = Frame(2).z;
  EXPECT_GT(twoParts, 0);

  // Tag 20 is the first part, so "ab" becomes "x" while "cd" stays. The update goes to the raw
  // child, yet it is the parent that must be measured and shown anew.
  manager->updateView(20, "RCTRawText", MapOf({{"text", "x"}}));
  manager->OnBatchComplete();
  EXPECT_EQ(TextOf(2).GetText(), "xcd");
  EXPECT_LT(Frame(2).z, twoParts) << "measured again";

  // Removing a raw child takes it out of the shadow tree alone and shows the text that is left.
  manager->manageChildren(2, {}, {}, {}, {}, Tags({1}));
  manager->OnBatchComplete();
  EXPECT_EQ(TextOf(2).GetText(), "x");
  EXPECT_FALSE(manager->HasShadowNode(21));

  // A raw child added later counts too.
  Create(22, "RCTRawText", MapOf({{"text", "yz"}}));
  // The third and fourth lists pair tags with the indices they go to: 22 enters at 0, so "yz"
  // comes before "x".
  manager->manageChildren(2, {}, {}, Tags({22}), Tags({0}), {});
  manager->OnBatchComplete();
  EXPECT_EQ(TextOf(2).GetText(), "yzx");
}

TEST_F(WidgetTest, ATextWrapsAtItsParentsWidthAndGrowsDown) {
  // A row 120 wide: the text takes its own width while it fits, and wraps at 120 once it does not.
  Create(2, "ZevView", MapOf({{"width", 120}, {"flexDirection", "row"}, {"alignItems", "flex-start"}}));
  Create(3, "RCTText", MapOf({{"fontSize", 20}}));
  Create(30, "RCTRawText", MapOf({{"text", "Hi"}}));
  manager->setChildren(3, Tags({30}));
  manager->setChildren(2, Tags({3}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  const engine::Vector4 shortText = Frame(3);
  EXPECT_GT(shortText.z, 0);
  EXPECT_LT(shortText.z, 60) << "as wide as its text";
  EXPECT_EQ(TextOf(3).FontSize(), 20);

  manager->updateView(30, "RCTRawText", MapOf({{"text", "The lanterns are lit along the whole valley road"}}));
  manager->OnBatchComplete();
  const engine::Vector4 longText = Frame(3);
  EXPECT_EQ(longText.z, 120) << "no wider than the row";
  // The row limits only the width, so the height has to take up the rest: three lines or more of
  // the same font.
  EXPECT_GE(longText.w, 3 * shortText.w) << "wrapped onto several lines";

  // The measure function itself: "at most" takes the smaller of the limit and the text.
  auto& node = static_cast<ReactTextShadowNode&>(manager->GetShadowNodeByTag(3));
  // With no limit in either direction the node answers with the text's own width on one line. The
  // text is still the long sentence here.
  const float preferred =
      node.TextMeasureFunction(0, engine::FlexMeasureMode::Undefined, 0, engine::FlexMeasureMode::Undefined).width;
  // A limit 40 above the text's width changes nothing, while one of 100 is narrower than the
  // sentence and becomes the answer.
  EXPECT_EQ(
      node.TextMeasureFunction(preferred + 40, engine::FlexMeasureMode::AtMost, 0, engine::FlexMeasureMode::Undefined)
          .width,
      preferred);
  EXPECT_EQ(node.TextMeasureFunction(100, engine::FlexMeasureMode::AtMost, 0, engine::FlexMeasureMode::Undefined).width,
            100);
  // "Exactly" overrides the measurement: the height is the 7 handed in, however many lines a width
  // of 33 would need.
  EXPECT_EQ(node.TextMeasureFunction(33, engine::FlexMeasureMode::Exactly, 7, engine::FlexMeasureMode::Exactly).height,
            7);

  // However the frame is rounded, a text that fits on one line is never cut so that it wraps.
  for (const char* word : {"Claim", "Claimed", "Widen", "Narrow", "1 of 3"}) {
    manager->updateView(30, "RCTRawText", MapOf({{"text", word}}));
    manager->OnBatchComplete();
    engine::Text& text = TextOf(3);
    // Compares the laid-out width with what the generator wants for the same word and settings. A
    // frame narrower by a fraction of a pixel would already push the end of the word onto a second
    // line.
    EXPECT_GE(Frame(3).z,
              ReactBaseTextShadowNode::commonTextGenerator().GetPreferredWidth(word, text.GetGenerationSettings({})))
        << word;
  }
}

TEST_F(WidgetTest, FontPropsReachTheTextOnlyThroughItsSettings) {
  host->pageFontName = "Page";
  // The second argument is no font data, so an error about reading it is expected, and TakeError
  // takes it.
  host->pageFont = engine::New<engine::Font>("Page.ttf", "a face that draws open boxes");
  TakeError("cannot be read");
  MakeText(2, {"ab"},
           MapOf({{"fontSize", 13.2},
                  {"color", 0xff00ff00},
                  {"textAlign", "right"},
                  {"fontFamily", "Page"},
                  {"fontStyle", "bold"},
                  {"lineHeight", 28},
                  {"textShadowColor", 0xff000000},
                  {"textShadowOffset", MapOf({{"width", 2}, {"height", 3}})}}));
  engine::Text& text = TextOf(2);
  // The fractional size 13.2 is rounded up to 14.
  EXPECT_EQ(text.FontSize(), 14);
  EXPECT_EQ(text.GetColor(), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(text.Alignment(), engine::TextAnchor::MiddleRight);
  EXPECT_EQ(text.GetFont(), host->pageFont);
  EXPECT_EQ(text.GetFontStyle(), engine::FontStyle::Bold);
  // The spacing is a factor and not a length: a line height of 28 over a font size of 14 gives 2.
  EXPECT_FLOAT_EQ(text.LineSpacing(), 2);
  EXPECT_EQ(host->Logged("load font from assetbundle, Page"), 1);
  const engine::Handle<engine::Shadow> shadow = View(2).GetGameObject().GetComponent<engine::Shadow>();
  ASSERT_TRUE(shadow);
  // The page's y grows downwards and the effect's upwards, so a height of 3 turns into -3.
  EXPECT_EQ(shadow->effectDistance, (engine::Vector2{2, -3}));

  // A view update without settings, as animated props send, still applies the rest.
  View(2).GetVm().UpdateProperties(View(2), MapOf({{"textOutlineOpacity", 0.5}}));
  EXPECT_FLOAT_EQ(View(2).GetGameObject().GetComponent<engine::Outline>()->effectColor.a, 0.5f);

  // A page resets a style by sending null: each font prop goes back to its default, and the text is measured again.
  const float height = Frame(2).w;
  // A default Value is null. "bestFit" was not set before, so this also covers a reset of a prop
  // that is already at its default.
  Value resets = Value::Map();
  for (const char* key : {"fontSize", "color", "textAlign", "fontFamily", "fontStyle", "lineHeight", "bestFit"})
    resets.Set(key, Value());
  manager->updateView(2, "RCTText", resets);
  manager->OnBatchComplete();
  EXPECT_EQ(text.FontSize(), TextHelper::DEFAULT_FONT_SIZE);
  EXPECT_EQ(text.GetColor(), engine::Color::Black());
  EXPECT_EQ(text.Alignment(), engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(text.GetFont().Get(), &engine::Font::BuiltIn());
  EXPECT_EQ(text.GetFontStyle(), engine::FontStyle::Normal);
  EXPECT_FLOAT_EQ(text.LineSpacing(), 1);
  EXPECT_LT(Frame(2).w, height) << "single line spacing";

  // What a text cannot do fails the update with its message.
  manager->updateView(2, "RCTText", MapOf({{"overflow", "hidden"}}));
  manager->OnBatchComplete();
  EXPECT_EQ(host->Logged("Text do not support set overflow !!!"), 1);
  // A text has no content object to hold child views, so asking for one throws.
  EXPECT_THROW(View(2).GetContentObject(), engine::Error);
}

// The wrong child is accepted by setChildren and found only when the batch ends, as the text is
// put together from its children. The exception leaves in the middle of that work, so the queue
// must be emptied on the way out too; otherwise node 2 would still be waiting in it afterwards.
TEST_F(WidgetTest, ATextChildThatIsNotRawTextFailsTheBatch) {
  Create(2, "RCTText");
  Create(3, "ZevView");
  manager->setChildren(2, Tags({3}));
  manager->setChildren(root, Tags({2}));
  EXPECT_THROW(manager->OnBatchComplete(), engine::Error);
  EXPECT_FALSE(ExtraUpdaterShadowNodeQueue::Contains(manager->GetShadowNodeByTag(2))) << "the queue is emptied";
}

TEST_F(WidgetTest, RichTextShowsItsValueWithMarkupAndIgnoresChildren) {
  Create(2, "ZevExperimentalRichText", MapOf({{"value", "a <b>bold</b> word"}, {"alignSelf", "flex-start"}}));
  Create(20, "RCTRawText", MapOf({{"text", "ignored"}}));
  // The raw child enters the shadow tree like that of a plain text, but the shown string comes
  // from "value" alone.
  manager->setChildren(2, Tags({20}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  engine::Text& text = TextOf(2);
  EXPECT_EQ(text.GetText(), "a <b>bold</b> word");
  EXPECT_TRUE(text.SupportRichText());
  EXPECT_EQ(View(2).GetGameObject().name, "ZevExperimentalRichText");
  const float width = Frame(2).z;
  manager->updateView(2, "ZevExperimentalRichText", MapOf({{"value", "a"}}));
  manager->OnBatchComplete();
  EXPECT_EQ(text.GetText(), "a");
  EXPECT_LT(Frame(2).z, width);
  // Its children can still be taken away.
  manager->manageChildren(2, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  EXPECT_FALSE(manager->HasShadowNode(20));
}

// Needs no page, as the UV rectangle follows from the mode, the view's size and the texture's
// size. A UV width or height below 1 shows part of the texture, one above 1 reaches beyond its
// edges, and a negative origin centres the overhang.
TEST(ImageResizeMode, FitsTheTextureByItsUvRectangle) {
  struct Case {
    const char* mode;
    engine::Vector2 size;
    engine::Rect expected;
  };
  const engine::Vector2 texture{200, 200};
  // For a 100 by 50 view and a square texture, "cover" scales the texture to 100 by 100 and shows
  // half its height, starting at (1 - 0.5) / 2 = 0.25. "contain" scales it to 50 by 50, so the
  // view is 2 textures wide and starts at (1 - 2) / 2 = -0.5. "repeat" has the same scale but
  // starts on a tile boundary. An unknown mode acts as "stretch".
  for (const Case& c : {
           Case{"cover", {100, 50}, {0, 0.25f, 1, 0.5f}},
           Case{"contain", {100, 50}, {-0.5f, 0, 2, 1}},
           Case{"center", {100, 50}, {-0.5f, 0, 2, 1}},
           Case{"repeat", {100, 50}, {0, 0, 2, 1}},
           Case{"stretch", {100, 50}, {0, 0, 1, 1}},
           Case{"unknown", {100, 50}, {0, 0, 1, 1}},
           Case{"cover", {50, 100}, {0.25f, 0, 0.5f, 1}},
           Case{"contain", {50, 100}, {0, -0.5f, 1, 2}},
           Case{"repeat", {50, 100}, {0, 0, 1, 2}},
           Case{"cover", {80, 80}, {0, 0, 1, 1}},
       }) {
    const engine::Rect uv = ImageResizeMode::UVRectFor(c.mode, c.size, texture);
    EXPECT_NEAR(uv.x, c.expected.x, 1e-5) << c.mode << " " << c.size.x;
    EXPECT_NEAR(uv.y, c.expected.y, 1e-5) << c.mode << " " << c.size.x;
    EXPECT_NEAR(uv.width, c.expected.width, 1e-5) << c.mode << " " << c.size.x;
    EXPECT_NEAR(uv.height, c.expected.height, 1e-5) << c.mode << " " << c.size.x;
  }
  // A tile is 50 high here, so 110 holds 2.2 of them. Starting at 0.8 puts the top edge at 0.8 +
  // 2.2 = 3, a whole number, and the cut tile at the bottom.
  const engine::Rect tiled = ImageResizeMode::UVRectFor("repeat", {50, 110}, texture);
  EXPECT_NEAR(tiled.height, 2.2f, 1e-5);
  EXPECT_NEAR(tiled.y, 0.8f, 1e-5) << "a tile boundary falls on the top edge";
}

TEST_F(WidgetTest, AnImageLoadsItsSourceAndReportsEachStepAFrameLate) {
  // No source is given yet, so the resize mode has no texture to work on: it is logged, kept, and
  // used once a texture arrives.
  Create(2, "ZevImage",
         MapOf({{"width", 100},
                {"height", 50},
                {"resizeMode", "cover"},
                {"listenOnLoadStart", true},
                {"listenOnLoad", true},
                {"listenOnLoadEnd", true},
                {"listenOnError", true},
                {"listenOnProgress", true}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  EXPECT_EQ(RawOf(2).GetColor(), (engine::Color{0, 0, 0, 0})) << "transparent until a texture comes";
  EXPECT_EQ(host->Logged("rawImage has no texture, setResizeMode"), 1);
  EXPECT_TRUE(View(2).GetGameObject().GetComponent<LoadScript>());

  manager->updateView(2, "ZevImage", MapOf({{"source", "http://images/a.png"}}));
  manager->OnBatchComplete();
  ASSERT_EQ(host->textureLoads.size(), 1u);
  ASSERT_TRUE(host->textureLoads[0].progress) << "asked for progress, since it is listened to";
  // The test plays the loader by calling the callbacks the image handed over. The events they
  // cause wait together until the next frame and then go out in this order.
  host->textureLoads[0].progress(0.5f);
  host->textureLoads[0].success(engine::New<engine::Texture>(200, 200));
  EXPECT_TRUE(host->jsCalls.empty()) << "a frame late";
  host->RunNextFrame();
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onLoadStart",{}])", R"([2,"onProgress",{"loaded":0.5,"total":1}])",
                                    R"([2,"onLoad",{"width":200,"height":200,"uri":"http://images/a.png"}])",
                                    R"([2,"onLoadEnd",{}])"));
  EXPECT_EQ(RawOf(2).GetColor(), engine::Color::White());
  // "cover" with a 100 by 50 view and a 200 by 200 texture shows the middle half of the height: y
  // 0.25, height 0.5.
  const engine::Rect uv = RawOf(2).UvRect();
  EXPECT_FLOAT_EQ(uv.y, 0.25f) << "the stored mode applies to the texture that came";
  EXPECT_FLOAT_EQ(uv.height, 0.5f);

  // A resize fits the texture again.
  manager->updateView(2, "ZevImage", MapOf({{"width", 50}, {"height", 100}}));
  manager->OnBatchComplete();
  EXPECT_FLOAT_EQ(RawOf(2).UvRect().x, 0.25f);

  // Two loads at once: each success gives back what was shown before it; a failure keeps the texture.
  host->jsCalls.clear();
  // Loads are numbered as they were asked for: "b" is load 1 and "c" load 2.
  manager->updateView(2, "ZevImage", MapOf({{"source", "b"}}));
  manager->updateView(2, "ZevImage", MapOf({{"source", "c"}}));
  manager->OnBatchComplete();
  ASSERT_EQ(host->textureLoads.size(), 3u);
  // "c" arrives first and replaces a.png, then "b" replaces "c". What is given back is thus a.png
  // and "c", while "b", 4 wide, stays shown.
  host->textureLoads[2].success(engine::New<engine::Texture>(8, 8));
  host->textureLoads[1].success(engine::New<engine::Texture>(4, 4));
  EXPECT_THAT(host->releasedTextures, ElementsAre("http://images/a.png", "c"));
  EXPECT_EQ(RawOf(2).GetTexture()->Width(), 4) << "the last to arrive wins";
  manager->updateView(2, "ZevImage", MapOf({{"source", "d"}}));
  manager->OnBatchComplete();
  host->textureLoads[3].error("404");
  EXPECT_EQ(RawOf(2).GetTexture()->Width(), 4);

  // A success without a texture is reported as an error, not as a load of no size.
  manager->updateView(2, "ZevImage", MapOf({{"source", "e"}}));
  manager->OnBatchComplete();
  // Unlike the failed load before it, this one does take the old texture away.
  host->textureLoads[4].success(nullptr);
  EXPECT_FALSE(RawOf(2).GetTexture());
  host->jsCalls.clear();
  host->RunNextFrame();
  const std::vector<std::string> events = Events();
  // No frame has run since the two loads, so all their events come at once: starts for "b" and "c"
  // (0 and 1), load and end for each (2 to 5), then start, error and end for "d" (6 to 8) and for
  // "e" (9 to 11).
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[7], R"([2,"onError",{"error":"404"}])");
  EXPECT_EQ(events[9], R"([2,"onLoadStart",{}])");
  EXPECT_THAT(events[10], HasSubstr(R"("onError")"));
  EXPECT_EQ(events[11], R"([2,"onLoadEnd",{}])");
}

TEST_F(WidgetTest, AnImageSendsOnlyTheEventsListenedToAndNothingOnceDestroyed) {
  Create(2, "ZevImage", MapOf({{"listenOnLoadEnd", true}, {"source", ""}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  EXPECT_TRUE(host->textureLoads.empty()) << "an empty source does nothing";
  manager->updateView(2, "ZevImage", MapOf({{"source", "a"}}));
  manager->OnBatchComplete();
  // Progress is not listened to, so the loader gets no callback for it.
  EXPECT_FALSE(host->textureLoads[0].progress);
  host->textureLoads[0].error("gone");
  host->RunNextFrame();
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onLoadEnd",{}])"));

  // Shown, then destroyed: the texture goes back, and a late load finds nothing to do.
  manager->updateView(2, "ZevImage", MapOf({{"source", "b"}}));
  manager->updateView(2, "ZevImage", MapOf({{"source", "c"}}));
  manager->OnBatchComplete();
  // "b" is shown and "c" still loading when the view goes. Only "b" is given back, and the late
  // "c" neither sends an event nor adds to the released textures.
  host->textureLoads[1].success(engine::New<engine::Texture>(4, 4));
  host->RunNextFrame();
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  EXPECT_THAT(host->releasedTextures, ElementsAre("b"));
  host->jsCalls.clear();
  host->textureLoads[2].success(engine::New<engine::Texture>(4, 4));
  host->RunNextFrame();
  EXPECT_TRUE(host->jsCalls.empty());
  EXPECT_THAT(host->releasedTextures, ElementsAre("b"));
}

TEST_F(WidgetTest, SaveImageWritesInsideThePersistentFolderOnly) {
  Create(2, "ZevImage", MapOf({{"source", "a"}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  auto& image = static_cast<ReactImage&>(View(2));
  // Called directly, the method answers at once with the path or, on failure, an empty string. The
  // command further down answers through a promise, a frame later.
  EXPECT_EQ(image.SaveImage("none.png"), "") << "no texture yet";
  engine::Ref<engine::Texture> texture = engine::New<engine::Texture>(2, 2);
  texture->SetPixel(0, 0, engine::Color{1, 0, 0, 1});
  host->textureLoads[0].success(texture);

  const std::string folder = engine::Application::PersistentFolder();
  const auto promise = engine::New<Promise>(engine::New<Callback>(7), engine::New<Callback>(8));
  manager->dispatchViewManagerCommandAsync(2, "saveImage", Value::List({"a.png"}), promise);
  manager->OnBatchComplete();
  EXPECT_TRUE(host->jsCalls.empty()) << "a frame later";
  host->RunNextFrame();
  ASSERT_EQ(host->jsCalls.size(), 1u);
  EXPECT_EQ(host->jsCalls[0].method, "7");
  const std::string path = host->jsCalls[0].args.at(0).AsText();
  EXPECT_EQ(path, engine::Confine(folder, "a.png"));
  engine::Texture read(1, 1);
  ASSERT_TRUE(read.LoadImage(engine::ReadFile(path)));
  EXPECT_EQ(read.Width(), 2);

  // One name steps up, one is absolute, and one enters a folder before stepping up twice, which
  // ends at ../out.png again. Each is refused with its own log line, hence the 3 below.
  for (const char* name : {"../out.png", "/tmp/out.png", "a/../../out.png"}) {
    EXPECT_EQ(image.SaveImage(name), "") << name;
  }
  EXPECT_FALSE(engine::FileExists(engine::ParentFolder(folder) + "/out.png"));
  EXPECT_EQ(host->Logged("leaves the persistent folder"), 3);
  // The name stays inside the folder, but its subfolder does not exist, so it is the write itself
  // that fails.
  EXPECT_EQ(image.SaveImage("no-such-folder/a.png"), "") << "a write that fails answers all the same";
  EXPECT_EQ(host->Logged("saveImage: cannot write"), 1);
}

TEST_F(WidgetTest, AnImagesMaterialComesByNameAndItsInspectorSetsItsFloats) {
  Create(2, "ZevImage", MapOf({{"width", 40}, {"height", 40}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // "only" gives the image a copy of its own, whose floats change nothing else.
  manager->updateView(
      2, "ZevImage",
      MapOf({{"materialInspector", MapOf({{"name", "borderMaterial"}, {"only", true}, {"_width", 7}})}}));
  manager->OnBatchComplete();
  // Kept so that the next update can be checked for the very same material object, not just one
  // with an equal name.
  const engine::Ref<engine::Material> own = RawOf(2).GetMaterial();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->name, "borderMaterial");
  EXPECT_EQ(own->GetFloat("_width"), 7);
  // The same name keeps that material and only sets the floats.
  manager->updateView(
      2, "ZevImage",
      MapOf({{"materialInspector", MapOf({{"name", "borderMaterial"}, {"only", true}, {"_height", 3}})}}));
  manager->OnBatchComplete();
  EXPECT_EQ(RawOf(2).GetMaterial().Get(), own.Get());
  EXPECT_EQ(own->GetFloat("_height"), 3);

  // Without "name" or "only" the update fails and the props after it are skipped.
  manager->updateView(2, "ZevImage",
                      MapOf({{"materialInspector", MapOf({{"name", "borderMaterial"}})}, {"name", "After"}}));
  manager->OnBatchComplete();
  EXPECT_EQ(host->Logged("UpdateProperties error: materialInspector"), 1);
  EXPECT_NE(View(2).GetGameObject().name, "After");

  manager->updateView(2, "ZevImage", MapOf({{"material", "nothing of that name"}}));
  manager->OnBatchComplete();
  // A name that finds no material clears the one set before instead of leaving it in place.
  EXPECT_FALSE(RawOf(2).GetMaterial());
}

TEST_F(WidgetTest, TheScreenshotImageShowsTheScreenFromTheEndOfItsFrame) {
  Create(2, "ZevImageScreenShot", MapOf({{"width", 100}, {"height", 100}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  engine::SceneObject& object = View(2).GetGameObject();
  // Ending the batch is not enough: the object stays inactive until the screen has been read, and
  // is turned on together with its texture.
  EXPECT_FALSE(object.ActiveSelf());
  Step(2);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_TRUE(RawOf(2).GetTexture());
  EXPECT_TRUE(RawOf(2).raycastTarget) << "it blocks what lies under it";
}

TEST_F(WidgetTest, AButtonClicksOverItsWholeAreaUnlessDisabled) {
  Create(2, "ZevButton", MapOf({{"width", 100}, {"height", 100}, {"disabled", true}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // The image is fully transparent, yet it gives the button an area that takes clicks.
  EXPECT_EQ(View(2).GetGameObject().GetComponent<engine::Image>()->GetColor(), (engine::Color{0, 0, 0, 0}));
  // The view's frame is at the top left: the screen's y goes up.
  engine::Input::InjectClick({50, 250});
  Step(2);
  EXPECT_TRUE(host->jsCalls.empty());

  // The empty braces make a null value, which resets "disabled" to its default and so enables the
  // button.
  manager->updateView(2, "ZevButton", MapOf({{"disabled", {}}}));
  manager->OnBatchComplete();
  engine::Input::InjectClick({50, 250});
  Step(2);
  // Exactly one event: the click made while disabled was dropped, not kept for later.
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onClick",{}])"));
  // The constants tell JavaScript which events the button can send and under which names.
  EXPECT_EQ(manager->GetConstants()["ZevButton"]["directEventTypes"].ToString(),
            R"({"onClick":{"registrationName":"onClick"}})");
}

TEST_F(WidgetTest, AButtonCanBeDeletedByItsOwnClick) {
  Create(2, "ZevButton", MapOf({{"width", 100}, {"height", 100}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // A handle does not keep the object alive and turns false once it is gone, so it can still be
  // asked after the view has been deleted.
  const engine::Handle<engine::SceneObject> object = &View(2).GetGameObject();
  // The page answers the click by taking the button away, inside the button's own notification.
  host->onJsCall = [&] {
    manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
    manager->OnBatchComplete();
  };
  engine::Input::InjectClick({50, 250});
  Step(2);
  EXPECT_THAT(Events(), ElementsAre(R"([2,"onClick",{}])"));
  // The manager forgets the view with the batch.
  EXPECT_FALSE(manager->GetViewFromViewTag(2));
  EXPECT_FALSE(object) << "its object went at the end of the frame";
}

}  // namespace
}  // namespace reacthost
