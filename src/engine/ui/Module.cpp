/*
 * Connects the UI to scripts and to the running engine. RegisterUiTypes publishes types, enums and
 * static functions by name, through one helper for each area. InstallUi hooks event handling and
 * layout into phases of the frame loop, and adds callbacks to signals of the camera, the sprite
 * atlas and the font. Two of these callbacks walk the canvases and mark drawn texts or images
 * dirty when the texture behind them has changed. The published strings stand apart from the C++
 * names: scripts look types up by them, so renaming a class must leave its string alone.
 */
#include "engine/ui/Module.h"

#include "engine/content/AssetKind.h"
#include "engine/reflect/Class.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/HollowOutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Plain data and the anchor enum, which other areas share. RectOffset has no Reflect function of
// its own, so its members are listed in the chain here; a field added to the struct stays unknown
// to scripts until it gets a line here too.
void RegisterShapes() {
  Register<UIVertex>("engine.UIVertex")
      .Field("position", &UIVertex::position)
      .Field("color", &UIVertex::color)
      .Field("uv0", &UIVertex::uv0)
      .Field("uv1", &UIVertex::uv1);
  // The constructor takes its numbers in the order of the fields: left, right, top, bottom. With
  // 3, 5, 10 and 20, horizontal is 3 + 5 = 8 and vertical is 10 + 20 = 30. Both sums are
  // registered with a getter alone, so a script changes them by setting the sides.
  Register<RectOffset>("engine.RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom)
      .Constructor<int, int, int, int>()
      .Property("horizontal", &RectOffset::Horizontal)
      .Property("vertical", &RectOffset::Vertical);
  Register<VertexHelper>("engine.VertexHelper");
  // Each text is paired with its enumerator by hand, so a new enumerator needs an entry here as
  // well. The enum itself runs row by row from the upper left, three to a row: LowerCenter is 7,
  // and 7 / 3 = 2 is the bottom row, 7 % 3 = 1 the middle column.
  RegisterEnum<TextAnchor>("engine.TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                 {"UpperCenter", TextAnchor::UpperCenter},
                                                 {"UpperRight", TextAnchor::UpperRight},
                                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                                 {"MiddleRight", TextAnchor::MiddleRight},
                                                 {"LowerLeft", TextAnchor::LowerLeft},
                                                 {"LowerCenter", TextAnchor::LowerCenter},
                                                 {"LowerRight", TextAnchor::LowerRight}});
}

/// The conversions of rectangles and screens under the name that scripts know them by.
struct RectTransformUtility {};

