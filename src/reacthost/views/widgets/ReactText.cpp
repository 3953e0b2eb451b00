/*
 * Draws and measures text for three kinds of node: plain text, rich text, and raw strings that
 * only feed a plain text. Shadow nodes gather the string and answer the layout's measuring calls,
 * while managers turn props into calls on the view, which holds the engine object. A changed raw
 * string or child list queues its text node; that node's extra update then sends the joined string
 * through the operation queue to the manager and marks the layout dirty. Rich text skips that
 * path: its shadow node keeps the value for measuring, and a prop setter puts it on the view.
 */
#include "reacthost/views/widgets/ReactText.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/FlexLayoutHelper.h"
#include "reacthost/views/TextHelper.h"
#include "reacthost/views/UIViewOperationQueue.h"

namespace reacthost {
namespace {

using engine::Value;

// Managers receive a plain BaseView, so the cast is checked here and a view of another kind throws
// with its id.
ReactText& AsText(BaseView& view) {
  auto* text = dynamic_cast<ReactText*>(&view);
  if (!text) engine::Fail("view {} is no text", view.GetId());
  return *text;
}

// Settles one axis. With 100 given and 130 preferred, Exactly and AtMost return 100 and Undefined
// 130; with 80 preferred, AtMost returns 80 and Exactly still 100.
float Fit(float given, engine::FlexMeasureMode mode, float preferred) {
  switch (mode) {
    case engine::FlexMeasureMode::Exactly:
      return given;
    case engine::FlexMeasureMode::AtMost:
      return std::min(given, preferred);
    case engine::FlexMeasureMode::Undefined:
      break;
  }
  return preferred;
}

}  // namespace

// ReactText

ReactText::ReactText(const std::string& name, bool richText) : realGameObject(engine::SceneObject::Create(name)) {
  realGameObject->AddComponent<engine::RectTransform>();
  engine::Text& component = realGameObject->AddComponent<engine::Text>();
  component.raycastTarget = false;
  component.SetMaskable(true);
  component.SetSupportRichText(richText);
  component.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  component.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  // Kept as a handle that turns empty once the component is gone; the setters below test it, so a
  // late update does nothing instead of reaching a dead object.
  text = &component;
}

// Unlike the setters, this has no result to give without an object, so it throws after
// destruction.
engine::SceneObject& ReactText::GetGameObject() {
  if (!realGameObject) engine::Fail("view {} has been destroyed", id);
  return *realGameObject;
}

engine::SceneObject& ReactText::GetContentObject() { engine::Fail("Text do not support child node !!!"); }

void ReactText::Destroy() {
  if (realGameObject) engine::Destroy(realGameObject);
}

void ReactText::SetText(const std::string& value) {
  if (text) text->SetText(value);
}

void ReactText::SetMaskable(bool maskable) {
  if (text) text->SetMaskable(maskable);
}

// Each value is compared before it is set, so repeated settings call no setter. A further settings
// field reaches the view only if it gets a line here.
void ReactText::UpdateBySettings(const engine::TextGenerationSettings& settings) {
  if (!text) return;
  engine::Text& component = *text;
  if (component.FontSize() != settings.fontSize) component.SetFontSize(settings.fontSize);
  if (component.GetColor() != settings.color) component.SetColor(settings.color);
  if (component.Alignment() != settings.textAnchor) component.SetAlignment(settings.textAnchor);
  if (component.LineSpacing() != settings.lineSpacing) component.SetLineSpacing(settings.lineSpacing);
  if (component.GetFont() != settings.font) component.SetFont(settings.font);
  if (component.GetFontStyle() != settings.fontStyle) component.SetFontStyle(settings.fontStyle);
  if (component.ResizeTextForBestFit() != settings.resizeTextForBestFit)
    component.SetResizeTextForBestFit(settings.resizeTextForBestFit);
  if (component.ResizeTextMaxSize() != settings.resizeTextMaxSize)
    component.SetResizeTextMaxSize(settings.resizeTextMaxSize);
  if (component.ResizeTextMinSize() != settings.resizeTextMinSize)
    component.SetResizeTextMinSize(settings.resizeTextMinSize);
}

// Shadow nodes

engine::TextGenerator& ReactBaseTextShadowNode::commonTextGenerator() {
  // The same instance serves every text node, so nothing that one measurement leaves in it can be
  // relied on after another node has measured.
  return engine::Singleton<engine::TextGenerator>();
}

engine::FlexSize ReactBaseTextShadowNode::TextMeasureFunction(float width, engine::FlexMeasureMode widthMode,
                                                              float height, engine::FlexMeasureMode heightMode) {
  const std::string text = GetChildText();
  // Must come before the generator calls: they read the settings, and the width to wrap at has to
  // be in them by then.
  FitSettingsTo(width, widthMode, height, heightMode);
  // This generator measures in canvas units already, so its sizes are not divided by the scale factor again: the
  // scale factor only picks the pixel size of the glyphs.
  // Whole points, rounded up: the frames are rounded to whole points, and a text cut down by a fraction would wrap.
  engine::TextGenerator& generator = commonTextGenerator();
  const float preferredWidth = std::ceil(generator.GetPreferredWidth(text, settings));
  const float preferredHeight = std::ceil(generator.GetPreferredHeight(text, settings));
  // Only the preferred sizes are rounded. A preferred 57.2 by 18.4 becomes 58 by 19; with a width
  // of at most 50.5 and an undefined height the answer is 50.5 by 19.
  return {Fit(width, widthMode, preferredWidth), Fit(height, heightMode, preferredHeight)};
}

void ReactTextShadowNode::Insert(int index, ReactSimpleShadowNode& child) {
  // An index equal to the count appends: with two children, 0 to 2 are accepted and 3 throws. Both
  // checks come before any change, so a refused child leaves the list and its parent as they were.
  if (index < 0 || index > ChildCount()) engine::Fail("child index {} is out of range (count {})", index, ChildCount());
  if (child.parent != nullptr) engine::Fail("view {} already has a parent", child.tag);
  // The list shares ownership of the child, which must therefore already be held by a shared_ptr,
  // as the nodes made by the managers are. Its kind is not checked until GetChildText joins the
  // strings.
  children.insert(children.begin() + index, child.shared_from_this());
  child.parent = this;
  ExtraUpdaterShadowNodeQueue::Add(*this);
}

void ReactTextShadowNode::RemoveChildAt(int index) {
  ReactSimpleShadowNode& child = GetChildAt(index);
  // Cleared before the erase, which may drop the last owner and leave the reference dangling.
  child.parent = nullptr;
  children.erase(children.begin() + index);
  ExtraUpdaterShadowNodeQueue::Add(*this);
}

// Joins the direct children in list order with nothing between them: "Hello " and "world" give
// "Hello world". Without children the result is empty, so removing the last one blanks the view.
std::string ReactTextShadowNode::GetChildText() const {
  std::string text;
  for (const auto& child : children) {
    const auto* raw = dynamic_cast<const ReactRawTextShadowNode*>(child.get());
    if (!raw) engine::Fail("a child of text {} is view {}, which is not raw text", tag, child->tag);
    text += raw->text;
  }
  return text;
}

void ReactTextShadowNode::DoExtraUpdate(UIViewOperationQueue& queue) {
  engine::ValueMap props;
  // The flag is the map's only key, and ReactTextManager::UpdateProperties looks for it to tell a
  // new string from an ordinary props update.
  props[sExtraUpdateFlag] = GetChildText();
  queue.HandleUpdateView(tag, "RCTText", std::move(props));
  // A new string may need another size, so the layout has to measure this node again.
  LayoutNode().MarkDirty();
}

ExperimentalReactRichTextShadowNode::ExperimentalReactRichTextShadowNode(int32_t tag) : ReactBaseTextShadowNode(tag) {
  // Matches the view, which is created with rich text on. Otherwise the markup would be measured
  // as visible characters.
  settings.richText = true;
}

// Children count for nothing here, but are kept out of the layout and in the list, so that removing and deleting
// them later finds them.
void ExperimentalReactRichTextShadowNode::Insert(int index, ReactSimpleShadowNode& child) {
  if (index < 0 || index > ChildCount()) engine::Fail("child index {} is out of range (count {})", index, ChildCount());
  if (child.parent != nullptr) engine::Fail("view {} already has a parent", child.tag);
  children.insert(children.begin() + index, child.shared_from_this());
  child.parent = this;
}

void ExperimentalReactRichTextShadowNode::RemoveChildAt(int index) {
  // No extra update is queued here or in Insert, since the measured text comes from the value and
  // not from children.
  GetChildAt(index).parent = nullptr;
  children.erase(children.begin() + index);
}

engine::ValueMap ExperimentalReactRichTextShadowNode::UpdateFlexNodePropsAndGetOtherProps(const Value& props) {
  // A missing "value" keeps the old text, while a null one empties it. Other kinds are turned into
  // strings.
  if (const Value* value = props.IsMap() ? props.Find("value") : nullptr) {
    richValue = value->IsNull() ? "" : value->IsText() ? value->AsText() : value->ToString();
    LayoutNode().MarkDirty();
  }
  return ReactBaseTextShadowNode::UpdateFlexNodePropsAndGetOtherProps(props);
}

engine::ValueMap ReactRawTextShadowNode::UpdateFlexNodePropsAndGetOtherProps(const Value& props) {
  if (const Value* value = props.IsMap() ? props.Find("text") : nullptr) {
    text = value->IsNull() ? "" : value->IsText() ? value->AsText() : value->ToString();
    // A node without a parent has nobody to tell; its string is picked up when Insert adds it to a
    // text and queues that text.
    if (parent) ExtraUpdaterShadowNodeQueue::Add(*parent);
  }
  return {};
}

// Managers

void ReactBaseTextManager::Reflect(engine::Class<ReactBaseTextManager>& type) {
  using M = ReactBaseTextManager;
  type.NotConstructible();
  DeclareProp(type, "accessible", &M::setAcceptedFlag);
  DeclareProp(type, "allowFontScaling", &M::setAcceptedFlag);
  DeclareProp(type, "ellipsizeMode", &M::setAcceptedText);
  DeclareProp(type, "isMaskable", &M::SetMaskable);
  // The text names for shadow and outline lead to the base manager's own setters, so a change to
  // those affects texts too.
  DeclareProp(type, "textShadowColor", &M::setTextShadowColor);
  DeclareProp(type, "textShadowOffset", &M::setTextShadowOffset);
  DeclareProp(type, "textShadowOpacity", &M::setTextShadowOpacity, 1.0f);
  DeclareProp(type, "textOutlineColor", &M::setTextOutlineColor);
  DeclareProp(type, "textOutlineOffset", &M::setTextOutlineOffset);
  DeclareProp(type, "textOutlineOpacity", &M::setTextOutlineOpacity, 1.0f);
}

void ReactBaseTextManager::UpdateProperties(BaseView& view, const Value& props) {
  if (!props.IsMap()) return;
  // Receives the props without the generation settings. The base manager is given this and not the
  // full props, so it never has to deal with the settings entry.
  Value rest;
  // An animated props node updates a text without settings: then only its other props apply.
  if (const auto* settings = TextHelper::TakeGenerationSettings(props, view.GetId(), rest))
    AsText(view).UpdateBySettings(*settings);
  BaseViewManager::UpdateProperties(view, rest);
}

void ReactBaseTextManager::setMaterial(BaseView& view, const std::string& name) {
  const engine::Handle<engine::Text> text = AsText(view).GetTextComponent();
  // A text that is already gone is logged and passed over, whereas a view of another kind has
  // thrown in AsText.
  if (!text) return ZevHost::LogIfAny("text is null, setMaterial failed, return");
  ZevHost* host = ZevHost::Current();
  // With no current host, the material is set to null.
  text->SetMaterial(host ? host->LoadMaterial(name) : nullptr);
}

void ReactBaseTextManager::setBackgroundColor(BaseView&, int64_t) {}

void ReactBaseTextManager::setOverflowMask(BaseView&, const std::string&) {
  engine::Fail("Text do not support set overflow Mask !!!");
}

void ReactBaseTextManager::setOverflow(BaseView&, const std::string&) {
  engine::Fail("Text do not support set overflow !!!");
}

void ReactBaseTextManager::setAcceptedFlag(BaseView&, bool) {}

void ReactBaseTextManager::setAcceptedText(BaseView&, const std::string&) {}

void ReactBaseTextManager::SetMaskable(BaseView& view, bool maskable) { AsText(view).SetMaskable(maskable); }

void ReactTextManager::Reflect(engine::Class<ReactTextManager>& type) { type.NotConstructible(); }

void ReactTextManager::UpdateProperties(BaseView& view, const Value& props) {
  // The map from DoExtraUpdate holds nothing besides this key, so returning early loses no other
  // prop. A value that is not a string blanks the text.
  if (const Value* text = props.IsMap() ? props.Find(ReactTextShadowNode::sExtraUpdateFlag) : nullptr) {
    AsText(view).SetText(text->IsText() ? text->AsText() : "");
    return;
  }
  ReactBaseTextManager::UpdateProperties(view, props);
}

engine::Ref<BaseView> ReactTextManager::createViewInstance() { return engine::New<ReactText>(ReactTextName, false); }

std::shared_ptr<ReactSimpleShadowNode> ReactTextManager::CreateShadowNodeInstance(int32_t tag) {
  return std::make_shared<ReactTextShadowNode>(tag);
}

void ExperimentalReactRichTextManager::Reflect(engine::Class<ExperimentalReactRichTextManager>& type) {
  type.NotConstructible();
  DeclareProp(type, "value", &ExperimentalReactRichTextManager::SetValue);
}

// Sets what is drawn, while the shadow node's richValue is what gets measured; the two must hold
// the same string for the frame to fit.
void ExperimentalReactRichTextManager::SetValue(BaseView& view, const std::string& value) {
  AsText(view).SetText(value);
}

engine::Ref<BaseView> ExperimentalReactRichTextManager::createViewInstance() {
  // The flag must agree with settings.richText in the shadow node's constructor.
  return engine::New<ReactText>(ReactRichTextName, true);
}

std::shared_ptr<ReactSimpleShadowNode> ExperimentalReactRichTextManager::CreateShadowNodeInstance(int32_t tag) {
  return std::make_shared<ExperimentalReactRichTextShadowNode>(tag);
}

void ReactRawTextManager::Reflect(engine::Class<ReactRawTextManager>& type) { type.NotConstructible(); }

// The shadow node reports itself as virtual, and its string shows only through the parent text's
// view.
engine::Ref<BaseView> ReactRawTextManager::createViewInstance() { engine::Fail("raw text has no view"); }

std::shared_ptr<ReactSimpleShadowNode> ReactRawTextManager::CreateShadowNodeInstance(int32_t tag) {
  return std::make_shared<ReactRawTextShadowNode>(tag);
}

}  // namespace reacthost
