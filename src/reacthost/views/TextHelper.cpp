#include "reacthost/views/TextHelper.h"

#include <array>

#include "engine/base/Error.h"
#include "engine/ui/Font.h"

namespace reacthost {
namespace {

constexpr std::array<const char*, 3> kHorizontal{"left", "center", "right"};
constexpr std::array<const char*, 3> kVertical{"top", "center", "bottom"};

int IndexOf(const std::array<const char*, 3>& words, const std::string& word, const char* what) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (word == words[i]) return static_cast<int>(i);
  }
  engine::Fail("\"{}\" is no {} alignment", word, what);
}

}  // namespace

engine::TextGenerationSettings TextHelper::GetZevDefaultGenerationSettings() {
  engine::TextGenerationSettings settings;
  settings.font = engine::Font::BuiltIn();
  settings.color = engine::Color::Black();
  settings.fontSize = DEFAULT_FONT_SIZE;
  settings.lineSpacing = 1;
  settings.richText = false;
  settings.fontStyle = engine::FontStyle::Normal;
  settings.textAnchor = engine::TextAnchor::MiddleLeft;
  settings.resizeTextForBestFit = false;
  settings.resizeTextMinSize = 10;
  settings.resizeTextMaxSize = 40;
  settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
  settings.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  settings.pivot = {0, 0};
  return settings;
}

// Anchors go row by row, top first, each from left to right.
engine::TextAnchor TextHelper::GetTextAnchor(const std::string& textAlign, const std::string& textAlignVertical) {
  return static_cast<engine::TextAnchor>(IndexOf(kVertical, textAlignVertical, "vertical") * 3 +
                                         IndexOf(kHorizontal, textAlign, "horizontal"));
}

std::pair<std::string, std::string> TextHelper::GetTextAlignRaw(engine::TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {kHorizontal.at(static_cast<size_t>(index % 3)), kVertical.at(static_cast<size_t>(index / 3))};
}

engine::FontStyle TextHelper::GetFontStyleFromStr(const std::string& style) {
  if (style == "normal") return engine::FontStyle::Normal;
  if (style == "bold") return engine::FontStyle::Bold;
  if (style == "italic") return engine::FontStyle::Italic;
  if (style == "BoldAndItalic") return engine::FontStyle::BoldAndItalic;
  engine::Fail("\"{}\" is no font style", style);
}

}  // namespace reacthost
