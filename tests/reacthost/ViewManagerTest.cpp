/*
 * Runs a React page host against a real scene and checks what reaches the scene objects: props,
 * layout frames, transforms, touches, materials, images, pixels and text settings. Most page tests
 * go through ViewTest, which opens a page, sends create, update and child commands to the manager,
 * and ends each batch with OnBatchComplete before looking at components, logs or recorded
 * JavaScript calls. Work that lands later, such as image loads and getLayout answers, needs
 * host->RunNextFrame, while Step advances the game itself. The parsing helpers for transforms,
 * colours and flex values are called directly, without a page. Tests share the fixture's host,
 * manager and root tag, which are valid only between SetUp and TearDown.
 */
#include "reacthost/views/BaseViewManager.h"

#include <gmock/gmock.h>

#include <numbers>

#include "engine/content/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/window/Input.h"
#include "reacthost/ViewHost.h"
#include "reacthost/ViewProbes.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/FlexLayoutHelper.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/ReactView.h"
#include "reacthost/views/TextHelper.h"
#include "support/ClientTest.h"

namespace reacthost {
namespace {

using engine::Value;
using engine::Vector4;
using test::MapOf;
using test::Tags;
using testing::ElementsAre;
using testing::HasSubstr;

/// A page with one root over a 400 by 300 screen, driven batch by batch as JavaScript would.
class ViewTest : public test::ClientTest {
 protected:
  // The size is set in the constructor because gtest runs it before SetUp, so the environment is
  // complete when ClientTest::SetUp and the page opening run. Frames and pixel positions in the
  // tests below are worked out from these 400 by 300 points.
  ViewTest() {
    environment.width = 400;
    environment.height = 300;
  }
  void SetUp() override {
    ClientTest::SetUp();
    host.emplace();
    manager = &host->Open();
    root = manager->GetRootPanelTag("WexApp");
  }
  void TearDown() override {
    // A null manager means that no page was opened, so there is nothing to close.
    // DeclaredPropsTest inherits this TearDown and must therefore fill host and manager in its own
    // SetUp.
    if (!manager) return;  // skipped
    // The order matters: manager is a plain pointer obtained from the host, so it is used before
    // the host is reset. The last Step lets the engine run one more frame after the page is gone.
    manager->Destroy();
    host.reset();
    Step();
  }
  /// Makes a view under the root in one batch.
  BaseView& Make(int32_t tag, const Value& props) {
    // Creating a view does not place it; setChildren does, and OnBatchComplete ends the batch so
    // that the caller sees the result. The view is looked up by its tag afterwards, and the
    // returned reference lasts as long as the manager keeps that view.
    manager->createView(tag, "ZevView", root, props);
    manager->setChildren(root, Tags({tag}));
    manager->OnBatchComplete();
    return View(tag);
  }
  // Sends the props under the name "ZevView", so it suits views created by Make or with that same
  // name. An update is a batch of its own, which lets a test check the state between two updates.
  void Update(int32_t tag, const Value& props) {
    manager->updateView(tag, "ZevView", props);
    manager->OnBatchComplete();
  }
  // The tag must belong to a view the manager still holds, because the lookup result is
  // dereferenced at once.
  BaseView& View(int32_t tag) { return *manager->GetViewFromViewTag(tag); }
  engine::SceneObject& Object(int32_t tag) { return View(tag).GetGameObject(); }
  // The graphic is looked up as an Image component, which a plain view does not have until some
  // prop adds one. Call it after such a prop has been sent, for example "backgroundColor".
  engine::Graphic& GraphicOf(int32_t tag) { return *Object(tag).GetComponent<engine::Image>(); }

  // Optional so that SetUp and TearDown, rather than the fixture's construction and destruction,
  // decide when the host lives.
  std::optional<test::ViewHost> host;
  UiManagerModule* manager = nullptr;
  int32_t root = 0;
};

/// "Clipped": a plain view whose manager overrides "overflow" and declares it again, with "hidden" for null.
class ClippedViewManager final : public ReactViewManager {
 public:
  static void Reflect(engine::Class<ClippedViewManager>& type) {
    type.NotConstructible();
    // The fourth argument is the default that the setter receives when the page sends null, so
    // here a null turns clipping on.
    DeclareProp(type, "overflow", &ClippedViewManager::setOverflow, "hidden");
  }
  std::string GetName() const override { return "Clipped"; }
  void setOverflow(BaseView& view, const std::string& overflow) override {
    // Recorded before the base setter runs, so the list shows the value after conversion and
    // default, even if the base call were to throw.
    seen.push_back(overflow);
    ReactViewManager::setOverflow(view, overflow);
  }
  std::vector<std::string> seen;

 protected:
  // Supplies the view object behind the "Clipped" name that a page passes to createView.
  engine::Ref<BaseView> createViewInstance() override { return engine::New<ReactView>("Clipped"); }
};

/// Managers whose declarations cannot stand, each with what it does wrong; the last is not registered.
template <int Fault>
class FaultyManager final : public ReactViewManager {
 public:
  // At most one branch exists per instantiation. Fault 0 declares "opacity", which a base already
  // declares, Fault 1 takes one value too many, and Fault 2 lacks the view parameter. Fault 3
  // matches no branch: its error comes from being absent from kRegisterManagers.
  static void Reflect(engine::Class<FaultyManager>& type) {
    type.NotConstructible();
    if constexpr (Fault == 0) DeclareProp(type, "opacity", [](FaultyManager&, BaseView&, const std::string&) {});
    if constexpr (Fault == 1) DeclareProp(type, "size", [](FaultyManager&, BaseView&, float, float) {});
    if constexpr (Fault == 2) DeclareProp(type, "size", [](FaultyManager&, float, float) {});
  }
};

// A callable rather than a static registration, so that the fixture decides when it runs, through
// RegisterOnce. The names given here appear in error texts: the test expects
// "test.ViewlessSetterManager.size" in one of them.
constexpr auto kRegisterManagers = [] {
  engine::Register<ClippedViewManager, ReactViewManager>("test.ClippedViewManager");
  engine::Register<FaultyManager<0>, ReactViewManager>("test.TwiceDeclaredManager");
  engine::Register<FaultyManager<1>, ReactViewManager>("test.WideSetterManager");
  engine::Register<FaultyManager<2>, ReactViewManager>("test.ViewlessSetterManager");
};

class DeclaredPropsTest : public ViewTest {
 protected:
  // Replaces ViewTest::SetUp instead of extending it, because the page has to be opened with the
  // extra manager. The classes are registered before that manager is created and before the page
  // opens.
  void SetUp() override {
    RegisterOnce(kRegisterManagers);
    ClientTest::SetUp();
    host.emplace();
    clipped = engine::New<ClippedViewManager>();
    manager = &host->Open({clipped});
    root = manager->GetRootPanelTag("WexApp");
  }

