#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

/// Draws a text in its rectangle; see TextGenerator for what the mesh holds.
class Text : public MaskableGraphic, public LayoutSource {
 public:
  static void Reflect(Class<Text>& type);

  const std::string& GetText() const { return text_; }
  /// The text it already shows changes nothing; another is laid out when its canvas next updates.
  void SetText(const std::string& text);
  /// None is the built-in font.
  const Ref<Font>& GetFont() const { return font_; }
  void SetFont(Ref<Font> font);
  Font& ActiveFont() const;

  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool rich);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool AlignByGeometry() const { return alignByGeometry_; }
  void SetAlignByGeometry(bool byGeometry);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool fit);
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size);
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size);

  /// The settings with which it lays itself out in a rectangle of that size.
  TextGenerationSettings GetGenerationSettings(Vector2 extents);
  /// What was drawn last.
  TextGenerator& CachedTextGenerator() { return *generator_; }
  /// The canvas's scale factor.
  float PixelsPerUnit() const;

  Texture& MainTexture() const override;

  float MinWidth() override { return 0; }
  float MinHeight() override { return 0; }
  float PreferredWidth() override;
  float PreferredHeight() override;
  float FlexibleWidth() override { return -1; }
  float FlexibleHeight() override { return -1; }

 protected:
  void OnAttached() override;
  void OnPopulateMesh(VertexHelper& mesh) override;
  /// Unless a rich-text colour tag sets a colour of its own, every glyph takes the graphic's colour and nothing else
  /// depends on it, so that a new colour needs no new layout.
  bool ColorOnlyTintsMesh() const override;

 private:
  void Changed();

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool alignByGeometry_ = false;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  Ref<TextGenerator> generator_;
  Ref<TextGenerator> layoutGenerator_;
};

}  // namespace engine
