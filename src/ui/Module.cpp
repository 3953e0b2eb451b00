/*
 * Fills the engine's reflection registry with the toolkit's components, helper classes and enums,
 * each under a fixed string name. The work is split into file-local functions, one for each family
 * of types, and the single public function at the end runs them one after another. They share no
 * state and return nothing; their whole effect is the entries left in the registry, so they have
 * to run before a type is looked up by its name. A second template argument, where present, names
 * the base class, and the strings are literals that need not match the C++ spelling.
 */
#include "ui/Module.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/MeshEffect.h"
#include "ui/Buttons.h"
#include "ui/Carousel.h"
#include "ui/ColorDef.h"
#include "ui/EmojiText.h"
#include "ui/Followers.h"
#include "ui/Guide.h"
#include "ui/LayoutComponents.h"
#include "ui/LoadSets.h"
#include "ui/LoopScrollView.h"
#include "ui/MaterialComponents.h"
#include "ui/SharePicture.h"
#include "ui/TextFilter.h"
#include "ui/VerticalText.h"

namespace pz::framework {
namespace {

using engine::Register;
using engine::RegisterEnum;

// The four enums nested in LoopScrollView are registered under `pz.framework` without the class's
// name, while the two of Carousel carry their owner in front, as in `Carousel+AxisType`. The
// string is what a lookup by name has to match, so moving an enum to another class must not change
// it here.
void RegisterLists() {
  using View = LoopScrollView;
  RegisterEnum<View::EVerticalFillOrder>(
      "pz.framework.EVerticalFillOrder",
      {{"TOP_DOWN", View::EVerticalFillOrder::TOP_DOWN}, {"BOTTOM_UP", View::EVerticalFillOrder::BOTTOM_UP}});
  RegisterEnum<View::EDirection>("pz.framework.EDirection", {{"HORIZONTAL", View::EDirection::HORIZONTAL},
                                                             {"VERTICAL", View::EDirection::VERTICAL}});
  RegisterEnum<View::EScrollViewActions>("pz.framework.EScrollViewActions",
                                         {{"INIT_CELL", View::EScrollViewActions::INIT_CELL},
                                          {"UPDATE_CELL", View::EScrollViewActions::UPDATE_CELL},
                                          {"PULL_REFRESH", View::EScrollViewActions::PULL_REFRESH}});
  // Each string repeats the spelling of its enumerator, so `No` stays in mixed case beside the two
  // names in capitals.
  RegisterEnum<View::ScrollViewTween>("pz.framework.ScrollViewTween",
                                      {{"No", View::ScrollViewTween::No},
                                       {"HORIZONTAL", View::ScrollViewTween::HORIZONTAL},
                                       {"VERTICAL", View::ScrollViewTween::VERTICAL}});
  Register<ScrollViewCell, engine::Component>("pz.framework.ScrollViewCell");
  Register<LoopScrollView, engine::Component>("pz.framework.LoopScrollView");
  RegisterEnum<Carousel::AxisType>("Carousel+AxisType", {{"Horizontal", Carousel::AxisType::Horizontal},
                                                         {"Vertical", Carousel::AxisType::Vertical}});
  RegisterEnum<Carousel::LoopDirType>("Carousel+LoopDirType", {{"RightOrUp", Carousel::LoopDirType::RightOrUp},
                                                               {"LeftOrDown", Carousel::LoopDirType::LeftOrDown}});
  Register<Carousel, engine::Component>("Carousel");
}

// The base follows what a type is, not the file's theme: EmojiText is itself a text, while
// VerticalText is a mesh effect that works on the text beside it, and the helpers are plain
// components. LinkImageText and ColorDef are registered without a base argument.
void RegisterText() {
  Register<EmojiText, engine::Text>("EmojiText");
  Register<EmojiTextHelper, engine::Component>("EmojiTextHelper");
  Register<LinkImageText>("LinkImageText");
  Register<VerticalText, engine::BaseMeshEffect>("VerticalText");
  Register<TextFilter, engine::Component>("TextFilter");
  Register<InputController, engine::Component>("InputController");
  Register<ColorDef>("pz.framework.ColorDef");
}

// ButtonTrigger is the exception in this group: its base is UIEventHandler, where the other five
// name the engine's Component. Its name also has the `pz.framework` prefix that the others go
// without.
void RegisterGestures() {
  Register<ButtonTrigger, UIEventHandler>("pz.framework.ButtonTrigger");
  Register<ButtonScale, engine::Component>("ButtonScale");
  Register<ButtonController, engine::Component>("ButtonController");
  Register<ButtonAlpha, engine::Component>("ButtonAlpha");
  Register<ChangAn, engine::Component>("ChangAn");
  Register<ScrollRectClick, engine::Component>("ScrollRectClick");
}

// The base given is the one the class derives from directly, so Touchable counts as a text and
// PolygonCollider2DImage as an image. UITouchIgnore has a second base, RaycastFilter, which is not
// named here; the argument holds the component side alone.
void RegisterLooks() {
  Register<GameGradient, engine::BaseMeshEffect>("GameGradient");
  Register<GrayToColor, engine::Component>("GrayToColor");
  Register<MaterialInstance, engine::Component>("MaterialInstance");
  // ShaderUtil offers static functions and derives from nothing, hence no base argument. Its
  // registered prefix, `PZFrame.Core`, differs from the C++ namespace, so the name cannot be
  // worked out from the class.
  Register<ShaderUtil>("PZFrame.Core.ShaderUtil");
  Register<PolygonCollider2DImage, engine::Image>("PolygonCollider2DImage");
  Register<UITouchIgnore, engine::Component>("UITouchIgnore");
  Register<Touchable, engine::Text>("Touchable");
}

void RegisterGuides() {
  using Font = UIFontController;
  Register<UIGuide, engine::Component>("UIGuide");
  Register<TipManager, engine::Component>("TipManager");
  // Both font enums are nested in UIFontController and keep it in their names with a plus sign, as
  // Carousel's enums do.
  RegisterEnum<Font::EFontType>("UIFontController+EFontType", {{"NONE", Font::EFontType::NONE},
                                                               {"WORD", Font::EFontType::WORD},
                                                               {"NUMBER", Font::EFontType::NUMBER},
                                                               {"BTN", Font::EFontType::BTN},
                                                               {"TITLE", Font::EFontType::TITLE}});
  using Size = Font::EFontSize;
  // Every string is paired with its own enumerator, so the order of the list carries no value:
  // `WORD_FONT_120` stands between 50 and 36 without harm. A new size needs its enumerator in the
  // class and a pair here, or it has no name in the registry.
  RegisterEnum<Size>("UIFontController+EFontSize", {{"NONE", Size::NONE},
                                                    {"WORD_FONT_14", Size::WORD_FONT_14},
                                                    {"WORD_FONT_16", Size::WORD_FONT_16},
                                                    {"WORD_FONT_18", Size::WORD_FONT_18},
                                                    {"WORD_FONT_20", Size::WORD_FONT_20},
                                                    {"WORD_FONT_22", Size::WORD_FONT_22},
                                                    {"WORD_FONT_24", Size::WORD_FONT_24},
                                                    {"WORD_FONT_26", Size::WORD_FONT_26},
                                                    {"WORD_FONT_28", Size::WORD_FONT_28},
                                                    {"WORD_FONT_30", Size::WORD_FONT_30},
                                                    {"WORD_FONT_32", Size::WORD_FONT_32},
                                                    {"WORD_FONT_34", Size::WORD_FONT_34},
                                                    {"WORD_FONT_50", Size::WORD_FONT_50},
                                                    {"WORD_FONT_120", Size::WORD_FONT_120},
                                                    {"WORD_FONT_36", Size::WORD_FONT_36},
                                                    {"WORD_FONT_42", Size::WORD_FONT_42},
                                                    {"WORD_FONT_60", Size::WORD_FONT_60}});
  Register<UIFontController, engine::Component>("UIFontController");
}

void RegisterSmallComponents() {
  Register<ContentImmediate, engine::Component>("pz.framework.ContentImmediate");
  Register<AutoFiltContent, engine::Component>("AutoFiltContent");
  Register<ContentFilter, engine::Component>("ContentFilter");
  Register<EditUIOrder, engine::Component>("EditUIOrder");
  Register<UIOrder, engine::Component>("UIOrder");
  Register<ImageCutScreen, engine::Component>("pz.framework.ImageCutScreen");
  // The enum belongs to ShowPoint but is registered as plain `PointShape`, without its owner.
  // `box` is in lower case in the enumerator and in the string alike, and a lookup has to use that
  // spelling.
  RegisterEnum<ShowPoint::PointShape>("PointShape", {{"Sphere", ShowPoint::PointShape::Sphere},
                                                     {"box", ShowPoint::PointShape::box},
                                                     {"Mesh", ShowPoint::PointShape::Mesh}});
  Register<ShowPoint, engine::Component>("ShowPoint");
  Register<SkillButton, engine::Component>("SkillButton");
  Register<VindictiveUI, engine::Component>("VindictiveUI");
  Register<CountDownNumber, engine::Component>("CountDownNumber");
  Register<UICacheBase, engine::Component>("UICacheBase");
  Register<UISetting, engine::Component>("UISetting");
}

void RegisterLoadSets() {
  Register<RawImageLoadSet, engine::Component>("RawImageLoadSet");
  Register<TextureLoadSet, engine::Component>("TextureLoadSet");
  Register<SkeletonLoadSet, engine::Component>("SkeletonLoadSet");
}

void RegisterFollowers() {
  // AnimData is registered without a component base, and this is the one call in the file whose
  // result is used: the chain binds each field's string to a member pointer. Renaming a member in
  // C++ means changing the pointer but not the string, which is the name that outside users see.
  engine::Register<AnimData>("pz.framework.AnimData")
      .Field("time", &AnimData::time)
      .Field("mTarget", &AnimData::mTarget)
      .Field("targetValue", &AnimData::targetValue)
      .Field("tweenType", &AnimData::tweenType)
      .Field("useColor", &AnimData::useColor)
      .Field("mOwner", &AnimData::mOwner)
      .Field("isFinish", &AnimData::isFinish);
  Register<AnimTimeline, engine::Component>("AnimTimeline");
  Register<HeroShowPanel, engine::Component>("HeroShowPanel");
  Register<MiniMapPanel, engine::Component>("MiniMapPanel");
  Register<MaskSlider, engine::Component>("MaskSlider");
  Register<FollowUI, engine::Component>("pz.framework.FollowUI");
  Register<JuBaoShan3DUI, engine::Component>("JuBaoShan3DUI");
  Register<SliderListen, engine::Component>("SliderListen");
}

// The members of these three are listed in their own Reflect functions, so a new method for
// scripts is added there; this function changes only when a type is added or renamed.
void RegisterSharing() {
  Register<SharePicture, engine::Component>("SharePicture");
  Register<SharePoster, engine::Component>("SharePoster");
  Register<ScreenShot, engine::Component>("ScreenShot");
}

}  // namespace

// No group takes a result from another, and no name occurs in two groups. There is no flag against
// a repeat: a second call would make every registration again, so call it once, at start-up.
void RegisterToolkitTypes() {
  RegisterFollowers();
  RegisterLoadSets();
  RegisterSharing();
  RegisterSmallComponents();
  RegisterGuides();
  RegisterLooks();
  RegisterLists();
  RegisterText();
  RegisterGestures();
}

}  // namespace pz::framework