  // Keeps a reference to the same manager object that the page uses, so a test can call it
  // directly and read what its setter saw.
  engine::Ref<ClippedViewManager> clipped;
};

TEST_F(DeclaredPropsTest, AManagerFindsItsPropsInTheRegistryAndAnOverrideMayDeclareOneAgain) {
  EXPECT_TRUE(clipped->GetPropSetters().contains("delayLongPress")) << "the props of its bases";
  // The owner shows which declaration won: the map holds one entry for "overflow", and it belongs
  // to the derived class rather than to ReactViewManager.
  EXPECT_EQ(clipped->GetPropSetters().at("overflow").method->owner, &engine::ClassOf<ClippedViewManager>());

  manager->createView(2, "Clipped", root, {});
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  // The layout keeps a null "overflow" from the view, so the manager is asked directly.
  clipped->UpdateProperties(View(2), MapOf({{"overflow", {}}, {"opacity", {}}}));
  // Exactly one entry also shows that creating the view with empty props did not call the setter.
  EXPECT_THAT(clipped->seen, ElementsAre("hidden")) << "the override's own default";
  EXPECT_TRUE(Object(2).GetComponent<engine::RectMask2D>()->Enabled());
  EXPECT_EQ(Object(2).GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f) << "the base's default";

  // What cannot be declared fails when the page asks for the props, and names the fault.
  const std::pair<engine::Ref<ViewManager>, const char*> faults[] = {
      {engine::New<FaultyManager<0>>(), "the prop \"opacity\" is declared twice"},
      {engine::New<FaultyManager<1>>(), "ReactProp method must have 2 parameter"},
      {engine::New<FaultyManager<2>>(), "test.ViewlessSetterManager.size must take the view and a value"},
      {engine::New<FaultyManager<3>>(), "the view manager ZevView is not registered"},
  };
  // Creating the faulty managers above succeeds; the error appears on GetPropSetters. A plain try
  // block is used because the text of the error matters as well as its type, and reaching
  // ADD_FAILURE means that the declaration was accepted.
  for (const auto& [faulty, message] : faults) {
    try {
      faulty->GetPropSetters();
      ADD_FAILURE() << message;
    } catch (const engine::Error& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

TEST_F(ViewTest, ConvertsPropsByTheirSetterAndStopsAtTheFirstBadOne) {
  // The colour is packed as alpha, red, green, blue from the high byte down: 0xff00ff00 has alpha
  // ff, red 00, green ff and blue 00, which is opaque green.
  Make(2, MapOf({{"backgroundColor", 0xff00ff00}}));
  const engine::Color green{0, 1, 0, 1};
  EXPECT_EQ(GraphicOf(2).GetColor(), green);
  EXPECT_FALSE(GraphicOf(2).raycastTarget) << "the graphic that a prop adds takes no pointer";
  // The same bits as a negative int32, and a colour sent as a fraction, which is rounded first.
  Update(2, MapOf({{"backgroundColor", static_cast<int32_t>(0xff00ff00)}}));
  EXPECT_EQ(GraphicOf(2).GetColor(), green);
  // 4278255360 is 0xff00ff00, so dropping the .4 gives green again. The negative form sent just
  // before is -16711936, which has the same 32 bits.
  Update(2, MapOf({{"backgroundColor", 4278255360.4}}));
  EXPECT_EQ(GraphicOf(2).GetColor(), green);

  // A boolean given 1 fails, and the props after it in that map are skipped.
  Update(2, MapOf({{"name", "First"}, {"active", 1}, {"opacity", 0.5}}));
  // The three props are taken in the order they were written: "name" is already applied when
  // "active" fails, and it stays applied. "opacity" comes after the failure, so the CanvasGroup
  // that it would have added does not exist.
  EXPECT_EQ(Object(2).name, "First");
  EXPECT_EQ(host->Logged("UpdateProperties error: active"), 1);
  EXPECT_FALSE(Object(2).GetComponent<engine::CanvasGroup>());

  // Nulls give the declared defaults.
  Update(2, MapOf({{"opacity", 0.25}, {"active", false}}));
  EXPECT_FLOAT_EQ(Object(2).GetComponent<engine::CanvasGroup>()->Alpha(), 0.25f);
  Update(2, MapOf({{"opacity", {}}, {"active", {}}, {"name", {}}}));
  EXPECT_FLOAT_EQ(Object(2).GetComponent<engine::CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(Object(2).ActiveSelf());
  EXPECT_EQ(Object(2).name, "");

  // Declared only as a flex prop, and unknown: both logged and passed over.
  Update(2, MapOf({{"rotation", 45}, {"zIndex", 3}, {"name", "Last"}}));
  EXPECT_EQ(host->Logged("UpdateProperties not support key: rotation"), 1);
  // Unlike a value that fails to convert, an unsupported key does not end the loop, so "name"
  // after it is still set.
  EXPECT_EQ(Object(2).name, "Last");
}

TEST_F(ViewTest, SetsShadowOutlineAndClipping) {
  Make(2, MapOf({{"shadowColor", 0xff112233}, {"outlineOffset", MapOf({{"width", 2}, {"height", 3}})}}));
  engine::SceneObject& object = Object(2);
  // Outline derives from Shadow in the engine, so asking for shadows returns both effects. That is
  // also why the loop further down has to skip the outline.
  ASSERT_EQ(object.GetComponents<engine::Shadow>().size(), 2u) << "a shadow and an outline";
  const engine::Handle<engine::Outline> outline = object.GetComponent<engine::Outline>();
  // The outline keeps the height positive, whereas the shadow below turns 5 into -5.
  EXPECT_EQ(outline->effectDistance, (engine::Vector2{2, 3}));
  Update(2, MapOf({{"shadowOffset", MapOf({{"width", 4}, {"height", 5}})}, {"shadowOpacity", 0.5}}));
  for (const auto& effect : object.GetComponents<engine::Shadow>()) {
    if (effect.Get() == outline.Get()) continue;
    EXPECT_EQ(effect->effectDistance, (engine::Vector2{4, -5})) << "a shadow's height goes down";
    // "shadowOpacity" replaces just the alpha: ff from the earlier colour becomes 0.5, while red
    // stays at 0x11. The order in which colour and opacity arrive therefore matters.
    EXPECT_FLOAT_EQ(effect->effectColor.a, 0.5f);
    EXPECT_FLOAT_EQ(effect->effectColor.r, 0x11 / 255.0f);
  }
  Update(2, MapOf({{"shadowOffset", {}}}));
  // A null offset is logged and dropped instead of resetting the shadow.
  EXPECT_EQ(host->Logged("Missing width or height, return"), 1);

  // A game component by class path, short or qualified: found or added, its fields set, unknown ones skipped.
  Update(2, MapOf({{"script", MapOf({{"classPath", "Shadow"}, {"useGraphicAlpha", false}, {"noSuchField", 1}})}}));
  EXPECT_FALSE(object.GetComponent<engine::Shadow>()->useGraphicAlpha);
  Update(2, MapOf({{"script", MapOf({{"classPath", "engine.CanvasGroup"}})}}));
  EXPECT_TRUE(object.GetComponent<engine::CanvasGroup>());
  Update(2, MapOf({{"script", MapOf({{"classPath", "NoSuchClass"}, {"x", 1}})}, {"name", "Scripted"}}));
  EXPECT_EQ(object.name, "Scripted") << "an unknown class does nothing";

  Update(2, MapOf({{"overflow", "hidden"}, {"overflowMask", "hidden"}}));
  // The two props drive different components: "overflow" switches the RectMask2D and
  // "overflowMask" the Mask. Turning them off disables the components and leaves them on the
  // object.
  EXPECT_TRUE(object.GetComponent<engine::RectMask2D>()->Enabled());
  EXPECT_TRUE(object.GetComponent<engine::Mask>()->Enabled());
  // The layout keeps a null "overflow" from the view, so the manager is asked directly.
  View(2).GetVm().UpdateProperties(View(2), MapOf({{"overflow", {}}, {"overflowMask", {}}}));
  EXPECT_FALSE(object.GetComponent<engine::RectMask2D>()->Enabled());
  EXPECT_FALSE(object.GetComponent<engine::Mask>()->Enabled());
  EXPECT_FALSE(GraphicOf(2).Enabled()) << "a visible mask also hides its graphic";
}

TEST_F(ViewTest, PlacesViewsByFrameAndTransform) {
  manager->createView(2, "ZevView", root,
                      MapOf({{"position", "absolute"}, {"left", 10}, {"top", 20}, {"width", 100}, {"height", 50}}));
  manager->setChildren(root, Tags({2}));
  manager->OnBatchComplete();
  engine::RectTransform& rect = *Object(2).GetComponent<engine::RectTransform>();
  // The anchor is the parent's top left corner and y goes up, so top 20 and height 50 give a lower
  // edge of -(20 + 50) = -70 and an upper edge of -20. Horizontally, left 10 and width 100 give 10
  // and 110.
  EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{10, -70}));
  EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{110, -20}));
  EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 1}));
  EXPECT_EQ(rect.Pivot(), (engine::Vector2{0.5f, 0.5f}));

  // A transform shows at once, from the frame last sent, and an empty list ends the translation only.
  manager->updateView(2, "ZevView",
                      MapOf({{"transform", Value::List({MapOf({{"translateX", 5}}), MapOf({{"translateY", 5}}),
                                                        MapOf({{"rotate", "90deg"}})})}}));
  manager->OnBatchComplete();
  // translateY goes down the page, so 5 is subtracted from both y offsets, -70 to -75 and -20 to
  // -25, while translateX is added to both x offsets.
  EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{15, -75}));
  EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{115, -25}));
  EXPECT_NEAR(Object(2).GetTransform().LocalEulerAngles().z, 270, 1e-3) << "-90 degrees";
  Update(2, MapOf({{"transform", Value::List()}}));
  EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{10, -70}));
  // The rotation outlives the empty list; only the offsets went back to the frame.
  EXPECT_NEAR(Object(2).GetTransform().LocalEulerAngles().z, 270, 1e-3);

  // getLayout answers a frame later with the rectangle about its centred pivot.
  manager->dispatchViewManagerCommandAsync(2, "getLayout", {},
                                           engine::New<Promise>(engine::New<Callback>(41), engine::New<Callback>(42)));
  manager->OnBatchComplete();
  // Ending the batch is not enough: the answer is sent from the next frame, so no call may be
  // recorded yet.
  EXPECT_TRUE(host->jsCalls.empty());
  host->RunNextFrame();
  ASSERT_EQ(host->jsCalls.size(), 1u);
  // The first callback of the promise is called with the answer, and its number is the method name
  // of the recorded call.
  EXPECT_EQ(host->jsCalls[0].method, "41");
  // The rectangle is relative to the pivot, not to the page: with the pivot at one half, x is -100
  // / 2 = -50 and y is -50 / 2 = -25, followed by width and height.
  EXPECT_EQ(Value(host->jsCalls[0].args).ToString(), "[[-50.0,-25.0,100.0,50.0]]");
  struct Reporter final : InfoAndErrorReporter {
    void RhLog(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
  } reporter;
  InfoAndErrorReporter::Use(&reporter);
  // This form of the command carries no promise, so getLayout has nowhere to send its answer and
  // fails.
  manager->dispatchViewManagerCommand(2, "getLayout", {});
  manager->OnBatchComplete();
  // The reporter is a local object installed by pointer, so it has to be uninstalled before this
  // scope ends.
  InfoAndErrorReporter::Use(nullptr);
  EXPECT_EQ(host->Logged("View commnad: getLayout exe error!"), 1) << "it needs its promise";
  EXPECT_THAT(reporter.lines, ElementsAre("View commnad: getLayout exe error!")) << "reported to the telemetry log";
  TakeError("View commnad");
}

