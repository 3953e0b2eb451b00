/*
 * Lays out a string with one font and turns it into glyph quads. Decode makes UTF-16 units, Parse
 * gives each its colour, size and style, Shape its glyph and advance, and Break gathers them into
 * lines; Emit then places four vertices for each unit. Each step reads what the one before left in
 * the members, so the order is fixed, and a new call overwrites the last arrangement. Lengths are
 * in canvas units but the font works in pixels, so scaleFactor converts between them.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

namespace engine {
namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xa0; }

/// Lines may break before and after these.
bool IsIdeograph(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2fa1f);
}

std::optional<Color32> ColorNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Color32 color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 255}},        {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},   {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
      {"grey", {128, 128, 128, 255}},   {"gray", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},
      {"purple", {128, 0, 128, 255}},   {"brown", {165, 42, 42, 255}},   {"navy", {0, 0, 128, 255}},
      {"silver", {192, 192, 192, 255}}, {"maroon", {128, 0, 0, 255}},    {"olive", {128, 128, 0, 255}},
      {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
  };
  for (const Named& named : kNames) {
    if (named.name == name) return named.color;
  }
  if (!name.starts_with('#') || (name.size() != 7 && name.size() != 9)) return std::nullopt;
  uint32_t bits = 0;
  if (std::from_chars(name.data() + 1, name.data() + name.size(), bits, 16).ptr != name.data() + name.size())
    return std::nullopt;
  // Six digits carry no alpha and become opaque: ff8000 turns into ff8000ff.
  if (name.size() == 7) bits = bits << 8 | 0xff;
  return Color32{static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                 static_cast<uint8_t>(bits)};
}

int PixelSize(int size, float scale) { return std::max(1, RoundToInt(static_cast<float>(size) * scale)); }

// The counts of open tags can only add to the base style, so closing a bold tag does not undo a
// bold base.
FontStyle Combine(FontStyle base, int bold, int italic) {
  const bool b = bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  const bool i = italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

}  // namespace

void TextGenerator::Reflect(Class<TextGenerator>& type) {
  type.Method("Populate", &TextGenerator::Populate)
      .Method("GetPreferredWidth", &TextGenerator::GetPreferredWidth)
      .Method("GetPreferredHeight", &TextGenerator::GetPreferredHeight)
      .Property("verts", &TextGenerator::Verts)
      .Property("lines", &TextGenerator::Lines)
      .Property("characters", &TextGenerator::Characters)
      .Property("vertexCount", &TextGenerator::VertexCount)
      .Property("characterCount", &TextGenerator::CharacterCount)
      .Property("characterCountVisible", &TextGenerator::CharacterCountVisible)
      .Property("lineCount", &TextGenerator::LineCount)
      .Property("fontSizeUsedForBestFit", &TextGenerator::FontSizeUsedForBestFit)
      .Property("rectExtents", &TextGenerator::RectExtents);
}

void TextGenerator::Decode(std::string_view text) {
  // Into the storage of the last text, so that a label that changes its text every frame allocates nothing.
  text_.clear();
  for (size_t position = 0; position < text.size();) AppendUtf16(text_, NextCodePoint(text, position));
}

// The size passed in is the one under trial, which can differ from settings.fontSize during best
// fit. The colour and size stacks start with a base entry that closing tags never pop, so back()
// stays valid. A tag that is not understood, or that closes what was not open, falls through and
// is shown as ordinary text.
void TextGenerator::Parse(const TextGenerationSettings& settings, int size) {
  const size_t count = text_.size();
  units_.assign(count, Unit{});
  const Color32 base = Color32::From(settings.color);
  std::vector<Color32>& colors = colors_;
  std::vector<int>& sizes = sizes_;
  colors.assign(1, base);
  sizes.assign(1, size);
  int bold = 0, italic = 0;
  for (size_t i = 0; i < count;) {
    if (settings.richText && text_[i] == '<') {
      const size_t close = text_.find('>', i);
      if (close != std::u16string::npos && close - i < 64) {
        const std::string tag = ToUtf8(std::u16string_view(text_).substr(i + 1, close - i - 1));
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          known = bold > 0, bold = std::max(0, bold - 1);
        } else if (tag == "i") {
          ++italic;
        } else if (tag == "/i") {
          known = italic > 0, italic = std::max(0, italic - 1);
        } else if (tag.starts_with("size=")) {
          // Accepts 1 to 999, then scales with the size under trial: a tag of 20 with a fontSize
          // of 10 and a trial size of 15 gives 30, so best fit keeps the proportions.
          const std::optional<int32_t> value = ParseInt(std::string_view(tag).substr(5));
          known = value && *value > 0 && *value < 1000;
          if (known)
            sizes.push_back(static_cast<int>(std::lround(static_cast<float>(*value) * static_cast<float>(size) /
                                                         static_cast<float>(std::max(1, settings.fontSize)))));
        } else if (tag == "/size") {
          known = sizes.size() > 1;
          if (known) sizes.pop_back();
        } else if (tag.starts_with("color=")) {
          std::string_view name = std::string_view(tag).substr(6);
          if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
          const std::optional<Color32> color = ColorNamed(name);
          known = color.has_value();
          // The tag's alpha is multiplied by the base alpha, so tagged words fade with the rest:
          // 255 against a base of 128 gives 128.
          if (known) colors.push_back({color->r, color->g, color->b, static_cast<uint8_t>(color->a * base.a / 255)});
        } else if (tag == "/color") {
          known = colors.size() > 1;
          if (known) colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          // The units of a tag keep their places, with no advance and no size, so that indices
          // still match the text, the vertices and the characters.
          for (size_t j = i; j <= close; ++j)
            units_[j] = {text_[j], 0, 0, {}, colors.back(), 0, FontStyle::Normal, false};
          i = close + 1;
          continue;
        }
      }
    }
    Unit& unit = units_[i];
    unit.character = text_[i];
    unit.color = colors.back();
    unit.size = static_cast<int16_t>(std::clamp(sizes.back(), 1, 4000));
    unit.style = Combine(settings.fontStyle, bold, italic);
    unit.shown = true;
    // A pair of surrogates is one character; its second unit draws nothing.
    if (text_[i] >= 0xd800 && text_[i] < 0xdc00 && i + 1 < count && text_[i + 1] >= 0xdc00 && text_[i + 1] < 0xe000) {
      // For example, d83d and de00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
      unit.character = 0x10000 + ((text_[i] - 0xd800) << 10) + (text_[i + 1] - 0xdc00);
      // The second unit copies size and style so that Shape does not split the pair into two runs.
      units_[i + 1] = unit;
      units_[i + 1].character = 0;
      i += 2;
      continue;
    }
    ++i;
  }
}

// Shapes in runs of equal size and style, since the font takes one of each per call; a change of
// colour does not end a run. Advances are divided by the scale here, but offsets stay in pixels
// until Emit.
void TextGenerator::Shape(Font& font, const TextGenerationSettings& settings) {
  const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
  const size_t count = units_.size();
  const auto joins = [this](size_t at) {
    const Unit& unit = units_[at];
    return unit.shown && unit.character != '\n' && unit.character != '\r' && unit.character != '\t';
  };
  for (size_t start = 0; start < count;) {
    if (!joins(start)) {
      if (units_[start].character == '\t' && units_[start].shown)
        units_[start].advance = static_cast<float>(units_[start].size) * 2;
      ++start;
      continue;
    }
    size_t end = start + 1;
    while (end < count && joins(end) && units_[end].size == units_[start].size &&
           units_[end].style == units_[start].style)
      ++end;
    const int size = units_[start].size;
    const int pixels = PixelSize(size, scale);
    shaped_.clear();
    font.Shape(text_, start, end - start, pixels, units_[start].style, shaped_);
    for (const Font::Shaped& shaped : shaped_) {
      if (shaped.cluster < start || shaped.cluster >= end) continue;
      Unit& unit = units_[shaped.cluster];
      // Several glyphs may fall on one unit: their advances add up, while only the first is kept
      // for drawing.
      unit.advance += shaped.advance / scale;
      if (unit.hasGlyph) continue;
      unit.hasGlyph = true;
      unit.glyph = shaped.glyph;
      unit.offset = {shaped.offsetX, shaped.offsetY};
      // Glyph 0 stands for a character that the font lacks. It gets at least 0.6 of the size as
      // its room, 12 at size 20.
      if (shaped.glyph == 0 && unit.character >= 0x20) {
        font.NoteMissing(unit.character);
        unit.advance = std::max(unit.advance, static_cast<float>(size) * 0.6f);
      }
    }
    start = end;
  }
}

// Fills each line greedily and, on overflow, goes back to the last place where a break is allowed.
// A width of 0 or less means no limit, which leaves newlines as the only breaks.
void TextGenerator::Break(Font& font, const TextGenerationSettings& settings, float width) {
  const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
  const float limit = width > 0 ? width : kInfinity;
  const int count = static_cast<int>(units_.size());
  arranged_.clear();
  int start = 0, lastBreak = -1;
  float x = 0;
  const auto finish = [&](int end) {
    Line line{start, end, 0, 0, 0, 0};
    int biggest = 0;
    float inkLeft = 0;
    bool inked = false;
    float trailing = 0;
    for (int i = start; i < end; ++i) {
      const Unit& unit = units_[static_cast<size_t>(i)];
      if (!unit.shown) continue;
      biggest = std::max<int>(biggest, unit.size);
      if (unit.character == '\n' || unit.character == '\r') continue;
      line.width += unit.advance;
      // Blanks at the end do not count for the line's width, or centred and right-aligned text
      // would shift left. With advances of 10, two letters and two blanks come to 40 less 20.
      trailing = IsBlank(unit.character) ? trailing + unit.advance : 0;
      if (!inked && unit.hasGlyph && unit.glyph != 0 && !IsBlank(unit.character)) {
        inked = true;
        inkLeft = font.GetGlyph(unit.glyph, PixelSize(unit.size, scale), unit.style).offset.x / scale;
      }
    }
    line.width -= trailing;
    // No unit is shown here, as after a final newline or in an empty text, yet the line still
    // needs a height.
    if (biggest == 0) biggest = settings.fontSize;
    const Font::Metrics metrics = font.GetMetrics(PixelSize(biggest, scale));
    line.height = metrics.lineHeight / scale * settings.lineSpacing;
    line.ascent = metrics.ascent / scale;
    line.inkLeft = inkLeft;
    arranged_.push_back(line);
    start = end;
    lastBreak = -1;
  };
  for (int i = 0; i < count; ++i) {
    const Unit& unit = units_[static_cast<size_t>(i)];
    if (unit.shown && unit.character == '\n') {
      finish(i + 1);
      x = 0;
      continue;
    }
    if (IsIdeograph(unit.character) && i > start) lastBreak = i - 1;
    // A line takes at least one unit however narrow the width, so the cut always lies past start.
    // Blanks never cause a wrap but hang over the edge, and the 0.001 absorbs rounding.
    if (x + unit.advance > limit + 0.001f && i > start && !IsBlank(unit.character) && unit.advance > 0) {
      // Without an allowed break the word is split before this unit. With five units of 10, a
      // blank at index 2 and a limit of 40, unit 4 overflows, cut is 3, and x restarts at 10 for
      // unit 3.
      const int cut = lastBreak >= start ? lastBreak + 1 : i;
      finish(cut);
      x = 0;
      for (int j = cut; j < i; ++j) x += units_[static_cast<size_t>(j)].advance;
      // Blanks that open a wrapped line take no room.
      int lead = cut;
      while (lead < i && IsBlank(units_[static_cast<size_t>(lead)].character))
        x -= units_[static_cast<size_t>(lead++)].advance;
    }
    x += unit.advance;
    if (IsBlank(unit.character) || IsIdeograph(unit.character)) lastBreak = i;
  }
  // Runs even when nothing is left, so that arranged_ holds at least one line.
  finish(count);
}

float TextGenerator::TotalHeight(int lines) const {
  float height = 0;
  for (int i = 0; i < lines && i < static_cast<int>(arranged_.size()); ++i)
    height += arranged_[static_cast<size_t>(i)].height;
  return height;
}

// Returns whether the result fits, and leaves it in the members either way. An extent of 0 is not
// checked, nor is the width when wrapping, since Break already worked to it.
bool TextGenerator::Arrange(Font& font, const TextGenerationSettings& settings, int size, bool wrap) {
  Parse(settings, size);
  Shape(font, settings);
  Break(font, settings, wrap ? settings.generationExtents.x : 0);
  const Vector2 extents = settings.generationExtents;
  if (extents.y > 0 && TotalHeight(static_cast<int>(arranged_.size())) > extents.y + 0.001f) return false;
  if (!wrap && extents.x > 0) {
    for (const Line& line : arranged_) {
      if (line.width > extents.x + 0.001f) return false;
    }
  }
  return true;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::BuiltIn();
  Decode(text);
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  int size = std::max(0, settings.fontSize);
  if (size == 0) size = font.fontSize;
  if (settings.resizeTextForBestFit) {
    // A binary search for the largest size that fits, which assumes that smaller sizes fit when a
    // larger one does. From 10 to 40 it tries 25, then 33 if that fits or 17 if not. When none
    // fits, the least size is used.
    int low = std::max(1, std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
    int high = std::max(low, settings.resizeTextMaxSize);
    int best = low;
    while (low <= high) {
      const int middle = (low + high) / 2;
      if (Arrange(font, settings, middle, wrap)) {
        best = middle, low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    size = best;
  }
  // Needed after the search too, because its last trial may have been a size that did not fit.
  Arrange(font, settings, size, wrap);
  sizeUsed_ = size;
  const int generation = font.Generation();
  Emit(font, settings);
  // Glyphs drawn before the texture started afresh are gone: place them again.
  if (font.Generation() != generation) Emit(font, settings);
  font.Apply();
  return font.HasFace();
}

void TextGenerator::Emit(Font& font, const TextGenerationSettings& settings) {
  const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
  const Vector2 size = settings.generationExtents;
  // The rectangle is relative to its pivot, with y up: 200 by 100 with a pivot of 0.5, 0.5 starts
  // at -100, -50.
  const Rect area{-settings.pivot.x * size.x, -settings.pivot.y * size.y, size.x, size.y};
  visibleLines_ = static_cast<int>(arranged_.size());
  // Only whole lines are shown, and none after the first that does not fit: in a height of 40,
  // lines of 16 leave two, as three need 48.
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && size.y > 0) {
    float height = 0;
    visibleLines_ = 0;
    for (const Line& line : arranged_) {
      if (height + line.height > size.y + 0.001f) break;
      height += line.height;
      ++visibleLines_;
    }
  }
  const float total = TotalHeight(visibleLines_);
  // Relies on the anchors being numbered in rows of three, from the upper left: 5 gives row 1 and
  // column 2, the middle right.
  const int anchor = static_cast<int>(settings.textAnchor);
  const int row = anchor / 3, column = anchor % 3;
  float y = row == 0 ? area.Max().y : row == 1 ? area.Center().y + total / 2 : area.y + total;
  const auto side = static_cast<float>(font.AtlasTexture().Width());
  const auto high = static_cast<float>(font.AtlasTexture().Height());
  vertices_.resize(units_.size() * 4);
  characters_.resize(units_.size());
  lines_.clear();
  visibleCharacters_ = 0;
  Vector2 low{kInfinity, kInfinity}, top{-kInfinity, -kInfinity};
  for (size_t k = 0; k < arranged_.size(); ++k) {
    const Line& line = arranged_[k];
    const bool visible = static_cast<int>(k) < visibleLines_;
    const float lineTop = y;
    const float baseline = y - line.ascent;
    float pen = column == 0 ? area.x : column == 1 ? area.x + (area.width - line.width) / 2 : area.Max().x - line.width;
    if (settings.alignByGeometry) pen -= line.inkLeft;
    // The last value is the part of the height that the line spacing adds: a height of 30 at a
    // spacing of 1.5 gives 10.
    lines_.push_back({line.start, RoundToInt(line.height), lineTop, line.height - line.height / settings.lineSpacing});
    if (visible) visibleCharacters_ = line.end;
    for (int i = line.start; i < line.end; ++i) {
      const Unit& unit = units_[static_cast<size_t>(i)];
      characters_[static_cast<size_t>(i)] = {{pen, lineTop}, unit.advance};
      UIVertex* quad = &vertices_[static_cast<size_t>(i) * 4];
      const Vector3 at{pen, baseline, 0};
      // Four equal corners make a quad without area, which holds the place of blanks, tags and
      // cut-off lines, so that unit i stays at vertex i * 4.
      quad[0] = quad[1] = quad[2] = quad[3] = {at, unit.color, {}, {}};
      if (visible && unit.shown && unit.hasGlyph && !IsBlank(unit.character)) {
        const Font::Glyph glyph = font.GetGlyph(unit.glyph, PixelSize(unit.size, scale), unit.style);
        if (glyph.size.x > 0) {
          const float x0 = pen + (glyph.offset.x + unit.offset.x) / scale;
          const float y0 = baseline + (glyph.offset.y + unit.offset.y) / scale;
          const float x1 = x0 + glyph.size.x / scale, y1 = y0 + glyph.size.y / scale;
          const Vector2 uv0{glyph.uv.x / side, glyph.uv.y / high};
          const Vector2 uv1{(glyph.uv.x + glyph.uv.width) / side, (glyph.uv.y + glyph.uv.height) / high};
          // Clockwise from the top left, the order in which Text::OnPopulateMesh builds its
          // triangles.
          quad[0] = {{x0, y1, 0}, unit.color, {uv0.x, uv1.y}, {}};
          quad[1] = {{x1, y1, 0}, unit.color, uv1, {}};
          quad[2] = {{x1, y0, 0}, unit.color, {uv1.x, uv0.y}, {}};
          quad[3] = {{x0, y0, 0}, unit.color, uv0, {}};
          low = {std::min(low.x, x0), std::min(low.y, y0)};
          top = {std::max(top.x, x1), std::max(top.y, y1)};
        }
      }
      pen += unit.advance;
    }
    y -= line.height;
  }
  extents_ = low.x <= top.x ? Rect::FromCorners(low, top) : Rect{};
}

// Lays out without wrapping, so only newlines divide the lines, and takes the widest. Best fit is
// ignored: the size is that of the settings, or the font's own for 0.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::BuiltIn();
  Decode(text);
  TextGenerationSettings loose = settings;
  loose.generationExtents = {};
  const int size = settings.fontSize > 0 ? settings.fontSize : font.fontSize;
  Arrange(font, loose, size, false);
  float widest = 0;
  for (const Line& line : arranged_) widest = std::max(widest, line.width);
  return widest;
}

// Keeps the width, which decides where lines wrap, and lifts the limit on height. An empty text
// still has the height of one line.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::BuiltIn();
  Decode(text);
  TextGenerationSettings loose = settings;
  loose.generationExtents.y = 0;
  const int size = settings.fontSize > 0 ? settings.fontSize : font.fontSize;
  Arrange(font, loose, size, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
  return TotalHeight(static_cast<int>(arranged_.size()));
}

}  // namespace engine
