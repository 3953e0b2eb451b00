/*
 * Builds dropdowns and runs their option lists. Show clones the inactive template, makes one copy
 * of its "Item" per option and puts a clear blocker behind the list; a click on an item goes
 * through Choose to SetValue and Hide, a click on the blocker straight to Hide. The handles to
 * list and blocker are the whole expanded state. Value changes meet in Set, which clamps,
 * refreshes the caption and raises the event if asked.
 */
#include "engine/ui/Dropdown.h"

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

/// Above everything else on the screen.
constexpr int kListOrder = 30000;

// Creates a named child with its rectangle. The size delta is added to the span between the
// anchors, so anchors {0, 0} and {1, 1} with a zero delta fill the parent.
RectTransform& Part(std::string name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                    Vector2 position = {}, Vector2 pivot = {0.5f, 0.5f}) {
  SceneObject& object = SceneObject::Create(std::move(name), parent);
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetAnchorMin(anchorMin), rect.SetAnchorMax(anchorMax), rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta), rect.SetAnchoredPosition(position);
  return rect;
}

// Searches depth first: a child, then everything below it, then its next sibling. The root itself
// is not compared, and null means no match.
Handle<Transform> FindBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.ChildrenInPlace()) {
    if (child->GetSceneObject().name == name) return *child;
    if (const Handle<Transform> found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void Dropdown::OptionData::Reflect(Class<OptionData>& type) {
  type.Field("text", &OptionData::text).Field("image", &OptionData::image).Constructor([](std::string text) {
    const Ref<OptionData> option = New<OptionData>();
    option->text = std::move(text);
    return option;
  });
}

void Dropdown::Reflect(Class<Dropdown>& type) {
  type.Field("template", &Dropdown::templateRect)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionImage", &Dropdown::captionImage)
      .Field("itemText", &Dropdown::itemText)
      .Field("itemImage", &Dropdown::itemImage)
      .Field("options", &Dropdown::options)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Transient()
      .Property("value", &Dropdown::Value, &Dropdown::SetValue)
      .Stored()
      .Property("isExpanded", &Dropdown::IsExpanded)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("AddOptions", &Dropdown::AddOptions)
      .Method("ClearOptions", &Dropdown::ClearOptions)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Static("CreateDefault", [](Handle<Transform> parent) { return Handle<Dropdown>(CreateDefault(parent)); });
}

// The names given here matter, because Show finds "Item" and "Item Label" by name in its copy of
// the template.
Dropdown& Dropdown::CreateDefault(Handle<Transform> parent) {
  SceneObject& root = SceneObject::Create("Dropdown", parent);
  root.AddComponent<RectTransform>().SetSizeDelta({160, 30});
  root.AddComponent<Image>();
  Dropdown& dropdown = root.AddComponent<Dropdown>();
  Transform& top = root.GetTransform();

  // In the root of 160 by 30 the label measures 125 by 24. Its centre lies 7.5 left of the middle,
  // so it spans x 10 to 135, and the arrow takes 135 to 155.
  Text& label = Part("Label", top, {0, 0}, {1, 1}, {-35, -6}, {-7.5f, -0.5f}).GetSceneObject().AddComponent<Text>();
  label.SetColor({0.2f, 0.2f, 0.2f, 1});
  label.SetAlignment(TextAnchor::MiddleLeft);
  Part("Arrow", top, {1, 0.5f}, {1, 0.5f}, {20, 20}, {-15, 0}).GetSceneObject().AddComponent<Image>();

  // Anchored to the dropdown's bottom edge with its pivot at the top, so the list hangs down 150
  // from 2 above that edge.
  RectTransform& templ = Part("Template", top, {0, 0}, {1, 0}, {0, 150}, {0, 2}, {0.5f, 1});
  templ.GetSceneObject().AddComponent<Image>();
  ScrollRect& scroll = templ.GetSceneObject().AddComponent<ScrollRect>();
  RectTransform& viewport = Part("Viewport", templ.GetTransform(), {0, 0}, {1, 1}, {-18, 0}, {}, {0, 1});
  viewport.GetSceneObject().AddComponent<Image>();
  // The viewport's image only gives the mask its shape and is not drawn itself.
  viewport.GetSceneObject().AddComponent<Mask>().SetShowMaskGraphic(false);
  RectTransform& content = Part("Content", viewport.GetTransform(), {0, 1}, {1, 1}, {0, 28}, {}, {0.5f, 1});
  RectTransform& item = Part("Item", content.GetTransform(), {0, 0.5f}, {1, 0.5f}, {0, 20});
  Toggle& toggle = item.GetSceneObject().AddComponent<Toggle>();
  Image& background =
      Part("Item Background", item.GetTransform(), {0, 0}, {1, 1}, {}).GetSceneObject().AddComponent<Image>();
  Image& check = Part("Item Checkmark", item.GetTransform(), {0, 0.5f}, {0, 0.5f}, {20, 20}, {10, 0})
                     .GetSceneObject()
                     .AddComponent<Image>();
  check.SetColor({0.2f, 0.2f, 0.2f, 1});
  Text& itemLabel = Part("Item Label", item.GetTransform(), {0, 0}, {1, 1}, {-30, -3}, {5, -0.5f})
                        .GetSceneObject()
                        .AddComponent<Text>();
  itemLabel.SetColor({0.2f, 0.2f, 0.2f, 1});
  itemLabel.SetAlignment(TextAnchor::MiddleLeft);
  toggle.targetGraphic = background;
  toggle.graphic = check;
  toggle.SetIsOn(true);

  RectTransform& bar = Part("Scrollbar", templ.GetTransform(), {1, 0}, {1, 1}, {20, 0}, {}, {1, 1});
  bar.GetSceneObject().AddComponent<Image>();
  Scrollbar& scrollbar = bar.GetSceneObject().AddComponent<Scrollbar>();
  RectTransform& area = Part("Sliding Area", bar.GetTransform(), {0, 0}, {1, 1}, {-20, -20});
  // The extra 20 makes up for the 20 that the sliding area leaves free, so the handle can reach
  // the bar's ends.
  RectTransform& handle = Part("Handle", area.GetTransform(), {0, 0}, {1, 1}, {20, 20});
  scrollbar.targetGraphic = handle.GetSceneObject().AddComponent<Image>();
  scrollbar.SetHandleRect(handle);
  scrollbar.SetDirection(SliderDirection::BottomToTop);

  scroll.content = content;
  scroll.viewport = viewport;
  scroll.horizontal = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  scroll.verticalScrollbar = scrollbar;
  // The template stays hidden; Show activates only its copy.
  templ.GetSceneObject().SetActive(false);

  dropdown.templateRect = templ;
  dropdown.captionText = label;
  dropdown.itemText = itemLabel;
  dropdown.targetGraphic = root.GetComponent<Image>();
  return dropdown;
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

// Clamps first and compares afterwards: with three options, 7 becomes 2 and -1 becomes 0, and if
// that is the current value nothing is refreshed or raised. Without options the value is 0.
void Dropdown::Set(int value, bool notify) {
  value = options.empty() ? 0 : Clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  if (notify) {
    // A copy is raised, so a listener may change onValueChanged while the call runs.
    const Event<int> listeners = onValueChanged;
    listeners(value);
  }
}

// The refresh matters even though the value stays: with the first options, value 0 gains a text to
// show.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const Ref<OptionData> option = New<OptionData>();
    option->text = text;
    options.push_back(option);
  }
  RefreshShownValue();
}

// Resets the value without raising onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

// Code that edits `options` directly must call this itself. The value may then lie outside the
// list, which shows an empty caption and no image.
void Dropdown::RefreshShownValue() {
  const OptionData* shown =
      value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].Get() : nullptr;
  if (captionText) captionText->SetText(shown ? shown->text : std::string());
  if (captionImage) {
    captionImage->SetSprite(shown ? shown->image : nullptr);
    captionImage->SetEnabled(shown && shown->image);
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  if (!templateRect) {
    Log::Error("dropdown \"{}\" has no template to show its options with", GetSceneObject().name);
    return;
  }
  const Handle<Canvas> canvas = GetComponentInParent<Canvas>();
  Transform& host = canvas ? canvas->RootCanvas().GetTransform() : GetTransform();

  // A clear sheet over everything closes the list when the pointer lands beside it; the list lies above it.
  RectTransform& sheet = Part("Blocker", host, {0, 0}, {1, 1}, {});
  Canvas& sheetCanvas = sheet.GetSceneObject().AddComponent<Canvas>();
  sheetCanvas.SetOverrideSorting(true);
  sheetCanvas.SetSortingOrder(kListOrder - 1);
  sheet.GetSceneObject().AddComponent<GraphicRaycaster>();
  sheet.GetSceneObject().AddComponent<Image>().SetColor(Color::Clear());
  sheet.GetSceneObject().AddComponent<Button>().onClick.Add({this, &Dropdown::Hide});
  // Stored at once, so that Hide can remove the sheet if the list turns out to have no "Item".
  blocker_ = sheet.GetSceneObject();

  Transform* beside = templateRect->GetTransform().ParentInPlace();
  SceneObject& list = Instantiate(templateRect->GetSceneObject(), beside ? Handle<Transform>(*beside) : nullptr, false);
  list.name = "Dropdown List";
  Canvas& listCanvas = list.AddComponent<Canvas>();
  listCanvas.SetOverrideSorting(true);
  listCanvas.SetSortingOrder(kListOrder);
  list.AddComponent<GraphicRaycaster>();
  // Activated only after its canvas has its sorting order, since the copy starts as inactive as
  // the template.
  list.SetActive(true);
  list_ = list;
  const Handle<Transform> item = FindBelow(list.GetTransform(), "Item");
  if (!item) {
    Log::Error("the template of dropdown \"{}\" has no \"Item\"", GetSceneObject().name);
    return Hide();
  }
  Transform& content = *item->Parent();
  const Handle<RectTransform> itemRect = item->GetSceneObject().GetComponent<RectTransform>();
  const float height = itemRect ? itemRect->Size().y : 20;
  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject& copy = Instantiate(item->GetSceneObject(), content, false);
    copy.name = "Item " + std::to_string(i) + ": " + options[i]->text;
    if (const Handle<Transform> label = FindBelow(copy.GetTransform(), "Item Label")) {
      if (const Handle<Text> text = label->GetSceneObject().GetComponent<Text>()) text->SetText(options[i]->text);
    }
    if (const Handle<RectTransform> rect = copy.GetComponent<RectTransform>()) {
      rect->SetAnchorMin({0, 1}), rect->SetAnchorMax({1, 1}), rect->SetPivot({0.5f, 1});
      // Measured down from the content's top edge: with a height of 20, option 3 sits at -60.
      rect->SetAnchoredPosition({0, -height * static_cast<float>(i)});
    }
    if (const Handle<Toggle> toggle = copy.GetComponent<Toggle>()) {
      // Set silently and before the listener is added, so that marking the current option does not
      // choose it.
      toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
      const int index = static_cast<int>(i);
      // The toggle's new state is ignored, so clicking the option that is already chosen, which
      // switches it off, closes the list as well. WhileAlive ties the listener to this dropdown.
      toggle->onValueChanged.Add(WhileAlive(this, [this, index](bool) { Choose(index); }));
    }
  }
  // The pattern item is hidden only now, because copies made from an inactive one would be
  // inactive too.
  item->GetSceneObject().SetActive(false);
  if (const Handle<RectTransform> rect = content.GetSceneObject().GetComponent<RectTransform>())
    rect->SetSizeDelta({rect->SizeDelta().x, height * static_cast<float>(options.size())});
}

void Dropdown::Choose(int index) {
  SetValue(index);
  Hide();
}

// Does nothing when no list is shown. Clearing the handles makes IsExpanded false at once,
// whenever the objects themselves go.
void Dropdown::Hide() {
  if (list_) Destroy(*list_);
  if (blocker_) Destroy(*blocker_);
  list_ = nullptr;
  blocker_ = nullptr;
}

// The blocker sits under the root canvas, not under the dropdown, so it would stay behind and
// catch clicks if it were not removed here.
void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
