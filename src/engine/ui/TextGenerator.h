#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// How a text is to be laid out. Sizes are in canvas units; `scaleFactor` is the canvas's, so that glyphs are drawn
/// pixel for pixel.
struct TextGenerationSettings {
  Ref<Font> font;
  Color color = Color::White();
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  float scaleFactor = 1;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  /// Aligns the lines by the ink of their glyphs rather than by their advances.
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// The rectangle's size; 0 on an axis lets the text run on.
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
};

struct UILineInfo {
  /// Its first UTF-16 unit.
  int startCharIdx = 0;
  int height = 0;
  float topY = 0;
  float leading = 0;
};

struct UICharInfo {
  /// The pen at the top of the line, before the character.
  Vector2 cursorPos;
  float charWidth = 0;
};

/// Lays out text: four vertices, upper left, upper right, lower right and lower left, for every UTF-16 unit of the
/// text, blanks, line breaks and rich-text tags included, so that vertex 4n belongs to unit n. What is not drawn has
/// all four in one point. Main thread only.
///
/// Rich text knows <b>, <i>, <size=N> and <color=#rrggbb[aa]> or a colour's name, with their closing tags; anything
/// else is shown as it is.
class TextGenerator final : public Object {
 public:
  static void Reflect(Class<TextGenerator>& type);

  /// False when the font is missing; the log has said why.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  /// Of the widest line, with no wrapping: what a rectangle needs to hold the text on as many lines as it has breaks.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  /// Of all lines, wrapped at the settings' width.
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& Verts() const { return vertices_; }
  const std::vector<UILineInfo>& Lines() const { return lines_; }
  const std::vector<UICharInfo>& Characters() const { return characters_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int CharacterCount() const { return static_cast<int>(characters_.size()); }
  /// Those on lines that fit.
  int CharacterCountVisible() const { return visibleCharacters_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int FontSizeUsedForBestFit() const { return sizeUsed_; }
  /// Around what was drawn.
  Rect RectExtents() const { return extents_; }

 private:
  struct Unit {
    char32_t character;
    uint32_t glyph;
    float advance;
    Vector2 offset;
    Color32 color;
    int16_t size;
    FontStyle style;
    bool shown;
    bool hasGlyph;
  };
  struct Line {
    int start, end;
    float width, height, ascent;
    float inkLeft;
  };

  void Decode(std::string_view text);
  void Parse(const TextGenerationSettings& settings, int size);
  void Shape(Font& font, const TextGenerationSettings& settings);
  void Break(Font& font, const TextGenerationSettings& settings, float width);
  float TotalHeight(int lines) const;
  /// Lays out at one size; says whether it fits the extents.
  bool Arrange(Font& font, const TextGenerationSettings& settings, int size, bool wrap);
  void Emit(Font& font, const TextGenerationSettings& settings);

  std::u16string text_;
  std::vector<Unit> units_;
  /// The colour and size tags open while parsing.
  std::vector<Color32> colors_;
  std::vector<int> sizes_;
  std::vector<Line> arranged_;
  std::vector<Font::Shaped> shaped_;
  std::vector<UIVertex> vertices_;
  std::vector<UILineInfo> lines_;
  std::vector<UICharInfo> characters_;
  int visibleLines_ = 0;
  int visibleCharacters_ = 0;
  int sizeUsed_ = 0;
  Rect extents_;
};

}  // namespace engine