TEST(TransformInfo, ParsesTheTransformListAsItsOwnRules) {
  // Unwraps the result, so it suits lists that yield a transform. The empty list yields none and
  // is passed to InitTransformInfoByJsList directly further down.
  const auto parse = [](std::initializer_list<Value> elements) {
    return TransformInfo::InitTransformInfoByJsList(engine::ValueList(elements)).value();
  };
  struct Rotation {
    Value element;
    float degrees;
  };
  // A plain number, or a string without a unit, is taken as radians and the sign is flipped: 1.57
  // * 180 / pi is 89.954, and "45" becomes 2578.31 degrees rather than 45. Only "deg" keeps the
  // figure as it stands.
  const Rotation rotations[] = {
      {MapOf({{"rotate", "90deg"}}), -90},       {MapOf({{"rotate", 1.57}}), -89.954f},
      {MapOf({{"rotateZ", "1rad"}}), -57.2958f}, {MapOf({{"rotate", "45"}}), -2578.31f},
      {MapOf({{"rotateX", "30deg"}}), 0},        {MapOf({{"rotate", 2}}), -114.592f},
  };
  for (const Rotation& rotation : rotations) {
    EXPECT_NEAR(parse({rotation.element}).Rotate.z, rotation.degrees, 1e-2) << rotation.element.ToString();
  }
  EXPECT_FLOAT_EQ(parse({MapOf({{"rotateX", "30deg"}})}).Rotate.x, -30);
  // Compared exactly on purpose: the product is computed in double and narrowed once at the end,
  // so parsing the text as a float first could change the last digit.
  EXPECT_EQ(parse({MapOf({{"rotate", "2.2"}})}).Rotate.z, static_cast<float>(-(2.2 * 180 / std::numbers::pi)))
      << "a number in a string is read as the 64-bit number that it is";
  const TransformInfo scaled = parse({MapOf({{"scale", 2}}), MapOf({{"scaleY", 3}})});
  // "scale" sets the three axes to 2, and the later "scaleY" then overwrites y alone. Elements
  // apply in list order.
  EXPECT_EQ(scaled.Scale, (engine::Vector3{2, 3, 2}));
  const TransformInfo first = parse({MapOf({{"translateX", 1}, {"translateY", 2}})});
  EXPECT_EQ(first.Translate, (engine::Vector3{1, 0, 0})) << "only the first known key of a map";
  EXPECT_FALSE(TransformInfo::InitTransformInfoByJsList({}));
  // "rotateY" is refused with an error, unlike "rotateX", and so is a number that cannot be read
  // before its unit.
  EXPECT_THROW(parse({MapOf({{"rotateY", 1}})}), engine::Error);
  EXPECT_THROW(parse({MapOf({{"rotate", "xdeg"}})}), engine::Error);
}

