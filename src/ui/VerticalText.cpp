/*
 * Turns a horizontal text into columns that run from right to left. setText puts a line break
 * after every `_lineCount` units, the text component lays the lines out as usual, and ModifyMesh
 * then moves each character's quad so that line n becomes column n. The two steps meet only in the
 * line starts that the text's layout reports.
 */
#include "ui/VerticalText.h"

#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/VertexHelper.h"

namespace pz::framework {

using engine::Vector3;

void VerticalText::Reflect(engine::Class<VerticalText>& type) {
  type.Field("spacing", &VerticalText::spacing)
      .Field("_lineCount", &VerticalText::_lineCount)
      .Field("lineSpacing", &VerticalText::lineSpacing)
      .Transient()
      .Field("textSpacing", &VerticalText::textSpacing)
      .Transient()
      .Field("xOffset", &VerticalText::xOffset)
      .Transient()
      .Field("yOffset", &VerticalText::yOffset)
      .Transient()
      .Method("setText", &VerticalText::setText);
}

void VerticalText::Awake() {
  text_ = GetComponent<engine::Text>();
  if (!text_) return;
  // With overflow on, the layout adds no wraps and drops no lines for lack of room, so its lines
  // stay the ones setText made.
  text_->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text_->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  text_->raycastTarget = false;
}

void VerticalText::setText(const std::string& value) {
  if (!text_) text_ = GetComponent<engine::Text>();
  if (!text_) return;
  // Without a positive column length the text goes in uncut; a step of 0 would also keep the loop
  // below from ending.
  if (_lineCount <= 0) {
    text_->SetText(value);
    return;
  }
  subStrList_.clear();
  const auto length = static_cast<int64_t>(engine::Utf16Length(value));
  // With `_lineCount` 3, `ABCDEFG` becomes `ABC`, `DEF` and `G`. The 64-bit counter cannot
  // overflow when a large step is added.
  for (int64_t start = 0; start < length; start += _lineCount) {
    std::string piece = engine::Utf16Substring(value, start, std::min<int64_t>(_lineCount, length - start));
    if (!piece.empty()) subStrList_.push_back(std::move(piece));
  }
  std::string joined;
  for (size_t i = 0; i < subStrList_.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += subStrList_[i];
  }
  text_->SetText(joined);
}

void VerticalText::ModifyMesh(engine::VertexHelper& mesh) {
  if (!IsActiveAndEnabled() || !text_) return;
  const int fontSize = text_->FontSize();
  const float half = static_cast<float>(fontSize / 2);
  lineSpacing = text_->LineSpacing() * static_cast<float>(fontSize);
  textSpacing = spacing * static_cast<float>(fontSize);
  const engine::Vector2 size = text_->GetRectTransform().SizeDelta();
  // These give the centre of the first character, half a font size in from the right and top
  // edges. At width 200 and font size 20 that is 100 - 10 = 90; with a line spacing of 1, the
  // third column is at 90 - 2 * 20 = 50.
  xOffset = size.x / 2 - half;
  yOffset = size.y / 2 - half;
  engine::TextGenerator& layout = text_->CachedTextGenerator();
  const std::vector<engine::UILineInfo>& lines = layout.Lines();
  std::vector<engine::UIVertex>& vertices = mesh.Vertices();
  const int quads = static_cast<int>(vertices.size() / 4);
  for (size_t column = 0; column < lines.size(); ++column) {
    const int first = lines[column].startCharIdx;
    // A line ends before the next line's first character, less its line break; the last at the visible count.
    const int end = column + 1 < lines.size() ? lines[column + 1].startCharIdx - 1 : layout.CharacterCountVisible();
    // Character n owns vertices 4n to 4n + 3, breaks included. For `ABC` and `DEF` the second line
    // starts at 4, so the first covers 0 to 2. The check against `quads` keeps the index inside
    // the mesh when it holds fewer characters than the layout.
    for (int character = first; character < end && character < quads; ++character) {
      const int row = character - first;
      engine::UIVertex* quad = &vertices[static_cast<size_t>(character) * 4];
      const Vector3 centre = (quad[0].position + quad[2].position) * 0.5f;
      const Vector3 target{xOffset - static_cast<float>(column) * lineSpacing,
                           yOffset - static_cast<float>(row) * textSpacing, centre.z};
      // All four corners move by the same amount, so the glyph keeps its size and shape; opposite
      // corners gave its centre.
      for (int corner = 0; corner < 4; ++corner) quad[corner].position += target - centre;
    }
  }
}

}  // namespace pz::framework
