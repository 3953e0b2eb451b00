/*
 * Drives the UI event system from end to end: the tests inject mouse, touch or key input, step
 * frames, and then check what components, button listeners and Lua scripts received. Probe and
 * Dragger append "label:event" entries to one shared log, so the order of events across several
 * objects can be compared. EventTest empties that log before each test, and its helpers perform a
 * gesture, run the frames it needs and drain the log again. The expected hits rely on added images
 * being centred on (200, 150), with (10, 10) lying beside them.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Input.h"

namespace engine {
namespace {

/// Notes every pointer event it receives as "name:event".
class Probe : public Component,
              public PointerEnterHandler,
              public PointerExitHandler,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public InitializePotentialDragHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler,
              public DropHandler {
 public:
  static std::vector<std::string>& Log() { return Singleton<std::vector<std::string>>(); }
  // The label must be set before the first frame that delivers an event, or the entry starts with
  // a bare colon. With label "icon", a press is noted as "icon:down".
  void Note(const char* event) { Log().push_back(label + ":" + event); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  std::string label;
};

/// Only hears drags.
class Dragger : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Probe::Log().push_back(label + ":begin"); }
  // Writes to the log that Probe owns, so drags heard by both components on one object can be
  // counted and ordered together.
  void OnDrag(PointerEventData& data) override { Probe::Log().push_back(label + ":drag"), last = data.position; }
  void OnEndDrag(PointerEventData&) override { Probe::Log().push_back(label + ":end"); }
  std::string label;
  Vector2 last;
};

// Fixture for pointer, selection and submit tests; it adds the two recording components and a
// raycaster to what UiTest sets up.
class EventTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterOnce([] {
      Register<Probe, Component>("EventTest.Probe");
      Register<Dragger, Component>("EventTest.Dragger");
    });
    // canvasObject is used on the next line, so the base set-up has to come first. The log
    // outlives a single test and is therefore cleared here, or entries from the previous test
    // would show up in this one.
    UiTest::SetUp();
    canvasObject->AddComponent<GraphicRaycaster>();
    Probe::Log().clear();
  }

  // Puts the probe on the same scene object as the given component, so that it hears what hits
  // that graphic.
  Probe& ProbeOn(Component& component, std::string label) {
    Probe& probe = component.GetSceneObject().AddComponent<Probe>();
    probe.label = std::move(label);
    return probe;
  }

  // Runs three frames after the injection, so callers can check the outcome straight away. The
  // pointer stays at the clicked point, which is why some tests move it away before the next
  // click.
  void Click(Vector2 at) {
    Input::InjectClick(at);
    Step(3);
  }
  /// Press at `from`, move in steps to `to`, release there.
  void DragFrom(Vector2 from, Vector2 to, int steps = 4) {
    Input::InjectMouseMove(from);
    Input::InjectMouseButton(0, true);
    Step();
    // Each move gets a frame of its own, so the drag is seen as several movements. From x 200 to
    // 240 in four steps the pointer visits 210, 220, 230 and 240. The casts keep the fraction from
    // being an integer division, which would give 0 until the last step.
    for (int i = 1; i <= steps; ++i) {
      Input::InjectMouseMove(LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    Input::InjectMouseButton(0, false);
    Step(2);
  }
  // Returns the entries and leaves the log empty, so a second call without new events yields
  // nothing. Tests also use it just to discard what has gathered so far.
  static std::vector<std::string> Take() { return std::exchange(Probe::Log(), {}); }
  /// Who heard the press.
  static std::string Pressed() {
    for (const std::string& entry : Take()) {
      // Cuts off the five characters of ":down", so "front:down" gives "front". The first press in
      // the log wins, and the rest of the log is lost because Take has emptied it.
      if (entry.ends_with(":down")) return entry.substr(0, entry.size() - 5);
    }
    return "nobody";
  }
};

using ::testing::ElementsAre;

TEST_F(EventTest, PointerEventsBubbleFromTheHitGraphicToTheNearestHandler) {
  Image& panel = Add<Image>("Panel", {200, 200});
  ProbeOn(panel, "panel");
  Image& icon = Add<Image>("Icon", {50, 50}, panel.GetSceneObject());
  // The icon is on top but has no handlers yet, so everything lands on the panel. The potential
  // drag is announced on the press, even though no drag follows.
  Click({200, 150});
  EXPECT_THAT(Take(), ElementsAre("panel:enter", "panel:down", "panel:potential", "panel:up", "panel:click"));
  // The icon, which has handlers of its own, keeps them; its parent still hears enter and exit.
  ProbeOn(icon, "icon");
  // Leaving both objects first makes the next click produce fresh enter events; the exits this
  // causes are thrown away by Take.
  Input::InjectMouseMove({10, 10});
  Step();
  Take();
  Click({200, 150});
  // Enter goes from the hit object outwards, exit from the innermost that was left.
  EXPECT_THAT(Take(), ElementsAre("icon:enter", "panel:enter", "icon:down", "icon:potential", "icon:up", "icon:click"));
  Input::InjectMouseMove({10, 10});
  Step();
  EXPECT_THAT(Take(), ElementsAre("icon:exit", "panel:exit"));
}

TEST_F(EventTest, DragsReachEveryHandlerOfTheObjectAndTheReleaseStillArrives) {
  Image& handle = Add<Image>("Handle", {100, 100});
  ProbeOn(handle, "probe");
  handle.GetSceneObject().AddComponent<Dragger>().label = "dragger";
  // The handle is 100 wide and spans x 150 to 250, so the release at 240 is still on it and counts
  // as a click as well as the end of a drag.
  DragFrom({200, 150}, {240, 150});
  const std::vector<std::string> log = Take();
  const auto count = [&log](const std::string& entry) { return std::count(log.begin(), log.end(), entry); };
  EXPECT_EQ(count("probe:begin"), 1);
  EXPECT_EQ(count("dragger:begin"), 1);
  EXPECT_GE(count("dragger:drag"), 3);
  EXPECT_EQ(count("probe:drag"), count("dragger:drag"));
  EXPECT_EQ(count("probe:up"), 1);
  EXPECT_EQ(count("probe:click"), 1) << "the release lies on the object";
  EXPECT_EQ(count("dragger:end"), 1);
  // Compares the first occurrence of each entry: the release must be delivered before the drag
  // ends. A missing "dragger:end" would also satisfy this comparison, so it depends on the counts
  // above.
  EXPECT_LT(std::find(log.begin(), log.end(), "probe:up"), std::find(log.begin(), log.end(), "dragger:end"));
}

TEST_F(EventTest, ADragOfTheParentTakesThePressFromTheChild) {
  Image& list = Add<Image>("List", {300, 300});
  list.GetSceneObject().AddComponent<Dragger>().label = "list";
  Image& row = Add<Image>("Row", {300, 40}, list.GetSceneObject());
  ProbeOn(row, "row");
  row.GetSceneObject().GetComponent<Probe>()->SetEnabled(true);
  // The row has a drag handler of its own through the probe; take it away so that the list drags.
  DestroyImmediate(row.GetSceneObject().GetComponent<Probe>());
  Button& button = row.GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  // The press starts on the row, which spans y 130 to 170, and the drag bubbles up to the Dragger
  // on the list. The release at y 250 is off the row but still on the list.
  DragFrom({200, 150}, {200, 250});
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  const std::vector<std::string> log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "list:begin"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "list:end"), 1);
  // A plain click after the drag must work again, so the drag may leave nothing behind that
  // suppresses later clicks.
  Click({200, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, AClickerMayDestroyTheButtonAndListenersCanBeRemoved) {
  Button& button = Add<Image>("Button").GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  // The listener added after this one must still run, which makes the count 2. The object is gone
  // once Click has stepped its frames, so the button reference must not be used after that; the
  // check looks it up by path instead.
  button.onClick.Add([&button] { Destroy(button.GetSceneObject()); });
  button.onClick.Add([&clicks] { ++clicks; });
  Click({200, 150});
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(SceneObject::Find("Canvas/Button"));

  Button& other = Add<Image>("Other").GetSceneObject().AddComponent<Button>();
  other.onClick.Add([&clicks] { ++clicks; });
  // Clears from Lua a listener that was added in C++, so both sides must work on the same list.
  // The count stays at 2.
  Lua(R"(engine.SceneObject.Find("Canvas/Other"):GetComponent(engine.Button).onClick:Clear())");
  Click({200, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, FiltersDecideWhatTheTopmostHitIs) {
  Image& back = Add<Image>("Back", {300, 300});
  ProbeOn(back, "back");
  Image& front = Add<Image>("Front", {100, 100});
  ProbeOn(front, "front");
  // Clear graphics still take hits.
  front.SetColor(Color::Clear());
  Click({200, 150});
  EXPECT_EQ(Pressed(), "front");
  // A group that does not block lets the pointer through.
  CanvasGroup& group = front.GetSceneObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  Click({200, 150});
  EXPECT_EQ(Pressed(), "back");
  // Blocking is restored before the next filter is tried, so that raycastTarget alone accounts for
  // the result.
  group.blocksRaycasts = true;
  front.raycastTarget = false;
  Click({200, 150});
  EXPECT_EQ(Pressed(), "back");
  // So does an image where its sprite is clearer than the threshold.
  front.raycastTarget = true;
  const Ref<Texture> texture = New<Texture>(2, 1);
  // Two texels side by side: the left is fully transparent, the right opaque. Stretched over the
  // front image from x 150 to 250, they make 170 fall on the clear half and 230 on the solid one.
  // The image's own colour is still clear, so the threshold has to look at the sprite's alpha and
  // not at the tinted result.
  texture->SetPixels(std::vector<Color32>{{255, 255, 255, 0}, {255, 255, 255, 255}});
  texture->filterMode = FilterMode::Point;
  front.SetSprite(Sprite::Create(*texture));
  front.alphaHitTestMinimumThreshold = 0.5f;
  Click({170, 150});
  EXPECT_EQ(Pressed(), "back") << "the clear half";
  Click({230, 150});
  EXPECT_EQ(Pressed(), "front") << "the solid half";
}

TEST_F(EventTest, MasksCutPointerHitsToTheirRectangle) {
  Image& mask = Add<Image>("Mask", {100, 100});
  mask.GetSceneObject().AddComponent<Mask>();
  // The mask's own image is taken out of hit testing, so the clicks concern the child alone.
  mask.raycastTarget = false;
  Image& wide = Add<Image>("Wide", {300, 100}, mask.GetSceneObject());
  ProbeOn(wide, "wide");
  Click({200, 150});
  EXPECT_THAT(Take(), ::testing::Contains("wide:click"));
  // x 80 is inside the wide image, which spans 50 to 350, but outside the mask's 150 to 250. The
  // check looks for the click entry alone, as the log may hold others, such as an exit.
  Click({80, 150});
  EXPECT_THAT(Take(), ::testing::Not(::testing::Contains("wide:click")));
}

TEST_F(EventTest, TouchesPressAndReleaseLikeTheMouse) {
  Button& button = Add<Image>("Button").GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  // Both phases carry the same touch id, which ties the release to its press, and a frame between
  // them keeps them apart.
  Input::InjectTouch(3, TouchPhase::Began, {200, 150});
  Step();
  Input::InjectTouch(3, TouchPhase::Ended, {200, 150});
  Step(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, PressingSelectsAndSelectionCanBeCleared) {
  Button& button = Add<Image>("Button").GetSceneObject().AddComponent<Button>();
  Click({200, 150});
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Handle<SceneObject>(button.GetSceneObject()));
  // The pointer still rests on the button here, so being selected takes precedence over being
  // highlighted.
  EXPECT_EQ(button.CurrentState(), Selectable::State::Selected);
  Click({10, 10});
  EXPECT_FALSE(EventSystem::CurrentSelectedGameObject()) << "pressing beside it clears the selection";
  EventSystem::SetSelectedGameObject(button.GetSceneObject());
  EXPECT_EQ(Lua<std::string>("return engine.EventSystem.currentSelectedGameObject.name"), "Button");
  EventSystem::SetSelectedGameObject(nullptr);
  EXPECT_FALSE(EventSystem::CurrentSelectedGameObject());
  // A disabled button neither selects nor clicks.
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  button.SetInteractable(false);
  Click({200, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
}

TEST_F(EventTest, ButtonsFadeToTheColourOfTheirState) {
  Image& image = Add<Image>("Button");
  image.SetColor({0.5f, 0.5f, 0.5f, 1});
  Button& button = image.GetSceneObject().AddComponent<Button>();
  button.colors.highlightedColor = {1, 0, 0, 1};
  button.colors.fadeDuration = 0.1f;
  // Hovering without a press is enough to start the fade to the highlighted colour.
  Input::InjectMouseMove({200, 150});
  Step();
  // Half of the 0.1 second fade: green falls from 1 to 0 and should be near 0.5, with a wide
  // tolerance because the exact start depends on the frame.
  Step(1, 0.05);
  EXPECT_NEAR(image.Tint().g, 0.5f, 0.21f) << "half-way there";
  EXPECT_GT(image.Tint().g, 0.2f);
  // Another 0.15 seconds carries the fade past its end, where the tint must equal the target
  // exactly and not overshoot.
  Step(3, 0.05);
  EXPECT_EQ(image.Tint(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1})) << "the colour itself stays";
  // The vertices carry colour times tint: red is 0.5 * 1 * 255 = 127.5, rounded to 128, and green
  // and blue are 0.5 * 0 = 0.
  EXPECT_EQ(image.Mesh().Vertices()[0].color, (Color32{128, 0, 0, 255}));
}

TEST_F(EventTest, TheSubmitKeyPressesTheSelectedButton) {
  Button& button = Add<Image>("Button").GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  // The first key press is the control: without a selection it must reach no button.
  Input::InjectKey(Key::Return, true);
  Step();
  Input::InjectKey(Key::Return, false);
  Step();
  EXPECT_EQ(clicks, 0) << "nothing is selected";
  button.Select();
  Input::InjectKey(Key::Return, true);
  Step();
  Input::InjectKey(Key::Return, false);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, TriggersCallScriptsByTheEventsNumber) {
  Add<Image>("Spot").GetSceneObject().AddComponent<EventTrigger>();
  // The table is a Lua global so that the later call can read it. One listener is added by plain
  // number and the other by enum name, and both forms must work.
  Lua(R"(
    local trigger = engine.SceneObject.Find("Canvas/Spot"):GetComponent(engine.EventTrigger)
    seen = {}
    trigger:AddListener(2, function(data) seen[#seen + 1] = "down " .. math.floor(data.position.x) end)
    trigger:AddListener(engine.EventTriggerType.PointerClick, function(data) seen[#seen + 1] = "click" end)
  )");
  Click({201, 150});
  EXPECT_EQ(Lua<std::string>("return table.concat(seen, ',')"), "down 201,click");
}

TEST_F(EventTest, ScriptsBuildAScreenThatTakesClicks) {
  Lua(R"(
    local canvas = engine.SceneObject("Hud")
    canvas:AddComponent(engine.Canvas)
    canvas:AddComponent(engine.GraphicRaycaster)
    local object = engine.SceneObject("Label")
    object.transform:SetParent(canvas.transform, false)
    local label = object:AddComponent(engine.Text)
    label.text = "<b>Level</b> <color=#ffcc00>12</color>"
    label.rectTransform.sizeDelta = engine.Vector2(200, 40)
    object:AddComponent(engine.Button).onClick:Add(function() print("pressed") end)
    object:AddComponent(engine.EventTrigger):AddListener(engine.EventTriggerType.PointerDown,
      function(data) print("down at " .. math.floor(data.position.x)) end)
  )");
  // One click must reach two components on the label: the trigger hears the press and the button
  // the click, each logged once.
  Input::InjectClick({210, 150});
  Step(3);
  EXPECT_EQ(Logged("down at 210"), 1);
  EXPECT_EQ(Logged("pressed"), 1);
}

TEST_F(EventTest, TheColliderRaycasterAsksItsHook) {
  SceneObject& eye = SceneObject::Create("Eye");
  Camera& camera = eye.AddComponent<Camera>();
  eye.AddComponent<ColliderRaycaster>();
  SceneObject& crate = SceneObject::Create("Crate");
  Probe& probe = crate.AddComponent<Probe>();
  probe.label = "crate";
  // The crate has no graphic, so this hook alone makes it hittable. It reports a hit at distance 5
  // when the ray points mostly along +z, and ignores the distance and integer arguments. It holds
  // crate by reference, so it is reset at the end of the test, before a later raycast could call
  // it.
  ColliderRaycaster::SetCastHook([&crate](Ray ray, float, int32_t, std::vector<ColliderRaycaster::Hit>& hits) {
    if (ray.direction.z > 0.9f) hits.push_back({crate, 5, ray.GetPoint(5)});
  });
  Click({200, 150});
  EXPECT_THAT(Take(), ElementsAre("crate:enter", "crate:down", "crate:potential", "crate:up", "crate:click"));
  // The pointer data is read after the release and must still describe the last press: the camera
  // beside the raycaster and the distance the hook reported.
  const Ref<PointerEventData> data = EventSystem::PointerData(-1);
  EXPECT_EQ(data->PressEventCamera().Get(), &camera);
  EXPECT_EQ(data->pointerPressRaycast.distance, 5);
  ColliderRaycaster::SetCastHook(nullptr);
}

}  // namespace
}  // namespace engine