// Rectangles, canvases and the components that act on a whole canvas or on a branch of it. A
// component takes one line with its name and base, since its members are declared in its own
// Reflect function, as in CanvasGroup::Reflect.
void RegisterCanvases() {
  Register<RectTransform, Component>("engine.RectTransform");
  // The empty struct serves as a tag to hang static functions on; the conversions themselves are
  // done by RectTransform and Camera. The lambdas exist to take the camera as a Handle, while the
  // RectTransform functions want a plain pointer. The single entry under Defaults belongs to
  // RectangleContainsScreenPoint and fills in its last argument, so a script may call that one
  // with just a rectangle and a point.
  Register<RectTransformUtility>("engine.RectTransformUtility")
      .Static("ScreenPointToLocalPointInRectangle",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera, Vector2& local) {
                // The converted point goes out through `local`, the last parameter, and the
                // function's own result is passed on unchanged.
                return RectTransform::ScreenPointToLocalPointInRectangle(rect, point, camera.Get(), local);
              })
      .Static("ScreenPointToWorldPointInRectangle",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera, Vector3& world) {
                return RectTransform::ScreenPointToWorldPointInRectangle(rect, point, camera.Get(), world);
              })
      .Static("RectangleContainsScreenPoint",
              [](const RectTransform& rect, Vector2 point, Handle<Camera> camera) {
                return RectTransform::RectangleContainsScreenPoint(rect, point, camera.Get());
              })
      .Defaults({Value()})
      .Static("WorldToScreenPoint",
              [](Handle<Camera> camera, Vector3 world) {
                // Without a camera, world units are taken as screen pixels and the depth is
                // dropped: (320, 200, 5) becomes (320, 200). With one, the camera projects the
                // point, and the depth of its result is dropped in the same way.
                return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
              })
      .Static("ScreenPointToRay", [](Handle<Camera> camera, Vector2 point) {
        return RectTransform::ScreenPointToRay(camera.Get(), point);
      });
  // A plus sign in a published name joins a nested type to the type around it. Scripts depend on
  // the full string, including the outer part.
  RegisterEnum<RectTransform::Axis>("engine.RectTransform+Axis", {{"Horizontal", RectTransform::Axis::Horizontal},
                                                                  {"Vertical", RectTransform::Axis::Vertical}});
  RegisterEnum<RectTransform::Edge>("engine.RectTransform+Edge", {{"Left", RectTransform::Edge::Left},
                                                                  {"Right", RectTransform::Edge::Right},
                                                                  {"Top", RectTransform::Edge::Top},
                                                                  {"Bottom", RectTransform::Edge::Bottom}});
  RegisterEnum<RenderMode>("engine.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                 {"WorldSpace", RenderMode::WorldSpace}});
  Register<Canvas, Component>("engine.Canvas");
  Register<CanvasGroup, Component>("engine.CanvasGroup");
  Register<CanvasScaler, Component>("engine.CanvasScaler");
  RegisterEnum<CanvasScaler::ScaleMode>("engine.CanvasScaler+ScaleMode",
                                        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
                                         {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}});
  RegisterEnum<CanvasScaler::ScreenMatchMode>(
      "engine.CanvasScaler+ScreenMatchMode", {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                              {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                              {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
  // Both masks are components that sit on an object and act on what is below it, so they have
  // Component as their base and not a graphic.
  Register<Mask, Component>("engine.Mask");
  Register<RectMask2D, Component>("engine.RectMask2D");
}

// Graphics and the effects that rework their meshes. Each base stands before the types derived
// from it: Graphic, then MaskableGraphic, then Image and RawImage. Keep that order when adding a
// type.
void RegisterGraphics() {
  Register<Graphic, Component>("engine.Graphic");
  Register<MaskableGraphic, Graphic>("engine.MaskableGraphic");
  Register<Image, MaskableGraphic>("engine.Image");
  RegisterEnum<Image::Type>("engine.Image+Type", {{"Simple", Image::Type::Simple},
                                                  {"Sliced", Image::Type::Sliced},
                                                  {"Tiled", Image::Type::Tiled},
                                                  {"Filled", Image::Type::Filled}});
  RegisterEnum<Image::FillMethod>("engine.Image+FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                              {"Vertical", Image::FillMethod::Vertical},
                                                              {"Radial90", Image::FillMethod::Radial90},
                                                              {"Radial180", Image::FillMethod::Radial180},
                                                              {"Radial360", Image::FillMethod::Radial360}});
  Register<RawImage, MaskableGraphic>("engine.RawImage");
  // ModifyMesh and Refresh are published on this base, so the effects below don't list them again
  // in their own Reflect functions.
  Register<BaseMeshEffect, Component>("engine.BaseMeshEffect");
  Register<Shadow, BaseMeshEffect>("engine.Shadow");
  // Outline has an empty Reflect function; its colour, distance and alpha switch are the fields of
  // Shadow, which is why Shadow is named as its base and not BaseMeshEffect.
  Register<Outline, Shadow>("engine.Outline");
  Register<PositionAsUV1, BaseMeshEffect>("engine.PositionAsUV1");
  // Two effects that scripts find by these names of their own.
  Register<OutlineEx, BaseMeshEffect>("OutlineEx");
  // Unlike Mask, which needs a graphic beside it, this is a graphic itself, hence the base.
  Register<HollowOutMask, MaskableGraphic>("HollowOutMask");
}

// Layout components, then the static services that scripts call to force, request or measure a
// layout, and last the registry that carries out the updates.
void RegisterLayout() {
  Register<LayoutElement, Component>("engine.LayoutElement");
  Register<LayoutGroup, Component>("engine.LayoutGroup");
  // Holds the fields that rows and columns share, such as spacing. The two groups below have empty
  // Reflect functions and differ just in the direction they pass to the shared methods, so a new
  // common setting belongs in this base.
  Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("engine.HorizontalOrVerticalLayoutGroup");
  Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("engine.HorizontalLayoutGroup");
  Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("engine.VerticalLayoutGroup");
  Register<GridLayoutGroup, LayoutGroup>("engine.GridLayoutGroup");
  RegisterEnum<GridLayoutGroup::Corner>("engine.GridLayoutGroup+Corner",
                                        {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                         {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                         {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                         {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  RegisterEnum<GridLayoutGroup::Axis>("engine.GridLayoutGroup+Axis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                                      {"Vertical", GridLayoutGroup::Axis::Vertical}});
  RegisterEnum<GridLayoutGroup::Constraint>("engine.GridLayoutGroup+Constraint",
                                            {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                             {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                             {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  Register<ContentSizeFitter, Component>("engine.ContentSizeFitter");
  RegisterEnum<ContentSizeFitter::FitMode>("engine.ContentSizeFitter+FitMode",
                                           {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                            {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  // The two differ in when the work happens. ForceRebuildLayoutImmediate lays out the rectangle
  // and all below it before it returns, so a script can read the new sizes on its next line.
  // LayoutRoot is not published.
  Register<LayoutRebuilder>("engine.LayoutRebuilder")
      .Static("ForceRebuildLayoutImmediate", &LayoutRebuilder::ForceRebuildLayoutImmediate)
      .Static("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild);
  // The first three functions take the axis as a number, 0 across and 1 up. GetPreferredWidth and
  // GetPreferredHeight are shorthands that fix it to 0 and 1, so they give the same values as
  // GetPreferredSize.
  Register<LayoutUtility>("engine.LayoutUtility")
      .Static("GetMinSize", &LayoutUtility::GetMinSize)
      .Static("GetPreferredSize", &LayoutUtility::GetPreferredSize)
      .Static("GetFlexibleSize", &LayoutUtility::GetFlexibleSize)
      .Static("GetPreferredWidth", [](RectTransform& rect) { return LayoutUtility::GetPreferredSize(rect, 0); })
      .Static("GetPreferredHeight", [](RectTransform& rect) { return LayoutUtility::GetPreferredSize(rect, 1); });
  // A view of the update state for scripts. These properties are registered with a getter alone,
  // so the queues and the list of canvases are not to be replaced from a script.
  Register<CanvasUpdateRegistry>("engine.CanvasUpdateRegistry")
      .StaticProperty("isRebuildingLayout", &CanvasUpdateRegistry::IsRebuildingLayout)
      .StaticProperty("layoutQueue", &CanvasUpdateRegistry::LayoutQueue)
      .StaticProperty("graphicQueue", &CanvasUpdateRegistry::GraphicQueue)
      .StaticProperty("canvases", &CanvasUpdateRegistry::Canvases);
}

// Fonts, the settings and results of text generation, and the Text component. The function also
// teaches the asset system about fonts: one built-in face and a loader for each font file suffix.
// It relies on RegisterGraphics having run, as Text has MaskableGraphic as its base.
void RegisterText() {
  RegisterEnum<FontStyle>("engine.FontStyle", {{"Normal", FontStyle::Normal},
                                               {"Bold", FontStyle::Bold},
                                               {"Italic", FontStyle::Italic},
                                               {"BoldAndItalic", FontStyle::BoldAndItalic}});
  // Overflow occurs in both wrap enums. They are separate types with names of their own, so the
  // texts don't clash.
  RegisterEnum<HorizontalWrapMode>("engine.HorizontalWrapMode",
                                   {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  RegisterEnum<VerticalWrapMode>("engine.VerticalWrapMode",
                                 {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  Register<Font, Asset>("engine.Font");
  // The fields keep their C++ names, so renaming one in the struct needs its string here kept as
  // it was, or scripts lose the field.
  Register<TextGenerationSettings>("engine.TextGenerationSettings")
      .Field("font", &TextGenerationSettings::font)
      .Field("color", &TextGenerationSettings::color)
      .Field("fontSize", &TextGenerationSettings::fontSize)
      .Field("lineSpacing", &TextGenerationSettings::lineSpacing)
      .Field("richText", &TextGenerationSettings::richText)
      .Field("scaleFactor", &TextGenerationSettings::scaleFactor)
      .Field("fontStyle", &TextGenerationSettings::fontStyle)
      .Field("textAnchor", &TextGenerationSettings::textAnchor)
      .Field("alignByGeometry", &TextGenerationSettings::alignByGeometry)
      .Field("resizeTextForBestFit", &TextGenerationSettings::resizeTextForBestFit)
      .Field("resizeTextMinSize", &TextGenerationSettings::resizeTextMinSize)
      .Field("resizeTextMaxSize", &TextGenerationSettings::resizeTextMaxSize)
      .Field("horizontalOverflow", &TextGenerationSettings::horizontalOverflow)
      .Field("verticalOverflow", &TextGenerationSettings::verticalOverflow)
      .Field("generationExtents", &TextGenerationSettings::generationExtents)
      .Field("pivot", &TextGenerationSettings::pivot);
  Register<UILineInfo>("engine.UILineInfo")
      .Field("startCharIdx", &UILineInfo::startCharIdx)
      .Field("height", &UILineInfo::height)
      .Field("topY", &UILineInfo::topY)
      .Field("leading", &UILineInfo::leading);
  Register<UICharInfo>("engine.UICharInfo")
      .Field("cursorPos", &UICharInfo::cursorPos)
      .Field("charWidth", &UICharInfo::charWidth);
  Register<TextGenerator>("engine.TextGenerator");
  Register<Text, MaskableGraphic>("engine.Text");
  // Content names the built-in face as "builtin:Arial.ttf".
  AssetKinds::AddBuiltIn(std::string(Font::kBuiltInName), [] { return Ref<Object>(Font::BuiltIn()); });
  // The three suffixes share one loader. The array holds string literals, which live as long as
  // the program, so the suffix stays valid after the loop has ended.
  for (const char* suffix : {".ttf", ".otf", ".ttc"}) {
    AssetKinds::Add({.suffix = suffix, .create = [](AssetLoad& load) -> Ref<Object> {
                       // The file's bytes are moved into the font and not copied, so nothing may
                       // read them from `load` after this line. The name is passed separately and
                       // is not touched by the move.
                       const Ref<Font> font = New<Font>(load.Name(), std::move(load.File().bytes));
                       return font;
                     }});
  }
}

// What travels through the event system: kinds of event, event data, raycasters and the components
// that send or receive events. Here too, bases come first: BaseEventData before the pointer and
// axis data, BaseRaycaster before the two raycasters.
void RegisterEvents() {
  RegisterEnum<EventTriggerType>("engine.EventTriggerType",
                                 {{"PointerEnter", EventTriggerType::PointerEnter},
                                  {"PointerExit", EventTriggerType::PointerExit},
                                  {"PointerDown", EventTriggerType::PointerDown},
                                  {"PointerUp", EventTriggerType::PointerUp},
                                  {"PointerClick", EventTriggerType::PointerClick},
                                  {"Drag", EventTriggerType::Drag},
                                  {"Drop", EventTriggerType::Drop},
                                  {"Scroll", EventTriggerType::Scroll},
                                  {"UpdateSelected", EventTriggerType::UpdateSelected},
                                  {"Select", EventTriggerType::Select},
                                  {"Deselect", EventTriggerType::Deselect},
                                  {"Move", EventTriggerType::Move},
                                  {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
                                  {"BeginDrag", EventTriggerType::BeginDrag},
                                  {"EndDrag", EventTriggerType::EndDrag},
                                  {"Submit", EventTriggerType::Submit},
                                  {"Cancel", EventTriggerType::Cancel}});
  // The C++ enum stands on its own, but it is published as if nested in PointerEventData. The
  // string is what scripts see, so it needn't mirror where the enum is declared.
  RegisterEnum<InputButton>(
      "engine.PointerEventData+InputButton",
      {{"Left", InputButton::Left}, {"Right", InputButton::Right}, {"Middle", InputButton::Middle}});
  // The fields can be read and set one by one, while isValid is worked out by a method and has no
  // setter.
  Register<RaycastResult>("engine.RaycastResult")
      .Field("gameObject", &RaycastResult::gameObject)
      .Field("module", &RaycastResult::module)
      .Field("distance", &RaycastResult::distance)
      .Field("depth", &RaycastResult::depth)
      .Field("sortingOrder", &RaycastResult::sortingOrder)
      .Field("worldPosition", &RaycastResult::worldPosition)
      .Field("screenPosition", &RaycastResult::screenPosition)
      .Property("isValid", &RaycastResult::IsValid);
  Register<BaseEventData>("engine.BaseEventData");
  Register<PointerEventData, BaseEventData>("engine.PointerEventData");
  RegisterEnum<MoveDirection>("engine.MoveDirection", {{"Left", MoveDirection::Left},
                                                       {"Up", MoveDirection::Up},
                                                       {"Right", MoveDirection::Right},
                                                       {"Down", MoveDirection::Down},
                                                       {"None", MoveDirection::None}});
  Register<AxisEventData, BaseEventData>("engine.AxisEventData");
  Register<BaseRaycaster, Component>("engine.BaseRaycaster");
  Register<GraphicRaycaster, BaseRaycaster>("engine.GraphicRaycaster");
  Register<ColliderRaycaster, BaseRaycaster>("engine.ColliderRaycaster");
  Register<EventSystem, Component>("engine.EventSystem");
  // The entry is plain data within the trigger and no component, so it has no base.
  Register<EventTrigger::Entry>("engine.EventTrigger+Entry");
  Register<EventTrigger, Component>("engine.EventTrigger");
}

// Controls and the settings they use. Button, Toggle, Slider, Scrollbar, InputField and Dropdown
// build on Selectable, which is therefore registered ahead of them; ScrollRect, ToggleGroup and
// the recycling list are plain components.
void RegisterControls() {
  Register<ColorBlock>("engine.ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  // Two transitions are published. A script that names another one finds no entry in this enum.
  RegisterEnum<Selectable::Transition>(
      "engine.Selectable+Transition",
      {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
  Register<Selectable, Component>("engine.Selectable");
  Register<Button, Selectable>("engine.Button");
  Register<ToggleGroup, Component>("engine.ToggleGroup");
  Register<Toggle, Selectable>("engine.Toggle");
  // Another enum declared on its own in C++ and published as nested, here in Slider. There is no
  // second entry under the name of Scrollbar.
  RegisterEnum<SliderDirection>("engine.Slider+Direction", {{"LeftToRight", SliderDirection::LeftToRight},
                                                            {"RightToLeft", SliderDirection::RightToLeft},
                                                            {"BottomToTop", SliderDirection::BottomToTop},
                                                            {"TopToBottom", SliderDirection::TopToBottom}});
  Register<Slider, Selectable>("engine.Slider");
  Register<Scrollbar, Selectable>("engine.Scrollbar");
  RegisterEnum<ScrollRect::MovementType>("engine.ScrollRect+MovementType",
                                         {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                          {"Elastic", ScrollRect::MovementType::Elastic},
                                          {"Clamped", ScrollRect::MovementType::Clamped}});
  Register<ScrollRect, Component>("engine.ScrollRect");
  Register<RecyclingListCell, Component>("engine.RecyclingListCell");
  Register<RecyclingList, Component>("engine.RecyclingList");
  // Has no base, as it is not a component; InstallUi calls its Frame function straight from the
  // frame loop.
  Register<DebugGui>("engine.DebugGui");
  RegisterEnum<InputField::CharacterValidation>("engine.InputField+CharacterValidation",
                                                {{"None", InputField::CharacterValidation::None},
                                                 {"Integer", InputField::CharacterValidation::Integer},
                                                 {"Decimal", InputField::CharacterValidation::Decimal},
                                                 {"Alphanumeric", InputField::CharacterValidation::Alphanumeric},
                                                 {"Name", InputField::CharacterValidation::Name},
                                                 {"EmailAddress", InputField::CharacterValidation::EmailAddress}});
  RegisterEnum<InputField::LineType>("engine.InputField+LineType",
                                     {{"SingleLine", InputField::LineType::SingleLine},
                                      {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
                                      {"MultiLineNewline", InputField::LineType::MultiLineNewline}});
  RegisterEnum<CharacterCategory>("engine.CharacterCategory", {{"Letter", CharacterCategory::Letter},
                                                               {"Digit", CharacterCategory::Digit},
                                                               {"Punctuation", CharacterCategory::Punctuation},
                                                               {"Symbol", CharacterCategory::Symbol},
                                                               {"Separator", CharacterCategory::Separator},
                                                               {"Control", CharacterCategory::Control},
                                                               {"Other", CharacterCategory::Other}});
  Register<InputField, Selectable>("engine.InputField");
  // The option data is plain and comes ahead of the dropdown that it is nested in.
  Register<Dropdown::OptionData>("engine.Dropdown+OptionData");
  Register<Dropdown, Selectable>("engine.Dropdown");
}

/// Texts whose font started its texture afresh are drawn again.
void RedrawTexts(Font& font) {
  // Goes by what the canvases draw at present, so a text that no canvas draws is not reached.
  for (const Handle<Canvas>& canvas : CanvasUpdateRegistry::Canvases()) {
    for (const Handle<Graphic>& graphic : canvas->DrawnGraphics()) {
      // Cast gives an empty handle for graphics that are no text, and the address of the font
      // tells whether this text used the one that changed. Texts in other fonts keep their meshes.
      // Marking the vertices is enough, since the same letters have just moved to other places in
      // the texture.
      if (const Handle<Text> text = Cast<Text>(graphic); text && &text->ActiveFont() == &font) text->SetVerticesDirty();
    }
  }
}

/// Sprites that have just received their atlas are drawn again.
void RedrawImages() {
  // The signal's handler takes no argument, so it can't tell which sprites are concerned, and
  // every drawn image is marked, including those that use no atlas.
  for (const Handle<Canvas>& canvas : CanvasUpdateRegistry::Canvases()) {
    for (const Handle<Graphic>& graphic : canvas->DrawnGraphics()) {
      // All is marked and not the vertices alone, because a sprite that gets its atlas changes its
      // texture as well as its coordinates.
      if (const Handle<Image> image = Cast<Image>(graphic)) image->SetAllDirty();
    }
  }
}

}  // namespace

void RegisterUiTypes() {
  // Shapes come first because later areas use them, as text settings do with the anchor. Graphics
  // precede text for the sake of MaskableGraphic, the base of Text. A new helper belongs after
  // those whose types it names as bases.
  RegisterShapes();
  RegisterCanvases();
  RegisterGraphics();
  RegisterLayout();
  RegisterText();
  RegisterEvents();
  RegisterControls();
}

void InstallUi() {
  // Each call of InstallUi adds these hooks, so it is meant to run once. Input is handled in a
  // phase of its own, apart from layout, so that what event handlers change is gathered up by the
  // layout update and not laid out piece by piece.
  FrameLoop::Add(Phase::Events, &EventSystem::Process);
  FrameLoop::Add(Phase::Layout, &CanvasUpdateRegistry::PerformUpdate);
  FrameLoop::Add(Phase::Layout, &DebugGui::Frame);
  // A camera told to render outside the usual course of the frame can't count on the Layout phase
  // having run since the last change. The same update is therefore run ahead of such a render, or
  // it would show stale positions and meshes.
  Camera::WillRenderOnDemand().Add(&CanvasUpdateRegistry::PerformUpdate);
  // The two handlers below mark graphics dirty and draw nothing themselves; the rebuilding is left
  // to the canvas update. Both are free functions without state, so they need no removal when a
  // scene or a canvas goes away.
  SpriteAtlas::Supplied().Add(&RedrawImages);
  Font::TextureRebuilt().Add(&RedrawTexts);
}

}  // namespace engine