TEST(HostUtils, DecodesColoursFromTheirLow32Bits) {
  // Split by bytes: 80 is alpha 128, ff is red 255, 40 is green 64 and 00 is blue.
  const engine::Color color = HostUtils::GetColor(0x80ff4000);
  EXPECT_FLOAT_EQ(color.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(color.r, 1);
  EXPECT_FLOAT_EQ(color.g, 64 / 255.0f);
  EXPECT_FLOAT_EQ(color.b, 0);
  EXPECT_EQ(HostUtils::GetColor(0), (engine::Color{0, 0, 0, 0}));
}

TEST_F(ViewTest, TheTimeStampIsLocalWallClockMillisecondsSince1970) {
  // The second day starts at 86,400,000 ms and 1.5 s more gives 86,401,500. The 3600 is the offset
  // from UTC in seconds, and the UTC figure would be 3,600,000 ms lower.
  clock.SetLocalTime({.year = 1970, .day = 2, .second = 1, .millisecond = 500}, 3600);
  EXPECT_EQ(HostUtils::GetTimeStamp(), 86'401'500) << "local time, not the 82'801'500 of UTC";
  // Adds 0.6 ms, so rounding gives 501 where cutting off would stay at 500.
  clock.Advance(0.0006);
  EXPECT_EQ(HostUtils::GetTimeStamp(), 86'401'501) << "to the nearest millisecond";
}

TEST_F(ViewTest, TouchesReachJavaScriptOnlyForTheNamedEvents) {
  BaseView& view = Make(2, MapOf({{"width", 100}, {"height", 100}, {"touchable", Value::List({"onPress"})}}));
  EXPECT_TRUE(GraphicOf(2).raycastTarget);
  const IPointerEvent& pointer = *Object(2).GetComponent<IPointerEvent>();
  // A handler member counts as false until one is installed, so these checks show which events the
  // page asked for: "onPress" installs mPress and leaves the others empty.
  EXPECT_TRUE(pointer.mPress);
  EXPECT_FALSE(pointer.mPressIn);
  EXPECT_FALSE(pointer.mLongPress);

  // The view's frame is at the top left: the screen's y goes up.
  engine::Input::InjectClick({50, 250});
  // The click at (50, 250) is 50 points below the top of the 300-high screen, inside the 100 by
  // 100 view. The event passes on the screen's own y, so pageY is 250 and not 50.
  Step(2);
  ASSERT_EQ(host->jsCalls.size(), 1u);
  const test::ViewHost::JsCall& call = host->jsCalls[0];
  EXPECT_EQ(call.module + "." + call.method, "RCTEventEmitter.receiveEvent");
  EXPECT_EQ(Value(call.args).ToString(), R"([2,"onPress",{"pageX":50.0,"pageY":250.0}])");
  EXPECT_EQ(view.GetId(), 2);

  // A later list adds handlers and never takes one away.
  Update(2, MapOf({{"touchable", Value::List({"onPressIn"})}}));
  EXPECT_TRUE(pointer.mPress);
  EXPECT_TRUE(pointer.mPressIn);
}

/// Pointer recognition on a bare object, stepped by the game clock.
class PointerTest : public test::ClientTest {
 protected:
  // Installs a recorder on each of the five handlers through pointers to members, so a test reads
  // one ordered list of short names. The position passed to a handler is dropped.
  void SetUp() override {
    ClientTest::SetUp();
    object = engine::SceneObject::Create("Pointer");
    pointer = object->AddComponent<IPointerEvent>();
    for (auto [callback, name] :
         {std::pair{&IPointerEvent::mPressIn, "in"}, std::pair{&IPointerEvent::mPressUp, "out"},
          std::pair{&IPointerEvent::mPress, "press"}, std::pair{&IPointerEvent::mLongPress, "long"},
          std::pair{&IPointerEvent::mDoubleClick, "double"}}) {
      (*pointer).*callback = [this, name](engine::Vector2) { events.emplace_back(name); };
    }
  }
  // Down and Up call the component's own methods, without the input system. Up sends the release
  // before the click, which is why "out" comes before "press" in the lists.
  void Down() { pointer->OnPointerDown(data); }
  void Up(bool click = true) {
    pointer->OnPointerUp(data);
    if (click) pointer->OnPointerClick(data);
  }

  engine::Handle<engine::SceneObject> object;
  engine::Handle<IPointerEvent> pointer;
  engine::PointerEventData data;
  std::vector<std::string> events;
};

TEST_F(PointerTest, TellsLongPressesFromClicksAndDoubleClicks) {
  Down();
  // The long press must lie between 49 and 51 steps after the press. The 60 further steps that
  // follow keep the pointer down and must not add a second "long".
  Step(49);
  EXPECT_THAT(events, ElementsAre("in"));
  Step(2);
  EXPECT_THAT(events, ElementsAre("in", "long")) << "after 1 s";
  Step(60);
  Up();
  Step(20);
  EXPECT_THAT(events, ElementsAre("in", "long", "out", "press")) << "a long press counts as no click";
  // "press" is still reported after a long press, but the count used for double clicks stays at
  // zero, so holding and then tapping does not make a double click.
  EXPECT_EQ(pointer->clickCount, 0);

  events.clear();
  Down(), Step(), Up(), Step(), Down(), Step(), Up();
  EXPECT_THAT(events, ElementsAre("in", "out", "press", "in", "out", "press"));
  // The second release reports only "press"; "double" follows a step later, so a check made right
  // after Up would not see it.
  Step();
  EXPECT_THAT(events.back(), "double");

  // One click: no double click, and the count clears once its window is over.
  events.clear();
  Down(), Up();
  Step(5);
  // Five steps after the click the count is still waiting for a second one; by fifteen steps the
  // window has closed and the count is back to 0.
  EXPECT_EQ(pointer->clickCount, 1);
  Step(10);
  EXPECT_EQ(pointer->clickCount, 0);
  EXPECT_THAT(events, ElementsAre("in", "out", "press"));

  // A paused game makes no long press.
  engine::Time::SetTimeScale(0);
  events.clear();
  Down();
  // At normal speed 100 steps would be well past the long press, so the lone "in" shows that the
  // waiting follows scaled game time.
  Step(100);
  EXPECT_THAT(events, ElementsAre("in"));
  // The scale was set through a static call rather than on the fixture, so the test puts it back
  // itself.
  engine::Time::SetTimeScale(1);
}

TEST_F(ViewTest, TheViewsPointerTimesAreSecondsAndNullIsZero) {
  Make(2, MapOf({{"delayLongPress", 500}, {"doubleClickTime", 0.5}}));
  const IPointerEvent& pointer = *Object(2).GetComponent<IPointerEvent>();
  // The value is stored as it was sent: 500 means 500 seconds, not milliseconds.
  EXPECT_FLOAT_EQ(pointer.longPressTimeDef, 500);
  EXPECT_FLOAT_EQ(pointer.doubleClickTimeDef, 0.5f);
  EXPECT_FALSE(pointer.mPress) << "times install no handler";
  Update(2, MapOf({{"delayLongPress", {}}}));
  // Null does not bring back the component's own default; it stores zero, which is also logged.
  EXPECT_FLOAT_EQ(pointer.longPressTimeDef, 0);
  EXPECT_EQ(host->Logged("------longPressTime is 0"), 1);
}

TEST_F(ViewTest, BordersGoToTheBorderMaterialByCorner) {
  Make(2, MapOf({{"width", 80},
                 {"height", 40},
                 {"borderTopLeftRadius", 3},
                 {"borderBottomEndRadius", 4},
                 {"borderLeftWidth", 2},
                 {"borderTopColor", 0xffff0000}}));
  // This reference is read again after the next update, which works because a border prop changes
  // the material in place. Once "material" swaps it further down, the reference is no longer used.
  const engine::Material& material = *GraphicOf(2).GetMaterial();
  // One vector holds the four corners: the top left radius is in the first component and the
  // bottom end radius in the last. Corners that were not sent stay at 0.
  EXPECT_EQ(material.GetVector(BaseViewManager::sBorderRadius), (engine::Vector4{3, 0, 0, 4}));
  EXPECT_EQ(material.GetVector(BaseViewManager::sBorderWidth), (engine::Vector4{2, 0, 0, 0}));
  EXPECT_EQ(material.GetColor(BaseViewManager::sBorderTopColor), (engine::Color{1, 0, 0, 1}));
  // The material also receives the size from the layout, 80 by 40, so the border follows the frame
  // of the view.
  EXPECT_FLOAT_EQ(material.GetFloat("_width"), 80);
  EXPECT_FLOAT_EQ(material.GetFloat("_height"), 40);
  Update(2, MapOf({{"borderTopStartRadius", 6}}));
  EXPECT_EQ(material.GetVector(BaseViewManager::sBorderRadius), (engine::Vector4{6, 0, 0, 4}))
      << "top-left and top-start are one corner";

  // A page material by name, shared or as its own copy with float properties set.
  Update(2, MapOf({{"material", "borderMaterial"}}));
  const engine::Ref<engine::Material> shared = GraphicOf(2).GetMaterial();
  ASSERT_TRUE(shared);
  EXPECT_FLOAT_EQ(shared->GetFloat("_width"), 0) << "a fresh material";
  // "none" takes the material off the graphic. It is sent again before the last inspector update,
  // so the name checked there cannot be left over from the copy.
  Update(2, MapOf({{"material", "none"}}));
  EXPECT_FALSE(GraphicOf(2).GetMaterial());
  Update(2, MapOf({{"materialInspector", MapOf({{"name", "borderMaterial"}, {"only", true}, {"_width", 7}})}}));
  // With "only" true the view gets a copy of its own, and the remaining keys, here "_width", are
  // written to it as float properties.
  EXPECT_FLOAT_EQ(GraphicOf(2).GetMaterial()->GetFloat("_width"), 7);
  EXPECT_EQ(GraphicOf(2).GetMaterial()->name, "borderMaterial") << "the copy is known by the name it was asked by";
  // The shared material is the bundle's: it keeps its own name.
  const std::string ownName = host->LoadMaterial("borderMaterial")->name;
  Update(2, MapOf({{"material", "none"}}));
  Update(2, MapOf({{"materialInspector", MapOf({{"name", "borderMaterial"}, {"only", false}})}}));
  EXPECT_EQ(GraphicOf(2).GetMaterial()->name, ownName);
}

TEST_F(ViewTest, AMaterialForAViewWhoseObjectIsGoneIsPassedOver) {
  BaseView& view = Make(2, {});
  engine::Destroy(Object(2));
  // The step lets the destruction take effect. The manager still holds the view itself, so props
  // can go on arriving for an object that no longer exists.
  Step();
  view.GetVm().UpdateProperties(view, MapOf({{"material", "borderMaterial"},
                                             {"materialInspector", MapOf({{"name", "borderMaterial"}, {"only", true}})},
                                             {"zIndex", 1},
                                             {"name", "gone"}}));
  // One entry for "material" and one for "materialInspector": each notices the lost object, logs
  // and returns instead of throwing, so the loop goes on as far as "name", which does fail.
  EXPECT_EQ(host->Logged("panel is null setMaterial failed, return"), 2);
  EXPECT_EQ(host->Logged("UpdateProperties error: name"), 1) << "the props after them still ran";
}

TEST_F(ViewTest, ABackgroundImageArrivesLaterAndAMissingOneClearsTheSprite) {
  Make(2, MapOf({{"backgroundImage", "card.png"}}));
  // The cast holds because GraphicOf looks the component up as an Image in the first place.
  auto& image = static_cast<engine::Image&>(GraphicOf(2));
  EXPECT_EQ(image.GetColor(), (engine::Color{0, 0, 0, 0})) << "clear until it loads";
  host->RunNextFrame();
  EXPECT_EQ(image.GetColor(), engine::Color::White());
  ASSERT_TRUE(image.GetSprite());
  EXPECT_EQ(image.GetSprite()->GetTexture()->Width(), 4);
  Update(2, MapOf({{"backgroundImage", "missing"}}));
  host->RunNextFrame();
  EXPECT_FALSE(image.GetSprite());

  // A view deleted before its image comes is left alone.
  Update(2, MapOf({{"backgroundImage", "late.png"}}));
  // The last list holds positions among the root's children, not tags: 0 is view 2, the root's
  // single child.
  manager->manageChildren(root, {}, {}, {}, {}, Tags({0}));
  manager->OnBatchComplete();
  // The game steps before the host delivers the image, so the picture arrives when the deletion is
  // already complete. Nothing is checked afterwards; the test passes if the late arrival causes no
  // failure.
  Step();
  host->RunNextFrame();

  // The objects of a view, depth first; the view itself does not count.
  BaseView& view = Make(3, {});
  engine::SceneObject& inner = engine::SceneObject::Create("Inner", view.GetGameObject().GetTransform());
  engine::SceneObject::Create("Deeper", inner.GetTransform());
  EXPECT_FALSE(view.GetGameObjectByIndex(0));
  // Counting starts at 1 with the first object below the view, so "Inner" is 1 and "Deeper", its
  // child, is 2. Index 0 and an index past the end both give nothing.
  EXPECT_EQ(view.GetGameObjectByIndex(2)->name, "Deeper");
  EXPECT_FALSE(view.GetGameObjectByIndex(3));
}

/// The same page, drawn.
class ViewPixelTest : public ViewTest {
 protected:
  // Runs after ViewTest's constructor and before SetUp, so the size stays 400 by 300 and only the
  // output changes.
  ViewPixelTest() { environment.output = engine::Output::Headless; }
  /// The pixel at a page point, whose y goes down from the top.
  engine::Color32 At(const engine::Bitmap& picture, int x, int y) { return picture.At(x, 299 - y); }
  // A step comes first so that the picture shows the commands sent since the last frame. At flips
  // y with 299, which fits only a picture 300 pixels high; the resize in the test below changes
  // the width alone.
  engine::Bitmap Picture() {
    Step();
    return engine::ScreenCapture::Read();
  }
};

TEST_F(ViewPixelTest, DrawsNestedFlexAndRoundedBordersAndFollowsAResize) {
  // A row of two cards with rounded red borders on blue, filling the page below a 20-point bar.
  manager->createView(
      2, "ZevView", root,
      MapOf({{"flexDirection", "row"}, {"flexGrow", 1}, {"padding", 20}, {"backgroundColor", 0xff202020}}));
  // The third argument is the page's root, even though the cards end up inside view 2. The parent
  // is decided by setChildren alone.
  for (int32_t card : {3, 4}) {
    manager->createView(card, "ZevView", root,
                        MapOf({{"flexGrow", 1},
                               {"margin", 10},
                               {"backgroundColor", 0xff0000ff},
                               {"borderRadius", 30},
                               {"borderWidth", 6},
                               {"borderColor", 0xffff0000}}));
  }
  manager->createView(5, "ZevView", root, MapOf({{"height", 20}, {"backgroundColor", 0xff00ff00}}));
  // The bar was created last but is listed first, and the column follows this list, so it sits on
  // top and view 2 fills y 20 to 300 below it.
  manager->setChildren(root, Tags({5, 2}));
  manager->setChildren(2, Tags({3, 4}));
  manager->OnBatchComplete();

  const engine::Bitmap picture = Picture();
  const engine::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, grey{32, 32, 32, 255};
  EXPECT_EQ(At(picture, 200, 10), (engine::Color32{0, 255, 0, 255})) << "the bar";
  // Card 3 spans x 30..190, y 50..270.
  EXPECT_EQ(At(picture, 110, 160), blue) << "a card's inside";
  // The left border covers x 30 to 36 and the bottom one y 264 to 270, so 32 and 267 fall inside
  // the 6-point band.
  EXPECT_EQ(At(picture, 32, 160), red) << "its left border";
  EXPECT_EQ(At(picture, 110, 267), red) << "its bottom border";
  // The corner's centre is at (60, 80), 28 points away on each axis. That is about 39.6 from the
  // sampled point, more than the radius of 30, so the grey behind shows.
  EXPECT_EQ(At(picture, 32, 52), grey) << "outside its rounded corner";
  EXPECT_EQ(At(picture, 200, 160), grey) << "between the cards";
  EXPECT_EQ(At(picture, 300, 160), blue) << "the second card";

  // Half as wide: the cards shrink with it.
  host->SetParentSize({200, 300});
  manager->OnRootDimensionsChange();
  const engine::Bitmap narrow = Picture();
  // Of 200 points, 160 remain within the padding, 80 per card and 60 after margins. Card 4 starts
  // at 20 + 80 + 10 = 110. Its y of 30 is relative to view 2, which itself starts 20 lower on the
  // page.
  EXPECT_EQ(test::FrameOf(View(4)), (Vector4{110, 30, 60, 220}));
  EXPECT_EQ(At(narrow, 140, 160), blue);
  // Before the resize this point was inside the second card. A blue of 0 rules out the card and
  // also the grey background, whose blue is 32.
  EXPECT_EQ(At(narrow, 300, 160).b, 0) << "nothing is drawn beyond the page";
}

TEST(FlexLayoutHelper, SplitsLayoutStyleFromViewProps) {
  struct Case {
    const char* key;
    Value value;
    bool passedOn;
  };
  // The flag says whether the view must still see the prop. "borderWidth" affects both layout and
  // drawing, so it is passed on even when null, while "overflow" is passed on with a value and
  // kept back when null.
  const Case cases[] = {
      {"width", 120, false},         {"alignItems", {}, false},     {"overflow", "hidden", true},
      {"overflow", {}, false},       {"borderWidth", 2, true},      {"borderWidth", {}, true},
      {"direction", "rtl", false},   {"rotation", 45, true},        {"backgroundColor", 7, true},
      {"position", "static", false}, {"aspectRatio", "1.5", false},
  };
  for (const Case& c : cases) {
    // The node and the map are made anew for each case, so a key found in rest comes from this
    // case alone.
    engine::FlexNode node;
    engine::ValueMap rest;
    FlexLayoutHelper::UpdateFlexNodeAndGetOtherProps(MapOf({{c.key, c.value}}), node, rest);
    EXPECT_EQ(rest.contains(c.key), c.passedOn) << c.key << " " << c.value.ToString();
    if (c.passedOn) {
      EXPECT_EQ(rest.Find(c.key)->ToString(), c.value.ToString()) << c.key;
    }
  }

  EXPECT_EQ(FlexLayoutHelper::GetFlexValue(120), engine::FlexValue::Points(120));
  EXPECT_EQ(FlexLayoutHelper::GetFlexValue("50%"), engine::FlexValue::Percent(50));
  // The ordinary number style of the invariant culture, and nothing beyond it.
  const std::pair<const char*, float> percentages[] = {
      {" 1,250.5 %", 1250.5f}, {"5-%", -5},   {"+5%", 5}, {"\t-2.5%", -2.5f},
      {"5 - %", -5},           {".5%", 0.5f}, {"5.%", 5}, {"1,000,000%", 1e6f},
  };
  // Commas group thousands, spaces around the number are ignored, and the sign may stand before or
  // after it: "5-%" and "5 - %" are both -5.
  for (const auto& [text, percent] : percentages) {
    EXPECT_EQ(FlexLayoutHelper::GetFlexValue(text), engine::FlexValue::Percent(percent)) << text;
  }
  // Refused here are exponents, names for non-finite numbers, hexadecimal, a leading sign split
  // from its digits, two signs, a comma at the start or after the point, and text without digits.
  // They give an undefined value instead of an error.
  for (const char* text : {"1e1%", "1E1%", "NaN%", "Infinity%", "inf%", "0x10%", "- 5%", "-5-%", "+-5%", ",5%",
                           "1.5,0%", "1.2.3%", "%", " %", ".%", "5 5%", "(5)%", "1e99999%"}) {
    EXPECT_EQ(FlexLayoutHelper::GetFlexValue(text), engine::FlexValue::Undefined()) << text;
  }
  EXPECT_EQ(FlexLayoutHelper::GetFlexValue("auto"), engine::FlexValue::Auto());
  // A number means points, but the same figure as a string without "%" is not accepted.
  EXPECT_EQ(FlexLayoutHelper::GetFlexValue("120"), engine::FlexValue::Undefined()) << "logged";
  EXPECT_EQ(FlexLayoutHelper::GetFlexValue({}), engine::FlexValue::Undefined());

  // A value outside its table stops the update there; what came before stays.
  engine::FlexNode node;
  engine::ValueMap rest;
  EXPECT_THAT(test::ErrorOf([&] {
                FlexLayoutHelper::UpdateFlexNodeAndGetOtherProps(
                    MapOf({{"width", 30}, {"alignItems", "end"}, {"height", 40}}), node, rest);
              }),
              HasSubstr("alignItems cannot be \"end\""));
  // There is no rollback: width was applied before the bad "alignItems", and height came after it
  // and was not reached. A caller that catches the error holds a half-updated node.
  EXPECT_EQ(node.GetWidth(), engine::FlexValue::Points(30));
  EXPECT_EQ(node.GetHeight(), engine::FlexValue::Auto()) << "unset";
  EXPECT_THROW(FlexLayoutHelper::GetFlexFloat("many"), engine::Error);
  // Pins the size of the layout table, so adding or removing a flex prop means changing this
  // number too.
  EXPECT_EQ(FlexLayoutHelper::FlexProps().size(), 55u);
}

TEST_F(ViewTest, TheWarmUpLeavesNothingBehind) {
  // The count is compared with its own earlier value and not with zero, because a page is already
  // open.
  const int nodes = engine::FlexNode::InstanceCount();
  FlexLayoutHelper::PreHotCode();
  EXPECT_EQ(engine::FlexNode::InstanceCount(), nodes);
}

TEST_F(ViewTest, FontPropsFoldIntoTheTextSettings) {
  // One settings object runs through the successful calls, so later checks build on earlier ones,
  // as when "right" joins the "bottom" that was set before.
  engine::TextGenerationSettings settings = TextHelper::GetZevDefaultGenerationSettings();
  bool dirty = false;
  // Only "color" changes nothing that sizes the text; alignment keeps the half it is not given.
  HostUtils::FontStyleHelp(dirty, test::MapOf({{"color", 0xff0000ff}, {"textAlignVertical", "bottom"}}).AsMap(),
                           settings);
  EXPECT_FALSE(dirty);
  EXPECT_EQ(settings.color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(settings.textAnchor, engine::TextAnchor::LowerLeft);
  HostUtils::FontStyleHelp(dirty, test::MapOf({{"textAlign", "right"}}).AsMap(), settings);
  EXPECT_EQ(settings.textAnchor, engine::TextAnchor::LowerRight);

  const engine::ValueMap rest = HostUtils::FontStyleHelp(dirty,
                                                         test::MapOf({{"fontSize", 15.2},
                                                                      {"lineHeight", 32},
                                                                      {"fontStyle", "BoldAndItalic"},
                                                                      {"fontFamily", "Nope"},
                                                                      {"fontWeight", "bold"},
                                                                      {"bestFit", true},
                                                                      {"bestFitMaxSize", 20.5},
                                                                      {"numberOfLines", 2}})
                                                             .AsMap(),
                                                         settings);
  EXPECT_TRUE(dirty) << "a font that is not found still counts";
  // 15.2 goes up to 16 where rounding to nearest would give 15. In the same way 20.5 gives 21 for
  // the best-fit maximum.
  EXPECT_EQ(settings.fontSize, 16) << "rounded up";
  // The line height comes out as a factor rather than a length: 32 gives a spacing of 2.
  EXPECT_FLOAT_EQ(settings.lineSpacing, 2);
  EXPECT_EQ(settings.fontStyle, engine::FontStyle::BoldAndItalic);
  EXPECT_TRUE(settings.resizeTextForBestFit);
  EXPECT_EQ(settings.resizeTextMaxSize, 21);
  // Font props are consumed and unrelated ones handed back, with the folded settings added under a
  // key of their own.
  EXPECT_THAT(rest.Keys(), ElementsAre("numberOfLines", "textGenerationSettings"));

  // The number 1 is not turned into a boolean or a string for these keys; a wrong type throws.
  for (const char* key : {"bestFit", "fontStyle", "fontFamily"}) {
    EXPECT_THROW(HostUtils::FontStyleHelp(dirty, test::MapOf({{key, 1}}).AsMap(), settings), engine::Error) << key;
  }
  EXPECT_THROW(HostUtils::FontStyleHelp(dirty, test::MapOf({{"fontStyle", "Bold"}}).AsMap(), settings), engine::Error)
      << "names are exact";
}

}  // namespace
}  // namespace reacthost
