/*
 * Turns a string and its style settings into the vertices and indices of a UI graphic, and reports
 * how much room the string would like. The setters store a value and mark the graphic as stale;
 * layout waits until the mesh or a preferred size is asked for, when the settings are gathered
 * afresh for a TextGenerator. One generator serves drawing and a second serves measuring, and both
 * are created in OnAttached, which must run before either use.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The entries without Stored() are worked out on request from other state and have no setter here.
void Text::Reflect(Class<Text>& type) {
  type.Property("text", &Text::GetText, &Text::SetText)
      .Stored()
      .Property("font", &Text::GetFont, &Text::SetFont)
      .Stored()
      .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
      .Stored()
      .Property("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle)
      .Stored()
      .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
      .Stored()
      .Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText)
      .Stored()
      .Property("alignment", &Text::Alignment, &Text::SetAlignment)
      .Stored()
      .Property("alignByGeometry", &Text::AlignByGeometry, &Text::SetAlignByGeometry)
      .Stored()
      .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow)
      .Stored()
      .Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow)
      .Stored()
      .Property("resizeTextForBestFit", &Text::ResizeTextForBestFit, &Text::SetResizeTextForBestFit)
      .Stored()
      .Property("resizeTextMinSize", &Text::ResizeTextMinSize, &Text::SetResizeTextMinSize)
      .Stored()
      .Property("resizeTextMaxSize", &Text::ResizeTextMaxSize, &Text::SetResizeTextMaxSize)
      .Stored()
      .Property("preferredWidth", [](Text& self) { return self.PreferredWidth(); })
      .Property("preferredHeight", [](Text& self) { return self.PreferredHeight(); })
      .Property("pixelsPerUnit", &Text::PixelsPerUnit)
      .Property("cachedTextGenerator", [](Text& self) { return Ref<TextGenerator>(self.CachedTextGenerator()); })
      .Method("GetGenerationSettings", &Text::GetGenerationSettings);
}

// Measuring overwrites a generator's decoded text and arrangement, so a second one keeps layout
// queries from disturbing the one that drew the mesh.
void Text::OnAttached() {
  generator_ = New<TextGenerator>();
  layoutGenerator_ = New<TextGenerator>();
  MaskableGraphic::OnAttached();
}

// A change of text or style can alter both the glyph quads and the preferred size, so both are
// marked.
void Text::Changed() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Changed();
}

// The material is marked too, because MainTexture returns the atlas of the active font.
void Text::SetFont(Ref<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  Changed();
  SetMaterialDirty();
}

Font& Text::ActiveFont() const { return font_ ? *font_ : Font::BuiltIn(); }

// An equal value marks nothing, so setting it again each frame costs no new layout. Values are
// stored as given, without clamping.
#define VESK_TEXT_SETTER(Name, member, Kind) \
  void Text::Name(Kind value) {              \
    if (value == member) return;             \
    member = value;                          \
    Changed();                               \
  }
VESK_TEXT_SETTER(SetFontSize, fontSize_, int)
VESK_TEXT_SETTER(SetFontStyle, fontStyle_, FontStyle)
VESK_TEXT_SETTER(SetLineSpacing, lineSpacing_, float)
VESK_TEXT_SETTER(SetSupportRichText, richText_, bool)
VESK_TEXT_SETTER(SetAlignment, alignment_, TextAnchor)
VESK_TEXT_SETTER(SetAlignByGeometry, alignByGeometry_, bool)
VESK_TEXT_SETTER(SetHorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
VESK_TEXT_SETTER(SetVerticalOverflow, verticalOverflow_, VerticalWrapMode)
VESK_TEXT_SETTER(SetResizeTextForBestFit, bestFit_, bool)
VESK_TEXT_SETTER(SetResizeTextMinSize, minSize_, int)
VESK_TEXT_SETTER(SetResizeTextMaxSize, maxSize_, int)
#undef VESK_TEXT_SETTER

float Text::PixelsPerUnit() const {
  const Handle<Canvas> canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

// The colour leaves out the tint, which OnPopulateMesh puts in for drawing.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) {
  TextGenerationSettings settings;
  settings.font = ActiveFont();
  settings.color = GetColor();
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.scaleFactor = PixelsPerUnit();
  settings.fontStyle = fontStyle_;
  settings.textAnchor = alignment_;
  settings.alignByGeometry = alignByGeometry_;
  settings.resizeTextForBestFit = bestFit_;
  settings.resizeTextMinSize = minSize_;
  settings.resizeTextMaxSize = maxSize_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.generationExtents = extents;
  settings.pivot = GetRectTransform().Pivot();
  return settings;
}

Texture& Text::MainTexture() const { return ActiveFont().AtlasTexture(); }

// Needs no extents, as the generator measures the width without wrapping.
float Text::PreferredWidth() { return layoutGenerator_->GetPreferredWidth(text_, GetGenerationSettings({})); }

// Measured at the rectangle's present width, so the answer holds only until that width changes.
// The height of 0 sets no limit.
float Text::PreferredHeight() {
  return layoutGenerator_->GetPreferredHeight(text_, GetGenerationSettings({GetRectTransform().Size().x, 0}));
}

// A plain search for the opening characters is enough: a malformed tag also counts, which only
// costs a rebuild.
bool Text::ColorOnlyTintsMesh() const { return !richText_ || text_.find("<color") == std::string::npos; }

void Text::OnPopulateMesh(VertexHelper& mesh) {
  if (text_.empty()) return;
  TextGenerator& generator = *generator_;
  TextGenerationSettings settings = GetGenerationSettings(GetRectTransform().Size());
  // Drawn in the colour that the graphic's other vertices take, its tint included.
  settings.color = GetColor() * Tint();
  generator.Populate(text_, settings);
  const std::vector<UIVertex>& vertices = generator.Verts();
  mesh.Vertices().assign(vertices.begin(), vertices.end());
  std::vector<uint32_t>& indices = mesh.Indices();
  // The generator gives four vertices for each UTF-16 unit, drawn or not. Three units make 12
  // vertices and so 18 indices.
  indices.resize(vertices.size() / 4 * 6);
  for (uint32_t quad = 0; quad < vertices.size() / 4; ++quad) {
    const uint32_t first = quad * 4;
    uint32_t* out = &indices[quad * 6];
    // Two triangles share the diagonal from first to first + 2: quad 1 gives 4, 5, 6 and 6, 7, 4.
    out[0] = first, out[1] = first + 1, out[2] = first + 2, out[3] = first + 2, out[4] = first + 3, out[5] = first;
  }
}

}  // namespace engine
