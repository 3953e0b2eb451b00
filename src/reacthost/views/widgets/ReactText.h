#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/TextGenerator.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/BaseViewManager.h"
#include "reacthost/views/ReactTextLikeShadowNode.h"

namespace engine {
class Text;
}

namespace reacthost {

/// The view of "RCTText" and "ZevExperimentalRichText": one object named after its manager with a text that never
/// catches touches. It takes no child views.
class ReactText final : public SimpleBaseView {
 public:
  ReactText(const std::string& name, bool richText);

  engine::SceneObject& GetGameObject() override;
  /// Always throws: a text holds no child views.
  engine::SceneObject& GetContentObject() override;
  /// Nothing is left to do when the object went with a parent.
  void Destroy() override;

  void SetText(const std::string& text);
  /// Copies the settings onto the text, touching only what differs: size, colour, anchor, line spacing, font,
  /// style and best fit. Rich text and the overflow modes stay as they were made.
  void UpdateBySettings(const engine::TextGenerationSettings& settings);
  void SetMaskable(bool maskable);
  /// None when the object is gone.
  engine::Handle<engine::Text> GetTextComponent() const { return text; }

 private:
  engine::Handle<engine::SceneObject> realGameObject;
  engine::Handle<engine::Text> text;
};

/// A text's shadow node: it measures its text for the layout with the one text generator that all text nodes share.
class ReactBaseTextShadowNode : public ReactTextLikeShadowNode {
 public:
  using ReactTextLikeShadowNode::ReactTextLikeShadowNode;

  /// The text to measure.
  virtual std::string GetChildText() const = 0;
  /// The size of the text for the layout: "exactly" keeps the given size, "at most" the smaller of it and the
  /// text's, "undefined" the text's, which wraps at the given width.
  engine::FlexSize TextMeasureFunction(float width, engine::FlexMeasureMode widthMode, float height,
                                       engine::FlexMeasureMode heightMode) override;

  /// The generator that measures every text.
  static engine::TextGenerator& commonTextGenerator();
};

/// "RCTText": its text is its raw-text children's, joined. They stay out of the layout tree, so the node is a
/// measured leaf, and a change among them asks for an extra update, which sends the new text to the view.
class ReactTextShadowNode final : public ReactBaseTextShadowNode {
 public:
  static constexpr const char* sExtraUpdateFlag = "__text__";

  using ReactBaseTextShadowNode::ReactBaseTextShadowNode;

  void Insert(int index, ReactSimpleShadowNode& child) override;
  /// Takes the child out of the children alone (it has no layout node here) and asks for the text again.
  void RemoveChildAt(int index) override;
  void DoExtraUpdate(UIViewOperationQueue& queue) override;
  /// Throws when a child is not raw text.
  std::string GetChildText() const override;
};

/// "ZevExperimentalRichText": its text is its "value", markup included; children change nothing and stay out of
/// the layout.
class ExperimentalReactRichTextShadowNode final : public ReactBaseTextShadowNode {
 public:
  explicit ExperimentalReactRichTextShadowNode(int32_t tag);

  void Insert(int index, ReactSimpleShadowNode& child) override;
  void RemoveChildAt(int index) override;
  engine::ValueMap UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props) override;
  std::string GetChildText() const override { return richValue; }

  std::string richValue;
};

/// "RCTRawText": a string in the shadow tree, with no view and no layout of its own.
class ReactRawTextShadowNode final : public ReactSimpleShadowNode {
 public:
  using ReactSimpleShadowNode::ReactSimpleShadowNode;

  /// Takes "text" and asks the parent text for an extra update; no prop goes on to a view.
  engine::ValueMap UpdateFlexNodePropsAndGetOtherProps(const engine::Value& props) override;
  bool isVirtual() const override { return true; }

  std::string text;
};

/// The props of both text views; the font props never get here, their shadow nodes fold them into the settings.
class ReactBaseTextManager : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactBaseTextManager>& type);

  /// Applies "textGenerationSettings" when the props carry it, then the other props.
  void UpdateProperties(BaseView& view, const engine::Value& props) override;
  void setMaterial(BaseView& view, const std::string& name) override;
  /// A text has no background: accepted and passed over.
  void setBackgroundColor(BaseView& view, int64_t color) override;
  /// Both always throw.
  void setOverflowMask(BaseView& view, const std::string& overflow) override;
  void setOverflow(BaseView& view, const std::string& overflow) override;

  /// Props that a text accepts and that change nothing here.
  void setAcceptedFlag(BaseView& view, bool value);
  void setAcceptedText(BaseView& view, const std::string& value);
  void SetMaskable(BaseView& view, bool maskable);
  void setTextShadowColor(BaseView& view, int64_t color) { setShadowColor(view, color); }
  void setTextShadowOffset(BaseView& view, const engine::ValueMap& offset) { setShadowOffset(view, offset); }
  void setTextShadowOpacity(BaseView& view, float opacity) { setShadowOpacity(view, opacity); }
  void setTextOutlineColor(BaseView& view, int64_t color) { setOutlineColor(view, color); }
  void setTextOutlineOffset(BaseView& view, const engine::ValueMap& offset) { setOutlineOffset(view, offset); }
  void setTextOutlineOpacity(BaseView& view, float opacity) { setOutlineOpacity(view, opacity); }
};

class ReactTextManager final : public ReactBaseTextManager {
 public:
  static void Reflect(engine::Class<ReactTextManager>& type);
  static constexpr const char* ReactTextName = "RCTText";

  std::string GetName() const override { return ReactTextName; }
  /// "__text__" alone sets the text; any other update is a text update.
  void UpdateProperties(BaseView& view, const engine::Value& props) override;

 protected:
  engine::Ref<BaseView> createViewInstance() override;
  std::shared_ptr<ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag) override;
};

class ExperimentalReactRichTextManager final : public ReactBaseTextManager {
 public:
  static void Reflect(engine::Class<ExperimentalReactRichTextManager>& type);
  static constexpr const char* ReactRichTextName = "ZevExperimentalRichText";

  std::string GetName() const override { return ReactRichTextName; }
  void SetValue(BaseView& view, const std::string& value);

 protected:
  engine::Ref<BaseView> createViewInstance() override;
  std::shared_ptr<ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag) override;
};

class ReactRawTextManager final : public BaseViewManager {
 public:
  static void Reflect(engine::Class<ReactRawTextManager>& type);
  static constexpr const char* ReactRawTextName = "RCTRawText";

  std::string GetName() const override { return ReactRawTextName; }

 protected:
  /// Raw text has no view: asking for one throws.
  engine::Ref<BaseView> createViewInstance() override;
  std::shared_ptr<ReactSimpleShadowNode> CreateShadowNodeInstance(int32_t tag) override;
};

}  // namespace reacthost
